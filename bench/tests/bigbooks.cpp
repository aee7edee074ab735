/*
 * Builds a test year with the largest figures the money and name columns take. BigBooks::make
 * fills a small generated year and scales every money column so the largest column sum nears
 * kLargestSum. It pads names to their column widths and picks an owner, his latest settled load,
 * its day and a busy buyer. It then adds cash rows and cheques of 12 to 15 digits and cold storage
 * rows, and opens the booth on that day. The picks are kept in members for the tests. The order
 * matters: the picks read scaled data, and later writes use the picks.
 */
#include "bigbooks.h"

#include "dberrors.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "yeargenerator.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace
{
// The largest column sum after scaling: a year's sum of one money column stays a 15-digit
// figure, and the sum of two such sums still inside the money range.
constexpr double kLargestSum = 2.5e14;
// Text appended to names so that, once cut, they fill their columns.
const QString kLongTail = QStringLiteral(
    "عبدالرحيمي فراهاني نژاد بازرگاني ميوه و تره بار شمال و جنوب كشور");

// Every money column of the year schema, table by table.
QList<QPair<QString, QString>> moneyColumns()
{
    QList<QPair<QString, QString>> columns;
    // Without the script the list stays empty, and make stops at its count check.
    QFile script(QStringLiteral(":/database/year.sql"));
    if (!script.open(QIODevice::ReadOnly))
        return columns;
    // A CREATE TABLE line sets the current table, and each NUMERIC(19,4) column line after it is
    // credited to that table; a money line before any table is skipped.
    static const QRegularExpression table(QStringLiteral("^CREATE TABLE (\\w+)"));
    static const QRegularExpression money(QStringLiteral("^\\s+(\\w+) NUMERIC\\(19,4\\)"));
    QString current;
    for (const QString &line : QString::fromUtf8(script.readAll()).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch t = table.match(line);
        if (t.hasMatch())
            current = t.captured(1);
        const QRegularExpressionMatch m = money.match(line);
        if (m.hasMatch() && !current.isEmpty())
            columns.append({current, m.captured(1)});
    }
    return columns;
}
} // namespace

bool BigBooks::make(QString *error)
{
    QSqlDatabase db = year.db();
    YearGenerator::Options options;
    options.size = YearGenerator::Size::Small;
    if (!YearGenerator::fill(db, options, error))
        return false;
    SqlExec sql(db);
    auto fail = [&](const QString &what) {
        *error = what + QStringLiteral(": ") + sql.lastError().text();
        return false;
    };

    const QList<QPair<QString, QString>> columns = moneyColumns();
    // Fewer than 20 columns means the schema script was not read as expected, so nothing is
    // scaled.
    if (columns.size() < 20)
        return fail(QStringLiteral("no money columns in the schema"));
    // The sum is over absolute values, so negative amounts count toward the largest figure too.
    double largest = 0;
    for (const auto &c : columns)
        largest = qMax(largest, sql.scalar(QStringLiteral("select coalesce(sum(abs(%1)), 0) from %2")
                                               .arg(c.second, c.first))
                                    .toDouble());
    // Example: a largest column sum of 1.2e9 gives factor floor(2.5e14 / 1.2e9) = 208333. Every
    // money column is multiplied by it, which keeps the ratios between amounts.
    const qint64 factor = qint64(std::floor(kLargestSum / largest));
    // A factor below 2 would leave the amounts as they are, so the year is refused.
    if (factor < 2)
        return fail(QStringLiteral("the generated amounts are already large"));
    for (const auto &c : columns)
        if (!sql.run(QStringLiteral("update %1 set %2 = %2 * ?").arg(c.first, c.second), {factor}))
            return fail(QStringLiteral("scaling ") + c.first + QLatin1Char('.') + c.second);

    // Names as long as their columns take, and their stored copies with them.
    if (!sql.run(QStringLiteral("update Person set NameFamily = substr(NameFamily || ' ' || ?, 1, "
                                "50) where NoPerson > ?"),
                 {kLongTail, Vocab::Code::LastReservedPerson}) ||
        !sql.run(QStringLiteral("update Barnameh set NameSaheb = (select NameFamily from Person "
                                "where NoPerson = Barnameh.CodeSaheb) where CodeSaheb > ?"),
                 {Vocab::Code::LastReservedPerson}) ||
        !sql.run(QStringLiteral("update Mizan set NameKharidar = (select NameFamily from Person "
                                "where NoPerson = Mizan.NoBazar) where NoBazar > ?"),
                 {Vocab::Code::LastReservedPerson}) ||
        !sql.run(QStringLiteral("update ParDar set NamePerson = (select NameFamily from Person "
                                "where NoPerson = ParDar.NoPerson) where NoPerson > ?"),
                 {Vocab::Code::LastReservedPerson}) ||
        !sql.run(QStringLiteral("update Bar set NameSaheb = (select substr(NameFamily, 1, 30) "
                                "from Person where NoPerson = Bar.CodeSaheb) where CodeSaheb > ?"),
                 {Vocab::Code::LastReservedPerson}) ||
        !sql.run(QStringLiteral("update Kharid set NameKharidar = (select substr(NameFamily, 1, "
                                "30) from Person where NoPerson = Kharid.NoBazar) where NoBazar > ?"),
                 {Vocab::Code::LastReservedPerson}))
        return fail(QStringLiteral("long names"));

    // The owner: a few settled loads, one of the quieter ones; his last settled load's day is
    // the working day.
    QSqlQuery q = sql.select(QStringLiteral(
        "select CodeSaheb, count(*) from Barnameh where SafiCost is not null and CodeSaheb > ? "
        "group by CodeSaheb having count(*) between 3 and 8 order by count(*) desc, CodeSaheb "
        "limit 1"),
                             {Vocab::Code::LastReservedPerson});
    // There is no row when no owner has 3 to 8 settled loads; among those, the one with the most
    // loads wins, with the lowest code on a tie.
    if (!q.next())
        return fail(QStringLiteral("no owner"));
    owner = q.value(0).toInt();
    // His latest settled load by date, with the highest IdKamiun on a tie, becomes load, and its
    // DateR becomes the working day.
    q = sql.select(QStringLiteral("select IdKamiun, DateR from Barnameh where CodeSaheb = ? and "
                                  "SafiCost is not null order by DateR desc, IdKamiun desc "
                                  "limit 1"),
                   {owner});
    if (!q.next())
        return fail(QStringLiteral("no load"));
    load = q.value(0).toLongLong();
    day = q.value(1).toString();
    // first and last span the scale sales; last later dates the outstanding cheques.
    first = sql.scalar(QStringLiteral("select min(DateR) from Mizan")).toString();
    last = sql.scalar(QStringLiteral("select max(DateR) from Mizan")).toString();

    // The buyer is, among those with 3 to 25 sale lines on that day, the one with the most, with
    // the lowest code on a tie.
    q = sql.select(QStringLiteral("select NoBazar from Mizan where DateR = ? and NoBazar > ? "
                                  "group by NoBazar having count(*) between 3 and 25 "
                                  "order by count(*) desc, NoBazar limit 1"),
                   {day, Vocab::Code::LastReservedPerson});
    if (!q.next())
        return fail(QStringLiteral("no buyer"));
    buyer = q.value(0).toInt();

    // A 15-digit payment to the owner and a negative receipt from the buyer, both in cash.
    const QString cash = QStringLiteral("insert into ParDar (Datec, DateT, NoPerson, NamePerson, "
                                        "TypePar, Bed, Bes, HesabNo, Comment, IdPage) "
                                        "values (?, ?, ?, (select NameFamily from Person where "
                                        "NoPerson = ?), ?, ?, ?, ?, ?, 0)");
    // Both rows are on CashBoxAccount with IdPage 0; the payment is in Bed and the negative
    // receipt in Bes. NamePerson is read from Person at insert time, so it is the padded name.
    if (!sql.run(cash, {day, day, owner, owner, Vocab::TypePar::CashPayment,
                        QVariant(qint64(123456789012345LL)), 0, Vocab::Code::CashBoxAccount,
                        QStringLiteral("پرداخت بابت تسويه كامل بارهاي فصل")}) ||
        !sql.run(cash, {day, day, buyer, buyer, Vocab::TypePar::CashReceipt, 0,
                        QVariant(qint64(-45678901234567LL)), Vocab::Code::CashBoxAccount,
                        QStringLiteral("اصلاح دريافت")}))
        return fail(QStringLiteral("large rows"));

    // This is the buyer's lowest positive NoPage; no row or a NULL gives 0, which the check below
    // refuses.
    invoice = sql.scalar(QStringLiteral("select NoPage from Mizan where NoBazar = ? and NoPage > 0 "
                                        "order by NoPage limit 1"),
                         {buyer})
                  .toInt();
    // This is the lowest IdKamiun among purchase loads with 2 to 30 lines.
    sentLoad = sql.scalar(QStringLiteral("select IdKamiun from Kharid where IdKamiun is not null "
                                         "group by IdKamiun having count(*) between 2 and 30 "
                                         "order by IdKamiun limit 1"))
                   .toLongLong();
    if (invoice <= 0 || sentLoad <= 0)
        return fail(QStringLiteral("no invoice or sent load"));

    // The printouts of one load or one sent load meet 13 to 15 digits too: the chosen ones are
    // a hundred times larger, their lines with them.
    for (const auto &c : columns) {
        // The statement is built for every money column but runs only for the four tables named
        // below.
        const QString update = QStringLiteral("update %1 set %2 = %2 * 100 where IdKamiun = ?")
                                   .arg(c.first, c.second);
        // These rows were already scaled by factor and gain two more digits here, so one load's
        // printout reaches 13 to 15 digits.
        if ((c.first == QLatin1String("Barnameh") || c.first == QLatin1String("Mizan")) &&
            !sql.run(update, {load}))
            return fail(QStringLiteral("the chosen load"));
        if ((c.first == QLatin1String("Bar") || c.first == QLatin1String("Kharid")) &&
            !sql.run(update, {sentLoad}))
            return fail(QStringLiteral("the chosen sent load"));
    }
    // The cash taken at the scale for the chosen load's lines grows with them.
    if (!sql.run(QStringLiteral("update ParDar set Bes = Bes * 100 where Auto in (select TagPar "
                                "from Mizan where IdKamiun = ? and TagPar is not null)"),
                 {load}))
        return fail(QStringLiteral("the chosen load's cash"));

    // A received cheque of 14 digits, outstanding, and an issued one of 13.
    const QString cheque = QStringLiteral(
        "insert into ParDar (Datec, DateT, NoPerson, NamePerson, TypePar, Bed, Bes, HesabNo, "
        "CheckNo, DateCheck, TypeBank, NameBank, Comment, IdPage) values (?, ?, ?, (select "
        "NameFamily from Person where NoPerson = ?), ?, ?, ?, (select max(HesabNo) from ParDar "
        "where TypePar = ?), ?, ?, ?, ?, ?, 0)");
    // HesabNo is the highest account already used by rows of the same cheque kind, and DateCheck
    // is last, the latest sale day.
    if (!sql.run(cheque, {day, day, buyer, buyer, Vocab::TypePar::ChequeReceipt, 0,
                          QVariant(qint64(98765432109876LL)), Vocab::TypePar::ChequeReceipt,
                          QStringLiteral("7788990011223344"), last, QStringLiteral("0102030405"),
                          QStringLiteral("ملت"), QStringLiteral("چك بابت خريد يك ماه")}) ||
        !sql.run(cheque, {day, day, owner, owner, Vocab::TypePar::ChequePayment,
                          QVariant(qint64(1234567890123LL)), 0, Vocab::TypePar::ChequePayment,
                          QStringLiteral("5566778899"), last, QString(), QString(),
                          QStringLiteral("چك بابت تسويه")}))
        return fail(QStringLiteral("large cheques"));
    // The deposit form writes its total in words, which stop below a thousand billion: its
    // widest cheque has 12 digits.
    if (!sql.run(cheque, {day, day, buyer, buyer, Vocab::TypePar::ChequeReceipt, 0,
                          QVariant(qint64(987654321098LL)), Vocab::TypePar::ChequeReceipt,
                          QStringLiteral("4455667788990011"), QStringLiteral("03/12/29"),
                          QStringLiteral("0607080910"),
                          QStringLiteral("سپه"), QStringLiteral("چك بابت خريد")}))
        return fail(QStringLiteral("the deposited cheque"));

    // Cold storage: a store, a garden of the owner and three of its loads on the day.
    store = 1;
    // The garden links the buyer as its person and the owner as its owner.
    garden = 7;
    // Every padded name is cut to 50 characters, and the box's tail to 30.
    const QString longName = QStringLiteral("سردخانه بزرگ ") + kLongTail;
    if (!sql.run(QStringLiteral("insert into Spring (Code, Name) values (?, ?)"),
                 {store, longName.left(50)}) ||
        !sql.run(QStringLiteral("insert into Baste (Code, Name) values (3, ?)"),
                 {QStringLiteral("جعبه چوبي ") + kLongTail.left(30)}) ||
        !sql.run(QStringLiteral("insert into Garden (Code, Name, NoPerson, CodeSaheb) values (?, "
                                "?, ?, ?)"),
                 {garden, (QStringLiteral("باغ ") + kLongTail).left(50), buyer, owner}))
        return fail(QStringLiteral("cold storage codes"));
    // The three SpringBar rows differ by i in count, weights, waybill number and plate, all on the
    // working day, and IdKala is the lowest kala code.
    for (int i = 0; i < 3; ++i)
        if (!sql.run(QStringLiteral("insert into SpringBar (DateR, IdSpring, CodeSaheb, IdBaste, "
                                    "IdKala, Tedad, WeighC, WeighM, NoBarname, NoMachin, Comment, "
                                    "Keraye, SumForosh) values (?, ?, ?, 3, (select min(CodeKala) "
                                    "from Kala), ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {day, store, garden, 12000 + i, 987654.5 + i, 912345.25 + i,
                      QString::number(5500 + i), QStringLiteral("12ع345%1").arg(i),
                      QStringLiteral("انبار شماره دو"), QVariant(qint64(98765432109LL)),
                      QVariant(qint64(876543210987654LL))}))
            return fail(QStringLiteral("cold storage loads"));
    // Every waybill of the owner is marked as out of the store, not only the chosen load.
    if (!sql.run(QStringLiteral("update Barnameh set IdSpring = ? where CodeSaheb = ?"),
                 {store, owner}))
        return fail(QStringLiteral("loads out of the store"));

    // Installs a handler that ignores its arguments before the booth opens.
    DbErrors::setHandler([](const QSqlError &, const QString &) {});
    // The booth connects on the year's connection and opens its shared data for day; a failure
    // returns false with whatever connectTo left in error.
    if (!booth.connectTo(year.connection(), error) || !booth.openShared(day))
        return false;
    workingDate.set(day);
    // The chosen load has to be found by IdKamiun on the register opened for day.
    if (!booth.waybills->locate(QStringLiteral("IdKamiun"), load))
        return fail(QStringLiteral("the load is not on the day's register"));
    // The waybill totals are rebuilt over the register's current filter once the load is located.
    booth.rebuildWaybillTotals(booth.waybills->filter());
    return true;
}
