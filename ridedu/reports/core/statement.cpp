#include "statement.h"

#include "sqlexec.h"
#include "statementtext.h"
#include "vocabulary.h"

#include <QList>
#include <QLocale>
#include <QMap>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace Statement
{
namespace
{

constexpr int kTextWidth = 124;
constexpr int kFactorTextWidth = 119;
constexpr int kKalaWidth = 30;

// One movement of the person, with what the columnar print shows of it.
struct Line {
    QString date;
    int rank = 0; // order of the sources within one day
    qint64 id = 0;
    int autoRef = 0;
    QString typePar;
    QString text;
    Money bed;
    Money bes;
    QString kala;
    double tedad = 0;
    double wz = 0;
    double wk = 0;
    Money fi;
    QList<Line> details; // lines of a load, shown with LoadDetail
};

// A row as it is written to the work tables.
struct OutRow {
    int autoRef = 0;
    QString date;
    QString typePar;
    QString text;
    Money bed;
    Money bes;
    Money m;
    int t = 0;
    QString kala;
    double tedad = 0;
    double wz = 0;
    double wk = 0;
    Money fi;
};

} // namespace
} // namespace Statement

// A busy person's statement holds tens of thousands of lines: the lists grow by moving memory,
// not by copying every line.
Q_DECLARE_TYPEINFO(Statement::Line, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(Statement::OutRow, Q_RELOCATABLE_TYPE);

namespace Statement
{
namespace
{

QString trimmed(const QVariant &v)
{
    return v.toString().trimmed();
}

QString number(double v)
{
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString joinWords(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts)
        if (!p.trimmed().isEmpty() && p != Vocab::Dates::Empty)
            kept << p.trimmed();
    return kept.join(QLatin1Char(' '));
}

// "kind تعداد n ناخالص g خالص k في p": the produce line as the receipt window describes it.
QString produceText(const QString &kind, double count, double gross, double net, const Money &fi)
{
    return joinWords({kind, QStringLiteral("تعداد ") + number(count),
                      QStringLiteral("ناخالص ") + number(gross),
                      QStringLiteral("خالص ") + number(net),
                      QStringLiteral("في ") + fi.roundedHalfEven().format()});
}

void readLedger(SqlExec &sql, int person, QList<Line> &out)
{
    QSqlQuery q = sql.select(
        QStringLiteral("select Auto, Datec, TypePar, Bed, Bes, CheckNo, DateCheck, TypeBank, "
                       "NameBank, Comment from ParDar where NoPerson = ?"),
        {person});
    while (q.next()) {
        Line l;
        l.id = q.value(0).toLongLong();
        l.autoRef = int(l.id);
        l.date = q.value(1).toString();
        l.typePar = trimmed(q.value(2));
        l.rank = l.typePar == Vocab::TypePar::PersonOpening ? 0 : 5;
        l.bed = Money::fromVariant(q.value(3));
        l.bes = Money::fromVariant(q.value(4));
        l.text = joinWords({trimmed(q.value(5)), trimmed(q.value(6)), trimmed(q.value(7)),
                            trimmed(q.value(8)), trimmed(q.value(9))});
        out << std::move(l);
    }
}

// A movement read as its key, date, produce, count, gross and net weight and price, then the
// columns of its own table (sale and purchase lines, waybills and sent loads all start so).
Line loadLine(const QSqlQuery &q)
{
    Line l;
    l.id = q.value(0).toLongLong();
    l.autoRef = int(l.id);
    l.date = q.value(1).toString();
    l.kala = trimmed(q.value(2));
    l.tedad = q.value(3).toDouble();
    l.wz = q.value(4).toDouble();
    l.wk = q.value(5).toDouble();
    l.fi = Money::fromVariant(q.value(6));
    return l;
}

Line saleLine(const QSqlQuery &q)
{
    // Auto, DateR, TypeKala, Amount, WeighZ, WeighK, Fi, Cost, Takhfif, KarGar, NoMachin,
    // Comment, NameKharidar
    Line l = loadLine(q);
    l.bed = Money::fromVariant(q.value(7)) - Money::fromVariant(q.value(8));
    const Money labour = Money::fromVariant(q.value(9));
    QStringList words{produceText(l.kala, l.tedad, l.wz, l.wk, l.fi)};
    // Labour charged to the buyer is added to his debt.
    if (labour.isNegative()) {
        l.bed += -labour;
        words << QStringLiteral("+ كارگري ") + (-labour).format();
    }
    const QString car = trimmed(q.value(10));
    l.typePar = car.isEmpty() ? StatementText::FruitSale : StatementText::LoadSale;
    if (!car.isEmpty())
        words << QStringLiteral("ماشين ") + car;
    words << trimmed(q.value(11));
    l.text = joinWords(words);
    l.rank = 3;
    return l;
}

const QString kSaleColumns = QStringLiteral(
    "select Auto, DateR, TypeKala, Amount, WeighZ, WeighK, Fi, Cost, Takhfif, KarGar, NoMachin, "
    "Comment, NameKharidar from Mizan ");

const QString kPurchaseColumns = QStringLiteral(
    "select Auto, DateR, TypeKala, Amount, WeighZ, WeighK, Fi, Cost, Takhfif, Comment, "
    "NameKharidar from Kharid ");

Line purchaseLine(const QSqlQuery &q)
{
    Line l = loadLine(q);
    l.bes = Money::fromVariant(q.value(7)) - Money::fromVariant(q.value(8));
    l.typePar = StatementText::FruitPurchase;
    l.text = joinWords({produceText(l.kala, l.tedad, l.wz, l.wk, l.fi), trimmed(q.value(9))});
    l.rank = 4;
    return l;
}

// A line of a load shown under it: what was sold or bought, not a movement of the person.
Line detailOf(Line l, const QString &who)
{
    l.typePar = StatementText::LoadDetail;
    l.text = joinWords({who, l.text});
    l.bed = Money();
    l.bes = Money();
    return l;
}

void readSales(SqlExec &sql, int person, QList<Line> &out)
{
    QSqlQuery q = sql.select(kSaleColumns + QStringLiteral("where NoBazar = ?"), {person});
    while (q.next())
        out << saleLine(q);
}

void readPurchases(SqlExec &sql, int person, QList<Line> &out)
{
    QSqlQuery q = sql.select(kPurchaseColumns +
                                 QStringLiteral("where NoBazar = ? and coalesce(TagPar,0) = 0"),
                             {person});
    while (q.next())
        out << purchaseLine(q);
}

// The sale lines (Mizan) or purchase lines (Kharid) of one load.
QList<Line> loadLines(SqlExec &sql, bool sales, const QString &condition, qint64 load)
{
    QList<Line> lines;
    QSqlQuery q = sql.select((sales ? kSaleColumns : kPurchaseColumns) + QStringLiteral("where ") +
                                 condition + QStringLiteral(" order by DateR, Auto"),
                             {load});
    while (q.next()) {
        const Line l = sales ? saleLine(q) : purchaseLine(q);
        lines << detailOf(l, trimmed(q.value(sales ? 12 : 10)));
    }
    return lines;
}

void readWaybills(SqlExec &sql, int person, bool details, QList<Line> &out)
{
    QSqlQuery q = sql.select(
        QStringLiteral("select IdKamiun, DateR, TypeKAla, Tedad, WeighC, WeighM, Fi, SafiCost, "
                       "NoMachin, NoBarname, Comment, TypeBar from Barnameh where CodeSaheb = ?"),
        {person});
    while (q.next()) {
        Line l = loadLine(q);
        l.bes = Money::fromVariant(q.value(7));
        l.typePar = StatementText::LoadReceived;
        l.rank = 1;
        const QString car = trimmed(q.value(8));
        if (car.isEmpty())
            l.text =
                joinWords({produceText(l.kala, l.tedad, l.wz, l.wk, l.fi), trimmed(q.value(10))});
        else
            l.text = joinWords({QStringLiteral("بابت ماشين"), car, QStringLiteral("ش بارنامه"),
                                trimmed(q.value(9)), l.kala, trimmed(q.value(10))});
        if (details) {
            // A bought load is detailed by what it was bought as, any other by its sales.
            const bool bought = trimmed(q.value(11)) == Vocab::TypeBar::Bought;
            l.details = bought ? loadLines(sql, false, QStringLiteral("TagPar = ?"), l.id)
                               : loadLines(sql, true, QStringLiteral("IdKamiun = ?"), l.id);
        }
        out << std::move(l);
    }
}

void readSentLoads(SqlExec &sql, int person, bool details, QList<Line> &out)
{
    QSqlQuery q = sql.select(
        QStringLiteral("select IdKamiun, DateR, TypeKAla, Tedad, WeighC, WeighM, Fi, SafiCost, "
                       "SumForosh, TypeBar, NoMachin, Comment from Bar where CodeSaheb = ?"),
        {person});
    while (q.next()) {
        Line l = loadLine(q);
        const QString type = trimmed(q.value(9));
        // As the balance formula: a bought load owes its net, a consignment its sales.
        if (type == Vocab::TypeBar::Bought)
            l.bed = Money::fromVariant(q.value(7));
        else if (type == Vocab::TypeBar::Consignment)
            l.bed = Money::fromVariant(q.value(8));
        l.typePar = StatementText::LoadSent;
        l.rank = 2;
        l.text = joinWords({QStringLiteral("ماشين"), trimmed(q.value(10)),
                            produceText(l.kala, l.tedad, l.wz, l.wk, l.fi), trimmed(q.value(11))});
        if (details)
            l.details = loadLines(sql, false,
                                  QStringLiteral("IdKamiun = ? and coalesce(TagPar,0) = 0"), l.id);
        out << std::move(l);
    }
}

// The freight pseudo-person is owed the freight, costs and labour of every load.
void readFreight(SqlExec &sql, QList<Line> &out)
{
    for (const QString &table : {QStringLiteral("Barnameh"), QStringLiteral("Bar")}) {
        QSqlQuery q = sql.select(
            QStringLiteral("select IdKamiun, DateR, coalesce(Keraye,0), coalesce(AnotherCost,0), "
                           "coalesce(Takhliye,0), NoMachin, TypeKAla from ") +
            table);
        while (q.next()) {
            Line l;
            l.id = q.value(0).toLongLong();
            l.autoRef = int(l.id);
            l.date = q.value(1).toString();
            l.bes = Money::fromVariant(q.value(2)) + Money::fromVariant(q.value(3)) +
                    Money::fromVariant(q.value(4));
            if (l.bes.isZero())
                continue;
            l.typePar = StatementText::Freight;
            l.rank = table == QLatin1String("Bar") ? 2 : 1;
            l.text = joinWords({QStringLiteral("ماشين"), trimmed(q.value(5)), trimmed(q.value(6))});
            out << std::move(l);
        }
    }
}

QList<Line> movements(const QSqlDatabase &db, int person, bool details)
{
    SqlExec sql(db);
    QList<Line> lines;
    readLedger(sql, person, lines);
    readSales(sql, person, lines);
    readWaybills(sql, person, details, lines);
    readSentLoads(sql, person, details, lines);
    readPurchases(sql, person, lines);
    if (person == Vocab::Code::LoadFreightPerson)
        readFreight(sql, lines);
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        if (a.date != b.date)
            return a.date < b.date;
        if (a.rank != b.rank)
            return a.rank < b.rank;
        return a.id < b.id;
    });
    return lines;
}

OutRow outRow(const Line &l, const Money &m)
{
    OutRow r;
    r.autoRef = l.autoRef;
    r.date = l.date;
    r.typePar = l.typePar;
    r.text = l.text;
    r.bed = l.bed;
    r.bes = l.bes;
    r.m = m;
    r.kala = l.kala;
    r.tedad = l.tedad;
    r.wz = l.wz;
    r.wk = l.wk;
    r.fi = l.fi;
    return r;
}

QList<OutRow> build(const QList<Line> &lines, const QString &from, const QString &to, Mode mode)
{
    const bool dated = isDated(from);
    Money carriedBed, carriedBes;
    QList<Line> inRange;
    for (const Line &l : lines) {
        if (dated && l.date < from) {
            carriedBed += l.bed;
            carriedBes += l.bes;
        } else if (l.date <= to) {
            inRange << l;
        }
    }
    Money running = dated ? carriedBed - carriedBes : Money();
    QList<OutRow> rows;
    if (mode == Mode::DailyTotals) {
        for (int i = 0; i < inRange.size();) {
            OutRow r;
            r.date = inRange.at(i).date;
            r.typePar = StatementText::DailyTotal;
            QStringList kinds;
            int count = 0;
            for (; i < inRange.size() && inRange.at(i).date == r.date; ++i, ++count) {
                r.bed += inRange.at(i).bed;
                r.bes += inRange.at(i).bes;
                if (!kinds.contains(inRange.at(i).typePar))
                    kinds << inRange.at(i).typePar;
            }
            r.text = QString::number(count) + QStringLiteral(" رديف: ") +
                     kinds.join(QStringLiteral("، "));
            running += r.bed - r.bes;
            r.m = running;
            rows << std::move(r);
        }
    } else {
        for (const Line &l : inRange) {
            running += l.bed - l.bes;
            rows << outRow(l, running);
            if (mode == Mode::LoadDetail)
                for (const Line &d : l.details)
                    rows << outRow(d, running);
        }
    }
    if (dated) {
        OutRow carried;
        carried.date = Vocab::Dates::Empty;
        carried.typePar = StatementText::Carried;
        carried.text = StatementText::CarriedText;
        carried.bed = carriedBed;
        carried.bes = carriedBes;
        carried.m = carriedBed - carriedBes;
        carried.t = 1;
        carried.kala = QStringLiteral(" ");
        rows << std::move(carried);
    }
    return rows;
}

QVariant amount(const Money &m)
{
    return m.toVariant();
}

} // namespace

bool isDated(const QString &from)
{
    return from > Vocab::Dates::AllFrom && from != Vocab::Dates::Empty;
}

bool moveOpeningRow(const QSqlDatabase &db, int person)
{
    SqlExec sql(db);
    // Boxes left blank are no dates.
    const QString none = Vocab::Dates::None;
    QString earliest = sql.scalar(QStringLiteral("select coalesce(min(DateT), ?) from ParDar "
                                                 "where NoPerson = ? and DateT >= ?"),
                                  {none, person, Vocab::Dates::AllFrom}, none)
                           .toString();
    const QList<QPair<QString, QString>> others{
        {QStringLiteral("Mizan"), QStringLiteral("NoBazar")},
        {QStringLiteral("Barnameh"), QStringLiteral("CodeSaheb")},
        {QStringLiteral("Bar"), QStringLiteral("CodeSaheb")},
        {QStringLiteral("Kharid"), QStringLiteral("NoBazar")}};
    for (const auto &t : others) {
        const QString d = sql.scalar(QStringLiteral("select coalesce(min(DateR), ?) from %1 "
                                                    "where %2 = ? and DateR >= ?")
                                         .arg(t.first, t.second),
                                     {none, person, Vocab::Dates::AllFrom}, none)
                              .toString();
        earliest = qMin(earliest, d);
    }
    if (earliest == none)
        return true;
    return sql.run(QStringLiteral("update ParDar set Datec = ?, DateT = ?, Comment = ? "
                                  "where NoPerson = ? and TypePar = ? and DateT > ?"),
                   {earliest, earliest, StatementText::OpeningComment + earliest, person,
                    Vocab::TypePar::PersonOpening, earliest});
}

bool produce(const QSqlDatabase &db, int person, const QString &from, const QString &to, Mode mode)
{
    const QList<OutRow> rows =
        build(movements(db, person, mode == Mode::LoadDetail), from, to, mode);
    QSqlDatabase conn = db;
    TxGuard tx(conn, Transactions::Lock::Scratch);
    SqlExec sql(db);
    if (!sql.run(QStringLiteral("delete from TempTable")))
        return false;
    SqlPrepared insert(db, QStringLiteral("insert into TempTable (Autoid, auto, Number, d, "
                                          "TypePar, text1, bed, Bes, m, Ch, t) "
                                          "values (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"));
    for (int i = 0; i < rows.size(); ++i) {
        const OutRow &r = rows.at(i);
        if (!insert.run({i + 1, r.autoRef, person, r.date, r.typePar.left(25),
                         r.text.left(kTextWidth), amount(r.bed), amount(r.bes), amount(r.m), r.t}))
            return false;
    }
    return tx.commit();
}

bool produceFactor(const QSqlDatabase &db, int person, const QString &from, const QString &to,
                   bool loadDetail)
{
    const QList<OutRow> rows = build(movements(db, person, loadDetail), from, to,
                                     loadDetail ? Mode::LoadDetail : Mode::Movements);
    QSqlDatabase conn = db;
    TxGuard tx(conn, Transactions::Lock::Scratch);
    SqlExec sql(db);
    if (!sql.run(QStringLiteral("delete from TableFactorPrint")))
        return false;
    SqlPrepared insert(db, QStringLiteral("insert into TableFactorPrint (AutoId, t, auto, d, "
                                          "text1, Typekala, tedad, wz, wk, fi, bed, Bes, Number, "
                                          "m) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    for (int i = 0; i < rows.size(); ++i) {
        const OutRow &r = rows.at(i);
        // The columnar print shows the kind of movement before its description.
        const QString text = r.t ? r.text : joinWords({r.typePar, r.text});
        if (!insert.run({i + 1, r.t, r.autoRef, r.date, text.left(kFactorTextWidth),
                         r.kala.left(kKalaWidth), r.tedad, r.wz, r.wk, amount(r.fi), amount(r.bed),
                         amount(r.bes), person, amount(r.m)}))
            return false;
    }
    return tx.commit();
}

} // namespace Statement
