/*
 * Shows the shared coldStorageLoads row set in a CodeNamesModel grid whose name columns are looked
 * up through m_names, together with a column filter row, a header search, keyed toolbar actions
 * and three total labels. Return and Enter are caught by the grid's event filter and by the
 * delegate's signal, and both go to enterPressed, which moves the current cell. cellMoved then
 * asks ColdStorageRules what to do about the cell just left. Saving, deleting, filters and date
 * ranges go through m_rules, and the totals are reread from it afterwards. m_moving and
 * m_skipRulesOnce keep moves made by the window itself from running the rules.
 */
#include "coldstorageloadswindow.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "codelistwindow.h"
#include "codenamesmodel.h"
#include "coldstorageprintouts.h"
#include "columnfilterrow.h"
#include "columnsearch.h"
#include "daterangedialog.h"
#include "gridcelldelegate.h"
#include "gridlayoutstore.h"
#include "gridrowsync.h"
#include "loadreportparts.h"
#include "paths.h"
#include "prompter.h"
#include "rowmovekeys.h"
#include "rowset.h"
#include "salepickers.h"
#include "salesprint.h"
#include "searchtext.h"
#include "windowkeys.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{
// File name under which GridLayoutStore loads and registers the grid's column layout.
const QString kLayoutFile = QStringLiteral("SpringBar.dbg");
const QString kFilterCaption = QStringLiteral("فيلتر");
// The filter action's text switches between these two captions as the filter row is shown and
// hidden.
const QString kFilterOffCaption = QStringLiteral("حذف كليد");
using L = ColdStorageNames::List;

// The name columns and the statement that sorts the rows by each name.
struct NameSort {
    const char *field;
    const char *order;
};
// Used by buildSearch. A name is not a column of SpringBar, so clicking a name column's header
// orders the rows by this subquery on the matching code.
const NameSort kNameSorts[] = {
    {"SpringName", "(select n.Name from Spring n where n.Code = SpringBar.IdSpring)"},
    {"GardenName", "(select n.Name from Garden n where n.Code = SpringBar.CodeSaheb)"},
    {"KalaName", "(select n.Name from Kala n where n.CodeKala = SpringBar.IdKala)"},
    {"BasteName", "(select n.Name from Baste n where n.Code = SpringBar.IdBaste)"},
};
} // namespace

ColdStorageLoadsWindow::ColdStorageLoadsWindow(const WindowContext &context, DateRangeDialog *range,
                                               QWidget *parent)
    : QDialog(parent), m_context(context), m_range(range), m_rows(context.booth->coldStorageLoads),
      m_rules(ColdStorageRules::of(context.booth->coldStorageLoads)), m_names(context.booth->db())
{
    setObjectName(QStringLiteral("ColdStorageLoadsWindow"));
    setWindowTitle(QStringLiteral("نمايش بارهـاي ورودي از باغات بـه سـرد خـانـه"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1100, 540);
    // The lists must be read before buildGrid, which gives each name column's editor the current
    // names as its choices.
    m_names.reloadAll();
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The order matters. buildActions adds row move keys on m_grid, buildSearch attaches to
    // m_grid, and the stateChanged handler below uses m_search and m_filter, which buildSearch and
    // buildGrid create.
    buildGrid();
    buildActions();
    buildSearch();

    auto *sums = new QHBoxLayout;
    const QStringList captions = {QStringLiteral("جمع ناخالص : "), QStringLiteral("جمع خالص : "),
                                  QStringLiteral("جمع تعداد : ")};
    // Labels are added to m_totals in the order gross, net, count, which matches the indexes that
    // refreshTotals writes and totalText reads.
    for (int i = 0; i < captions.size(); ++i) {
        sums->addWidget(new QLabel(captions[i], this));
        auto *value = new QLabel(this);
        value->setObjectName(QStringLiteral("total%1").arg(i));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(110);
        m_totals << value;
        sums->addWidget(value);
    }
    sums->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    layout->addLayout(sums);

    // Totals are re-read once a save or a delete is through, and whenever the rows are re-read.
    connect(m_rows, &RowSet::reset, this, &ColdStorageLoadsWindow::refreshTotals);
    connect(m_rows, &RowSet::rowRemoved, this, &ColdStorageLoadsWindow::refreshTotals);
    // Header clicks start a search that reorders and requeries the rows, so they are turned off
    // while a row is being typed or the filter row is shown.
    connect(m_rows, &RowSet::stateChanged, this, [this] {
        if (!m_rows->isEditing())
            refreshTotals();
        m_search->setHeaderClicksEnabled(!m_rows->isEditing() && !m_filter->isShown());
    });
}

void ColdStorageLoadsWindow::buildGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("ownEnter", true);
    m_model = new CodeNamesModel(m_rows, &m_names, this);
    using K = RowSetModel::Kind;
    m_model->setColumns({{"TypeBar", QStringLiteral("نوع بار"), K::Number, true},
                         {"IdPage", QStringLiteral("ش صفحه"), K::Number, true},
                         {"IdSpring", QStringLiteral("كد سردخانه/انبار"), K::Number, true},
                         {"SpringName", QStringLiteral("نام سردخانه/ انبار"), K::Text, true},
                         {"DateR", QStringLiteral("تاريخ"), K::Date, true},
                         {"NoMachin", QStringLiteral("شماره ماشين"), K::Text, true},
                         {"NoBarname", QStringLiteral("شماره بارنامه"), K::Text, true},
                         {"CodeSaheb", QStringLiteral("كد باغ/صاحب"), K::Number, true},
                         {"GardenName", QStringLiteral("نـام بـاغ/ صاحب"), K::Text, true},
                         {"IdKala", QStringLiteral("كد ميوه"), K::Number, true},
                         {"KalaName", QStringLiteral("نام ميوه"), K::Text, true},
                         {"IdBaste", QStringLiteral("كد بسته بندي"), K::Number, true},
                         {"BasteName", QStringLiteral("نوع بسته بندي"), K::Text, true},
                         {"Tedad", QStringLiteral("تعداد"), K::Number, true},
                         {"WeighC", QStringLiteral("ناخالص"), K::Number, true},
                         {"WeighM", QStringLiteral("خالص"), K::Number, true},
                         {"Comment", QStringLiteral("توضيحات"), K::Text, true}});
    // Each entry links a name column to the code field it displays and to the list it is looked up
    // in. The field names must match entries given to setColumns above, or nameColumn will not
    // find them.
    m_model->setNameColumns(
        {{QStringLiteral("SpringName"), QStringLiteral("IdSpring"), L::ColdStores},
         {QStringLiteral("GardenName"), QStringLiteral("CodeSaheb"), L::Gardens},
         {QStringLiteral("KalaName"), QStringLiteral("IdKala"), L::Produce},
         {QStringLiteral("BasteName"), QStringLiteral("IdBaste"), L::Packagings}});
    m_grid->setModel(m_model);
    m_delegate = new GridCellDelegate(m_grid);
    m_delegate->setPrompter(m_context.prompter);
    m_delegate->setDateField(QStringLiteral("DateR"));
    m_delegate->setMaxLength(QStringLiteral("NoMachin"), 10);
    m_delegate->setMaxLength(QStringLiteral("NoBarname"), 10);
    m_delegate->setMaxLength(QStringLiteral("Comment"), 30);
    // Codes, the page number and the count take whole numbers of up to 9 digits.
    NumberValidator::Rule whole;
    whole.decimals = 0;
    whole.amount = false;
    whole.wholeDigits = 9;
    for (const char *f :
         {"TypeBar", "IdPage", "IdSpring", "CodeSaheb", "IdKala", "IdBaste", "Tedad"})
        m_delegate->setNumeric(QString::fromLatin1(f), whole);
    // Weights keep the rule's default decimals; only amount is turned off.
    NumberValidator::Rule weight;
    weight.amount = false;
    for (const char *f : {"WeighC", "WeighM"})
        m_delegate->setNumeric(QString::fromLatin1(f), weight);
    // Each name cell offers the names of its list as choices. reloadNames and pickProduce set
    // these again after the lists are reread.
    for (const auto &c : m_model->nameColumns())
        m_delegate->setChoices(c.field, m_names.names(c.list));
    m_grid->setItemDelegate(m_delegate);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionsMovable(true);
    // Lets eventFilter take Return and Enter before the view handles them.
    m_grid->installEventFilter(this);
    // Name columns start 120 wide and other columns 75. The saved layout loaded next may replace
    // these widths.
    for (int c = 0; c < m_model->columnCount(); ++c)
        m_grid->setColumnWidth(c, m_model->isNameField(m_model->columns().at(c).field) ? 120 : 75);
    GridLayoutStore::load(m_grid, Paths::dbgFolder(), kLayoutFile);
    GridLayoutStore::registerGrid(m_grid, kLayoutFile);
    // Parented to the grid, so it lives as long as the grid does; no pointer to it is kept.
    new GridRowSync(m_grid, m_rows);
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &ColdStorageLoadsWindow::cellMoved);
    connect(m_delegate, &GridCellDelegate::enterPressed, this,
            &ColdStorageLoadsWindow::enterPressed);
    // Unknown names in other name columns are ignored. The queued call opens the produce picker
    // only after setData has returned, not from inside the model's write.
    connect(m_model, &CodeNamesModel::unknownName, this,
            [this](const QString &field, const QString &typed) {
                // A produce is found by the start of its name in the produce picker.
                if (field == QLatin1String("KalaName"))
                    QMetaObject::invokeMethod(
                        this, [this, typed] { pickProduce(typed); }, Qt::QueuedConnection);
            });

    // Every column but the last has a list, except the name columns.
    QList<ColumnFilter::Column> filterColumns;
    QList<int> viewColumns;
    const auto &columns = m_model->columns();
    // c + 1 < size leaves out the last column, Comment, and name columns are skipped too.
    // viewColumns records the grid column of each filter column in the same order.
    for (int c = 0; c + 1 < columns.size(); ++c) {
        if (m_model->isNameField(columns[c].field))
            continue;
        filterColumns.append({columns[c].field, columns[c].title,
                              columns[c].kind == RowSetModel::Kind::Text ||
                                  columns[c].kind == RowSetModel::Kind::Date});
        viewColumns.append(c);
    }
    m_filter = new ColumnFilterRow(
        m_grid, ColumnFilter(m_context.booth->db(), QStringLiteral("SpringBar"), filterColumns),
        viewColumns);
    // The filter text goes to the rules, and the totals are refreshed to match the filtered rows.
    connect(m_filter, &ColumnFilterRow::changed, this, [this](const QString &filter) {
        m_rules->applyFilter(filter);
        refreshTotals();
    });
}

void ColdStorageLoadsWindow::buildActions()
{
    using T = ColdStorageLoadsWindow;
    using Q = QKeySequence;
    addToolKeys<T>(
        this, m_toolBar,
        {{"ActExit", QStringLiteral("خروج"), {Q(Qt::Key_Escape)}, &T::reject, true},
         {"ActRange", QStringLiteral("ساير بارها"), {Q(Qt::CTRL | Qt::Key_A)}, &T::actRange, true},
         {"ActFilter", kFilterCaption, {Q(Qt::Key_F4)}, &T::actFilter, true},
         {"ActPrint", QStringLiteral(" چاپ "), {Q(Qt::Key_F5)}, &T::actPrint, true},
         {"ActDelete", QStringLiteral("حذف"), {Q(Qt::CTRL | Qt::Key_Delete)}, &T::actDelete, true},
         {"ActCancel", QStringLiteral("انصراف"), {Q(Qt::CTRL | Qt::Key_K)}, &T::actCancel, true},
         {"ActRefresh", QStringLiteral("بازسازي"), {Q(Qt::CTRL | Qt::Key_R)}, &T::actRefresh, true},
         {"ActNew", QString(), {Q(Qt::Key_Insert)}, &T::actNew, false},
         {"ActEdit", QString(), {Q(Qt::CTRL | Qt::Key_E)}, &T::actEdit, false},
         {"ActSave", QString(), {Q(Qt::Key_F2)}, &T::actSave, false},
         {"ActGarden", QString(), {Q(Qt::Key_F3)}, &T::actGarden, false}});
    addRowMoveKeys(this, m_grid, m_rows);
    // The calculator key is added only when the context supplies a handler for it.
    if (m_context.openCalculator)
        addWindowKey(this, "ActCalculator", Q(Qt::Key_F7), m_context.openCalculator);
}

void ColdStorageLoadsWindow::buildSearch()
{
    m_search = new ColumnSearch(m_grid);
    connect(m_search, &ColumnSearch::opened, this, [this](int column) {
        // A search opened while the filter row is shown or a row is being typed is closed at once,
        // because the reordering below requeries the rows.
        if (m_filter->isShown() || m_rows->isEditing())
            return m_search->close();
        const QString field = m_model->columns().value(column).field;
        // Plain columns sort by their own field. Name columns sort by the subquery in kNameSorts;
        // for example, GardenName orders by the Garden name matching CodeSaheb.
        QString order = field;
        for (const NameSort &s : kNameSorts) {
            if (field == QLatin1String(s.field))
                order = QString::fromLatin1(s.order);
        }
        m_rows->setOrderBy(order);
        m_rows->requery();
    });
    connect(m_search, &ColumnSearch::searched, this, [this](int column, const QString &text) {
        if (text.isEmpty())
            return;
        const QString field = m_model->columns().value(column).field;
        // Plain columns are located by the row set as a case-insensitive prefix. Name values are
        // not in the rows, so the model's shown names are scanned from the top, and the first one
        // whose folded text starts with the folded search text becomes current.
        if (!m_model->isNameField(field)) {
            m_rows->locate(field, text, RowSet::Prefix | RowSet::CaseInsensitive);
            return;
        }
        for (int r = 0; r < m_model->rowCount(); ++r) {
            if (SearchText::fold(m_model->index(r, column).data().toString())
                    .startsWith(SearchText::fold(text))) {
                m_rows->setCurrentIndex(r);
                return;
            }
        }
    });
    connect(m_search, &ColumnSearch::closed, this, [this] {
        // Focus goes back to the grid only while the window is shown.
        if (isVisible())
            m_grid->setFocus(Qt::OtherFocusReason);
    });
}

QAction *ColdStorageLoadsWindow::action(const QString &objectName) const
{
    return findChild<QAction *>(objectName);
}

int ColdStorageLoadsWindow::columnOf(const QString &field) const
{
    return m_model->columnOf(field);
}

void ColdStorageLoadsWindow::reloadNames()
{
    // Rereads every list, gives the editors the new choices, then has the grid redraw each name.
    m_names.reloadAll();
    for (const auto &c : m_model->nameColumns())
        m_delegate->setChoices(c.field, m_names.names(c.list));
    m_model->namesChanged();
}

void ColdStorageLoadsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The lists may have changed since the window was last open.
    reloadNames();
    refreshTotals();
    m_grid->setFocus();
    // If no cell is current, the row set's current row (or row 0 when it has none) is selected in
    // the first shown column.
    if (!m_grid->currentIndex().isValid() && m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(qMax(0, m_rows->currentIndex()), firstVisible()));
}

void ColdStorageLoadsWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // On activation, focus returns to the grid unless the search or the filter row is open, so
    // typing in those is not interrupted.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_search->isOpen() &&
        !m_filter->isShown())
        m_grid->setFocus(Qt::ActiveWindowFocusReason);
}

bool ColdStorageLoadsWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Return and Enter on the grid itself are consumed here, so the view never handles them, and
    // enterPressed decides where the cursor goes.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            enterPressed(key->modifiers());
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ColdStorageLoadsWindow::refreshTotals()
{
    // There is nothing to write before the constructor has made the labels, or when there are no
    // rules.
    if (!m_rules || m_totals.isEmpty())
        return;
    const ColdStorageRules::Totals t = m_rules->totals();
    using K = RowSetModel::Kind;
    m_totals[0]->setText(RowSetModel::displayText(t.gross, K::Number));
    m_totals[1]->setText(RowSetModel::displayText(t.net, K::Number));
    m_totals[2]->setText(RowSetModel::displayText(t.count, K::Number));
}

QString ColdStorageLoadsWindow::totalText(int index) const
{
    return m_totals.value(index) ? m_totals.value(index)->text() : QString();
}

// Walks visual positions forward or back, wrapping around, until it reaches a shown section, and
// returns that section's logical column. For example, with 17 columns in default order, a step of
// 1 from column 16 gives (16+1+17)%17 = 0. If every section is hidden, the starting column is
// returned.
int ColdStorageLoadsWindow::nextVisible(int column, int step) const
{
    const QHeaderView *h = m_grid->horizontalHeader();
    int visual = h->visualIndex(column);
    for (int i = 0; i < h->count(); ++i) {
        visual = (visual + step + h->count()) % h->count();
        const int logical = h->logicalIndex(visual);
        if (!h->isSectionHidden(logical))
            return logical;
    }
    return column;
}

int ColdStorageLoadsWindow::firstVisible() const
{
    const QHeaderView *h = m_grid->horizontalHeader();
    // The first shown column in visual order, found by stepping forward from the last visual
    // position.
    return nextVisible(h->logicalIndex(h->count() - 1), 1);
}

void ColdStorageLoadsWindow::goToColumn(int column)
{
    const int row = m_rows->currentIndex();
    if (row < 0 || column < 0)
        return;
    // m_moving keeps cellMoved from running the rules for this move, which the window makes
    // itself.
    m_moving = true;
    m_grid->setCurrentIndex(m_model->index(row, column));
    m_moving = false;
    // After a picker the register is the window typed into again, keys and all.
    activateWindow();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void ColdStorageLoadsWindow::enterPressed(Qt::KeyboardModifiers modifiers)
{
    const QModelIndex at = m_grid->currentIndex();
    if (!at.isValid())
        return;
    const QHeaderView *h = m_grid->horizontalHeader();
    // Plain Enter goes to the next shown column and Ctrl+Enter to the previous one. Shift+Enter
    // goes to the first shown column, and Alt+Enter to the last, found one step back from visual
    // position 0.
    int to = nextVisible(at.column(), 1);
    if (modifiers & Qt::ControlModifier) {
        m_skipRulesOnce = true; // going back to correct a cell runs no rule
        to = nextVisible(at.column(), -1);
    } else if (modifiers & Qt::ShiftModifier) {
        to = firstVisible();
    } else if (modifiers & Qt::AltModifier) {
        to = nextVisible(h->logicalIndex(0), -1);
    }
    m_grid->setCurrentIndex(m_model->index(at.row(), to));
    // Cleared here as well, in case cellMoved returned early and did not use the flag, for example
    // when no row was being typed.
    m_skipRulesOnce = false;
    m_grid->setFocus(Qt::OtherFocusReason);
}

void ColdStorageLoadsWindow::cellMoved(const QModelIndex &current, const QModelIndex &previous)
{
    // Rules run only when the cursor moves sideways within one row while that row is being edited,
    // and never for moves made by goToColumn.
    if (m_moving || !previous.isValid() || !current.isValid() || current.row() != previous.row() ||
        current.column() == previous.column() || !m_rows->isEditing())
        return;
    if (m_skipRulesOnce) {
        m_skipRulesOnce = false;
        return;
    }
    const QString field = m_model->columns().value(previous.column()).field;
    // The rules judge the field just left: Next lets the move stand, Back returns to that cell,
    // and PickProduce opens the produce picker.
    switch (m_rules->cellLeft(field)) {
    case ColdStorageRules::Step::Next:
        break;
    case ColdStorageRules::Step::Back:
        goToColumn(previous.column());
        break;
    case ColdStorageRules::Step::PickProduce:
        pickProduce(QString());
        break;
    }
}

void ColdStorageLoadsWindow::pickProduce(const QString &typed)
{
    if (!m_rows->isEditing())
        return;
    // The column is remembered so that goToColumn can return the cursor there once the picker
    // closes.
    const int column = m_grid->currentIndex().column();
    const auto chosen = SalePickers::produce(m_context, typed, this);
    // The produce list and its editor choices are reread after the picker, before the rules take
    // the chosen code and the grid redraws the names.
    m_names.reload(L::Produce);
    m_delegate->setChoices(QStringLiteral("KalaName"), m_names.names(L::Produce));
    m_rules->produceChosen(chosen.first);
    m_model->namesChanged();
    goToColumn(column);
}

void ColdStorageLoadsWindow::commitCell()
{
    // Every action calls this first, so a value still in an open editor is handed over before the
    // action works on the row.
    GridCellDelegate::commitOpenEditor(m_grid);
}

void ColdStorageLoadsWindow::actNew()
{
    commitCell();
    // A row being typed is saved through the rules first. If the save is refused, no new row is
    // added and the user stays on the current one.
    if (m_rows->isEditing() && !m_rules->save())
        return;
    if (m_rows->append())
        goToColumn(firstVisible());
}

void ColdStorageLoadsWindow::actEdit()
{
    commitCell();
    m_rows->edit();
}

void ColdStorageLoadsWindow::actSave()
{
    commitCell();
    m_rules->save();
}

void ColdStorageLoadsWindow::actCancel()
{
    commitCell();
    m_rows->cancel();
}

void ColdStorageLoadsWindow::actDelete()
{
    commitCell();
    m_rules->deleteCurrent();
}

void ColdStorageLoadsWindow::actRefresh()
{
    commitCell();
    // Refresh does nothing while a row is being typed.
    if (m_rows->isEditing())
        return;
    reloadNames();
    m_rows->requery();
    refreshTotals();
}

void ColdStorageLoadsWindow::actRange()
{
    commitCell();
    // As in actNew, a typed row must be saved before the range dialog opens. Nothing changes if
    // there is no range dialog or the user declines it.
    if (m_rows->isEditing() && !m_rules->save())
        return;
    if (!m_range || !m_range->ask())
        return;
    m_rules->applyRange(m_range->fromText().trimmed(), m_range->toText().trimmed());
    refreshTotals();
}

void ColdStorageLoadsWindow::actFilter()
{
    commitCell();
    QAction *a = action(QStringLiteral("ActFilter"));
    if (m_filter->isShown()) {
        // The rows and totals keep the filter last chosen.
        m_filter->hide();
        a->setText(kFilterCaption);
    } else {
        // The filter row opens only after any typed row is saved. The search is closed first, and
        // the filter row starts from the rules' base condition and the row set's current filter.
        if (m_rows->isEditing() && !m_rules->save())
            return;
        m_search->close();
        m_filter->setBaseFilter(m_rules->baseCondition());
        m_filter->show(m_rows->filter());
        a->setText(kFilterOffCaption);
    }
    m_search->setHeaderClicksEnabled(!m_rows->isEditing() && !m_filter->isShown());
}

void ColdStorageLoadsWindow::actPrint()
{
    commitCell();
    // The printout is stamped with the booth settings, the working date and the current clock
    // time.
    const ReportStamp stamp =
        LoadReportParts::stamp(BoothSettings::load(), m_context.workingDateText(),
                               QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    SalesPrint::send(ColdStoragePrintouts::loads(*m_rows, m_names, m_rules->totals(),
                                                 m_range ? m_range->fromText() : QString(),
                                                 m_range ? m_range->toText() : QString(), stamp),
                     true, this, m_context.prompter);
}

void ColdStorageLoadsWindow::actGarden()
{
    commitCell();
    // A current row is needed, and it is put into edit mode if it is not there already; if edit()
    // fails, nothing happens.
    if (m_rows->currentIndex() < 0 || (!m_rows->isEditing() && !m_rows->edit()))
        return;
    const QVariant code = CodeListWindow::pick(m_context, CodeLists::List::Gardens, this);
    m_names.reload(L::Gardens);
    m_rules->gardenChosen(code);
    m_model->namesChanged();
    // With a garden chosen, the cursor goes on to the produce code. With none chosen, it goes back
    // to the garden code.
    goToColumn(columnOf(code.isNull() ? QStringLiteral("CodeSaheb") : QStringLiteral("IdKala")));
}

void ColdStorageLoadsWindow::reject()
{
    commitCell();
    // settleTypedRow handles any row still being typed, saving it through the rules when needed.
    // When it returns false, the window stays open.
    if (!settleTypedRow(*m_rows, *m_context.prompter, [this] { return m_rules->save(); }))
        return;
    m_search->close();
    if (m_filter->isShown())
        actFilter(); // the lists go, the rows keep their filter
    QDialog::reject();
}
