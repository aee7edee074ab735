/*
 * Settles the profit or loss of one sent load, in a purchased or a consignment form, working on
 * the current row of the booth's shared sentLoads rows. The constructor builds a read-only header
 * from that row and the amount boxes for the chosen form. showEvent fetches the purchase total of
 * the load's lines and fills the boxes. Leaving a box puts its figure into the row and, for fields
 * listed in m_recomputing, recomputes the totals through SentLoadSettlement; confirm re-reads
 * every editable box without recomputing and checks that the totals fit before accepting.
 */
#include "sentloadsettlementdialog.h"

#include "boothdata.h"
#include "enternavigation.h"
#include "leavewatcher.h"
#include "numbervalidator.h"
#include "prompter.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "sentloadrules.h"
#include "sentloadsettlement.h"
#include "sentloadtext.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString kSumCost = QStringLiteral("SumCost"); // not a column: the lines' total
}

SentLoadSettlementDialog::SentLoadSettlementDialog(const WindowContext &context, bool purchased,
                                                   QWidget *parent)
    : QDialog(parent), m_context(context), m_purchased(purchased)
{
    setObjectName(purchased ? QStringLiteral("PurchasedLoadSettlement")
                            : QStringLiteral("ConsignmentLoadSettlement"));
    setWindowTitle(purchased ? QStringLiteral("ثبت سود يا زيان بار هاي ارسالي (خـريـداري)")
                             : QStringLiteral("ثبت سود يا زيان بارهاي ارسالي (امـــانـــي)"));
    setLayoutDirection(Qt::RightToLeft);
    // The header labels take the row's text once, here; showValues refreshes only the amount
    // boxes, never these labels.
    RowSet *load = m_context.booth->sentLoads;

    auto *header = new QFormLayout;
    const QList<QPair<QString, QString>> heads = {
        {QStringLiteral("شماره بار : "), QStringLiteral("IdKamiun")},
        {QStringLiteral("نام خريدار : "), QStringLiteral("NameSaheb")},
        {QStringLiteral("تاريخ ارسال بار : "), QStringLiteral("DateR")},
        {QStringLiteral("شماره ماشين : "), QStringLiteral("NoMachin")},
        {QStringLiteral("شماره بار نامه : "), QStringLiteral("NoBarname")},
        {QStringLiteral("وزن ناخالص : "), QStringLiteral("WeighC")},
        {QStringLiteral("وزن خالص : "), QStringLiteral("WeighM")}};
    for (const auto &h : heads)
        header->addRow(h.first, new QLabel(load->text(h.second), this));

    QList<QPair<QString, QString>> boxes;
    if (purchased) {
        boxes = {{QStringLiteral("جمع خريد بار : "), kSumCost},
                 {QStringLiteral("كرايه : "), QStringLiteral("Keraye")},
                 {QStringLiteral("كارگري : "), QStringLiteral("Takhliye")},
                 {QStringLiteral("ساير هزينه ها : "), QStringLiteral("AnotherCost")},
                 {QStringLiteral(" كميسيون :"), QStringLiteral("KomisiunCost")},
                 {QStringLiteral("خريد تهايي: "), QStringLiteral("SafiCost")}};
        // In the purchased form SafiCost is editable but not listed, so typing a final total
        // recomputes nothing and the typed figure stands.
        m_recomputing = {kSumCost, QStringLiteral("Keraye"), QStringLiteral("Takhliye"),
                         QStringLiteral("AnotherCost"), QStringLiteral("KomisiunCost")};
    } else {
        boxes = {{QStringLiteral("جمع فروش (صافي خريدار) : "), QStringLiteral("SumForosh")},
                 {QStringLiteral("كرايه : "), QStringLiteral("Keraye")},
                 {QStringLiteral("كارگري : "), QStringLiteral("Takhliye")},
                 {QStringLiteral("ساير هزينه ها : "), QStringLiteral("AnotherCost")},
                 {QStringLiteral("جمع خريد نهايي : "), QStringLiteral("SafiCost")},
                 {QStringLiteral("جمع خريد بار : "), kSumCost},
                 {QStringLiteral("سود / زيان : "), QStringLiteral("KomisiunCost")}};
        // Here the purchase total is not listed, so its read-only box gets no leave watcher, while
        // in the purchased form it is listed and does; KomisiunCost is the computed result and
        // read-only in this form.
        m_recomputing = {QStringLiteral("SumForosh"), QStringLiteral("Keraye"),
                         QStringLiteral("Takhliye"), QStringLiteral("AnotherCost")};
    }
    auto *form = new QFormLayout;
    for (const auto &b : boxes) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(b.second);
        // The purchase total is read-only in both forms; KomisiunCost is read-only only in the
        // consignment form.
        const bool readOnly =
            b.second == kSumCost || (!purchased && b.second == QStringLiteral("KomisiunCost"));
        edit->setReadOnly(readOnly);
        if (!readOnly) {
            // Amounts only: letters never enter, nor a figure past the money range.
            edit->setValidator(new NumberValidator({}, edit));
        }
        form->addRow(b.first, edit);
        // Boxes are keyed by field name; showValues and confirm walk this hash, whose order is not
        // the form's order, so confirm may check the boxes in any order.
        m_boxes.insert(b.second, edit);
        // The purchase total is read-only, yet leaving it computes the totals like the others.
        if (!readOnly || m_recomputing.contains(b.second))
            LeaveWatcher::watch(edit, [this, field = b.second] { boxLeft(field); });
    }
    // Enter goes from box to box; only Enter on a button presses it, so a settlement is never
    // confirmed from the first box with nothing computed.
    auto *ok = new QPushButton(QStringLiteral("ثـبـت"), this);
    ok->setObjectName(QStringLiteral("confirm"));
    ok->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("انـصـراف"), this);
    cancel->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &SentLoadSettlementDialog::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // F7 opens the calculator only when the context supplies one.
    if (m_context.openCalculator)
        addWindowKey(this, "ActCalculator", QKeySequence(Qt::Key_F7), m_context.openCalculator);
    EnterNavigation::install(this);
}

void SentLoadSettlementDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    RowSet *load = m_context.booth->sentLoads;
    // The purchase total is computed again on every show, so reopening the dialog reflects changed
    // purchase lines; m_sumCost then feeds showValues and both settlement computations.
    m_sumCost = SentLoadRules::purchaseTotal(m_context.booth->db(),
                                             load->value(QStringLiteral("IdKamiun")));
    showValues();
    // The purchased form starts on the read-only purchase total, the consignment form on
    // SumForosh.
    QLineEdit *first = m_purchased ? m_boxes.value(kSumCost) : m_boxes.value("SumForosh");
    first->setFocus();
}

void SentLoadSettlementDialog::showValues()
{
    RowSet *load = m_context.booth->sentLoads;
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) {
        // The purchase total has no column, so it comes from m_sumCost; every other box reads the
        // row, so after a recompute the boxes show the computed values.
        const Money m = it.key() == kSumCost ? m_sumCost : load->money(it.key());
        it.value()->setText(RowSetModel::displayText(m.toVariant(), RowSetModel::Kind::Money));
    }
}

bool SentLoadSettlementDialog::boxLeft(const QString &field, bool recompute)
{
    RowSet *load = m_context.booth->sentLoads;
    // If the row cannot enter edit mode, the method returns false with no message and no change of
    // focus, and confirm stops without saying why.
    if (!load->isEditing() && !load->edit())
        return false;
    QLineEdit *box = m_boxes.value(field);
    bool ok = true;
    if (field != kSumCost && !box->isReadOnly()) {
        // Displayed amounts carry thousands separators, so commas are removed before parsing; for
        // example "1,250,000" becomes "1250000". An empty box stores a default Money instead of
        // failing.
        const QString typed = normalizeDigits(box->text()).remove(QLatin1Char(',')).trimmed();
        const std::optional<Money> value =
            typed.isEmpty() ? std::optional<Money>(Money()) : Money::parse(typed);
        ok = value.has_value();
        if (ok)
            load->setValue(field, value->toVariant());
    }
    // confirm passes recompute as false, so only leaving a box triggers the settlement
    // computation.
    if (ok && recompute && m_recomputing.contains(field))
        ok = m_purchased ? SentLoadSettlement::applyPurchased(*load, m_sumCost)
                         : SentLoadSettlement::applyConsignment(*load, m_sumCost);
    if (!ok) {
        // Too big a figure is said, and typed again; the load keeps what it had.
        if (m_context.prompter)
            m_context.prompter->error(SentLoadText::AmountTooLarge);
        // Selecting the whole text lets the next typing replace the refused figure.
        box->setFocus();
        box->selectAll();
        return false;
    }
    // Every box is rewritten, which also reformats the figure just typed with separators.
    showValues();
    return true;
}

void SentLoadSettlementDialog::confirm()
{
    // A figure refused when its box was left is checked again before the load is settled; a
    // typed final total stands, so nothing is computed here.
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) {
        if (!it.value()->isReadOnly() && !boxLeft(it.key(), false))
            return;
    }
    // Each figure may fit while their total does not.
    if (!SentLoadSettlement::totalsFit(*m_context.booth->sentLoads, m_sumCost, m_purchased)) {
        if (m_context.prompter)
            m_context.prompter->error(SentLoadText::AmountTooLarge);
        return;
    }
    accept();
}
