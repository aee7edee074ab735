/*
 * Tests the ChequeReports queries and the two report windows built on them against one fixed
 * ledger. The Booth constructor adds bank account kBank and eleven ledger rows: receipts in each
 * state, one receipt passed on through a ChequeSpent row, two issued cheques, a transfer carrying
 * a cheque number, a scale-cash row and a cash payment. prepare and total list and sum one tab
 * under Params; prepareLeaves finds numbers by a part of them; prepareDocuments lists a date
 * range. The window test then drives the same lists through Enter, the account box and F5.
 */
#include "chequemarkgrid.h"
#include "chequereports.h"
#include "chequereportswindow.h"
#include "dateedit.h"
#include "documentsreportwindow.h"
#include "moneytestbooth.h"
#include "reportdocument.h"
#include "rowset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>

// The cheques by state and the documents of a range: which rows each list holds, the totals,
// the leaves found by a part of their number, and the printout of the first two lists.
namespace
{
using namespace ChequeReports;
namespace T = Vocab::TypePar;
const QString kDay = QStringLiteral("03/09/15");
// HesabNo of the bank account inserted below; receipt 102 lies on it.
constexpr int kBank = 7;

struct Booth : MoneyTestBooth {
    Booth() : MoneyTestBooth(kDay)
    {
        SqlExec(db()).run(QStringLiteral("Insert Into Hesab (HesabNo, NameHesab, TypeHesab, "
                                         "CodeHesab) Values (?, 'جاري ملت', ?, 3)"),
                          {kBank, Vocab::TypeHesab::Bank});
        // Receipts go to person 20 with the amount in Bes, payments to 21 with it in Bed, all
        // dated 03/08/20. Entries of more replace any default, since QVariantMap::insert
        // overwrites an existing key.
        auto cheque = [&](const QString &kind, const char *number, const char *due, qint64 amount,
                          const QString &pass, const QVariantMap &more = {}) {
            const bool received = kind == T::ChequeReceipt;
            QVariantMap f{{"Datec", "03/08/20"},
                          {"NoPerson", received ? 20 : 21},
                          {"NamePerson", received ? "حسن" : "رضا"},
                          {"TypePar", kind},
                          {"Bed", received ? 0 : amount},
                          {"Bes", received ? amount : 0},
                          {"HesabNo", 5},
                          {"CheckNo", number},
                          {"DateCheck", due},
                          {"Pass", pass}};
            for (auto it = more.begin(); it != more.end(); ++it)
                f.insert(it.key(), it.value());
            return insertLedgerRow(db(), f);
        };
        const QString out = Vocab::Pass::NotCleared, in = Vocab::Pass::Cleared;
        cheque(T::ChequeReceipt, "101", "03/09/10", 100, out);
        cheque(T::ChequeReceipt, "102", "03/10/01", 200, out, {{"HesabNo", kBank}});
        cheque(T::ChequeReceipt, "103", "03/09/01", 400, in, {{"DateVosol", "03/09/12"}});
        // Cheque 104 is passed on: the ChequeSpent row's KhCh holds the negated receipt id, and
        // then the receipt's KhCh is set to the spending row's id. The update has to follow the
        // insert, since that id exists only afterwards.
        const qint64 spent = cheque(T::ChequeReceipt, "104", "03/09/05", 800, out);
        const qint64 spending = insertLedgerRow(db(), {{"Datec", "03/09/06"},
                                                       {"NoPerson", 21},
                                                       {"NamePerson", "رضا"},
                                                       {"TypePar", T::ChequeSpent},
                                                       {"Bed", 800},
                                                       {"Bes", 0},
                                                       {"HesabNo", 5},
                                                       {"KhCh", -spent}});
        SqlExec(db()).run(QStringLiteral("Update ParDar Set KhCh = ? Where Auto = ?"),
                          {spending, spent});
        cheque(T::ChequeReceipt, "105", "03/09/03", 1600, Vocab::Pass::Returned);
        cheque(T::ChequePayment, "1892", "03/09/20", 3200, out);
        cheque(T::ChequePayment, "5555", "03/09/02", 6400, in, {{"DateVosol", "03/09/02"}});
        // A transfer, not a cheque, yet it has CheckNo 89201, so the leaves search for "892" finds
        // it and the 03/09/06–07 documents list shows it.
        insertLedgerRow(db(), {{"Datec", "03/09/07"},
                               {"NoPerson", 11},
                               {"NamePerson", "x"},
                               {"TypePar", T::AccountTransferOut},
                               {"Bed", 50},
                               {"Bes", 0},
                               {"HesabNo", 5},
                               {"CheckNo", "89201"},
                               {"IdPage", -2}});
        // The scale's cash row is the one row the documents list leaves out.
        insertLedgerRow(db(), {{"Datec", "03/09/07"},
                               {"NoPerson", 20},
                               {"NamePerson", "حسن"},
                               {"TypePar", T::ScaleCash},
                               {"Bed", 0},
                               {"Bes", 9},
                               {"HesabNo", 5}});
        // Cash payment with NoPerson −5, looked up by locate() in the documents list.
        insertLedgerRow(db(), {{"Datec", "03/09/08"},
                               {"NoPerson", -5},
                               {"NamePerson", "كرايه"},
                               {"TypePar", T::CashPayment},
                               {"Bed", 70},
                               {"Bes", 0},
                               {"HesabNo", 5}});
    }
    QSqlDatabase db() { return booth.db(); }
};

// Opens the rows and returns each CheckNo trimmed, in row order.
QStringList numbers(RowSet &rows)
{
    rows.open();
    QStringList out;
    for (int r = 0; r < rows.count(); ++r)
        out << rows.valueAt(r, QStringLiteral("CheckNo")).toString().trimmed();
    return out;
}
} // namespace

class TestChequeReports : public QObject
{
    Q_OBJECT
private slots:
    void lists_data();
    void lists();
    void passedOnNamesThePayee();
    void leavesAndDocuments();
    void windowRefreshesAndPrints();
};

// With only a to-date, every date is listed. A from-to range on received outstanding cheques drops
// 102 (due 03/10/01). Collected cheques are chosen by collection date. The passed-on tab still
// lists 104 under a range and an account that match none of its own fields. Returned cheques are
// listed whatever the state.
void TestChequeReports::lists_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("account");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<qint64>("total");
    const int r = int(Tab::Received), i = int(Tab::Issued), p = int(Tab::PassedOn),
              b = int(Tab::Returned);
    const QString none = QStringLiteral("  /  /  ");
    QTest::newRow("received in the box")
        << r << 0 << none << none << -1 << QStringList{"101", "102"} << qint64(300);
    QTest::newRow("only a to-date: every date")
        << r << 0 << none << "03/09/11" << -1 << QStringList{"101", "102"} << qint64(300);
    QTest::newRow("received by due date") << r << 0 << "03/09/01"
                                          << "03/09/30" << -1 << QStringList{"101"} << qint64(100);
    QTest::newRow("received at a bank")
        << r << 0 << none << none << kBank << QStringList{"102"} << qint64(200);
    QTest::newRow("collected, by collection date")
        << r << 1 << "03/09/12"
        << "03/09/12" << -1 << QStringList{"103"} << qint64(400);
    QTest::newRow("issued outstanding")
        << i << 0 << none << none << -1 << QStringList{"1892"} << qint64(3200);
    QTest::newRow("issued collected")
        << i << 1 << none << none << -1 << QStringList{"5555"} << qint64(6400);
    QTest::newRow("passed on") << p << 0 << "03/10/01"
                               << "03/10/02" << kBank << QStringList{"104"} << qint64(800);
    QTest::newRow("passed on, collected: none")
        << p << 1 << none << none << -1 << QStringList() << qint64(0);
    QTest::newRow("returned, whatever the state")
        << b << 1 << none << none << -1 << QStringList{"105"} << qint64(1600);
}

void TestChequeReports::lists()
{
    QFETCH(int, tab);
    QFETCH(int, state);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, account);
    QFETCH(QStringList, numbers);
    QFETCH(qint64, total);
    Booth b;
    // An account of −1 leaves the account out of the filter, as the rows using it list every
    // account.
    const Params p = params(from, to, account, State(state));
    RowSet rows(b.db());
    prepare(rows, Tab(tab), p);
    QCOMPARE(::numbers(rows), numbers);
    QCOMPARE(ChequeReports::total(b.db(), Tab(tab), p), Money::fromRials(total));
    // Prepared again with the fourth argument true, the list must hold the same number of rows.
    prepare(rows, Tab(tab), p, true);
    QCOMPARE(::numbers(rows).size(), numbers.size());
}

// The passed-on row takes its spend date, payee and payee code from the ChequeSpent row, and keeps
// the original payer's name in NamePerson.
void TestChequeReports::passedOnNamesThePayee()
{
    Booth b;
    RowSet rows(b.db());
    prepare(rows, Tab::PassedOn, params(QString(), QString(), -1, State::Outstanding));
    QVERIFY(rows.open());
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.text(QStringLiteral("SpendDate")), QStringLiteral("03/09/06"));
    QCOMPARE(rows.text(QStringLiteral("Payee")), QStringLiteral("رضا"));
    QCOMPARE(rows.integer(QStringLiteral("PayeeCode")), 21);
    QCOMPARE(rows.text(QStringLiteral("NamePerson")), QStringLiteral("حسن"));
}

void TestChequeReports::leavesAndDocuments()
{
    Booth b;
    RowSet rows(b.db());
    // The part may stand anywhere in the number: "892" finds 1892 and 89201.
    prepareLeaves(rows, QStringLiteral("892"));
    QCOMPARE(numbers(rows), (QStringList{"1892", "89201"}));
    // "%" matches nothing, so it is not taken as an SQL wildcard.
    prepareLeaves(rows, QStringLiteral("%"));
    QVERIFY(numbers(rows).isEmpty());

    prepareDocuments(rows, QStringLiteral("  /  /  "), QString());
    QVERIFY(rows.open());
    QCOMPARE(rows.count(), 10); // every row but the scale's cash
    QVERIFY(rows.locate(QStringLiteral("NoPerson"), -5));
    prepareDocuments(rows, QStringLiteral("03/09/06"), QStringLiteral("03/09/07"));
    // The spending row has no cheque number and reads as ""; the scale-cash row of 03/09/07 is
    // left out.
    QCOMPARE(numbers(rows), (QStringList{"", "89201"}));
}

// Leaving the to-date box reads every list; the account box lists the bank accounts; F5 prints
// the received list.
void TestChequeReports::windowRefreshesAndPrints()
{
    Booth b;
    ChequeReportsWindow window(b.context());
    QVERIFY(showActive(window));
    // Nothing is listed until the to-date box has been left.
    QCOMPARE(window.m_grids.at(0)->rows()->count(), 0);
    window.m_fromBox->setFocus();
    press(Qt::Key_Return);
    QVERIFY(window.m_toBox->hasFocus());
    press(Qt::Key_Return);
    QCOMPARE(window.m_grids.at(0)->rows()->count(), 2);
    // Totals show thousands separators.
    QCOMPARE(window.m_totals.at(0)->text(), QStringLiteral("3,200"));
    QCOMPARE(window.m_totals.at(3)->text(), QStringLiteral("1,600"));

    window.m_byAccount->setChecked(true);
    QCOMPARE(window.m_accountBox->count(), 3); // the opening capital, the cash box and the bank
    window.m_accountBox->setCurrentIndex(window.m_accountBox->findData(kBank));
    // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the test
    // emits it to make the window list again.
    emit window.m_accountBox->activated(window.m_accountBox->currentIndex());
    QCOMPARE(numbers(*window.m_grids.at(0)->rows()), QStringList{"102"});

    std::optional<ReportDocument> shown;
    window.setPreview([&](const ReportDocument &doc) { shown = doc; });
    window.m_tabs->setCurrentIndex(0);
    // With the received tab current, F5's print makes a ten-column report; 102 is the only cheque
    // listed, yet two rows are expected.
    window.print();
    QVERIFY(shown);
    QCOMPARE(shown->titleBand.parameters.first(), QStringLiteral("ليست چك هاي دريافتي"));
    QCOMPARE(shown->columns.size(), 10);
    QCOMPARE(shown->rows.size(), 1 + 1);
    shown.reset();
    // The returned tab makes no printout; only the first two lists print.
    window.m_tabs->setCurrentIndex(3);
    window.print();
    QVERIFY(!shown);

    window.m_tabs->setCurrentIndex(4);
    window.m_leavesBox->setFocus();
    // Typing alone lists again, with no Enter: "892" gives the same two leaves as prepareLeaves.
    QTest::keyClicks(window.m_leavesBox, QStringLiteral("892"));
    QCOMPARE(window.m_grids.at(4)->rows()->count(), 2);

    // The documents of every date once the range is left empty.
    DocumentsReportWindow documents(b.context());
    QVERIFY(showActive(documents));
    // It takes the screen even where no window manager maximizes it.
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // At least nine tenths of the available screen in each direction.
    QVERIFY(documents.width() >= screen.width() * 9 / 10);
    QVERIFY(documents.height() >= screen.height() * 9 / 10);
    documents.m_fromBox->setFocus();
    // Two Enters leave the from box and then the to box, both empty, so every date's ten documents
    // are listed.
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    QCOMPARE(documents.m_grid->rows()->count(), 10);
}

QTEST_MAIN(TestChequeReports)
#include "tst_chequereports.moc"
