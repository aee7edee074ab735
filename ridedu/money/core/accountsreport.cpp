/*
 * Computes a money account's figures from the ParDar rows and writes one account's statement into
 * TempTableHesab. countedRule and countedParams form a single SQL filter that the account list,
 * the balance, the flow between dates and the statement all use, so every figure counts the same
 * rows. build takes its rows from movements, sorted by counted date and Auto, folds everything
 * before the range into one first line, and inserts each later line with its running balance
 * inside a transaction. totals then reads sums back from that table. Dates are compared as text,
 * with "00/00/00" and "99/99/99" serving as the open ends.
 */
#include "accountsreport.h"

#include "rowset.h"
#include "sqlexec.h"
#include "sqlquote.h"
#include "vocabulary.h"
#include "workingdates.h"

namespace AccountsReport
{
namespace
{
namespace T = Vocab::TypePar;

// The rows that count as money in the account: a cheque once collected, never a row that passes
// a cheque on (its cheque stays uncollected), never a returned cheque or its counter-row. A row
// without a state is ordinary money.
QString countedRule(const QString &p)
{
    // %1 is the table alias and fills all four places. The five placeholders match countedParams
    // position by position, so the two must change together. For example, a ChequeReceipt row
    // counts only when its Pass equals Cleared.
    return QStringLiteral(
               "coalesce(%1.Pass, '') <> ? And (coalesce(%1.TypePar, '') Not In (?, ?, ?) "
               "Or %1.Pass = ?)")
        .arg(p);
}
QVariantList countedParams()
{
    // The order is fixed by countedRule: Returned first, then the three cheque kinds for the Not
    // In, then Cleared last.
    return {Vocab::Pass::Returned, T::ChequeReceipt, T::ChequePayment, T::ChequeSpent,
            Vocab::Pass::Cleared};
}

bool isCheque(const QString &kind)
{
    // ChequeSpent is not treated as a cheque here, so it is dated by Datec and described by its
    // Comment.
    return kind == T::ChequeReceipt || kind == T::ChequePayment;
}

// One statement row before it is written. bed is money out and bes is money in, matching Totals.
// autoId orders rows that share a date.
struct Line {
    QString date;
    qint64 autoId = 0;
    Money bed, bes;
    QString kind, text, name, pass;
    QVariant person;
};

// The day a row counts on: a cheque when its money moved (actual) or is due (outstanding).
QString countedDate(const QSqlQuery &q, bool outstanding)
{
    // The kind is trimmed so that padding in TypePar does not stop it matching the kind constants.
    const QString kind = q.value(QStringLiteral("TypePar")).toString().trimmed();
    if (!isCheque(kind))
        return q.value(QStringLiteral("Datec")).toString();
    return q.value(outstanding ? QStringLiteral("DateCheck") : QStringLiteral("DateVosol"))
        .toString();
}

QString describe(const QSqlQuery &q)
{
    const QString kind = q.value(QStringLiteral("TypePar")).toString().trimmed();
    if (!isCheque(kind))
        return q.value(QStringLiteral("Comment")).toString().trimmed();
    // simplified() folds the gaps left by empty parts. For example, number, empty date, bank type
    // and name become "number type name" with single spaces.
    QStringList parts;
    for (const char *field : {"CheckNo", "DateCheck", "TypeBank", "NameBank"})
        parts << q.value(QString::fromLatin1(field)).toString().trimmed();
    return parts.join(QLatin1Char(' ')).simplified();
}

// Every counted row of the account (and, for a forecast, its outstanding cheques), as lines
// with the date they count on.
QList<Line> movements(const QSqlDatabase &db, int account, View view, Cheques cheques)
{
    QList<Line> lines;
    // The where text is appended after "And", so it must be a complete condition. The account
    // binds first, then the caller's parameters. outstanding switches the date to DateCheck.
    auto read = [&](const QString &where, const QVariantList &params, bool outstanding) {
        QSqlQuery q = SqlExec(db).select(
            QStringLiteral("Select Auto, Datec, DateVosol, DateCheck, TypePar, Bed, Bes, Comment, "
                           "CheckNo, TypeBank, NameBank, NamePerson, NoPerson, Pass "
                           "From ParDar p Where p.HesabNo = ? And ") +
                where,
            QVariantList{account} + params);
        while (q.next()) {
            Line l;
            l.date = countedDate(q, outstanding);
            l.autoId = q.value(QStringLiteral("Auto")).toLongLong();
            l.bed = Money::fromVariant(q.value(QStringLiteral("Bed")));
            l.bes = Money::fromVariant(q.value(QStringLiteral("Bes")));
            l.kind = q.value(QStringLiteral("TypePar")).toString().trimmed();
            l.text = describe(q);
            l.name = q.value(QStringLiteral("NamePerson")).toString();
            l.person = q.value(QStringLiteral("NoPerson"));
            l.pass = q.value(QStringLiteral("Pass")).toString().trimmed();
            lines << l;
        }
    };
    const bool forecast = view == View::Forecast;
    // Collected cheques are left out of a forecast that shows only the outstanding ones.
    QString counted = countedRule(QStringLiteral("p"));
    QVariantList params = countedParams();
    // Outstanding only: both cheque kinds are dropped from the first read, so a collected cheque
    // does not appear beside the uncollected ones. Actual ignores the cheques choice entirely.
    if (forecast && cheques == Cheques::Outstanding) {
        counted += QStringLiteral(" And coalesce(p.TypePar, '') Not In (?, ?)");
        params << T::ChequeReceipt << T::ChequePayment;
    }
    read(counted, params, false);
    // Forecast with All or Outstanding adds uncollected cheques whose KhCh is 0, dated by their
    // due date. Collected stops after the first read.
    if (forecast && cheques != Cheques::Collected)
        read(QStringLiteral("p.TypePar In (?, ?) And p.Pass = ? And coalesce(p.KhCh, 0) = 0"),
             {T::ChequeReceipt, T::ChequePayment, Vocab::Pass::NotCleared}, true);
    // Dates compare as text, and Auto breaks ties, so the rows from the two reads interleave in
    // one date order.
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        return a.date != b.date ? a.date < b.date : a.autoId < b.autoId;
    });
    return lines;
}
} // namespace

void prepareAccounts(RowSet &rows)
{
    // monde is bes minus bed over counted rows. The outer coalesce makes it 0 for an account with
    // no rows. countedParams fill the subquery's placeholders, which are the only ones in this
    // statement.
    rows.setSelect(QStringLiteral("Select h.HesabNo, h.NameHesab, h.CodeHesab, (Select "
                                  "coalesce(Sum(coalesce(p.Bes, 0) - coalesce(p.Bed, 0)), 0) "
                                  "From ParDar p Where p.HesabNo = h.HesabNo And ") +
                       countedRule(QStringLiteral("p")) +
                       QStringLiteral(") As monde From Hesab h Order By h.CodeHesab Desc, "
                                      "h.HesabNo"),
                   countedParams());
}

Money balance(const QSqlDatabase &db, int account)
{
    // The account binds first because "p.HesabNo = ?" comes before the rule.
    return Money::fromVariant(SqlExec(db).scalar(
        QStringLiteral("Select coalesce(Sum(coalesce(p.Bes, 0) - coalesce(p.Bed, 0)), 0) From "
                       "ParDar p Where p.HesabNo = ? And ") +
            countedRule(QStringLiteral("p")),
        QVariantList{account} + countedParams()));
}

Flow flowBetween(const QSqlDatabase &db, int account, const QString &from, const QString &to)
{
    // A cheque counts on its collection day, every other row on its own date.
    const QString day = QStringLiteral("coalesce(Case When p.TypePar In (?, ?) Then p.DateVosol "
                                       "Else p.Datec End, '')");
    // The day expression appears twice through %1, each copy with its own two placeholders. The
    // bind order is therefore account, kind, kind, from, kind, kind, to, and then the five counted
    // parameters.
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("Select coalesce(Sum(coalesce(p.Bes, 0)), 0), coalesce(Sum(coalesce(p.Bed, "
                       "0)), 0) From ParDar p Where p.HesabNo = ? And %1 >= ? And %1 <= ? And ")
                .arg(day) +
            countedRule(QStringLiteral("p")),
        QVariantList{account, T::ChequeReceipt, T::ChequePayment, from, T::ChequeReceipt,
                     T::ChequePayment, to} +
            countedParams());
    Flow f;
    if (q.next()) {
        f.in = Money::fromVariant(q.value(0));
        f.out = Money::fromVariant(q.value(1));
    }
    return f;
}

Money balanceThrough(const QSqlDatabase &db, int account, const QString &lastDay)
{
    // Undated rows count too: nothing sorts before the empty text.
    const Flow f = flowBetween(db, account, QStringLiteral(""),
                               lastDay.isEmpty() ? QStringLiteral("99/99/99") : lastDay);
    return f.in - f.out;
}

bool range(const QString &fromTyped, const QString &toTyped, QString &from, QString &to)
{
    // Both boxes empty gives 00/00/00..99/99/99. For example, an empty from with "01/02/03" as to
    // returns false and leaves from and to untouched.
    const bool noFrom = isEmptyDate(fromTyped);
    const bool noTo = isEmptyDate(toTyped);
    if (noFrom != noTo)
        return false;
    from = noFrom ? QStringLiteral("00/00/00") : fromTyped;
    to = noTo ? QStringLiteral("99/99/99") : toTyped;
    return true;
}

bool build(QSqlDatabase db, int account, const QString &from, const QString &to, View view,
           Cheques cheques)
{
    // The rows are read before the transaction begins. Every failure below returns false before
    // commit is reached.
    const QList<Line> lines = movements(db, account, view, cheques);
    TxGuard tx(db, Transactions::Lock::Scratch);
    if (!tx.isActive() || !SqlExec(db).run(QStringLiteral("Delete From TempTableHesab")))
        return false;
    SqlPrepared insert(db, QStringLiteral("Insert Into TempTableHesab (Radif, DateC, Comment, "
                                          "TypePar, Text1, Bed, Bes, m, NamePerson, NoPerson, "
                                          "Pass, Ch) Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"));
    Money running;
    int radif = 0;
    int i = 0;
    // The lines are sorted by date, so this loop sums exactly the lines dated before from, and the
    // insert loop carries on from the first line it stopped at.
    for (; i < lines.size() && lines.at(i).date < from; ++i)
        running += lines.at(i).bes - lines.at(i).bed;
    if (running.isOverflow())
        return false;
    // What came before the range is carried as the first line, so the totals end where the
    // running balance does.
    if (from != QStringLiteral("00/00/00")) {
        const QVariant none(QMetaType(QMetaType::QString));
        // The carried balance is split by sign. For example, running at -150 is written as Bed
        // 150, Bes 0, m -150, so the Bed and Bes sums end where m does.
        const Money in = running.isNegative() ? Money() : running;
        const Money out = running.isNegative() ? -running : Money();
        // Radif 1 is dated by BeforDate(from). TypePar and Text1 both hold PreviousBalance, and
        // the null Comment and person values are typed.
        if (!insert.run({++radif, BeforDate(from), none, PreviousBalance, PreviousBalance,
                         out.toVariant(), in.toVariant(), running.toVariant(), none,
                         QVariant(QMetaType(QMetaType::Int)), none}))
            return false;
    }
    // Lines dated after to are not written and do not change running.
    for (; i < lines.size() && lines.at(i).date <= to; ++i) {
        const Line &l = lines.at(i);
        running += l.bes - l.bed;
        if (running.isOverflow())
            return false;
        // Comment holds the row's Auto as text. The description is cut to 100 characters and the
        // name to 50.
        if (!insert.run({++radif, l.date, QString::number(l.autoId), l.kind, l.text.left(100),
                         l.bed.toVariant(), l.bes.toVariant(), running.toVariant(), l.name.left(50),
                         l.person, l.pass}))
            return false;
    }
    return tx.commit();
}

Totals totals(const QSqlDatabase &db, const QString &filter)
{
    // The filter text is pasted into the SQL as written, not bound. With no lines, coalesce makes
    // both sums 0.
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("Select coalesce(Sum(Bed), 0), coalesce(Sum(Bes), 0) From TempTableHesab") +
        (filter.isEmpty() ? QString() : QStringLiteral(" Where ") + filter));
    Totals t;
    if (q.next()) {
        t.bed = Money::fromVariant(q.value(0));
        t.bes = Money::fromVariant(q.value(1));
    }
    return t;
}

QString chequeCondition(Cheques cheques)
{
    // The values are quoted into the text because the result joins a filter string, not a bound
    // query. All returns an empty string, which totals treats as no filter.
    switch (cheques) {
    case Cheques::Collected:
        return QStringLiteral("Pass = ") + SqlQuote::text(Vocab::Pass::Cleared);
    case Cheques::Outstanding:
        return QStringLiteral("Pass = ") + SqlQuote::text(Vocab::Pass::NotCleared);
    case Cheques::All:
        break;
    }
    return {};
}

} // namespace AccountsReport
