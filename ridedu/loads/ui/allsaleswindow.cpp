/*
 * Shows the scale lines of the waybills that match a register filter in a read-only grid, with the
 * register totals above it and the lines' sums below it. The constructor builds the grid, both
 * label panels and the key actions. prepare() stores the register filter, opens m_lines and m_sums
 * through AllSales::open and refreshes the register totals. The sums panel repaints on each reset
 * of m_sums. The filter row sends its condition to conditionChosen, which applies it to both row
 * sets together with the register filter, so the grid and the sums stay in step. Opening a column
 * search re-sorts the lines by that column, and typing locates a line by prefix.
 */
#include "allsaleswindow.h"

#include "allsales.h"
#include "boothdata.h"
#include "columnfilterrow.h"
#include "columnfit.h"
#include "gridcsv.h"
#include "columnsearch.h"
#include "gridrowsync.h"
#include "loadreportparts.h"
#include "loadreportprint.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "windowkeys.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// The lines' grid: a running row number in the first column, quantities with their own
// decimals, and lines without an amount in blue.
class AllSalesModel : public RowSetModel
{
public:
    using RowSetModel::RowSetModel;

    // Handles four cases before falling back to the base model. An invalid index gives nothing,
    // and the first column, which has no field, shows the row number. A zero Cost colours the row
    // blue, and Amount, WeighZ and WeighK get their own display text.
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        // Only the row-number column built in buildGrid has no field. value() also gives an empty
        // field for a column out of range, so such a column is treated like the row-number column.
        const QString field = columns().value(index.column()).field;
        // The number is 1-based and follows the grid's current order: row 0 shows 1 and row 9
        // shows 10, whatever the line is.
        if (role == Qt::DisplayRole && field.isEmpty())
            return index.row() + 1;
        // Cost is read for the row whatever column is asked for, so a zero Cost turns every cell
        // of that line blue.
        if (role == Qt::ForegroundRole &&
            Money::fromVariant(
                rowSet()->valueAt(index.row(), rowSet()->fieldIndex(QStringLiteral("Cost"))))
                .isZero())
            return QColor(Qt::blue);
        if (role == Qt::DisplayRole &&
            (field == QLatin1String("Amount") || field == QLatin1String("WeighZ") ||
             field == QLatin1String("WeighK"))) {
            const QVariant v = rowSet()->valueAt(index.row(), rowSet()->fieldIndex(field));
            // A null value stays empty rather than showing 0. Amount keeps one decimal with a
            // trailing ".0" removed, so 12.0 shows 12 and 12.5 shows 12.5. The two weights are
            // formatted by LoadReportParts::quantity.
            return v.isNull()
                       ? QVariant()
                       : QVariant(field == QLatin1String("Amount")
                                      ? QString::number(v.toDouble(), 'f', 1)
                                            .remove(QRegularExpression(QStringLiteral("\\.0$")))
                                      : LoadReportParts::quantity(v.toDouble()));
        }
        return RowSetModel::data(index, role);
    }
};

// Pairs a Latin field name with its caption. The name serves both as part of the value label's
// object name and as its "field" property, which the update methods read back.
struct Figure {
    const char *field;
    QString label;
};
} // namespace

// Both row sets use the booth's database and are children of the dialog. The two connections at
// the end keep the register panel in step with the booth's shared waybill totals and the sums
// panel in step with each reset of m_sums.
AllSalesWindow::AllSalesWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_lines(new RowSet(context.booth->db(), this)),
      m_sums(new RowSet(context.booth->db(), this))
{
    setObjectName(QStringLiteral("AllSalesWindow"));
    setWindowTitle(QStringLiteral("نمايش فروش بارها"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1100, 640);
    // buildGrid creates m_grid, so it must run before m_grid is added to the layout below.
    buildGrid();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildRegisterPanel());
    layout->addWidget(m_grid, 1);
    layout->addWidget(buildSumsPanel());
    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setSizeGripEnabled(false);
    // These labels only describe the keys. The shortcuts themselves are bound in buildActions.
    for (const QString &part : {QStringLiteral("  Esc  خروج"), QStringLiteral("  F7  ماشين حساب"),
                                QStringLiteral("F5  چــاپ"), QStringLiteral("F4  فيلتر")})
        m_statusBar->addWidget(new QLabel(part, m_statusBar));
    layout->addWidget(m_statusBar);
    buildActions();
    // waybillTotals belongs to the booth, not to this window, so this panel also refreshes when
    // anything else resets those totals.
    connect(context.booth->waybillTotals, &RowSet::reset, this,
            &AllSalesWindow::updateRegisterTotals);
    connect(m_sums, &RowSet::reset, this, &AllSalesWindow::updateSums);
}

// Lays out eight figures, four to a row. Figure i goes to row i/4, with its caption in column
// (i%4)*2 and its value in the column after it. For example, the sixth figure (i=5) lands on row
// 1, in columns 2 and 3. The value labels are kept in m_registerLabels for updateRegisterTotals.
QWidget *AllSalesWindow::buildRegisterPanel()
{
    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PanelTop"));
    auto *grid = new QGridLayout(panel);
    const Figure figures[] = {
        {"weighc", QStringLiteral("جمع وزن مركز/ناخالص : ")},
        {"weighm", QStringLiteral("جمع وزن ميدان/خالص : ")},
        {"keraye", QStringLiteral("جمع كرايه ها : ")},
        {"anotherCost", QStringLiteral("جمع ساير هزينه ها : ")},
        {"Komisiun", QStringLiteral("جمع كميسيون ها : ")},
        {"Safi", QStringLiteral("جمع صافي ها : ")},
        {"Tedad", QStringLiteral("جمع تعداد : ")},
        {"Takhliye", QStringLiteral("جمع كارگري (تخليه) : ")},
    };
    int i = 0;
    for (const Figure &f : figures) {
        auto *value = new QLabel(panel);
        value->setObjectName(QStringLiteral("Bar_") + QLatin1String(f.field));
        value->setProperty("field", QString::fromLatin1(f.field));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(110);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
        grid->addWidget(new QLabel(f.label, panel), i / 4, (i % 4) * 2);
        grid->addWidget(value, i / 4, (i % 4) * 2 + 1);
        m_registerLabels << value;
        ++i;
    }
    auto *buttons = new QHBoxLayout;
    // An entry with a null slot closes the dialog through reject. The other buttons run the same
    // slots as their keys.
    const struct {
        const char *name;
        QString caption;
        void (AllSalesWindow::*run)();
    } list[] = {
        {"BtnExit", QStringLiteral("خروج"), nullptr},
        {"BtnCalculator", QStringLiteral("ماشين حساب"), &AllSalesWindow::actCalculator},
        {"BtnPrint", QStringLiteral("چــاپ"), &AllSalesWindow::actPrint},
        {"BtnFilter", QStringLiteral("فيلتر"), &AllSalesWindow::actFilter},
    };
    for (const auto &b : list) {
        auto *button = new QPushButton(b.caption, panel);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setAutoDefault(false);
        // With no auto-default and no focus, a click leaves keyboard focus in the grid, and Enter
        // never presses a button.
        button->setFocusPolicy(Qt::NoFocus);
        if (b.run)
            connect(button, &QPushButton::clicked, this, b.run);
        else
            connect(button, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(button);
    }
    // This finds the button by the object name set in the loop above, so renaming BtnPrint there
    // breaks this line.
    findChild<QPushButton *>(QStringLiteral("BtnPrint"))->setToolTip(QStringLiteral("چاپ"));
    buttons->addStretch();
    // Row 2 lies below the two figure rows and spans all eight label and value columns.
    grid->addLayout(buttons, 2, 0, 1, 8);
    return panel;
}

// Uses the same layout as the register panel, but five to a row, so the ten figures fill rows 0
// and 1. For example, i=7 goes to row 1, in columns 4 and 5. The "Sum_" prefix keeps these names
// apart from the "Bar_" labels, which sumLabel and registerLabel rely on.
QWidget *AllSalesWindow::buildSumsPanel()
{
    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PanelSum"));
    auto *grid = new QGridLayout(panel);
    const Figure figures[] = {
        {"SumSafi", QStringLiteral("جمع كل فروش صافي")},
        {"S", QStringLiteral("جمع كل فروش")},
        {"Z", QStringLiteral("جمع ناخالص")},
        {"K", QStringLiteral("جمع خالص")},
        {"N", QStringLiteral("جمع فروش نقدي")},
        {"g", QStringLiteral("كارگري")},
        {"t", QStringLiteral("تعداد كل")},
        {"T1", QStringLiteral("جمع تخفيف")},
        {"t2", QStringLiteral("جمع تخفيف بار")},
        {"AVGFI", QStringLiteral("فـي ميانگين")},
    };
    int i = 0;
    for (const Figure &f : figures) {
        auto *value = new QLabel(panel);
        value->setObjectName(QStringLiteral("Sum_") + QLatin1String(f.field));
        value->setProperty("field", QString::fromLatin1(f.field));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(110);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
        grid->addWidget(new QLabel(f.label, panel), i / 5, (i % 5) * 2);
        grid->addWidget(value, i / 5, (i % 5) * 2 + 1);
        m_sumLabels << value;
        ++i;
    }
    return panel;
}

// Column 0 is the row number, with an empty field. Columns 1 to n follow AllSales::filterColumns
// in order, and Comment and NoMachin come last. Each filter column gets a kind by its field: DateR
// is a date, Fi, Cost, Takhfif and NaghdPar are money, other text columns are text, and the rest
// are numbers.
void AllSalesWindow::buildGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_model = new AllSalesModel(m_lines, this);
    using K = RowSetModel::Kind;
    QList<RowSetModel::Column> columns{{QString(), QStringLiteral("رديف"), K::Number, false}};
    for (const ColumnFilter::Column &c : AllSales::filterColumns()) {
        const bool money = c.field == QLatin1String("Fi") || c.field == QLatin1String("Cost") ||
                           c.field == QLatin1String("Takhfif") ||
                           c.field == QLatin1String("NaghdPar");
        const K kind = c.field == QLatin1String("DateR") ? K::Date
                       : money                           ? K::Money
                       : c.isText                        ? K::Text
                                                         : K::Number;
        columns.append({c.field, c.title, kind, false});
    }
    columns.append({QStringLiteral("Comment"), QStringLiteral("توضيحات"), K::Text, false});
    columns.append({QStringLiteral("NoMachin"), QStringLiteral("شماره ماشين"), K::Text, false});
    m_model->setColumns(columns);
    m_grid->setModel(m_model);
    ColumnFit::install(m_grid);
    GridCsv::install(m_grid, m_context.prompter, QStringLiteral("فروش كل"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Widths are set by position. Column 3 is the third filter column, because column 0 holds the
    // row number.
    m_grid->setColumnWidth(0, 45);
    m_grid->setColumnWidth(3, 150);
    new GridRowSync(m_grid, m_lines);

    // The filter row sits under columns 1 to n, the filter columns only. The row-number column and
    // the two trailing columns get no filter box. For example, with three filter columns, under is
    // {1, 2, 3}.
    QList<int> under;
    for (int c = 1; c <= AllSales::filterColumns().size(); ++c)
        under << c;
    m_filterRow = new ColumnFilterRow(
        m_grid,
        ColumnFilter(m_context.booth->db(), QStringLiteral("Mizan"), AllSales::filterColumns()),
        under);
    connect(m_filterRow, &ColumnFilterRow::changed, this, &AllSalesWindow::conditionChosen);

    m_search = new ColumnSearch(m_grid);
    // Opening a search on a column re-sorts the lines by its field and requeries them. The
    // row-number column has no field and leaves the order as it is.
    connect(m_search, &ColumnSearch::opened, this, [this](int column) {
        const QString field = m_model->columns().value(column).field;
        if (field.isEmpty())
            return;
        m_lines->setOrderBy(field);
        m_lines->requery();
    });
    // A prefix locate moves to a line whose field starts with the typed text. Empty text, or the
    // row-number column, does nothing.
    connect(m_search, &ColumnSearch::searched, this, [this](int column, const QString &text) {
        const QString field = m_model->columns().value(column).field;
        if (!field.isEmpty() && !text.isEmpty())
            m_lines->locate(field, text, RowSet::Prefix);
    });
    // Focus returns to the grid only while the dialog is visible.
    connect(m_search, &ColumnSearch::closed, this, [this] {
        if (isVisible())
            m_grid->setFocus(Qt::OtherFocusReason);
    });
}

void AllSalesWindow::buildActions()
{
    // Escape, F7, F5 and F4 run the same slots as the four buttons of the register panel.
    addWindowKeys<AllSalesWindow>(
        this, {{"ActExit", QKeySequence(Qt::Key_Escape), &AllSalesWindow::reject},
               {"ActCalculator", QKeySequence(Qt::Key_F7), &AllSalesWindow::actCalculator},
               {"ActPrint", QKeySequence(Qt::Key_F5), &AllSalesWindow::actPrint},
               {"ActFilter", QKeySequence(Qt::Key_F4), &AllSalesWindow::actFilter}});
    // Lines are never deleted from this view.
    addWindowKey(this, "ActDelete", QKeySequence(Qt::CTRL | Qt::Key_Delete), [] {});
}

// Clears any earlier line condition, so a new register filter starts without one. If the filter
// row is already showing, it is reset to the register condition alone. The register panel is
// refreshed here as well as on each reset of the totals.
void AllSalesWindow::prepare(const QString &registerFilter)
{
    m_registerFilter = registerFilter;
    m_condition.clear();
    // Both row sets are opened with the same register filter, so the lines and their sums describe
    // the same waybills.
    AllSales::open(*m_lines, *m_sums, registerFilter);
    if (m_filterRow->isShown())
        m_filterRow->show(AllSales::registerCondition(registerFilter));
    updateRegisterTotals();
}

int AllSalesWindow::showFor(const QString &registerFilter)
{
    prepare(registerFilter);
    return exec();
}

void AllSalesWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each time the dialog is shown, keyboard focus starts in the grid.
    m_grid->setFocus(Qt::OtherFocusReason);
}

bool AllSalesWindow::filterRowOn() const
{
    return m_filterRow->isShown();
}

QLabel *AllSalesWindow::sumLabel(const QString &field) const
{
    // Looks the label up by object name: sumLabel("AVGFI") finds "Sum_AVGFI". An unknown field
    // gives null.
    return findChild<QLabel *>(QStringLiteral("Sum_") + field);
}

QLabel *AllSalesWindow::registerLabel(const QString &field) const
{
    return findChild<QLabel *>(QStringLiteral("Bar_") + field);
}

// When the totals are closed or empty, each label is given a null value to format. Fields starting
// with "weigh" (weighc, weighm) and Tedad are shown as quantities, and the others as money.
void AllSalesWindow::updateRegisterTotals()
{
    RowSet *totals = m_context.booth->waybillTotals;
    for (QLabel *label : std::as_const(m_registerLabels)) {
        const QString f = label->property("field").toString();
        const QVariant v = totals->isOpen() && totals->count() > 0 ? totals->value(f) : QVariant();
        const bool quantity = f.startsWith(QLatin1String("weigh")) || f == QLatin1String("Tedad");
        label->setText(quantity ? LoadReportParts::quantity(v.toDouble())
                                : Money::fromVariant(v).format());
    }
}

// Reads the current record of m_sums. When m_sums is closed or has no current record, each label
// gets a null value. Z, K and t are quantities. Every other field is money, rounded half-even
// before formatting.
void AllSalesWindow::updateSums()
{
    for (QLabel *label : std::as_const(m_sumLabels)) {
        const QString f = label->property("field").toString();
        const QVariant v =
            m_sums->isOpen() && m_sums->currentIndex() >= 0 ? m_sums->value(f) : QVariant();
        const bool quantity =
            f == QLatin1String("Z") || f == QLatin1String("K") || f == QLatin1String("t");
        // The average price is shown to the rial.
        label->setText(quantity ? LoadReportParts::quantity(v.toDouble())
                                : Money::fromVariant(v).roundedHalfEven().format());
    }
}

// Keeps the condition so that actFilter can show it again. It then reapplies the condition, with
// the register filter, to both the lines and the sums, so the sums match what the grid shows.
void AllSalesWindow::conditionChosen(const QString &condition)
{
    m_condition = condition;
    AllSales::applyCondition(*m_lines, *m_sums, m_registerFilter, condition);
}

// F4 toggles the filter row. Hiding it leaves the current condition in force. Showing it presets
// the row with the register condition and, when one is set, the line condition joined by " And ",
// as in "A And B".
void AllSalesWindow::actFilter()
{
    if (m_filterRow->isShown()) {
        m_filterRow->hide();
        return;
    }
    QString current = AllSales::registerCondition(m_registerFilter);
    if (!m_condition.isEmpty())
        current += QStringLiteral(" And ") + m_condition;
    m_filterRow->show(current);
}

void AllSalesWindow::actPrint()
{
    // Prints whatever m_lines and m_sums currently hold, so the printout follows the active filter
    // and order.
    LoadReportPrint::printSales(*m_lines, *m_sums, m_context, this);
}

void AllSalesWindow::actCalculator()
{
    // The calculator is optional in the context. Without it, F7 and the button do nothing.
    if (m_context.openCalculator)
        m_context.openCalculator();
}
