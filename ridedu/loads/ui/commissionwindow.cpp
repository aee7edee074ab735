/*
 * Shows the current waybill of the booth's waybill row set for settlement and lets the user edit
 * its commission, cost and net fields. The top boxes, breakdown grid and sum labels are read only.
 * Six boxes map to waybill fields through m_fields. prepare() must run first: it copies the load
 * sums, builds the CommissionCalc over the same row set and fills every widget. When a typed box
 * is left, its text is written into the row set, the calc recomputes from that field, and fill()
 * re-reads all figures. Each action first commits the focused box; save posts the row set and
 * rebuilds the breakdown, while reject and close cancel pending edits.
 */
#include "commissionwindow.h"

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

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>

namespace T = SettlementText;

namespace
{
// Field name of the percentage box, the only box that is shown as a plain number and stored as a
// double rather than as Money.
const QString kDarsad = QStringLiteral("Darsad");

// Formats to two decimals, then strips trailing zeros and a bare trailing point: 12.50 gives
// "12.5", 3.00 gives "3", 0.50 gives "0.5".
QString weightText(double v)
{
    QString s = QString::number(v, 'f', 2);
    s.remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return s;
}

// These boxes take no focus, so Enter and Tab navigation only stops on the six editable boxes and
// the buttons.
QLineEdit *readOnly(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

// Only builds the widgets; the figures appear after prepare().
CommissionWindow::CommissionWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_rows(context.booth->waybills)
{
    setObjectName(QStringLiteral("CommissionWindow"));
    setWindowTitle(T::CommissionTitle);
    setLayoutDirection(Qt::RightToLeft);

    m_model = new SettlementRowsModel({T::ColKalaName, T::ColAmount, T::ColWeighz, T::ColWeighk,
                                       T::ColFi, T::ColCost, T::ColKomisiun, T::ColKeraye,
                                       T::ColSafi, T::ColFiSafi},
                                      this);
    m_grid = SettlementRowsModel::breakdownGrid(m_model, this);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    // Key hints shown in the status bar; the keys themselves are bound in buildKeys().
    for (const QString &t : {T::StSave, T::StRound, T::StAdd, T::StSub, T::StReconcile})
        status->addWidget(new QLabel(t, status));

    auto *main = new QVBoxLayout(this);
    main->addWidget(buildTop());
    main->addWidget(m_grid, 1);
    main->addWidget(buildSums());
    main->addWidget(buildBoxes());
    main->addWidget(status);
    buildKeys();
    EnterNavigation::install(this);
    resize(900, 620);
}

QWidget *CommissionWindow::buildTop()
{
    auto *top = new QGroupBox(this);
    m_countBox = readOnly(top, "countBox");
    m_truckNumberBox = readOnly(top, "truckNumberBox");
    m_ownerNameBox = readOnly(top, "ownerNameBox");
    m_grossWeightBox = readOnly(top, "grossWeightBox");
    m_netWeightBox = readOnly(top, "netWeightBox");
    m_waybillNumberBox = readOnly(top, "waybillNumberBox");
    m_dateBox = readOnly(top, "dateBox");
    m_ownerCodeBox = readOnly(top, "ownerCodeBox");
    m_loadIdBox = readOnly(top, "loadIdBox");
    auto *grid = new QGridLayout(top);
    // Laid out three label/box pairs per row: item i goes to grid row i / 3, label column (i % 3)
    // * 2, box column one further, so item 4 sits at row 1, columns 2 and 3.
    const QList<QPair<QString, QLineEdit *>> items{
        {T::LblIdKamiun, m_loadIdBox},     {T::LblNoBarname, m_waybillNumberBox},
        {T::LblDateR, m_dateBox},          {T::LblCodeSaheb, m_ownerCodeBox},
        {T::LblNameSaheb, m_ownerNameBox}, {T::LblNoMachin, m_truckNumberBox},
        {T::LblTedad, m_countBox},         {T::LblWeighC, m_grossWeightBox},
        {T::LblWeighM, m_netWeightBox}};
    for (int i = 0; i < items.size(); ++i) {
        grid->addWidget(new QLabel(items[i].first, top), i / 3, (i % 3) * 2);
        grid->addWidget(items[i].second, i / 3, (i % 3) * 2 + 1);
    }
    return top;
}

QWidget *CommissionWindow::buildSums()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // Adds a caption and a bold value label to the row and returns the value label, which fill()
    // updates.
    auto sum = [&](const QString &label, const char *name) {
        row->addWidget(new QLabel(label, panel));
        auto *value = new QLabel(panel);
        value->setObjectName(QString::fromLatin1(name));
        value->setStyleSheet(QStringLiteral("font-weight: bold"));
        row->addWidget(value);
        row->addSpacing(16);
        return value;
    };
    m_salesLabel = sum(T::SumS, "salesLabel");
    m_netWeightLabel = sum(T::SumK, "netWeightLabel");
    m_grossWeightLabel = sum(T::SumZ, "grossWeightLabel");
    m_piecesLabel = sum(T::SumT, "piecesLabel");
    row->addStretch();
    m_reconcileButton = SettlementButtons::make(T::BtnReconcile, "reconcileButton", panel);
    row->addWidget(m_reconcileButton);
    connect(m_reconcileButton, &QPushButton::clicked, this, &CommissionWindow::actReconcile);
    return panel;
}

// Makes one editable box bound to a waybill field. textEdited fires only on user typing, not on
// setText, so m_typed marks boxes the user really changed and fill() never counts as an edit.
// Leaving the box triggers boxLeft().
QLineEdit *CommissionWindow::box(const QString &field)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("DBEdit") + field);
    e->setAlignment(Qt::AlignRight);
    m_fields.insert(e, field);
    connect(e, &QLineEdit::textEdited, this, [this, e] { m_typed[e] = true; });
    LeaveWatcher::watch(e, [this, e] { boxLeft(e); });
    return e;
}

QWidget *CommissionWindow::buildBoxes()
{
    auto *panel = new QGroupBox(this);
    m_percentBox = box(kDarsad);
    m_commissionBox = box(QStringLiteral("KomisiunCost"));
    m_freightBox = box(QStringLiteral("Keraye"));
    m_otherCostsBox = box(QStringLiteral("AnotherCost"));
    m_unloadingBox = box(QStringLiteral("Takhliye"));
    m_netBox = box(QStringLiteral("SafiCost"));
    // These renames replace the "DBEdit" names given by box(); m_fields is keyed by pointer, so
    // the binding is unaffected.
    m_percentBox->setObjectName(QStringLiteral("percentBox"));
    m_commissionBox->setObjectName(QStringLiteral("commissionBox"));
    m_netBox->setObjectName(QStringLiteral("netBox"));
    auto *form = new QGridLayout(panel);
    const QList<QPair<QString, QLineEdit *>> boxes{
        {T::LblDarsad, m_percentBox},     {T::LblKomisiun, m_commissionBox},
        {T::LblKeraye, m_freightBox},     {T::LblAnotherCost, m_otherCostsBox},
        {T::LblTakhliye, m_unloadingBox}, {T::LblSafi, m_netBox}};
    for (int i = 0; i < boxes.size(); ++i) {
        form->addWidget(new QLabel(boxes[i].first, panel), i / 3, (i % 3) * 2);
        form->addWidget(boxes[i].second, i / 3, (i % 3) * 2 + 1);
    }
    // Tab order follows the list order: percentage, commission, freight, other costs, unloading,
    // net.
    for (int i = 0; i + 1 < boxes.size(); ++i)
        setTabOrder(boxes[i].second, boxes[i + 1].second);

    const SettlementButtons buttons(panel, T::BtnCancel, "cancelButton");
    m_saveButton = buttons.save;
    m_cancelButton = buttons.close;
    m_roundButton = buttons.round;
    m_upButton = buttons.up;
    m_downButton = buttons.down;
    form->addLayout(buttons.row, 2, 0, 1, 6);
    // The close button goes to the reject() override, so pending edits on the waybill are
    // cancelled.
    buttons.connectTo(this, &CommissionWindow::actSave, &CommissionWindow::reject,
                      &CommissionWindow::actRound, &CommissionWindow::actUp,
                      &CommissionWindow::actDown);
    return panel;
}

void CommissionWindow::buildKeys()
{
    // F9 and F3 both reconcile; Esc goes through reject() like the cancel button.
    addWindowKeys<CommissionWindow>(
        this, {
                  {"ActSave", QKeySequence(Qt::Key_F2), &CommissionWindow::actSave},
                  {"ActRound", QKeySequence(Qt::Key_F1), &CommissionWindow::actRound},
                  {"ActUp", QKeySequence(Qt::Key_PageUp), &CommissionWindow::actUp},
                  {"ActDown", QKeySequence(Qt::Key_PageDown), &CommissionWindow::actDown},
                  {"ActReconcile", QKeySequence(Qt::Key_F9), &CommissionWindow::actReconcile},
                  {"ActReconcileF3", QKeySequence(Qt::Key_F3), &CommissionWindow::actReconcile},
                  {"ActCalculator", QKeySequence(Qt::Key_F7), &CommissionWindow::actCalculator},
                  {"ActClose", QKeySequence(Qt::Key_Escape), &CommissionWindow::reject},
              });
}

// Until this runs m_calc is null, and boxLeft ignores every leave. The calc reads and writes the
// same row set that the boxes commit to.
void CommissionWindow::prepare(const SettlementChecks::SingleStart &start)
{
    m_sums = start.sums;
    m_calc = std::make_unique<CommissionCalc>(*m_rows, m_sums, BoothSettings::load().toman);
    m_model->setRows(start.rows);
    fill();
}

const QList<SettlementRow> &CommissionWindow::breakdown() const
{
    return m_model->rows();
}

void CommissionWindow::showEvent(QShowEvent *event)
{
    // The percentage box gets focus with its text selected, so the first typing replaces it.
    QDialog::showEvent(event);
    m_percentBox->setFocus(Qt::OtherFocusReason);
    m_percentBox->selectAll();
}

// Re-reads every widget from the row set and the sums. While m_filling is set, boxLeft ignores
// leave notifications.
void CommissionWindow::fill()
{
    m_filling = true;
    const RowSet &w = *m_rows;
    m_countBox->setText(w.text(QStringLiteral("Tedad")));
    m_truckNumberBox->setText(w.text(QStringLiteral("NoMachin")));
    m_ownerNameBox->setText(w.text(QStringLiteral("NameSaheb")));
    // A null weight leaves the box empty instead of showing 0.
    m_grossWeightBox->setText(w.value(QStringLiteral("WeighC")).isNull()
                                  ? QString()
                                  : weightText(w.number(QStringLiteral("WeighC"))));
    m_netWeightBox->setText(w.value(QStringLiteral("WeighM")).isNull()
                                ? QString()
                                : weightText(w.number(QStringLiteral("WeighM"))));
    m_waybillNumberBox->setText(w.text(QStringLiteral("NoBarname")));
    m_dateBox->setText(w.text(QStringLiteral("DateR")));
    m_ownerCodeBox->setText(w.text(QStringLiteral("CodeSaheb")));
    m_loadIdBox->setText(w.text(QStringLiteral("IdKamiun")));
    m_salesLabel->setText(m_sums.s.format());
    m_netWeightLabel->setText(weightText(m_sums.k));
    m_grossWeightLabel->setText(weightText(m_sums.z));
    m_piecesLabel->setText(weightText(m_sums.t));
    // A null or blank field gives an empty box. The percentage is shown as a number and the other
    // fields in money format. Typed flags are reset, so only edits made after this refill get
    // committed.
    for (auto it = m_fields.begin(); it != m_fields.end(); ++it) {
        const QVariant v = w.value(it.value());
        QString text;
        if (!v.isNull() && !v.toString().trimmed().isEmpty())
            text =
                it.value() == kDarsad ? weightText(v.toDouble()) : Money::fromVariant(v).format();
        it.key()->setText(text);
        m_typed[it.key()] = false;
    }
    m_filling = false;
}

void CommissionWindow::commitBox(QLineEdit *edit)
{
    // Nothing is written unless the user typed since the last fill or commit. Line edits not made
    // by box() have no flag and are skipped.
    if (!m_typed.value(edit))
        return;
    m_typed[edit] = false;
    const QString field = m_fields.value(edit);
    const QString text = edit->text().trimmed();
    QVariant value;
    // Empty text stores a null field. Unparseable text shows an error, and fill() puts back the
    // stored value, dropping what was typed.
    if (!text.isEmpty()) {
        const std::optional<Money> m = Money::parse(text);
        if (!m) {
            m_context.prompter->error(T::InvalidAmount);
            fill();
            return;
        }
        value = field == kDarsad ? QVariant(m->toDouble()) : m->toVariant();
    }
    m_rows->setValue(field, value);
}

void CommissionWindow::boxLeft(QLineEdit *edit)
{
    // Ignored during fill(), before prepare(), and while the window is not visible.
    if (m_filling || !m_calc || !isVisible())
        return;
    commitBox(edit);
    // Each box triggers its own recomputation. The commission box also tells the calc whether the
    // percentage box is empty, and the other-costs and unloading boxes share costsLeft().
    if (edit == m_percentBox)
        m_calc->percentageLeft();
    else if (edit == m_commissionBox)
        m_calc->commissionLeft(m_percentBox->text().trimmed().isEmpty());
    else if (edit == m_freightBox)
        m_calc->freightLeft();
    else if (edit == m_otherCostsBox || edit == m_unloadingBox)
        m_calc->costsLeft();
    else if (edit == m_netBox)
        m_calc->netLeft();
    // Shows the values the calc recomputed, not the typed text.
    fill();
}

void CommissionWindow::commitFocused()
{
    // An action can fire while a box still has focus and no leave has happened, so the typed text
    // is committed before the calc reads the fields.
    if (auto *e = qobject_cast<QLineEdit *>(focusWidget()))
        commitBox(e);
}

void CommissionWindow::actRound()
{
    commitFocused();
    m_calc->roundNet();
    fill();
}

void CommissionWindow::changeCommission(bool up)
{
    commitFocused();
    // A cancelled prompt returns no amount; then nothing changes and nothing is refilled.
    if (const std::optional<Money> change =
            SettlementButtons::askCommissionChange(*m_context.prompter, up)) {
        m_calc->changeCommission(*change);
        fill();
    }
}

void CommissionWindow::actUp()
{
    changeCommission(true);
}

void CommissionWindow::actDown()
{
    changeCommission(false);
}

void CommissionWindow::actReconcile()
{
    commitFocused();
    // Runs only if the row set has WaybillRules attached; the window is refilled either way.
    if (WaybillRules *rules = WaybillRules::of(m_rows))
        rules->reconcileWeights();
    fill();
}

void CommissionWindow::actCalculator()
{
    if (m_context.openCalculator)
        m_context.openCalculator();
}

void CommissionWindow::actSave()
{
    commitFocused();
    RowSet &w = *m_rows;
    Prompter &prompter = *m_context.prompter;
    // When both waybill weights are zero, the user may take them from the load sums, rounded
    // half-even to two decimals. The count is taken, rounded to a whole number, only if it is also
    // zero.
    if (w.number(QStringLiteral("WeighC")) == 0 && w.number(QStringLiteral("WeighM")) == 0 &&
        prompter.askYesNo(T::ReconcileQuestion, T::ReconcileTitle)) {
        w.setValue(QStringLiteral("WeighC"), WaybillRules::roundHalfEven(m_sums.z, 2));
        w.setValue(QStringLiteral("WeighM"), WaybillRules::roundHalfEven(m_sums.k, 2));
        if (w.number(QStringLiteral("Tedad")) == 0)
            w.setValue(QStringLiteral("Tedad"), qlonglong(WaybillRules::roundHalfEven(m_sums.t)));
        fill();
    }
    // Declining the confirmation cancels every pending edit and closes. This calls the base
    // reject() because cancel() has already run.
    if (!prompter.askYesNo(T::SureQuestion)) {
        w.cancel();
        QDialog::reject();
        return;
    }
    w.setValue(QStringLiteral("SumForosh"), m_sums.s.toVariant());
    // A refusal of the save rules leaves the window open with the figures as typed.
    if (!w.post()) {
        fill();
        return;
    }
    const qlonglong id = w.value(QStringLiteral("IdKamiun")).toLongLong();
    const QSqlDatabase db = m_context.booth->db();
    m_model->setRows(
        SettlementBreakdown::safiCreat(db, id, SettlementBreakdown::inputFor(db, w, m_sums)));
    accept();
}

void CommissionWindow::reject()
{
    // Cancels only when the row set is in edit mode, so closing after a save or without edits
    // leaves it untouched.
    if (m_rows->isEditing())
        m_rows->cancel();
    QDialog::reject();
}

void CommissionWindow::closeEvent(QCloseEvent *event)
{
    if (m_rows->isEditing())
        m_rows->cancel();
    QDialog::closeEvent(event);
}
