/*
 * Applies the rules of a sent load's purchase lines on a shared `Kharid` row set. Rules for
 * leaving a cell check seller, product and date, and derive an amount from its per-unit figure or
 * the reverse. Hooks guard edit and post, and there are three kinds of delete plus F1 rounding.
 * install hangs the hooks on the row set and stores the rules object in a dynamic property that
 * of() reads back, so any holder of the row set can reach the rules. Lines with seller -1 belong
 * to the scale: ordinary edits and deletes refuse them, and only the forced delete removes one,
 * unlinking its sale line in the same transaction. afterChange runs after each post and each
 * successful delete.
 */
#include "purchaselinerules.h"

#include "money.h"
#include "prompter.h"
#include "rowset.h"
#include "searchtext.h"
#include "sentloadtext.h"
#include "sqlexec.h"
#include "waybillrules.h"
#include "workingdates.h"

namespace
{
const QString kIdKamiun = QStringLiteral("IdKamiun");
const QString kDateR = QStringLiteral("DateR");
const QString kNoBazar = QStringLiteral("NoBazar");
const QString kName = QStringLiteral("NameKharidar");
const QString kCodeKala = QStringLiteral("CodeKala");
const QString kTypeKala = QStringLiteral("TypeKala");
const QString kWeighK = QStringLiteral("WeighK");
const QString kFi = QStringLiteral("Fi");
const QString kCost = QStringLiteral("Cost");
const QString kNaghdPar = QStringLiteral("NaghdPar");
const QString kKarGar = QStringLiteral("KarGar");
const QString kAmount = QStringLiteral("Amount");
// Dynamic property on the lines row set that holds the rules object for of().
const char *kRulesProperty = "purchaseLineRules";
// Seller code that marks a line kept by the scale.
constexpr int kScaleSeller = -1;

bool blank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// The price per unit of net weight, rounded to a whole number; empty without a weight.
QVariant perUnit(Money amount, double weight)
{
    if (weight == 0)
        return QVariant();
    // E.g. 1,000,000 over 3 kg gives 333,333.
    return Money::fromDouble(amount.toDouble() / weight).roundedHalfEven().toVariant();
}
} // namespace

PurchaseLineRules::PurchaseLineRules(Setup setup) : QObject(setup.lines), m_setup(std::move(setup))
{
}

PurchaseLineRules *PurchaseLineRules::install(Setup setup)
{
    auto *rules = new PurchaseLineRules(setup);
    RowSet *lines = setup.lines;
    lines->setProperty(kRulesProperty, QVariant::fromValue<QObject *>(rules));
    lines->addBeforePost([rules](RowSet &rows) { return rules->beforePost(rows); });
    lines->addBeforeEdit([rules](RowSet &rows) { return rules->beforeEdit(rows); });
    lines->addAfterPost([rules](RowSet &) { rules->changed(); });
    return rules;
}

PurchaseLineRules *PurchaseLineRules::of(const RowSet *lines)
{
    // Null for a null row set or one without installed rules; qobject_cast also gives null when
    // the property holds some other object.
    return lines ? qobject_cast<PurchaseLineRules *>(
                       lines->property(kRulesProperty).value<QObject *>())
                 : nullptr;
}

bool PurchaseLineRules::isScaleLine(const RowSet &lines)
{
    // A new row is never a scale line, even with -1 typed as its seller, and with no current row
    // there is none.
    return lines.currentIndex() >= 0 && lines.state() != RowSet::State::Insert &&
           lines.integer(kNoBazar) == kScaleSeller;
}

QString PurchaseLineRules::loadDate() const
{
    RowSet *loads = m_setup.loads;
    // Empty when there is no current load, so a blank line date then stays empty.
    return loads && loads->currentIndex() >= 0 ? loads->text(kDateR) : QString();
}

PurchaseLineRules::Exit PurchaseLineRules::cellLeft(const QString &field)
{
    RowSet &rows = *m_setup.lines;
    SqlExec sql(m_setup.db);
    // A blank date takes the load's date. A typed date goes through CheckDate, and any result
    // other than 4 clears it and sends the cursor back.
    if (field == kDateR) {
        const QVariant d = rows.value(kDateR);
        if (d.isNull() || isEmptyDate(d.toString()))
            rows.setValue(kDateR, loadDate());
        else if (CheckDate(d.toString(), *m_setup.prompter) != 4) {
            rows.setValue(kDateR, QVariant());
            return {Picker::None, QString(), true};
        }
        return {};
    }
    // A blank seller code opens the seller picker. A known code fills the name from `Person`. An
    // unknown one warns and is cleared, yet the cursor still moves on to the product code.
    if (field == kNoBazar) {
        const QVariant code = rows.value(kNoBazar);
        if (blank(code))
            return {Picker::Seller, QString(), false};
        const QVariant name =
            sql.scalar(QStringLiteral("select NameFamily from Person where NoPerson = ?"),
                       {code.toString().trimmed().toLongLong()});
        if (name.isNull()) {
            m_setup.prompter->warn(SentLoadText::InvalidCode);
            rows.setValue(kNoBazar, QVariant());
        } else {
            rows.setValue(kName, name.toString().trimmed().left(30));
        }
        return {Picker::None, kCodeKala, false};
    }
    // A typed name is matched on its folded first 30 characters; the query orders by `NoPerson`,
    // so the lowest matching code comes first. No match opens the picker.
    if (field == kName) {
        const QString name = rows.text(kName).trimmed();
        if (name.isEmpty() && blank(rows.value(kNoBazar)))
            return {Picker::Seller, QString(), false};
        const QVariant code = sql.scalar(
            QStringLiteral("select NoPerson from Person where "
                           "substr(fold(rtrim(NameFamily)), 1, 30) = ? order by NoPerson"),
            {SearchText::fold(name.left(30))});
        if (code.isNull())
            return {Picker::Seller, QString(), false};
        rows.setValue(kNoBazar, code.toInt());
        return {};
    }
    // A known product fills its name and jumps to `Amount`. An unknown one warns, is cleared and
    // sends the cursor back.
    if (field == kCodeKala) {
        const QVariant code = rows.value(kCodeKala);
        if (blank(code))
            return {Picker::Produce, QString(), false};
        const QVariant name = sql.scalar(QStringLiteral("select Name from Kala where CodeKala = ?"),
                                         {code.toString().trimmed().toLongLong()});
        if (name.isNull()) {
            m_setup.prompter->warn(SentLoadText::InvalidCode);
            rows.setValue(kCodeKala, QVariant());
            return {Picker::None, QString(), true};
        }
        rows.setValue(kTypeKala, name.toString().trimmed().left(30));
        return {Picker::None, kAmount, false};
    }
    // Each exit derives one way only. A non-zero per-unit figure sets its total, e.g. `Fi` 4000 ×
    // 250 kg gives `Cost` 1,000,000. A total left while its per-unit figure is zero sets that
    // figure through perUnit. `NaghdPar` and `KarGar` pair the same way.
    const double net = rows.number(kWeighK);
    if (field == kFi && !rows.money(kFi).isZero()) {
        rows.setValue(kCost, (rows.money(kFi) * net).toVariant());
    } else if (field == kNaghdPar && !rows.money(kNaghdPar).isZero()) {
        rows.setValue(kKarGar, (rows.money(kNaghdPar) * net).toVariant());
    } else if (field == kCost && rows.money(kFi).isZero() && net != 0) {
        rows.setValue(kFi, perUnit(rows.money(kCost), net));
    } else if (field == kKarGar && rows.money(kNaghdPar).isZero() && net != 0) {
        rows.setValue(kNaghdPar, perUnit(rows.money(kKarGar), net));
    }
    return {};
}

PurchaseLineRules::Exit PurchaseLineRules::sellerChosen(const QVariant &code, const QString &name)
{
    RowSet &rows = *m_setup.lines;
    // A null pick, or a row that cannot enter edit mode, keeps the cursor on the seller code.
    if (code.isNull() || (!rows.isEditing() && !rows.edit()))
        return {Picker::None, kNoBazar, false};
    rows.setValue(kNoBazar, code.toInt());
    rows.setValue(kName, name.trimmed().left(30));
    return {Picker::None, kCodeKala, false};
}

PurchaseLineRules::Exit PurchaseLineRules::produceChosen(const QVariant &code, const QString &name)
{
    RowSet &rows = *m_setup.lines;
    // As for the seller: a null pick or a refused edit keeps the cursor on the product code.
    if (code.isNull() || (!rows.isEditing() && !rows.edit()))
        return {Picker::None, kCodeKala, false};
    rows.setValue(kCodeKala, code.toInt());
    rows.setValue(kTypeKala, name.trimmed().left(30));
    return {Picker::None, kAmount, false};
}

bool PurchaseLineRules::beforeEdit(RowSet &rows)
{
    // Any row with seller -1 refuses edit mode, with a warning.
    if (rows.integer(kNoBazar) == kScaleSeller) {
        m_setup.prompter->warn(SentLoadText::NoEditScaleLine);
        return false;
    }
    return true;
}

bool PurchaseLineRules::beforePost(RowSet &rows)
{
    RowSet *loads = m_setup.loads;
    // A line needs a saved current load. None, or one still being inserted, refuses the post with
    // a warning and keeps the line open.
    if (!loads || loads->currentIndex() < 0 || loads->state() == RowSet::State::Insert) {
        m_setup.prompter->warn(SentLoadText::EnterLoadFirst);
        return false;
    }
    // The load key is set only when blank, so a line keeps a load it already names.
    if (blank(rows.value(kIdKamiun)))
        rows.setValue(kIdKamiun, loads->value(kIdKamiun));
    if (blank(rows.value(kNoBazar))) {
        rows.cancel();
        return false;
    }
    // Seller codes below zero belong to the lines the scale keeps and to purchase items.
    if (rows.integer(kNoBazar) < 0) {
        m_setup.prompter->warn(SentLoadText::SellerNotPerson);
        return false;
    }
    const QVariant d = rows.value(kDateR);
    // As on leaving the date cell, except that a bad date refuses the post instead of clearing the
    // cell.
    if (d.isNull() || isEmptyDate(d.toString()))
        rows.setValue(kDateR, loadDate());
    else if (CheckDate(d.toString(), *m_setup.prompter) != 4)
        return false;
    if (!rows.value(kCost).isNull())
        rows.setValue(kCost, rows.money(kCost).roundedHalfEven().toVariant());
    // Name and product type are trimmed and cut to 30 characters, and rewritten only when that
    // changes them.
    for (const QString &f : {kName, kTypeKala}) {
        if (!rows.value(f).isNull() && rows.text(f).trimmed().left(30) != rows.value(f).toString())
            rows.setValue(f, rows.text(f).trimmed().left(30));
    }
    return true;
}

void PurchaseLineRules::changed()
{
    if (m_setup.afterChange)
        m_setup.afterChange();
}

bool PurchaseLineRules::save()
{
    RowSet &rows = *m_setup.lines;
    return !rows.isEditing() || rows.post();
}

bool PurchaseLineRules::deleteCurrent(DeleteMode mode)
{
    RowSet &rows = *m_setup.lines;
    // A new, unsaved row: Ask and AtOnce drop it and succeed; Forced leaves it and fails.
    if (rows.state() == RowSet::State::Insert) {
        if (mode != DeleteMode::Forced)
            rows.cancel();
        return mode != DeleteMode::Forced;
    }
    if (rows.currentIndex() < 0)
        return false;
    // Forced removes only scale lines, the other modes only other lines.
    const bool scaleLine = rows.integer(kNoBazar) == kScaleSeller;
    if (mode == DeleteMode::Forced && !scaleLine)
        return false;
    if (mode != DeleteMode::Forced && scaleLine) {
        m_setup.prompter->warn(SentLoadText::NoDeleteScaleLine);
        return false;
    }
    // The question defaults to No.
    if (mode == DeleteMode::Ask &&
        !m_setup.prompter->askYesNo(SentLoadText::ConfirmDelete, QString(), Prompter::No))
        return false;
    // Pending edits are dropped, then the row is deleted by its key in SQL, apart from the row
    // set.
    if (rows.isEditing())
        rows.cancel();
    const QVariant key = rows.key();
    SqlExec sql(m_setup.db);
    TxGuard tx(m_setup.db);
    // The delete and the unlink of its sale line share one transaction; if either fails, nothing
    // is committed.
    bool ok = tx.isActive() && sql.run(QStringLiteral("delete from Kharid where Auto = ?"), {key});
    // The sale line that mirrored it no longer points at a deleted row; its next save at the
    // scale writes a fresh mirror.
    if (ok && scaleLine)
        ok = sql.run(QStringLiteral("update Mizan set TypeForosh = null where TypeForosh = ?"),
                     {key.toString()});
    if (!ok || !tx.commit())
        return false;
    // The row set is re-read so the deleted row disappears, then afterChange runs.
    rows.requery();
    changed();
    return true;
}

bool PurchaseLineRules::roundAmount(bool toman)
{
    RowSet &rows = *m_setup.lines;
    // Only while editing a line that already has an amount. The amount is rebuilt from price ×
    // net, not from what was typed. E.g. 4150 × 3 = 12,450 becomes 12,400 to 100 (124.5 rounds to
    // even 124), or 12,000 to 1000.
    if (!rows.isEditing() || rows.value(kCost).isNull())
        return false;
    const Money product = rows.money(kFi) * rows.number(kWeighK);
    return rows.setValue(kCost, product.roundedHalfEven(toman ? 100 : 1000).toVariant());
}

QString PurchaseLineRules::tint(const RowSet &lines, int row)
{
    const bool noCost = Money::fromVariant(lines.valueAt(row, kCost)).isZero();
    const bool noWeight = lines.valueAt(row, kWeighK).toDouble() == 0;
    return noCost || noWeight ? QStringLiteral("#0000ff") : QString();
}
