/*
 * Shows the booth's chequesInBox row set in a read-only grid and returns the Auto of the cheque
 * the clerk chooses. The row set is the booth's own, not one this dialog makes. prepare reopens it
 * for the due date and stores the taken set. pick runs prepare, then exec, and reads the current
 * cheque only when the dialog ended with Chosen. An event filter on both the grid and the search
 * box catches Enter and Esc, so the clerk can choose or cancel from either. choose refuses an
 * empty row or a taken cheque and leaves the dialog open.
 */
#include "chequepicker.h"

#include "boothdata.h"
#include "cashdesktext.h"
#include "columnfit.h"
#include "columnsearch.h"
#include "gridlayoutstore.h"
#include "gridrowsync.h"
#include "prompter.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "vocabulary.h"
#include "windowkeys.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
const QString kCheckNo = QStringLiteral("CheckNo");

// The cheque date is what the clerk chooses by: its column is shaded.
class ShadedColumn : public GridColumnStyleDelegate
{
public:
    ShadedColumn(int column, QTableView *view) : GridColumnStyleDelegate(view), m_column(column) {}
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        GridColumnStyleDelegate::initStyleOption(option, index);
        // Column 3 is DateCheck in buildGrid's column list. If those columns are reordered, this
        // number must change with them.
        if (index.column() == m_column)
            option->backgroundBrush = QColor(0xC0, 0xF0, 0xC0);
    }

private:
    int m_column;
};
} // namespace

ChequePicker::ChequePicker(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_dueBy(Vocab::Dates::None)
{
    setObjectName(QStringLiteral("ChequePicker"));
    setWindowTitle(QStringLiteral("نمايش چك هاي موجود در صندوق"));
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 420);
    buildGrid();
    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    for (const QString &panel : {QStringLiteral("خروج     ESC"),
                                 QStringLiteral("جستجو بر اساس شماره چك     F3"),
                                 QStringLiteral("انتخاب رديف مورد نظر        دوبار كليك  يا Enter ")})
        m_statusBar->addWidget(new QLabel(panel, m_statusBar), 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_statusBar);
    addWindowKeys<ChequePicker>(
        this, {{"ActSearch", QKeySequence(Qt::Key_F3), &ChequePicker::ActSearch},
               {"ActRefresh", QKeySequence(Qt::CTRL | Qt::Key_R), &ChequePicker::ActRefresh},
               {"ActFirst", QKeySequence(Qt::CTRL | Qt::Key_Home), &ChequePicker::ActFirst},
               {"ActLast", QKeySequence(Qt::CTRL | Qt::Key_End), &ChequePicker::ActLast},
               {"ActPageUp", QKeySequence(Qt::Key_PageUp), &ChequePicker::ActPageUp},
               {"ActPageDown", QKeySequence(Qt::Key_PageDown), &ChequePicker::ActPageDown},
               {"ActCalculator", QKeySequence(Qt::Key_F7), &ChequePicker::ActCalculator}});
}

void ChequePicker::buildGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("ownEnter", true);
    // The model reads the booth's row set directly, so prepare's reopen and every sort or locate
    // done here show at once in the grid. The order and cursor stay as this window leaves them.
    RowSet *rows = m_context.booth->chequesInBox;
    m_model = new RowSetModel(rows, this);
    using K = RowSetModel::Kind;
    m_model->setColumns({{QStringLiteral("Radif"), QStringLiteral("رديف"), K::Number},
                         {QStringLiteral("NoPerson"), QStringLiteral("كد شخص"), K::Number},
                         {QStringLiteral("NamePerson"), QStringLiteral("دريافتي از"), K::Text},
                         {QStringLiteral("DateCheck"), QStringLiteral("تاريخ چك"), K::Date},
                         {QStringLiteral("Bes"), QStringLiteral("مبلغ"), K::Money},
                         {QStringLiteral("TypeBank"), QStringLiteral("نام بانك"), K::Text},
                         {QStringLiteral("NameBank"), QStringLiteral("نام شعبه"), K::Text},
                         {kCheckNo, QStringLiteral("شماره چك"), K::Text},
                         {QStringLiteral("Comment"), QStringLiteral("شــــرح"), K::Text},
                         {QStringLiteral("Datec"), QStringLiteral("تاريخ دريافت"), K::Date}});
    m_grid->setModel(m_model);
    ColumnFit::install(m_grid);
    m_grid->setItemDelegate(new ShadedColumn(3, m_grid));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // The filter on the grid, and the one on the search box below, let Enter and Esc act before
    // the view or the box handles them.
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { choose(); });
    new GridRowSync(m_grid, rows);

    m_search = new ColumnSearch(m_grid);
    m_search->box()->installEventFilter(this);
    // Unlike ChequeMarkGrid, this requery does not return the cursor to the cheque that was
    // current.
    connect(m_search, &ColumnSearch::opened, this, [this](int column) {
        const QString field = m_model->columns().value(column).field;
        if (field.isEmpty())
            return;
        m_context.booth->chequesInBox->setOrderBy(field);
        m_context.booth->chequesInBox->requery();
    });
    connect(m_search, &ColumnSearch::searched, this, [this](int column, const QString &text) {
        const QString field = m_model->columns().value(column).field;
        if (!field.isEmpty() && !text.isEmpty())
            m_context.booth->chequesInBox->locate(field, text, RowSet::Prefix);
    });
}

void ChequePicker::prepare(const QString &dueBy, const QSet<qint64> &taken)
{
    // The taken set is replaced, not merged, on each prepare.
    m_taken = taken;
    m_dueBy = dueBy;
    m_context.booth->openChequesInBox(dueBy);
    setResult(Cancelled);
}

qint64 ChequePicker::pick(const QString &dueBy, const QSet<qint64> &taken)
{
    prepare(dueBy, taken);
    // Only choose() ends with Chosen, and it has already refused an empty row and a taken cheque,
    // so a nonzero Auto comes back only for an allowed row. Esc, reject and closing the window all
    // give 0.
    return exec() == Chosen ? currentCheque() : 0;
}

qint64 ChequePicker::currentCheque() const
{
    const RowSet *rows = m_context.booth->chequesInBox;
    return rows->currentIndex() >= 0 ? rows->value(QStringLiteral("Auto")).toLongLong() : 0;
}

int ChequePicker::count() const
{
    return m_context.booth->chequesInBox->count();
}

void ChequePicker::sortAndSearch(int column)
{
    RowSet *rows = m_context.booth->chequesInBox;
    // The order is set before requery so the rows come back sorted. first() then starts at the top
    // to match the cleared search box.
    rows->setOrderBy(m_model->columns().value(column).field);
    rows->requery();
    rows->first();
    m_search->open(column);
    m_search->box()->clear();
}

void ChequePicker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs on every show, so a reopened picker starts sorted by cheque number, on the first row,
    // with the search open over CheckNo.
    m_grid->setFocus(Qt::OtherFocusReason);
    sortAndSearch(m_model->columnOf(kCheckNo));
}

void ChequePicker::choose()
{
    const qint64 cheque = currentCheque();
    // A value of 0 or less means there is no current row; nothing happens and the dialog stays
    // open.
    if (cheque <= 0)
        return;
    // A cheque the caller already holds is refused with a warning, and the dialog stays open for
    // another choice.
    if (m_taken.contains(cheque)) {
        m_context.prompter->warn(CashDeskText::ChequeTaken);
        return;
    }
    m_search->close();
    done(Chosen);
}

void ChequePicker::ActSearch()
{
    sortAndSearch(m_model->columnOf(kCheckNo));
}

void ChequePicker::ActRefresh()
{
    m_context.booth->chequesInBox->requery();
}

void ChequePicker::ActFirst()
{
    m_context.booth->chequesInBox->first();
}

void ChequePicker::ActLast()
{
    m_context.booth->chequesInBox->last();
}

void ChequePicker::ActPageUp()
{
    RowSet *rows = m_context.booth->chequesInBox;
    // With 30 rows and the cursor on row 4, this gives max(0, -6) = 0. From row 25, PageDown gives
    // min(29, 35) = 29. With no rows, PageDown asks for index -1.
    rows->setCurrentIndex(qMax(0, rows->currentIndex() - 10));
}

void ChequePicker::ActPageDown()
{
    RowSet *rows = m_context.booth->chequesInBox;
    rows->setCurrentIndex(qMin(rows->count() - 1, rows->currentIndex() + 10));
}

void ChequePicker::ActCalculator()
{
    // The calculator opens only when the context supplies one.
    if (m_context.openCalculator)
        m_context.openCalculator();
}

bool ChequePicker::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses on the grid or the search box are taken; every other event goes on to
    // QDialog.
    if ((watched == m_grid || watched == m_search->box()) && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Enter chooses from either widget, so a number typed in the search box followed by Enter
        // picks the row the prefix locate moved to.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            choose();
            return true;
        }
        // One Esc press closes the search box and cancels the whole dialog, instead of closing
        // only the box.
        if (key->key() == Qt::Key_Escape) {
            m_search->close();
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
