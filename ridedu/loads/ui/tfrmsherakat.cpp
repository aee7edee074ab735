/*
 * Dialog that works out the profit or loss of a partnership load for the register's current
 * waybill row. PartnershipBoxes binds the waybill boxes and the cost and share boxes to that row,
 * and PartnershipRules works on the same row set. prepare loads the load's sums into the rules,
 * fills the sum labels and the per-produce breakdown grid, then re-reads the boxes. Leaving a
 * cost, percentage or share box, and the round, add, subtract and reconcile actions, each run one
 * rule step and re-read the boxes. Save asks for confirmation and then either commits through the
 * rules or discards and closes; Esc and Exit always discard.
 */
#include "tfrmsherakat.h"

#include "boothsettings.h"
#include "enternavigation.h"
#include "leavewatcher.h"
#include "loadreportparts.h"
#include "partnershipboxes.h"
#include "prompter.h"
#include "rowset.h"
#include "settlementbreakdown.h"
#include "tdm.h"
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

// One bound box: the register field it edits, its caption, and the kind PartnershipBoxes uses to
// read and write it.
struct BoxDef {
    const char *field;
    QString label;
    Kind kind;
};

const QString kTagKar = QStringLiteral("TagKar");
const QString kDarsad = QStringLiteral("Darsad");
const QString kKomisiun = QStringLiteral("KomisiunCost");
} // namespace

// m_rules starts with an empty LoadSums; prepare replaces it before the dialog is shown.
TFrmSherakat::TFrmSherakat(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_rows(context.dm->ADOTbBarnameh),
      m_rules(std::make_unique<PartnershipRules>(m_rows, LoadSums{})),
      m_boxes(new PartnershipBoxes(m_rows, this))
{
    setObjectName(QStringLiteral("FrmSherakat"));
    setWindowTitle(QStringLiteral("محاسبه سـود يـا زيـان بـارهـاي شـراكتـي"));
    setLayoutDirection(Qt::RightToLeft);
    resize(980, 640);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(buildWaybillPanel());
    // buildGrid creates DBGrid1, so it must run before the grid is added to the layout.
    buildGrid();
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(buildSumsPanel());
    layout->addWidget(buildFiguresPanel());
    // buildActions connects buttons that the panel builders create, so it has to come after them.
    buildActions();
    EnterNavigation::install(this);
}

TFrmSherakat::~TFrmSherakat() = default;

QWidget *TFrmSherakat::buildWaybillPanel()
{
    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PanelWaybill"));
    auto *grid = new QGridLayout(panel);
    // Each entry is placed by its index, four to a line, with the caption on an even grid row and
    // the box on the row below. For example, entry 5 (NoBarname) has its caption at row 2, column
    // 1 and its box at row 3, column 1.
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
    // Maximum lengths are matched to boxes by position. An entry added to boxes needs one here
    // too, or lengths[i] reads past the end.
    const int lengths[] = {10, 15, 50, 15, 15, 18, 8, 10};
    int i = 0;
    for (const BoxDef &s : boxes) {
        auto *box = new QLineEdit(panel);
        box->setObjectName(QStringLiteral("DBEdit") + QLatin1String(s.field));
        box->setMaxLength(lengths[i]);
        m_boxes->bind(box, QString::fromLatin1(s.field), s.kind);
        grid->addWidget(new QLabel(s.label, panel), (i / 4) * 2, i % 4);
        grid->addWidget(box, (i / 4) * 2 + 1, i % 4);
        ++i;
    }
    return panel;
}

void TFrmSherakat::buildGrid()
{
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Ten columns, in the same order as the ten texts fillBreakdown puts into each row.
    m_breakdown = new QStandardItemModel(0, 10, this);
    m_breakdown->setHorizontalHeaderLabels(
        {QStringLiteral("نام ميوه"), QStringLiteral("تعداد"), QStringLiteral("نـاخـالـص"),
         QStringLiteral("خـالـص"), QStringLiteral("فــي"), QStringLiteral("جـمـع فـروش"),
         QStringLiteral("كرايه هزينه تخليه"), QStringLiteral("سـود/زيـان"), QStringLiteral("صافي"),
         QStringLiteral("في صافي")});
    DBGrid1->setModel(m_breakdown);
}

QWidget *TFrmSherakat::buildSumsPanel()
{
    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PanelSums"));
    auto *row = new QHBoxLayout(panel);
    // prepare writes into m_sumLabels by index, so this order must match its values: sale amount,
    // then net, gross and count.
    const struct {
        const char *name;
        QString label;
    } sums[] = {{"S", QStringLiteral("جمع مبلغ فروش :")},
                {"K", QStringLiteral("جـمـع فـروش خـالـص : ")},
                {"Z", QStringLiteral("جـمـع فـروش نـاخـالـص : ")},
                {"t", QStringLiteral("تعداد كل")}};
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
    BtnReconcile = new QPushButton(QStringLiteral("تطبيق وزن(F9)"), panel);
    BtnReconcile->setObjectName(QStringLiteral("BtnReconcile"));
    BtnReconcile->setFocusPolicy(Qt::NoFocus);
    row->addWidget(BtnReconcile);
    row->addStretch();
    return panel;
}

QWidget *TFrmSherakat::buildFiguresPanel()
{
    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("PanelFigures"));
    auto *grid = new QGridLayout(panel);
    // Boxes are laid out column by column. Entry i goes to row i % 4, with its caption in column
    // (i / 4) * 2, so entry 5 (KomisiunCost) sits at row 1 with its caption in column 2 and its
    // box in column 3.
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
        grid->addWidget(new QLabel(s.label, panel), i % 4, (i / 4) * 2);
        grid->addWidget(box, i % 4, (i / 4) * 2 + 1);
        ++i;
    }
    // The whole-load result is only derived by the rules, so its box takes no typing and no focus.
    QLineEdit *tagKar = box(kTagKar);
    tagKar->setReadOnly(true);
    tagKar->setFocusPolicy(Qt::NoFocus);

    BtnSave = new QPushButton(QStringLiteral("ثبت(F2)"), panel);
    BtnExit = new QPushButton(QStringLiteral("خروج"), panel);
    BtnRound = new QPushButton(QStringLiteral("گرد (F1)"), panel);
    BtnAdd = new QPushButton(QStringLiteral("+"), panel);
    BtnAdd->setToolTip(QStringLiteral("افـزايـش مـبـلـغ كـمـسـيـون"));
    BtnSubtract = new QPushButton(QStringLiteral("-"), panel);
    BtnSubtract->setToolTip(QStringLiteral("كـاهـش مـبـلـغ كـمـسـيـون"));
    auto *buttons = new QHBoxLayout;
    // No button is auto-default or takes focus, so pressing Enter in a box never presses a button.
    for (QPushButton *b : {BtnSave, BtnExit, BtnRound, BtnAdd, BtnSubtract}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    // Row 4 lies below the four box rows, and the button row spans the first four grid columns.
    grid->addLayout(buttons, 4, 0, 1, 4);

    // Leaving any of the four cost boxes runs the rules' cost step. afterRule re-reads the boxes
    // only when the step reports that it ran.
    for (const char *f : {"TagKeraye", "Keraye", "AnotherCost", "Takhliye"})
        LeaveWatcher::watch(box(QString::fromLatin1(f)),
                            [this] { afterRule(m_rules->costLeft()); });
    // The percentage box and the share-amount box each run their own step on leave; which step
    // runs depends only on which box was left.
    LeaveWatcher::watch(box(kDarsad), [this] { afterRule(m_rules->percentLeft()); });
    LeaveWatcher::watch(box(kKomisiun), [this] { afterRule(m_rules->shareLeft()); });
    return panel;
}

void TFrmSherakat::buildActions()
{
    // F9 and F3 both reconcile weights. Esc goes through reject, so closing by key discards
    // pending edits just like the Exit button.
    addWindowKeys<TFrmSherakat>(
        this, {{"ActSave", QKeySequence(Qt::Key_F2), &TFrmSherakat::actSave},
               {"ActExit", QKeySequence(Qt::Key_Escape), &TFrmSherakat::reject},
               {"ActRound", QKeySequence(Qt::Key_F1), &TFrmSherakat::actRound},
               {"ActReconcile", QKeySequence(Qt::Key_F9), &TFrmSherakat::actReconcile},
               {"ActReconcile2", QKeySequence(Qt::Key_F3), &TFrmSherakat::actReconcile},
               {"ActCalculator", QKeySequence(Qt::Key_F7), &TFrmSherakat::actCalculator}});
    connect(BtnSave, &QPushButton::clicked, this, &TFrmSherakat::actSave);
    connect(BtnExit, &QPushButton::clicked, this, &TFrmSherakat::reject);
    connect(BtnRound, &QPushButton::clicked, this, &TFrmSherakat::actRound);
    connect(BtnReconcile, &QPushButton::clicked, this, &TFrmSherakat::actReconcile);
    connect(BtnAdd, &QPushButton::clicked, this, &TFrmSherakat::actAdd);
    connect(BtnSubtract, &QPushButton::clicked, this, &TFrmSherakat::actSubtract);
}

QLineEdit *TFrmSherakat::box(const QString &field) const
{
    return m_boxes->box(field);
}

void TFrmSherakat::prepare()
{
    // With no current row the sums are loaded for id 0, while fillBreakdown leaves the grid empty.
    const qlonglong id =
        m_rows->currentIndex() >= 0 ? m_rows->value(QStringLiteral("IdKamiun")).toLongLong() : 0;
    const LoadSums sums = SettlementBreakdown::loadSums(m_context.dm->db(), id);
    // The rules get the sums before fillBreakdown runs, because fillBreakdown reads them back
    // through m_rules->sums().
    m_rules->setSums(sums);
    // Same order as the labels built in buildSumsPanel: the sale amount as money, then net, gross
    // and count as quantities.
    const QString values[] = {sums.s.format(), LoadReportParts::quantity(sums.k),
                              LoadReportParts::quantity(sums.z), LoadReportParts::quantity(sums.t)};
    for (int i = 0; i < m_sumLabels.size(); ++i)
        m_sumLabels[i]->setText(values[i]);
    fillBreakdown();
    refresh();
}

// Use this rather than a bare exec so the sums and breakdown match the current row. It returns the
// exec result.
int TFrmSherakat::showForCurrent()
{
    prepare();
    return exec();
}

void TFrmSherakat::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Each showing starts at the purchase amount box, the first of the cost boxes.
    box(QStringLiteral("TagKeraye"))->setFocus(Qt::OtherFocusReason);
}

void TFrmSherakat::fillBreakdown()
{
    // The grid is cleared first so a missing current row leaves it empty rather than showing the
    // previous load's lines.
    m_breakdown->removeRows(0, m_breakdown->rowCount());
    if (m_rows->currentIndex() < 0)
        return;
    QSqlDatabase db = m_context.dm->db();
    const qlonglong id = m_rows->value(QStringLiteral("IdKamiun")).toLongLong();
    const QList<SafiRow> rows = SettlementBreakdown::safiCreat(
        db, id, SettlementBreakdown::inputFor(db, *m_rows, m_rules->sums()));
    using LoadReportParts::quantity;
    for (const SafiRow &r : rows) {
        QList<QStandardItem *> items;
        // Texts follow the header order. The unit price and net unit price arrive as doubles and
        // are turned into Money and rounded half to even before formatting; the other money
        // figures are formatted as they come.
        for (const QString &text :
             {r.kalaName, quantity(r.amount), quantity(r.weighz), quantity(r.weighk),
              Money::fromDouble(r.fi).roundedHalfEven().format(), r.cost.format(),
              r.keraye.format(), r.komisiun.format(), r.safi.format(),
              Money::fromDouble(r.fiSafi).roundedHalfEven().format()})
            items << new QStandardItem(text);
        m_breakdown->appendRow(items);
    }
}

void TFrmSherakat::refresh()
{
    m_boxes->refresh();
    // The whole-load result shows red when the rules call it a loss and black otherwise. The
    // colour is set on every refresh, so it follows each rule step.
    QPalette palette = box(kTagKar)->palette();
    palette.setColor(QPalette::Text, m_rules->isLoss() ? Qt::red : Qt::black);
    box(kTagKar)->setPalette(palette);
}

// Each rule step returns whether it ran, and the boxes are re-read only then.
void TFrmSherakat::afterRule(bool ran)
{
    if (ran)
        refresh();
}

void TFrmSherakat::actRound()
{
    // The rounding unit comes from the booth settings, read again on every press, so a changed
    // setting applies at once.
    afterRule(m_rules->roundNet(BoothSettings::load().toman));
}

void TFrmSherakat::actAdd()
{
    adjust(QStringLiteral("افـزايـش مـبـلـغ كـمـسـيـون"),
           QStringLiteral(".مـبـلـغ زيـر بـه كـمـسـيـون اضـافـه شـود"), 1);
}

void TFrmSherakat::actSubtract()
{
    adjust(QStringLiteral("كـاهـش مـبـلـغ كـمـسـيـون"),
           QStringLiteral(".مـبـلـغ زيـر از كـمـسـيـون كـسـر شـود"), -1);
}

void TFrmSherakat::adjust(const QString &title, const QString &label, int sign)
{
    // The prompt starts with "0". A cancelled prompt does nothing, and text that parseAmount
    // rejects shows a message and changes nothing.
    const std::optional<QString> answer =
        m_context.prompter->askText(title, label, QStringLiteral("0"));
    if (!answer)
        return;
    const std::optional<Money> amount = PartnershipRules::parseAmount(*answer);
    if (!amount)
        return m_context.prompter->inform(QStringLiteral("!مـقـدار نـامـعـتـبـر وارد كـرديـد"));
    // The same entered amount is added for + and subtracted for −. For example, entering 5000 with
    // − passes -5000 to adjustShare.
    afterRule(m_rules->adjustShare(sign < 0 ? -*amount : *amount));
}

void TFrmSherakat::actReconcile()
{
    // reconcileWeights reports no ran flag, so the boxes are always re-read afterwards.
    m_rules->reconcileWeights();
    refresh();
}

void TFrmSherakat::actSave()
{
    // Answering no also closes the dialog, after discarding. QDialog::reject is called directly so
    // this class's reject does not discard a second time.
    if (!m_context.prompter->askYesNo(QStringLiteral("!آيا از صحت اطلاعات اطمينان داريد"))) {
        m_rules->discard();
        return QDialog::reject();
    }
    // When the rules refuse the values, the dialog stays open with the boxes re-read so they can
    // be corrected.
    if (!m_rules->confirm()) {
        refresh();
        return;
    }
    // After a commit, the breakdown is rebuilt and the boxes re-read before the print question.
    fillBreakdown();
    refresh();
    // The print callback is optional; without one the answer has no effect. The dialog is accepted
    // either way.
    if (m_context.prompter->askYesNo(
            QStringLiteral("اطلاعات ثبت شد آيا مايل به چاپ صافي بار هستيد؟")) &&
        m_printSettlement)
        m_printSettlement();
    accept();
}

void TFrmSherakat::actCalculator()
{
    // The calculator hook in the context is optional, and F7 does nothing without it.
    if (m_context.openCalculator)
        m_context.openCalculator();
}

void TFrmSherakat::reject()
{
    // Esc, the Exit button and any other reject all drop unconfirmed rule changes before the
    // dialog closes.
    m_rules->discard();
    QDialog::reject();
}
