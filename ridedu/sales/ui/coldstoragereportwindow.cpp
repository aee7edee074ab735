/*
 * Shows a read-only report of loads going into and out of cold stores. Two code lists, stores and
 * gardens, each begin with an "all" row. Moving the current row in either list calls showLoads.
 * showLoads has ColdStorageReport fill m_in and m_out for the chosen codes, then writes nine
 * figures: the count, gross and net for loads in, for loads out, and for what remains. The lists
 * are read only when refresh runs (Ctrl+R), and print sends the same two row sets with the chosen
 * names.
 */
#include "coldstoragereportwindow.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "coldstorageprintouts.h"
#include "coldstoragereport.h"
#include "columnfit.h"
#include "loadreportparts.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "salesprint.h"
#include "windowkeys.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{
using K = RowSetModel::Kind;

// A code list with "همه" (every one) first.
QString listSelect(const QString &table)
{
    // Sort 0 keeps the "all" row first, and its null Code reaches showLoads as the store or garden
    // code. The other rows follow in code order.
    return QStringLiteral("select 0 as Sort, null as Code, 'همه' as Name union all "
                          "select 1, Code, Name from %1 order by 1, 2")
        .arg(table);
}
} // namespace

ColdStorageReportWindow::ColdStorageReportWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_stores(new RowSet(context.booth->db(), this)),
      m_gardens(new RowSet(context.booth->db(), this)), m_in(new RowSet(context.booth->db(), this)),
      m_out(new RowSet(context.booth->db(), this))
{
    setObjectName(QStringLiteral("ColdStorageReportWindow"));
    setWindowTitle(QStringLiteral("نمايش گزارشات سردخانه ها"));
    setLayoutDirection(Qt::RightToLeft);
    // Only the selects are set here; the list rows are read when refresh runs.
    m_stores->setSelect(listSelect(QStringLiteral("Spring")));
    m_gardens->setSelect(listSelect(QStringLiteral("Garden")));
    m_storeGrid = listGrid(m_stores, QStringLiteral("نــام سـردخـانـه"));
    m_storeGrid->setObjectName(QStringLiteral("stores"));
    m_gardenGrid = listGrid(m_gardens, QStringLiteral("نــام بـاغ"));
    m_gardenGrid->setObjectName(QStringLiteral("gardens"));

    auto *lists = new QVBoxLayout;
    lists->addWidget(m_storeGrid, 1);
    lists->addWidget(m_gardenGrid, 1);
    auto *panes = new QHBoxLayout;
    const QStringList prefixes = {QStringLiteral("In"), QStringLiteral("Out")};
    const QStringList titles = {QStringLiteral("ورودي"), QStringLiteral("خروجي")};
    // Pane 0 shows m_in and pane 1 shows m_out. Their total labels are named with the In or Out
    // prefix followed by Count, Gross or Net.
    for (int p = 0; p < 2; ++p) {
        auto *box = new QGroupBox(titles[p], this);
        box->setObjectName(prefixes[p]);
        auto *boxLayout = new QVBoxLayout(box);
        boxLayout->addWidget(loadsGrid(p == 0 ? m_in : m_out), 1);
        auto *sums = new QHBoxLayout;
        for (const auto &[name, caption] : {std::pair{"Count", QStringLiteral("جمع تعداد : ")},
                                            std::pair{"Gross", QStringLiteral("جمع ناخالص : ")},
                                            std::pair{"Net", QStringLiteral("جمع خالص : ")}}) {
            sums->addWidget(new QLabel(caption, box));
            auto *value = new QLabel(box);
            value->setObjectName(prefixes[p] + QString::fromLatin1(name));
            value->setFrameShape(QFrame::Panel);
            value->setFrameShadow(QFrame::Sunken);
            value->setMinimumWidth(70);
            sums->addWidget(value);
            // m_figures receives In count, gross and net, then the three Out labels, then the
            // three remaining labels below. This is the same order as the values list in
            // showLoads.
            m_figures << value;
        }
        boxLayout->addLayout(sums);
        panes->addWidget(box, 1);
    }
    auto *left = new QHBoxLayout;
    for (const auto &[name, caption] : {std::pair{"LeftCount", QStringLiteral("مانده تعداد : ")},
                                        std::pair{"LeftGross", QStringLiteral("مانده ناخالص : ")},
                                        std::pair{"LeftNet", QStringLiteral("مانده خالص : ")}}) {
        left->addWidget(new QLabel(caption, this));
        auto *value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(name));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(70);
        left->addWidget(value);
        m_figures << value;
    }
    left->addStretch(1);

    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    using T = ColdStorageReportWindow;
    addToolKeys<T>(
        this, bar,
        {{"ActExit", QStringLiteral("خروج"), {QKeySequence(Qt::Key_Escape)}, &T::reject, true},
         {"ActRefresh",
          QStringLiteral("بازسازي"),
          {QKeySequence(Qt::CTRL | Qt::Key_R)},
          &T::refresh,
          true},
         {"ActPrint", QStringLiteral(" چاپ "), {QKeySequence(Qt::Key_F5)}, &T::print, true}});
    auto *body = new QHBoxLayout;
    body->addLayout(lists);
    body->addLayout(panes, 1);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(bar);
    outer->addLayout(body, 1);
    outer->addLayout(left);
    resize(1200, 560);
}

QTableView *ColdStorageReportWindow::listGrid(RowSet *rows, const QString &title)
{
    auto *grid = new QTableView(this);
    auto *model = new RowSetModel(rows, grid);
    model->setColumns(
        {{"Code", QStringLiteral("كــد"), K::Number, false}, {"Name", title, K::Text, false}});
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->setColumnWidth(0, 50);
    grid->setMaximumWidth(260);
    // Both lists share this handler. It moves the list's row set to the chosen row, then redraws
    // both panes for the current store and garden.
    connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this, rows](const QModelIndex &now) {
                rows->setCurrentIndex(now.row());
                showLoads();
            });
    return grid;
}

QTableView *ColdStorageReportWindow::loadsGrid(RowSet *rows)
{
    auto *grid = new QTableView(this);
    auto *model = new RowSetModel(rows, grid);
    model->setColumns({{"DateR", QStringLiteral("تاريخ"), K::Date, false},
                       {"NoBarname", QStringLiteral("شماره بارنامه"), K::Text, false},
                       {"KalaName", QStringLiteral("نـوع جـنـس"), K::Text, false},
                       {"BasteName", QStringLiteral("نوع بسته بندي"), K::Text, false},
                       {"Tedad", QStringLiteral("تـعـداد"), K::Number, false},
                       {"WeighC", QStringLiteral("نـاخـالـص"), K::Number, false},
                       {"WeighM", QStringLiteral("خـالـص"), K::Number, false}});
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->hide();
    // Holds one width for each column in the setColumns list above, so a new column needs a width
    // here as well.
    const int widths[] = {70, 80, 90, 90, 50, 60, 60};
    for (int c = 0; c < model->columnCount(); ++c)
        grid->setColumnWidth(c, widths[c]);
    ColumnFit::install(grid);
    return grid;
}

void ColdStorageReportWindow::refresh()
{
    for (RowSet *r : {m_stores, m_gardens})
        r->isOpen() ? r->requery() : r->open();
    for (QTableView *g : {m_storeGrid, m_gardenGrid}) {
        // When no row is current, the first row (the "all" row) is selected. Setting it fires
        // currentRowChanged, which also calls showLoads, so the loads may be prepared more than
        // once here.
        if (g->model()->rowCount() > 0 && !g->currentIndex().isValid())
            g->setCurrentIndex(g->model()->index(0, 0));
    }
    showLoads();
}

void ColdStorageReportWindow::showLoads()
{
    // A list with no current row gives a null code, the same as the "all" row.
    const QVariant store =
        m_stores->currentIndex() >= 0 ? m_stores->value(QStringLiteral("Code")) : QVariant();
    const QVariant garden =
        m_gardens->currentIndex() >= 0 ? m_gardens->value(QStringLiteral("Code")) : QVariant();
    ColdStorageReport::prepareIn(*m_in, store, garden);
    ColdStorageReport::prepareOut(*m_out, store, garden);
    const auto in = ColdStorageReport::totalsOf(*m_in);
    const auto out = ColdStorageReport::totalsOf(*m_out);
    const auto left = ColdStorageReport::remaining(in, out);
    const QList<double> values = {in.count, in.gross,   in.net,     out.count, out.gross,
                                  out.net,  left.count, left.gross, left.net};
    // values and m_figures follow the same order, and both hold nine entries.
    for (int i = 0; i < values.size(); ++i)
        m_figures[i]->setText(LoadReportParts::quantity(values[i]));
}

QString ColdStorageReportWindow::chosenName(RowSet *list) const
{
    // Empty when no row is current. The "all" row returns its own name.
    return list->currentIndex() >= 0 ? list->text(QStringLiteral("Name")) : QString();
}

void ColdStorageReportWindow::print()
{
    const ReportStamp stamp =
        LoadReportParts::stamp(BoothSettings::load(), m_context.workingDateText(),
                               QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    SalesPrint::send(ColdStoragePrintouts::storeReport(*m_in, *m_out, chosenName(m_stores),
                                                       chosenName(m_gardens), stamp),
                     true, this, m_context.prompter);
}

QString ColdStorageReportWindow::figureText(const QString &name) const
{
    // Finds a figure label by its object name, such as "InGross" or "LeftNet"; a name that matches
    // no label gives an empty string.
    for (QLabel *l : m_figures) {
        if (l->objectName() == name)
            return l->text();
    }
    return QString();
}
