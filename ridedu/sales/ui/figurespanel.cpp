/*
 * Builds a grid of titled, framed value labels from a list of figures, then lets callers set, read
 * or clear a value by its id. Each value label is kept in a hash keyed by id, and the ids keep
 * their construction order in a separate list. A duplicate id replaces the earlier label in the
 * hash but appears twice in the order list.
 */
#include "figurespanel.h"

#include <QGridLayout>
#include <QLabel>

FiguresPanel::FiguresPanel(const QString &prefix, const QList<Figure> &figures, int perRow,
                           QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    int i = 0;
    for (const Figure &f : figures) {
        const QString id = QString::fromLatin1(f.id);
        auto *value = new QLabel(this);
        value->setObjectName(prefix + id);
        value->setFrameShape(QFrame::Panel);
        value->setMinimumWidth(85);
        // A figure is never cut: the label asks for its whole text, and gets it.
        value->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
        if (f.highlighted)
            value->setStyleSheet(QStringLiteral("background: #9be79b"));
        // Figure i goes to row i / perRow, with its title in column (i % perRow) * 2 and its value
        // just after; with perRow 3, figure 4 lands in row 1, columns 2 and 3.
        grid->addWidget(new QLabel(f.title, this), i / perRow, (i % perRow) * 2);
        grid->addWidget(value, i / perRow, (i % perRow) * 2 + 1);
        m_values.insert(id, value);
        m_order << id;
        ++i;
    }
}

// An unknown id is ignored here, and figure() returns an empty string for it.
void FiguresPanel::setFigure(const QString &id, const QString &text)
{
    if (QLabel *l = m_values.value(id))
        l->setText(text);
}

QString FiguresPanel::figure(const QString &id) const
{
    const QLabel *l = m_values.value(id);
    return l ? l->text() : QString();
}

void FiguresPanel::clear()
{
    for (QLabel *l : std::as_const(m_values))
        l->clear();
}
