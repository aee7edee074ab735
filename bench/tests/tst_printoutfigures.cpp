// Every printout of the program, on a month of books whose amounts run to 15 digits with long
// names, printed to PDF: the text on paper holds every amount, date and code of the document
// whole, and no figure ends or starts in an ellipsis.
#include "accountsreportwindow.h"
#include "boothsettings.h"
#include "bigbooks.h"
#include "cashbook.h"
#include "chequeassignment.h"
#include "chequereports.h"
#include "coldstorage.h"
#include "coldstoragenames.h"
#include "coldstorageprintouts.h"
#include "coldstoragereport.h"
#include "dateedit.h"
#include "loadreportparts.h"
#include "loadsofowner.h"
#include "pdftext.h"
#include "personledger.h"
#include "personledgerreport.h"
#include "personslistreport.h"
#include "purchasereport.h"
#include "registerreport.h"
#include "reportdocument.h"
#include "reportfonts.h"
#include "reportrenderer.h"
#include "reporttextfit.h"
#include "rowset.h"
#include "salesprintouts.h"
#include "salesreport.h"
#include "scalesheetreport.h"
#include "settlementcombined.h"
#include "settlementsheet.h"
#include "sqlexec.h"
#include "totalreport.h"
#include "totalreportprint.h"
#include "worksummary.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

namespace
{
// One fixed print time goes into every stamp and heading, so each printout carries a time figure.
const QString kTime = QStringLiteral("22:17:40");

// Long heading, address and phone lines, so each title band carries long text and phone figures.
BoothSettings settings()
{
    BoothSettings s;
    s.title = QStringLiteral("غرفه بازرگاني ميوه و تره بار برادران عبدالرحيمي فراهاني");
    s.address = QStringLiteral("ميدان مركزي ميوه و تره بار، راسته دوم، غرفه شماره 118");
    s.tel = QStringLiteral("0511 3456789");
    s.mobile = QStringLiteral("0915 1234567");
    return s;
}

// The stamp shared by most printouts: these settings, the fixture's working day and kTime.
ReportStamp stamp(const BigBooks &b)
{
    return LoadReportParts::stamp(settings(), b.day, kTime);
}

QString personName(const BigBooks &b, int code)
{
    return SqlExec(b.db())
        .scalar(QStringLiteral("select NameFamily from Person where NoPerson = ?"), {code})
        .toString();
}

// Builds the ledger printout input for a person over the fixture's month. amountFont copies the
// chosen report font; the size falls back to 0 when pointSizeF is not positive, as with a font
// sized in pixels.
PersonLedgerReport::Input ledgerInput(const BigBooks &b, int person, int fontIndex)
{
    PersonLedgerReport::Input input;
    input.heading = PersonsListReport::boothHeading(settings());
    input.name = personName(b, person);
    input.printDate = b.day;
    input.time = kTime;
    input.from = b.first;
    input.to = b.last;
    input.all = PersonBalance::of(b.db(), person);
    const QFont f = ReportFonts().font(fontIndex);
    input.amountFont = ReportFont{f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : 0, f.bold()};
    return input;
}

// horizontal is called only after produce succeeds. On failure the empty document that comes back
// fails everyFigureWhole as having no lines.
ReportDocument statement(BigBooks &b, Statement::Mode mode)
{
    PersonLedger ledger(b.db());
    if (!ledger.produce(b.owner, b.first, b.last, mode))
        return {};
    return PersonLedgerReport::horizontal(b.db(),
                                          ledgerInput(b, b.owner, ReportFonts::PeopleBalance));
}

// produceFactor runs after produce on the same ledger and receives detail; if either fails, the
// document is empty.
ReportDocument columnar(BigBooks &b, bool detail)
{
    PersonLedger ledger(b.db());
    if (!ledger.produce(b.owner, b.first, b.last, Statement::Mode::Movements) ||
        !ledger.produceFactor(detail))
        return {};
    return PersonLedgerReport::columnar(b.db(), ledgerInput(b, b.owner, ReportFonts::PrintF6));
}

// The same header fields as ledgerInput, with the loads printout font.
LoadsOfOwner::Common ownerCommon(const BigBooks &b)
{
    LoadsOfOwner::Common common;
    common.heading = PersonsListReport::boothHeading(settings());
    common.name = personName(b, b.owner);
    common.printDate = b.day;
    common.time = kTime;
    const QFont f = ReportFonts().font(ReportFonts::LoadsPrint);
    common.amountFont = ReportFont{f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : 0, f.bold()};
    return common;
}

// Loads and their sums are read with the same CodeSaheb condition bound to the owner, so the
// totals belong to the listed loads.
ReportDocument loadsOfOwner(BigBooks &b, bool commission)
{
    const QString condition = QStringLiteral("CodeSaheb = ?");
    return LoadsOfOwner::loadsDocument(LoadsOfOwner::readLoads(b.db(), condition, {b.owner}),
                                       LoadsOfOwner::readSums(b.db(), condition, {b.owner}),
                                       ownerCommon(b), b.first, b.last, commission);
}

// produce runs for b.owner before the reads that follow, and those reads are given no owner code
// themselves. sums.safi is passed beside the payments and their sum.
ReportDocument paymentsOfOwner(BigBooks &b)
{
    PersonLedger ledger(b.db());
    if (!ledger.produce(b.owner, b.first, b.last, Statement::Mode::Movements))
        return {};
    const LoadsOfOwner::Sums sums = LoadsOfOwner::readSums(
        b.db(), LoadsOfOwner::statementCondition(), LoadsOfOwner::statementParams());
    return LoadsOfOwner::paymentsDocument(LoadsOfOwner::readPayments(b.db()),
                                          LoadsOfOwner::paymentsSum(b.db()), sums.safi,
                                          ownerCommon(b), b.first, b.last);
}

SettlementSheet::Stamp sheetStamp(const BigBooks &b)
{
    return {PersonsListReport::boothHeading(settings()), b.day, kTime};
}

// The sheet for the current load b.load. The waybill row set supplies the waybill fields, loadSums
// the totals, and safiCreat the breakdown rows built from both through inputFor.
ReportDocument settlementSheet(BigBooks &b)
{
    const RowSet &waybill = *b.booth.waybills;
    const LoadSums sums = SettlementBreakdown::loadSums(b.db(), b.load);
    const QList<SettlementRow> rows = SettlementBreakdown::safiCreat(
        b.db(), b.load, SettlementBreakdown::inputFor(b.db(), waybill, sums));
    return SettlementSheet::single(SettlementSheet::Load::of(waybill), sums, rows, sheetStamp(b));
}

// The owner code is formatted into the condition text. settlement.load() runs before the sums,
// totals and rows are taken from it.
ReportDocument combinedSheet(BigBooks &b)
{
    CombinedSettlement settlement(b.db(), QStringLiteral("CodeSaheb = %1").arg(b.owner));
    settlement.load();
    SettlementSheet::Combined data;
    data.nameSaheb = personName(b, b.owner);
    data.from = b.first;
    data.to = b.last;
    data.sums = settlement.sums();
    data.totals = settlement.totals();
    return SettlementSheet::combined(data, settlement.rows(), sheetStamp(b));
}

// The totals are summed here from the buyer's lines: quantities as doubles and money as Cost less
// Takhfif per line. Example: Cost 12,345,678,901,234 with Takhfif 1,000 adds 12,345,678,900,234.
ReportDocument salesOfTheDay(BigBooks &b)
{
    RowSet lines(b.db());
    lines.setSelect(QStringLiteral("select * from Mizan where NoBazar = ? order by DateR, Auto"),
                    {b.buyer});
    lines.open();
    SalesReport::Totals totals;
    for (int r = 0; r < lines.count(); ++r) {
        totals.t += lines.valueAt(r, QStringLiteral("Amount")).toDouble();
        totals.z += lines.valueAt(r, QStringLiteral("WeighZ")).toDouble();
        totals.k += lines.valueAt(r, QStringLiteral("WeighK")).toDouble();
        totals.s += Money::fromVariant(lines.valueAt(r, QStringLiteral("Cost"))) -
                    Money::fromVariant(lines.valueAt(r, QStringLiteral("Takhfif")));
    }
    return SalesReport::build(lines, totals, stamp(b));
}

ReportDocument netList(BigBooks &b)
{
    RowSet lines(b.db());
    lines.setSelect(QStringLiteral("select * from Mizan where NoBazar = ? order by DateR, Auto"),
                    {b.buyer});
    lines.open();
    return SalesPrintouts::netList(b.db(), lines, personName(b, b.buyer), b.buyer, b.first,
                                   b.last, stamp(b), false);
}

// The header carries b.invoice, the buyer and his long name; the remark puts that name after a
// fixed prefix, so a long line of words is printed too.
ReportDocument invoice(BigBooks &b)
{
    SalesPrintouts::InvoiceHeader header;
    header.number = b.invoice;
    header.buyer = b.buyer;
    header.buyerName = personName(b, b.buyer);
    header.date = b.day;
    header.remark = QStringLiteral("آقاي ") + header.buyerName;
    return SalesPrintouts::invoice(b.db(), header, stamp(b), false);
}

// Both tabs use empty date bounds, -1 and the Outstanding state. The printout's total comes from
// ChequeReports::total over the same params, so rows and total share one filter.
ReportDocument chequeList(BigBooks &b, ChequeReports::Tab tab)
{
    const ChequeReports::Params p =
        ChequeReports::params(QString(), QString(), -1, ChequeReports::State::Outstanding);
    RowSet rows(b.db());
    ChequeReports::prepare(rows, tab, p, true);
    rows.open();
    ChequeReports::PrintHeading heading{QStringLiteral("چك هاي وصول نشده"),
                                        QStringLiteral("بر اساس مبلغ"), b.first, b.last, b.day,
                                        kTime};
    return ChequeReports::printout(tab, rows, ChequeReports::total(b.db(), tab, p), heading);
}

ReportDocument depositForm(BigBooks &b)
{
    RowSet rows(b.db());
    ChequeAssignment::prepare(rows);
    rows.open();
    // The form writes its total in words, which stop below a thousand billion.
    QList<qint64> chosen;
    Money sum;
    // Takes up to four positive cheques in row order and skips any that would bring the sum to
    // 999,999,999,999 or more. Example: with 600 billion already chosen, a 500 billion cheque is
    // skipped and a 300 billion one is taken.
    for (int r = 0; r < rows.count() && chosen.size() < 4; ++r) {
        const Money amount = Money::fromVariant(rows.valueAt(r, QStringLiteral("Bes")));
        if (sum + amount < Money::fromRials(999999999999LL) && amount > Money()) {
            sum += amount;
            chosen << rows.valueAt(r, QStringLiteral("Auto")).toLongLong();
        }
    }
    const ChequeAssignment::DepositForm form = ChequeAssignment::depositForm(b.db(), chosen, b.day);
    // A refused form yields an empty document, which the test then fails as having no lines.
    return form.refused ? ReportDocument() : form.document;
}

// Computes the rows for the working day. byLastDate both filters the shown rows and adds the
// last-date column. The time is cut to its first five characters, and the booth heading is set on
// the document after it is built.
ReportDocument totalReport(BigBooks &b, bool byLastDate)
{
    QList<TotalReport::Row> rows;
    if (!TotalReport::compute(b.db(), b.day, &rows))
        return {};
    TotalReport::Filter filter;
    filter.byLastDate = byLastDate;
    TotalReportPrint::Options o;
    o.dateLabel = TotalReportPrint::weekdayOf(b.day) + b.day;
    o.time = kTime.left(5);
    o.showLastDate = byLastDate;
    const QFont f = ReportFonts().font(ReportFonts::TotalReport);
    o.font = ReportFont{f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : 0, f.bold()};
    ReportDocument doc = TotalReportPrint::list(TotalReport::shown(rows, filter), o);
    doc.titleBand.heading = PersonsListReport::boothHeading(settings());
    return doc;
}

// Shares and loans of the Normal group, taken from the same computed rows as the total report.
ReportDocument sharesAndLoans(BigBooks &b)
{
    QList<TotalReport::Row> rows;
    if (!TotalReport::compute(b.db(), b.day, &rows))
        return {};
    return TotalReportPrint::sharesAndLoans(TotalReport::sharesAndLoans(rows, Vocab::Group::Normal),
                                            b.day);
}

ReportDocument balanceSheet(BigBooks &b)
{
    WorkSummary::BalanceSheet sheet;
    if (!WorkSummary::balanceSheet(b.db(), b.day, &sheet))
        return {};
    return WorkSummary::sheetPrintout(sheet, b.day, kTime);
}

// The cash book for the working day alone, with that day also given as the print date.
ReportDocument cashBook(BigBooks &b)
{
    return CashBook::printout(CashBook::read(b.db(), b.day, b.day), b.day, b.day, b.day);
}

// Drives the accounts window: it selects the CashBoxAccount row in m_accounts, sets both date
// boxes to the working day, builds the statement and takes the printout. If that row cannot be
// located, the document is empty.
ReportDocument accountsReport(BigBooks &b)
{
    AccountsReportWindow window(b.context());
    if (!window.m_accounts->locate(QStringLiteral("HesabNo"), Vocab::Code::CashBoxAccount))
        return {};
    window.m_fromBox->setDateText(b.day);
    window.m_toBox->setDateText(b.day);
    window.buildStatement();
    return window.printout();
}

// The names are reloaded before printing. The totals are taken over the range condition for the
// working day alone.
ReportDocument coldStorageLoads(BigBooks &b)
{
    ColdStorageNames names(b.db());
    names.reloadAll();
    return ColdStoragePrintouts::loads(
        *b.booth.coldStorageLoads, names,
        ColdStorageRules::totals(b.db(), ColdStorageRules::rangeCondition(b.day, b.day)), b.day,
        b.day, stamp(b));
}

// The store and garden codes from the fixture choose the in and out rows; the two titles are fixed
// strings.
ReportDocument coldStore(BigBooks &b)
{
    RowSet in(b.db()), out(b.db());
    ColdStorageReport::prepareIn(in, b.store, b.garden);
    ColdStorageReport::prepareOut(out, b.store, b.garden);
    return ColdStoragePrintouts::storeReport(in, out, QStringLiteral("سردخانه بزرگ"),
                                             QStringLiteral("باغ"), stamp(b));
}

// One row of the test: its name, its digit floor and the function that builds its document from
// the shared books.
struct Printout {
    QString name;
    // The widest figure the books give it, in digits: the fixture's own check that the printout
    // meets amounts as long as a busy booth's (quantities, telephones and the deposit form,
    // whose total is written in words, stop short of that).
    int widest;
    std::function<ReportDocument(BigBooks &)> build;
};

// A function-local static built on the first call. The data function and the test slot both index
// into it, so an entry's position is its row index.
const QList<Printout> &printouts()
{
    using Mode = Statement::Mode;
    static const QList<Printout> all = {
        {QStringLiteral("settlement sheet"), 13, settlementSheet},
        {QStringLiteral("combined settlement sheet"), 13, combinedSheet},
        {QStringLiteral("waybill register"), 13,
         [](BigBooks &b) {
             return RegisterReport::build(*b.booth.waybills, *b.booth.waybillTotals, stamp(b));
         }},
        {QStringLiteral("scale sheet"), 13,
         [](BigBooks &b) {
             return ScaleSheetReport::build(*b.booth.waybills, *b.booth.scaleLines,
                                            *b.booth.loadSums, stamp(b));
         }},
        {QStringLiteral("price groups"), 13,
         [](BigBooks &b) {
             return PriceGroupReport::build(b.db(), *b.booth.waybills, *b.booth.loadSums,
                                            stamp(b));
         }},
        {QStringLiteral("sales of a buyer"), 13, salesOfTheDay},
        {QStringLiteral("purchase report"), 13,
         [](BigBooks &b) { return PurchaseReport::build(b.db(), b.sentLoad, stamp(b)); }},
        {QStringLiteral("statement, movements"), 13,
         [](BigBooks &b) { return statement(b, Mode::Movements); }},
        {QStringLiteral("statement, daily totals"), 13,
         [](BigBooks &b) { return statement(b, Mode::DailyTotals); }},
        {QStringLiteral("statement, load detail"), 13,
         [](BigBooks &b) { return statement(b, Mode::LoadDetail); }},
        {QStringLiteral("statement, columnar"), 13, [](BigBooks &b) { return columnar(b, false); }},
        {QStringLiteral("statement, columnar with load detail"), 13,
         [](BigBooks &b) { return columnar(b, true); }},
        {QStringLiteral("loads of an owner"), 13, [](BigBooks &b) { return loadsOfOwner(b, true); }},
        {QStringLiteral("loads of an owner, no commission"), 13,
         [](BigBooks &b) { return loadsOfOwner(b, false); }},
        {QStringLiteral("payments to an owner"), 13, paymentsOfOwner},
        {QStringLiteral("day invoice"), 13,
         [](BigBooks &b) {
             return SalesPrintouts::dayInvoice(b.db(), b.buyer, b.day, stamp(b), true, false);
         }},
        {QStringLiteral("net list"), 13, netList},
        {QStringLiteral("sales invoice"), 13, invoice},
        {QStringLiteral("total report by name"), 13, [](BigBooks &b) { return totalReport(b, false); }},
        {QStringLiteral("total report by last purchase"), 13,
         [](BigBooks &b) { return totalReport(b, true); }},
        {QStringLiteral("shares and loans"), 13, sharesAndLoans},
        {QStringLiteral("balance sheet"), 13, balanceSheet},
        {QStringLiteral("received cheques"), 13,
         [](BigBooks &b) { return chequeList(b, ChequeReports::Tab::Received); }},
        {QStringLiteral("issued cheques"), 13,
         [](BigBooks &b) { return chequeList(b, ChequeReports::Tab::Issued); }},
        {QStringLiteral("deposit form"), 12, depositForm},
        {QStringLiteral("accounts report"), 13, accountsReport},
        {QStringLiteral("cash book"), 13, cashBook},
        {QStringLiteral("cold storage loads"), 9, coldStorageLoads},
        {QStringLiteral("cold storage gardens"), 13,
         [](BigBooks &b) { return ColdStoragePrintouts::gardens(b.db(), stamp(b)); }},
        {QStringLiteral("cold store in and out"), 9, coldStore},
        {QStringLiteral("persons list"), 11,
         [](BigBooks &b) { return PersonsListReport::build(b.db(), settings(), b.day); }},
    };
    return all;
}

// Removes direction marks and turns no-break spaces into spaces, so the figures searched for in
// the PDF text hold no invisible characters.
QString plain(QString text)
{
    text = Money::withoutDirectionMarks(text);
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    return text.trimmed();
}

// What a reader must find whole on paper: every cell of a figure column, every cell with no
// letter in it, and every figure inside a heading, a closing line or the title.
QStringList figuresOf(const ReportDocument &doc)
{
    // A figure is an optional minus sign and runs of digits joined by single commas, dots, slashes
    // or colons. Example: "total 1,234,567 on 03/01/15" gives "1,234,567" and "03/01/15".
    static const QRegularExpression figure(QStringLiteral("-?[0-9]+(?:[,./:][0-9]+)*"));
    QStringList out;
    auto inside = [&](const QString &text) {
        for (auto it = figure.globalMatch(plain(text)); it.hasNext();)
            out << it.next().captured();
    };
    // A cell with no digit gives nothing. A cell in a non-text column, or one that isFigure
    // accepts, must appear whole. Other text cells are searched for figures only on summary rows
    // and on the totals line.
    auto cell = [&](const QString &text, int column, bool lineOfWords) {
        static const QRegularExpression digit(QStringLiteral("[0-9]"));
        if (!plain(text).contains(digit))
            return;
        if (doc.columns.at(column).kind != ReportColumn::Kind::Text ||
            ReportTextFit::isFigure(text))
            out << plain(text);
        else if (lineOfWords)
            inside(text);
    };
    for (int r = 0; r < doc.rows.size(); ++r) {
        const ReportRow &row = doc.rows.at(r);
        // A group row keeps its label in the first cell, and only figures inside it are taken.
        if (row.kind == ReportRow::Kind::Group) {
            inside(row.cells.value(0).toString());
            continue;
        }
        for (int c = 0; c < doc.columns.size(); ++c)
            cell(doc.cellText(r, c), c, row.kind == ReportRow::Kind::Summary);
    }
    // The totals line is treated as a line of words in every column.
    if (doc.hasTotals())
        for (int c = 0; c < doc.columns.size(); ++c)
            cell(doc.totalsText(c), c, true);
    // Figures in the heading and parameter lines and in the title must appear as well.
    for (const QString &line : doc.titleBand.heading + doc.titleBand.parameters)
        inside(line);
    inside(doc.titleBand.title);
    return out;
}

// Counts digit characters only, so separators add nothing. Example: "1,234,567,890,123" has 13.
int digitsOf(const QString &figure)
{
    int n = 0;
    for (const QChar c : figure)
        n += c.isDigit() ? 1 : 0;
    return n;
}
} // namespace

class TestPrintoutFigures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void everyFigureWhole_data();
    void everyFigureWhole();

private:
    // One BigBooks serves every row. It is made once in initTestCase, after test mode is switched
    // on.
    std::unique_ptr<BigBooks> m_books;
    // The PDFs are written here and go away with the directory when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestPrintoutFigures::initTestCase()
{
    // Test mode is set before the books are made, so the standard locations used meanwhile are
    // Qt's test paths.
    QStandardPaths::setTestModeEnabled(true);
    m_books = std::make_unique<BigBooks>();
    QString error;
    QVERIFY2(m_books->make(&error), qPrintable(error));
}

// One data row per printout, named after it and holding its index into printouts().
void TestPrintoutFigures::everyFigureWhole_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < printouts().size(); ++i)
        QTest::newRow(qPrintable(printouts().at(i).name)) << i;
}

// Builds one printout and requires rows and a figure that reaches its digit floor. It then writes
// the PDF and checks that every figure appears whole in the extracted text and that none is cut.
void TestPrintoutFigures::everyFigureWhole()
{
    QFETCH(int, index);
    const Printout &printout = printouts().at(index);
    const ReportDocument doc = printout.build(*m_books);
    QVERIFY2(!doc.rows.isEmpty(), "the printout has no lines");
    const QStringList figures = figuresOf(doc);
    int longest = 0;
    for (const QString &f : figures)
        longest = qMax(longest, digitsOf(f));
    // The floor checks the fixture itself: a printout whose figures fall short would pass the text
    // checks without meeting long amounts.
    QVERIFY2(longest >= printout.widest, qPrintable(QStringLiteral("widest figure has %1 digits").arg(longest)));

    const QString path = m_dir.filePath(printout.name + QStringLiteral(".pdf"));
    QVERIFY(ReportRenderer(doc).writePdf(path));
    // With RIDEDU_KEEP_PDF set to a directory, each PDF is also copied there under its row name.
    if (qEnvironmentVariableIsSet("RIDEDU_KEEP_PDF"))
        QFile::copy(path, qEnvironmentVariable("RIDEDU_KEEP_PDF") + QLatin1Char('/') +
                              printout.name + QStringLiteral(".pdf"));
    QString error;
    const QString text = PdfText::extract(path, &error);
    QVERIFY2(!text.isEmpty(), qPrintable(error));
    QStringList missing;
    // Each missing figure is listed once; the message gives the count and the first twelve.
    for (const QString &f : figures)
        if (!text.contains(f) && !missing.contains(f))
            missing << f;
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 of %2 figures not whole: %3")
                                               .arg(missing.size())
                                               .arg(figures.size())
                                               .arg(missing.mid(0, 12).join(QStringLiteral(" | ")))));
    // cutFigures looks for figures in the text that start or end in an ellipsis. This catches a
    // cut copy even when the whole figure also appears elsewhere on the page.
    const QStringList cut = PdfText::cutFigures(text);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.mid(0, 12).join(QStringLiteral(" | "))));
}

QTEST_MAIN(TestPrintoutFigures)
#include "tst_printoutfigures.moc"
