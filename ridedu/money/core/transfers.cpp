/*
 * Checks and writes two kinds of transfer, between accounts and between persons, each as a pair of
 * ParDar rows in one transaction. Each check() returns the first refusal it finds together with
 * the box it concerns, and write() runs the same check again before it inserts. partner() finds
 * the other leg of a pair from its page, date, amount and Auto order, and removePair() deletes
 * both legs in one transaction.
 */
#include "transfers.h"

#include "prompter.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "workingdates.h"

namespace Transfers
{
namespace
{
namespace T = Vocab::TypePar;
constexpr int kCommentWidth = 50;
constexpr int kVoucherWidth = 15;
const QString kBlank = QStringLiteral(" ");

// The date as the ledger's checks would take it; the message they would show otherwise.
QString dateRefusal(const QString &date)
{
    // The scripted prompter records the message CheckDate would have shown without showing it. If
    // nothing was recorded, the ledger's usual bad-date text is used.
    ScriptedPrompter silent;
    if (CheckDate(date, silent) == 4)
        return {};
    return silent.lastText().isEmpty() ? QStringLiteral("!تاريخ به صورت نامعتبر وارد شده")
                                       : silent.lastText();
}

bool amountMissing(const std::optional<Money> &amount)
{
    // An amount counts as missing when it is absent, out of range, or zero or below.
    return !amount || amount->isOverflow() || *amount <= Money();
}

bool writeBoth(QSqlDatabase db, const QVariantMap &first, const QVariantMap &second)
{
    TxGuard tx(db);
    if (!tx.isActive())
        return false;
    SqlExec sql(db);
    // The inserts stop at the first failure, and commit runs only after both rows have been
    // written.
    return sql.insert(QStringLiteral("ParDar"), first) &&
           sql.insert(QStringLiteral("ParDar"), second) && tx.commit();
}

QVariant money(Money amount)
{
    return amount.toVariant();
}
} // namespace

std::optional<QString> accountName(const QSqlDatabase &db, int account)
{
    const QVariant name = SqlExec(db).scalar(
        QStringLiteral("Select NameHesab From Hesab Where HesabNo = ?"), {account});
    // nullopt when the lookup yields no valid value, which check() treats as an unknown account.
    if (!name.isValid())
        return std::nullopt;
    return name.toString().trimmed();
}

std::optional<QString> personName(const QSqlDatabase &db, int person)
{
    const QVariant name = SqlExec(db).scalar(
        QStringLiteral("Select NameFamily From Person Where NoPerson = ?"), {person});
    if (!name.isValid())
        return std::nullopt;
    return name.toString();
}

QString voucher(const QString &typed)
{
    // A typed "1" or "2", after digit normalization, becomes a named voucher. Anything else is
    // returned exactly as it was typed.
    const QString digits = normalizeDigits(typed).trimmed();
    if (digits == QLatin1String("1"))
        return CashVoucher;
    if (digits == QLatin1String("2"))
        return CardReader;
    return typed;
}

QString commentWith(const QString &typed, const QString &suffix)
{
    // Example: with a 10-character suffix and a 60-character comment, the comment is cut to 40 and
    // the suffix is appended, giving 50. A suffix of 50 or more is cut along with the comment.
    if (suffix.size() >= kCommentWidth)
        return (typed + suffix).left(kCommentWidth);
    return typed.left(kCommentWidth - suffix.size()) + suffix;
}

Refusal check(const QSqlDatabase &db, const AccountTransfer &t)
{
    // The order of the checks decides which box the refusal points to when several things are
    // wrong.
    if (const QString bad = dateRefusal(t.date); !bad.isEmpty())
        return {bad, Box::Date};
    if (t.from == 0)
        return {NoSource, Box::From};
    if (t.to == 0)
        return {NoDestination, Box::To};
    if (amountMissing(t.amount))
        return {NoAmount, Box::Amount};
    if (!accountName(db, t.from))
        return {BadAccount, Box::From};
    if (!accountName(db, t.to))
        return {BadAccount, Box::To};
    if (t.from == t.to)
        return {SameAccount, Box::To};
    return {};
}

Refusal check(const QSqlDatabase &db, const PersonTransfer &t)
{
    if (const QString bad = dateRefusal(t.date); !bad.isEmpty())
        return {bad, Box::Date};
    if (t.creditor == 0)
        return {NoCreditor, Box::Creditor};
    if (t.debtor == 0)
        return {NoDebtor, Box::Debtor};
    if (amountMissing(t.amount))
        return {NoAmount, Box::Amount};
    // The creditor is checked before the debtor, and the CashBuyer code is refused on either side
    // before its name is looked up.
    for (const auto &[code, box] :
         {std::pair{t.creditor, Box::Creditor}, {t.debtor, Box::Debtor}}) {
        if (code == Vocab::Code::CashBuyer)
            return {CashBuyer, box};
        if (!personName(db, code))
            return {BadPerson, box};
    }
    if (t.creditor == t.debtor)
        return {SamePerson, Box::Debtor};
    return {};
}

bool write(QSqlDatabase db, const AccountTransfer &t)
{
    if (check(db, t).refused())
        return false;
    // The names are read again to build each leg's comment, which names the other account.
    const QString fromName = accountName(db, t.from).value_or(QString());
    const QString toName = accountName(db, t.to).value_or(QString());
    const QString person = personName(db, Vocab::Code::TransferPerson).value_or(QString());
    QVariantMap common{{QStringLiteral("Datec"), t.date},
                       {QStringLiteral("DateT"), t.date},
                       {QStringLiteral("IdPage"), Vocab::Code::AccountTransferPage},
                       {QStringLiteral("NoPerson"), Vocab::Code::TransferPerson},
                       {QStringLiteral("NamePerson"), person},
                       {QStringLiteral("NameBank"), kBlank},
                       {QStringLiteral("TypeBank"), kBlank}};
    // The outgoing leg has the amount in Bed on the source account, and only its voucher passes
    // through voucher().
    QVariantMap out = common;
    out.insert(QStringLiteral("Bed"), money(*t.amount));
    out.insert(QStringLiteral("Bes"), 0);
    out.insert(QStringLiteral("HesabNo"), t.from);
    out.insert(QStringLiteral("TypePar"), T::AccountTransferOut);
    out.insert(QStringLiteral("Comment"),
               commentWith(t.comment, QStringLiteral(" واريز به ") + toName));
    out.insert(QStringLiteral("CheckNo"), voucher(t.outVoucher).left(kVoucherWidth));
    // The incoming leg has the amount in Bes on the destination account.
    QVariantMap in = common;
    in.insert(QStringLiteral("Bed"), 0);
    in.insert(QStringLiteral("Bes"), money(*t.amount));
    in.insert(QStringLiteral("HesabNo"), t.to);
    in.insert(QStringLiteral("TypePar"), T::AccountTransferIn);
    in.insert(QStringLiteral("Comment"),
              commentWith(t.comment, QStringLiteral(" برداشت از ") + fromName));
    in.insert(QStringLiteral("CheckNo"), t.inVoucher.left(kVoucherWidth));
    return writeBoth(db, out, in);
}

bool write(QSqlDatabase db, const PersonTransfer &t)
{
    if (check(db, t).refused())
        return false;
    // A credit leg holds the amount in Bes and zero in Bed, and a debit leg the other way round.
    auto leg = [&](int person, const QString &voucherText, const QString &comment, bool credit) {
        return QVariantMap{
            {QStringLiteral("Datec"), t.date},
            {QStringLiteral("DateT"), t.date},
            {QStringLiteral("IdPage"), Vocab::Code::PersonTransferPage},
            {QStringLiteral("HesabNo"), Vocab::Code::CashBoxAccount},
            {QStringLiteral("TypePar"), T::Sundry},
            {QStringLiteral("NoPerson"), person},
            {QStringLiteral("NamePerson"), personName(db, person).value_or(QString())},
            {QStringLiteral("Bes"), credit ? money(*t.amount) : QVariant(0)},
            {QStringLiteral("Bed"), credit ? QVariant(0) : money(*t.amount)},
            {QStringLiteral("CheckNo"), voucherText.left(kVoucherWidth)},
            {QStringLiteral("Comment"), comment.left(kCommentWidth)}};
    };
    // The creditor leg is inserted first, because partner() treats that leg as the first of the
    // pair and searches from it toward larger Auto values.
    return writeBoth(db, leg(t.creditor, t.creditorVoucher, t.creditorComment, true),
                     leg(t.debtor, t.debtorVoucher, t.debtorComment, false));
}

bool isLeg(int idPage)
{
    return idPage == Vocab::Code::AccountTransferPage || idPage == Vocab::Code::PersonTransferPage;
}

std::optional<qint64> partner(const QSqlDatabase &db, qint64 leg)
{
    SqlExec sql(db);
    QSqlQuery row = sql.select(
        QStringLiteral("Select IdPage, Datec, Bed, Bes From ParDar Where Auto = ?"), {leg});
    if (!row.next())
        return std::nullopt;
    const int page = row.value(0).toInt();
    if (!isLeg(page))
        return std::nullopt;
    // The first leg leaves (Bed for an account, Bes for a person) and its partner follows it;
    // the nearest row of the pair's shape on the same date is the partner.
    const Money bed = Money::fromVariant(row.value(2));
    const bool leaves = bed > Money();
    const bool first = page == Vocab::Code::AccountTransferPage ? leaves : !leaves;
    // Example: an account leg with Auto 500 and Bed 1000 is the first leg. Its partner is the
    // nearest row with Auto above 500, the same page and date, and Bes 1000.
    const Money amount = leaves ? bed : Money::fromVariant(row.value(3));
    const QString mirror = leaves ? QStringLiteral("Bes") : QStringLiteral("Bed");
    const QVariant found = sql.scalar(
        QStringLiteral("Select Auto From ParDar Where IdPage = ? And Datec = ? And %1 = ? "
                       "And Auto %2 ? Order By Auto %3")
            .arg(mirror, first ? QStringLiteral(">") : QStringLiteral("<"),
                 first ? QStringLiteral("Asc") : QStringLiteral("Desc")),
        {page, row.value(1), money(amount), leg});
    if (!found.isValid())
        return std::nullopt;
    return found.toLongLong();
}

bool removePair(QSqlDatabase db, qint64 leg)
{
    TxGuard tx(db);
    if (!tx.isActive())
        return false;
    // The partner is looked up before the leg is deleted, while the leg's row can still be read.
    // If no partner is found, the leg is deleted on its own.
    const std::optional<qint64> other = partner(db, leg);
    SqlExec sql(db);
    if (!sql.run(QStringLiteral("Delete From ParDar Where Auto = ?"), {leg}))
        return false;
    if (other && !sql.run(QStringLiteral("Delete From ParDar Where Auto = ?"), {*other}))
        return false;
    return tx.commit();
}

} // namespace Transfers
