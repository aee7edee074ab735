/*
 * Holds a font and a colour for each printout, indexed by the Printout enum and starting at the
 * defaults, and maps them to grid layout records keyed by printout title. load matches each
 * record's field against titles() and overwrites only the entries it recognizes. save writes one
 * record per printout in enum order, with the title serving as both field and title and the enum
 * index as the visual index.
 */
#include "reportfonts.h"

#include "gridlayoutstore.h"

ReportFonts::ReportFonts()
    : m_fonts(PrintoutCount, defaultFont()), m_colors(PrintoutCount, defaultColor())
{
}

QStringList ReportFonts::titles()
{
    // Spelled as the old program stored them (Arabic kaf and yeh), since they are the keys
    // matched in Kol.dbg.
    return {
        QStringLiteral("گزارش كل"),   QStringLiteral("گزارش اشخاص"), QStringLiteral("فروش نقدي"),
        QStringLiteral("چاپ F6"),     QStringLiteral("مانده اشخاص"), QStringLiteral("سربرگ"),
        QStringLiteral("چاپ بار ها"),
    };
}

QFont ReportFonts::defaultFont()
{
    QFont font(QStringLiteral("Noto Naskh Arabic"));
    font.setPointSize(10);
    return font;
}

QFont ReportFonts::font(int index) const
{
    // An index outside the list returns the default instead of failing.
    return m_fonts.value(index, defaultFont());
}

QColor ReportFonts::color(int index) const
{
    return m_colors.value(index, defaultColor());
}

void ReportFonts::set(int index, const QFont &font, const QColor &color)
{
    if (index < 0 || index >= PrintoutCount)
        return;
    m_fonts[index] = font;
    // An invalid colour is stored as the default, so color() never returns an invalid colour for
    // an index in range.
    m_colors[index] = color.isValid() ? color : defaultColor();
}

bool ReportFonts::load(const QString &dbgFolder)
{
    const auto records = GridLayoutStore::readFile(dbgFolder, fileName());
    if (!records)
        return false;
    const QStringList names = titles();
    for (const GridColumnRecord &r : *records) {
        // Records with unknown titles are skipped. When a title appears twice in the file, the
        // last record's values stay.
        const int index = names.indexOf(r.field);
        if (index < 0)
            continue;
        // A record without a font falls back to the default font rather than keeping the previous
        // one.
        m_fonts[index] = r.font.value_or(defaultFont());
        m_colors[index] = r.color.isValid() ? r.color : defaultColor();
    }
    return true;
}

bool ReportFonts::save(const QString &dbgFolder) const
{
    const QStringList names = titles();
    QList<GridColumnRecord> records;
    for (int i = 0; i < PrintoutCount; ++i) {
        GridColumnRecord r;
        r.field = names.at(i);
        r.title = names.at(i);
        r.visualIndex = i;
        r.color = m_colors.at(i);
        r.font = m_fonts.at(i);
        records.append(r);
    }
    return GridLayoutStore::writeFile(dbgFolder, fileName(), records);
}
