/*
 * Builds a dialog of three single-column grids over the BankLists row sets (banks, branches,
 * drivers) and shows either the bank pair or the driver grid alone. Each grid gets its own
 * RowSetModel, GridRowSync and ColumnSearch, all working on the row set that m_lists owns. The
 * grids and their searches are appended to m_grids and m_searches in step, so searchOf can map a
 * grid to its search by index. Enter on a grid ends with Picked through the event filter, Esc with
 * Cancelled, and done closes every open search first. Any focus change in the application
 * recolours the two bank grids.
 */
#include "banklistpicker.h"

#include "boothdata.h"
#include "columnsearch.h"
#include "gridrowsync.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "windowkeys.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// The focused one of the two bank grids shows its text in lime green.
const QColor kFocusedText(0x32, 0xCD, 0x32);
} // namespace

// m_lists is parented to the dialog and is created before the grids, because makeGrid reads its
// row sets.
BankListPicker::BankListPicker(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_lists(new BankLists(context.booth->db(), this))
{
    setObjectName(QStringLiteral("BankListPicker"));
    setWindowTitle(QStringLiteral("ليست بانك ها و شعبه ها"));
    setLayoutDirection(Qt::RightToLeft);
    resize(520, 460);

    m_banksGrid = makeGrid(BankLists::List::Banks, QStringLiteral("نام بانك ها"), "banksGrid");
    m_branchesGrid =
        makeGrid(BankLists::List::Branches, QStringLiteral("نام شعبه ها"), "branchesGrid");
    m_driversGrid =
        makeGrid(BankLists::List::Drivers, QStringLiteral("نام راننده ها"), "driversGrid");

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setSizeGripEnabled(false);
    // Each panel label gets stretch 1, so the three key hints share the bar's width equally.
    for (const QString &panel : {QStringLiteral("خروج  Esc"), QStringLiteral("جـسـتـجـو   F3"),
                                 QStringLiteral("جابجايي Tab")})
        m_statusBar->addWidget(new QLabel(panel, m_statusBar), 1);

    auto *grids = new QHBoxLayout;
    grids->addWidget(m_banksGrid);
    grids->addWidget(m_branchesGrid);
    grids->addWidget(m_driversGrid);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(grids, 1);
    layout->addWidget(m_statusBar);
    // The drivers grid is never visible together with the bank pair (see showGrids), so only these
    // two need a tab order.
    setTabOrder(m_banksGrid, m_branchesGrid);

    addWindowKeys<BankListPicker>(
        this, {
                  {"ActSearch", QKeySequence(Qt::Key_F3), &BankListPicker::ActSearch},
                  {"ActExit", QKeySequence(Qt::Key_Escape), &BankListPicker::reject},
              });
    // focusChanged fires for every focus move in the whole application, not only inside this
    // dialog; colourBankGrids skips grids whose colour is already right.
    connect(qApp, &QApplication::focusChanged, this, [this] { colourBankGrids(); });
    // The dialog starts in bank mode; prepare switches the mode before each exec.
    showGrids(Show::Banks);
}

QTableView *BankListPicker::makeGrid(BankLists::List list, const QString &title, const char *name)
{
    auto *grid = new QTableView(this);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setProperty("ownEnter", true);
    // The model, the GridRowSync and the search below all use the row set owned by m_lists; locate
    // moves that row set's current row, and currentOf later reads it.
    auto *model = new RowSetModel(m_lists->rows(list), grid);
    model->setColumns({{BankLists::field(list), title, RowSetModel::Kind::Text, false}});
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes from one grid to the other, not from cell to cell.
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    // The dialog filters the grid's key presses so that Enter can end the dialog (see
    // eventFilter).
    grid->installEventFilter(this);
    new GridRowSync(grid, m_lists->rows(list));

    auto *search = new ColumnSearch(grid);
    // Each time the search opens, the list is sorted by name before any text is located in it.
    connect(search, &ColumnSearch::opened, this, [this, list] { m_lists->sortByName(list); });
    connect(search, &ColumnSearch::searched, this, [this, list](int, const QString &text) {
        // An empty search text leaves the current row alone; otherwise locate is asked for a
        // prefix match on the list's only field.
        if (!text.isEmpty())
            m_lists->rows(list)->locate(BankLists::field(list), text, RowSet::Prefix);
    });
    connect(search, &ColumnSearch::closed, this, [grid] {
        // Focus returns only to a grid that is shown, so a search closed on a hidden grid (as done
        // closes all of them) does not pull focus there.
        if (grid->isVisible())
            grid->setFocus(Qt::OtherFocusReason);
    });
    // m_grids and m_searches must stay appended together: searchOf relies on index i in one
    // matching index i in the other.
    m_grids.append({grid, list});
    m_searches.append(search);
    return grid;
}

ColumnSearch *BankListPicker::searchOf(QTableView *grid) const
{
    for (int i = 0; i < m_grids.size(); ++i) {
        if (m_grids.at(i).first == grid)
            return m_searches.at(i);
    }
    // Any other widget, null included, gives nullptr.
    return nullptr;
}

void BankListPicker::prepare(Show show)
{
    // Reopening first lets the grids show the lists as they are stored now; the result is reset to
    // 13 so that only Enter turns it into 14.
    m_lists->reopen();
    setResult(Cancelled);
    showGrids(show);
}

void BankListPicker::showGrids(Show show)
{
    m_show = show;
    // Bank mode shows banks and branches side by side and hides drivers; driver mode shows drivers
    // alone.
    const bool banks = show == Show::Banks;
    m_banksGrid->setVisible(banks);
    m_branchesGrid->setVisible(banks);
    m_driversGrid->setVisible(!banks);
    setWindowTitle(banks ? QStringLiteral("ليست بانك ها و شعبه ها")
                         : QStringLiteral("نام راننده ها"));
}

void BankListPicker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    (m_show == Show::Banks ? m_banksGrid : m_driversGrid)->setFocus(Qt::OtherFocusReason);
    colourBankGrids();
}

QTableView *BankListPicker::focusedGrid() const
{
    // Walking up the parents means that focus on a child of a grid still counts as that grid. When
    // the focus lies outside all three grids, the first grid of the current mode is used.
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (w == m_banksGrid || w == m_branchesGrid || w == m_driversGrid)
            return static_cast<QTableView *>(w);
    }
    return m_show == Show::Banks ? m_banksGrid : m_driversGrid;
}

void BankListPicker::colourBankGrids()
{
    QTableView *focused = focusedGrid();
    // Only the two bank grids change colour; the drivers grid keeps its palette. Skipping
    // unchanged colours avoids calling setPalette on every application focus move.
    for (QTableView *grid : {m_banksGrid, m_branchesGrid}) {
        QPalette p = grid->palette();
        const QColor text = grid == focused ? kFocusedText : QColor(Qt::black);
        if (p.color(QPalette::Text) == text)
            continue;
        p.setColor(QPalette::Text, text);
        grid->setPalette(p);
    }
}

void BankListPicker::ActSearch()
{
    // The search opens on column 0, which is the only column each grid has.
    if (ColumnSearch *search = searchOf(focusedGrid()))
        search->open(0);
}

bool BankListPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        (watched == m_banksGrid || watched == m_branchesGrid || watched == m_driversGrid)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Return and keypad Enter on any of the three grids end the dialog with Picked and are
        // consumed. Every other key or event goes on to the base filter.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            done(Picked);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void BankListPicker::done(int result)
{
    // Every search is closed before the base done runs, whatever the result, so none stays open
    // after the dialog ends.
    for (ColumnSearch *s : std::as_const(m_searches))
        s->close();
    QDialog::done(result);
}

QString BankListPicker::currentOf(BankLists::List list) const
{
    const RowSet *rows = m_lists->rows(list);
    // With no current row (index below 0, as in an empty list) the result is an empty string;
    // otherwise it is the field of the current row.
    return rows->currentIndex() >= 0 ? rows->text(BankLists::field(list)) : QString();
}

QString BankListPicker::currentBank() const
{
    return currentOf(BankLists::List::Banks);
}
QString BankListPicker::currentBranch() const
{
    return currentOf(BankLists::List::Branches);
}
QString BankListPicker::currentDriver() const
{
    return currentOf(BankLists::List::Drivers);
}
