/*
 * Shows the booth's profit and loss for a period in three lists and its balance sheet as of a date
 * in a fourth. Leaving the from box puts the working date in the to box; leaving the to box
 * computes the profit and loss into m_profit, and leaving the date box computes the balance sheet
 * into m_sheet, each replacing what is held only on success. showProfit and showSheet refill the
 * models from those members, and F5 prints the sheet held with the date it was computed for.
 * openFromMenu clears all lists and totals before showing the window modally.
 */
#include "worksummarywindow.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "columnfit.h"
#include "dateedit.h"
#include "enternavigation.h"
#include "leavewatcher.h"
#include "personslistreport.h"
#include "reportdocument.h"
#include "reportpreview.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

namespace
{
// Column 0 carries the title in all four models and takes the spare width; rows cannot be edited
// and are selected whole.
QTableView *readOnlyGrid(QWidget *parent, QStandardItemModel *model)
{
    auto *grid = new QTableView(parent);
    grid->setModel(model);
    ColumnFit::install(grid);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->verticalHeader()->hide();
    return grid;
}

// Amounts get their own alignment, apart from the title column.
QStandardItem *amount(Money m)
{
    auto *item = new QStandardItem(m.format());
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

// Replaces every row; each line gives a title and its cost, matching the two-column models.
void fill(QStandardItemModel *model, const QList<WorkSummary::Line> &lines)
{
    model->removeRows(0, model->rowCount());
    for (const WorkSummary::Line &l : lines)
        model->appendRow({new QStandardItem(l.name), amount(l.cost)});
}
} // namespace

WorkSummaryWindow::WorkSummaryWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("WorkSummaryWindow"));
    setWindowTitle(QStringLiteral("نمايش كاركرد حجره به صورت کلي"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    // The default preview; setPreview replaces it, and print() goes only through this member.
    m_preview = [this](const ReportDocument &doc) { ReportPreview::show(doc, this); };
    buildControls();
    EnterNavigation::install(this);
    addWindowKey(this, "ActPrint", QKeySequence(Qt::Key_F5), [this] { print(); });
    addWindowKey(this, "ActCalculator", QKeySequence(Qt::Key_F7), [this] {
        if (m_context.openCalculator)
            m_context.openCalculator();
    });
}

void WorkSummaryWindow::buildControls()
{
    m_fromBox = new DateEdit(this);
    m_toBox = new DateEdit(this);
    m_dateBox = new DateEdit(this);
    // A box also loses the focus as the window closes: nothing is computed then.
    LeaveWatcher::watch(m_fromBox, [this] {
        if (isVisible())
            fromLeft();
    });
    LeaveWatcher::watch(m_toBox, [this] {
        if (isVisible())
            toLeft();
    });
    LeaveWatcher::watch(m_dateBox, [this] {
        if (isVisible())
            dateLeft();
    });

    m_expenses = new QStandardItemModel(0, 2, this);
    m_expenses->setHorizontalHeaderLabels(
        {QStringLiteral("عنوان هزينه اي"), QStringLiteral("مبلغ")});
    m_incomes = new QStandardItemModel(0, 2, this);
    m_incomes->setHorizontalHeaderLabels(
        {QStringLiteral("عـنـوان درآمـد"), QStringLiteral("جـمـع مـبـلـغ")});
    m_partners = new QStandardItemModel(0, 2, this);
    m_partners->setHorizontalHeaderLabels(
        {QStringLiteral("نـام شـرکا"), QStringLiteral("مـبـلـغ برداشتي")});
    m_lines = new QStandardItemModel(0, 3, this);
    m_lines->setHorizontalHeaderLabels({QStringLiteral("عـــنـــوان"),
                                        QStringLiteral("بــــدهــكــار"),
                                        QStringLiteral("بـــســـتــانــكــار")});
    m_expenseGrid = readOnlyGrid(this, m_expenses);
    m_incomeGrid = readOnlyGrid(this, m_incomes);
    m_partnerGrid = readOnlyGrid(this, m_partners);
    m_sheetGrid = readOnlyGrid(this, m_lines);
    // These three lists never take the focus, so it moves only between the date boxes and the
    // sheet list.
    for (QTableView *g : {m_expenseGrid, m_incomeGrid, m_partnerGrid})
        g->setFocusPolicy(Qt::NoFocus);
    // Leaving the sheet's list goes back to the period.
    LeaveWatcher::watch(m_sheetGrid, [this] {
        if (isVisible() && !LeaveWatcher::busy())
            m_fromBox->setFocus();
    });

    // Without text the label starts empty, as the total and result labels do.
    auto label = [this](const QString &text = QString()) { return new QLabel(text, this); };
    m_expenseTotal = label();
    m_incomeTotal = label();
    m_partnerTotal = label();
    m_net = label();
    m_share = label();
    m_bedTotal = label();
    m_besTotal = label();

    auto *period = new QHBoxLayout;
    period->addWidget(label(QStringLiteral("از تاريخ : ")));
    period->addWidget(m_fromBox);
    period->addWidget(label(QStringLiteral("تا تاريخ : ")));
    period->addWidget(m_toBox);
    period->addWidget(label(QStringLiteral("گزارش سود و زيان----->>>")));
    period->addStretch(1);
    auto *close = new QPushButton(QStringLiteral("خــروج"), this);
    // The close button takes no focus and is not pressed by Enter; only a click or the window's
    // own closing leaves.
    close->setAutoDefault(false);
    close->setFocusPolicy(Qt::NoFocus);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    period->addWidget(close);

    auto *lists = new QGridLayout;
    lists->addWidget(m_expenseGrid, 0, 0);
    lists->addWidget(m_incomeGrid, 0, 1);
    lists->addWidget(m_partnerGrid, 0, 2);
    // Puts a caption and its value under the list of the given column, in the row below the lists.
    auto total = [&](const QString &caption, QLabel *value, int column) {
        auto *row = new QHBoxLayout;
        row->addWidget(label(caption));
        row->addWidget(value, 1);
        lists->addLayout(row, 1, column);
    };
    total(QStringLiteral("جـمـع هزينه ها : "), m_expenseTotal, 0);
    total(QStringLiteral("جمع درآمد ها : "), m_incomeTotal, 1);
    total(QStringLiteral("جمع برداشتي ها : "), m_partnerTotal, 2);
    auto *result = new QHBoxLayout;
    result->addWidget(label(QStringLiteral("کارکرد خالص--->>")));
    result->addWidget(m_net);
    result->addSpacing(40);
    result->addWidget(label(QStringLiteral("سهم هر نفر---->>")));
    result->addWidget(m_share);
    result->addStretch(1);

    auto *top = new QGroupBox(this);
    auto *topLayout = new QVBoxLayout(top);
    topLayout->addLayout(period);
    topLayout->addLayout(lists, 1);
    topLayout->addLayout(result);

    auto *bottom = new QGroupBox(this);
    auto *bottomLayout = new QVBoxLayout(bottom);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(label(QStringLiteral("كاركرد کلي تا تاريخ : ")));
    dateRow->addWidget(m_dateBox);
    dateRow->addStretch(1);
    bottomLayout->addLayout(dateRow);
    bottomLayout->addWidget(m_sheetGrid, 1);
    auto *sums = new QHBoxLayout;
    sums->addWidget(label(QStringLiteral("جمع بدهكاري : ")));
    sums->addWidget(m_bedTotal);
    sums->addSpacing(40);
    sums->addWidget(label(QStringLiteral("جمع بستانكاري : ")));
    sums->addWidget(m_besTotal);
    sums->addStretch(1);
    bottomLayout->addLayout(sums);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top, 1);
    layout->addWidget(bottom, 1);
    resize(900, 700);
}

void WorkSummaryWindow::clearLists()
{
    for (QStandardItemModel *m : {m_expenses, m_incomes, m_partners, m_lines})
        m->removeRows(0, m->rowCount());
    for (QLabel *l :
         {m_expenseTotal, m_incomeTotal, m_partnerTotal, m_net, m_share, m_bedTotal, m_besTotal})
        l->clear();
    // The held results are reset too, so a print right after opening has no sheet lines.
    m_profit = WorkSummary::ProfitAndLoss();
    m_sheet = WorkSummary::BalanceSheet();
}

void WorkSummaryWindow::openFromMenu()
{
    clearLists();
    m_fromBox->setFocus();
    exec();
}

void WorkSummaryWindow::fromLeft()
{
    // Only a from date that is filled in puts the working date in the to box, replacing what was
    // there.
    if (!m_fromBox->isEmptyDate())
        m_toBox->setDateText(m_context.workingDateText());
}

void WorkSummaryWindow::toLeft()
{
    // The period used is the one period() returns; the boxes show it only when both were empty,
    // otherwise they keep what was typed.
    const auto [from, to] = WorkSummary::period(m_fromBox->dateText(), m_toBox->dateText(),
                                                m_context.workingDateText());
    if (m_fromBox->isEmptyDate() && m_toBox->isEmptyDate()) {
        m_fromBox->setDateText(from);
        m_toBox->setDateText(to);
    }
    // Computed into a local so that a failure leaves m_profit as it was.
    WorkSummary::ProfitAndLoss profit;
    // On a failure the lists keep what they showed.
    if (!WorkSummary::profitAndLoss(m_context.booth->db(), from, to, &profit))
        return;
    m_profit = profit;
    showProfit();
}

void WorkSummaryWindow::showProfit()
{
    fill(m_expenses, m_profit.expenses);
    fill(m_incomes, m_profit.incomes);
    fill(m_partners, m_profit.partners);
    m_expenseTotal->setText(m_profit.expenseTotal.format());
    m_incomeTotal->setText(m_profit.incomeTotal.format());
    m_partnerTotal->setText(m_profit.partnerTotal.format());
    m_net->setText(m_profit.net().format());
    // Without a share the label is left empty rather than showing a figure.
    const std::optional<Money> share = m_profit.share();
    m_share->setText(share ? share->format() : QString());
}

void WorkSummaryWindow::dateLeft()
{
    // An empty box is filled with the working date, so the sheet is always computed for a date
    // shown in the box.
    if (m_dateBox->isEmptyDate())
        m_dateBox->setDateText(m_context.workingDateText());
    WorkSummary::BalanceSheet sheet;
    if (!WorkSummary::balanceSheet(m_context.booth->db(), m_dateBox->dateText(), &sheet))
        return;
    m_sheet = sheet;
    // The date is kept only with a computed sheet, so the printout's date always belongs to the
    // sheet it prints.
    m_sheetDate = m_dateBox->dateText();
    showSheet();
}

void WorkSummaryWindow::showSheet()
{
    // The sheet list is rebuilt from m_sheet alone, three columns per line, and the two totals
    // come from the sheet, not from the rows listed.
    m_lines->removeRows(0, m_lines->rowCount());
    for (const WorkSummary::SheetLine &l : m_sheet.lines)
        m_lines->appendRow({new QStandardItem(l.name), amount(l.bed), amount(l.bes)});
    m_bedTotal->setText(m_sheet.bedTotal.format());
    m_besTotal->setText(m_sheet.besTotal.format());
}

void WorkSummaryWindow::print()
{
    // Prints the sheet last computed, not what the date box holds now, stamped with the current
    // time.
    ReportDocument doc = WorkSummary::sheetPrintout(
        m_sheet, m_sheetDate, QTime::currentTime().toString(QStringLiteral("hh:mm")));
    doc.titleBand.heading = PersonsListReport::boothHeading(BoothSettings::load());
    m_preview(doc);
}
