/*
 * A picker over three read-only lists from BankLists. prepare chooses between banks and branches
 * side by side, or drivers alone. Each grid gets its own RowSetModel, GridRowSync and
 * ColumnSearch, stored at the same index in m_grids and m_searches so searchOf can pair them.
 * Enter on any grid closes with Picked, and the current getters then read each list's current row.
 * Focus changes recolour the bank and branch grids so the focused one stands out.
 */
#include "tfrmbank.h"

#include "columnsearch.h"
#include "gridrowsync.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "tdm.h"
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

TFrmBank::TFrmBank(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_lists(new BankLists(context.dm->db(), this))
{
    setObjectName(QStringLiteral("FrmBank"));
    setWindowTitle(QStringLiteral("ليست بانك ها و شعبه ها"));
    setLayoutDirection(Qt::RightToLeft);
    resize(520, 460);

    // Each makeGrid call appends to m_grids and m_searches, so these grids sit at indexes 0, 1 and
    // 2 of both.
    DBGrid1 = makeGrid(BankLists::List::Banks, QStringLiteral("نام بانك ها"), "DBGrid1");
    DBGrid2 = makeGrid(BankLists::List::Branches, QStringLiteral("نام شعبه ها"), "DBGrid2");
    DBGrid3 = makeGrid(BankLists::List::Drivers, QStringLiteral("نام راننده ها"), "DBGrid3");

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    for (const QString &panel : {QStringLiteral("خروج  Esc"), QStringLiteral("جـسـتـجـو   F3"),
                                 QStringLiteral("جابجايي Tab")})
        StatusBar1->addWidget(new QLabel(panel, StatusBar1), 1);

    auto *grids = new QHBoxLayout;
    grids->addWidget(DBGrid1);
    grids->addWidget(DBGrid2);
    grids->addWidget(DBGrid3);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addLayout(grids, 1);
    layout->addWidget(StatusBar1);
    // Tab goes from banks to branches. DBGrid3 is never visible at the same time as they are.
    setTabOrder(DBGrid1, DBGrid2);

    addWindowKeys<TFrmBank>(this, {
        {"ActSearch", QKeySequence(Qt::Key_F3), &TFrmBank::ActSearch},
        {"ActExit", QKeySequence(Qt::Key_Escape), &TFrmBank::reject},
    });
    // This recolours on every focus change in the application while the window exists, not only
    // inside it.
    connect(qApp, &QApplication::focusChanged, this, [this] { colourBankGrids(); });
    // Banks is the default view, and prepare can switch it before showing.
    showGrids(Show::Banks);
}

QTableView *TFrmBank::makeGrid(BankLists::List list, const QString &title, const char *name)
{
    auto *grid = new QTableView(this);
    grid->setObjectName(QString::fromLatin1(name));
    grid->setProperty("ownEnter", true);
    auto *model = new RowSetModel(m_lists->rows(list), grid);
    // Each grid has a single text column over its list's own field.
    model->setColumns({{BankLists::field(list), title, RowSetModel::Kind::Text, false}});
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes from one grid to the other, not from cell to cell.
    grid->setTabKeyNavigation(false);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->installEventFilter(this);
    new GridRowSync(grid, m_lists->rows(list));

    auto *search = new ColumnSearch(grid);
    // Opening a search sorts that list by name. Typing then makes the first row starting with the
    // text current, and an empty box leaves the row as it is.
    connect(search, &ColumnSearch::opened, this, [this, list] { m_lists->sortByName(list); });
    connect(search, &ColumnSearch::searched, this, [this, list](int, const QString &text) {
        if (!text.isEmpty())
            m_lists->rows(list)->locate(BankLists::field(list), text, RowSet::Prefix);
    });
    connect(search, &ColumnSearch::closed, this, [grid] {
        if (grid->isVisible())
            grid->setFocus(Qt::OtherFocusReason);
    });
    m_grids.append({grid, list});
    m_searches.append(search);
    return grid;
}

ColumnSearch *TFrmBank::searchOf(QTableView *grid) const
{
    // The search is found at the same index as its grid, and a grid that was not made here gives
    // nullptr.
    for (int i = 0; i < m_grids.size(); ++i) {
        if (m_grids.at(i).first == grid)
            return m_searches.at(i);
    }
    return nullptr;
}

void TFrmBank::prepare(Show show)
{
    // The lists are read again on each prepare and the result is reset to Cancelled, so a window
    // closed without Enter reports no pick.
    m_lists->reopen();
    setResult(Cancelled);
    showGrids(show);
}

void TFrmBank::showGrids(Show show)
{
    m_show = show;
    const bool banks = show == Show::Banks;
    DBGrid1->setVisible(banks);
    DBGrid2->setVisible(banks);
    DBGrid3->setVisible(!banks);
    setWindowTitle(banks ? QStringLiteral("ليست بانك ها و شعبه ها")
                         : QStringLiteral("نام راننده ها"));
}

void TFrmBank::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    (m_show == Show::Banks ? DBGrid1 : DBGrid3)->setFocus(Qt::OtherFocusReason);
    // Colours are set on showing as well as on each focus change.
    colourBankGrids();
}

QTableView *TFrmBank::focusedGrid() const
{
    // Walking up the parents makes focus inside a child of a grid count as that grid. With focus
    // elsewhere, the main grid of the current view is used.
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (w == DBGrid1 || w == DBGrid2 || w == DBGrid3)
            return static_cast<QTableView *>(w);
    }
    return m_show == Show::Banks ? DBGrid1 : DBGrid3;
}

void TFrmBank::colourBankGrids()
{
    QTableView *focused = focusedGrid();
    // Only the bank and branch grids are coloured. A grid whose colour is already right is
    // skipped, so setPalette is not called on every focus change.
    for (QTableView *grid : {DBGrid1, DBGrid2}) {
        QPalette p = grid->palette();
        const QColor text = grid == focused ? kFocusedText : QColor(Qt::black);
        if (p.color(QPalette::Text) == text)
            continue;
        p.setColor(QPalette::Text, text);
        grid->setPalette(p);
    }
}

void TFrmBank::ActSearch()
{
    // The search opens on column 0, each grid's only column.
    if (ColumnSearch *search = searchOf(focusedGrid()))
        search->open(0);
}

bool TFrmBank::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress &&
        (watched == DBGrid1 || watched == DBGrid2 || watched == DBGrid3)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Return and keypad Enter both pick, whatever modifiers are held.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            done(Picked);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmBank::done(int result)
{
    // Every grid's search is closed, not only the focused one.
    for (ColumnSearch *s : std::as_const(m_searches))
        s->close();
    QDialog::done(result);
}

QString TFrmBank::currentOf(BankLists::List list) const
{
    const RowSet *rows = m_lists->rows(list);
    // Returns an empty string when the list has no current row, for example when it is empty.
    return rows->currentIndex() >= 0 ? rows->text(BankLists::field(list)) : QString();
}

QString TFrmBank::currentBank() const
{
    return currentOf(BankLists::List::Banks);
}
QString TFrmBank::currentBranch() const
{
    return currentOf(BankLists::List::Branches);
}
QString TFrmBank::currentDriver() const
{
    return currentOf(BankLists::List::Drivers);
}
