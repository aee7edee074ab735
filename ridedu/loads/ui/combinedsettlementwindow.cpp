/*
 * Settles several waybills together. It shows a CombinedSettlement's rows in a breakdown grid and
 * its register totals and load sums in read-only boxes, with three editable boxes for percentage,
 * commission and net. prepare takes ownership of the settlement and fills the boxes. Leaving an
 * editable box commits its text into the settlement's figures, lets them recompute and refills
 * every box. Round, up, down, reconcile and save each commit the focused box first, so a value
 * typed but not yet left still counts.
 */
#include "combinedsettlementwindow.h"

#include "columnfit.h"
#include "settlementbuttons.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "enternavigation.h"
#include "leavewatcher.h"
#include "prompter.h"
#include "rowset.h"
#include "settlementrowsmodel.h"
#include "settlementtext.h"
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
    QString s = QString::number(v, 'f', 2);
    s.remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return s;
}

// Read-only boxes also refuse focus, so Tab and focus moves skip them.
QLineEdit *edit(QWidget *parent, const char *name, bool readOnly)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    e->setAlignment(Qt::AlignRight);
    if (readOnly)
        e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// Places item i on row firstRow + i/perRow, with its caption in column (i%perRow)*2 and its widget
// in the column after. With perRow 3, the fourth item starts row 1 at column 0.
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

// m_rows is the booth's waybill row set. The owner name, reconciling and saving all read it.
CombinedSettlementWindow::CombinedSettlementWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_rows(context.booth->waybills)
{
    setObjectName(QStringLiteral("CombinedSettlementWindow"));
    setWindowTitle(T::CombinedTitle);
    setLayoutDirection(Qt::RightToLeft);

    m_model = new SettlementRowsModel(
        {T::KolColKalaName, T::KolColAmount, T::KolColWeighz, T::KolColWeighk, T::KolColFi,
         T::KolColCost, T::KolColKomisiun, T::KolColKeraye, T::KolColSafi, T::KolColFiSafi},
        this);
    m_grid = SettlementRowsModel::breakdownGrid(m_model, this);

    auto *main = new QVBoxLayout(this);
    main->addWidget(buildTop());
    main->addWidget(m_grid, 1);
    main->addWidget(buildBoxes());

    // F9 and F3 both run the reconcile.
    addWindowKeys<CombinedSettlementWindow>(
        this,
        {
            {"ActSave", QKeySequence(Qt::Key_F2), &CombinedSettlementWindow::actSave},
            {"ActRound", QKeySequence(Qt::Key_F1), &CombinedSettlementWindow::actRound},
            {"ActUp", QKeySequence(Qt::Key_PageUp), &CombinedSettlementWindow::actUp},
            {"ActDown", QKeySequence(Qt::Key_PageDown), &CombinedSettlementWindow::actDown},
            {"ActReconcile", QKeySequence(Qt::Key_F9), &CombinedSettlementWindow::actReconcile},
            {"ActReconcileF3", QKeySequence(Qt::Key_F3), &CombinedSettlementWindow::actReconcile},
            {"ActClose", QKeySequence(Qt::Key_Escape), &CombinedSettlementWindow::reject},
        });
    EnterNavigation::install(this);
    resize(900, 600);
}

QWidget *CombinedSettlementWindow::buildTop()
{
    auto *top = new QGroupBox(this);
    m_countBox = edit(top, "countBox", true);
    m_ownerNameBox = edit(top, "ownerNameBox", true);
    m_grossWeightBox = edit(top, "grossWeightBox", true);
    m_netWeightBox = edit(top, "netWeightBox", true);
    m_fromBox = edit(top, "fromBox", true);
    m_toBox = edit(top, "toBox", true);
    auto *grid = new QGridLayout(top);
    addPairs(grid, top,
             {{T::KolTedad, m_countBox},
              {T::LblNameSaheb, m_ownerNameBox},
              {T::KolWeighC, m_grossWeightBox},
              {T::KolWeighM, m_netWeightBox},
              {T::FromDate, m_fromBox},
              {T::ToDate, m_toBox}},
             3);
    auto value = [top](const char *name) {
        auto *l = new QLabel(top);
        l->setObjectName(QString::fromLatin1(name));
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
        return l;
    };
    m_salesLabel = value("salesLabel");
    m_netWeightLabel = value("netWeightLabel");
    m_grossWeightLabel = value("grossWeightLabel");
    m_piecesLabel = value("piecesLabel");
    auto *sums = new QHBoxLayout;
    for (const auto &p : QList<QPair<QString, QLabel *>>{{T::SumS, m_salesLabel},
                                                         {T::SumK, m_netWeightLabel},
                                                         {T::SumZ, m_grossWeightLabel},
                                                         {T::SumT, m_piecesLabel}}) {
        sums->addWidget(new QLabel(p.first, top));
        sums->addWidget(p.second);
        sums->addSpacing(16);
    }
    sums->addStretch();
    m_reconcileButton = SettlementButtons::make(T::BtnReconcile, "reconcileButton", top);
    sums->addWidget(m_reconcileButton);
    grid->addLayout(sums, 2, 0, 1, 6);
    connect(m_reconcileButton, &QPushButton::clicked, this,
            &CombinedSettlementWindow::actReconcile);
    return top;
}

QWidget *CombinedSettlementWindow::buildBoxes()
{
    auto *panel = new QGroupBox(this);
    m_freightBox = edit(panel, "freightBox", true);
    m_otherCostsBox = edit(panel, "otherCostsBox", true);
    m_unloadingBox = edit(panel, "unloadingBox", true);
    m_percentBox = edit(panel, "percentBox", false);
    m_commissionBox = edit(panel, "commissionBox", false);
    m_netBox = edit(panel, "netBox", false);
    auto *grid = new QGridLayout(panel);
    addPairs(grid, panel,
             {{T::KolKeraye, m_freightBox},
              {T::KolAnotherCost, m_otherCostsBox},
              {T::KolTakhliye, m_unloadingBox},
              {T::KolDarsad, m_percentBox},
              {T::KolKomisiun, m_commissionBox},
              {T::KolSafi, m_netBox}},
             3);
    setTabOrder(m_percentBox, m_commissionBox);
    setTabOrder(m_commissionBox, m_netBox);
    for (QLineEdit *e : {m_percentBox, m_commissionBox, m_netBox})
        LeaveWatcher::watch(e, [this, e] { boxLeft(e); });

    const SettlementButtons buttons(panel, T::BtnExit, "exitButton");
    m_saveButton = buttons.save;
    m_exitButton = buttons.close;
    m_roundButton = buttons.round;
    m_upButton = buttons.up;
    m_downButton = buttons.down;
    grid->addLayout(buttons.row, 2, 0, 1, 6);
    buttons.connectTo(this, &CombinedSettlementWindow::actSave, &CombinedSettlementWindow::reject,
                      &CombinedSettlementWindow::actRound, &CombinedSettlementWindow::actUp,
                      &CombinedSettlementWindow::actDown);
    return panel;
}

// Takes ownership of the settlement and replaces any earlier one. The grid gets the settlement's
// rows, and the dates are only shown.
void CombinedSettlementWindow::prepare(std::unique_ptr<CombinedSettlement> settlement,
                                       const QString &from, const QString &to)
{
    m_settlement = std::move(settlement);
    m_model->setRows(m_settlement->rows());
    m_fromBox->setText(from);
    m_toBox->setText(to);
    fill();
}

// Each time the dialog is shown, it starts in the commission box with the text selected, so typing
// replaces it.
void CombinedSettlementWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_commissionBox->setFocus(Qt::OtherFocusReason);
    m_commissionBox->selectAll();
}

// Does nothing before prepare. m_filling is set while the boxes are written, so leave handlers
// ignore the changes made here. The owner name is empty when no waybill is current. A null
// percentage shows a blank box rather than 0.
void CombinedSettlementWindow::fill()
{
    if (!m_settlement)
        return;
    m_filling = true;
    const RegisterTotals &t = m_settlement->totals();
    const LoadSums &s = m_settlement->sums();
    const CombinedFigures &f = m_settlement->figures();
    m_countBox->setText(number(t.tedad));
    m_ownerNameBox->setText(m_rows->currentIndex() >= 0 ? m_rows->text(QStringLiteral("NameSaheb"))
                                                        : QString());
    m_grossWeightBox->setText(number(t.weighC));
    m_netWeightBox->setText(number(t.weighM));
    m_salesLabel->setText(s.s.format());
    m_netWeightLabel->setText(number(s.k));
    m_grossWeightLabel->setText(number(s.z));
    m_piecesLabel->setText(number(s.t));
    m_freightBox->setText(t.keraye.format());
    m_otherCostsBox->setText(t.anotherCost.format());
    m_unloadingBox->setText(t.takhliye.format());
    m_percentBox->setText(f.bed.isNull() ? QString() : number(f.bed.toDouble()));
    m_commissionBox->setText(f.bes.format());
    m_netBox->setText(f.m.format());
    m_filling = false;
}

// The typed text into its scratch value; false (after the message) when it is not a number.
bool CombinedSettlementWindow::commit(QLineEdit *e)
{
    // An unchanged box commits nothing. The modified flag is cleared first, so the same text is
    // not committed a second time.
    if (!m_settlement || !e->isModified())
        return true;
    e->setModified(false);
    CombinedFigures &f = m_settlement->figures();
    const QString text = e->text().trimmed();
    std::optional<Money> value;
    // Empty text stores null for the percentage and zero for the commission or net. Text that does
    // not parse shows the error, and fill() restores the stored figures, discarding what was
    // typed.
    if (!text.isEmpty()) {
        value = Money::parse(text);
        if (!value) {
            m_context.prompter->error(T::InvalidAmount);
            fill();
            return false;
        }
    }
    if (e == m_percentBox)
        f.bed = value ? QVariant(value->toDouble()) : QVariant();
    else if (e == m_commissionBox)
        f.bes = value.value_or(Money());
    else if (e == m_netBox)
        f.m = value.value_or(Money());
    return true;
}

// Returns early while fill is writing, while the dialog is hidden, or when the text failed to
// commit. After the percentage box, the figures recompute from the percentage. After the
// commission box, commissionLeft is told whether the percentage box is blank. Leaving the net box
// only stores the value before the refill.
void CombinedSettlementWindow::boxLeft(QLineEdit *e)
{
    if (m_filling || !isVisible() || !commit(e))
        return;
    CombinedFigures &f = m_settlement->figures();
    if (e == m_percentBox)
        f.percentageLeft();
    else if (e == m_commissionBox)
        f.commissionLeft(m_percentBox->text().trimmed().isEmpty());
    fill();
}

// Only a focused QLineEdit is committed. Unlike leaving the box, this does not recompute the
// figures from it.
void CombinedSettlementWindow::commitFocused()
{
    if (auto *e = qobject_cast<QLineEdit *>(focusWidget()))
        commit(e);
}

void CombinedSettlementWindow::actRound()
{
    commitFocused();
    m_settlement->figures().roundNet();
    fill();
}

// askCommissionChange returns nothing when the clerk cancels, and then the figures and boxes stay
// as they were.
void CombinedSettlementWindow::changeCommission(bool up)
{
    commitFocused();
    if (const std::optional<Money> change =
            SettlementButtons::askCommissionChange(*m_context.prompter, up)) {
        m_settlement->figures().changeCommission(*change);
        fill();
    }
}

void CombinedSettlementWindow::actUp()
{
    changeCommission(true);
}

void CombinedSettlementWindow::actDown()
{
    changeCommission(false);
}

void CombinedSettlementWindow::actReconcile()
{
    commitFocused();
    // Reconciling needs rules attached to the waybill rows. Without them, only the committed value
    // is refilled.
    if (WaybillRules *rules = WaybillRules::of(m_rows))
        m_settlement->reconcileAll(*m_rows, *rules);
    fill();
}

// A failed saveAll refills the boxes and keeps the window open. Every other path ends in accept().
void CombinedSettlementWindow::actSave()
{
    commitFocused();
    if (m_context.prompter->askYesNo(T::SureQuestion) &&
        !m_settlement->saveAll(*m_rows, BoothSettings::load().toman)) {
        // A load refused by its save rules: the loads before it keep their figures, the window
        // stays open.
        fill();
        return;
    }
    accept();
}
