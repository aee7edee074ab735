/*
 * Shows the partnership settlement of the current waybill in a dialog: edit boxes bound to the
 * waybill record, a per-produce breakdown grid, the load's sums and the cost and share figures.
 * prepare() puts the load's sums into the rules object and fills the grid before exec(). Leaving a
 * cost, percent or share box runs the matching rule. Keys and buttons run rounding, share
 * adjustment, weight reconciling and save. A confirmed save accepts the dialog, while reject()
 * calls discard() on the rules.
 */
#include "partnershipwindow.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "columnfit.h"
#include "enternavigation.h"
#include "leavewatcher.h"
#include "loadreportparts.h"
#include "partnershipboxes.h"
#include "prompter.h"
#include "rowset.h"
#include "settlementbreakdown.h"
#include "windowkeys.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
using Kind = PartnershipBoxes::Kind;

struct BoxDef {
    const char *field;
    QString label;
    Kind kind;
};

const QString kTagKar = QStringLiteral("TagKar");
const QString kDarsad = QStringLiteral("Darsad");
const QString kKomisiun = QStringLiteral("KomisiunCost");
} // namespace

// The rules start with empty sums; prepare() replaces them with the current load's sums.
PartnershipWindow::PartnershipWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_rows(context.booth->waybills),
      m_rules(std::make_unique<PartnershipRules>(m_rows, LoadSums{})),
      m_boxes(new PartnershipBoxes(m_rows, this))
{
    setObjectName(QStringLiteral("PartnershipWindow"));
    setWindowTitle(QStringLiteral("محاسبه سـود يـا زيـان بـارهـاي شـراكتـي"));
    setLayoutDirection(Qt::RightToLeft);
    resize(980, 640);
    auto *layout = new QVBoxLayout(this);
    // The panels are stacked top to bottom, and the grid gets stretch 1 so it takes the spare
    // height.
    layout->addWidget(buildWaybillPanel());
    buildGrid();
    layout->addWidget(m_grid, 1);
    layout->addWidget(buildSumsPanel());
    layout->addWidget(buildFiguresPanel());
    buildActions();
    EnterNavigation::install(this);
}

PartnershipWindow::~PartnershipWindow() = default;

QWidget *PartnershipWindow::buildWaybillPanel()
{
    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PanelWaybill"));
    auto *grid = new QGridLayout(panel);
    const BoxDef boxes[] = {
        {"Tedad", QStringLiteral("تعداد"), Kind::Whole},
        {"NoMachin", QStringLiteral("شماره ماشين"), Kind::Text},
        {"NameSaheb", QStringLiteral("نام صاحب بار"), Kind::Text},
        {"WeighC", QStringLiteral("وزن مركز/ناخالص"), Kind::Number},
        {"WeighM", QStringLiteral("وزن ميدان/خالص"), Kind::Number},
        {"NoBarname", QStringLiteral("شماره بارنامه/فاكتور"), Kind::Whole},
        {"DateR", QStringLiteral("تاريخ"), Kind::Date},
        {"CodeSaheb", QStringLiteral("كد صاحب بار"), Kind::Whole},
    };
    // Maximum lengths in the same order as boxes; the two arrays must keep the same length, since
    // both are read with the same index.
    const int lengths[] = {10, 15, 50, 15, 15, 18, 8, 10};
    int i = 0;
    for (const BoxDef &s : boxes) {
        auto *box = new QLineEdit(panel);
        box->setObjectName(QStringLiteral("DBEdit") + QLatin1String(s.field));
        box->setMaxLength(lengths[i]);
        m_boxes->bind(box, QString::fromLatin1(s.field), s.kind);
        // Four boxes to a row, each under its label: box i goes to column i % 4 and row (i / 4) *
        // 2 + 1, so DateR (i = 6) sits in row 3, column 2, under its label in row 2.
        grid->addWidget(new QLabel(s.label, panel), (i / 4) * 2, i % 4);
        grid->addWidget(box, (i / 4) * 2 + 1, i % 4);
        ++i;
    }
    return panel;
}

void PartnershipWindow::buildGrid()
{
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    // The grid only displays the breakdown: it never takes focus and cannot be edited.
    m_grid->setFocusPolicy(Qt::NoFocus);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Ten columns, matching the ten texts fillBreakdown() appends to each row.
    m_breakdown = new QStandardItemModel(0, 10, this);
    m_breakdown->setHorizontalHeaderLabels(
        {QStringLiteral("نام ميوه"), QStringLiteral("تعداد"), QStringLiteral("نـاخـالـص"),
         QStringLiteral("خـالـص"), QStringLiteral("فــي"), QStringLiteral("جـمـع فـروش"),
         QStringLiteral("كرايه هزينه تخليه"), QStringLiteral("سـود/زيـان"), QStringLiteral("صافي"),
         QStringLiteral("في صافي")});
    m_grid->setModel(m_breakdown);
    ColumnFit::install(m_grid);
}

QWidget *PartnershipWindow::buildSumsPanel()
{
    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PanelSums"));
    auto *row = new QHBoxLayout(panel);
    const struct {
        const char *name;
        QString label;
    } sums[] = {{"S", QStringLiteral("جمع مبلغ فروش :")},
                {"K", QStringLiteral("جـمـع فـروش خـالـص : ")},
                {"Z", QStringLiteral("جـمـع فـروش نـاخـالـص : ")},
                {"t", QStringLiteral("تعداد كل")}};
    // The labels are made in the order S, K, Z, t, and prepare() fills m_sumLabels by index in
    // that same order.
    for (const auto &s : sums) {
        auto *value = new QLabel(panel);
        value->setObjectName(QStringLiteral("Sum_") + QLatin1String(s.name));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(110);
        row->addWidget(new QLabel(s.label, panel));
        row->addWidget(value);
        m_sumLabels << value;
    }
    m_reconcileButton = new QPushButton(QStringLiteral("تطبيق وزن(F9)"), panel);
    m_reconcileButton->setObjectName(QStringLiteral("reconcileButton"));
    m_reconcileButton->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_reconcileButton);
    row->addStretch();
    return panel;
}

QWidget *PartnershipWindow::buildFiguresPanel()
{
    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PanelFigures"));
    auto *grid = new QGridLayout(panel);
    const BoxDef boxes[] = {
        {"TagKeraye", QStringLiteral("مبلغ خريد : "), Kind::Whole},
        {"Keraye", QStringLiteral("كــرايـه : "), Kind::Money},
        {"AnotherCost", QStringLiteral("ساير هزينه ها  : "), Kind::Money},
        {"Takhliye", QStringLiteral("تخليه ( كارگري ) : "), Kind::Money},
        {"Darsad", QStringLiteral("درصد سود يا زيان حجره : "), Kind::Number},
        {"KomisiunCost", QStringLiteral("مبلغ سود يا زيان حجره  : "), Kind::Money},
        {"SafiCost", QStringLiteral("مبلغ صافي"), Kind::Money},
        {"TagKar", QStringLiteral("سود يا زيان كل بار : "), Kind::Whole},
    };
    int i = 0;
    for (const BoxDef &s : boxes) {
        auto *box = new QLineEdit(panel);
        box->setObjectName(QStringLiteral("DBEdit") + QLatin1String(s.field));
        m_boxes->bind(box, QString::fromLatin1(s.field), s.kind);
        // Filled column by column, four rows to a pair of columns with the label before the box:
        // Darsad (i = 4) lands in row 0, columns 2 and 3.
        grid->addWidget(new QLabel(s.label, panel), i % 4, (i / 4) * 2);
        grid->addWidget(box, i % 4, (i / 4) * 2 + 1);
        ++i;
    }
    QLineEdit *tagKar = box(kTagKar);
    // The total profit or loss box is only shown: it cannot be typed in or focused.
    tagKar->setReadOnly(true);
    tagKar->setFocusPolicy(Qt::NoFocus);

    m_saveButton = new QPushButton(QStringLiteral("ثبت(F2)"), panel);
    m_exitButton = new QPushButton(QStringLiteral("خروج"), panel);
    m_roundButton = new QPushButton(QStringLiteral("گرد (F1)"), panel);
    m_addButton = new QPushButton(QStringLiteral("+"), panel);
    m_addButton->setToolTip(QStringLiteral("افـزايـش مـبـلـغ كـمـسـيـون"));
    m_subtractButton = new QPushButton(QStringLiteral("-"), panel);
    m_subtractButton->setToolTip(QStringLiteral("كـاهـش مـبـلـغ كـمـسـيـون"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b :
         {m_saveButton, m_exitButton, m_roundButton, m_addButton, m_subtractButton}) {
        // No button is a default or takes focus, so Enter in a box never turns into a click and
        // focus stays among the boxes.
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    // The buttons span four columns in row 4, below the four rows of boxes.
    grid->addLayout(buttons, 4, 0, 1, 4);

    // Leaving any of the four cost boxes runs the cost rule; the form is redrawn only when the
    // rule reports that it ran.
    for (const char *f : {"TagKeraye", "Keraye", "AnotherCost", "Takhliye"})
        LeaveWatcher::watch(box(QString::fromLatin1(f)),
                            [this] { afterRule(m_rules->costLeft()); });
    LeaveWatcher::watch(box(kDarsad), [this] { afterRule(m_rules->percentLeft()); });
    LeaveWatcher::watch(box(kKomisiun), [this] { afterRule(m_rules->shareLeft()); });
    return panel;
}

void PartnershipWindow::buildActions()
{
    addWindowKeys<PartnershipWindow>(
        this, {{"ActSave", QKeySequence(Qt::Key_F2), &PartnershipWindow::actSave},
               {"ActExit", QKeySequence(Qt::Key_Escape), &PartnershipWindow::reject},
               {"ActRound", QKeySequence(Qt::Key_F1), &PartnershipWindow::actRound},
               {"ActReconcile", QKeySequence(Qt::Key_F9), &PartnershipWindow::actReconcile},
               {"ActReconcile2", QKeySequence(Qt::Key_F3), &PartnershipWindow::actReconcile},
               {"ActCalculator", QKeySequence(Qt::Key_F7), &PartnershipWindow::actCalculator}});
    connect(m_saveButton, &QPushButton::clicked, this, &PartnershipWindow::actSave);
    connect(m_exitButton, &QPushButton::clicked, this, &PartnershipWindow::reject);
    connect(m_roundButton, &QPushButton::clicked, this, &PartnershipWindow::actRound);
    connect(m_reconcileButton, &QPushButton::clicked, this, &PartnershipWindow::actReconcile);
    connect(m_addButton, &QPushButton::clicked, this, &PartnershipWindow::actAdd);
    connect(m_subtractButton, &QPushButton::clicked, this, &PartnershipWindow::actSubtract);
}

QLineEdit *PartnershipWindow::box(const QString &field) const
{
    return m_boxes->box(field);
}

void PartnershipWindow::prepare()
{
    // Without a current waybill the id is 0, and the sums are read for that id.
    const qlonglong id =
        m_rows->currentIndex() >= 0 ? m_rows->value(QStringLiteral("IdKamiun")).toLongLong() : 0;
    const LoadSums sums = SettlementBreakdown::loadSums(m_context.booth->db(), id);
    m_rules->setSums(sums);
    // The sale total is formatted as money and the rest as quantities; the order must match the
    // labels made in buildSumsPanel().
    const QString values[] = {sums.s.format(), LoadReportParts::quantity(sums.k),
                              LoadReportParts::quantity(sums.z), LoadReportParts::quantity(sums.t)};
    for (int i = 0; i < m_sumLabels.size(); ++i)
        m_sumLabels[i]->setText(values[i]);
    // fillBreakdown() reads the sums from the rules, so setSums() must come before it.
    fillBreakdown();
    refresh();
}

int PartnershipWindow::showForCurrent()
{
    prepare();
    return exec();
}

void PartnershipWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus is set after the base class has shown the dialog, so the cursor lands on the purchase
    // amount on every opening.
    box(QStringLiteral("TagKeraye"))->setFocus(Qt::OtherFocusReason);
}

void PartnershipWindow::fillBreakdown()
{
    // The grid is cleared first, so a waybill set with no current row leaves it empty.
    m_breakdown->removeRows(0, m_breakdown->rowCount());
    if (m_rows->currentIndex() < 0)
        return;
    QSqlDatabase db = m_context.booth->db();
    const qlonglong id = m_rows->value(QStringLiteral("IdKamiun")).toLongLong();
    // The breakdown is computed from the database, the current waybill record and the sums held by
    // the rules.
    const QList<SettlementRow> rows = SettlementBreakdown::safiCreat(
        db, id, SettlementBreakdown::inputFor(db, *m_rows, m_rules->sums()));
    using LoadReportParts::quantity;
    for (const SettlementRow &r : rows) {
        QList<QStandardItem *> items;
        // Ten texts per row in header order; fi and fiSafi arrive as doubles and are rounded half
        // to even before formatting.
        for (const QString &text :
             {r.kalaName, quantity(r.amount), quantity(r.weighz), quantity(r.weighk),
              Money::fromDouble(r.fi).roundedHalfEven().format(), r.cost.format(),
              r.keraye.format(), r.komisiun.format(), r.safi.format(),
              Money::fromDouble(r.fiSafi).roundedHalfEven().format()})
            items << new QStandardItem(text);
        m_breakdown->appendRow(items);
    }
}

void PartnershipWindow::refresh()
{
    m_boxes->refresh();
    QPalette palette = box(kTagKar)->palette();
    // Red for a loss and black otherwise, set only on the text colour of the TagKar box.
    palette.setColor(QPalette::Text, m_rules->isLoss() ? Qt::red : Qt::black);
    box(kTagKar)->setPalette(palette);
}

// Rules report whether they ran, and the boxes are redrawn only then.
void PartnershipWindow::afterRule(bool ran)
{
    if (ran)
        refresh();
}

void PartnershipWindow::actRound()
{
    // Rounds with the booth's toman setting, as loaded when the key is pressed.
    afterRule(m_rules->roundNet(BoothSettings::load().toman));
}

void PartnershipWindow::actAdd()
{
    adjust(QStringLiteral("افـزايـش مـبـلـغ كـمـسـيـون"),
           QStringLiteral(".مـبـلـغ زيـر بـه كـمـسـيـون اضـافـه شـود"), 1);
}

void PartnershipWindow::actSubtract()
{
    adjust(QStringLiteral("كـاهـش مـبـلـغ كـمـسـيـون"),
           QStringLiteral(".مـبـلـغ زيـر از كـمـسـيـون كـسـر شـود"), -1);
}

void PartnershipWindow::adjust(const QString &title, const QString &label, int sign)
{
    // Cancel returns nothing and leaves the share unchanged; the prompt starts at 0.
    const std::optional<QString> answer =
        m_context.prompter->askText(title, label, QStringLiteral("0"));
    if (!answer)
        return;
    const std::optional<Money> amount = PartnershipRules::parseAmount(*answer);
    // Input that cannot be read only brings a message, and the share is left untouched.
    if (!amount)
        return m_context.prompter->inform(QStringLiteral("!مـقـدار نـامـعـتـبـر وارد كـرديـد"));
    // The sign turns the same typed amount into a raise or a cut: 500 typed after the minus button
    // becomes -500.
    afterRule(m_rules->adjustShare(sign < 0 ? -*amount : *amount));
}

void PartnershipWindow::actReconcile()
{
    // Weights are reconciled and the boxes redrawn without checking any result.
    m_rules->reconcileWeights();
    refresh();
}

void PartnershipWindow::actSave()
{
    // Answering No to the check question discards the rules' changes and closes the whole dialog,
    // not just the save.
    if (!m_context.prompter->askYesNo(QStringLiteral("!آيا از صحت اطلاعات اطمينان داريد"))) {
        m_rules->discard();
        return QDialog::reject();
    }
    // A failed confirm keeps the dialog open, with the boxes redrawn.
    if (!m_rules->confirm()) {
        refresh();
        return;
    }
    // After a confirmed save the breakdown is rebuilt, so the grid shows the saved figures.
    fillBreakdown();
    refresh();
    // The print runs only on Yes and when a print function is set; the dialog is accepted either
    // way.
    if (m_context.prompter->askYesNo(
            QStringLiteral("اطلاعات ثبت شد آيا مايل به چاپ صافي بار هستيد؟")) &&
        m_printSettlement)
        m_printSettlement();
    accept();
}

void PartnershipWindow::actCalculator()
{
    // Without a calculator in the context, F7 does nothing.
    if (m_context.openCalculator)
        m_context.openCalculator();
}

void PartnershipWindow::reject()
{
    // Escape, the exit button and closing the window all come through here, so the rules' changes
    // are discarded on each of them.
    m_rules->discard();
    QDialog::reject();
}
