/*
 * Lists the gardens with the names of their expense and owner persons, and shows seven money
 * totals for the current garden beside the list, with a toolbar to close, requery and print.
 * Selecting a row moves the row set's cursor and recomputes the figures through GardenReport::of.
 * A reset of the row set puts the grid's current row back on the cursor. The grid stays empty
 * until refresh opens the query, and the figures are formatted from a default-constructed Figures
 * until a row is current.
 */
#include "gardenreportwindow.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "coldstorage.h"
#include "coldstorageprintouts.h"
#include "columnfit.h"
#include "loadreportparts.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "salesprint.h"
#include "windowkeys.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QTime>
#include <QToolBar>
#include <QVBoxLayout>

GardenReportWindow::GardenReportWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_gardens(new RowSet(context.booth->db(), this))
{
    setObjectName(QStringLiteral("GardenReportWindow"));
    setWindowTitle(QStringLiteral("نمايش گزارشات سود و زيان باغات"));
    setLayoutDirection(Qt::RightToLeft);
    // Both person joins are left joins, so a garden with no expense person or owner is still
    // listed, with an empty name. NoPerson and CodeSaheb are selected for the figure lookup, not
    // for display.
    m_gardens->setSelect(QStringLiteral(
        "select g.Code, g.Name, g.NoPerson, g.CodeSaheb, e.NameFamily as ExpenseName, "
        "o.NameFamily as OwnerName from Garden g "
        "left join Person e on e.NoPerson = g.NoPerson "
        "left join Person o on o.NoPerson = g.CodeSaheb order by g.Code"));
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    auto *model = new RowSetModel(m_gardens, this);
    using K = RowSetModel::Kind;
    // Only three of the six selected fields are shown, and the model reads them from the row set
    // by field name.
    model->setColumns({{"Name", QStringLiteral("نــام"), K::Text, false},
                       {"ExpenseName", QStringLiteral("عـنـوان مـخـارج"), K::Text, false},
                       {"OwnerName", QStringLiteral("عـنـوان فـروش"), K::Text, false}});
    m_grid->setModel(model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    ColumnFit::install(m_grid);
    // Keeps the row set's cursor in step with the grid, because showFigures reads NoPerson and
    // CodeSaheb from the cursor row, not from the view.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) {
                m_gardens->setCurrentIndex(now.row());
                showFigures();
            });
    // After the row set resets, the view's current index is set from the row set's current row, so
    // the highlighted row and the figures agree. A negative index leaves the grid without a
    // current row.
    connect(m_gardens, &RowSet::reset, this, [this] {
        if (m_gardens->currentIndex() >= 0)
            m_grid->setCurrentIndex(m_grid->model()->index(m_gardens->currentIndex(), 0));
    });
    auto *figures = new QGridLayout;
    // The first of each pair names the value label, which is how figure() and figureText() find
    // it. m_figures is filled in this order and showFigures fills it by position, so this list and
    // its values list must stay in the same order.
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
        auto *value = new QLabel(this);
        value->setObjectName(names[i].first);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(130);
        value->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_figures << value;
        figures->addWidget(value, i, 1);
    }
    // The stretch below the last row keeps the seven figures packed at the top.
    figures->setRowStretch(names.size(), 1);
    auto *bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    using T = GardenReportWindow;
    addToolKeys<T>(
        this, bar,
        {{"ActExit", QStringLiteral("خروج"), {QKeySequence(Qt::Key_Escape)}, &T::reject, true},
         {"ActRefresh",
          QStringLiteral("بازسازي"),
          {QKeySequence(Qt::CTRL | Qt::Key_R)},
          &T::refresh,
          true},
         {"ActPrint", QStringLiteral(" چاپ "), {QKeySequence(Qt::Key_F5)}, &T::print, true}});
    auto *layout = new QHBoxLayout;
    layout->addWidget(m_grid, 1);
    layout->addLayout(figures);
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(bar);
    outer->addLayout(layout, 1);
    resize(820, 380);
}

// The first call opens the query and later calls requery it. The figures are redrawn after either,
// since the cursor row may now hold other values.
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
    GardenReport::Figures f;
    // With no current garden the default Figures are shown, so the labels never keep another
    // garden's totals.
    if (m_gardens->currentIndex() >= 0)
        f = GardenReport::of(m_context.booth->db(), m_gardens->value(QStringLiteral("NoPerson")),
                             m_gardens->value(QStringLiteral("CodeSaheb")));
    const QList<Money> values = {f.forosh, f.keraye, f.komisiun, f.anotherCost,
                                 f.safi,   f.hazine, f.sood};
    for (int i = 0; i < values.size(); ++i)
        m_figures[i]->setText(values[i].format());
    // The last label is the profit-or-loss figure: blue when f.profitable() holds, red otherwise.
    m_figures.last()->setStyleSheet(f.profitable() ? QStringLiteral("color: #0000ff")
                                                   : QStringLiteral("color: #ff0000"));
}

void GardenReportWindow::print()
{
    // The stamp takes the working date from the context but the current wall-clock time.
    const ReportStamp stamp =
        LoadReportParts::stamp(BoothSettings::load(), m_context.workingDateText(),
                               QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    // Prints every garden straight from the database, whatever row is selected in the grid.
    SalesPrint::send(ColdStoragePrintouts::gardens(m_context.booth->db(), stamp), true, this,
                     m_context.prompter);
}

// Searches the seven labels linearly by object name and returns null for an unknown name.
QLabel *GardenReportWindow::figure(const QString &name) const
{
    for (QLabel *l : m_figures) {
        if (l->objectName() == name)
            return l;
    }
    return nullptr;
}

QString GardenReportWindow::figureText(const QString &name) const
{
    QLabel *l = figure(name);
    return l ? l->text() : QString();
}
