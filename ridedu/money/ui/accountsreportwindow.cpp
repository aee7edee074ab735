/*
 * Shows one account's movements over a date range. The upper grid lists the accounts and their
 * balances; F6, F2 or the show button runs build for the current account, then reloads the line
 * grid from Table and recomputes the totals. The filter row, the cheque choice and the view choice
 * meet in currentFilter, which the line grid's requery, the totals and the printout all read, so
 * all three agree. Space flips a line's Ch mark, which LineModel paints, and F5 turns the lines
 * into a ReportDocument for preview.
 */
#include "accountsreportwindow.h"

#include "boothdata.h"
#include "columnfilterrow.h"
#include "columnfit.h"
#include "gridcsv.h"
#include "gridlayoutstore.h"
#include "columnsearch.h"
#include "dateedit.h"
#include "enternavigation.h"
#include "gridrowsync.h"
#include "leavewatcher.h"
#include "prompter.h"
#include "reportdocument.h"
#include "reportpreview.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "vocabulary.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

using namespace AccountsReport;

namespace
{
// The filter button's caption while the filter row is hidden; toggleFilter puts it back on hiding.
const QString kFilterCaption = QStringLiteral("فـيــلـتــر(F4)");
// Background of a line whose Ch is 1.
const QColor kMarkedBack(60, 175, 196);

// Returned lines red, cheques navy once collected and green while outstanding; a marked line
// stands out over all of them.
class LineModel : public RowSetModel
{
public:
    using RowSetModel::RowSetModel;
    // Only the two colour roles are decided here. A marked line (Ch = 1) gets the marked
    // background and red text ahead of every other rule. Otherwise returned lines are red, and
    // cheque receipts or payments are navy when cleared and green while not. Anything else returns
    // an empty variant, leaving the view's default.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::BackgroundRole && role != Qt::ForegroundRole)
            return RowSetModel::data(index, role);
        const RowSet *rows = rowSet();
        // valueAt reads by the painted row, not the RowSet's current row, so every row is coloured
        // from its own values.
        const bool marked = rows->valueAt(index.row(), QStringLiteral("Ch")).toInt() == 1;
        if (role == Qt::BackgroundRole)
            return marked ? QVariant(kMarkedBack) : QVariant();
        if (marked)
            return QColor(Qt::red);
        const QString pass =
            rows->valueAt(index.row(), QStringLiteral("Pass")).toString().trimmed();
        const QString kind =
            rows->valueAt(index.row(), QStringLiteral("TypePar")).toString().trimmed();
        if (pass == Vocab::Pass::Returned)
            return QColor(Qt::red);
        if (kind == Vocab::TypePar::ChequeReceipt || kind == Vocab::TypePar::ChequePayment) {
            if (pass == Vocab::Pass::Cleared)
                return QColor(0, 0, 128);
            if (pass == Vocab::Pass::NotCleared)
                return QColor(0, 255, 0);
        }
        return {};
    }
    // Reports every cell as changed so colours are recomputed after a mark; an empty grid is
    // skipped, since index(-1, ...) would be invalid.
    void redraw()
    {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
};

// Only id 0 is checked on creation, so each group starts on its first choice.
QRadioButton *addChoice(QButtonGroup *group, QLayout *layout, const QString &caption, int id)
{
    auto *button = new QRadioButton(caption);
    group->addButton(button, id);
    layout->addWidget(button);
    button->setChecked(id == 0);
    return button;
}
} // namespace

// buildControls must run before buildGrids, which sets models on the grids created there; the
// window keys and tab order come after both.
AccountsReportWindow::AccountsReportWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("AccountsReportWindow"));
    setWindowTitle(QStringLiteral("نمايش گزارشات حساب ها"));
    setLayoutDirection(Qt::RightToLeft);
    // print hands its document to m_preview, which by default shows it in a preview over this
    // window.
    m_preview = [this](const ReportDocument &doc) { ReportPreview::show(doc, this); };
    buildControls();
    buildGrids();

    addWindowKey(this, "ActBuild", QKeySequence(Qt::Key_F6), [this] { buildStatement(); });
    addWindowKey(this, "ActBuildToo", QKeySequence(Qt::Key_F2), [this] { buildStatement(); });
    addWindowKey(this, "ActFilter", QKeySequence(Qt::Key_F4), [this] { toggleFilter(); });
    addWindowKey(this, "ActSearch", QKeySequence(Qt::Key_F3), [this] {
        m_lineGrid->setFocus();
        m_search->open(2);
    });
    addWindowKey(this, "ActPrint", QKeySequence(Qt::Key_F5), [this] { print(); });
    // F1 puts only the from-date back to the working day; the to-date is left alone.
    addWindowKey(this, "ActToday", QKeySequence(Qt::Key_F1),
                 [this] { m_fromBox->setDateText(m_context.workingDateText()); });
    addWindowKey(this, "ActCalculator", QKeySequence(Qt::Key_F7), [this] {
        if (m_context.openCalculator)
            m_context.openCalculator();
    });

    // Enter goes from date to date and on to the account list, which takes Enter itself.
    m_accountGrid->setProperty("ownEnter", true);
    // The tab order is what EnterNavigation follows: from-date, to-date, then the account grid.
    setTabOrder(m_fromBox, m_toBox);
    setTabOrder(m_toBox, m_accountGrid);
    EnterNavigation::install(this);

    // The accounts are read last, once their grid and model exist, and the cursor starts in the
    // from-date.
    m_accounts->open();
    m_fromBox->setFocus();
}

void AccountsReportWindow::buildControls()
{
    m_fromBox = new DateEdit(this);
    m_toBox = new DateEdit(this);
    // Leaving the from-date box may rewrite both dates (see fromLeft).
    LeaveWatcher::watch(m_fromBox, [this] { fromLeft(); });
    // Leaving the to-date box moves the focus to the accounts unless LeaveWatcher reports itself
    // busy.
    LeaveWatcher::watch(m_toBox, [this] {
        if (!LeaveWatcher::busy())
            m_accountGrid->setFocus();
    });
    m_chequeChoice = new QButtonGroup(this);
    m_viewChoice = new QButtonGroup(this);
    auto *chequeBox = new QVBoxLayout;
    chequeBox->addWidget(new QLabel(QStringLiteral("طريقه نمايش چـك هـا : "), this));
    addChoice(m_chequeChoice, chequeBox, QStringLiteral("همه چك ها"), 0);
    addChoice(m_chequeChoice, chequeBox, QStringLiteral("چك هاي وصول شده"), 1);
    addChoice(m_chequeChoice, chequeBox, QStringLiteral("چك هاي در جريان وصول"), 2);
    // The cheque choices stay disabled until toggleFilter shows the filter row in forecast view.
    for (QAbstractButton *b : m_chequeChoice->buttons())
        b->setEnabled(false);
    // A click on a cheque choice applies the filter at once.
    connect(m_chequeChoice, &QButtonGroup::idClicked, this, [this] { applyFilter(); });
    auto *viewBox = new QVBoxLayout;
    viewBox->addWidget(new QLabel(QStringLiteral("نوع نمايش : "), this));
    addChoice(m_viewChoice, viewBox, QStringLiteral("واقعي"), 0);
    addChoice(m_viewChoice, viewBox, QStringLiteral("پيش بيني"), 1);

    auto *dates = new QGridLayout;
    dates->addWidget(new QLabel(QStringLiteral("تاريخ روز"), this), 0, 0);
    dates->addWidget(new QLabel(QStringLiteral("F1"), this), 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("از تاريخ : "), this), 1, 0);
    dates->addWidget(m_fromBox, 1, 1);
    dates->addWidget(new QLabel(QStringLiteral("تا تاريخ : "), this), 2, 0);
    dates->addWidget(m_toBox, 2, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(dates);
    right->addLayout(chequeBox);
    right->addLayout(viewBox);
    right->addStretch(1);

    auto *buttons = new QVBoxLayout;
    // With autoDefault off and no focus, these buttons never take Enter away from the boxes' own
    // navigation.
    auto button = [&](const QString &caption, std::function<void()> run) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, std::move(run));
        buttons->addWidget(b);
        return b;
    };
    button(QStringLiteral("نمايش(F6)"), [this] { buildStatement(); });
    button(QStringLiteral("جستجو (F3)"), [this] {
        m_lineGrid->setFocus();
        m_search->open(2);
    });
    m_filterButton = button(kFilterCaption, [this] { toggleFilter(); });
    button(QStringLiteral("چــــــاپ(F5)"), [this] { print(); });
    button(QStringLiteral("خـــــــــــروج"), [this] { reject(); });
    buttons->addStretch(1);

    m_accountGrid = new QTableView(this);
    m_lineGrid = new QTableView(this);
    m_bedTotal = new QLabel(this);
    m_besTotal = new QLabel(this);
    m_balanceTotal = new QLabel(this);
    auto *totals = new QHBoxLayout;
    // Each total is shown as its caption, its value label and a gap.
    for (auto [caption, label] : {std::pair{QStringLiteral("جمع بدهكاري"), m_besTotal},
                                  {QStringLiteral("جمع بستانكاري"), m_bedTotal},
                                  {QStringLiteral("مانده :"), m_balanceTotal}}) {
        totals->addWidget(new QLabel(caption, this));
        totals->addWidget(label);
        totals->addSpacing(24);
    }
    totals->addStretch(1);
    auto *middle = new QVBoxLayout;
    middle->addWidget(m_accountGrid, 1);
    middle->addWidget(m_lineGrid, 3);
    middle->addLayout(totals);

    auto *body = new QHBoxLayout;
    body->addLayout(right);
    body->addLayout(middle, 1);
    body->addLayout(buttons);
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    for (const QString &panel :
         {QStringLiteral("خروج Esc"), QStringLiteral("نمايش F6"), QStringLiteral("چاپ  F5"),
          QStringLiteral("فيلتر F4"), QStringLiteral("علامت گذاري رديف ها    Space")})
        status->addWidget(new QLabel(panel, status), 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(status);
    resize(1200, 700);
}

void AccountsReportWindow::buildGrids()
{
    using K = RowSetModel::Kind;
    QSqlDatabase db = m_context.booth->db();
    m_accounts = new RowSet(db, this);
    // The accounts are only configured here; the constructor opens them.
    prepareAccounts(*m_accounts);
    auto *accountModel = new RowSetModel(m_accounts, this);
    accountModel->setColumns(
        {{QStringLiteral("HesabNo"), QStringLiteral("كد حساب"), K::Number},
         {QStringLiteral("NameHesab"), QStringLiteral("مـشـخـصـات حـسـاب"), K::Text},
         {QStringLiteral("monde"), QStringLiteral("مـوجـودي فـعـلـي حـسـاب"), K::Money}});
    m_accountGrid->setModel(accountModel);
    new GridRowSync(m_accountGrid, m_accounts);

    // Lines come from Table keyed and ordered by Radif, so they show in the order build stored
    // them.
    m_lines = new RowSet(db, Table, QStringLiteral("Radif"), this);
    m_lines->setOrderBy(QStringLiteral("Radif"));
    m_lineModel = new LineModel(m_lines, this);
    const QList<RowSetModel::Column> columns{
        {QStringLiteral("Radif"), QStringLiteral("رديف"), K::Number},
        {QStringLiteral("DateC"), QStringLiteral("تاريخ"), K::Date},
        {QStringLiteral("Comment"), QStringLiteral("ش سند"), K::Text},
        {QStringLiteral("TypePar"), QStringLiteral("نوع عمل"), K::Text},
        {QStringLiteral("Text1"), QStringLiteral("شـــــــــــــــــــــــرح"), K::Text},
        {QStringLiteral("Bes"), QStringLiteral("بدهكار"), K::Money},
        {QStringLiteral("Bed"), QStringLiteral("بستانكار"), K::Money},
        {QStringLiteral("m"), QStringLiteral("مانده"), K::Money},
        {QStringLiteral("NamePerson"), QStringLiteral("نام شخص"), K::Text},
        {QStringLiteral("NoPerson"), QStringLiteral("كد"), K::Number}};
    m_lineModel->setColumns(columns);
    m_lineGrid->setModel(m_lineModel);
    new GridRowSync(m_lineGrid, m_lines);
    // Both grids are read-only with whole-row single selection, and report their keys to
    // eventFilter.
    for (QTableView *grid : {m_accountGrid, m_lineGrid}) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->verticalHeader()->hide();
        grid->installEventFilter(this);
        ColumnFit::install(grid);
        GridCsv::install(grid, m_context.prompter, QStringLiteral("گزارش حساب ها"));
    }
    // A line marked by Space stays marked to the eye while the cursor is on it.
    if (auto *delegate = qobject_cast<GridColumnStyleDelegate *>(m_lineGrid->itemDelegate()))
        delegate->setKeepRowColours(true);
    // A search finds the first line whose value in the searched column starts with the text; a
    // column with no field or an empty text does nothing.
    m_search = new ColumnSearch(m_lineGrid);
    connect(m_search, &ColumnSearch::searched, this, [this](int column, const QString &text) {
        const QString field = m_lineModel->columns().value(column).field;
        if (!field.isEmpty() && !text.isEmpty())
            m_lines->locate(field, text, RowSet::Prefix);
    });

    // Every column but the position has its box; the description's box is not shown.
    QList<ColumnFilter::Column> filterColumns;
    QList<int> under;
    // The loop starts at 1 to leave Radif without a box and skips Text1. The third value is true
    // for text and date columns. "under" holds the model column each box sits under: 1, 2, 3, 5,
    // 6, 7, 8, 9, with 4 skipped.
    for (int c = 1; c < columns.size(); ++c) {
        if (columns.at(c).field == QLatin1String("Text1"))
            continue;
        filterColumns << ColumnFilter::Column{columns.at(c).field, columns.at(c).title,
                                              columns.at(c).kind == K::Text ||
                                                  columns.at(c).kind == K::Date};
        under << c;
    }
    m_filterRow = new ColumnFilterRow(m_lineGrid, ColumnFilter(db, Table, filterColumns), under);
    // The row's filter text is kept, then applied to the lines and the totals.
    connect(m_filterRow, &ColumnFilterRow::changed, this, [this](const QString &filter) {
        m_columnFilter = filter;
        applyFilter();
    });
}

// Nothing happens for an empty from-date, or when its first two characters are non-blank and the
// first is not a digit after normalizeDigits. Otherwise applyDaysBack may rewrite the from-date
// against the working day, and the to-date is set to the working day whatever was typed there.
void AccountsReportWindow::fromLeft()
{
    QString from = m_fromBox->dateText();
    QString to = m_toBox->dateText();
    if (isEmptyDate(from))
        return;
    if (!from.left(2).trimmed().isEmpty() && !normalizeDigits(from.left(2)).at(0).isDigit())
        return;
    applyDaysBack(from, to, m_context.workingDateText());
    m_fromBox->setDateText(from);
    m_toBox->setDateText(m_context.workingDateText());
}

// checkedId gives -1 when nothing is checked, which qMax turns into 0, the first cheque choice.
Cheques AccountsReportWindow::chequeChoice() const
{
    return Cheques(qMax(0, m_chequeChoice->checkedId()));
}

// The focus moves first, so a bad range can send it back to the from-date. A half-filled range is
// refused with HalfRange, and with no current account nothing happens. After build refills Table,
// a shown filter row is hidden and cleared, and the lines reopen unfiltered with the cursor on the
// last one.
void AccountsReportWindow::buildStatement()
{
    m_lineGrid->setFocus();
    QString from, to;
    if (!range(m_fromBox->dateText(), m_toBox->dateText(), from, to)) {
        m_context.prompter->inform(HalfRange);
        m_fromBox->setFocus();
        return;
    }
    if (m_accounts->currentIndex() < 0)
        return;
    const View view = m_viewChoice->checkedId() == 1 ? View::Forecast : View::Actual;
    build(m_context.booth->db(), m_accounts->integer(QStringLiteral("HesabNo")), from, to, view,
          chequeChoice());
    if (m_filterRow->isShown())
        toggleFilter();
    m_lines->setFilter(QString());
    m_lines->open();
    m_lines->last();
    refreshTotals();
}

// Empty while the filter row is hidden, so a hidden row's old text never filters. In forecast
// view, with a cheque type among the row's choices, the cheque condition is joined on; e.g. filter
// X with a non-empty condition C gives "X And C", and an empty filter gives just C.
QString AccountsReportWindow::currentFilter() const
{
    if (!m_filterRow->isShown())
        return {};
    QString filter = m_columnFilter;
    // A forecast's cheque choice narrows the lines while cheques are chosen in a box.
    const bool chequesChosen = m_filterRow->choices().contains(Vocab::TypePar::ChequeReceipt) ||
                               m_filterRow->choices().contains(Vocab::TypePar::ChequePayment);
    const QString cheque = chequeCondition(chequeChoice());
    if (m_viewChoice->checkedId() == 1 && chequesChosen && !cheque.isEmpty())
        filter = filter.isEmpty() ? cheque : filter + QStringLiteral(" And ") + cheque;
    return filter;
}

// The grid and the totals are both refreshed from the same currentFilter.
void AccountsReportWindow::applyFilter()
{
    m_lines->setFilter(currentFilter());
    m_lines->requery();
    refreshTotals();
}

// Hiding clears the filter, disables the cheque choices, restores the caption and requeries
// without a filter. Showing starts with an empty row and enables the cheque choices only in
// forecast view; nothing is requeried until the row reports a change.
void AccountsReportWindow::toggleFilter()
{
    if (m_filterRow->isShown()) {
        m_filterRow->hide();
        m_columnFilter.clear();
        for (QAbstractButton *b : m_chequeChoice->buttons())
            b->setEnabled(false);
        m_filterButton->setText(kFilterCaption);
        applyFilter();
        m_lineGrid->setFocus();
        return;
    }
    m_filterRow->show(QString());
    m_filterButton->setText(QStringLiteral("حذف كليد"));
    const bool forecast = m_viewChoice->checkedId() == 1;
    for (QAbstractButton *b : m_chequeChoice->buttons())
        b->setEnabled(forecast);
}

// The totals come from the database under currentFilter, not from summing the grid's rows.
void AccountsReportWindow::refreshTotals()
{
    const Totals t = totals(m_context.booth->db(), currentFilter());
    m_besTotal->setText(t.bes.format());
    m_bedTotal->setText(t.bed.format());
    m_balanceTotal->setText(t.balance().format());
}

// The mark is flipped between 0 and 1 and posted, and the row index is set back so the cursor
// stays on the line just marked; redraw repaints it, since the mark changes the colours of the
// whole row.
void AccountsReportWindow::toggleMark()
{
    if (m_lines->currentIndex() < 0)
        return;
    const int row = m_lines->currentIndex();
    m_lines->edit();
    m_lines->setValue(QStringLiteral("Ch"), m_lines->integer(QStringLiteral("Ch")) == 1 ? 0 : 1);
    m_lines->post();
    m_lines->setCurrentIndex(row);
    static_cast<LineModel *>(m_lineModel)->redraw();
}

// The title band holds the print time, the working day, the account's name and the range, with a
// blank for an empty date.
ReportDocument AccountsReportWindow::printout() const
{
    ReportDocument doc;
    doc.titleBand.title = QStringLiteral("گزارش حساب هاي بانکي");
    const auto orBlank = [](const QString &date) {
        return isEmptyDate(date) ? QStringLiteral(" ") : date;
    };
    doc.titleBand.parameters = {
        ReportPairs::pair(QStringLiteral("ساعت : "),
                          QTime::currentTime().toString(QStringLiteral("HH:mm"))),
        ReportPairs::pair(QStringLiteral(" تاريخ : "), m_context.workingDateText()),
        QStringLiteral("گـردش  حـسـاب ") + m_accounts->text(QStringLiteral("NameHesab")),
        ReportPairs::line({{QStringLiteral("از تاريخ : "), orBlank(m_fromBox->dateText())},
                           {QStringLiteral("   تا  تاريخ : "), orBlank(m_toBox->dateText())}})};
    // The balance column and its cells are printed only while the filter row is hidden.
    const bool withBalance = !m_filterRow->isShown();
    using K = ReportColumn::Kind;
    doc.addColumn(QStringLiteral("رديف"), 0.5, K::Number);
    doc.addColumn(QStringLiteral("تاريخ"), 0.9, K::Date);
    doc.addColumn(QStringLiteral("شماره سند"), 0.8, K::Text);
    doc.addColumn(QStringLiteral("نــــــوع"), 1.3, K::Text);
    doc.addColumn(QStringLiteral("شــــــــــرح"), 2.2, K::Text);
    doc.addColumn(QStringLiteral("بدهكاري"), 1.2, K::Money);
    doc.addColumn(QStringLiteral("بستانكاري"), 1.2, K::Money);
    if (withBalance)
        doc.addColumn(QStringLiteral("مـانـده"), 1.3, K::Money);
    // Rows are numbered r + 1 rather than by Radif, so printed numbers run 1, 2, 3 even after
    // filtering.
    for (int r = 0; r < m_lines->count(); ++r) {
        auto money = [&](const char *field) {
            return QVariant::fromValue(
                Money::fromVariant(m_lines->valueAt(r, QString::fromLatin1(field))));
        };
        QVariantList cells{r + 1,
                           m_lines->valueAt(r, QStringLiteral("DateC")),
                           m_lines->valueAt(r, QStringLiteral("Comment")),
                           m_lines->valueAt(r, QStringLiteral("TypePar")),
                           m_lines->valueAt(r, QStringLiteral("Text1")),
                           money("Bes"),
                           money("Bed")};
        if (withBalance)
            cells << money("m");
        doc.addRow(cells);
    }
    // Each summary row has seven cells, lining up with the first seven columns: Bes and the
    // balance fall under column 5 and Bed under column 6.
    const Totals t = totals(m_context.booth->db(), currentFilter());
    doc.addSummaryRow({QStringLiteral(" جمع كل بدهكاري :"), QString(), QString(), QString(),
                       QString(), QVariant::fromValue(t.bes), QString()});
    doc.addSummaryRow({QStringLiteral("جمع كل بستانكاري : "), QString(), QString(), QString(),
                       QString(), QString(), QVariant::fromValue(t.bed)});
    doc.addSummaryRow({QStringLiteral("مانده : "), QString(), QString(), QString(), QString(),
                       QVariant::fromValue(t.balance()), QString()});
    return doc;
}

void AccountsReportWindow::print()
{
    m_preview(printout());
}

// Space on the line grid flips the mark and is consumed, so the grid doesn't act on it too. Return
// or Enter on the account grid, which is flagged ownEnter so EnterNavigation leaves it alone,
// moves the focus to the lines.
bool AccountsReportWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_lineGrid && key->key() == Qt::Key_Space) {
            toggleMark();
            return true;
        }
        if (watched == m_accountGrid &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            m_lineGrid->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
