/*
 * Lays one combo box per filter column over the grid's header sections and turns their choices
 * into a filter string. The boxes are children of the view and stay hidden until show fills them.
 * Resizing, moving or re-laying the header, and scrolling the grid sideways, each call place,
 * which puts every box over its grid column while the row is shown.
 */
#include "columnfilterrow.h"

#include <QComboBox>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

ColumnFilterRow::ColumnFilterRow(QTableView *view, const ColumnFilter &filter,
                                 const QList<int> &viewColumns)
    : QObject(view), m_view(view), m_filter(filter), m_viewColumns(viewColumns)
{
    const int n = m_filter.columns().size();
    // A filter column with no given grid column takes the grid column of its own index:
    // viewColumns {2} with three filter columns becomes {2, 1, 2}.
    for (int i = m_viewColumns.size(); i < n; ++i)
        m_viewColumns.append(i);
    for (int i = 0; i < n; ++i) {
        auto *box = new QComboBox(view);
        box->setObjectName(QStringLiteral("ColumnFilter%1").arg(i));
        box->setPlaceholderText(m_filter.columns()[i].title);
        box->hide();
        connect(box, &QComboBox::activated, this, [this] { emit changed(this->filter()); });
        m_boxes.append(box);
    }
    QHeaderView *header = view->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this, [this] { place(); });
    connect(header, &QHeaderView::sectionMoved, this, [this] { place(); });
    connect(header, &QHeaderView::geometriesChanged, this, [this] { place(); });
    connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
}

void ColumnFilterRow::show(const QString &currentFilter)
{
    for (int i = 0; i < m_boxes.size(); ++i) {
        QComboBox *box = m_boxes[i];
        // Signals stay blocked while the box is refilled, so the refill raises none.
        box->blockSignals(true);
        box->clear();
        box->addItem(ColumnFilter::allItem());
        box->addItems(m_filter.distinctValues(i, currentFilter));
        box->setCurrentIndex(-1); // the title shows until a value is chosen
        box->blockSignals(false);
    }
    m_shown = true;
    place();
}

void ColumnFilterRow::hide()
{
    m_shown = false;
    for (QComboBox *box : std::as_const(m_boxes)) {
        box->hide();
        box->setCurrentIndex(-1);
    }
}

QStringList ColumnFilterRow::choices() const
{
    QStringList list;
    for (QComboBox *box : m_boxes)
        list.append(box->currentIndex() < 0 ? QString() : box->currentText());
    return list;
}

void ColumnFilterRow::place()
{
    // The view is held through a QPointer, so once the grid is gone this returns without touching
    // it.
    if (!m_view || !m_shown)
        return;
    QHeaderView *header = m_view->horizontalHeader();
    for (int i = 0; i < m_boxes.size(); ++i) {
        QComboBox *box = m_boxes[i];
        const int column = m_viewColumns.value(i, -1);
        // A box whose grid column is absent, out of range or hidden is hidden as well.
        if (column < 0 || column >= header->count() || header->isSectionHidden(column)) {
            box->hide();
            continue;
        }
        // Over the column title, so the grid rows stay visible under the boxes.
        const int x = header->sectionViewportPosition(column) + m_view->viewport()->x();
        const int height = qMax(header->height(), box->sizeHint().height());
        box->setGeometry(x, header->y(), header->sectionSize(column), height);
        box->show();
        box->raise();
    }
}
