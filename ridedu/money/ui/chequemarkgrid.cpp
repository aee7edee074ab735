/*
 * Builds the read-only cheque list used by the marking windows: a table view over a row set it
 * owns, with a model that paints the rows the caller reports as marked and lets the caller choose
 * a text colour for each row. The caller installs both tests through setMarked and setTextColour.
 * The model keeps no marks of its own, so the caller must call marksChanged after its marks
 * change, and only then are the rows repainted. Column-search signals re-sort the row set by the
 * chosen column's field and locate by prefix. Keys become signals for the owning window, and
 * keyHandled is emitted after each one.
 */
#include "chequemarkgrid.h"

#include "columnfit.h"
#include "columnsearch.h"
#include "gridlayoutstore.h"
#include "gridrowsync.h"
#include "rowset.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace
{
const QColor kMarkedBack(60, 175, 196);

class MarkedModel : public RowSetModel
{
public:
    using RowSetModel::RowSetModel;
    std::function<bool(qint64)> isMarked;
    std::function<QColor(const RowSet &, int)> textColour;

    QVariant data(const QModelIndex &index, int role) const override
    {
        // The mark test runs on the row's Auto value and is checked before textColour, so a marked
        // row gets the marked background and red text whatever the caller's colour function would
        // give.
        if ((role == Qt::BackgroundRole || role == Qt::ForegroundRole) && isMarked &&
            isMarked(rowSet()->valueAt(index.row(), QStringLiteral("Auto")).toLongLong()))
            return role == Qt::BackgroundRole ? QVariant(kMarkedBack) : QVariant(QColor(Qt::red));
        // Only the foreground goes to the caller's colour function, and an invalid QColor falls
        // through to the row set's own data for that cell.
        if (role == Qt::ForegroundRole && textColour) {
            const QColor colour = textColour(*rowSet(), index.row());
            if (colour.isValid())
                return colour;
        }
        return RowSetModel::data(index, role);
    }
    void redraw()
    {
        // An empty model has no valid index to span, so nothing is emitted. Otherwise one
        // dataChanged over every cell repaints all rows, because any row's mark may have changed.
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
};
} // namespace

QList<RowSetModel::Column> ChequeMarkGrid::columns(const QStringList &fields,
                                                   const QString &accountNameTitle)
{
    using K = RowSetModel::Kind;
    static const QList<RowSetModel::Column> known{
        {QStringLiteral("Radif"), QStringLiteral("رديف"), K::Number},
        {QStringLiteral("Datec"), QStringLiteral("تاريخ"), K::Date},
        {QStringLiteral("NoPerson"), QStringLiteral("كد شخص"), K::Number},
        {QStringLiteral("NamePerson"), QStringLiteral("نام شخص"), K::Text},
        {QStringLiteral("Bes"), QStringLiteral("مبلغ"), K::Money},
        {QStringLiteral("Bed"), QStringLiteral("مبلغ"), K::Money},
        {QStringLiteral("DateCheck"), QStringLiteral("تاريخ چك"), K::Date},
        {QStringLiteral("CheckNo"), QStringLiteral("شماره چك"), K::Text},
        {QStringLiteral("TypeBank"), QStringLiteral("نام بانك"), K::Text},
        {QStringLiteral("NameBank"), QStringLiteral("شعبه"), K::Text},
        {QStringLiteral("NameHesab"), QString(), K::Text},
        {QStringLiteral("HesabNo"), QStringLiteral("كد حساب"), K::Number},
        {QStringLiteral("Comment"), QStringLiteral("توضيحات"), K::Text}};
    // Output follows the order of fields, not of the known list. A name not in the known list is
    // dropped, and a name given twice in fields yields two columns.
    QList<RowSetModel::Column> out;
    for (const QString &field : fields)
        for (RowSetModel::Column column : known)
            if (column.field == field) {
                // The loop variable is a copy, so filling the empty NameHesab title touches only
                // the column added to out and never the static list.
                if (column.title.isEmpty())
                    column.title = accountNameTitle;
                out << column;
            }
    return out;
}

QPushButton *ChequeMarkGrid::button(const QString &caption, const QString &hint, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setToolTip(hint);
    // With no auto-default and no focus, a click leaves the keyboard on the list, and Enter stays
    // with the list instead of pressing the button.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

ChequeMarkGrid::ChequeMarkGrid(const QSqlDatabase &db, const QList<RowSetModel::Column> &columns,
                               QWidget *parent)
    : QTableView(parent), m_rows(new RowSet(db, this))
{
    setProperty("ownEnter", true);
    m_model = new MarkedModel(m_rows, this);
    m_model->setColumns(columns);
    setModel(m_model);
    auto *delegate = new GridColumnStyleDelegate(this);
    delegate->setKeepRowColours(true);
    setItemDelegate(delegate);
    ColumnFit::install(this);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    connect(this, &QTableView::doubleClicked, this, &ChequeMarkGrid::markRequested);
    new GridRowSync(this, m_rows);

    m_search = new ColumnSearch(this);
    // Opening the search over a column sorts by that column's field, then requery keeps the
    // current cheque. A column index past the end gives a default Column with no field, and
    // nothing changes.
    connect(m_search, &ColumnSearch::opened, this, [this](int column) {
        const QString field = m_model->columns().value(column).field;
        if (field.isEmpty())
            return;
        m_rows->setOrderBy(field);
        requery();
    });
    // Empty text leaves the cursor where it is; otherwise the cursor moves by a prefix locate on
    // that column's field.
    connect(m_search, &ColumnSearch::searched, this, [this](int column, const QString &text) {
        const QString field = m_model->columns().value(column).field;
        if (!field.isEmpty() && !text.isEmpty())
            m_rows->locate(field, text, RowSet::Prefix);
    });
}

void ChequeMarkGrid::setMarked(std::function<bool(qint64)> isMarked)
{
    // m_model is always the MarkedModel built in the constructor, which is what makes these
    // static_casts hold.
    static_cast<MarkedModel *>(m_model)->isMarked = std::move(isMarked);
}

void ChequeMarkGrid::setTextColour(std::function<QColor(const RowSet &, int)> colour)
{
    static_cast<MarkedModel *>(m_model)->textColour = std::move(colour);
}

void ChequeMarkGrid::marksChanged()
{
    static_cast<MarkedModel *>(m_model)->redraw();
}

qint64 ChequeMarkGrid::currentCheque() const
{
    // Returns 0 when the row set has no current row; a real row gives its Auto key, the same value
    // the mark test receives.
    return m_rows->currentIndex() >= 0 ? m_rows->value(QStringLiteral("Auto")).toLongLong() : 0;
}

void ChequeMarkGrid::requery()
{
    // The cheque is read before requery, which may move the cursor. If that cheque is no longer
    // listed, the cursor goes to the first row.
    const qint64 cheque = currentCheque();
    m_rows->requery();
    if (!m_rows->locate(QStringLiteral("Auto"), cheque))
        m_rows->first();
}

void ChequeMarkGrid::sortAndSearch(const QString &field)
{
    // open() fires the opened handler, which sorts and requeries. first() then puts the cursor at
    // the top of the new order, and the box starts empty.
    m_search->open(m_model->columnOf(field)); // sorts, through opened()
    m_rows->first();
    m_search->box()->clear();
}

void ChequeMarkGrid::moveBy(int rows)
{
    if (m_rows->isEmpty())
        return;
    // qBound keeps the target inside 0 to count - 1. With 8 rows and the cursor on row 3, PageUp
    // asks for -7 and lands on 0, and PageDown asks for 13 and lands on 7.
    m_rows->setCurrentIndex(qBound(0, m_rows->currentIndex() + rows, m_rows->count() - 1));
}

void ChequeMarkGrid::keyPressEvent(QKeyEvent *event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Space:
        emit markRequested();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit enterPressed();
        break;
    case Qt::Key_PageUp:
        moveBy(-10);
        break;
    case Qt::Key_PageDown:
        moveBy(10);
        break;
    case Qt::Key_Home:
    case Qt::Key_End:
        // Ctrl+Home and Ctrl+End move by the whole count, which qBound turns into the first or
        // last row. Plain Home and End fall through to QTableView's own handling.
        if (ctrl) {
            moveBy(event->key() == Qt::Key_Home ? -m_rows->count() : m_rows->count());
            break;
        }
        [[fallthrough]];
    default:
        QTableView::keyPressEvent(event);
    }
    // Emitted after every key, both the ones turned into signals and the ones passed to
    // QTableView.
    emit keyHandled();
}
