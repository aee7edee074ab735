#include "columnfit.h"

#include "figuretext.h"
#include "gridlayoutstore.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>

namespace ColumnFit
{
namespace
{
// Room for the cell's own margins and the grid line, and for a title's sort arrow.
constexpr int kCellPadding = 14;
constexpr int kTitlePadding = 24;

// The font a cell is drawn with: its own, else its column's chosen one, else the grid's.
QFontMetrics cellMetrics(const QTableView *view, const QModelIndex &index)
{
    const QVariant font = index.data(Qt::FontRole);
    return QFontMetrics(font.isValid() ? font.value<QFont>()
                                       : GridLayoutStore::columnFont(view, index.column()));
}
} // namespace

int neededWidth(const QTableView *view, int column, int first, int last)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return 0;
    const QHeaderView *header = view->horizontalHeader();
    const QString title = model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    int width = 0;
    for (const QString &line : title.split(QLatin1Char('\n')))
        width = qMax(width, header->fontMetrics().horizontalAdvance(line) + kTitlePadding);
    const int rows = model->rowCount();
    if (last < 0 || last >= rows)
        last = rows - 1;
    // Free text longer than this is left to wrap or elide; figures are never cut.
    const int cap = view->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 28;
    for (int r = qMax(0, first); r <= last; ++r) {
        const QModelIndex index = model->index(r, column);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        const int needed = cellMetrics(view, index).horizontalAdvance(text) + kCellPadding;
        width = qMax(width, FigureText::isFigure(text) ? needed : qMin(cap, needed));
    }
    return width;
}

void fit(QTableView *view, int first, int last)
{
    if (!view->model())
        return;
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        // A stretched column takes the room that is left; it has no width of its own.
        if (view->isColumnHidden(c) ||
            view->horizontalHeader()->sectionResizeMode(c) == QHeaderView::Stretch)
            continue;
        const int needed = neededWidth(view, c, first, last);
        if (needed > view->columnWidth(c))
            view->setColumnWidth(c, needed);
    }
}

namespace
{
// A grid of tens of thousands of rows is measured as its rows come into sight, not all at
// once: the first screens when it fills, then whatever a scroll shows.
constexpr int kFirstRows = 200;

void fitShown(QTableView *view)
{
    const int top = view->rowAt(0);
    if (top < 0)
        return;
    int bottom = view->rowAt(view->viewport()->height() - 1);
    if (bottom < 0)
        bottom = view->model()->rowCount() - 1;
    fit(view, top, bottom);
}
} // namespace

namespace
{
// Fits the grid again as it is shown: a layout read after install() may have narrowed a column.
class ShowFit : public QObject
{
public:
    explicit ShowFit(QTableView *view) : QObject(view), m_view(view)
    {
        view->installEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_view && event->type() == QEvent::Show)
            fit(m_view, 0, kFirstRows);
        return false;
    }

private:
    QTableView *m_view;
};
} // namespace

void install(QTableView *view)
{
    QAbstractItemModel *model = view->model();
    if (!model)
        return;
    // A grid left with Qt's own delegate would elide a wide amount; the style delegate never does.
    if (view->itemDelegate() &&
        view->itemDelegate()->metaObject() == &QStyledItemDelegate::staticMetaObject)
        view->setItemDelegate(new GridColumnStyleDelegate(view));
    new ShowFit(view);
    fit(view, 0, kFirstRows);
    QObject::connect(model, &QAbstractItemModel::modelReset, view,
                     [view] { fit(view, 0, kFirstRows); });
    QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, view,
                     [view] { fitShown(view); });
    QObject::connect(model, &QAbstractItemModel::rowsInserted, view,
                     [view](const QModelIndex &, int first, int last) { fit(view, first, last); });
    QObject::connect(model, &QAbstractItemModel::dataChanged, view,
                     [view](const QModelIndex &from, const QModelIndex &to) {
                         fit(view, from.row(), to.row());
                     });
    QObject::connect(model, &QAbstractItemModel::headerDataChanged, view,
                     [view] { fit(view, 0, kFirstRows); });
    // A column given a larger font needs more room for the same figures.
    QObject::connect(GridColumnStyle::of(view), &GridColumnStyle::changed, view,
                     [view] { fit(view, 0, kFirstRows); });
}

} // namespace ColumnFit
