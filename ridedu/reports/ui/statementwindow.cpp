/*
 * Shows a person's statement between two dates in a grid, with the balance, the period totals and
 * the totals of marked rows, and prints it in several forms. prepare reads the person and the
 * balance and calls produce, which opens PersonLedger for the chosen range and mode;
 * StatementGridModel then reads the rows through StatementRows. Most actions change the ledger and
 * then call reread, which reloads the rows and brings the current row back into view. Filtering,
 * horizontal printing and the loads printout need the statement written to TempTable, so they call
 * writeStatement first and stop when it fails.
 */
#include "statementwindow.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "columnfilterrow.h"
#include "columnfit.h"
#include "gridcsv.h"
#include "dateedit.h"
#include "enternavigation.h"
#include "gridlayoutstore.h"
#include "leavewatcher.h"
#include "loadsofowner.h"
#include "paths.h"
#include "personledgerreport.h"
#include "personslistreport.h"
#include "prompter.h"
#include "reportfonts.h"
#include "reportpreview.h"
#include "sqlexec.h"
#include "sqlquote.h"
#include "statementgridmodel.h"
#include "statementrows.h"
#include "statementtext.h"
#include "vocabulary.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

namespace
{
// The grid's saved layout file, loaded in buildGrid and registered under the same name.
const char kLayoutFile[] = "ReportP2.dbg";
// Grid columns 1 to 5 are real columns of TempTable and can be filtered.
const QList<int> kFilterViewColumns{1, 2, 3, 4, 5};

QString moneyText(const Money &m)
{
    return m.format();
}
} // namespace

// m_ledger is built on the booth database in the initializer list, before m_rows is made on it.
StatementWindow::StatementWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_ledger(context.booth->db())
{
    setObjectName(QStringLiteral("StatementWindow"));
    setWindowTitle(StatementText::Caption);
    setLayoutDirection(Qt::RightToLeft);
    setSizeGripEnabled(true);
    resize(1100, 650);
    chooseFont = fontDialogChooser();
    // showReport sends a document to the preview, or straight to the printer when direct is true,
    // with errors going through the prompter.
    showReport = [this](const ReportDocument &document, bool direct) {
        if (!direct) {
            ReportPreview::show(document, this);
            return;
        }
        ReportPreview::printDirect(document, m_context.prompter);
    };
    m_rows = new StatementRows(m_ledger, this);
    buildControls();
    buildGrid();
    buildKeys();
    EnterNavigation::install(this);
    // The dates act when focus leaves a box: leaving From fills in the range, leaving To produces
    // the statement.
    LeaveWatcher::watch(m_fromBox, [this] { fromLeft(); });
    LeaveWatcher::watch(m_toBox, [this] { toLeft(); });
}

void StatementWindow::buildControls()
{
    namespace T = LedgerWindowText;
    // Builds a named button that never becomes the default, wired to a member action.
    auto button = [this](const char *name, const QString &text, void (StatementWindow::*run)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    auto label = [this](const QString &text = QString()) { return new QLabel(text, this); };
    m_nameLabel = label();
    m_balanceLabel = label();
    m_realBalanceLabel = label();
    QFont big = m_nameLabel->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() + 2);
    for (QLabel *l : {m_nameLabel, m_balanceLabel, m_realBalanceLabel})
        l->setFont(big);

    m_fromBox = new DateEdit(this);
    m_fromBox->setObjectName(QStringLiteral("fromBox"));
    m_toBox = new DateEdit(this);
    m_toBox->setObjectName(QStringLiteral("toBox"));
    for (DateEdit *box : {m_fromBox, m_toBox})
        box->setFixedWidth(90);
    m_dailyCheck = new QCheckBox(T::DailyOption, this);
    m_detailCheck = new QCheckBox(T::DetailOption, this);
    // Daily totals decide whether the columnar print is allowed, so the buttons are updated before
    // the statement is produced again.
    connect(m_dailyCheck, &QCheckBox::toggled, this, [this] {
        updatePrintButtons();
        produce();
    });
    connect(m_detailCheck, &QCheckBox::toggled, this, [this] { produce(); });

    m_horizontalButton =
        button("horizontalButton", T::BtnHorizontal, &StatementWindow::actHorizontal);
    m_columnarButton = button("columnarButton", T::BtnColumnar, &StatementWindow::actColumnar);
    m_filterButton = button("filterButton", T::BtnFilter, &StatementWindow::actFilter);
    m_loadsButton = button("loadsButton", T::BtnLoads, &StatementWindow::actLoads);
    auto *top = new QHBoxLayout;
    top->addWidget(m_nameLabel);
    top->addStretch();
    top->addWidget(m_balanceLabel);
    top->addSpacing(30);
    top->addWidget(m_realBalanceLabel);

    auto *dates = new QHBoxLayout;
    dates->addWidget(label(T::FromLabel));
    dates->addWidget(m_fromBox);
    dates->addWidget(label(T::ToLabel));
    dates->addWidget(m_toBox);
    dates->addWidget(button("BtnToday", T::TodayButton, &StatementWindow::actToday));
    dates->addWidget(m_dailyCheck);
    dates->addWidget(m_detailCheck);
    dates->addStretch();

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b :
         {m_horizontalButton, m_columnarButton, m_filterButton,
          button("BtnFoldRow", T::BtnFoldRow, &StatementWindow::actFoldRow),
          button("BtnFoldZero", T::BtnFoldZero, &StatementWindow::actFoldZero), m_loadsButton,
          button("BtnFirst", QStringLiteral("|<"), &StatementWindow::actFirst),
          button("BtnLast", QStringLiteral(">|"), &StatementWindow::actLast)})
        buttons->addWidget(b);
    // The "?" buttons choose the amount font of each printout.
    const QList<QPair<const char *, int>> fontButtons{
        {"BtnFontHorizontal", ReportFonts::PeopleBalance},
        {"BtnFontColumnar", ReportFonts::PrintF6},
        {"BtnFontLoads", ReportFonts::LoadsPrint}};
    for (const auto &fb : fontButtons) {
        auto *b = new QPushButton(QStringLiteral("?"), this);
        b->setObjectName(QString::fromLatin1(fb.first));
        b->setAutoDefault(false);
        b->setFixedWidth(28);
        // Each "?" button keeps its own printout id by value.
        connect(b, &QPushButton::clicked, this, [this, p = fb.second] { chooseAmountFont(p); });
        buttons->addWidget(b);
    }
    buttons->addStretch();
    buttons->addWidget(button("BtnClose", T::BtnClose, &StatementWindow::reject));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(dates);
    layout->addLayout(buttons);
    m_linesGrid = new QTableView(this);
    layout->addWidget(m_linesGrid, 1);

    // Builds a framed row of debit, credit and remain labels and gives the new widgets back
    // through the reference arguments.
    auto panel = [this, &label](QFrame *&frame, QLabel *&bed, QLabel *&bes, QLabel *&remain,
                                const QString &caption) {
        frame = new QFrame(this);
        frame->setFrameShape(QFrame::StyledPanel);
        auto *row = new QHBoxLayout(frame);
        if (!caption.isEmpty())
            row->addWidget(label(caption));
        bed = label();
        bes = label();
        remain = label();
        row->addWidget(label(T::SumBed));
        row->addWidget(bed);
        row->addSpacing(20);
        row->addWidget(label(T::SumBes));
        row->addWidget(bes);
        row->addSpacing(20);
        row->addWidget(label(T::Remain));
        row->addWidget(remain);
        row->addStretch();
    };
    panel(m_periodPanel, m_debitSumLabel, m_creditSumLabel, m_remainLabel, QString());
    panel(m_markedPanel, m_markedDebitLabel, m_markedCreditLabel, m_markedRemainLabel,
          T::MarkedPanel);
    m_periodPanel->setObjectName(QStringLiteral("periodPanel"));
    m_markedPanel->setObjectName(QStringLiteral("markedPanel"));
    // Both panels start hidden; showPeriodTotals and showMarkedTotals show them when there is
    // something to show.
    m_periodPanel->hide();
    m_markedPanel->hide();
    layout->addWidget(m_markedPanel);
    layout->addWidget(m_periodPanel);
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    for (const QString &text :
         {T::StatusFilter, T::StatusHorizontal, T::StatusColumnar, T::StatusCalculator,
          T::StatusMark, T::StatusToday, T::StatusDirect})
        status->addWidget(label(text));
    layout->addWidget(status);
    setTabOrder(m_fromBox, m_toBox);
}

void StatementWindow::buildGrid()
{
    m_linesGrid->setObjectName(QStringLiteral("linesGrid"));
    m_linesGrid->setProperty("ownEnter", true);
    m_linesGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_linesGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_linesGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_linesGrid->verticalHeader()->hide();
    m_model = new StatementGridModel(m_rows, this);
    using K = RowSetModel::Kind;
    namespace S = StatementText;
    // Column order matters: grid column c is m_columns[c], kFilterViewColumns counts on columns 1
    // to 5 being d to Bes, and the loop below hides columns 8 to 10 (auto, Number, m).
    m_model->setColumns({{QStringLiteral("radif"), LedgerPrintText::ColRadif, K::Number},
                         {QStringLiteral("d"), LedgerPrintText::F6ColDate, K::Date},
                         {QStringLiteral("TypePar"), S::TitleType, K::Text},
                         {QStringLiteral("text1"), S::TitleText, K::Text},
                         {QStringLiteral("bed"), S::TitleBed, K::Money},
                         {QStringLiteral("Bes"), S::TitleBes, K::Money},
                         {QStringLiteral("Monde"), S::TitleMonde, K::Money},
                         {QStringLiteral("V"), S::TitleState, K::Text},
                         {QStringLiteral("auto"), QStringLiteral("auto"), K::Number},
                         {QStringLiteral("Number"), QStringLiteral("Number"), K::Number},
                         {QStringLiteral("m"), QStringLiteral("m"), K::Money}});
    m_linesGrid->setModel(m_model);
    for (int c = 8; c < 11; ++c)
        m_linesGrid->setColumnHidden(c, true);
    // Column 3, text1, takes the width left over.
    m_linesGrid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // The grid's current row is copied to StatementRows only when they differ, so showCurrentRow
    // setting the grid from StatementRows does not loop back.
    connect(m_linesGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && current.row() != m_rows->currentIndex())
                    m_rows->setCurrentIndex(current.row());
            });
    // The saved layout is applied once the model and the hidden columns are in place.
    GridLayoutStore::load(m_linesGrid, Paths::dbgFolder(), QString::fromLatin1(kLayoutFile));
    ColumnFit::install(m_linesGrid);
    GridCsv::install(m_linesGrid, m_context.prompter, QStringLiteral("صورتحساب"));
    GridLayoutStore::registerGrid(m_linesGrid, QString::fromLatin1(kLayoutFile));

    QList<ColumnFilter::Column> columns;
    // The filter columns are d, TypePar, text1, bed and Bes; the third value is true for the text
    // and date columns and false for the money ones.
    for (int c : kFilterViewColumns) {
        const RowSetModel::Column &col = m_model->columns().at(c);
        columns.append({col.field, col.title, col.kind == K::Text || col.kind == K::Date});
    }
    m_filterRow = new ColumnFilterRow(
        m_linesGrid, ColumnFilter(m_context.booth->db(), QStringLiteral("TempTable"), columns),
        kFilterViewColumns);
    // A changed filter is applied to the rows and the grid reread, without producing the statement
    // again.
    connect(m_filterRow, &ColumnFilterRow::changed, this, [this](const QString &filter) {
        m_rows->setFilter(filter);
        reread();
    });
}

void StatementWindow::buildKeys()
{
    addWindowKeys<StatementWindow>(
        this, {
                  {"ActToday", QKeySequence(Qt::Key_F1), &StatementWindow::actToday},
                  {"ActFilter", QKeySequence(Qt::Key_F4), &StatementWindow::actFilter},
                  {"ActHorizontal", QKeySequence(Qt::Key_F5), &StatementWindow::actHorizontal},
                  {"ActHorizontalDirect", QKeySequence(Qt::CTRL | Qt::Key_F5),
                   &StatementWindow::actHorizontalDirect},
                  {"ActColumnar", QKeySequence(Qt::Key_F6), &StatementWindow::actColumnar},
                  {"ActColumnarDirect", QKeySequence(Qt::CTRL | Qt::Key_F6),
                   &StatementWindow::actColumnarDirect},
                  {"ActCalculator", QKeySequence(Qt::Key_F7), &StatementWindow::actCalculator},
                  {"ActFoldRow", QKeySequence(Qt::Key_F8), &StatementWindow::actFoldRow},
                  {"ActFoldZero", QKeySequence(Qt::Key_F9), &StatementWindow::actFoldZero},
                  {"ActDaily", QKeySequence(Qt::Key_F11), &StatementWindow::actToggleDaily},
                  {"ActDetail", QKeySequence(Qt::Key_F12), &StatementWindow::actToggleDetail},
                  {"ActLoads", QKeySequence(Qt::CTRL | Qt::Key_F11), &StatementWindow::actLoads},
              });
    // Space marks only from the grid: elsewhere it ticks boxes and presses buttons.
    auto *mark = new QAction(m_linesGrid);
    mark->setObjectName(QStringLiteral("ActMark"));
    mark->setShortcut(QKeySequence(Qt::Key_Space));
    mark->setShortcutContext(Qt::WidgetShortcut);
    connect(mark, &QAction::triggered, this, &StatementWindow::actMark);
    m_linesGrid->addAction(mark);
}

void StatementWindow::showFor(int personCode)
{
    // prepare fills the window before exec, which blocks until the window closes.
    prepare(personCode);
    exec();
}

void StatementWindow::prepare(int personCode)
{
    // An unknown code leaves the name and the kind empty.
    QSqlQuery q =
        SqlExec(m_context.booth->db())
            .select(QStringLiteral("select NameFamily, MoFo from Person where NoPerson = ?"),
                    {personCode});
    m_name.clear();
    QString kind;
    if (q.next()) {
        m_name = q.value(0).toString().trimmed();
        kind = q.value(1).toString().trimmed();
    }
    const QString nowDate = BeforDate(BeforDate(m_context.workingDateText()));
    const QSqlDatabase db = m_context.booth->db();
    m_balance = PersonBalance::of(db, personCode);
    const PersonBalance::Cheques cheques = PersonBalance::chequesOf(db, personCode, nowDate);
    const PersonBalance::Sums real = PersonBalance::withoutUncleared(m_balance, cheques);
    namespace T = LedgerWindowText;
    m_nameLabel->setText(T::HeaderName + m_name);
    m_balanceLabel->setText(T::HeaderBalance + QLatin1Char(' ') +
                            PersonBalance::monde(m_balance).format() + QLatin1Char(' ') +
                            PersonBalance::sideWord(m_balance));
    // The balance turns red only for a nonzero balance of a person whose kind is Owner.
    const bool red = !m_balance.balance().isZero() && kind == Vocab::MoFo::Owner;
    m_balanceLabel->setStyleSheet(red ? QStringLiteral("color: red") : QString());
    m_realBalanceLabel->setText(T::HeaderReal + QLatin1Char(' ') +
                                PersonBalance::monde(real).format() + QLatin1Char(' ') +
                                PersonBalance::sideWord(real));
    // m_person is set only now, just before produce, which does nothing while it is 0.
    m_person = personCode;
    produce();
    m_linesGrid->setFocus();
}

void StatementWindow::done(int result)
{
    // A shown filter row is closed through actFilter first, so its filter is cleared before the
    // dialog closes.
    if (m_filterRow->isShown())
        actFilter();
    QDialog::done(result);
}

void StatementWindow::fromLeft()
{
    QString from = m_fromBox->dateText(), to = m_toBox->dateText();
    const QString today = m_context.workingDateText();
    applyDaysBack(from, to, today);
    // Once the From box holds a date the To box becomes the working day; an empty From leaves To
    // as applyDaysBack left it.
    if (!isEmptyDate(from))
        to = today;
    m_fromBox->setDateText(from);
    m_toBox->setDateText(to);
}

void StatementWindow::toLeft()
{
    produce();
}

void StatementWindow::actToday()
{
    m_fromBox->setDateText(m_context.workingDateText());
    m_toBox->setDateText(m_context.workingDateText());
    produce();
}

void StatementWindow::produce()
{
    if (m_person == 0)
        return;
    // One blank box, or both, means every date.
    if (m_fromBox->isEmptyDate() || m_toBox->isEmptyDate()) {
        m_fromBox->clearDate();
        m_toBox->clearDate();
    }
    // Daily totals win over load detail when both boxes are ticked.
    Statement::Mode mode = Statement::Mode::Movements;
    if (m_dailyCheck->isChecked())
        mode = Statement::Mode::DailyTotals;
    else if (m_detailCheck->isChecked())
        mode = Statement::Mode::LoadDetail;
    m_ledger.open(m_person, m_fromBox->dateText(), m_toBox->dateText(), mode);
    // The filter works on TempTable: while it is shown the statement is written whole.
    if (m_filterRow->isShown())
        m_ledger.write();
    // The filter row's text counts only while the row is shown; otherwise the rows are unfiltered.
    m_rows->setFilter(m_filterRow->isShown() ? m_filterRow->filter() : QString());
    reread();
    // Each new statement hides the marked panel; actMark shows it again.
    m_markedPanel->hide();
    showPeriodTotals();
    // A freshly produced statement opens on its last row.
    actLast();
}

void StatementWindow::reread(int keepAutoId)
{
    // A keepAutoId below 0 keeps whatever current row reload leaves; otherwise the row with that
    // Autoid is found again.
    m_rows->reload();
    if (keepAutoId >= 0)
        m_rows->locateAutoId(keepAutoId);
    showCurrentRow();
}

bool StatementWindow::writeStatement()
{
    // A ledger that is not paged needs no writing and counts as written; a failed write returns
    // false so callers stop.
    if (!m_ledger.isPaged())
        return true;
    if (!m_ledger.write())
        return false;
    // Rereading on the current Autoid keeps the cursor on the same line after the write.
    reread(currentAutoId());
    return true;
}

void StatementWindow::showPeriodTotals()
{
    // The period panel shows only for a dated statement.
    m_periodPanel->setVisible(m_ledger.isDated());
    if (!m_ledger.isDated())
        return;
    const PersonLedger::Totals t = m_ledger.periodTotals();
    m_debitSumLabel->setText(moneyText(t.bed));
    m_creditSumLabel->setText(moneyText(t.bes));
    m_remainLabel->setText(moneyText(t.remain()));
}

void StatementWindow::showMarkedTotals()
{
    const PersonLedger::Totals t = m_ledger.markedTotals();
    m_markedDebitLabel->setText(moneyText(t.bed));
    m_markedCreditLabel->setText(moneyText(t.bes));
    m_markedRemainLabel->setText(moneyText(t.remain()));
    // The marked panel shows while at least one row is marked.
    m_markedPanel->setVisible(m_ledger.markedCount() > 0);
}

void StatementWindow::showCurrentRow()
{
    const int row = m_rows->currentIndex();
    if (row < 0)
        return;
    // The column is kept but never below 1, so the row number column is not current; with no
    // current index column() is -1 and becomes 1.
    const int column = qMax(1, m_linesGrid->currentIndex().column());
    m_linesGrid->setCurrentIndex(m_model->index(row, column));
    m_linesGrid->scrollTo(m_model->index(row, column));
}

int StatementWindow::currentAutoId() const
{
    // -1 when there is no current row.
    return m_rows->currentIndex() >= 0 ? m_rows->value(QStringLiteral("Autoid")).toInt() : -1;
}

void StatementWindow::actMark()
{
    const int id = currentAutoId();
    if (id < 0)
        return;
    // Rereading on the same id keeps the cursor on the row just marked.
    m_ledger.toggleMark(id);
    reread(id);
    showMarkedTotals();
}

void StatementWindow::actFoldRow()
{
    const int id = currentAutoId();
    // Nothing happens with no current row or when foldFrom declines.
    if (id < 0 || !m_ledger.foldFrom(id))
        return;
    reread();
    showPeriodTotals();
    actLast();
}

void StatementWindow::actFoldZero()
{
    // Only a successful fold rereads and moves to the last row; the other results leave the grid
    // as it is.
    switch (m_ledger.foldFromLastZero()) {
    case PersonLedger::FoldResult::NoZeroBalance:
        m_context.prompter->inform(StatementText::NoZeroBalance);
        return;
    case PersonLedger::FoldResult::Failed:
        return;
    case PersonLedger::FoldResult::Folded:
        break;
    }
    reread();
    showPeriodTotals();
    actLast();
}

void StatementWindow::actFirst()
{
    if (m_rows->first())
        showCurrentRow();
}

void StatementWindow::actLast()
{
    if (m_rows->last())
        showCurrentRow();
}

void StatementWindow::actToggleDaily()
{
    // toggle emits toggled, so the checkbox's handler produces the statement again.
    m_dailyCheck->toggle();
}
void StatementWindow::actToggleDetail()
{
    m_detailCheck->toggle();
}

void StatementWindow::actCalculator()
{
    // The calculator hook may be unset.
    if (m_context.openCalculator)
        m_context.openCalculator();
}

void StatementWindow::actFilter()
{
    // Hiding: the rows' filter is cleared and the statement reread as it stands, without producing
    // it again.
    if (m_filterRow->isShown()) {
        m_filterRow->hide();
        m_filterButton->setText(LedgerWindowText::BtnFilter);
        m_rows->setFilter(QString());
        reread();
    } else {
        // Showing: the statement must be written to TempTable before the filter can read it.
        if (!writeStatement())
            return;
        // The base keeps this person's rows; lists adds the range when both boxes hold a date,
        // e.g. d <= the To text and d >= the From text, both quoted.
        const QString base = QStringLiteral("Number = %1").arg(m_ledger.person());
        QString lists = base;
        if (!m_fromBox->isEmptyDate() && !m_toBox->isEmptyDate())
            lists += QStringLiteral(" and d <= ") + SqlQuote::text(m_toBox->dateText()) +
                     QStringLiteral(" and d >= ") + SqlQuote::text(m_fromBox->dateText());
        m_filterRow->setBaseFilter(base);
        m_filterRow->show(lists);
        m_filterButton->setText(LedgerWindowText::Unfilter);
    }
    // The filter state changed, so the columnar print is enabled or disabled to match.
    updatePrintButtons();
}

void StatementWindow::updatePrintButtons()
{
    // The columnar print re-runs the statement, so it cannot follow a filter or daily totals.
    m_columnarButton->setEnabled(!m_filterRow->isShown() && !m_dailyCheck->isChecked());
}

static PersonLedgerReport::Input ledgerInput(const QString &name, const WindowContext &context)
{
    PersonLedgerReport::Input input;
    input.heading = PersonsListReport::boothHeading(BoothSettings::load());
    input.name = name;
    input.printDate = context.workingDateText();
    input.time = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    return input;
}

void StatementWindow::printHorizontal(bool direct)
{
    if (!writeStatement())
        return;
    PersonLedgerReport::Input input = ledgerInput(m_name, m_context);
    input.from = m_fromBox->dateText();
    input.to = m_toBox->dateText();
    input.all = m_balance;
    // amountFont also fills in input.amountColor.
    input.amountFont = amountFont(ReportFonts::PeopleBalance, &input.amountColor);
    input.filterOn = m_filterRow->isShown();
    // The printed statement follows the grid's filter.
    input.filter = m_rows->filter();
    showReport(PersonLedgerReport::horizontal(m_context.booth->db(), input), direct);
}

void StatementWindow::printColumnar(bool direct)
{
    // The direct Ctrl+F6 key comes here too, so this check also stops the shortcut while the
    // button is disabled.
    if (!m_columnarButton->isEnabled())
        return;
    PersonLedgerReport::Input input = ledgerInput(m_name, m_context);
    input.from = m_fromBox->dateText();
    input.to = m_toBox->dateText();
    input.all = m_balance;
    input.amountFont = amountFont(ReportFonts::PrintF6, &input.amountColor);
    // A false from produceFactor stops the print before the report is built.
    if (!m_ledger.produceFactor(m_detailCheck->isChecked()))
        return;
    showReport(PersonLedgerReport::columnar(m_context.booth->db(), input), direct);
}

void StatementWindow::actHorizontal()
{
    printHorizontal(false);
}
void StatementWindow::actHorizontalDirect()
{
    printHorizontal(true);
}
void StatementWindow::actColumnar()
{
    printColumnar(false);
}
void StatementWindow::actColumnarDirect()
{
    printColumnar(true);
}

void StatementWindow::actLoads()
{
    if (!writeStatement())
        return;
    LoadsOfOwner::StatementRequest request;
    request.db = m_context.booth->db();
    request.from = m_fromBox->dateText();
    request.to = m_toBox->dateText();
    request.common.heading = PersonsListReport::boothHeading(BoothSettings::load());
    request.common.name = m_name;
    request.common.printDate = m_context.workingDateText();
    request.common.time = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    request.common.amountFont = amountFont(ReportFonts::LoadsPrint, &request.common.amountColor);
    // Both documents go to the preview, never straight to the printer.
    const LoadsOfOwner::Printout out = LoadsOfOwner::fromStatement(request, *m_context.prompter);
    showReport(out.loads, false);
    if (out.payments)
        showReport(*out.payments, false);
}

ReportFonts &StatementWindow::fonts()
{
    // Fonts given from outside take precedence; otherwise one ReportFonts is loaded on first use
    // and reused.
    if (m_reportFonts)
        return *m_reportFonts;
    if (!m_ownFonts) {
        m_ownFonts = new ReportFonts;
        m_ownFonts->load(Paths::dbgFolder());
        // The lambda keeps its own copy of the pointer, so the fonts are deleted when the window
        // is destroyed.
        connect(this, &QObject::destroyed, [f = m_ownFonts] { delete f; });
    }
    return *m_ownFonts;
}

ReportFont StatementWindow::amountFont(int printout, QString *color)
{
    const QFont f = fonts().font(printout);
    if (color)
        *color = fonts().color(printout).name();
    // A pixel-sized font has a point size of -1, which goes in as 0.
    return ReportFont{f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : 0, f.bold()};
}

void StatementWindow::chooseAmountFont(int printout)
{
    if (!chooseFont)
        return;
    // An empty optional means the choice was cancelled; otherwise the colour is kept and the new
    // font saved to the dbg folder at once.
    const std::optional<QFont> font = chooseFont(fonts().font(printout), this);
    if (!font)
        return;
    fonts().set(printout, *font, fonts().color(printout));
    fonts().save(Paths::dbgFolder());
}
