/*
 * Carries out the actions a clerk takes on scale lines outside the save path: deleting one line or
 * every line of the current load, moving a line to another load, and filling the typed line with
 * the load's remainder or a rounded amount. Each delete removes the Mizan line together with its
 * ParDar cash receipt or Kharid purchase line inside one TxGuard, so the line and its link go
 * together or not at all. After a delete the affected row sets are re-read, but only those not
 * being edited. Move saves through save(), while the two fills only set values on the typed line
 * and leave posting to the row set.
 */
#include "scalerules.h"

#include "boothsettings.h"
#include "money.h"
#include "prompter.h"
#include "purchaselines.h"
#include "rowset.h"
#include "scalefields.h"
#include "scaletext.h"
#include "sqlexec.h"
#include "waybillrules.h"
#include "workingdates.h"

#include <QSqlQuery>

// The actions on saved lines: delete, delete all, move, and the two that fill a typed line.

using namespace ScaleFields;

// Runs the optional link delete and then removes the current line in one transaction. Any failing
// step returns from the lambda before commit, so the TxGuard is dropped uncommitted. An empty
// linkSql skips the link step.
bool ScaleRules::removeWithLink(const QString &linkSql, const QVariant &link)
{
    const bool done = [&] {
        TxGuard tx(m_setup.db);
        if (!linkSql.isEmpty() && !SqlExec(m_setup.db).run(linkSql, {link}))
            return false;
        return m_rows->remove() && tx.commit();
    }();
    // After a rollback the row set is re-read so the grid shows what the store really holds.
    if (!done)
        m_rows->requery();
    return done;
}

bool ScaleRules::deleteLine()
{
    RowSet &rows = *m_rows;
    if (rows.currentIndex() < 0)
        return false;
    // A line never saved has nothing stored, so dropping the insert is the whole delete.
    if (rows.state() == RowSet::State::Insert) {
        rows.cancel();
        return true;
    }
    if (rows.isEditing())
        rows.cancel();
    Prompter &p = *m_setup.prompter;
    // TypeForosh holds the key of the purchase line mirrored for a sent load. A blank value means
    // an ordinary sale, whose only possible link is a cash receipt.
    const QString mirror = rows.text(kTypeForosh).trimmed();
    if (mirror.isEmpty()) {
        if (!p.askYesNo(ScaleText::DeleteQuestion, QString(), Prompter::No))
            return false;
        const QVariant tag = rows.value(kTagPar);
        // Per-line loads treat both 0 and -1 as no receipt. Otherwise only null and -1 do, so a
        // TagPar of 0 is still looked up in ParDar.
        const bool noLink =
            m_setup.loadPerLine ? !isReceiptLink(tag) : tag.isNull() || tag.toInt() == -1;
        // The count runs only when there is a link, and a count that does not come back reads as
        // 0.
        const bool found =
            !noLink && SqlExec(m_setup.db)
                               .scalar(QStringLiteral("select count(*) from ParDar where Auto = ?"),
                                       {tag.toInt()}, 0)
                               .toInt() > 0;
        // Lines that name their own load are deleted even when their receipt is gone, so
        // that no line stays undeletable.
        if (noLink || (!found && m_setup.loadPerLine)) {
            if (!removeWithLink(QString(), {}))
                return false;
            p.inform(ScaleText::LineDeleted);
            return true;
        }
        if (!found && !lineStored(rows)) {
            // Another desk deleted the line with its receipt.
            p.warn(RowSet::kAlreadyDeleted.arg(rows.key().toString()));
            rows.requery();
            return false;
        }
        // Outside per-line loads, a stored line whose receipt has vanished is not deleted here;
        // the clerk is sent to edit it first.
        if (!found) {
            p.inform(ScaleText::EditThenDelete);
            return false;
        }
        // The receipt and the line leave in one transaction. The ledger is then re-read so the
        // removed cash disappears from it.
        if (!removeWithLink(QStringLiteral("delete from ParDar where Auto = ?"), tag.toInt()))
            return false;
        requeryQuietly(m_setup.ledger);
        p.inform(ScaleText::LineAndCashDeleted);
        return true;
    }
    if (!p.askYesNo(ScaleText::DeleteSentLoadLineQuestion, ScaleText::DeleteTitle, Prompter::No))
        return false;
    // When PurchaseLines::exists reports no purchase line under this key, nothing is deleted.
    if (!PurchaseLines::exists(m_setup.db, mirror))
        return false;
    if (!removeWithLink(QStringLiteral("delete from Kharid where Auto = ?"), mirror.toInt()))
        return false;
    requeryQuietly(m_setup.purchases);
    p.inform(ScaleText::LineAndSentLoadDeleted);
    return true;
}

// The link lists are gathered from Mizan before anything is deleted, so each receipt and purchase
// line is removed while the lines that name them can still be read. The Mizan rows themselves go
// last.
bool ScaleRules::deleteAll()
{
    if (!hasCurrentWaybill())
        return false;
    if (!m_setup.prompter->askYesNo(ScaleText::DeleteAllQuestion, ScaleText::DeleteTitle,
                                    Prompter::No))
        return false;
    // An open edit is dropped, since the line it belongs to is about to go.
    if (m_rows->isEditing())
        m_rows->cancel();
    const QVariant load = currentLoad();
    // Receipts and purchase lines go with their lines, as they do one line at a time.
    const bool done = [&] {
        TxGuard tx(m_setup.db);
        SqlExec sql(m_setup.db);
        QSqlQuery q = sql.select(
            QStringLiteral("select TagPar, TypeForosh from Mizan where IdKamiun = ?"), {load});
        QVariantList receipts, mirrors;
        while (q.next()) {
            if (isReceiptLink(q.value(0)))
                receipts << q.value(0).toInt();
            // TypeForosh is stored as text. Only values that parse as a whole number after
            // trimming count as purchase keys, so blank or null entries are skipped.
            bool isNumber = false;
            const int mirror = q.value(1).toString().trimmed().toInt(&isNumber);
            if (isNumber)
                mirrors << mirror;
        }
        for (const QVariant &r : receipts) {
            if (!sql.run(QStringLiteral("delete from ParDar where Auto = ?"), {r}))
                return false;
        }
        for (const QVariant &m : mirrors) {
            if (!PurchaseLines::remove(m_setup.db, m))
                return false;
        }
        return sql.run(QStringLiteral("delete from Mizan where IdKamiun = ?"), {load}) &&
               tx.commit();
    }();
    // These re-reads run whether or not the delete committed, so after a rollback every view shows
    // the stored lines again.
    m_rows->requery();
    requeryQuietly(m_setup.ledger);
    requeryQuietly(m_setup.purchases);
    refreshAfterChange();
    return done;
}

bool ScaleRules::moveLine()
{
    RowSet &rows = *m_rows;
    // Saving first sends any typed change through the normal save rules before the load changes; a
    // refused save stops the move.
    if (rows.currentIndex() < 0 || !save())
        return false;
    Prompter &p = *m_setup.prompter;
    const std::optional<QString> typed = p.askText(ScaleText::MoveTitle, ScaleText::MovePrompt);
    if (!typed || typed->trimmed().isEmpty())
        return false;
    bool isNumber = false;
    // The typed text goes through normalizeDigits before parsing. Anything toInt still cannot read
    // is refused.
    const int target = normalizeDigits(typed->trimmed()).toInt(&isNumber);
    if (!isNumber) {
        p.warn(ScaleText::MoveInvalid);
        return false;
    }
    // The target must exist as a Barnameh waybill. Its owner and date are shown in the
    // confirmation question.
    QSqlQuery q =
        SqlExec(m_setup.db)
            .select(QStringLiteral("select NameSaheb, DateR from Barnameh where IdKamiun = ?"),
                    {target});
    if (!q.next()) {
        p.warn(ScaleText::MoveNoSuchLoad);
        return false;
    }
    const QString question = ScaleText::MoveQuestionStart + q.value(0).toString().trimmed() +
                             ScaleText::MoveQuestionDate + q.value(1).toString() +
                             ScaleText::MoveQuestionEnd;
    if (!p.askOkCancel(question))
        return false;
    // The new IdKamiun is saved through save(), so beforePost runs its full checks on the moved
    // line. On refusal, cancel undoes the change.
    if (!rows.setValue(kIdKamiun, target) || !save()) {
        if (rows.isEditing())
            rows.cancel();
        return false;
    }
    // The moved line no longer belongs to the load on screen, so the row set is re-read.
    rows.requery();
    return true;
}

bool ScaleRules::sellRemainder()
{
    RowSet &rows = *m_rows;
    if (rows.state() != RowSet::State::Insert || !hasCurrentWaybill())
        return false;
    const RowSet &w = *m_setup.waybills;
    WaybillRules::LineSums sums;
    // Only stored lines are summed, so the line being typed is not counted against itself.
    QSqlQuery q =
        SqlExec(m_setup.db)
            .select(QStringLiteral(
                        "select coalesce(sum(Amount),0), coalesce(sum(coalesce(WeighZ,0)),0), "
                        "coalesce(sum(coalesce(WeighK,0)),0) from Mizan where IdKamiun = ?"),
                    {currentLoad()});
    if (q.next()) {
        sums.t = q.value(0).toDouble();
        sums.z = q.value(1).toDouble();
        sums.k = q.value(2).toDouble();
    }
    const WaybillRules::Remaining left = WaybillRules::remaining(
        sums, w.value(QStringLiteral("Tedad")), w.value(QStringLiteral("WeighC")),
        w.value(QStringLiteral("WeighM")));
    // A field is set only when remaining() gives a value for it. A figure it leaves null keeps
    // whatever the clerk typed.
    if (!left.pieces.isNull())
        rows.setValue(kAmount, left.pieces);
    if (!left.gross.isNull())
        rows.setValue(kWeighZ, left.gross);
    if (!left.net.isNull())
        rows.setValue(kWeighK, left.net);
    return true;
}

// Only a line that already has a Cost is rounded.
bool ScaleRules::roundAmount()
{
    RowSet &rows = *m_rows;
    if (!rows.isEditing() || rows.value(kCost).isNull())
        return false;
    // Example: Fi 12,345 × WeighK 10 = 123,450. With a step of 1000 this rounds half-even to
    // 123,000; with a step of 100 it becomes 123,400.
    const qint64 step = BoothSettings::load().toman ? 100 : 1000;
    const Money cost = (rows.money(kFi) * rows.number(kWeighK)).roundedHalfEven(step);
    return rows.setValue(kCost, cost.toVariant());
}
