/*
 * Fills a database with one generated year of data. The constructor fixes the volume, the seeded
 * random source and the year's first and last days. run() then calls the writers for kinds,
 * accounts, persons, waybills, sent loads and ledger in that order, and each later writer draws
 * from lists the earlier ones fill: kind codes, bank and expense accounts, persons by kind and
 * freight loads. Every ParDar row goes through ledger(), which hands out consecutive Auto keys and
 * counts rows toward ledgerRows. prepare and exec keep the driver's error text in m_error when
 * they fail.
 */
#include "generatorparts.h"

#include "sqldialect.h"
#include "vocabulary.h"
#include "workingdates.h"

#include <QSqlError>
#include <cmath>

namespace
{

// Kind names written to Kala in this order. Each key lands in m_kalaCodes at the same index as its
// name in m_kalaNames.
const char *const kKinds[] = {"سيب",   "پرتقال",  "نارنگي", "موز",   "انگور",     "هندوانه",
                              "خربزه", "گوجه",    "خيار",   "پياز",  "سيب زميني", "ليمو",
                              "انار",  "هلو",     "زردآلو", "گيلاس", "آلبالو",    "كيوي",
                              "گلابي", "بادمجان", "فلفل",   "كاهو",  "كلم",       "هويج",
                              "كدو",   "طالبي",   "آلو",    "خرما",  "به",        "توت"};
// 20 first names, combined with the 30 family names below in writePersons.
const char *const kFirst[] = {"علي",  "حسن",  "محمد", "رضا",  "مهدي", "احمد", "حسين",
                              "جواد", "كريم", "مجيد", "سعيد", "ناصر", "يوسف", "اكبر",
                              "قاسم", "عباس", "هادي", "وحيد", "داود", "مراد"};
const char *const kFamily[] = {
    "كريمي", "احمدي", "رضايي", "محمدي", "حسيني", "موسوي", "جعفري",  "صادقي",  "رحيمي", "نوري",
    "قاسمي", "عباسي", "اكبري", "مرادي", "يوسفي", "باقري", "كاظمي",  "سليمي",  "طاهري", "زارعي",
    "نجفي",  "فتحي",  "شريفي", "اميني", "غلامي", "تقوي",  "بهرامي", "فرهادي", "كرمي",  "سالاري"};
// One bank account is opened per entry, six in all.
const char *const kBanks[] = {"ملي", "ملت", "صادرات", "تجارت", "كشاورزي", "سپه"};

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

QVariant rials(qint64 v)
{
    return QVariant(qlonglong(v));
}

} // namespace

// Raises a unit draw to power and scales it by n, so for draws between 0 and 1 a power above one
// favours low indices. Example: n 30, draw 0.5, power 1.5 gives 30 × 0.354 = 10.6, index 10.
// qBound keeps a draw of 1 at n − 1.
int BenchRandom::skewed(int n, double power)
{
    const int i = int(double(n) * std::pow(unit(), power));
    return qBound(0, i, n - 1);
}

GeneratorParts::GeneratorParts(QSqlDatabase db, const YearGenerator::Options &options)
    : m_db(db), m_volume(YearGenerator::volumeOf(options.size)), m_rnd(options.seed),
      m_first(SolarDay::parse(options.firstDate)), m_ledgerInsert(db)
{
    // The year spans m_volume.days days inclusive. Example: 365 days end on the first day plus
    // 364.
    m_last = m_first.plus(m_volume.days - 1);
}

bool GeneratorParts::prepare(QSqlQuery &q, const QString &sql)
{
    if (q.prepare(sql))
        return true;
    m_error = q.lastError().text();
    return false;
}

// Binds values by position, so their count and order must match the statement's placeholders.
bool GeneratorParts::exec(QSqlQuery &q, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (q.exec())
        return true;
    m_error = q.lastError().text();
    return false;
}

bool GeneratorParts::run()
{
    QSqlQuery q(m_db);
    if (!q.exec(QStringLiteral("select coalesce(max(Auto),0) from ParDar")) || !q.next())
        return false;
    // Ledger keys continue after the highest Auto already in ParDar, and start at 1 on an empty
    // table.
    m_nextAuto = q.value(0).toInt() + 1;
    if (!prepare(m_ledgerInsert,
                 QStringLiteral("insert into ParDar (Auto, IdPage, Datec, NoPerson, NamePerson, "
                                "TypePar, Bed, Bes, HesabNo, CheckNo, DateCheck, DateVosol, "
                                "Pass, Comment, TypeBank, NameBank, KhCh, DateT, ch) values "
                                "(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")))
        return false;
    // && stops at the first writer that fails.
    return writeKinds() && writeAccounts() && writePersons() && writeWaybills() &&
           writeSentLoads() && writeLedger();
}

// Inserts one ParDar row under the next Auto key and returns that key, or 0 when the insert fails.
// Keys are at least 1, so 0 never names a row. m_nextAuto and m_ledgerCount advance only on
// success, which keeps keys consecutive and lets writeCheque predict the next one.
int GeneratorParts::ledger(const LedgerRow &r)
{
    const int key = m_nextAuto;
    // Opening rows bring a ready dateText, and other rows format date. The same text fills Datec
    // and DateT, and an empty pass binds Vocab::Pass::NotCleared.
    const QString date = r.dateText.isEmpty() ? r.date.text() : r.dateText;
    const QVariantList values{key,
                              r.idPage,
                              date,
                              r.person,
                              r.name,
                              r.typePar,
                              rials(r.bed),
                              rials(r.bes),
                              r.hesab,
                              r.checkNo,
                              r.dateCheck,
                              r.dateVosol,
                              r.pass.isEmpty() ? Vocab::Pass::NotCleared : r.pass,
                              r.comment,
                              r.typeBank,
                              r.nameBank,
                              r.khCh,
                              date,
                              r.ch};
    if (!exec(m_ledgerInsert, values))
        return 0;
    ++m_nextAuto;
    ++m_ledgerCount;
    return key;
}

// A plate-like label made of three random digit groups in a fixed pattern.
QString GeneratorParts::car()
{
    return QStringLiteral("%1ع%2-%3")
        .arg(m_rnd.range(10, 99))
        .arg(m_rnd.range(100, 999))
        .arg(m_rnd.range(10, 99));
}

bool GeneratorParts::writeKinds()
{
    QSqlQuery q(m_db);
    bool returnsKey = false;
    // withReturnedKey may rewrite the insert to return the new key and then sets returnsKey. In
    // that case the key is read from the result row, or 0 if none came back; otherwise it comes
    // from lastInsertId.
    if (!prepare(q, SqlDialect::withReturnedKey(m_db, QStringLiteral("insert into Kala (Name) values (?)"),
                                                &returnsKey)))
        return false;
    for (const char *k : kKinds) {
        if (!exec(q, {u(k)}))
            return false;
        m_kalaCodes << (returnsKey ? (q.next() ? q.value(0).toInt() : 0) : q.lastInsertId().toInt());
        m_kalaNames << u(k);
    }
    return true;
}

bool GeneratorParts::writeAccounts()
{
    QSqlQuery q(m_db);
    if (!prepare(q, QStringLiteral("insert into Hesab (HesabNo, NameHesab, CodeHesab, NameSh, "
                                   "MojodiBes, MojodiBed, NameBank, TypeHesab, TagPar) "
                                   "values (?,?,?,?,?,?,?,?,?)")))
        return false;
    // Codes run on from 6. The six bank accounts take 6–11, the expense accounts 12–14 and the
    // income accounts 15–16.
    int code = 6;
    for (const char *bank : kBanks) {
        const qint64 held = qint64(m_rnd.range(50, 900)) * 1000000;
        LedgerRow row;
        row.idPage = Vocab::Code::AccountOpeningPage;
        // Dated as the program dates opening rows, so they sort before every document.
        row.dateText = BeforDate(m_first.text());
        row.person = 1;
        row.name = QStringLiteral("شخص رزرو سيستم 1");
        row.typePar = Vocab::TypePar::AccountOpening;
        row.bes = held;
        row.hesab = code;
        row.comment = QStringLiteral("حساب اول دوره");
        // Each bank's starting balance is first written as an opening ledger row. That row's key
        // goes into the account's TagPar, and the same amount goes into MojodiBes.
        const int tag = ledger(row);
        if (!tag || !exec(q, {code, QStringLiteral("جاري ") + u(bank), m_rnd.range(1, 25),
                              QStringLiteral("مركزي"), rials(held), rials(0), u(bank),
                              Vocab::TypeHesab::Bank, tag}))
            return false;
        m_banks << code++;
    }
    for (const QString &name : {QStringLiteral("هزينه جاري"), QStringLiteral("هزينه كارگري"),
                                QStringLiteral("هزينه حمل")}) {
        if (!exec(q, {code, name, 1, QVariant(), rials(0), rials(0), QVariant(),
                      Vocab::TypeHesab::Expense, 0}))
            return false;
        // writeLedger draws bank and expense codes from m_banks and m_expenseAccounts.
        m_expenseAccounts << code++;
    }
    for (const QString &name : {QStringLiteral("درآمد اجاره"), QStringLiteral("درآمد متفرقه")}) {
        if (!exec(q, {code++, name, 1, QVariant(), rials(0), rials(0), QVariant(),
                      Vocab::TypeHesab::Income, 0}))
            return false;
    }
    return true;
}

bool GeneratorParts::writePersons()
{
    QSqlQuery q(m_db);
    if (!prepare(q, QStringLiteral("insert into Person (NoPerson, NameFamily, Address, Tel, Fax, "
                                   "Mobile, FirstCostBes, FirstCostBed, MoFo, TagPar, Etebar) "
                                   "values (?,?,?,?,?,?,?,?,?,?,?)")))
        return false;
    const int firstCount = int(sizeof(kFirst) / sizeof(kFirst[0]));
    const int familyCount = int(sizeof(kFamily) / sizeof(kFamily[0]));
    for (int i = 0; i < m_volume.persons; ++i) {
        Person p;
        // Codes follow the reserved persons, one per index.
        p.code = Vocab::Code::LastReservedPerson + 1 + i;
        // The first name changes with every person and the family name every 20, and the appended
        // code keeps each name distinct. Example: i 25 takes kFirst[5] and kFamily[1].
        p.name = QStringLiteral("%1 %2 %3")
                     .arg(u(kFirst[i % firstCount]), u(kFamily[(i / firstCount) % familyCount]))
                     .arg(p.code);
        // Mostly buyers and owners; a handful of expense, income and other headings.
        const int roll = m_rnd.range(0, 99);
        QString mofo = Vocab::MoFo::Buyer;
        // The first 12 persons alternate income (even i) and expense (odd i). The rest go by roll:
        // 0–24 owner, 25–27 other, 28 partner, 29–99 buyer.
        if (i < 12)
            mofo = i % 2 ? Vocab::MoFo::Expense : Vocab::MoFo::Income;
        else if (roll < 25)
            mofo = Vocab::MoFo::Owner;
        else if (roll < 28)
            mofo = Vocab::MoFo::Other;
        else if (roll < 29)
            mofo = Vocab::MoFo::Partner;
        const int g = m_rnd.range(0, 99);
        const QString group =
            g < 85 ? Vocab::Group::Normal : (g < 95 ? Vocab::Group::Special : Vocab::Group::Soz);
        qint64 bed = 0, bes = 0;
        int tag = 0;
        const bool trader = mofo == Vocab::MoFo::Buyer || mofo == Vocab::MoFo::Owner;
        if (trader && m_rnd.chance(0.3)) {
            const qint64 amount = qint64(m_rnd.range(1, 60)) * 1000000;
            (mofo == Vocab::MoFo::Buyer ? bed : bes) = amount;
            LedgerRow row;
            row.idPage = Vocab::Code::PersonOpeningPage;
            // Dated as the program dates opening rows, so they sort before every document.
            row.dateText = BeforDate(m_first.text());
            row.person = p.code;
            row.name = p.name;
            row.typePar = Vocab::TypePar::PersonOpening;
            row.bed = bed;
            row.bes = bes;
            row.hesab = Vocab::Code::OpeningCapitalAccount;
            row.comment = QStringLiteral("مانده قبل از ") + m_first.text();
            if (!(tag = ledger(row)))
                return false;
        }
        // Only buyers can get an Etebar, with chance 0.2.
        const qint64 etebar = mofo == Vocab::MoFo::Buyer && m_rnd.chance(0.2)
                                  ? qint64(m_rnd.range(5, 80)) * 1000000
                                  : 0;
        const QString tel = QStringLiteral("051%1").arg(m_rnd.range(30000000, 39999999));
        const QString mobile = QStringLiteral("0915%1").arg(m_rnd.range(1000000, 9999999));
        // group is bound to the Fax column.
        if (!exec(q, {p.code, p.name, QStringLiteral("ميدان بار، غرفه %1").arg(m_rnd.range(1, 400)),
                      tel, group, mobile, rials(bes), rials(bed), mofo, tag, rials(etebar)}))
            return false;
        // Partners land in m_others together with the other headings.
        if (mofo == Vocab::MoFo::Buyer)
            m_buyers << p;
        else if (mofo == Vocab::MoFo::Owner)
            m_owners << p;
        else if (mofo == Vocab::MoFo::Expense)
            m_expensePersons << p;
        else if (mofo == Vocab::MoFo::Income)
            m_incomePersons << p;
        else
            m_others << p;
    }
    // Every list must be non-empty because the later writers pick from each one. For example, with
    // a single person there is no expense person.
    if (m_buyers.isEmpty() || m_owners.isEmpty() || m_expensePersons.isEmpty() ||
        m_incomePersons.isEmpty() || m_others.isEmpty()) {
        m_error = QStringLiteral("too few persons for every kind");
        return false;
    }
    return true;
}
