/*
 * Shows one person's account statement in a grid and prints it three ways. prepare reads the
 * person's name and kind, fills the balance labels, then calls produce, which has PersonLedger
 * build the statement into TempTable; the RowSet reads it back with a select that adds an absolute
 * balance and a side word. The grid model wraps that RowSet, and the grid's current row and the
 * row set's current index are kept in step in both directions. Marking, folding and the column
 * filter change ledger or filter state and then call reread. Printouts go through showReport, with
 * amount fonts taken from the main window's ReportFonts or from a copy loaded on first use.
 */
#include "tfrmreportp2.h"

#include "boothsettings.h"
#include "columnfilterrow.h"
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
#include "rowset.h"
#include "sqlexec.h"
#include "sqlquote.h"
#include "statementgridmodel.h"
#include "statementtext.h"
#include "tdm.h"
#include "vocabulary.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

namespace
{
// The grid's layout is loaded from this file and registered under the same name, so both calls
// must keep using it.
const char kLayoutFile[] = "ReportP2.dbg";
// Grid columns 1 to 5 are real columns of TempTable and can be filtered.
const QList<int> kFilterViewColumns{1, 2, 3, 4, 5};

QString moneyText(const Money &m)
{
    return m.format();
}
} // namespace

// Order matters here: m_rows must exist before buildGrid wraps it in the model, buildControls
// creates DBGrid2 and the date boxes before buildGrid, buildKeys and the leave watchers use them.
TFrmReportP2::TFrmReportP2(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_ledger(context.dm->db())
{
    setObjectName(QStringLiteral("TFrmReportP2"));
    setWindowTitle(StatementText::Caption);
    setLayoutDirection(Qt::RightToLeft);
    setSizeGripEnabled(true);
    resize(1100, 650);
    chooseFont = fontDialogChooser();
    // Default printout path: a preview parented to this window, or, when direct, printing straight
    // to a default-constructed QPrinter with no dialog.
    showReport = [this](const ReportDocument &document, bool direct) {
        if (!direct) {
            ReportPreview::show(document, this);
            return;
        }
        QPrinter printer;
        ReportPreview::print(document, &printer);
    };
    m_rows = new RowSet(context.dm->db(), this);
    // The three bound values fill the placeholders in order: a positive m gives SideDebtor, a
    // negative m gives SideCreditor, and zero or NULL falls to SideZero. For example m = -1500
    // gives Monde 1500 with the creditor word; a NULL m gives Monde 0 through coalesce.
    m_rows->setSelect(
        QStringLiteral("select Autoid, auto, Number, d, TypePar, text1, bed, Bes, m, Ch, t, "
                       "abs(coalesce(m,0)) as Monde, case when m > 0 then ? when m < 0 then ? "
                       "else ? end as V from TempTable"),
        {StatementText::SideDebtor, StatementText::SideCreditor, StatementText::SideZero});
    m_rows->setOrderBy(PersonLedgerReport::shownOrder());
    buildControls();
    buildGrid();
    buildKeys();
    EnterNavigation::install(this);
    LeaveWatcher::watch(MaskEdit1, [this] { fromLeft(); });
    LeaveWatcher::watch(MaskEdit2, [this] { toLeft(); });
}

void TFrmReportP2::buildControls()
{
    namespace T = LedgerWindowText;
    // Each button is made non-auto-default, so Enter does not fall to whichever button has focus.
    auto button = [this](const char *name, const QString &text, void (TFrmReportP2::*run)()) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    auto label = [this](const QString &text = QString()) { return new QLabel(text, this); };
    LabelName = label();
    LabelBalance = label();
    LabelReal = label();
    // The three header labels share one font: the name label's font made bold and two points
    // larger.
    QFont big = LabelName->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() + 2);
    for (QLabel *l : {LabelName, LabelBalance, LabelReal})
        l->setFont(big);

    MaskEdit1 = new DateEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit2 = new DateEdit(this);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    for (DateEdit *box : {MaskEdit1, MaskEdit2})
        box->setFixedWidth(90);
    CheckDaily = new QCheckBox(T::DailyOption, this);
    CheckDetail = new QCheckBox(T::DetailOption, this);
    // Print buttons are updated before produce because the columnar printout is disabled while
    // daily totals are on.
    connect(CheckDaily, &QCheckBox::toggled, this, [this] {
        updatePrintButtons();
        produce();
    });
    connect(CheckDetail, &QCheckBox::toggled, this, [this] { produce(); });

    BtnHorizontal = button("BtnHorizontal", T::BtnHorizontal, &TFrmReportP2::actHorizontal);
    BtnColumnar = button("BtnColumnar", T::BtnColumnar, &TFrmReportP2::actColumnar);
    BtnFilter = button("BtnFilter", T::BtnFilter, &TFrmReportP2::actFilter);
    BtnLoads = button("BtnLoads", T::BtnLoads, &TFrmReportP2::actLoads);
    auto *top = new QHBoxLayout;
    top->addWidget(LabelName);
    top->addStretch();
    top->addWidget(LabelBalance);
    top->addSpacing(30);
    top->addWidget(LabelReal);

    auto *dates = new QHBoxLayout;
    dates->addWidget(label(T::FromLabel));
    dates->addWidget(MaskEdit1);
    dates->addWidget(label(T::ToLabel));
    dates->addWidget(MaskEdit2);
    dates->addWidget(button("BtnToday", T::TodayButton, &TFrmReportP2::actToday));
    dates->addWidget(CheckDaily);
    dates->addWidget(CheckDetail);
    dates->addStretch();

    auto *buttons = new QHBoxLayout;
    // The fold and first/last buttons are created inline here and are held only through their
    // parent and layout, not by members.
    for (QPushButton *b :
         {BtnHorizontal, BtnColumnar, BtnFilter,
          button("BtnFoldRow", T::BtnFoldRow, &TFrmReportP2::actFoldRow),
          button("BtnFoldZero", T::BtnFoldZero, &TFrmReportP2::actFoldZero), BtnLoads,
          button("BtnFirst", QStringLiteral("|<"), &TFrmReportP2::actFirst),
          button("BtnLast", QStringLiteral(">|"), &TFrmReportP2::actLast)})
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
        // The printout id is captured by value, so each "?" button passes its own id.
        connect(b, &QPushButton::clicked, this, [this, p = fb.second] { chooseAmountFont(p); });
        buttons->addWidget(b);
    }
    buttons->addStretch();
    // Close goes through reject, so it also passes through done and hides an open filter.
    buttons->addWidget(button("BtnClose", T::BtnClose, &TFrmReportP2::reject));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(dates);
    layout->addLayout(buttons);
    DBGrid2 = new QTableView(this);
    layout->addWidget(DBGrid2, 1);

    // Fills the referenced frame and three value labels with new widgets; a caption label is added
    // only when the caption is not empty.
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
    panel(PanelPeriod, LabelSumBed, LabelSumBes, LabelRemain, QString());
    panel(PanelMarked, LabelMarkedBed, LabelMarkedBes, LabelMarkedRemain, T::MarkedPanel);
    PanelPeriod->setObjectName(QStringLiteral("PanelPeriod"));
    PanelMarked->setObjectName(QStringLiteral("PanelMarked"));
    // Both panels start hidden; showPeriodTotals and showMarkedTotals decide when they appear.
    PanelPeriod->hide();
    PanelMarked->hide();
    layout->addWidget(PanelMarked);
    layout->addWidget(PanelPeriod);
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    for (const QString &text :
         {T::StatusFilter, T::StatusHorizontal, T::StatusColumnar, T::StatusCalculator,
          T::StatusMark, T::StatusToday, T::StatusDirect})
        status->addWidget(label(text));
    layout->addWidget(status);
    setTabOrder(MaskEdit1, MaskEdit2);
}

void TFrmReportP2::buildGrid()
{
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setProperty("ownEnter", true);
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid2->verticalHeader()->hide();
    m_model = new StatementGridModel(m_rows, this);
    using K = RowSetModel::Kind;
    namespace S = StatementText;
    // Column positions matter: kFilterViewColumns 1 to 5 pick d, TypePar, text1, bed and Bes,
    // columns 8 to 10 (auto, Number, m) are hidden below, and column 3 (text1) stretches.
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
    DBGrid2->setModel(m_model);
    for (int c = 8; c < 11; ++c)
        DBGrid2->setColumnHidden(c, true);
    DBGrid2->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // Moving in the grid moves the row set; the index check skips the call when they already
    // agree, since showCurrentRow drives the opposite direction.
    connect(DBGrid2->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (current.isValid() && current.row() != m_rows->currentIndex())
                    m_rows->setCurrentIndex(current.row());
            });
    GridLayoutStore::load(DBGrid2, Paths::dbgFolder(), QString::fromLatin1(kLayoutFile));
    GridLayoutStore::registerGrid(DBGrid2, QString::fromLatin1(kLayoutFile));

    // The third field is true only for Text and Date columns (d, TypePar, text1) and false for the
    // money columns bed and Bes.
    QList<ColumnFilter::Column> columns;
    for (int c : kFilterViewColumns) {
        const RowSetModel::Column &col = m_model->columns().at(c);
        columns.append({col.field, col.title, col.kind == K::Text || col.kind == K::Date});
    }
    m_filterRow = new ColumnFilterRow(
        DBGrid2, ColumnFilter(m_rows->database(), QStringLiteral("TempTable"), columns),
        kFilterViewColumns);
    // A new filter only rereads the rows; period totals and marks are not recomputed here.
    connect(m_filterRow, &ColumnFilterRow::changed, this, [this](const QString &filter) {
        m_rows->setFilter(filter);
        reread();
    });
}

void TFrmReportP2::buildKeys()
{
    addWindowKeys<TFrmReportP2>(
        this, {
                  {"ActToday", QKeySequence(Qt::Key_F1), &TFrmReportP2::actToday},
                  {"ActFilter", QKeySequence(Qt::Key_F4), &TFrmReportP2::actFilter},
                  {"ActHorizontal", QKeySequence(Qt::Key_F5), &TFrmReportP2::actHorizontal},
                  {"ActHorizontalDirect", QKeySequence(Qt::CTRL | Qt::Key_F5),
                   &TFrmReportP2::actHorizontalDirect},
                  {"ActColumnar", QKeySequence(Qt::Key_F6), &TFrmReportP2::actColumnar},
                  {"ActColumnarDirect", QKeySequence(Qt::CTRL | Qt::Key_F6),
                   &TFrmReportP2::actColumnarDirect},
                  {"ActCalculator", QKeySequence(Qt::Key_F7), &TFrmReportP2::actCalculator},
                  {"ActFoldRow", QKeySequence(Qt::Key_F8), &TFrmReportP2::actFoldRow},
                  {"ActFoldZero", QKeySequence(Qt::Key_F9), &TFrmReportP2::actFoldZero},
                  {"ActDaily", QKeySequence(Qt::Key_F11), &TFrmReportP2::actToggleDaily},
                  {"ActDetail", QKeySequence(Qt::Key_F12), &TFrmReportP2::actToggleDetail},
                  {"ActLoads", QKeySequence(Qt::CTRL | Qt::Key_F11), &TFrmReportP2::actLoads},
              });
    // Space marks only from the grid: elsewhere it ticks boxes and presses buttons.
    auto *mark = new QAction(DBGrid2);
    mark->setObjectName(QStringLiteral("ActMark"));
    mark->setShortcut(QKeySequence(Qt::Key_Space));
    // WidgetShortcut limits Space to times when DBGrid2 itself has focus.
    mark->setShortcutContext(Qt::WidgetShortcut);
    connect(mark, &QAction::triggered, this, &TFrmReportP2::actMark);
    DBGrid2->addAction(mark);
}

void TFrmReportP2::showFor(int personCode)
{
    prepare(personCode);
    exec();
}

// When no Person row matches, name and kind stay empty and the statement is still produced for the
// code.
void TFrmReportP2::prepare(int personCode)
{
    QSqlQuery q =
        SqlExec(m_context.dm->db())
            .select(QStringLiteral("select NameFamily, MoFo from Person where NoPerson = ?"),
                    {personCode});
    m_name.clear();
    QString kind;
    if (q.next()) {
        m_name = q.value(0).toString().trimmed();
        kind = q.value(1).toString().trimmed();
    }
    // Uncleared cheques are judged against the date got by applying BeforDate twice to the working
    // date.
    const QString nowDate = BeforDate(BeforDate(m_context.workingDateText()));
    const QSqlDatabase db = m_context.dm->db();
    m_balance = PersonBalance::of(db, personCode);
    const PersonBalance::Cheques cheques = PersonBalance::chequesOf(db, personCode, nowDate);
    // The "real" balance is the full balance with the person's uncleared cheques removed.
    const PersonBalance::Sums real = PersonBalance::withoutUncleared(m_balance, cheques);
    namespace T = LedgerWindowText;
    LabelName->setText(T::HeaderName + m_name);
    LabelBalance->setText(T::HeaderBalance + QLatin1Char(' ') +
                          PersonBalance::monde(m_balance).format() + QLatin1Char(' ') +
                          PersonBalance::sideWord(m_balance));
    // The balance turns red only when it is not zero and the person's MoFo equals the owner word.
    const bool red = !m_balance.balance().isZero() && kind == Vocab::MoFo::Owner;
    LabelBalance->setStyleSheet(red ? QStringLiteral("color: red") : QString());
    LabelReal->setText(T::HeaderReal + QLatin1Char(' ') + PersonBalance::monde(real).format() +
                       QLatin1Char(' ') + PersonBalance::sideWord(real));
    // m_person must be set before produce, which does nothing while it is 0.
    m_person = personCode;
    produce();
    DBGrid2->setFocus();
}

// An open filter is closed first, which clears the row filter and restores the print buttons
// before the dialog ends.
void TFrmReportP2::done(int result)
{
    if (m_filterRow->isShown())
        actFilter();
    QDialog::done(result);
}

// Whatever applyDaysBack leaves in from, a non-empty from sets the to box to the working date. The
// statement is not rebuilt here; that happens when the to box is left.
void TFrmReportP2::fromLeft()
{
    QString from = MaskEdit1->dateText(), to = MaskEdit2->dateText();
    const QString today = m_context.workingDateText();
    applyDaysBack(from, to, today);
    if (!isEmptyDate(from))
        to = today;
    MaskEdit1->setDateText(from);
    MaskEdit2->setDateText(to);
}

void TFrmReportP2::toLeft()
{
    produce();
}

void TFrmReportP2::actToday()
{
    MaskEdit1->setDateText(m_context.workingDateText());
    MaskEdit2->setDateText(m_context.workingDateText());
    produce();
}

// Rebuilds the whole statement for the current dates and options, reapplies the filter only if its
// row is shown, hides the marked panel, refreshes period totals and ends on the last row.
void TFrmReportP2::produce()
{
    if (m_person == 0)
        return;
    // One blank box, or both, means every date.
    if (MaskEdit1->isEmptyDate() || MaskEdit2->isEmptyDate()) {
        MaskEdit1->clearDate();
        MaskEdit2->clearDate();
    }
    // Daily totals win over load detail when both boxes are ticked.
    Statement::Mode mode = Statement::Mode::Movements;
    if (CheckDaily->isChecked())
        mode = Statement::Mode::DailyTotals;
    else if (CheckDetail->isChecked())
        mode = Statement::Mode::LoadDetail;
    m_ledger.produce(m_person, MaskEdit1->dateText(), MaskEdit2->dateText(), mode);
    m_rows->setFilter(m_filterRow->isShown() ? m_filterRow->filter() : QString());
    reread();
    PanelMarked->hide();
    showPeriodTotals();
    actLast();
}

// keepAutoId of -1 leaves the row set wherever requery or open put it; otherwise the row with that
// Autoid is located again so the grid stays on it.
void TFrmReportP2::reread(int keepAutoId)
{
    if (m_rows->isOpen())
        m_rows->requery();
    else
        m_rows->open();
    if (keepAutoId >= 0)
        m_rows->locate(QStringLiteral("Autoid"), keepAutoId);
    showCurrentRow();
}

// The period panel appears only when the ledger reports a dated statement.
void TFrmReportP2::showPeriodTotals()
{
    PanelPeriod->setVisible(m_ledger.isDated());
    if (!m_ledger.isDated())
        return;
    const PersonLedger::Totals t = m_ledger.periodTotals();
    LabelSumBed->setText(moneyText(t.bed));
    LabelSumBes->setText(moneyText(t.bes));
    LabelRemain->setText(moneyText(t.remain()));
}

// Labels are always refreshed, but the panel shows only while at least one row is marked.
void TFrmReportP2::showMarkedTotals()
{
    const PersonLedger::Totals t = m_ledger.markedTotals();
    LabelMarkedBed->setText(moneyText(t.bed));
    LabelMarkedBes->setText(moneyText(t.bes));
    LabelMarkedRemain->setText(moneyText(t.remain()));
    PanelMarked->setVisible(m_ledger.markedCount() > 0);
}

void TFrmReportP2::showCurrentRow()
{
    const int row = m_rows->currentIndex();
    if (row < 0)
        return;
    // Column 0 is never made current: with no current grid index, column() is -1, so qMax gives 1.
    const int column = qMax(1, DBGrid2->currentIndex().column());
    DBGrid2->setCurrentIndex(m_model->index(row, column));
    DBGrid2->scrollTo(m_model->index(row, column));
}

// Returns -1 when the row set has no current row, which every caller treats as "nothing to act
// on".
int TFrmReportP2::currentAutoId() const
{
    return m_rows->currentIndex() >= 0 ? m_rows->value(QStringLiteral("Autoid")).toInt() : -1;
}

// Toggles the mark, rereads while keeping the same Autoid current, then refreshes the marked
// totals.
void TFrmReportP2::actMark()
{
    const int id = currentAutoId();
    if (id < 0)
        return;
    m_ledger.toggleMark(id);
    reread(id);
    showMarkedTotals();
}

// Nothing changes unless there is a current row and foldFrom succeeds; after folding, period
// totals are recomputed and the grid goes to the last row.
void TFrmReportP2::actFoldRow()
{
    const int id = currentAutoId();
    if (id < 0 || !m_ledger.foldFrom(id))
        return;
    reread();
    showPeriodTotals();
    actLast();
}

// NoZeroBalance tells the user and stops, Failed stops silently, and only Folded goes on to
// reread.
void TFrmReportP2::actFoldZero()
{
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

void TFrmReportP2::actFirst()
{
    if (m_rows->first())
        showCurrentRow();
}

void TFrmReportP2::actLast()
{
    if (m_rows->last())
        showCurrentRow();
}

// Toggling the box fires its toggled signal, which rebuilds the statement.
void TFrmReportP2::actToggleDaily()
{
    CheckDaily->toggle();
}
void TFrmReportP2::actToggleDetail()
{
    CheckDetail->toggle();
}

void TFrmReportP2::actCalculator()
{
    if (m_context.openCalculator)
        m_context.openCalculator();
}

// Hiding clears the row filter and rereads. Showing builds a base filter on the person's Number
// and, only when both date boxes are filled, a list filter that adds the date range with quoted
// values, e.g. "Number = 42 and d <= '…' and d >= '…'".
void TFrmReportP2::actFilter()
{
    if (m_filterRow->isShown()) {
        m_filterRow->hide();
        BtnFilter->setText(LedgerWindowText::BtnFilter);
        m_rows->setFilter(QString());
        reread();
    } else {
        const QString base = QStringLiteral("Number = %1").arg(m_ledger.person());
        QString lists = base;
        if (!MaskEdit1->isEmptyDate() && !MaskEdit2->isEmptyDate())
            lists += QStringLiteral(" and d <= ") + SqlQuote::text(MaskEdit2->dateText()) +
                     QStringLiteral(" and d >= ") + SqlQuote::text(MaskEdit1->dateText());
        m_filterRow->setBaseFilter(base);
        m_filterRow->show(lists);
        BtnFilter->setText(LedgerWindowText::Unfilter);
    }
    updatePrintButtons();
}

void TFrmReportP2::updatePrintButtons()
{
    // The columnar print re-runs the statement, so it cannot follow a filter or daily totals.
    BtnColumnar->setEnabled(!m_filterRow->isShown() && !CheckDaily->isChecked());
}

// Fields shared by both ledger printouts: booth heading, person name, working date and the current
// time as HH:mm.
static PersonLedgerReport::Input ledgerInput(const QString &name, const WindowContext &context)
{
    PersonLedgerReport::Input input;
    input.heading = PersonsListReport::boothHeading(BoothSettings::load());
    input.name = name;
    input.printDate = context.workingDateText();
    input.time = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    return input;
}

// The horizontal printout receives the filter state and the current filter text, so it can follow
// what the grid shows.
void TFrmReportP2::printHorizontal(bool direct)
{
    PersonLedgerReport::Input input = ledgerInput(m_name, m_context);
    input.from = MaskEdit1->dateText();
    input.to = MaskEdit2->dateText();
    input.all = m_balance;
    input.amountFont = amountFont(ReportFonts::PeopleBalance, &input.amountColor);
    input.filterOn = m_filterRow->isShown();
    input.filter = m_rows->filter();
    showReport(PersonLedgerReport::horizontal(m_context.dm->db(), input), direct);
}

void TFrmReportP2::printColumnar(bool direct)
{
    // Also guards the F6 and Ctrl+F6 keys, which reach here even while the button is disabled.
    if (!BtnColumnar->isEnabled())
        return;
    PersonLedgerReport::Input input = ledgerInput(m_name, m_context);
    input.from = MaskEdit1->dateText();
    input.to = MaskEdit2->dateText();
    input.all = m_balance;
    input.amountFont = amountFont(ReportFonts::PrintF6, &input.amountColor);
    // The columnar statement is produced again, with load detail if ticked; if that fails, nothing
    // is shown.
    if (!m_ledger.produceFactor(CheckDetail->isChecked()))
        return;
    showReport(PersonLedgerReport::columnar(m_context.dm->db(), input), direct);
}

void TFrmReportP2::actHorizontal()
{
    printHorizontal(false);
}
void TFrmReportP2::actHorizontalDirect()
{
    printHorizontal(true);
}
void TFrmReportP2::actColumnar()
{
    printColumnar(false);
}
void TFrmReportP2::actColumnarDirect()
{
    printColumnar(true);
}

// The loads printout and, when there is one, the payments printout are both shown as previews,
// never sent directly.
void TFrmReportP2::actLoads()
{
    LoadsOfOwner::StatementRequest request;
    request.db = m_context.dm->db();
    request.from = MaskEdit1->dateText();
    request.to = MaskEdit2->dateText();
    request.common.heading = PersonsListReport::boothHeading(BoothSettings::load());
    request.common.name = m_name;
    request.common.printDate = m_context.workingDateText();
    request.common.time = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    request.common.amountFont = amountFont(ReportFonts::LoadsPrint, &request.common.amountColor);
    const LoadsOfOwner::Printout out = LoadsOfOwner::fromStatement(request, *m_context.prompter);
    showReport(out.loads, false);
    if (out.payments)
        showReport(*out.payments, false);
}

// The main window's fonts are used when set; otherwise a private ReportFonts is loaded once from
// the dbg folder and deleted when this window is destroyed.
ReportFonts &TFrmReportP2::fonts()
{
    if (m_reportFonts)
        return *m_reportFonts;
    if (!m_ownFonts) {
        m_ownFonts = new ReportFonts;
        m_ownFonts->load(Paths::dbgFolder());
        connect(this, &QObject::destroyed, [f = m_ownFonts] { delete f; });
    }
    return *m_ownFonts;
}

ReportFont TFrmReportP2::amountFont(int printout, QString *color)
{
    const QFont f = fonts().font(printout);
    if (color)
        *color = fonts().color(printout).name();
    // A non-positive point size (as QFont reports for pixel-sized fonts) is passed on as 0. The
    // color comes back as a QColor name such as "#rrggbb".
    return ReportFont{f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : 0, f.bold()};
}

// Cancelling, or having no chooser, changes nothing. Otherwise the printout's color is kept, and
// the fonts are saved at once to the dbg folder, even when they belong to the main window.
void TFrmReportP2::chooseAmountFont(int printout)
{
    if (!chooseFont)
        return;
    const std::optional<QFont> font = chooseFont(fonts().font(printout), this);
    if (!font)
        return;
    fonts().set(printout, *font, fonts().color(printout));
    fonts().save(Paths::dbgFolder());
}
