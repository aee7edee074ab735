/*
 * Writes, reads and numbers sales invoices stored as Mizan lines sharing one NoPage. save opens
 * one transaction and, for a new invoice, draws the number from nextNumber inside it. It then
 * deletes the removed lines with their receipts and purchase lines, writes every draft line
 * through its own RowSet carrying the scale rules, and commits. checkLine and finishLine run the
 * same writeLines on a single line in a transaction that is never committed, so the rules' verdict
 * and computed values come back in Result. recall rebuilds a draft from the stored lines, and
 * chooseNumber interprets the number box.
 */
#include "invoicestore.h"

#include "money.h"
#include "purchaselines.h"
#include "rowset.h"
#include "salestext.h"
#include "scalefields.h"
#include "scalerules.h"
#include "sqlexec.h"
#include "vocabulary.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace ScaleFields;

// The own comment comes first and the remark after, each trimmed, with one space only when both
// are non-empty; e.g. own "box" and remark " paid " give "box paid". The cut to 50 comes after
// joining, so a long own comment can push the remark out entirely.
QString InvoiceDraft::storedComment(const QString &own, const QString &remark)
{
    const QString r = remark.trimmed();
    const QString o = own.trimmed();
    const QString joined = r.isEmpty() ? o : (o.isEmpty() ? r : o + QLatin1Char(' ') + r);
    return joined.left(50);
}

bool InvoiceDraft::setBuyer(const QVariant &code, const QString &name)
{
    // Choosing the current buyer again returns false and leaves changed as it was.
    if (buyer == code && buyerName == name)
        return false;
    // Only a move away from the cash buyer clears cash; moving to the cash buyer fills nothing in.
    const bool leavesCash =
        buyer.toInt() == Vocab::Code::CashBuyer && code.toInt() != Vocab::Code::CashBuyer;
    for (InvoiceLine &line : lines) {
        const Money owed = Money::fromVariant(line.fields.value(kCost)) -
                           Money::fromVariant(line.fields.value(kTakhfif));
        // NaghdPar is zeroed only when it equals Cost less Takhfif, i.e. the line was paid in
        // full; e.g. Cost 1000 and Takhfif 100 clear a NaghdPar of 900, but a NaghdPar of 500 is
        // kept.
        if (leavesCash && Money::fromVariant(line.fields.value(kNaghdPar)) == owed)
            line.fields.insert(kNaghdPar, 0);
    }
    buyer = code;
    buyerName = name;
    changed = true;
    return true;
}

namespace InvoiceStore
{
namespace
{
const QString kNoPage = QStringLiteral("NoPage");
const QString kAuto = QStringLiteral("Auto");

// Columns the header owns, or the rules keep: never copied from a typed line.
bool headerOrLink(const QString &field)
{
    return field.compare(kAuto, Qt::CaseInsensitive) == 0 ||
           field.compare(kNoPage, Qt::CaseInsensitive) == 0 || field == kNoBazar ||
           field == kName || field == kDateR || field == kComment || field == kTagPar ||
           field == kTypeForosh;
}

bool removeStored(const QSqlDatabase &db, const QVariant &key)
{
    // A line already absent counts as removed. Otherwise the ParDar receipt goes first, then the
    // purchase line numbered by TypeForosh, then the sale line. Any failure stops at once with
    // false, and save then returns without committing.
    SqlExec sql(db);
    QSqlQuery q =
        sql.select(QStringLiteral("select TagPar, TypeForosh from Mizan where Auto = ?"), {key});
    if (!q.next())
        return true; // gone already
    if (isReceiptLink(q.value(0)) &&
        !sql.run(QStringLiteral("delete from ParDar where Auto = ?"), {q.value(0).toInt()}))
        return false;
    bool isNumber = false;
    // TypeForosh is taken as a purchase-line number only when its trimmed text parses as an
    // integer; any other text leaves purchases untouched.
    const int mirror = q.value(1).toString().trimmed().toInt(&isNumber);
    if (isNumber && !PurchaseLines::remove(db, mirror))
        return false;
    return sql.run(QStringLiteral("delete from Mizan where Auto = ?"), {key});
}

// The current row of rows as a field-to-value map, taken after the rules saved it, so Result
// carries the values they computed.
QVariantMap rowValues(const RowSet &rows)
{
    QVariantMap m;
    for (const QString &f : rows.fields())
        m.insert(f, rows.value(f));
    return m;
}

// Writes lines [first, last) of the draft inside the caller's transaction.
bool writeLines(QSqlDatabase db, const InvoiceDraft &draft, int number, int first, int last,
                std::function<QString()> workingDate, Result &r)
{
    // The rules' messages are collected here instead of being shown, so that, as Result promises,
    // they are shown only once the transaction is over.
    ScriptedPrompter silent;
    for (int i = first; i < last; ++i) {
        const InvoiceLine &line = draft.lines.at(i);
        // Each line gets its own row set and rules, opened and saved apart from the other lines.
        RowSet w(db, QStringLiteral("Mizan"), kAuto);
        ScaleRules::Setup s;
        s.db = db;
        s.prompter = &silent;
        s.workingDate = workingDate;
        s.loadPerLine = true;
        s.invalidLoadTitle = SalesText::DailyTitle;
        ScaleRules *rules = ScaleRules::install(&w, s);
        const bool stored = !line.key.isNull();
        // A new line selects Auto = -1, which is meant to match no row and only opens Mizan's
        // columns before append.
        w.setSelect(QStringLiteral("select * from Mizan where Auto = ?"),
                    {stored ? line.key : QVariant(-1)});
        // A stored line that no longer matches exactly one row stops the save at that line, with
        // failedLine set to its draft index.
        if (!w.open() || (stored && w.count() != 1)) {
            r.failedLine = i;
            r.messages = silent.messages();
            return false;
        }
        if (stored)
            w.edit();
        else
            w.append();
        for (auto it = line.fields.begin(); it != line.fields.end(); ++it) {
            // A stored line takes only what was changed here, so a change another desk made
            // meanwhile to another column is kept.
            if (!headerOrLink(it.key()) && w.hasField(it.key()) &&
                (!stored || line.stored.value(it.key()) != it.value()))
                w.setValue(it.key(), it.value());
        }
        // The header values are stamped after the typed fields, so they win over anything the line
        // carried. The date is written only for a new line or when the clerk changed it, so a
        // recalled invoice keeps each line's own date.
        w.setValue(kNoPage, number);
        w.setValue(kNoBazar, draft.buyer);
        w.setValue(kName, draft.buyerName);
        if (!stored || draft.dateChanged)
            w.setValue(kDateR, draft.date);
        w.setValue(kComment, InvoiceDraft::storedComment(line.ownComment, draft.remark));
        // On a refusal by the rules, failedLine names the draft index, and the messages gathered
        // up to this line are returned.
        if (!rules->save()) {
            r.failedLine = i;
            r.messages = silent.messages();
            return false;
        }
        r.lines << rowValues(w);
    }
    r.messages = silent.messages();
    return true;
}
} // namespace

// A null NoPage counts as 0, and an empty table gives 0, so the first invoice is 1. With 3 and 7
// in use the result is 8: gaps are not reused.
int nextNumber(const QSqlDatabase &db)
{
    return SqlExec(db)
               .scalar(QStringLiteral("select coalesce(max(coalesce(NoPage,0)),0) from Mizan"), {},
                       0)
               .toInt() +
           1;
}

bool exists(const QSqlDatabase &db, int number)
{
    return SqlExec(db)
               .scalar(QStringLiteral("select count(*) from Mizan where NoPage = ?"), {number}, 0)
               .toInt() > 0;
}

// dateChanged is false so that saving the recalled invoice unchanged keeps each line's stored
// date.
InvoiceDraft recall(const QSqlDatabase &db, int number)
{
    InvoiceDraft d;
    d.number = number;
    d.dateChanged = false;
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("select * from Mizan where NoPage = ? order by Auto"), {number});
    while (q.next()) {
        InvoiceLine line;
        const QSqlRecord rec = q.record();
        for (int c = 0; c < rec.count(); ++c)
            line.fields.insert(rec.fieldName(c), q.value(c));
        // Field names as the row sets spell them, whatever case the engine returns.
        auto take = [&](const QString &name) {
            // Renames the first key that equals name ignoring case but is spelled otherwise,
            // because QVariantMap keys are case-sensitive and the later lookups use the canonical
            // spelling.
            for (auto it = line.fields.begin(); it != line.fields.end(); ++it)
                if (it.key().compare(name, Qt::CaseInsensitive) == 0 && it.key() != name) {
                    const QVariant v = it.value();
                    line.fields.erase(it);
                    line.fields.insert(name, v);
                    return;
                }
        };
        for (const QString &f :
             {kAuto,       kNoPage, kIdKamiun, kNoBazar, kName,     kCodeKala, kTypeKala,
              kDateR,      kCost,   kTakhfif,  kT2,      kNaghdPar, kKarGar,   kTagPar,
              kTypeForosh, kFi,     kAmount,   kWeighZ,  kWeighK,   kComment})
            take(f);
        // stored is a copy of the fields as read; writeLines compares against it to write only the
        // columns changed since.
        line.key = line.fields.value(kAuto);
        line.stored = line.fields;
        line.ownComment = line.fields.value(kComment).toString().trimmed();
        // The header comes from the first line in Auto order; a later line with another buyer or
        // date does not change it.
        if (d.lines.isEmpty()) {
            d.buyer = line.fields.value(kNoBazar);
            d.buyerName = line.fields.value(kName).toString().trimmed();
            d.date = line.fields.value(kDateR).toString();
        }
        d.lines << line;
    }
    return d;
}

Result save(QSqlDatabase db, const InvoiceDraft &draft, std::function<QString()> workingDate)
{
    Result r;
    TxGuard tx(db);
    if (!tx.isActive())
        return r;
    // Under the writer lock: a number another desk stored meanwhile is not taken again.
    const int number = draft.isNew() ? nextNumber(db) : draft.number;
    // Removed lines are deleted before the kept ones are written, all in the same transaction, so
    // a failure in either returns with ok false and no commit.
    for (const QVariant &key : draft.removed) {
        if (!removeStored(db, key))
            return r;
    }
    if (!writeLines(db, draft, number, 0, draft.lines.size(), workingDate, r) || !tx.commit())
        return r;
    r.ok = true;
    r.number = number;
    return r;
}

Result checkLine(QSqlDatabase db, const InvoiceDraft &draft, int line,
                 std::function<QString()> workingDate)
{
    Result r;
    // An out-of-range index returns ok false with failedLine still -1.
    if (line < 0 || line >= draft.lines.size())
        return r;
    TxGuard tx(db); // never committed: the line is written only to see what the rules make of it
    if (!tx.isActive())
        return r;
    // A new invoice is checked under the number nextNumber gives now; save draws its own, which
    // may differ if another desk saves first.
    const int number = draft.isNew() ? nextNumber(db) : draft.number;
    r.ok = writeLines(db, draft, number, line, line + 1, workingDate, r);
    r.number = number;
    return r;
}
Result finishLine(QSqlDatabase db, InvoiceDraft &draft, int line,
                  std::function<QString()> workingDate)
{
    // Only the listed computed columns are copied back from the rules' output; buyer, names and
    // date in the draft stay as typed.
    Result r = checkLine(db, draft, line, std::move(workingDate));
    if (!r.ok || r.lines.isEmpty())
        return r;
    QVariantMap &fields = draft.lines[line].fields;
    for (const QString &f :
         {kCost, kNaghdPar, kT2, kAmount, kWeighZ, kWeighK, kFi, kTakhfif, kKarGar, kIdKamiun})
        fields.insert(f, r.lines[0].value(f));
    draft.changed = true;
    return r;
}

// Worked example with nextFree 12. A blank entry, non-numeric text or 12 gives a new invoice 12
// with no message. An entry of 15 keeps 12 and says invalid. An entry of 5 recalls 5 when
// exists(5) holds, and otherwise keeps 12 with not-found. Zero and negative entries also give
// not-found.
NumberChoice chooseNumber(const QString &typed, int nextFree,
                          const std::function<bool(int)> &exists)
{
    NumberChoice c;
    c.number = nextFree;
    bool ok = false;
    const int number = typed.trimmed().toInt(&ok);
    if (!ok || typed.trimmed().isEmpty() || number == nextFree)
        return c;
    if (number > nextFree) {
        c.message = SalesText::InvoiceNumberInvalid;
        return c;
    }
    if (number < 1 || !exists(number)) {
        c.message = SalesText::InvoiceNotFound;
        return c;
    }
    c.number = number;
    c.recall = true;
    return c;
}
} // namespace InvoiceStore
