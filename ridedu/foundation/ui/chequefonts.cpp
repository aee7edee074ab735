/*
 * Keeps one font per cheque text, each starting at the default, and moves them to and from a grid
 * layout file by matching each record's field to a text's name. load overwrites only the texts
 * whose record it finds, so texts absent from the file keep their current font. save writes one
 * record per text, in text order.
 */
#include "chequefonts.h"

#include "chequegeometry.h"
#include "gridlayoutstore.h"

ChequeFonts::ChequeFonts() : m_fonts(ChequeGeometry::TextCount, defaultFont()) {}

QFont ChequeFonts::defaultFont()
{
    QFont font(QStringLiteral("Noto Naskh Arabic"));
    font.setPointSize(12);
    return font;
}

QFont ChequeFonts::font(int text) const
{
    // An index outside the list gets the default font instead of failing.
    return m_fonts.value(text, defaultFont());
}

void ChequeFonts::set(int text, const QFont &font)
{
    if (text >= 0 && text < m_fonts.size())
        m_fonts[text] = font;
}

bool ChequeFonts::load(const QString &dbgFolder)
{
    const auto records = GridLayoutStore::readFile(dbgFolder, fileName());
    if (!records)
        return false;
    for (const GridColumnRecord &r : *records) {
        for (int i = 0; i < ChequeGeometry::TextCount; ++i) {
            if (r.field == ChequeGeometry::name(ChequeGeometry::Text(i)))
                m_fonts[i] = r.font.value_or(defaultFont());
        }
    }
    return true;
}

bool ChequeFonts::save(const QString &dbgFolder) const
{
    QList<GridColumnRecord> records;
    for (int i = 0; i < ChequeGeometry::TextCount; ++i) {
        GridColumnRecord r;
        r.field = ChequeGeometry::name(ChequeGeometry::Text(i));
        r.title = r.field;
        r.visualIndex = i;
        r.font = m_fonts.at(i);
        records.append(r);
    }
    return GridLayoutStore::writeFile(dbgFolder, fileName(), records);
}
