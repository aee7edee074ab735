/*
 * Shows the current waybill of the register read only, a breakdown grid of produce rows, the load
 * sums and six editable boxes that are each bound to one waybill field. prepare() must run before
 * the window is shown: it takes the sums, builds the CommissionCalc over the waybill rows and
 * loads the grid. When a box is left, its typed text is written into its field, the matching
 * CommissionCalc step recomputes the other fields, and fill() redraws every box from the row set.
 * On save the waybill is posted and the breakdown is rebuilt from the database for breakdown();
 * rejecting or closing cancels the waybill's edit.
 */
#include "tfrmkomisiun.h"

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
// Field of the percentage box, the only box stored as a plain double rather than Money; fill() and
// commitBox() compare against it.
const QString kDarsad = QStringLiteral("Darsad");

// Two decimals, then trailing zeros and a bare point are removed: 12.50 gives "12.5", 100.00 gives
// "100", 0 gives "0".
QString weightText(double v)
{
    QString s = QString::number(v, 'f', 2);
    s.remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    return s;
}

// The top fields take no focus, so Tab and Enter navigation pass over them and reach only the six
// boxes.
QLineEdit *readOnly(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

} // namespace

TFrmKomisiun::TFrmKomisiun(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_rows(context.dm->ADOTbBarnameh)
{
    setObjectName(QStringLiteral("TFrmKomisiun"));
    setWindowTitle(T::CommissionTitle);
    setLayoutDirection(Qt::RightToLeft);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Display-only grid; its rows are replaced in prepare() and again after a successful save.
    m_model =
        new SafiRowsModel({T::ColKalaName, T::ColAmount, T::ColWeighz, T::ColWeighk, T::ColFi,
                           T::ColCost, T::ColKomisiun, T::ColKeraye, T::ColSafi, T::ColFiSafi},
                          this);
    DBGrid1->setModel(m_model);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setFocusPolicy(Qt::NoFocus);
    DBGrid1->verticalHeader()->setVisible(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    for (const QString &t : {T::StSave, T::StRound, T::StAdd, T::StSub, T::StReconcile})
        status->addWidget(new QLabel(t, status));

    auto *main = new QVBoxLayout(this);
    main->addWidget(buildTop());
    main->addWidget(DBGrid1, 1);
    main->addWidget(buildSums());
    main->addWidget(buildBoxes());
    main->addWidget(status);
    buildKeys();
    EnterNavigation::install(this);
    resize(900, 620);
}

QWidget *TFrmKomisiun::buildTop()
{
    auto *top = new QGroupBox(this);
    DBEditTedad = readOnly(top, "DBEditTedad");
    DBEditNoMachin = readOnly(top, "DBEditNoMachin");
    DBEditNameSaheb = readOnly(top, "DBEditNameSaheb");
    DBEditWeighC = readOnly(top, "DBEditWeighC");
    DBEditWeighM = readOnly(top, "DBEditWeighM");
    DBEditNoBarname = readOnly(top, "DBEditNoBarname");
    DBEditDateR = readOnly(top, "DBEditDateR");
    DBEditCodeSaheb = readOnly(top, "DBEditCodeSaheb");
    DBEditIdKamiun = readOnly(top, "DBEditIdKamiun");
    auto *grid = new QGridLayout(top);
    // Nine pairs, three to a grid row: item i goes to row i/3, its label to column (i%3)*2 and its
    // field beside it, so i = 4 lands in row 1, columns 2 and 3.
    const QList<QPair<QString, QLineEdit *>> items{
        {T::LblIdKamiun, DBEditIdKamiun},   {T::LblNoBarname, DBEditNoBarname},
        {T::LblDateR, DBEditDateR},         {T::LblCodeSaheb, DBEditCodeSaheb},
        {T::LblNameSaheb, DBEditNameSaheb}, {T::LblNoMachin, DBEditNoMachin},
        {T::LblTedad, DBEditTedad},         {T::LblWeighC, DBEditWeighC},
        {T::LblWeighM, DBEditWeighM}};
    for (int i = 0; i < items.size(); ++i) {
        grid->addWidget(new QLabel(items[i].first, top), i / 3, (i % 3) * 2);
        grid->addWidget(items[i].second, i / 3, (i % 3) * 2 + 1);
    }
    return top;
}

QWidget *TFrmKomisiun::buildSums()
{
    auto *panel = new QWidget(this);
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    // Adds the caption, then a bold value label and a gap, and returns the value label so fill()
    // can set it.
    auto sum = [&](const QString &label, const char *name) {
        row->addWidget(new QLabel(label, panel));
        auto *value = new QLabel(panel);
        value->setObjectName(QString::fromLatin1(name));
        value->setStyleSheet(QStringLiteral("font-weight: bold"));
        row->addWidget(value);
        row->addSpacing(16);
        return value;
    };
    LabelS = sum(T::SumS, "LabelS");
    LabelK = sum(T::SumK, "LabelK");
    LabelZ = sum(T::SumZ, "LabelZ");
    LabelT = sum(T::SumT, "LabelT");
    row->addStretch();
    BtnReconcile = SettlementButtons::make(T::BtnReconcile, "BtnReconcile", panel);
    row->addWidget(BtnReconcile);
    connect(BtnReconcile, &QPushButton::clicked, this, &TFrmKomisiun::actReconcile);
    return panel;
}

// m_fields maps each box to its waybill field for fill() and commitBox(). textEdited fires only on
// user typing, not on setText, so the box is marked typed only by the user and fill() cannot mark
// it. LeaveWatcher calls boxLeft() when focus leaves the box.
QLineEdit *TFrmKomisiun::box(const QString &field)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(QStringLiteral("DBEdit") + field);
    e->setAlignment(Qt::AlignRight);
    m_fields.insert(e, field);
    connect(e, &QLineEdit::textEdited, this, [this, e] { m_typed[e] = true; });
    LeaveWatcher::watch(e, [this, e] { boxLeft(e); });
    return e;
}

QWidget *TFrmKomisiun::buildBoxes()
{
    auto *panel = new QGroupBox(this);
    DBEditDarsad = box(kDarsad);
    DBEditKomisiun = box(QStringLiteral("KomisiunCost"));
    DBEditKeraye = box(QStringLiteral("Keraye"));
    DBEditAnotherCost = box(QStringLiteral("AnotherCost"));
    DBEditTakhliye = box(QStringLiteral("Takhliye"));
    DBEditSafi = box(QStringLiteral("SafiCost"));
    // The names box() builds from the field ("DBEditKomisiunCost", "DBEditSafiCost") are replaced
    // so that each object name matches its member.
    DBEditDarsad->setObjectName(QStringLiteral("DBEditDarsad"));
    DBEditKomisiun->setObjectName(QStringLiteral("DBEditKomisiun"));
    DBEditSafi->setObjectName(QStringLiteral("DBEditSafi"));
    auto *form = new QGridLayout(panel);
    const QList<QPair<QString, QLineEdit *>> boxes{
        {T::LblDarsad, DBEditDarsad},     {T::LblKomisiun, DBEditKomisiun},
        {T::LblKeraye, DBEditKeraye},     {T::LblAnotherCost, DBEditAnotherCost},
        {T::LblTakhliye, DBEditTakhliye}, {T::LblSafi, DBEditSafi}};
    for (int i = 0; i < boxes.size(); ++i) {
        form->addWidget(new QLabel(boxes[i].first, panel), i / 3, (i % 3) * 2);
        form->addWidget(boxes[i].second, i / 3, (i % 3) * 2 + 1);
    }
    // Tab goes through the boxes in list order, which is the typing order.
    for (int i = 0; i + 1 < boxes.size(); ++i)
        setTabOrder(boxes[i].second, boxes[i + 1].second);

    const SettlementButtons buttons(panel, T::BtnCancel, "BtnCancel");
    BtnSave = buttons.save;
    BtnCancel = buttons.close;
    BtnRound = buttons.round;
    BtnUp = buttons.up;
    BtnDown = buttons.down;
    // The button row sits in grid row 2 and spans all six columns under the two rows of boxes.
    form->addLayout(buttons.row, 2, 0, 1, 6);
    buttons.connectTo(this, &TFrmKomisiun::actSave, &TFrmKomisiun::reject, &TFrmKomisiun::actRound,
                      &TFrmKomisiun::actUp, &TFrmKomisiun::actDown);
    return panel;
}

void TFrmKomisiun::buildKeys()
{
    // F9 and F3 both reconcile. Esc goes through reject(), so a pending waybill edit is cancelled.
    addWindowKeys<TFrmKomisiun>(
        this, {
                  {"ActSave", QKeySequence(Qt::Key_F2), &TFrmKomisiun::actSave},
                  {"ActRound", QKeySequence(Qt::Key_F1), &TFrmKomisiun::actRound},
                  {"ActUp", QKeySequence(Qt::Key_PageUp), &TFrmKomisiun::actUp},
                  {"ActDown", QKeySequence(Qt::Key_PageDown), &TFrmKomisiun::actDown},
                  {"ActReconcile", QKeySequence(Qt::Key_F9), &TFrmKomisiun::actReconcile},
                  {"ActReconcileF3", QKeySequence(Qt::Key_F3), &TFrmKomisiun::actReconcile},
                  {"ActCalculator", QKeySequence(Qt::Key_F7), &TFrmKomisiun::actCalculator},
                  {"ActClose", QKeySequence(Qt::Key_Escape), &TFrmKomisiun::reject},
              });
}

// Until m_calc exists, boxLeft() does nothing. The calculator works directly on the waybill row
// set and on this window's copy of the sums.
void TFrmKomisiun::prepare(const SettlementChecks::SingleStart &start)
{
    m_sums = start.sums;
    m_calc = std::make_unique<CommissionCalc>(*m_rows, m_sums, BoothSettings::load().toman);
    m_model->setRows(start.rows);
    fill();
}

const QList<SafiRow> &TFrmKomisiun::breakdown() const
{
    return m_model->rows();
}

// Typing starts in the percentage box, with its text selected so that it is overwritten.
void TFrmKomisiun::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    DBEditDarsad->setFocus(Qt::OtherFocusReason);
    DBEditDarsad->selectAll();
}

// m_filling keeps boxLeft() idle while the texts are replaced. Null weights show as empty boxes.
void TFrmKomisiun::fill()
{
    m_filling = true;
    const RowSet &w = *m_rows;
    DBEditTedad->setText(w.text(QStringLiteral("Tedad")));
    DBEditNoMachin->setText(w.text(QStringLiteral("NoMachin")));
    DBEditNameSaheb->setText(w.text(QStringLiteral("NameSaheb")));
    DBEditWeighC->setText(w.value(QStringLiteral("WeighC")).isNull()
                              ? QString()
                              : weightText(w.number(QStringLiteral("WeighC"))));
    DBEditWeighM->setText(w.value(QStringLiteral("WeighM")).isNull()
                              ? QString()
                              : weightText(w.number(QStringLiteral("WeighM"))));
    DBEditNoBarname->setText(w.text(QStringLiteral("NoBarname")));
    DBEditDateR->setText(w.text(QStringLiteral("DateR")));
    DBEditCodeSaheb->setText(w.text(QStringLiteral("CodeSaheb")));
    DBEditIdKamiun->setText(w.text(QStringLiteral("IdKamiun")));
    LabelS->setText(m_sums.s.format());
    LabelK->setText(weightText(m_sums.k));
    LabelZ->setText(weightText(m_sums.z));
    LabelT->setText(weightText(m_sums.t));
    // A null or blank field shows an empty box; the percentage is shown as a weight and the rest
    // as money. Each box is then cleared of its typed mark, so only later typing is committed.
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

// A box that was not typed into writes nothing. An empty box writes null. Text that does not parse
// raises an error, and fill() puts the stored value back.
void TFrmKomisiun::commitBox(QLineEdit *edit)
{
    if (!m_typed.value(edit))
        return;
    // The mark is cleared before writing, so a second call for the same box does not write again.
    m_typed[edit] = false;
    const QString field = m_fields.value(edit);
    const QString text = edit->text().trimmed();
    QVariant value;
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

void TFrmKomisiun::boxLeft(QLineEdit *edit)
{
    // Ignored while filling, before prepare(), and when focus is lost because the window is
    // hidden.
    if (m_filling || !m_calc || !isVisible())
        return;
    commitBox(edit);
    // The commission step is told whether the percentage box is empty.
    if (edit == DBEditDarsad)
        m_calc->percentageLeft();
    else if (edit == DBEditKomisiun)
        m_calc->commissionLeft(DBEditDarsad->text().trimmed().isEmpty());
    else if (edit == DBEditKeraye)
        m_calc->freightLeft();
    else if (edit == DBEditAnotherCost || edit == DBEditTakhliye)
        m_calc->costsLeft();
    else if (edit == DBEditSafi)
        m_calc->netLeft();
    // The calculator changed fields other than the one that was left, so every box is redrawn.
    fill();
}

void TFrmKomisiun::actRound()
{
    // The box that still has focus has not been left yet, so its typed value is committed first
    // and the rounding uses it.
    if (auto *e = qobject_cast<QLineEdit *>(focusWidget()))
        commitBox(e);
    m_calc->roundNet();
    fill();
}

void TFrmKomisiun::changeCommission(const QString &title, const QString &prompt, int sign)
{
    if (auto *e = qobject_cast<QLineEdit *>(focusWidget()))
        commitBox(e);
    // The prompt offers "0". Cancelling the prompt returns without any change.
    const std::optional<QString> typed =
        m_context.prompter->askText(title, prompt, QStringLiteral("0"));
    if (!typed)
        return;
    const std::optional<Money> amount = Money::parse(*typed);
    if (!amount) {
        m_context.prompter->error(T::InvalidAmount);
        return;
    }
    // The sign picks the direction: 500 typed on PageUp adds 500 to the commission, and the same
    // on PageDown subtracts 500.
    m_calc->changeCommission(sign > 0 ? *amount : -*amount);
    fill();
}

void TFrmKomisiun::actUp()
{
    changeCommission(T::AddTitle, T::AddPrompt, 1);
}

void TFrmKomisiun::actDown()
{
    changeCommission(T::SubTitle, T::SubPrompt, -1);
}

void TFrmKomisiun::actReconcile()
{
    if (auto *e = qobject_cast<QLineEdit *>(focusWidget()))
        commitBox(e);
    // Reconciling happens only when WaybillRules are attached to the waybill rows; otherwise the
    // window is just redrawn.
    if (WaybillRules *rules = WaybillRules::of(m_rows))
        rules->reconcileWeights();
    fill();
}

void TFrmKomisiun::actCalculator()
{
    if (m_context.openCalculator)
        m_context.openCalculator();
}

void TFrmKomisiun::actSave()
{
    if (auto *e = qobject_cast<QLineEdit *>(focusWidget()))
        commitBox(e);
    RowSet &w = *m_rows;
    Prompter &prompter = *m_context.prompter;
    // When both waybill weights are zero, the user may fill them from the load sums: WeighC from z
    // and WeighM from k, each rounded half-even to two places, and Tedad from t rounded to a whole
    // number, but only when Tedad is zero.
    if (w.number(QStringLiteral("WeighC")) == 0 && w.number(QStringLiteral("WeighM")) == 0 &&
        prompter.askYesNo(T::ReconcileQuestion, T::ReconcileTitle)) {
        w.setValue(QStringLiteral("WeighC"), WaybillRules::roundHalfEven(m_sums.z, 2));
        w.setValue(QStringLiteral("WeighM"), WaybillRules::roundHalfEven(m_sums.k, 2));
        if (w.number(QStringLiteral("Tedad")) == 0)
            w.setValue(QStringLiteral("Tedad"), qlonglong(WaybillRules::roundHalfEven(m_sums.t)));
        fill();
    }
    // A No here cancels every edit of the waybill and closes the window as rejected, calling
    // QDialog::reject() directly.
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
    // After a successful post the breakdown is rebuilt from the database for this load, so
    // breakdown() returns the stored rows once the window is accepted.
    const qlonglong id = w.value(QStringLiteral("IdKamiun")).toLongLong();
    const QSqlDatabase db = m_context.dm->db();
    m_model->setRows(
        SettlementBreakdown::safiCreat(db, id, SettlementBreakdown::inputFor(db, w, m_sums)));
    accept();
}

// A waybill still in edit mode is cancelled, so box values that were typed but not saved do not
// stay in the register.
void TFrmKomisiun::reject()
{
    if (m_rows->isEditing())
        m_rows->cancel();
    QDialog::reject();
}

void TFrmKomisiun::closeEvent(QCloseEvent *event)
{
    if (m_rows->isEditing())
        m_rows->cancel();
    QDialog::closeEvent(event);
}
