/*
 * Lays out named value labels, each beside its caption, three pairs to a row, and fills them from
 * the current row of a row set. Each label's object name is the field it shows, which is how
 * setText, text and showCurrent find it. loadHeader builds the standard set of six.
 */
#include "loadfigures.h"

#include "rowset.h"

#include <QGridLayout>
#include <QLabel>

namespace
{
// Caption and value pairs per row. Each pair takes two grid columns, so a row spans six.
constexpr int kPerRow = 3;
} // namespace

LoadFigures::LoadFigures(const QList<Figure> &figures, QWidget *parent) : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    for (const Figure &f : figures) {
        auto *value = new QLabel(this);
        // The object name doubles as the field that showCurrent reads.
        value->setObjectName(f.name);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(100);
        addBox(f.caption, value);
        m_values << value;
    }
}

// Six figures give two full rows of three.
LoadFigures *LoadFigures::loadHeader(QWidget *parent)
{
    return new LoadFigures({{QStringLiteral("NoBarname"), QStringLiteral("شماره بارنامه")},
                            {QStringLiteral("NoMachin"), QStringLiteral("شماره ماشين")},
                            {QStringLiteral("DateR"), QStringLiteral("تاريخ")},
                            {QStringLiteral("NameSaheb"), QStringLiteral("نام خريدار")},
                            {QStringLiteral("IdPage"), QStringLiteral("شماره صفحه")},
                            {QStringLiteral("IdKamiun"), QStringLiteral("شماره بار")}},
                           parent);
}

void LoadFigures::addBox(const QString &caption, QWidget *box)
{
    auto *grid = static_cast<QGridLayout *>(layout());
    // Example: the fifth place (m_places 4) goes to row 1, columns 2 and 3.
    const int row = m_places / kPerRow, column = (m_places % kPerRow) * 2;
    grid->addWidget(new QLabel(caption, this), row, column);
    grid->addWidget(box, row, column + 1);
    ++m_places;
}

void LoadFigures::setText(const QString &name, const QString &text)
{
    // Every label with that name is set, while text() returns only the first.
    for (QLabel *l : std::as_const(m_values)) {
        if (l->objectName() == name)
            l->setText(text);
    }
}

void LoadFigures::setText(int index, const QString &text)
{
    // An index outside the list gives a null label, and nothing is set.
    if (QLabel *l = m_values.value(index))
        l->setText(text);
}

QString LoadFigures::text(const QString &name) const
{
    for (const QLabel *l : m_values) {
        if (l->objectName() == name)
            return l->text();
    }
    return QString();
}

void LoadFigures::showCurrent(const RowSet &rows)
{
    // With no current row, every label is cleared rather than left showing the previous row.
    const bool current = rows.currentIndex() >= 0;
    for (QLabel *l : std::as_const(m_values))
        l->setText(current ? rows.text(l->objectName()) : QString());
}
