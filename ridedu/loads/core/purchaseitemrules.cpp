/*
 * Keeps the purchase items of one waybill: `Kharid` rows tied to the waybill through `TagPar`. The
 * rules cover leaving a cell for the product code, cost and price, a before-post hook that stamps
 * each item with the waybill's number, date and owner, and a totals query. install hangs that hook
 * on the items row set, so items posted before install get none of those fields. The rules object
 * is parented to the items row set and goes with it.
 */
#include "purchaseitemrules.h"

#include "money.h"
#include "prompter.h"
#include "rowset.h"
#include "sentloadtext.h"
#include "sqlexec.h"

namespace
{
// Column names of `Kharid` that more than one rule reads or writes.
const QString kCodeKala = QStringLiteral("CodeKala");
const QString kWeighK = QStringLiteral("WeighK");
const QString kFi = QStringLiteral("Fi");
const QString kCost = QStringLiteral("Cost");

// Null and whitespace-only count alike, so a code made of spaces is treated as no code.
bool blank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}
} // namespace

PurchaseItemRules::PurchaseItemRules(Setup setup) : QObject(setup.items), m_setup(std::move(setup))
{
}

RowSet *PurchaseItemRules::makeItems(const QSqlDatabase &db, RowSet *waybills, QObject *parent)
{
    // Items are ordered by `Auto` and follow the waybill's current row, an item's `TagPar`
    // matching the waybill's `IdKamiun`.
    auto *items = new RowSet(db, QStringLiteral("Kharid"), QStringLiteral("Auto"), parent);
    items->setOrderBy(QStringLiteral("Auto"));
    items->setMaster(waybills, QStringLiteral("IdKamiun"), QStringLiteral("TagPar"));
    return items;
}

PurchaseItemRules *PurchaseItemRules::install(Setup setup)
{
    auto *rules = new PurchaseItemRules(setup);
    // The hook is stored on the items row set, which is also the rules' parent, so the pointer it
    // captures lives as long as the hook's owner.
    setup.items->addBeforePost([rules](RowSet &rows) { return rules->beforePost(rows); });
    return rules;
}

PurchaseItemRules::Exit PurchaseItemRules::cellLeft(const QString &field)
{
    RowSet &rows = *m_setup.items;
    // A blank code asks for the produce picker. A code found in `Kala` moves the cursor on. An
    // unknown code warns, is cleared and is reported as refused.
    if (field == kCodeKala) {
        const QVariant code = rows.value(kCodeKala);
        if (blank(code))
            return {true, false, false};
        // The code is trimmed and read as an integer; text that is not a number reads as 0 and is
        // looked up as code 0.
        const QVariant found =
            SqlExec(m_setup.db)
                .scalar(QStringLiteral("select count(*) from Kala where CodeKala = ?"),
                        {code.toString().trimmed().toLongLong()}, 0);
        if (found.toInt() > 0)
            return {false, true, false};
        m_setup.prompter->warn(SentLoadText::InvalidCode);
        rows.setValue(kCodeKala, QVariant());
        return {false, false, true};
    }
    // Leaving the cost with no price and a non-zero net weight sets price = cost / net, rounded
    // half to even, e.g. 1000 over 3 kg gives 333. Leaving a non-zero price sets cost = price ×
    // net, which is zero when the net is zero. Leaving the cost while a price is already set
    // changes nothing, so the two may disagree.
    const double net = rows.number(kWeighK);
    if (field == kCost && rows.money(kFi).isZero() && net != 0) {
        rows.setValue(kFi, Money::fromDouble(rows.money(kCost).toDouble() / net)
                               .roundedHalfEven()
                               .toVariant());
    } else if (field == kFi && !rows.money(kFi).isZero()) {
        rows.setValue(kCost, (rows.money(kFi) * net).toVariant());
    }
    return {};
}

// Only the code is written; the product name is filled by beforePost. False when nothing was
// picked or the row could not enter edit mode.
bool PurchaseItemRules::produceChosen(const QVariant &code)
{
    RowSet &rows = *m_setup.items;
    if (code.isNull() || (!rows.isEditing() && !rows.edit()))
        return false;
    return rows.setValue(kCodeKala, code.toInt());
}

bool PurchaseItemRules::beforePost(RowSet &rows)
{
    RowSet *waybill = m_setup.waybills;
    // An item without a product code, or with no current waybill, is cancelled and the post
    // refused.
    if (blank(rows.value(kCodeKala)) || waybill->currentIndex() < 0) {
        rows.cancel();
        return false;
    }
    // Whatever was typed: the waybill's number, date and owner, the owner's code turned.
    rows.setValue(QStringLiteral("TagPar"), waybill->value(QStringLiteral("IdKamiun")));
    // The owner's code is stored negated, e.g. owner 57 becomes -57. This puts it among the codes
    // below zero that the purchase-line rules refuse as a seller. The owner's name is cut to 30
    // characters.
    rows.setValue(QStringLiteral("NoBazar"), -waybill->integer(QStringLiteral("CodeSaheb")));
    rows.setValue(QStringLiteral("NameKharidar"),
                  waybill->text(QStringLiteral("NameSaheb")).trimmed().left(30));
    rows.setValue(QStringLiteral("DateR"), waybill->value(QStringLiteral("DateR")));
    // The product name is read from `Kala` on every save, so `TypeKala` follows the current name;
    // an unknown code leaves it empty.
    const QVariant name =
        SqlExec(m_setup.db)
            .scalar(QStringLiteral("select Name from Kala where CodeKala = ?"),
                    {rows.value(kCodeKala).toString().trimmed().toLongLong()});
    rows.setValue(QStringLiteral("TypeKala"),
                  name.isNull() ? QVariant() : QVariant(name.toString().trimmed().left(30)));
    // Only a present cost is rounded, so an empty cost stays empty rather than becoming a number.
    if (!rows.value(kCost).isNull())
        rows.setValue(kCost, rows.money(kCost).roundedHalfEven().toVariant());
    return true;
}

bool PurchaseItemRules::save()
{
    RowSet &rows = *m_setup.items;
    // Nothing pending counts as success.
    return !rows.isEditing() || rows.post();
}

bool PurchaseItemRules::deleteCurrent()
{
    RowSet &rows = *m_setup.items;
    // A new, unsaved row is just dropped; otherwise the current row is removed, and false when
    // there is none.
    if (rows.state() == RowSet::State::Insert) {
        rows.cancel();
        return true;
    }
    return rows.currentIndex() >= 0 && rows.remove();
}

PurchaseItemRules::Sums PurchaseItemRules::sums() const
{
    Sums s;
    RowSet *waybill = m_setup.waybills;
    // With no current waybill every total keeps its default. The sums come from the database, so
    // unposted edits are not counted. Nulls count as 0 in every sum; only the cost sum lacks an
    // outer coalesce.
    if (waybill->currentIndex() < 0)
        return s;
    QSqlQuery q = SqlExec(m_setup.db)
                      .select(QStringLiteral("select coalesce(sum(coalesce(Amount, 0)), 0), "
                                             "coalesce(sum(coalesce(WeighZ, 0)), 0), "
                                             "coalesce(sum(coalesce(WeighK, 0)), 0), "
                                             "sum(coalesce(Cost, 0)) from Kharid where TagPar = ?"),
                              {waybill->value(QStringLiteral("IdKamiun"))});
    if (q.next()) {
        s.amount = q.value(0).toDouble();
        s.gross = q.value(1).toDouble();
        s.net = q.value(2).toDouble();
        s.cost = Money::fromVariant(q.value(3)).toVariant();
    }
    return s;
}
