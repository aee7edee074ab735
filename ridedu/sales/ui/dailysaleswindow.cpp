/*
 * Runs the daily sales register: a RowSet over Mizan shown in a SalesGridModel grid, with a load
 * header, entry options, a totals panel, a status line and a toolbar. Typing flows through
 * SaleGridNavigator, which calls back into the window through hooks for saving, appending, picking
 * and header updates. DailySales rules check each save and delete. m_from and m_to, set only by
 * showRange, fix both the rows queried and the range the totals are summed over. The totals are
 * re-read from the database after every post, delete, refresh, filter change and range change.
 * Four keys start disabled until setAction supplies their work from outside.
 */
#include "dailysaleswindow.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "columnfilterrow.h"
#include "columnfit.h"
#include "columnsearch.h"
#include "dailysales.h"
#include "daterangedialog.h"
#include "gridcelldelegate.h"
#include "gridlayoutstore.h"
#include "gridrowsync.h"
#include "loadreportparts.h"
#include "paths.h"
#include "prompter.h"
#include "registersearch.h"
#include "rowset.h"
#include "saleentryoptions.h"
#include "salegridnavigator.h"
#include "saleline.h"
#include "saleload.h"
#include "saleloadpanel.h"
#include "salepickers.h"
#include "salesgridmodel.h"
#include "salesprint.h"
#include "salesprintouts.h"
#include "salesreport.h"
#include "salestext.h"
#include "saletotals.h"
#include "scalefields.h"
#include "scalegridmodel.h"
#include "scalerules.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "windowkeys.h"
#include "workingdate.h"
#include "workingdates.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ScaleFields;

namespace
{
// The file name the column layout of this grid is loaded from and registered under.
const QString kLayoutFile = QStringLiteral("ForoshRuz.dbg");

// The keys are the names updateTotals sets figures by. The list is built once and shared by every
// window.
const QList<FiguresPanel::Figure> &totalFigures()
{
    static const QList<FiguresPanel::Figure> f = {
        {"S", QStringLiteral("جمع كل فروش")},     {"K", QStringLiteral("جمع خالص")},
        {"Z", QStringLiteral("جمع ناخالص")},      {"T2", QStringLiteral("جمع تخفيف بار")},
        {"t", QStringLiteral("تعداد كل")},        {"Takhfif", QStringLiteral("جمع تخفيف")},
        {"NaghdPar", QStringLiteral("جمع نقدي")},
    };
    return f;
}
} // namespace

DailySalesWindow::DailySalesWindow(const WindowContext &context, DateRangeDialog *dateRange,
                                   QWidget *parent)
    : QDialog(parent), m_context(context), m_dateRange(dateRange)
{
    setObjectName(QStringLiteral("DailySalesWindow"));
    setWindowTitle(SalesText::DailyCaption);
    setLayoutDirection(Qt::RightToLeft);
    QSqlDatabase db = context.booth->db();
    m_rows = new RowSet(db, QStringLiteral("Mizan"), QStringLiteral("Auto"), this);
    m_rows->setPrompter(context.prompter);
    // The working date is passed as a callback, so the rules read the date current at save time
    // rather than at construction.
    m_rules = DailySales::installRules(
        m_rows, db, context.prompter, [this] { return m_context.workingDateText(); },
        context.booth->ledger, context.booth->purchaseLines);
    SaleLineEntry::Setup setup;
    setup.db = db;
    setup.prompter = context.prompter;
    // The same callback is given to the line-entry helper for the same reason.
    setup.workingDate = [this] { return m_context.workingDateText(); };
    m_entry = std::make_unique<SaleLineEntry>(setup);
    // These are the default pickers; setBuyerPicker and setProducePicker may replace them. The
    // produce picker reads the current row's TypeKala when it runs.
    m_pickBuyer = [this] { return SalePickers::buyer(m_context, this); };
    m_pickProduce = [this] {
        return SalePickers::produce(m_context, m_rows->text(kTypeKala), this);
    };
    // Each appended record is prefilled by SaleLineEntry::newLine through a RowSetLine wrapper
    // around the row set.
    m_rows->addOnNewRecord([this](RowSet &rows) {
        RowSetLine line(rows);
        m_entry->newLine(line);
    });
    // A post or a delete changes the sums for the range, so the totals are re-read from the
    // database.
    m_rows->addAfterPost([this](RowSet &) { updateTotals(); });
    m_rows->addAfterDelete([this](RowSet &) { updateTotals(); });
    // The load header follows both a move to another row and an edit of the current one.
    connect(m_rows, &RowSet::currentChanged, this, [this] { updateHeader(); });
    connect(m_rows, &RowSet::rowChanged, this, [this] { updateHeader(); });

    auto *layout = new QVBoxLayout(this);
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("caption"));
    layout->addWidget(m_caption);
    m_loadPanel = new SaleLoadPanel(this);
    auto *loadRow = new QHBoxLayout;
    loadRow->addWidget(m_loadPanel, 1);
    // F9 shows the statistics of the load in this header.
    auto *statisticsKey = new QLabel(SalesText::LoadStatisticsKey, this);
    statisticsKey->setObjectName(QStringLiteral("statisticsKey"));
    loadRow->addWidget(statisticsKey);
    layout->addLayout(loadRow);
    m_options = new SaleEntryOptions(true, 12, this);
    // Any change to the options is applied again to the entry helper and to the navigator.
    connect(m_options, &SaleEntryOptions::changed, this, &DailySalesWindow::optionsChanged);
    layout->addWidget(m_options);
    buildGrid();
    layout->addWidget(m_grid, 1);
    // Four to a row, so seven totals of a busy range fit a 1366-pixel screen whole.
    m_totals = new FiguresPanel(QStringLiteral("total"), totalFigures(), 4, this);
    layout->addWidget(m_totals);
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    status->showMessage(QStringList{
        QStringLiteral(" جديد  Ins"), QStringLiteral("ثبت   F2"), QStringLiteral("انصراف Ctr+Q"),
        QStringLiteral("حذف  Ctr+Del"), QStringLiteral("ساير روز ها  Ctr+A"),
        QStringLiteral("بارنامه ها  Ctr+B"), QStringLiteral("فيلتر F4"),
        QStringLiteral("جستجوي بارنامه ها   F6"), QStringLiteral("  آمار فروش   F9  "),
        QStringLiteral("چاپ فاكتور  F5"), QStringLiteral("ليست صافي  Ctrl + F8")}
                            .join(QStringLiteral("   |   ")));
    layout->addWidget(status);
    // This must run before the toolbar loop below. The loop finds the actions by object name, and
    // a name not yet created would give a null action.
    buildActions();
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const QList<QPair<const char *, QString>> buttons = {
        {"ActCancel", QStringLiteral("انصراف")},
        {"ActRefresh", QStringLiteral("بازسازي")},
        {"ActFilter", QStringLiteral("فيلتر")},
        {"ActStatistics", QStringLiteral("آمار فروش")},
        {"ActDayInvoice", QStringLiteral("چاپ فاكتور")},
        {"ActNetList", QStringLiteral("ليست صافي")},
        {"ActTable", QStringLiteral("چاپ جدول")}};
    for (const auto &b : buttons) {
        QAction *a = action(QString::fromLatin1(b.first));
        a->setText(b.second);
        bar->addAction(a);
    }
    // Exit goes through reject, so a row still being typed is settled first.
    bar->addAction(QStringLiteral("خروج"), this, &DailySalesWindow::reject);
    // Index 1 places the toolbar under the caption and above the load row.
    layout->insertWidget(1, bar);
    // Called once here, because the navigator that applyTo needs exists only after buildGrid.
    optionsChanged();
    resize(1100, 650);
}

DailySalesWindow::~DailySalesWindow() = default;

void DailySalesWindow::optionsChanged()
{
    m_options->applyTo(*m_entry, m_navigator);
}

void DailySalesWindow::buildGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("ownEnter", true);
    m_model = new SalesGridModel(m_rows, this);
    m_grid->setModel(m_model);
    auto *delegate = new GridCellDelegate(m_grid);
    delegate->setDateField(kDateR);
    delegate->setMaxLength(kName, 50);
    delegate->setMaxLength(kTypeKala, 50);
    delegate->setMaxLength(kComment, 50);
    delegate->setMaxLength(QStringLiteral("Nomachin"), 10);
    // Every Number and Money column gets numeric input. Only NoBazar and KarGar accept negative
    // values.
    for (const RowSetModel::Column &c : m_model->columns()) {
        NumberValidator::Rule rule;
        rule.negative = c.field == kNoBazar || c.field == kKarGar;
        if (c.kind == RowSetModel::Kind::Number || c.kind == RowSetModel::Kind::Money)
            delegate->setNumeric(c.field, rule);
    }
    delegate->setPrompter(m_context.prompter);
    m_grid->setItemDelegate(delegate);
    ColumnFit::install(m_grid);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->setDefaultSectionSize(24);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    // The filter lets eventFilter take Enter keys away from the view.
    m_grid->installEventFilter(this);
    // Columns 3 and 14 start at 150 pixels and all others at 72, before the saved layout file is
    // loaded.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, c == 3 || c == 14 ? 150 : 72);
    GridLayoutStore::load(m_grid, Paths::dbgFolder(), kLayoutFile);
    GridLayoutStore::registerGrid(m_grid, kLayoutFile);
    // GridRowSync is parented to the grid, so no pointer to it is kept.
    new GridRowSync(m_grid, m_rows);

    // The hooks let the navigator save, append and pick without knowing the window. pickLoad gives
    // a null QVariant while no load picker is set.
    SaleGridNavigator::Hooks hooks;
    hooks.currentLine = [this]() -> std::unique_ptr<SaleLine> {
        return std::make_unique<RowSetLine>(*m_rows);
    };
    hooks.editing = [this] { return m_rows->isEditing(); };
    hooks.inserting = [this] { return m_rows->state() == RowSet::State::Insert; };
    hooks.save = [this] { return saveLine(); };
    hooks.appendLine = [this] { return appendLine(); };
    hooks.lineChanged = [this] { updateHeader(); };
    hooks.pickLoad = [this] { return m_pickLoad ? m_pickLoad() : QVariant(); };
    hooks.pickBuyer = [this] { return m_pickBuyer(); };
    hooks.pickProduce = [this] { return m_pickProduce(); };
    m_navigator =
        new SaleGridNavigator(m_grid, SalesGridModel::fields(), m_entry.get(), false, hooks);
    // Enter pressed inside an open cell editor reaches the navigator in the same way as Enter on
    // the grid.
    connect(delegate, &GridCellDelegate::enterPressed, m_navigator,
            &SaleGridNavigator::enterPressed);
    m_filter =
        new ColumnFilterRow(m_grid, ColumnFilter(m_context.booth->db(), QStringLiteral("Mizan"),
                                                 DailySales::filterColumns()));
    RegisterSearch::Options search;
    // The search stays closed while the filter row is shown. After the search closes, rows are
    // ordered by Auto again.
    search.blocked = [this] { return m_filter->isShown(); };
    search.orderAfterClose = QStringLiteral("Auto");
    search.locate = RowSet::CaseInsensitive;
    m_search = RegisterSearch::attach(m_grid, m_rows, m_model, search);
    // The row filter is replaced, the rows re-read, and the totals recomputed. While the filter
    // row is shown, totalsFilter returns this same filter.
    connect(m_filter, &ColumnFilterRow::changed, this, [this](const QString &filter) {
        m_rows->setFilter(filter);
        m_rows->requery();
        updateTotals();
    });
}

void DailySalesWindow::buildActions()
{
    using K = QKeySequence;
    // Some commands have two keys: F10 and Alt+S for the balance, F7 and Ctrl+M for the
    // calculator, F8 and Ctrl+F8 for the net list. F1 prints the day invoice the other way from
    // F5.
    addWindowKeys<DailySalesWindow>(
        this, {{"ActNew", K(Qt::Key_Insert), &DailySalesWindow::actNew},
               {"ActSave", K(Qt::Key_F2), &DailySalesWindow::actSave},
               {"ActCancel", K(Qt::CTRL | Qt::Key_Q), &DailySalesWindow::actCancel},
               {"ActDelete", K(Qt::CTRL | Qt::Key_Delete), &DailySalesWindow::actDelete},
               {"ActRefresh", K(Qt::CTRL | Qt::Key_R), &DailySalesWindow::actRefresh},
               {"ActPrior", K(Qt::Key_PageUp), &DailySalesWindow::actPrior},
               {"ActNext", K(Qt::Key_PageDown), &DailySalesWindow::actNext},
               {"ActLast", K(Qt::CTRL | Qt::Key_End), &DailySalesWindow::actLast},
               {"ActOtherDays", K(Qt::CTRL | Qt::Key_A), &DailySalesWindow::actOtherDays},
               {"ActFilter", K(Qt::Key_F4), &DailySalesWindow::actFilter},
               {"ActSearch", K(Qt::Key_F3), &DailySalesWindow::actSearch},
               {"ActPickLoad", K(Qt::Key_F6), &DailySalesWindow::actPickLoad},
               {"ActBalance", K(Qt::Key_F10), &DailySalesWindow::actBalance},
               {"ActBalanceAlt", K(Qt::ALT | Qt::Key_S), &DailySalesWindow::actBalance},
               {"ActCalculator", K(Qt::Key_F7), &DailySalesWindow::actCalculator},
               {"ActCalculatorM", K(Qt::CTRL | Qt::Key_M), &DailySalesWindow::actCalculator},
               {"ActDayInvoice", K(Qt::Key_F5), &DailySalesWindow::actDayInvoice},
               {"ActDayInvoiceDirect", K(Qt::Key_F1), &DailySalesWindow::actDayInvoiceDirect},
               {"ActNetList", K(Qt::Key_F8), &DailySalesWindow::actNetList},
               {"ActNetListCtrl", K(Qt::CTRL | Qt::Key_F8), &DailySalesWindow::actNetList},
               {"ActTable", K(Qt::CTRL | Qt::Key_F5), &DailySalesWindow::actTable}});
    struct Later {
        const char *id;
        QKeySequence key;
    };
    // These four keys run work handed in through setAction. Each one commits the open cell, then
    // calls the stored callback if there is one. Each starts disabled.
    for (const Later &l :
         {Later{"Waybills", K(Qt::CTRL | Qt::Key_B)}, Later{"Statistics", K(Qt::Key_F9)},
          Later{"Receipt", K(Qt::CTRL | Qt::Key_F)}, Later{"Payment", K(Qt::CTRL | Qt::Key_D)}}) {
        const QString id = QString::fromLatin1(l.id);
        addWindowKey(this, (QByteArray("Act") + l.id).constData(), l.key, [this, id] {
            commitCell();
            if (const auto run = m_runs.value(id))
                run();
        });
        action(QStringLiteral("Act") + id)->setEnabled(false);
    }
}

QAction *DailySalesWindow::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

// Passing an empty function stores it and disables the action again.
void DailySalesWindow::setAction(const QString &id, std::function<void()> run)
{
    m_runs.insert(id, run);
    if (QAction *a = action(QStringLiteral("Act") + id))
        a->setEnabled(bool(run));
}

void DailySalesWindow::setLoadPicker(std::function<QVariant()> pick)
{
    m_pickLoad = std::move(pick);
}

void DailySalesWindow::setBuyerPicker(std::function<std::pair<QVariant, QString>()> pick)
{
    m_pickBuyer = std::move(pick);
}

void DailySalesWindow::setProducePicker(std::function<std::pair<QVariant, QString>()> pick)
{
    m_pickProduce = std::move(pick);
}

// A single day is the range that starts and ends on it.
void DailySalesWindow::showDay(const QString &day)
{
    showRange(day, day, SalesText::DailyCaptionDay + day);
}

// A typed row is dropped without asking; actOtherDays calls settleLine before coming here. The
// filter row is hidden and the row filter cleared, so the new range is not narrowed by a column
// filter from the old one. The cursor then goes to the last row.
void DailySalesWindow::showRange(const QString &from, const QString &to, const QString &caption)
{
    if (m_rows->isEditing())
        m_rows->cancel();
    m_from = from;
    m_to = to;
    if (m_filter->isShown())
        m_filter->hide();
    m_rows->setFilter(QString());
    DailySales::showRange(*m_rows, from, to);
    m_caption->setText(caption);
    m_rows->last();
    updateHeader();
    updateTotals();
}

QString DailySalesWindow::captionLine() const
{
    return m_caption->text();
}

void DailySalesWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The cash-sale colour is read again on every show. The grid's current cell is put on the last
    // row so typing starts at the newest line.
    m_model->setCashColor(ScaleGridModel::cashSaleColor());
    if (m_rows->count() > 0) {
        m_rows->last();
        m_grid->setCurrentIndex(m_model->index(m_rows->count() - 1, 0));
    }
    m_grid->setFocus();
}

bool DailySalesWindow::event(QEvent *event)
{
    // Each activation sees what other desks saved meanwhile; re-read here rather than on the
    // first edit, so no cell being typed is reset under the clerk.
    if (event->type() == QEvent::WindowActivate && m_rows->isOpen() && !m_rows->isEditing() &&
        !m_grid->indexWidget(m_grid->currentIndex()))
        m_rows->requery();
    return QDialog::event(event);
}

void DailySalesWindow::updateHeader()
{
    // With no current row a null QVariant is passed, which gives the panel no load to show.
    m_loadPanel->showLoad(m_context.booth->db(),
                          m_rows->currentIndex() >= 0 ? m_rows->value(kIdKamiun) : QVariant());
}

QString DailySalesWindow::totalsFilter() const
{
    // The totals follow the column filter only while the filter row is shown. Otherwise they cover
    // the whole range.
    return m_filter->isShown() ? m_rows->filter() : QString();
}

void DailySalesWindow::updateTotals()
{
    // The sums come from the database over m_from to m_to, not from the rows loaded in the grid.
    const SaleTotals t =
        SaleTotals::ofDateRange(m_context.booth->db(), m_from, m_to, totalsFilter());
    m_totals->setFigure(QStringLiteral("S"), LoadReportParts::amount(t.sales()));
    m_totals->setFigure(QStringLiteral("K"), QString::number(t.weighK, 'f', 2));
    m_totals->setFigure(QStringLiteral("Z"), QString::number(t.weighZ, 'f', 2));
    m_totals->setFigure(QStringLiteral("T2"), LoadReportParts::amount(t.t2));
    m_totals->setFigure(QStringLiteral("t"), LoadReportParts::quantity(t.amount));
    m_totals->setFigure(QStringLiteral("Takhfif"), LoadReportParts::amount(t.takhfif));
    m_totals->setFigure(QStringLiteral("NaghdPar"), LoadReportParts::amount(t.naghdPar));
}

void DailySalesWindow::commitCell()
{
    // Whether focus was inside the grid is checked before the editor is committed. Focus is given
    // back to the grid only when the clerk was typing there.
    const bool typing = m_grid->isAncestorOf(QApplication::focusWidget());
    GridCellDelegate::commitOpenEditor(m_grid);
    if (typing)
        m_grid->setFocus();
}

bool DailySalesWindow::saveLine()
{
    // The state, the load and the produce are read before the save, which may leave insert state.
    // Only a newly inserted line is reported to lineSaved.
    const bool inserting = m_rows->state() == RowSet::State::Insert;
    const QVariant load = m_rows->value(kIdKamiun);
    const QVariant produce = m_rows->value(kCodeKala);
    if (inserting)
        m_entry->lineSaved(load, produce);
    return m_rules->save();
}

bool DailySalesWindow::appendLine()
{
    if (!m_rows->append())
        return false;
    // A line appended by the navigator gets the working date and starts at position 1, whereas
    // actNew starts at position 0.
    m_rows->setValue(kDateR, m_context.workingDateText());
    m_navigator->goToPosition(1);
    return true;
}

bool DailySalesWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Return and Enter on the grid are consumed and handed to the navigator with their
        // modifiers. Any other key goes on to the view.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            m_navigator->enterPressed(key->modifiers());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void DailySalesWindow::actNew()
{
    commitCell();
    // A row still being typed is saved before a new one is appended. A failed save keeps the clerk
    // on it.
    if (m_rows->isEditing() && !saveLine())
        return;
    if (m_rows->append())
        m_navigator->goToPosition(0);
}

void DailySalesWindow::actSave()
{
    commitCell();
    if (m_rows->isEditing())
        saveLine();
}

void DailySalesWindow::actCancel()
{
    commitCell();
    m_rows->cancel();
    updateHeader();
}

void DailySalesWindow::actDelete()
{
    commitCell();
    // The totals and the header are refreshed whether or not the rules actually deleted the line.
    m_rules->deleteLine();
    updateTotals();
    updateHeader();
}

void DailySalesWindow::actRefresh()
{
    commitCell();
    // A refresh drops the row being typed without asking.
    if (m_rows->isEditing())
        m_rows->cancel();
    m_rows->requery();
    updateTotals();
}

void DailySalesWindow::actPrior()
{
    commitCell();
    m_rows->prior();
}

void DailySalesWindow::actNext()
{
    commitCell();
    m_rows->next();
}

void DailySalesWindow::actLast()
{
    commitCell();
    m_rows->last();
}

void DailySalesWindow::actOtherDays()
{
    commitCell();
    // Another range drops the line being typed: it is settled before the dialog opens.
    if (!m_dateRange || !settleLine() || !m_dateRange->ask())
        return;
    QString from = m_dateRange->fromText();
    QString to = m_dateRange->toText();
    // An empty end date means every day: both ends are replaced by the all-days bounds, and those
    // then show in the caption.
    if (isEmptyDate(to)) {
        from = Vocab::Dates::AllFrom;
        to = Vocab::Dates::AllTo;
    }
    showRange(from, to, SalesText::DailyCaptionFrom + from + SalesText::DailyCaptionTo + to);
}

void DailySalesWindow::actFilter()
{
    commitCell();
    QAction *a = action(QStringLiteral("ActFilter"));
    // Hiding the filter clears the row filter and re-reads the rows. Showing it seeds the filter
    // row with the current range as its base condition. The button caption toggles to match.
    if (m_filter->isShown()) {
        m_filter->hide();
        m_rows->setFilter(QString());
        m_rows->requery();
        a->setText(QStringLiteral("فيلتر"));
    } else {
        const QString base = DailySales::rangeCondition(m_from, m_to);
        m_filter->setBaseFilter(base);
        m_filter->show(base);
        a->setText(QStringLiteral("حذف كليد"));
    }
    updateTotals();
}

void DailySalesWindow::actSearch()
{
    commitCell();
    // The search is refused while a row is typed or the filter row is shown. The column is clamped
    // to 0 when no cell is current.
    if (m_rows->isEditing() || m_filter->isShown())
        return;
    m_search->open(qMax(0, m_grid->currentIndex().column()));
}

void DailySalesWindow::actPickLoad()
{
    commitCell();
    // A load is picked only while a row is being typed, and only when that row has no load yet:
    // blank or zero.
    if (!m_rows->isEditing() || !m_pickLoad)
        return;
    const QVariant load = m_rows->value(kIdKamiun);
    if (!isBlank(load) && load.toLongLong() != 0)
        return;
    RowSetLine line(*m_rows);
    m_entry->loadChosen(line, m_pickLoad());
    updateHeader();
}

void DailySalesWindow::actBalance()
{
    commitCell();
    if (m_context.showBalance)
        m_context.showBalance(m_rows->text(kName));
}

void DailySalesWindow::actCalculator()
{
    if (m_context.openCalculator)
        m_context.openCalculator();
}

namespace
{
ReportStamp stampFor(const WindowContext &context)
{
    // The stamp combines the saved booth settings, the working date and the clock time.
    return LoadReportParts::stamp(BoothSettings::load(), context.workingDateText(),
                                  QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
}
} // namespace

void DailySalesWindow::actDayInvoice()
{
    commitCell();
    if (m_rows->currentIndex() < 0 || m_rows->isEditing())
        return;
    // The key is kept, and the row is located again by Auto after the printout is sent, so the
    // cursor returns to the same line.
    const QVariant key = m_rows->key();
    SalesPrint::send(SalesPrintouts::dayInvoice(m_context.booth->db(), m_rows->integer(kNoBazar),
                                                m_rows->text(kDateR), stampFor(m_context), true,
                                                BoothSettings::load().toman),
                     true, this, m_context.prompter);
    m_rows->locate(QStringLiteral("Auto"), key);
}

void DailySalesWindow::actDayInvoiceDirect()
{
    commitCell();
    if (m_rows->currentIndex() < 0 || m_rows->isEditing())
        return;
    const QVariant key = m_rows->key();
    SalesPrint::send(SalesPrintouts::dayInvoice(m_context.booth->db(), m_rows->integer(kNoBazar),
                                                m_rows->text(kDateR), stampFor(m_context), false,
                                                BoothSettings::load().toman),
                     false, this, m_context.prompter);
    m_rows->locate(QStringLiteral("Auto"), key);
}

void DailySalesWindow::actNetList()
{
    commitCell();
    // The net list needs the filter row shown; otherwise the clerk is warned to choose a buyer
    // first.
    if (!m_filter->isShown()) {
        m_context.prompter->warn(SalesText::ChooseBuyerFirst);
        return;
    }
    if (m_rows->currentIndex() < 0)
        return;
    // The range of the rows listed, not whatever a date-range dialog last held.
    QString from = m_from, to = m_to;
    // For an all-days range, the printout's range is narrowed to the earliest and latest DateR
    // among the listed rows, compared as strings. The earlier check for a current row means at
    // least one row exists here.
    if (from == Vocab::Dates::AllFrom || to == Vocab::Dates::AllTo) {
        from.clear();
        to.clear();
        for (int r = 0; r < m_rows->count(); ++r) {
            const QString day = m_rows->valueAt(r, kDateR).toString();
            if (from.isEmpty() || day < from)
                from = day;
            if (day > to)
                to = day;
        }
    }
    SalesPrint::send(SalesPrintouts::netList(m_context.booth->db(), *m_rows, m_rows->text(kName),
                                             m_rows->integer(kNoBazar), from, to,
                                             stampFor(m_context), BoothSettings::load().toman),
                     true, this, m_context.prompter);
}

void DailySalesWindow::actTable()
{
    commitCell();
    const SaleTotals t =
        SaleTotals::ofDateRange(m_context.booth->db(), m_from, m_to, totalsFilter());
    // The table printout is given the same totals as the totals panel: range plus filter only
    // while it is shown.
    SalesReport::Totals totals;
    totals.t = t.amount;
    totals.z = t.weighZ;
    totals.k = t.weighK;
    totals.s = t.sales();
    SalesPrint::send(SalesReport::build(*m_rows, totals, stampFor(m_context)), true, this,
                     m_context.prompter);
}

bool DailySalesWindow::settleLine()
{
    commitCell();
    if (!m_rows->isEditing())
        return true;
    // Unlike settleEdit in the cold-storage windows, the default answer here is Yes.
    const Prompter::Button answer = m_context.prompter->show(
        {Prompter::Icon::Question, QString(), SalesText::SaveRowQuestion,
         Prompter::Yes | Prompter::No | Prompter::Cancel, Prompter::Yes});
    if (answer == Prompter::Cancel)
        return false;
    if (answer == Prompter::Yes && !saveLine())
        return false;
    // After No, the row is still being typed and is cancelled here, so callers always get a row
    // set out of edit when true is returned.
    if (m_rows->isEditing())
        m_rows->cancel();
    return true;
}

void DailySalesWindow::reject()
{
    if (!settleLine())
        return;
    // A shown filter is hidden through actFilter, which also clears the row filter and requeries
    // before the window closes.
    if (m_filter->isShown())
        actFilter();
    QDialog::reject();
}
