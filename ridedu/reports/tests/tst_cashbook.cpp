/*
 * Checks the cash book of a date range against one fixed year of rows. listsAndHeadings traces
 * each row of Year into CashBook::read's lists and totals for 03/09/01–03/09/30.
 * oneRangeEndsWhereTheNextBegins splits the year at several dates and checks that the box balances
 * chain and agree with AccountsReport. windowShowsTheBook checks that the window shows and prints
 * the same figures.
 */
#include "accountsreport.h"
#include "boothdata.h"
#include "cashbook.h"
#include "cashbookwindow.h"
#include "prompter.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "windowcontext.h"
#include "workingdate.h"
#include "workingdates.h"

#include "reportdocument.h"

#include <QLabel>
#include <QTableWidget>
#include <QtTest>

// The cash book of a range: which rows each list holds, the headings of the cash receipts, and
// a cash box whose balance after a range is its balance before the next.
namespace
{
namespace T = Vocab::TypePar;
// ParDar rows go to this account unless row() is given another; it is the box the book's balance
// follows.
constexpr int kBox = 5;
constexpr int kBank = 7;

struct Year {
    TestYear year;
    QSqlDatabase db = year.db();
    // Entry and transaction dates are the same; person 12 takes the cash buyer's name, and other
    // persons take one shared name. Fields in more are added last, so they override the defaults.
    void row(const char *date, const QString &kind, qint64 bed, qint64 bes, int account = kBox,
             int person = 20, const QVariantMap &more = {})
    {
        QVariantMap f{{"Datec", date},      {"DateT", date},
                      {"NoPerson", person}, {"NamePerson", person == 12 ? "خريدار نقدي" : "حسن"},
                      {"TypePar", kind},    {"Bed", bed},
                      {"Bes", bes},         {"HesabNo", account}};
        for (auto it = more.begin(); it != more.end(); ++it)
            f.insert(it.key(), it.value());
        SqlExec(db).insert(QStringLiteral("ParDar"), f, true);
    }
    // Sales go to buyer 12, with Cost and Takhfif giving the net sale: 200 with 10 off counts as
    // 190.
    void sale(const char *date, int load, const char *produce, qint64 cost, qint64 discount)
    {
        SqlExec(db).run(QStringLiteral("Insert Into Mizan (IdKamiun, DateR, NoBazar, TypeKala, "
                                       "Cost, Takhfif) Values (?, ?, 12, ?, ?, ?)"),
                        {load, date, produce, cost, discount});
    }
    Year()
    {
        SqlExec(db).run(QStringLiteral("Insert Into Hesab (HesabNo, NameHesab, TypeHesab) Values "
                                       "(?, 'جاري ملت', ?)"),
                        {kBank, Vocab::TypeHesab::Bank});
        // Load 31 gets an owner, so its sales are listed under that name; a load of 0 has no
        // owner.
        SqlExec(db).run(QStringLiteral("Insert Into Barnameh (IdKamiun, DateR, NameSaheb) Values "
                                       "(31, '03/09/01', 'رضا باغدار')"));
        // The only row before the range, so b.before is 10000.
        row("03/08/25", T::CashReceipt, 0, 10000); // before the range
        row("03/09/10", T::CashReceipt, 0, 500);
        // The cheque is entered before the range and collected on 03/09/11, so its 1000 counts as
        // collected in the range.
        row("03/08/20", T::ChequeReceipt, 0, 1000, kBox, 20,
            {{"Pass", Vocab::Pass::Cleared}, {"DateVosol", "03/09/11"}, {"CheckNo", "1"}});
        // The cash buyer's scale cash gives cashSales its 300, while the list shows the Mizan
        // sales by load in its place.
        row("03/09/10", T::ScaleCash, 0, 300, kBox, 12);
        row("03/09/10", T::ScaleCash, 0, 40);
        row("03/09/12", T::AccountTransferIn, 0, 2000);
        row("03/09/12", T::AccountTransferOut, 700, 0, kBox, 11, {{"Comment", "به بانك ملت"}});
        row("03/09/13", T::CashPayment, 250, 0, kBox, 21);
        // Goes to the bank account, so it lands in the other receipts and not in the cash box.
        row("03/09/13", T::TransferReceipt, 0, 900, kBank);
        row("03/09/14", T::ChequePayment, 600, 0, kBank, 21, {{"Pass", Vocab::Pass::NotCleared}});
        // Uncollected cheques: the one with 00/00/00 as its collection day is left out of the box,
        // so only the 80 one counts.
        row("03/09/14", T::ChequeReceipt, 0, 70, kBox, 20,
            {{"Pass", Vocab::Pass::NotCleared}, {"DateVosol", "00/00/00"}, {"CheckNo", "2"}});
        row("03/09/14", T::ChequeReceipt, 0, 80, kBox, 20,
            {{"Pass", Vocab::Pass::NotCleared}, {"CheckNo", "3"}});
        // Load 31 sells 190 + 100 = 290 net; the sale with no load adds 20.
        sale("03/09/10", 31, "سيب", 200, 10);
        sale("03/09/10", 31, "سيب", 100, 0);
        sale("03/09/10", 0, "پرتقال", 20, 0);
    }
};

// One string per line (date, name, kind, amount), so whole lists compare in order at once.
QStringList shown(const QList<CashBook::Line> &lines)
{
    QStringList out;
    for (const CashBook::Line &l : lines)
        out << QStringLiteral("%1 %2 %3 %4").arg(l.date, l.name, l.kind, l.amount.toString());
    return out;
}
} // namespace

class TestCashBook : public QObject
{
    Q_OBJECT
private slots:
    void listsAndHeadings();
    void oneRangeEndsWhereTheNextBegins_data();
    void oneRangeEndsWhereTheNextBegins();
    void windowShowsTheBook();
};

void TestCashBook::listsAndHeadings()
{
    Year y;
    const CashBook::Book b =
        CashBook::read(y.db, QStringLiteral("03/09/01"), QStringLiteral("03/09/30"));
    QCOMPARE(
        shown(b.cashReceipts),
        (QStringList{"03/09/11 حسن وصولي چك صندوق 1000", "03/09/10 حسن " + T::CashReceipt + " 500",
                     "03/09/10 حسن " + T::ScaleCash + " 40",
                     "03/09/12 حسن " + T::AccountTransferIn + " 2000",
                     "03/09/10 سيب رضا باغدار 290", "03/09/10 پرتقال بدون صاحب 20"}));
    QCOMPARE(shown(b.cashPayments), (QStringList{"03/09/12 حسن به بانك ملت 700",
                                                 "03/09/13 حسن " + T::CashPayment + " 250"}));
    QCOMPARE(shown(b.otherReceipts).size(), 3); // the bank transfer and the two cheques received
    QCOMPARE(shown(b.otherPayments), QStringList{"03/09/14 حسن " + T::ChequePayment + " 600"});

    QCOMPARE(b.personsReceipts, Money::fromRials(540));
    QCOMPARE(b.cashSales, Money::fromRials(300));
    QCOMPARE(b.collectedCheques, Money::fromRials(1000));
    QCOMPARE(b.transfersIn, Money::fromRials(2000));
    // 540 from persons + 300 cash sales + 1000 collected cheques + 2000 transfers in = 3840.
    QCOMPARE(b.cashIn, Money::fromRials(3840));
    QVERIFY(b.otherCashIn.isZero());
    // 700 transferred out plus a 250 cash payment.
    QCOMPARE(b.cashOut, Money::fromRials(950));
    // The cheque entered before the range and collected in it counts in the range, not before.
    QCOMPARE(b.before, Money::fromRials(10000));
    // 10000 before + 3840 in − 950 out = 12890; today() is just the range's movement, 3840 − 950 =
    // 2890.
    QCOMPARE(b.after(), Money::fromRials(12890));
    QCOMPARE(b.today(), Money::fromRials(2890));
    // A cheque whose collection day reads 00/00/00 is not one in the box.
    QCOMPARE(b.chequesInBox, Money::fromRials(80));
    QCOMPARE(b.chequesInBoxCount, 1);
}

void TestCashBook::oneRangeEndsWhereTheNextBegins_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("split"); // the next range starts here
    // The splits fall before and after the cheque's collection, at the start of all dates, and in
    // a month with no rows.
    QTest::newRow("before the cheque's collection") << "03/09/01"
                                                    << "03/09/11";
    QTest::newRow("after it") << "03/09/05"
                              << "03/09/12";
    QTest::newRow("from the first date") << "00/00/00"
                                         << "03/09/14";
    QTest::newRow("a range without movements") << "03/10/01"
                                               << "03/10/05";
}

void TestCashBook::oneRangeEndsWhereTheNextBegins()
{
    QFETCH(QString, first);
    QFETCH(QString, split);
    Year y;
    // The end comes from split through BeforDate and closes the first range; the second range
    // opens at split and runs to 99/99/99.
    const QString end = BeforDate(split);
    const CashBook::Book a = CashBook::read(y.db, first, end);
    const CashBook::Book b = CashBook::read(y.db, split, QStringLiteral("99/99/99"));
    QCOMPARE(a.after(), b.before);
    // The first range's closing balance must equal the box's account balance through the same end
    // date.
    QCOMPARE(a.after(), AccountsReport::balanceThrough(y.db, kBox, end));
    QCOMPARE(b.after(), AccountsReport::balance(y.db, kBox));
}

void TestCashBook::windowShowsTheBook()
{
    Year y;
    BoothData booth;
    QVERIFY(booth.connectTo(y.year.connection()));
    booth.openShared(QStringLiteral("03/09/15"));
    WorkingDate day;
    day.set(QStringLiteral("03/09/15"));
    ScriptedPrompter prompter;
    // The context is given in order as booth, working date and prompter, with the last two members
    // left empty.
    CashBookWindow window({&booth, &day, &prompter, {}, {}});
    window.showBook(QStringLiteral("03/09/01"), QStringLiteral("03/09/30"));
    QCOMPARE(window.m_cashReceipts->rowCount(), 6);
    QCOMPARE(window.m_cashPayments->item(0, 4)->text(), QStringLiteral("به بانك ملت"));
    // Figures show with thousands separators, so 12890 reads 12,890.
    QCOMPARE(window.figure(QStringLiteral("مانده فعلي"))->text(), QStringLiteral("12,890"));
    QCOMPARE(window.figure(QStringLiteral("صندوق امروز"))->text(), QStringLiteral("2,890"));
    QCOMPARE(window.figure(QStringLiteral("جمع و تعداد چك هاي صندوق"))->text(),
             QStringLiteral("80  (1)"));

    std::optional<ReportDocument> printed;
    // The preview is replaced with a copy of the document, so print() opens no window.
    window.setPreview([&](const ReportDocument &doc) { printed = doc; });
    window.print();
    QVERIFY(printed);
    // Four headings with their lines and totals, then the cash box's heading and ten figures.
    QCOMPARE(printed->rows.size(), 4 + (6 + 3 + 2 + 1) + 4 + 1 + 10);
    QCOMPARE(printed->rows.last().cells.value(4).toString(), QStringLiteral("1"));
}

QTEST_MAIN(TestCashBook)
#include "tst_cashbook.moc"
