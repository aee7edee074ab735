/*
 * The combined settlement dialog: a read-only top panel of register totals and sums, a view-only
 * grid of the settlement's rows, and a bottom panel whose three editable boxes (EditBed, EditBes,
 * EditM) feed the settlement's scratch figures. prepare hands over the CombinedSettlement and
 * calls fill, which rewrites every box from the settlement's totals, sums and figures with
 * m_filling set. Typed text reaches the settlement through commit, either when a box is left
 * (boxLeft, which then runs the settlement's recalculation) or through commitFocused at the start
 * of each key action. Each action ends with fill, so the boxes show the settlement's results. The
 * dialog closes through accept unless a confirmed save is refused.
 */
#include "tfrmsafikol.h"

#include "settlementbuttons.h"

#include "boothsettings.h"
#include "enternavigation.h"
#include "leavewatcher.h"
#include "prompter.h"
#include "rowset.h"
#include "safirowsmodel.h"
#include "settlementtext.h"
#include "tdm.h"
#include "waybillrules.h"
#include "windowkeys.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QVBoxLayout>

namespace T = SettlementText;

namespace
{
QString number(double v)
{
    // Two fixed decimals, then any trailing zeros and a bare dot are stripped: 1200.50 gives
    // "1200.5", 10.00 gives "10" and 0.00 gives "0".
    QString s = QString::number(v, 'f', 2);
    s.remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return s;
}

QLineEdit *edit(QWidget *parent, const char *name, bool readOnly)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    e->setAlignment(Qt::AlignRight);
    // Read-only boxes take no focus, so Tab and Enter pass over them to the editable ones.
    if (readOnly)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Places label/widget pairs perRow to a row: item i goes to row firstRow + i / perRow, label
// column (i % perRow) * 2. With perRow 3, item 4 lands in row 1, label column 2, widget column 3.
void addPairs(QGridLayout *grid, QWidget *parent, const QList<QPair<QString, QWidget *>> &items,
              int perRow, int firstRow = 0)
{
    for (int i = 0; i < items.size(); ++i) {
        grid->addWidget(new QLabel(items[i].first, parent), firstRow + i / perRow,
                        (i % perRow) * 2);
        grid->addWidget(items[i].second, firstRow + i / perRow, (i % perRow) * 2 + 1);
    }
}
} // namespace

TFrmSafiKol::TFrmSafiKol(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_rows(context.dm->ADOTbBarnameh)
{
    setObjectName(QStringLiteral("TFrmSafiKol"));
    setWindowTitle(T::CombinedTitle);
    setLayoutDirection(Qt::RightToLeft);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    m_model = new SafiRowsModel({T::KolColKalaName, T::KolColAmount, T::KolColWeighz,
                                 T::KolColWeighk, T::KolColFi, T::KolColCost, T::KolColKomisiun,
                                 T::KolColKeraye, T::KolColSafi, T::KolColFiSafi},
                                this);
    DBGrid1->setModel(m_model);
    // The grid is view-only and takes no focus, so keys stay with the boxes and the window's
    // shortcuts.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    auto *main = new QVBoxLayout(this);
    main->addWidget(buildTop());
    main->addWidget(DBGrid1, 1);
    main->addWidget(buildBoxes());

    // F9 and F3 both reconcile; Escape rejects the dialog like the exit button.
    addWindowKeys<TFrmSafiKol>(
        this, {
                  {"ActSave", QKeySequence(Qt::Key_F2), &TFrmSafiKol::actSave},
                  {"ActRound", QKeySequence(Qt::Key_F1), &TFrmSafiKol::actRound},
                  {"ActUp", QKeySequence(Qt::Key_PageUp), &TFrmSafiKol::actUp},
                  {"ActDown", QKeySequence(Qt::Key_PageDown), &TFrmSafiKol::actDown},
                  {"ActReconcile", QKeySequence(Qt::Key_F9), &TFrmSafiKol::actReconcile},
                  {"ActReconcileF3", QKeySequence(Qt::Key_F3), &TFrmSafiKol::actReconcile},
                  {"ActClose", QKeySequence(Qt::Key_Escape), &TFrmSafiKol::reject},
              });
    EnterNavigation::install(this);
    resize(900, 600);
}

QWidget *TFrmSafiKol::buildTop()
{
    auto *top = new QGroupBox(this);
    EditTedad = edit(top, "EditTedad", true);
    EditNameSaheb = edit(top, "EditNameSaheb", true);
    EditWeighC = edit(top, "EditWeighC", true);
    EditWeighM = edit(top, "EditWeighM", true);
    EditFrom = edit(top, "EditFrom", true);
    EditTo = edit(top, "EditTo", true);
    auto *grid = new QGridLayout(top);
    addPairs(grid, top,
             {{T::KolTedad, EditTedad},
              {T::LblNameSaheb, EditNameSaheb},
              {T::KolWeighC, EditWeighC},
              {T::KolWeighM, EditWeighM},
              {T::FromDate, EditFrom},
              {T::ToDate, EditTo}},
             3);
    auto value = [top](const char *name) {
        auto *l = new QLabel(top);
        l->setObjectName(QString::fromLatin1(name));
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        return l;
    };
    LabelS = value("LabelS");
    LabelK = value("LabelK");
    LabelZ = value("LabelZ");
    LabelT = value("LabelT");
    auto *sums = new QHBoxLayout;
    for (const auto &p : QList<QPair<QString, QLabel *>>{
             {T::SumS, LabelS}, {T::SumK, LabelK}, {T::SumZ, LabelZ}, {T::SumT, LabelT}}) {
        sums->addWidget(new QLabel(p.first, top));
        sums->addWidget(p.second);
        sums->addSpacing(16);
    }
    sums->addStretch();
    BtnReconcile = SettlementButtons::make(T::BtnReconcile, "BtnReconcile", top);
    sums->addWidget(BtnReconcile);
    // The six pairs fill rows 0 and 1 across six columns, so the sums line and reconcile button
    // take row 2 across all six.
    grid->addLayout(sums, 2, 0, 1, 6);
    connect(BtnReconcile, &QPushButton::clicked, this, &TFrmSafiKol::actReconcile);
    return top;
}

QWidget *TFrmSafiKol::buildBoxes()
{
    auto *panel = new QGroupBox(this);
    EditKeraye = edit(panel, "EditKeraye", true);
    EditAnotherCost = edit(panel, "EditAnotherCost", true);
    EditTakhliye = edit(panel, "EditTakhliye", true);
    EditBed = edit(panel, "EditBed", false);
    EditBes = edit(panel, "EditBes", false);
    EditM = edit(panel, "EditM", false);
    auto *grid = new QGridLayout(panel);
    addPairs(grid, panel,
             {{T::KolKeraye, EditKeraye},
              {T::KolAnotherCost, EditAnotherCost},
              {T::KolTakhliye, EditTakhliye},
              {T::KolDarsad, EditBed},
              {T::KolKomisiun, EditBes},
              {T::KolSafi, EditM}},
             3);
    // Tab runs through the three editable boxes in the order EditBed, EditBes, EditM.
    setTabOrder(EditBed, EditBes);
    setTabOrder(EditBes, EditM);
    // Leaving an editable box commits its text and recalculates through boxLeft.
    for (QLineEdit *e : {EditBed, EditBes, EditM})
        LeaveWatcher::watch(e, [this, e] { boxLeft(e); });

    const SettlementButtons buttons(panel, T::BtnExit, "BtnExit");
    BtnSave = buttons.save;
    BtnExit = buttons.close;
    BtnRound = buttons.round;
    BtnUp = buttons.up;
    BtnDown = buttons.down;
    grid->addLayout(buttons.row, 2, 0, 1, 6);
    buttons.connectTo(this, &TFrmSafiKol::actSave, &TFrmSafiKol::reject, &TFrmSafiKol::actRound,
                      &TFrmSafiKol::actUp, &TFrmSafiKol::actDown);
    return panel;
}

void TFrmSafiKol::prepare(std::unique_ptr<CombinedSettlement> settlement, const QString &from,
                          const QString &to)
{
    // The dialog takes ownership of the settlement; the grid shows its rows and the boxes its
    // figures.
    m_settlement = std::move(settlement);
    m_model->setRows(m_settlement->rows());
    EditFrom->setText(from);
    EditTo->setText(to);
    fill();
}

void TFrmSafiKol::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The commission box gets focus on show with its text selected, so typing replaces it.
    EditBes->setFocus(Qt::OtherFocusReason);
    EditBes->selectAll();
}

void TFrmSafiKol::fill()
{
    // Before prepare there is no settlement and the boxes stay as built.
    if (!m_settlement)
        return;
    // While set, boxLeft ignores leave notices, so rewriting the boxes cannot trigger a commit or
    // a recalculation.
    m_filling = true;
    const RegisterTotals &t = m_settlement->totals();
    const LoadSums &s = m_settlement->sums();
    const CombinedFigures &f = m_settlement->figures();
    EditTedad->setText(number(t.tedad));
    // The owner name comes from the current waybill row, and is empty when the row set has no
    // current row.
    EditNameSaheb->setText(m_rows->currentIndex() >= 0 ? m_rows->text(QStringLiteral("NameSaheb"))
                                                       : QString());
    EditWeighC->setText(number(t.weighC));
    EditWeighM->setText(number(t.weighM));
    LabelS->setText(s.s.format());
    LabelK->setText(number(s.k));
    LabelZ->setText(number(s.z));
    LabelT->setText(number(s.t));
    EditKeraye->setText(t.keraye.format());
    EditAnotherCost->setText(t.anotherCost.format());
    EditTakhliye->setText(t.takhliye.format());
    // A null percentage shows as an empty box, kept apart from a typed 0.
    EditBed->setText(f.bed.isNull() ? QString() : number(f.bed.toDouble()));
    EditBes->setText(f.bes.format());
    EditM->setText(f.m.format());
    m_filling = false;
}

// The typed text into its scratch value; false (after the message) when it is not a number.
bool TFrmSafiKol::commit(QLineEdit *e)
{
    // With no settlement, or when the box is unchanged since the last commit, there is nothing to
    // write and this counts as success. Clearing the flag first stops the same text being
    // committed twice, e.g. on leaving the box and again by a key action.
    if (!m_settlement || !e->isModified())
        return true;
    e->setModified(false);
    CombinedFigures &f = m_settlement->figures();
    const QString text = e->text().trimmed();
    std::optional<Money> value;
    // Empty text gives no value: the percentage becomes null, while the commission and net become
    // zero Money.
    if (!text.isEmpty()) {
        value = Money::parse(text);
        if (!value) {
            m_context.prompter->error(T::InvalidAmount);
            // After the error the box is refilled from the settlement, discarding the bad text.
            fill();
            return false;
        }
    }
    if (e == EditBed)
        f.bed = value ? QVariant(value->toDouble()) : QVariant();
    else if (e == EditBes)
        f.bes = value.value_or(Money());
    else if (e == EditM)
        f.m = value.value_or(Money());
    return true;
}

void TFrmSafiKol::boxLeft(QLineEdit *e)
{
    // Nothing happens while filling, while the window is hidden, or when the typed text was
    // rejected.
    if (m_filling || !isVisible() || !commit(e))
        return;
    CombinedFigures &f = m_settlement->figures();
    // Leaving the percentage box recalculates from it. Leaving the commission box recalculates
    // from it, telling the settlement whether the percentage box is empty. Leaving the net box
    // only stores the value.
    if (e == EditBed)
        f.percentageLeft();
    else if (e == EditBes)
        f.commissionLeft(EditBed->text().trimmed().isEmpty());
    fill();
}

void TFrmSafiKol::commitFocused()
{
    // The focused box has not been left yet, so its text is committed here before an action.
    // Unlike boxLeft this runs no recalculation, and a rejected text does not stop the action.
    if (auto *e = qobject_cast<QLineEdit *>(focusWidget()))
        commit(e);
}

void TFrmSafiKol::actRound()
{
    commitFocused();
    m_settlement->figures().roundNet();
    fill();
}

void TFrmSafiKol::changeCommission(const QString &title, const QString &prompt, int sign)
{
    commitFocused();
    // The prompt starts at "0"; a cancelled prompt leaves the figures untouched.
    const std::optional<QString> typed =
        m_context.prompter->askText(title, prompt, QStringLiteral("0"));
    if (!typed)
        return;
    const std::optional<Money> amount = Money::parse(*typed);
    if (!amount) {
        m_context.prompter->error(T::InvalidAmount);
        return;
    }
    // The sign picks the direction: typing 500 through actDown passes -500.
    m_settlement->figures().changeCommission(sign > 0 ? *amount : -*amount);
    fill();
}

void TFrmSafiKol::actUp()
{
    changeCommission(T::AddTitle, T::AddPrompt, 1);
}

void TFrmSafiKol::actDown()
{
    changeCommission(T::SubTitle, T::SubPrompt, -1);
}

void TFrmSafiKol::actReconcile()
{
    commitFocused();
    // Reconciling runs only when the row set yields its waybill rules; the boxes are refilled
    // either way.
    if (WaybillRules *rules = WaybillRules::of(m_rows))
        m_settlement->reconcileAll(*m_rows, *rules);
    fill();
}

void TFrmSafiKol::actSave()
{
    commitFocused();
    // Saving uses the booth setting's toman flag. A declined question skips saving and, like a
    // successful save, reaches accept.
    if (m_context.prompter->askYesNo(T::SureQuestion) &&
        !m_settlement->saveAll(*m_rows, BoothSettings::load().toman)) {
        // A load refused by its save rules: the loads before it keep their figures, the window
        // stays open.
        fill();
        return;
    }
    accept();
}
