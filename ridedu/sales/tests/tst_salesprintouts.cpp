/*
 * Tests of the sales printouts, each built as a ReportDocument: the day invoice, the net list, the
 * daily sales table and a saved invoice. Printed fills a SalesYear with a known set of weighed
 * sale lines. Each test builds a document from the database, writes it as PDF when asked, then
 * checks its paper, titles, cells and totals lines. Totals text passes through read before it is
 * matched. invoice instead saves a fresh draft through InvoiceStore and prints it for four cases
 * of buyer and remark.
 */
#include "dailysales.h"
#include "invoicestore.h"
#include "loadreportparts.h"
#include "personbalance.h"
#include "reportrenderer.h"
#include "salesprintouts.h"
#include "salesreport.h"
#include "salestestyear.h"
#include "salestext.h"

#include <QtTest>

namespace
{
// A fixed heading, day and time keep every stamp the same from one run to the next.
ReportStamp stamp()
{
    return {{QStringLiteral("حجره نمونه"), QStringLiteral("ميدان ميوه")},
            SalesYear::Day,
            QStringLiteral("10:30:00")};
}

// A printout written as PDF where RIDEDU_PDF_DIR names a folder, to be looked at.
void keepPdf(const ReportDocument &doc, const QString &name)
{
    // Nothing is written when the variable is unset or empty; a failed write fails the running
    // test through QVERIFY.
    const QString dir = qEnvironmentVariable("RIDEDU_PDF_DIR");
    if (!dir.isEmpty())
        QVERIFY(ReportRenderer(doc).writePdf(dir + QLatin1Char('/') + name + ".pdf"));
}

// Buyer 25: apple 100 kg at 1,000 with labour charged 2,000 and a discount of 5,000, pear 50 kg
// at 2,000 with labour not charged (+3,000); buyer 26 one line; yesterday one line of 25.
// Printed pairs hold together with no-break spaces; a reader sees spaces.
QString read(QString text)
{
    return text.replace(QChar(0x00A0), QLatin1Char(' '));
}

struct Printed : SalesYear {
    Printed()
    {
        // addLine returns the line's Auto key, which is then used to update that one row. The
        // apple line is 100 × 1,000 = 100,000 and the pear 50 × 2,000 = 100,000. Buyer 26's pear
        // is another 100,000 and yesterday's apple is 20 × 1,000 = 20,000.
        const int a = addLine(loads[0], 25, Buyer25, AppleCode, Apple, 10, 100, 1000, Day);
        run("update Mizan set KarGar = -2000, Takhfif = 5000, T2 = 5000, Comment = ? "
            "where Auto = ?",
            {QStringLiteral("جعبه"), a});
        const int p = addLine(loads[1], 25, Buyer25, PearCode, Pear, 5, 50, 2000, Day);
        run("update Mizan set KarGar = 3000 where Auto = ?", {p});
        addLine(loads[1], 26, Buyer26, PearCode, Pear, 5, 50, 2000, Day);
        addLine(loads[0], 25, Buyer25, AppleCode, Apple, 2, 20, 1000, Yesterday);
    }
};
} // namespace

class TestSalesPrintouts : public QObject
{
    Q_OBJECT
private slots:
    void dayInvoice();
    void netList();
    void table();
    void invoice_data();
    void invoice();
};

void TestSalesPrintouts::dayInvoice()
{
    Printed y;
    const ReportDocument doc =
        SalesPrintouts::dayInvoice(y.db(), 25, SalesYear::Day, stamp(), true, false);
    keepPdf(doc, "day-invoice");
    QCOMPARE(doc.page.paper, ReportDocument::PaperSize::A5);
    QCOMPARE(doc.titleBand.title, SalesText::InvoiceHeading);
    QCOMPARE(doc.titleBand.parameters.last(), SalesText::DayInvoiceAddressee + SalesYear::Buyer25);
    QCOMPARE(doc.cellText(0, 1), SalesYear::Apple);
    QCOMPARE(doc.cellText(1, 1), SalesYear::Pear);
    // Pear: 50 × 2,000 = 100,000.
    QCOMPARE(doc.cellText(1, 6), QStringLiteral("100,000"));
    const QStringList totals = LoadReportParts::totalsLines(doc);
    // 200,000 of sales, less 5,000 discount, plus 2,000 labour charged; the +3,000 is the load's.
    QVERIFY2(read(totals.join('|')).contains(QStringLiteral("جـمـع فـاكــتــور : 197,000")),
             qPrintable(read(totals.join('|'))));
    QVERIFY(read(totals.join('|')).contains(QStringLiteral("کارگري : 2,000")));
    QVERIFY(read(totals.join('|')).contains(QStringLiteral("جمع مبلغ : 200,000")));
    // The balance sentence counts yesterday's line too.
    const QString sentence = doc.rows.last().cells.value(0).toString();
    // 217,000 is today's 197,000 plus yesterday's 20,000, written as a debt.
    QCOMPARE(sentence, SalesText::DayBalanceStart + QStringLiteral("217,000") + SalesText::Rial +
                           PersonBalance::DebtorWord + SalesText::BalanceEnd);
    const ReportDocument direct =
        SalesPrintouts::dayInvoice(y.db(), 25, SalesYear::Day, stamp(), false, false);
    QCOMPARE(direct.rows.size(), doc.rows.size() - 1);
}

void TestSalesPrintouts::netList()
{
    Printed y;
    RowSet lines(y.db(), QStringLiteral("Mizan"), QStringLiteral("Auto"));
    // These bounds take in every stored date of this form, so all three of buyer 25's lines are
    // listed, yesterday's too.
    DailySales::showRange(lines, "00/00/00", "99/99/99");
    lines.setFilter(QStringLiteral("NoBazar = 25"));
    QVERIFY(lines.requery());
    const ReportDocument doc = SalesPrintouts::netList(
        y.db(), lines, SalesYear::Buyer25, 25, SalesYear::Yesterday, SalesYear::Day, stamp(), true);
    keepPdf(doc, "net-list");
    QCOMPARE(doc.titleBand.title, SalesText::NetListHeading);
    QVERIFY(doc.titleBand.parameters.contains(SalesText::NetListBuyer + SalesYear::Buyer25));
    QCOMPARE(doc.columns.size(), 9);
    // Column 8 carries the comment set on the apple line.
    QCOMPARE(doc.cellText(0, 8), QStringLiteral("جعبه"));
    const QStringList totals = LoadReportParts::totalsLines(doc);
    // 17 = 10 + 5 + 2 units over buyer 25's three lines.
    QVERIFY2(read(totals.join('|')).contains(QStringLiteral("تعداد كل : 17")),
             qPrintable(read(totals.join('|'))));
    // 170 = 100 + 50 + 20, the weights of those lines.
    QVERIFY(read(totals.join('|')).contains(QStringLiteral("جمع خالص : 170")));
    QVERIFY(doc.rows.last().cells.value(0).toString().contains(SalesText::NetListToman));
}

void TestSalesPrintouts::table()
{
    Printed y;
    RowSet lines(y.db(), QStringLiteral("Mizan"), QStringLiteral("Auto"));
    // Only today's three lines: buyer 25's apple and pear and buyer 26's pear.
    DailySales::showRange(lines, SalesYear::Day, SalesYear::Day);
    const SaleTotals t = SaleTotals::ofDateRange(y.db(), SalesYear::Day, SalesYear::Day);
    const ReportDocument doc =
        SalesReport::build(lines, {t.amount, t.weighZ, t.weighK, t.sales()}, stamp());
    keepPdf(doc, "sales-table");
    // The third row is buyer 26's pear line.
    QCOMPARE(doc.cellText(2, 2), SalesYear::Buyer26);
    // The day's lines come to 300,000; 295,000 is that less the apple line's 5,000 discount.
    QVERIFY(read(LoadReportParts::totalsLines(doc).join('|')).contains(
        QStringLiteral("جـمـع فـروش : 295,000")));
}

void TestSalesPrintouts::invoice_data()
{
    QTest::addColumn<int>("buyer");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QString>("addressee");
    QTest::addColumn<bool>("balance");
    // Only buyer 25 gets a balance row. Buyer 12 is printed as a cash buyer, with the remark as
    // the name when one is given.
    QTest::newRow("credit buyer") << 25 << QString()
                                  << SalesText::InvoiceAddressee + SalesYear::Buyer25 << true;
    QTest::newRow("credit buyer, carried by") << 25 << QStringLiteral("احمد")
                                              << SalesText::InvoiceAddressee + SalesYear::Buyer25 +
                                                     SalesText::InvoiceBy + QStringLiteral("احمد")
                                              << true;
    QTest::newRow("cash buyer, named")
        << 12 << QStringLiteral("x")
        << SalesText::InvoiceAddressee + "x" + SalesText::InvoiceCashMark << false;
    QTest::newRow("cash buyer") << 12 << QString() << SalesText::InvoiceCashOnly << false;
}

void TestSalesPrintouts::invoice()
{
    QFETCH(int, buyer);
    QFETCH(QString, remark);
    QFETCH(QString, addressee);
    QFETCH(bool, balance);
    SalesYear y;
    InvoiceDraft d;
    d.buyer = buyer;
    // Buyer 12 takes the year's cash name.
    d.buyerName = buyer == 12 ? SalesYear::CashName : SalesYear::Buyer25;
    d.date = SalesYear::Day;
    d.remark = remark;
    InvoiceLine a;
    a.fields = {{"IdKamiun", y.loads[0]},
                {"CodeKala", SalesYear::AppleCode},
                {"TypeKala", SalesYear::Apple},
                {"WeighK", 10},
                {"Fi", 20000},
                {"Cost", 200000},
                {"KarGar", 500}};
    // The grape line copies apple's fields, and insert replaces three of them, leaving 10 for
    // 200,000 with labour −1,000.
    InvoiceLine g = a;
    g.fields.insert("CodeKala", SalesYear::GrapeCode);
    g.fields.insert("TypeKala", SalesYear::Grape);
    g.fields.insert("KarGar", -1000);
    d.lines << a << g;
    // The function supplies the save date; this is the year's first invoice, numbered 1, as
    // checked below.
    const InvoiceStore::Result r = InvoiceStore::save(y.db(), d, [] { return SalesYear::Day; });
    QVERIFY(r.ok);
    const ReportDocument doc = SalesPrintouts::invoice(
        y.db(), {r.number, buyer, d.buyerName, d.date, remark}, stamp(), false);
    // The data tag names the PDF, with its spaces turned to dashes.
    keepPdf(doc, QStringLiteral("invoice-%1").arg(QTest::currentDataTag()).replace(' ', '-'));
    QCOMPARE(doc.titleBand.parameters.last(), addressee);
    QVERIFY(read(doc.titleBand.parameters.first()).contains(QStringLiteral("شماره : 1")));
    QCOMPARE(doc.cellText(1, 1), SalesYear::Grape);
    const QStringList totals = LoadReportParts::totalsLines(doc);
    // 400,000 of sales with 1,000 labour charged; the +500 is the load's.
    QVERIFY2(read(totals.join('|')).contains(QStringLiteral("جـمـع فـاكــتــور : 401,000")),
             qPrintable(read(totals.join('|'))));
    const bool hasBalance =
        doc.rows.last().cells.value(0).toString().startsWith(SalesText::InvoiceBalanceStart);
    QCOMPARE(hasBalance, balance);
    // A credit buyer's balance row shows 401,000, the invoice total.
    if (balance)
        QVERIFY(doc.rows.last().cells.value(0).toString().contains(QStringLiteral("401,000")));
}

QTEST_MAIN(TestSalesPrintouts)
#include "tst_salesprintouts.moc"
