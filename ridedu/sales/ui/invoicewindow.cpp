/*
 * Runs the sales-invoice dialog. Its parts are a header of number, buyer, date and remark boxes, a
 * grid of lines shown by InvoiceLinesModel over the in-memory m_draft, a totals panel, and the
 * save and cancel buttons and keys. Enter in the header boxes moves focus forward, and numberLeft,
 * buyerLeft or dateLeft check each box on the way. Enter in the grid goes to SaleGridNavigator,
 * which calls back through hooks into finishLine and appendLine. Each line is checked on its own
 * by InvoiceStore::finishLine. store() writes the whole draft with InvoiceStore::save and then
 * re-reads it with recall, so the number and line keys on screen match what was stored.
 */
#include "invoicewindow.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "dateedit.h"
#include "figurespanel.h"
#include "gridcelldelegate.h"
#include "gridlayoutstore.h"
#include "invoicelinesmodel.h"
#include "invoicestore.h"
#include "loadreportparts.h"
#include "paths.h"
#include "prompter.h"
#include "saleentryoptions.h"
#include "salegridnavigator.h"
#include "saleline.h"
#include "salepickers.h"
#include "salesprint.h"
#include "salesprintouts.h"
#include "salestext.h"
#include "saletotals.h"
#include "scalefields.h"
#include "scalegridmodel.h"
#include "scaletext.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>

using namespace ScaleFields;

namespace
{
// File name under which the grid's column layout is loaded from the dbg folder and registered with
// GridLayoutStore.
const QString kLayoutFile = QStringLiteral("Factor.dbg");

// Figure ids paired with their labels for the totals panel. The ids are the same keys updateTotals
// passes to setFigure, so a new figure needs both an entry here and a set() call there. The
// function-local static builds the list once, on first call.
const QList<FiguresPanel::Figure> &totalFigures()
{
    static const QList<FiguresPanel::Figure> f = {
        {"SumCost", QStringLiteral("جمع كل فروش : ")},
        {"SumWK", QStringLiteral("جمع خالص : ")},
        {"SumWZ", QStringLiteral("جمع ناخالص : ")},
        {"Safi", QStringLiteral("جمع فروش صافي : ")},
        {"SumKargari", QStringLiteral("جمع كارگري : ")},
        {"SumAmount", QStringLiteral("تعداد كل : ")},
        {"SumTakhfif", QStringLiteral("جمع تخفيف : ")},
        {"t2", QStringLiteral("جمع تخفيف بار : ")},
        {"SumFact", QStringLiteral("جمع فاکتور : ")},
    };
    return f;
}

// Returns true only for a key press of Return or keypad Enter. It writes mods only in that case,
// so a caller may read mods only after a true result.
bool isEnter(QEvent *event, Qt::KeyboardModifiers *mods)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // The type check above means the event is a QKeyEvent here.
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    *mods = key->modifiers();
    return true;
}
} // namespace

InvoiceWindow::InvoiceWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("InvoiceWindow"));
    setWindowTitle(SalesText::InvoiceCaption);
    setLayoutDirection(Qt::RightToLeft);
    // The line entry gets the booth database and prompter. It also gets the working date as a
    // lambda, so the date is read each time a line needs it rather than once here.
    SaleLineEntry::Setup setup;
    setup.db = context.booth->db();
    setup.prompter = context.prompter;
    setup.workingDate = [this] { return m_context.workingDateText(); };
    setup.invoice = true;
    m_entry = std::make_unique<SaleLineEntry>(setup);
    // These default pickers open the SalePickers dialogs. setBuyerPicker and setProducePicker
    // replace them.
    m_pickBuyer = [this] { return SalePickers::buyer(m_context, this); };
    m_pickProduce = [this] {
        const int row = m_grid->currentIndex().row();
        // The produce picker is seeded with the kind already typed in the current line's
        // kTypeKala. It gets an empty string when no row is current (row -1) or the row lies past
        // the draft's lines.
        const QString typed = row >= 0 && row < m_draft.lines.size()
                                  ? m_draft.lines[row].fields.value(kTypeKala).toString()
                                  : QString();
        return SalePickers::produce(m_context, typed, this);
    };

    auto *layout = new QVBoxLayout(this);
    // "خروج" ends the program: the invoice being typed is dropped, and the main window closes
    // in its usual way (grid layouts, registry, backup).
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction *exit = bar->addAction(QStringLiteral("خروج"), this, [this] {
        // The "Exit" callback is looked up first. actAbandon then drops the draft and rejects the
        // dialog before the callback runs, and nothing runs when setAction never registered one.
        const auto run = m_runs.value(QStringLiteral("Exit"));
        actAbandon();
        if (run)
            run();
    });
    exit->setObjectName(QStringLiteral("ActExit"));
    layout->addWidget(bar);
    auto *header = new QWidget(this);
    buildHeader(header);
    layout->addWidget(header);
    m_options = new SaleEntryOptions(false, 8, this);
    connect(m_options, &SaleEntryOptions::changed, this, &InvoiceWindow::optionsChanged);
    layout->addWidget(m_options);
    buildGrid();
    layout->addWidget(m_grid, 1);
    m_totals = new FiguresPanel(QStringLiteral("total"), totalFigures(), 5, this);
    layout->addWidget(m_totals);
    auto *buttons = new QWidget(this);
    buildButtons(buttons);
    layout->addWidget(buttons);
    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    // The status bar shows hint text only; the keys themselves are bound in buildActions.
    status->showMessage(QStringList{
        QStringLiteral(" جديد  Ins"), QStringLiteral("ثبت   F2"), QStringLiteral("انصراف Ctr+Q"),
        QStringLiteral("حذف  Ctr+Del"), QStringLiteral("بارنامه ها  Ctr+B"),
        QStringLiteral("جستجوي بارنامه ها   F6"), QStringLiteral("چاپ فاكتور  F5")}
                            .join(QStringLiteral("   |   ")));
    layout->addWidget(status);
    buildActions();
    // optionsChanged applies the options to m_navigator, which buildGrid creates, so this call
    // must stay after buildGrid.
    optionsChanged();
    resize(950, 600);
}

InvoiceWindow::~InvoiceWindow() = default;

void InvoiceWindow::buildHeader(QWidget *box)
{
    auto *grid = new QGridLayout(box);
    m_numberBox = new QLineEdit(box);
    m_numberBox->setObjectName(QStringLiteral("numberBox"));
    m_buyerBox = new QLineEdit(box);
    m_buyerBox->setObjectName(QStringLiteral("buyerBox"));
    m_nameLabel = new QLabel(box);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setStyleSheet(QStringLiteral("color: blue"));
    m_nameLabel->setMinimumWidth(200);
    m_dateBox = new DateEdit(box);
    m_dateBox->setObjectName(QStringLiteral("dateBox"));
    m_remarkBox = new QLineEdit(box);
    m_remarkBox->setObjectName(QStringLiteral("remarkBox"));
    // The remark is capped at 50 characters.
    m_remarkBox->setMaxLength(50);
    grid->addWidget(new QLabel(QStringLiteral("شماره فاکتور : "), box), 0, 0);
    grid->addWidget(m_numberBox, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral(" کد خريدار  : "), box), 0, 2);
    grid->addWidget(m_buyerBox, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("  نام خريدار : "), box), 0, 4);
    grid->addWidget(m_nameLabel, 0, 5);
    grid->addWidget(new QLabel(QStringLiteral(" تاريخ : "), box), 1, 0);
    grid->addWidget(m_dateBox, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral(" توسط / توضيحات :  "), box), 1, 2);
    grid->addWidget(m_remarkBox, 1, 3, 1, 3);
    // With the filter installed, Enter in each of these boxes reaches eventFilter, which moves the
    // focus or validates the box.
    for (QWidget *w : {static_cast<QWidget *>(m_numberBox), static_cast<QWidget *>(m_buyerBox),
                       static_cast<QWidget *>(m_dateBox), static_cast<QWidget *>(m_remarkBox)})
        w->installEventFilter(this);
    // textEdited fires only for edits made by the user, not for setText or clear. Clearing this
    // box in startNew or showNumber therefore never marks the draft as changed.
    connect(m_remarkBox, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_draft.remark = text;
        m_draft.changed = true;
    });
}

void InvoiceWindow::optionsChanged()
{
    m_options->applyTo(*m_entry, m_navigator);
}

void InvoiceWindow::buildGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("ownEnter", true);
    m_model = new InvoiceLinesModel(&m_draft, this);
    m_grid->setModel(m_model);
    auto *delegate = new GridCellDelegate(m_grid);
    // kTypeKala is the one free-text column, capped at 50 characters. Every other model field gets
    // a numeric rule, and only kKarGar may go negative.
    delegate->setMaxLength(kTypeKala, 50);
    for (const QString &f : InvoiceLinesModel::fields()) {
        if (f == kTypeKala)
            continue;
        NumberValidator::Rule rule;
        rule.negative = f == kKarGar;
        delegate->setNumeric(f, rule);
    }
    delegate->setPrompter(m_context.prompter);
    m_grid->setItemDelegate(delegate);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setSectionsMovable(true);
    m_grid->installEventFilter(this);
    // The saved column layout is applied before the grid is registered, so the registered state
    // starts from the stored layout.
    GridLayoutStore::load(m_grid, Paths::dbgFolder(), kLayoutFile);
    GridLayoutStore::registerGrid(m_grid, kLayoutFile);

    SaleGridNavigator::Hooks hooks;
    // Gives the navigator the line under the cursor. It returns null when no row is current or the
    // row is past the draft's lines.
    hooks.currentLine = [this]() -> std::unique_ptr<SaleLine> {
        const int row = m_grid->currentIndex().row();
        if (row < 0 || row >= m_draft.lines.size())
            return nullptr;
        return std::make_unique<MapLine>(m_draft.lines[row].fields);
    };
    hooks.editing = [this] { return m_model->editingRow() >= 0; };
    hooks.inserting = [this] { return m_model->isInserting(); };
    // Saving a line through the navigator goes through the same finishLine checks as leaving the
    // row or saving the invoice.
    hooks.save = [this] { return finishLine(); };
    hooks.appendLine = [this] { return appendLine(); };
    // After the navigator edits a field, the model redraws that row and the totals are recomputed
    // from every line.
    hooks.lineChanged = [this] {
        m_model->lineChanged(m_grid->currentIndex().row());
        updateTotals();
    };
    // Returns an empty QVariant when no load picker was set with setLoadPicker.
    hooks.pickLoad = [this] { return m_pickLoad ? m_pickLoad() : QVariant(); };
    hooks.pickBuyer = [this] { return m_pickBuyer(); };
    hooks.pickProduce = [this] { return m_pickProduce(); };
    m_navigator =
        new SaleGridNavigator(m_grid, InvoiceLinesModel::fields(), m_entry.get(), true, hooks);
    connect(delegate, &GridCellDelegate::enterPressed, m_navigator,
            &SaleGridNavigator::enterPressed);
    // Leaving a line being typed for another one finishes it first.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current, const QModelIndex &previous) {
                const int editing = m_model->editingRow();
                if (editing < 0 || previous.row() != editing || current.row() == editing)
                    return;
                // When the line is refused, the cursor is sent back to the edited row through a
                // queued call. The queue lets the current-row change now being reported finish
                // first.
                if (!finishLine())
                    QMetaObject::invokeMethod(
                        this,
                        [this, editing] { m_grid->setCurrentIndex(m_model->index(editing, 0)); },
                        Qt::QueuedConnection);
            });
}

void InvoiceWindow::buildButtons(QWidget *box)
{
    auto *row = new QHBoxLayout(box);
    m_saveContinueButton = new QPushButton(QStringLiteral("ثـبــت و چاپ  و ادامه (F2)"), box);
    m_savePrintButton = new QPushButton(QStringLiteral("ثـبــت و چاپ  (F5)"), box);
    m_saveCloseButton = new QPushButton(QStringLiteral("ثـبــت و خروج  (F6)"), box);
    m_cancelButton = new QPushButton(QStringLiteral("انــصـــراف (ESC)"), box);
    for (QPushButton *b :
         {m_saveContinueButton, m_savePrintButton, m_saveCloseButton, m_cancelButton}) {
        // The buttons never take focus and are not auto-default. A click therefore leaves focus in
        // the grid or header box, and Enter there never presses a button.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
    }
    connect(m_saveContinueButton, &QPushButton::clicked, this, &InvoiceWindow::actSaveContinue);
    connect(m_savePrintButton, &QPushButton::clicked, this, &InvoiceWindow::actSavePrint);
    connect(m_saveCloseButton, &QPushButton::clicked, this, &InvoiceWindow::actSaveClose);
    connect(m_cancelButton, &QPushButton::clicked, this, &InvoiceWindow::actAbandon);
}

void InvoiceWindow::buildActions()
{
    using K = QKeySequence;
    // Balance and calculator each have two key bindings that reach the same slot.
    addWindowKeys<InvoiceWindow>(
        this, {{"ActSaveContinue", K(Qt::Key_F2), &InvoiceWindow::actSaveContinue},
               {"ActSavePrint", K(Qt::Key_F5), &InvoiceWindow::actSavePrint},
               {"ActPickLoad", K(Qt::Key_F6), &InvoiceWindow::actPickLoad},
               {"ActPriorNumber", K(Qt::Key_PageUp), &InvoiceWindow::actPriorNumber},
               {"ActNextNumber", K(Qt::Key_PageDown), &InvoiceWindow::actNextNumber},
               {"ActFirstLine", K(Qt::CTRL | Qt::Key_Home), &InvoiceWindow::actFirstLine},
               {"ActLastLine", K(Qt::CTRL | Qt::Key_End), &InvoiceWindow::actLastLine},
               {"ActNew", K(Qt::Key_Insert), &InvoiceWindow::actNew},
               {"ActDelete", K(Qt::CTRL | Qt::Key_Delete), &InvoiceWindow::actDelete},
               {"ActCancelLine", K(Qt::CTRL | Qt::Key_Q), &InvoiceWindow::actCancelLine},
               {"ActRefresh", K(Qt::CTRL | Qt::Key_R), &InvoiceWindow::actRefresh},
               {"ActBalance", K(Qt::Key_F10), &InvoiceWindow::actBalance},
               {"ActBalanceAlt", K(Qt::ALT | Qt::Key_S), &InvoiceWindow::actBalance},
               {"ActCalculator", K(Qt::Key_F7), &InvoiceWindow::actCalculator},
               {"ActCalculatorM", K(Qt::CTRL | Qt::Key_M), &InvoiceWindow::actCalculator}});
    addWindowKey(this, "ActWaybills", K(Qt::CTRL | Qt::Key_B), [this] {
        if (const auto run = m_runs.value(QStringLiteral("Waybills")))
            run();
    });
    // Waybills stays disabled until setAction("Waybills", f) is called with a non-empty function.
    action(QStringLiteral("ActWaybills"))->setEnabled(false);
}

QAction *InvoiceWindow::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

// Stores the callback and switches the matching action on or off. For example, setAction("Exit",
// f) enables "ActExit" from the toolbar. Passing an empty function disables the action, and an id
// with no "Act"+id action is only stored.
void InvoiceWindow::setAction(const QString &id, std::function<void()> run)
{
    m_runs.insert(id, run);
    if (QAction *a = action(QStringLiteral("Act") + id))
        a->setEnabled(bool(run));
}

void InvoiceWindow::setLoadPicker(std::function<QVariant()> pick)
{
    m_pickLoad = std::move(pick);
}

void InvoiceWindow::setBuyerPicker(std::function<std::pair<QVariant, QString>()> pick)
{
    m_pickBuyer = std::move(pick);
}

void InvoiceWindow::setProducePicker(std::function<std::pair<QVariant, QString>()> pick)
{
    m_pickProduce = std::move(pick);
}

void InvoiceWindow::startNew()
{
    // The next free number is read from the database each time, rather than taken from the value
    // kept in the window.
    m_nextFree = InvoiceStore::nextNumber(m_context.booth->db());
    m_draft = InvoiceDraft();
    // A new draft takes the working date from the context as its date.
    m_draft.date = m_context.workingDateText();
    m_model->setCashColor(ScaleGridModel::cashSaleColor());
    m_model->reset();
    m_shownNumber = m_nextFree;
    m_numberBox->setText(QString::number(m_nextFree));
    m_buyerBox->clear();
    m_nameLabel->clear();
    m_remarkBox->clear();
    m_dateBox->setDateText(m_draft.date);
    updateTotals();
    // A new invoice starts at the buyer box; buyerLeft then moves on to the remark or the first
    // line.
    m_buyerBox->setFocus();
}

void InvoiceWindow::updateTotals()
{
    // The totals are recomputed from every line in the draft, including a line still being typed.
    QList<QVariantMap> lines;
    for (const InvoiceLine &l : m_draft.lines)
        lines << l.fields;
    const SaleTotals t = SaleTotals::ofLines(lines);
    auto set = [this](const char *id, const QString &text) {
        m_totals->setFigure(QString::fromLatin1(id), text);
    };
    set("SumCost", LoadReportParts::amount(t.cost));
    set("SumWK", QString::number(t.weighK, 'f', 2));
    set("SumWZ", QString::number(t.weighZ, 'f', 2));
    set("Safi", LoadReportParts::amount(t.net()));
    set("SumKargari", LoadReportParts::amount(t.labour));
    set("SumAmount", LoadReportParts::quantity(t.amount));
    set("SumTakhfif", LoadReportParts::amount(t.takhfif));
    set("t2", LoadReportParts::amount(t.t2));
    set("SumFact", LoadReportParts::amount(t.charged()));
}

void InvoiceWindow::commitCell()
{
    // Whether focus was inside the grid is read before the editor is committed. Focus is then
    // returned to the grid only when the user was typing there, and a header box keeps its focus.
    const bool typing = m_grid->isAncestorOf(QApplication::focusWidget());
    GridCellDelegate::commitOpenEditor(m_grid);
    if (typing)
        m_grid->setFocus();
}

bool InvoiceWindow::eventFilter(QObject *watched, QEvent *event)
{
    Qt::KeyboardModifiers mods;
    // Enter on the grid always goes to the navigator and is consumed, whatever the modifiers.
    if (watched == m_grid && isEnter(event, &mods)) {
        m_navigator->enterPressed(mods);
        return true;
    }
    if (!isEnter(event, &mods))
        return QDialog::eventFilter(watched, event);
    // Shift+Enter or Ctrl+Enter steps back to the previous header box. Enter in any header box is
    // consumed even when the box's check fails, so the dialog never sees it.
    const bool back = mods & (Qt::ShiftModifier | Qt::ControlModifier);
    if (watched == m_numberBox) {
        if (back || numberLeft())
            m_buyerBox->setFocus();
        return true;
    }
    if (watched == m_buyerBox) {
        if (back)
            m_numberBox->setFocus();
        else
            buyerLeft();
        return true;
    }
    if (watched == m_dateBox) {
        if (back)
            m_buyerBox->setFocus();
        else if (dateLeft())
            m_remarkBox->setFocus();
        return true;
    }
    if (watched == m_remarkBox) {
        if (back)
            m_dateBox->setFocus();
        else
            toNewLine();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool InvoiceWindow::buyerLeft()
{
    // Finds the buyer in one of two ways. An empty box opens the buyer picker, where a null code
    // means nothing was chosen. Typed text is passed through DateEdit::toAsciiDigits, parsed as an
    // integer and looked up by NoPerson in Person.
    Prompter &p = *m_context.prompter;
    QVariant code;
    QString name;
    const QString typed = m_buyerBox->text().trimmed();
    if (typed.isEmpty()) {
        const auto chosen = m_pickBuyer();
        if (chosen.first.isNull()) {
            m_nameLabel->clear();
            m_buyerBox->setFocus();
            return false;
        }
        code = chosen.first;
        name = chosen.second.trimmed();
    } else {
        bool ok = false;
        const int n = DateEdit::toAsciiDigits(typed).toInt(&ok);
        // Text that does not parse as an integer skips the query and is treated the same as an
        // unknown code.
        const QVariant found =
            ok ? SqlExec(m_context.booth->db())
                     .scalar(QStringLiteral("select NameFamily from Person where NoPerson = ?"),
                             {n})
               : QVariant();
        if (found.isNull()) {
            p.warn(ScaleText::InvalidCode);
            m_buyerBox->clear();
            m_nameLabel->clear();
            m_buyerBox->setFocus();
            return false;
        }
        code = n;
        name = found.toString().trimmed();
    }
    m_buyerBox->setText(code.toString());
    m_nameLabel->setText(name);
    // When setBuyer reports a change, the model is reset so every row is redrawn with the new
    // buyer.
    if (m_draft.setBuyer(code, name))
        m_model->reset();
    // A cash buyer goes to the remark box next; any other buyer goes straight to a new line.
    if (code.toInt() == Vocab::Code::CashBuyer)
        m_remarkBox->setFocus();
    else
        toNewLine();
    return true;
}

bool InvoiceWindow::dateLeft()
{
    // Any CheckDate result other than 4 keeps the cursor in the date box.
    if (CheckDate(m_dateBox->dateText(), *m_context.prompter) != 4) {
        m_dateBox->setFocus();
        return false;
    }
    // Only a date that differs from the draft's marks it as changed. Re-entering the same date
    // leaves the draft untouched.
    if (m_dateBox->dateText() != m_draft.date) {
        m_draft.date = m_dateBox->dateText();
        m_draft.dateChanged = true;
        m_draft.changed = true;
    }
    return true;
}

void InvoiceWindow::toNewLine()
{
    // When the line being edited cannot be finished, no new line is added and focus stays where it
    // was.
    if (!appendLine())
        return;
    m_navigator->goToPosition(0);
    m_grid->setFocus();
}

// The invoice number box: a number in use recalls that invoice, the next free one starts a new
// invoice; the invoice on screen is saved first when it has changed.
bool InvoiceWindow::numberLeft()
{
    Prompter &p = *m_context.prompter;
    bool ok = false;
    // Handles a number typed in any digits. For example, if the shown number is 12 and "12" is
    // typed again, the method returns at once without saving or reloading.
    const QString typed = DateEdit::toAsciiDigits(m_numberBox->text().trimmed());
    int number = typed.toInt(&ok);
    if (ok && number == m_shownNumber)
        return true;
    // The invoice on screen is saved before another is shown. If the save fails, the box goes back
    // to the shown number and the cursor stays.
    if (!storeIfChanged()) {
        m_numberBox->setText(QString::number(m_shownNumber));
        return false;
    }
    // Re-read here because store() may have just used the number m_nextFree held.
    m_nextFree = InvoiceStore::nextNumber(m_context.booth->db());
    QSqlDatabase db = m_context.booth->db();
    const InvoiceStore::NumberChoice choice = InvoiceStore::chooseNumber(
        typed, m_nextFree, [db](int n) { return InvoiceStore::exists(db, n); });
    if (!choice.message.isEmpty())
        p.warn(choice.message);
    number = choice.number;
    showNumber(number);
    return true;
}

void InvoiceWindow::showNumber(int number)
{
    // Any number at or past the next free one starts a new invoice under the next free number.
    // Only numbers below it are recalled from the database.
    if (number >= m_nextFree) {
        startNew();
        return;
    }
    m_draft = InvoiceStore::recall(m_context.booth->db(), number);
    m_model->reset();
    m_shownNumber = number;
    m_numberBox->setText(QString::number(number));
    m_buyerBox->setText(m_draft.buyer.toString());
    m_nameLabel->setText(m_draft.buyerName);
    m_dateBox->setDateText(m_draft.date);
    // The remark is not taken from the recalled invoice; the box is always cleared.
    m_remarkBox->clear();
    updateTotals();
    // A recalled invoice opens with the cursor on its last line; with no lines, the current index
    // is left unchanged.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(m_model->rowCount() - 1, 0));
}

bool InvoiceWindow::appendLine()
{
    const int editing = m_model->editingRow();
    // A line still being edited must pass finishLine before another can be added.
    if (editing >= 0 && !finishLine())
        return false;
    QVariantMap fields;
    MapLine line(fields);
    // The entry fills the new line with its starting values. A copy is kept in m_freshFields so
    // isFresh can later recognise an untouched blank line.
    m_entry->newLine(line);
    m_freshFields = fields;
    const int row = m_model->appendLine(fields);
    m_grid->setCurrentIndex(m_model->index(row, 0));
    return true;
}

// A line is finished when the save rules would store it; its own values as the rules leave
// them (the amount rounded, the cash of the cash buyer) are kept for the invoice's save.
bool InvoiceWindow::finishLine(bool saving)
{
    const int row = m_model->editingRow();
    // With no line being edited, there is nothing to check.
    if (row < 0)
        return true;
    InvoiceLine &line = m_draft.lines[row];
    // A new line left exactly as it started is removed without any warning.
    if (m_model->isInserting() && isFresh(line.fields)) {
        // The blank line waiting under the last one is not a line: nothing to check or say.
        m_model->removeLine(row);
        updateTotals();
        return true;
    }
    // Only when the whole invoice is being saved is a new line with no produce code removed.
    // Outside a save, the next check warns about it and keeps it.
    if (saving && isBlank(line.fields.value(kCodeKala)) && m_model->isInserting()) {
        // A new line without a produce is dropped when the invoice is saved, as the fresh
        // line waiting under the last one is.
        m_model->removeLine(row);
        return true;
    }
    if (isBlank(line.fields.value(kCodeKala))) {
        m_context.prompter->warn(ScaleText::EnterProduceCode);
        return false;
    }
    // No line is accepted before a buyer is set, and the cursor is sent back to the buyer box.
    if (m_draft.buyer.isNull()) {
        m_context.prompter->warn(ScaleText::InvalidCode);
        m_buyerBox->setFocus();
        return false;
    }
    // The inserting state is read before the model is told the edit is over.
    const bool inserting = m_model->isInserting();
    const InvoiceStore::Result r = InvoiceStore::finishLine(
        m_context.booth->db(), m_draft, row, [this] { return m_context.workingDateText(); });
    // Messages from the line check are shown whether the line passed or not.
    for (const Prompter::Message &m : r.messages)
        m_context.prompter->show(m);
    if (!r.ok)
        return false;
    // Only newly inserted lines are reported to the entry, with their load id and produce code.
    if (inserting)
        m_entry->lineSaved(line.fields.value(kIdKamiun), line.fields.value(kCodeKala));
    m_model->clearEditing();
    m_model->lineChanged(row);
    updateTotals();
    return true;
}

bool InvoiceWindow::isFresh(const QVariantMap &fields) const
{
    // A line counts as fresh when each non-blank field equals the value it started with. Blank
    // fields are ignored. For example, if it started with A=1, then A=1 with B empty is fresh, but
    // B=5 is not.
    for (auto it = fields.begin(); it != fields.end(); ++it)
        if (!isBlank(it.value()) && m_freshFields.value(it.key()) != it.value())
            return false;
    return true;
}

bool InvoiceWindow::store()
{
    // The open cell is committed and the edited line finished in saving mode, so blank new lines
    // are dropped before anything is written.
    commitCell();
    if (!finishLine(true))
        return false;
    // An invoice with no lines and nothing marked for removal counts as saved, and the database is
    // not touched.
    if (m_draft.lines.isEmpty() && m_draft.removed.isEmpty())
        return true;
    const InvoiceStore::Result r = InvoiceStore::save(
        m_context.booth->db(), m_draft, [this] { return m_context.workingDateText(); });
    if (!r.ok) {
        // The warnings were seen as each line was finished; a refusal is shown with them.
        for (const Prompter::Message &m : r.messages)
            m_context.prompter->show(m);
        // When a line fails with no messages, the prompter warns that the line is gone. In either
        // case the cursor moves to the failed line.
        if (r.messages.isEmpty() && r.failedLine >= 0)
            m_context.prompter->warn(SalesText::InvoiceLineGone);
        if (r.failedLine >= 0)
            m_grid->setCurrentIndex(m_model->index(r.failedLine, 0));
        return false;
    }
    // The invoice as stored, with its number and its lines' keys.
    const QString remark = m_draft.remark;
    // The remark and each line's ownComment are taken from the draft before recall replaces it,
    // then put back. Comments are matched by position: the i-th line's comment goes to the i-th
    // recalled line.
    QVector<QString> own;
    for (const InvoiceLine &l : m_draft.lines)
        own << l.ownComment;
    m_draft = InvoiceStore::recall(m_context.booth->db(), r.number);
    m_draft.remark = remark;
    for (int i = 0; i < m_draft.lines.size() && i < own.size(); ++i)
        m_draft.lines[i].ownComment = own[i];
    m_model->reset();
    // The invoice counts as renumbered when it was stored under a different number from the one
    // shown, e.g. shown as 120 but saved as 121. The user is told the new number.
    const bool renumbered = m_shownNumber != r.number;
    m_shownNumber = r.number;
    m_numberBox->setText(QString::number(r.number));
    if (renumbered)
        m_context.prompter->inform(SalesText::InvoiceStoredUnder.arg(r.number));
    m_nextFree = InvoiceStore::nextNumber(m_context.booth->db());
    // The ledger is re-read only when it exists, and it is left alone while it is being edited.
    if (m_context.booth->ledger && !m_context.booth->ledger->isEditing())
        m_context.booth->ledger->requery();
    updateTotals();
    return true;
}

bool InvoiceWindow::storeIfChanged()
{
    commitCell();
    // Nothing to save when the draft is unchanged and no line is being edited; commitCell runs
    // first so a cell still open counts.
    if (!m_draft.changed && m_model->editingRow() < 0)
        return true;
    return store();
}

void InvoiceWindow::print(int number)
{
    SalesPrintouts::InvoiceHeader h;
    h.number = number;
    // The date and remark for the printout come from the boxes on screen; the buyer comes from the
    // draft.
    h.buyer = m_draft.buyer.toInt();
    h.buyerName = m_draft.buyerName;
    h.date = m_dateBox->dateText();
    h.remark = m_remarkBox->text();
    const ReportStamp stamp =
        LoadReportParts::stamp(BoothSettings::load(), m_context.workingDateText(),
                               QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    SalesPrint::send(
        SalesPrintouts::invoice(m_context.booth->db(), h, stamp, BoothSettings::load().toman), true,
        this, m_context.prompter);
}

void InvoiceWindow::actSaveContinue()
{
    if (!store())
        return;
    // The saved invoice is printed only when it has lines, and a new invoice is started either
    // way.
    if (!m_draft.lines.isEmpty())
        print(m_shownNumber);
    startNew();
}

void InvoiceWindow::actSavePrint()
{
    if (!store())
        return;
    if (m_draft.lines.isEmpty()) {
        // F5 promises a printout: an invoice without lines says so and stays open.
        m_context.prompter->inform(SalesText::NothingToPrint);
        return;
    }
    print(m_shownNumber);
    // m_closing makes reject() return at once while accept runs, so reject cannot trigger a second
    // save-and-close.
    m_closing = true;
    QDialog::accept();
    m_closing = false;
}

void InvoiceWindow::actSaveClose()
{
    if (!store())
        return;
    QDialog::accept();
}

// "انــصـــراف (ESC)": the invoice typed since it was last saved is dropped; nothing of it was
// written.
void InvoiceWindow::actAbandon()
{
    // The draft is discarded before closing. QDialog::reject is called directly, not the override,
    // so nothing is saved.
    m_draft = InvoiceDraft();
    m_model->reset();
    QDialog::reject();
}

// Esc saves and closes, as the booth's window always did.
void InvoiceWindow::reject()
{
    // Esc and the window's close button both reach reject, so closing saves the invoice. When the
    // save fails, the dialog stays open.
    if (m_closing)
        return;
    actSaveClose();
}

void InvoiceWindow::actPickLoad()
{
    commitCell();
    const int row = m_grid->currentIndex().row();
    // Works only on the row being edited, and only when a load picker was set.
    if (row < 0 || row != m_model->editingRow() || !m_pickLoad)
        return;
    QVariantMap &fields = m_draft.lines[row].fields;
    // A line that already has a load (a non-blank, non-zero kIdKamiun) keeps it.
    if (!isBlank(fields.value(kIdKamiun)) && fields.value(kIdKamiun).toLongLong() != 0)
        return;
    MapLine line(fields);
    m_entry->loadChosen(line, m_pickLoad());
    m_model->lineChanged(row);
}

void InvoiceWindow::actPriorNumber()
{
    commitCell();
    // Writes the shown number minus one, then runs numberLeft. That saves a changed invoice first
    // and lets chooseNumber settle what is shown, for example when 1 becomes 0.
    m_numberBox->setText(QString::number(m_shownNumber - 1));
    numberLeft();
}

void InvoiceWindow::actNextNumber()
{
    commitCell();
    // Writes the shown number plus one into the box; any number at or past the next free one
    // starts a new invoice.
    m_numberBox->setText(QString::number(m_shownNumber + 1));
    numberLeft();
}

void InvoiceWindow::actFirstLine()
{
    // Jumps to the first line and keeps the current column.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, m_grid->currentIndex().column()));
}

void InvoiceWindow::actLastLine()
{
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(
            m_model->index(m_model->rowCount() - 1, m_grid->currentIndex().column()));
}

void InvoiceWindow::actNew()
{
    commitCell();
    toNewLine();
}

void InvoiceWindow::actDelete()
{
    commitCell();
    const int row = m_grid->currentIndex().row();
    if (row < 0 || row >= m_draft.lines.size())
        return;
    // A new line not yet saved is removed without asking.
    if (row == m_model->editingRow() && m_model->isInserting()) {
        m_model->removeLine(row);
        updateTotals();
        return;
    }
    // A stored line is removed only after a confirmation that defaults to No.
    if (!m_context.prompter->askYesNo(ScaleText::DeleteQuestion, QString(), Prompter::No))
        return;
    const InvoiceLine line = m_draft.lines.at(row);
    // A line with a key is listed in removed, so the next save deletes it; a line without one
    // leaves only the screen.
    if (!line.key.isNull())
        m_draft.removed << line.key;
    m_model->removeLine(row);
    m_draft.changed = true;
    updateTotals();
    // The confirmation message depends on whether the line's kTagPar is a receipt link.
    m_context.prompter->inform(isReceiptLink(line.fields.value(kTagPar))
                                   ? ScaleText::LineAndCashDeleted
                                   : ScaleText::LineDeleted);
}

void InvoiceWindow::actCancelLine()
{
    commitCell();
    const int row = m_model->editingRow();
    if (row < 0)
        return;
    // Cancelling a new line removes it. Cancelling an existing line restores its fields from the
    // stored invoice, matched by key.
    if (m_model->isInserting()) {
        m_model->removeLine(row);
    } else {
        // Back to the line as it was when the invoice was shown.
        const InvoiceDraft stored = InvoiceStore::recall(m_context.booth->db(), m_shownNumber);
        const QVariant key = m_draft.lines[row].key;
        // When the key is null or not found, the typed fields stay as they are but the edit still
        // ends.
        for (const InvoiceLine &l : stored.lines)
            if (!key.isNull() && l.key == key)
                m_draft.lines[row].fields = l.fields;
        m_model->clearEditing();
        m_model->lineChanged(row);
    }
    updateTotals();
}

void InvoiceWindow::actRefresh()
{
    commitCell();
    if (m_draft.isNew() || m_draft.changed)
        return; // nothing stored to read again, or typed work that a re-read would lose
    showNumber(m_shownNumber);
}

void InvoiceWindow::actBalance()
{
    commitCell();
    // The balance is looked up by the buyer's name, not the code, and only when the context
    // provides a showBalance callback.
    if (m_context.showBalance)
        m_context.showBalance(m_draft.buyerName);
}

void InvoiceWindow::actCalculator()
{
    if (m_context.openCalculator)
        m_context.openCalculator();
}
