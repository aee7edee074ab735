/*
 * Builds three dialogs over the booth's row sets: an editor for one code-and-name list, an entry
 * grid for cold-storage loads with a date range and totals, and a read-only garden profit report.
 * The first two wrap a QTableView in an EntryGrid and bind their keys through addWindowKey. Both
 * close through their own reject, which commits the open cell and then lets settleEdit ask about a
 * row still being typed. The loads window recomputes its totals after a save, a delete, a refresh,
 * a range change and on every show. The garden report queries its own RowSet and refills its seven
 * figure labels whenever the grid's current row changes.
 */
#include "coldstoragewindows.h"

#include "boothdata.h"
#include "daterangedialog.h"
#include "entrygrid.h"
#include "gridcelldelegate.h"
#include "prompter.h"
#include "rowset.h"
#include "windowkeys.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{
// Shared by both editable windows when a close finds a row still being typed.
const QString kSaveQuestion = QStringLiteral("آيا مايل به ذخيره اطلاعات اين رديف هستيد؟");

// The close question of a row being typed; false keeps the window open.
bool settleEdit(RowSet *rows, Prompter &prompter)
{
    if (!rows->isEditing())
        return true;
    Prompter::Message m;
    m.icon = Prompter::Icon::Question;
    m.text = kSaveQuestion;
    m.buttons = Prompter::Yes | Prompter::No | Prompter::Cancel;
    m.defaultButton = Prompter::Cancel;
    const Prompter::Button answer = prompter.show(m);
    if (answer == Prompter::Cancel)
        return false;
    if (answer == Prompter::No) {
        rows->cancel();
        return true;
    }
    // Any other answer, Yes among them, posts the row. A failed post returns false, so the window
    // stays open with the row still in edit.
    return rows->post();
}

// The object name is the key that GardenReportWindow::figureText searches by. The panel frame and
// minimum width keep an empty figure visible as a box.
QLabel *figureLabel(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::Panel);
    l->setMinimumWidth(110);
    return l;
}
} // namespace

// The list kind picks the booth's row set, the title and the columns. Only the gardens list also
// shows the expense code and the owner code next to code and name.
CodeListWindow::CodeListWindow(const WindowContext &context, CodeLists::List list, QWidget *parent)
    : QDialog(parent), m_context(context), m_list(list)
{
    setLayoutDirection(Qt::RightToLeft);
    BoothData *b = context.booth;
    using K = RowSetModel::Kind;
    QList<RowSetModel::Column> columns;
    switch (list) {
    case CodeLists::List::ColdStores:
        m_rows = b->coldStores;
        setWindowTitle(QStringLiteral("نـمـايـش سـردخـانـه هـا"));
        columns = {{"Code", QStringLiteral("كــد"), K::Number, true},
                   {"Name", QStringLiteral("نــام سـردخـانـه"), K::Text, true}};
        break;
    case CodeLists::List::Gardens:
        m_rows = b->gardens;
        setWindowTitle(QStringLiteral("نـمـايـش بـاغـات"));
        columns = {{"Code", QStringLiteral("كــد"), K::Number, true},
                   {"Name", QStringLiteral("نــام بـاغ"), K::Text, true},
                   {"NoPerson", QStringLiteral("كد مخارج"), K::Number, true},
                   {"CodeSaheb", QStringLiteral("كد صاحب بار"), K::Number, true}};
        break;
    case CodeLists::List::Packagings:
        m_rows = b->packagings;
        setWindowTitle(QStringLiteral("نـمـايـش انـواع بـسـتـه بـنـدي"));
        columns = {{"Code", QStringLiteral("كــد"), K::Number, true},
                   {"Name", QStringLiteral("نــام بسته بندي"), K::Text, true}};
        break;
    }
    m_grid = new QTableView(this);
    m_entry = new EntryGrid(m_grid, m_rows, context.prompter);
    m_entry->setColumns(columns);
    // Applies to all three lists, since each of them has a Name column.
    m_entry->delegate()->setMaxLength(QStringLiteral("Name"), 50);
    // While a row is being typed the override returns false, so EntryGrid handles Enter itself.
    // Otherwise Enter closes the window through the base reject, because there is no row edit to
    // settle.
    m_entry->setEnterOverride([this] {
        if (m_rows->isEditing())
            return false;
        QDialog::reject();
        return true;
    });
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const struct {
        const char *name;
        QString caption;
        QKeySequence key;
        std::function<void()> run;
    } keys[] = {
        {"ActNew", QStringLiteral("جديد"), QKeySequence(Qt::Key_Insert), [this] { m_rows->append(); m_entry->goToPosition(0); }},
        {"ActEdit", QStringLiteral("ويرايش"), QKeySequence(Qt::CTRL | Qt::Key_E), [this] { m_rows->edit(); }},
        {"ActSave", QStringLiteral("ثبت"), QKeySequence(Qt::Key_F2), [this] { m_entry->commitCell(); m_rows->post(); }},
        {"ActCancel", QStringLiteral("انصراف"), QKeySequence(Qt::CTRL | Qt::Key_K), [this] { m_entry->commitCell(); m_rows->cancel(); }},
        {"ActRefresh", QStringLiteral("بازسازي"), QKeySequence(Qt::CTRL | Qt::Key_R), [this] { if (!m_rows->isEditing()) m_rows->requery(); }},
        {"ActExit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape), [this] { reject(); }},
    };
    // Each entry becomes a window shortcut under its object name and a toolbar button with the
    // same action. The caption is set afterwards because addWindowKey is given only the name, the
    // key and the callback.
    for (const auto &k : keys) {
        QAction *a = addWindowKey(this, k.name, k.key, k.run);
        a->setText(k.caption);
        bar->addAction(a);
    }
    // Delete has a shortcut but no toolbar button. The open cell is committed first, then
    // CodeLists::deleteCurrent receives the row set, the list kind and the prompter.
    addWindowKey(this, "ActDelete", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] {
        m_entry->commitCell();
        CodeLists::deleteCurrent(*m_rows, m_list, *m_context.prompter);
    });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(m_grid, 1);
}

// Committing first makes the value still in the cell editor part of the row that settleEdit asks
// about.
void CodeListWindow::reject()
{
    m_entry->commitCell();
    if (settleEdit(m_rows, *m_context.prompter))
        QDialog::reject();
}

// The rules object is looked up from the booth's coldStorageLoads row set, and that same row set
// backs the grid.
ColdStorageLoadsWindow::ColdStorageLoadsWindow(const WindowContext &context,
                                               DateRangeDialog *range, QWidget *parent)
    : QDialog(parent), m_context(context), m_range(range),
      m_rules(ColdStorageRules::of(context.booth->coldStorageLoads))
{
    setObjectName(QStringLiteral("ColdStorageLoadsWindow"));
    setWindowTitle(QStringLiteral("نمايش بارهـاي ورودي از باغات بـه سـرد خـانـه"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 500);
    m_grid = new QTableView(this);
    m_entry = new EntryGrid(m_grid, context.booth->coldStorageLoads, context.prompter);
    using K = RowSetModel::Kind;
    m_entry->setColumns({{"TypeBar", QStringLiteral("نوع بار"), K::Number, true},
                         {"IdPage", QStringLiteral("ش صفحه"), K::Number, true},
                         {"IdSpring", QStringLiteral("كد سردخانه/انبار"), K::Number, true},
                         {"DateR", QStringLiteral("تاريخ"), K::Date, true},
                         {"NoMachin", QStringLiteral("شماره ماشين"), K::Text, true},
                         {"NoBarname", QStringLiteral("شماره بارنامه"), K::Text, true},
                         {"CodeSaheb", QStringLiteral("كد باغ/صاحب"), K::Number, true},
                         {"IdKala", QStringLiteral("كد ميوه"), K::Number, true},
                         {"IdBaste", QStringLiteral("كد بسته بندي"), K::Number, true},
                         {"Tedad", QStringLiteral("تعداد"), K::Number, true},
                         {"WeighC", QStringLiteral("ناخالص"), K::Number, true},
                         {"WeighM", QStringLiteral("خالص"), K::Number, true},
                         {"Comment", QStringLiteral("توضيحات"), K::Text, true}});
    m_entry->delegate()->setDateField(QStringLiteral("DateR"));
    // When rules exist and they reject the field just left, the cursor is sent back to the given
    // position. The clerk therefore cannot move past a refused value.
    m_entry->setColumnRule([this](const QString &field, int position) {
        if (m_rules && !m_rules->cellLeft(field))
            m_entry->goToPosition(position);
    });
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The booth's row set, captured by the key lambdas below so they need not go through the
    // context each time.
    RowSet *rows = context.booth->coldStorageLoads;
    const struct {
        const char *name;
        QString caption;
        QKeySequence key;
        std::function<void()> run;
    } keys[] = {
        {"ActExit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape), [this] { reject(); }},
        {"ActRange", QStringLiteral("ساير بارها"), QKeySequence(Qt::CTRL | Qt::Key_A), [this] { actRange(); }},
        {"ActDelete", QStringLiteral("حذف"), QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { m_entry->commitCell(); if (m_rules->deleteCurrent()) refreshTotals(); }},
        {"ActCancel", QStringLiteral("انصراف"), QKeySequence(Qt::CTRL | Qt::Key_K), [this, rows] { m_entry->commitCell(); rows->cancel(); }},
        {"ActRefresh", QStringLiteral("بازسازي"), QKeySequence(Qt::CTRL | Qt::Key_R), [this, rows] { if (!rows->isEditing()) rows->requery(); refreshTotals(); }},
    };
    for (const auto &k : keys) {
        QAction *a = addWindowKey(this, k.name, k.key, k.run);
        a->setText(k.caption);
        bar->addAction(a);
    }
    // These keys get no toolbar buttons. Insert moves the cursor to the first column only when
    // append succeeds.
    addWindowKey(this, "ActNew", QKeySequence(Qt::Key_Insert), [this, rows] { if (rows->append()) m_entry->goToPosition(0); });
    addWindowKey(this, "ActEdit", QKeySequence(Qt::CTRL | Qt::Key_E), [rows] { rows->edit(); });
    // The save goes through the rules object, and the totals are re-read only when the save
    // succeeds.
    addWindowKey(this, "ActSave", QKeySequence(Qt::Key_F2), [this] { m_entry->commitCell(); if (m_rules->save()) refreshTotals(); });
    addWindowKey(this, "ActFirst", QKeySequence(Qt::CTRL | Qt::Key_Home), [rows] { rows->first(); });
    addWindowKey(this, "ActLast", QKeySequence(Qt::CTRL | Qt::Key_End), [rows] { rows->last(); });
    addWindowKey(this, "ActPrior", QKeySequence(Qt::Key_PageUp), [rows] { rows->prior(); });
    addWindowKey(this, "ActNext", QKeySequence(Qt::Key_PageDown), [rows] { rows->next(); });
    // The F7 key exists only when the context supplies a calculator callback.
    if (m_context.openCalculator)
        addWindowKey(this, "ActCalculator", QKeySequence(Qt::Key_F7), m_context.openCalculator);
    auto *sums = new QHBoxLayout;
    const QStringList captions = {QStringLiteral("جمع ناخالص : "), QStringLiteral("جمع خالص : "),
                                  QStringLiteral("جمع تعداد : ")};
    // Indexes 0, 1 and 2 of m_totals hold gross, net and count in that order. refreshTotals and
    // totalText both depend on this order.
    for (int i = 0; i < 3; ++i) {
        sums->addWidget(new QLabel(captions[i], this));
        m_totals << figureLabel(this, QStringLiteral("total%1").arg(i));
        sums->addWidget(m_totals.last());
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(m_grid, 1);
    layout->addLayout(sums);
}

void ColdStorageLoadsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The totals are recomputed on every show. Focus then goes to the grid so keys reach it at
    // once.
    refreshTotals();
    m_grid->setFocus();
}

void ColdStorageLoadsWindow::refreshTotals()
{
    // The totals come from ColdStorageRules::totals, run on the database with the row set's
    // current filter. They therefore cover the same rows the grid lists after a range change.
    const auto t = ColdStorageRules::totals(m_context.booth->db(),
                                            m_context.booth->coldStorageLoads->filter());
    using K = RowSetModel::Kind;
    m_totals[0]->setText(RowSetModel::displayText(t.gross, K::Number));
    m_totals[1]->setText(RowSetModel::displayText(t.net, K::Number));
    m_totals[2]->setText(RowSetModel::displayText(t.count, K::Number));
}

QString ColdStorageLoadsWindow::totalText(int index) const
{
    // An index outside 0 to 2 gives a null pointer from value(), so the result is an empty string.
    return m_totals.value(index) ? m_totals.value(index)->text() : QString();
}

// A row being typed is saved first, and a failed save stops here. A missing range dialog, or a
// cancelled one, leaves the current filter untouched. The trimmed range texts become the new
// filter, and the rows and totals are then re-read.
void ColdStorageLoadsWindow::actRange()
{
    m_entry->commitCell();
    RowSet *rows = m_context.booth->coldStorageLoads;
    if (rows->isEditing() && !m_rules->save())
        return;
    if (!m_range || !m_range->ask())
        return;
    rows->setFilter(ColdStorageRules::rangeCondition(m_range->fromText().trimmed(),
                                                     m_range->toText().trimmed()));
    rows->requery();
    refreshTotals();
}

void ColdStorageLoadsWindow::reject()
{
    m_entry->commitCell();
    if (settleEdit(m_context.booth->coldStorageLoads, *m_context.prompter))
        QDialog::reject();
}

// The window owns a separate RowSet parented to itself, so the report never moves the booth's
// shared garden rows.
GardenReportWindow::GardenReportWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_gardens(new RowSet(context.booth->db(), this))
{
    setObjectName(QStringLiteral("GardenReportWindow"));
    setWindowTitle(QStringLiteral("نمايش گزارشات سود و زيان باغات"));
    setLayoutDirection(Qt::RightToLeft);
    // The left joins keep a garden whose expense person or owner is missing; the names for it come
    // back null. The rtrim calls strip padding from the stored names.
    m_gardens->setSelect(QStringLiteral(
        "select g.Code, g.Name, g.NoPerson, g.CodeSaheb, rtrim(e.NameFamily) as ExpenseName, "
        "rtrim(o.NameFamily) as OwnerName from Garden g "
        "left join Person e on e.NoPerson = g.NoPerson "
        "left join Person o on o.NoPerson = g.CodeSaheb order by g.Code"));
    auto *grid = new QTableView(this);
    auto *model = new RowSetModel(m_gardens, this);
    using K = RowSetModel::Kind;
    model->setColumns({{"Name", QStringLiteral("نــام"), K::Text, false},
                       {"ExpenseName", QStringLiteral("عـنـوان مـخـارج"), K::Text, false},
                       {"OwnerName", QStringLiteral("عـنـوان فـروش"), K::Text, false}});
    grid->setModel(model);
    // The report is read-only, so no key starts an editor.
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    // The row set's index follows the view's current row, which assumes the model lists rows in
    // row-set order. The figures are then recomputed for that garden.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) {
                m_gardens->setCurrentIndex(now.row());
                showFigures();
            });
    auto *figures = new QGridLayout;
    // The object names are what figureText matches on. Their order must match the values list in
    // showFigures, because labels are filled by position.
    const QList<QPair<QString, QString>> names = {
        {"Forosh", QStringLiteral("جـمـع كـل فـروش : ")},
        {"Keraye", QStringLiteral("جـمـع كـل كـرايـه : ")},
        {"Komisiun", QStringLiteral("جـمـع كـل كـمـيسـيـون : ")},
        {"AnotherCost", QStringLiteral("جمع كل تخليه و ساير هزينه ها:")},
        {"Safi", QStringLiteral("جـمـع كـل صـافـي : ")},
        {"Hazine", QStringLiteral("جـمـع كـل مـخـارج بـاغ : ")},
        {"Sood", QStringLiteral("ســود يـا زيـان : ")}};
    for (int i = 0; i < names.size(); ++i) {
        figures->addWidget(new QLabel(names[i].second, this), i, 0);
        m_figures << figureLabel(this, names[i].first);
        figures->addWidget(m_figures.last(), i, 1);
    }
    auto *bar = new QToolBar(this);
    QAction *exit = addWindowKey(this, "ActExit", QKeySequence(Qt::Key_Escape), [this] { reject(); });
    exit->setText(QStringLiteral("خروج"));
    // Refresh has an empty key sequence, so it is reachable only from the toolbar.
    QAction *again = addWindowKey(this, "ActRefresh", QKeySequence(), [this] { refresh(); });
    again->setText(QStringLiteral("بازسازي"));
    bar->addAction(exit);
    bar->addAction(again);
    auto *layout = new QHBoxLayout;
    layout->addWidget(grid, 1);
    layout->addLayout(figures);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(bar);
    outer->addLayout(layout, 1);
}

// The first call opens the query and later calls re-run it. Until refresh is called, the grid and
// the figures stay empty.
void GardenReportWindow::refresh()
{
    if (m_gardens->isOpen())
        m_gardens->requery();
    else
        m_gardens->open();
    showFigures();
}

void GardenReportWindow::showFigures()
{
    // With no current garden, f keeps its default-constructed values and those are shown.
    GardenReport::Figures f;
    if (m_gardens->currentIndex() >= 0)
        f = GardenReport::of(m_context.booth->db(), m_gardens->value(QStringLiteral("NoPerson")),
                             m_gardens->value(QStringLiteral("CodeSaheb")));
    // The same order as the names list in the constructor: sales, freight, commission, other
    // costs, net, garden expenses, profit.
    const QList<Money> values = {f.forosh, f.keraye, f.komisiun, f.anotherCost,
                                 f.safi,   f.hazine, f.sood};
    for (int i = 0; i < values.size(); ++i)
        m_figures[i]->setText(values[i].format());
    // Only the last label, profit or loss, is coloured: blue when profitable and red otherwise.
    m_figures.last()->setStyleSheet(f.profitable() ? QStringLiteral("color: #0000ff")
                                                   : QStringLiteral("color: #ff0000"));
}

// A linear search by object name; an unknown name gives an empty string.
QString GardenReportWindow::figureText(const QString &name) const
{
    for (QLabel *l : m_figures) {
        if (l->objectName() == name)
            return l->text();
    }
    return QString();
}
