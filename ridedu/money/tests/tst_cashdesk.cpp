/*
 * Tests the cash desk's rules straight against a fresh year's database, with no windows. Each test
 * builds a Year (a TestYear holding persons 20 and 21), sets up ledger rows with the helpers here,
 * and calls CashEntryCells, LedgerPage, ChequeSpending, CashLists, CashListRules, CashListDeletes,
 * ReceiptCommands or PersonBalance directly. It then checks the outcome by reading or counting
 * ParDar rows through scalar. Table-driven cases pair a _data slot, whose columns the test slot
 * reads back with QFETCH. The two-desk cases open a second BoothData on the same year connection,
 * so two sessions race for one page number or one cheque.
 */
#include "boothdata.h"
#include "cashdesktext.h"
#include "cashentrycells.h"
#include "cashlistdeletes.h"
#include "cashlistrules.h"
#include "cashlists.h"
#include "chequespending.h"
#include "ledgerpage.h"
#include "personbalance.h"
#include "prompter.h"
#include "receiptcommands.h"
#include "rowset.h"
#include "sqlexec.h"
#include "moneytestbooth.h"
#include "testyear.h"
#include "vocabulary.h"

#include <QtTest>

// The rules of the cash desk without its windows: what the cells do with what is typed, pages
// stored whole under numbers that never collide, cheques passed on once, the lists, their
// deletes and group receipts.
using Fields = QVariantMap;
using Grid = CashEntryCells::Grid;
using Outcome = CashEntryCells::KindCell::Outcome;
// QTest::addColumn and QFETCH only accept types registered as metatypes, so the map of fields and
// the two enums used as columns are declared here.
Q_DECLARE_METATYPE(Fields)
Q_DECLARE_METATYPE(Grid)
Q_DECLARE_METATYPE(Outcome)

namespace
{
namespace T = Vocab::TypePar;
// The working day: lists are prepared over it, pages are stored on it, and the rules' day callback
// returns it.
const QString kDay = QStringLiteral("03/09/15");
// Both persons are added by Year; code 12, used below, is the cash buyer that the list rules
// refuse and the receipt lists leave out.
const int kBuyer = 20;
const int kOwner = 21;

// Returns the new row's Auto, which the tests keep to locate, link or count that row later.
qint64 insertRow(const QSqlDatabase &db, const Fields &fields)
{
    return insertLedgerRow(db, fields);
}

// Most checks in this file read one count or one field through here rather than through the code
// under test.
QVariant scalar(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    return SqlExec(db).scalar(sql, params);
}

// Every person is written as a buyer. The group goes in Fax and the credit in Etebar, and
// groupReceipts relies on those two columns to pick who gets a receipt.
void addPerson(const QSqlDatabase &db, int code, const QString &name, const QString &group = {},
               int credit = 0)
{
    SqlExec(db).run(QStringLiteral("Insert Into Person (NoPerson, NameFamily, MoFo, Fax, Etebar) "
                                   "Values (?, ?, ?, ?, ?)"),
                    {code, name, Vocab::MoFo::Buyer, group, credit});
}

// A received cheque in the cash box.
qint64 chequeInBox(const QSqlDatabase &db, int amount, const QString &number = QStringLiteral("77"))
{
    // The cheque is received on 03/09/01 in account 5 and falls due on 03/10/01. It has no KhCh,
    // Pass or DateVosol, so nothing yet marks it collected, returned or passed on.
    return insertRow(db, {{QStringLiteral("Datec"), QStringLiteral("03/09/01")},
                          {QStringLiteral("DateT"), QStringLiteral("03/09/01")},
                          {QStringLiteral("NoPerson"), kBuyer},
                          {QStringLiteral("NamePerson"), QStringLiteral("رضا ميوه")},
                          {QStringLiteral("TypePar"), T::ChequeReceipt},
                          {QStringLiteral("Bed"), 0},
                          {QStringLiteral("Bes"), amount},
                          {QStringLiteral("HesabNo"), 5},
                          {QStringLiteral("CheckNo"), number},
                          {QStringLiteral("DateCheck"), QStringLiteral("03/10/01")}});
}

// A receipt puts the amount in Bes and a payment in Bed, and every row is on account 5 with DateT
// set to the working day. Datec and IdPage are left out; the query in
// pagesOnOneDateNeverShareANumber shows that LedgerPage::store fills them.
LedgerPage::Row pageRow(int person, const QString &kind, int amount, bool receipt = true)
{
    LedgerPage::Row row;
    row.fields = {{QStringLiteral("NoPerson"), person},
                  {QStringLiteral("NamePerson"), QStringLiteral("رضا ميوه")},
                  {QStringLiteral("TypePar"), kind},
                  {QStringLiteral("Bed"), receipt ? 0 : amount},
                  {QStringLiteral("Bes"), receipt ? amount : 0},
                  {QStringLiteral("HesabNo"), 5},
                  {QStringLiteral("DateT"), kDay}};
    return row;
}

// Counts ChequeSpent rows across the whole ledger, so it shows whether a refused post left a
// second payment behind.
int spendingRows(const QSqlDatabase &db)
{
    return scalar(db, QStringLiteral("Select Count(*) From ParDar Where TypePar = ?"),
                  {T::ChequeSpent})
        .toInt();
}

// A payment row typed in a payment list that passes the cheque on.
void typeSpending(RowSet &rows, CashListRules &rules, qint64 cheque, const QString &name)
{
    // Imitates a cashier: appends a row to the open list, names the owner, and copies the payment
    // fields that ChequeSpending derives from the cheque. It then tells the rules which cheque
    // this post must claim. The name is passed in so that a case can make it differ from the
    // person's stored name and get the row refused.
    QVERIFY(rows.append());
    rows.setValue(QStringLiteral("NoPerson"), kOwner);
    rows.setValue(QStringLiteral("NamePerson"), name);
    rows.setValue(QStringLiteral("TypePar"), T::ChequeSpent);
    const Fields f = ChequeSpending::paymentFields(rows.database(), cheque);
    for (auto it = f.begin(); it != f.end(); ++it)
        rows.setValue(it.key(), it.value());
    rules.setSpentCheque(cheque);
}

// A payment list over the working day with its store rules, as a cashier's desk has it.
struct PaymentList {
    // The rules are attached to the row set before prepare and open, in the same order
    // listStoreChecks follows. The day callback stands in for the working date.
    RowSet rows;
    ScriptedPrompter prompter;
    CashListRules *rules;
    explicit PaymentList(const QSqlDatabase &db)
        : rows(db, QStringLiteral("ParDar"), QStringLiteral("Auto")),
          rules(new CashListRules(&rows, CashLists::Side::Payments, prompter, [] { return kDay; }))
    {
        CashLists::prepare(rows, CashLists::Side::Payments, kDay, kDay);
        rows.open();
    }
};

// Each test gets its own fresh year. The buyer joins group بازار with 500 of credit; the owner has
// no group and no credit.
struct Year {
    TestYear year;
    QSqlDatabase db;
    Year() : db(year.db())
    {
        addPerson(db, kBuyer, QStringLiteral("رضا ميوه"), QStringLiteral("بازار"), 500);
        addPerson(db, kOwner, QStringLiteral("علي باغدار"));
    }
};
} // namespace

class TestCashDesk : public QObject
{
    Q_OBJECT
private slots:
    void kindCell_data();
    void kindCell();
    void commentShortcuts_data();
    void commentShortcuts();
    void nextChequeNumber_data();
    void nextChequeNumber();
    void discountAccountWithoutExpenseHeading();

    // From here the cases go through LedgerPage::store: page numbers, whole-or-nothing writes, and
    // the claim on a cheque passed on.
    void pagesOnOneDateNeverShareANumber();
    void pageTakenByAnotherDeskMeanwhile();
    void pageStoredWholeOrNotAtAll();
    void chequePassedOnOnce_data();
    void chequePassedOnOnce();
    void balancesFollowReceiptsAndPayments();

    // From here the cases drive the receipt and payment lists, their store checks and deletes, and
    // group receipts.
    void receiptListAndTotal();
    void listStoreChecks_data();
    void listStoreChecks();
    void listSpendingKeepsTheCheckToItsTransaction();
    void chequePassedOnAtTwoDesks();
    void receiptListDeletes();
    void paymentDeleteReturnsCheque();
    void groupReceipts();
};

// Columns: the grid being typed in, what was typed, the outcome expected on leaving the kind cell,
// and for a chosen kind its kind and comment prefix.
void TestCashDesk::kindCell_data()
{
    QTest::addColumn<Grid>("grid");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("prefix");

    QTest::newRow("page 1 cash") << Grid::ReceiptPage << "1" << Outcome::Chosen << T::CashReceipt << "";
    // A Persian digit ۲ reads the same as 2 and picks the cheque receipt.
    QTest::newRow("page 2 persian digit") << Grid::ReceiptPage << QStringLiteral("۲") << Outcome::Chosen
                                          << T::ChequeReceipt << "";
    // On the receipt page, 4 is a position in the list whose item is empty, so it counts as an
    // invalid kind rather than an invalid value; on the receipt list, 4 is an invalid value.
    QTest::newRow("page 4 empty item refused") << Grid::ReceiptPage << "4" << Outcome::InvalidKind
                                               << "" << "";
    QTest::newRow("page 6 out of list") << Grid::ReceiptPage << "6" << Outcome::InvalidValue << ""
                                        << "";
    QTest::newRow("page empty opens picker") << Grid::ReceiptPage << "" << Outcome::Pick << "" << "";
    QTest::newRow("page letters") << Grid::ReceiptPage << QStringLiteral("نقد") << Outcome::InvalidKind
                                  << "" << "";
    QTest::newRow("list 4 refused as a value") << Grid::ReceiptList << "4" << Outcome::InvalidValue
                                               << "" << "";
    QTest::newRow("list income passes the cell") << Grid::ReceiptList << T::IncomeReceipt
                                                 << Outcome::Chosen << T::IncomeReceipt << "";
    // The cell turns this kind away, while listStoreChecks shows a list post accepting it.
    // IncomeReceipt works the other way round: the cell accepts it and the post refuses it.
    QTest::newRow("list income entry refused by the cell")
        << Grid::ReceiptList << T::IncomeEntry << Outcome::InvalidKind << "" << "";
    QTest::newRow("payment page 4 passes a cheque on")
        << Grid::PaymentPage << "4" << Outcome::Chosen << T::ChequeSpent << "";
    // Codes 6 and 7 on the payment list both give Sundry and differ only in the comment prefix
    // they start the comment with, each ending in a space.
    QTest::newRow("payment list 6 invoice total")
        << Grid::PaymentList << "6" << Outcome::Chosen << T::Sundry
        << QStringLiteral("جمع فاكتور فروش ");
    QTest::newRow("payment list 7 invoice remainder")
        << Grid::PaymentList << "7" << Outcome::Chosen << T::Sundry
        << QStringLiteral("الباقي فاكتور فروش ");
    QTest::newRow("payment list 8") << Grid::PaymentList << "8" << Outcome::InvalidValue << "" << "";
    QTest::newRow("payment list picker's invoice text")
        << Grid::PaymentList << QStringLiteral("جمع فاكتور فروش") << Outcome::Chosen << T::Sundry
        << QStringLiteral("جمع فاكتور فروش ");
}

// Kind and prefix are compared only when a kind was chosen; the other outcomes carry nothing to
// check.
void TestCashDesk::kindCell()
{
    QFETCH(Grid, grid);
    QFETCH(QString, typed);
    QFETCH(Outcome, outcome);
    QFETCH(QString, kind);
    QFETCH(QString, prefix);
    const CashEntryCells::KindCell cell = CashEntryCells::leaveKind(grid, typed);
    QCOMPARE(cell.outcome, outcome);
    if (outcome == Outcome::Chosen) {
        QCOMPARE(cell.kind, kind);
        QCOMPARE(cell.commentPrefix, prefix);
    }
}

// Columns: the grid, the typed text, and the comment the shortcut writes (empty means no
// shortcut). Then the kind it sets, whether it uses the expense account, and its columnsRight.
void TestCashDesk::commentShortcuts_data()
{
    QTest::addColumn<Grid>("grid");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("comment"); // empty: no shortcut
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("expense");
    QTest::addColumn<int>("right");

    QTest::newRow("receipt page ت") << Grid::ReceiptPage << QStringLiteral("ت")
                                    << QStringLiteral("تخفيف") << T::Sundry << true << 2;
    // The same letter can be a shortcut on one grid and plain text on another. د is text on the
    // receipt page but a shortcut on the receipt list.
    QTest::newRow("receipt page د is text") << Grid::ReceiptPage << QStringLiteral("د") << "" << ""
                                            << false << 0;
    QTest::newRow("receipt list د") << Grid::ReceiptList << QStringLiteral("د")
                                    << QStringLiteral("دسـتـي") << "" << false << 0;
    QTest::newRow("receipt list keheh") << Grid::ReceiptList << QStringLiteral("ک")
                                        << QStringLiteral("کـارتـخـوان") << T::TransferReceipt
                                        << false << 2;
    QTest::newRow("receipt list کا") << Grid::ReceiptList << QStringLiteral("کا")
                                     << QStringLiteral("کـارت بـه کـارت") << T::TransferReceipt
                                     << false << 2;
    QTest::newRow("receipt list ت") << Grid::ReceiptList << QStringLiteral("ت")
                                    << QStringLiteral("تـخـفـيـف") << T::Sundry << true << 2;
    // Kaf ك and keheh ک are different characters. On the payment page only ك is a shortcut, while
    // on both lists ک is the shortcut.
    QTest::newRow("payment page kaf") << Grid::PaymentPage << QStringLiteral("ك")
                                      << QStringLiteral("كارگري بار و تخفيف") << T::Sundry << true
                                      << 2;
    QTest::newRow("payment page keheh is text") << Grid::PaymentPage << QStringLiteral("ک") << ""
                                                << "" << false << 0;
    QTest::newRow("payment list keheh") << Grid::PaymentList << QStringLiteral("ک")
                                        << QStringLiteral("کـارتـخـوان") << T::TransferPayment
                                        << false << 2;
    QTest::newRow("payment list ح") << Grid::PaymentList << QStringLiteral("ح")
                                    << QStringLiteral("حـضـوري") << "" << false << 0;
    QTest::newRow("payment list ا") << Grid::PaymentList << QStringLiteral("ا")
                                    << QStringLiteral("الباقي فاكتور فروش") << T::Sundry << false
                                    << 2;
    QTest::newRow("a word is not a shortcut") << Grid::PaymentList << QStringLiteral("تخفيف") << ""
                                              << "" << false << 0;
}

// has_value is checked against an empty expected comment first, so a missing shortcut ends the
// case before any field is read.
void TestCashDesk::commentShortcuts()
{
    QFETCH(Grid, grid);
    QFETCH(QString, typed);
    QFETCH(QString, comment);
    QFETCH(QString, kind);
    QFETCH(bool, expense);
    QFETCH(int, right);
    const auto shortcut = CashEntryCells::commentShortcut(grid, typed);
    QCOMPARE(shortcut.has_value(), !comment.isEmpty());
    if (!shortcut)
        return;
    QCOMPARE(shortcut->comment, comment);
    QCOMPARE(shortcut->kind, kind);
    QCOMPARE(shortcut->expenseAccount, expense);
    QCOMPARE(shortcut->columnsRight, right);
}

// Increments the last cheque number: leading zeros keep the width (0123 to 0124), a carry runs
// through the 9s (199 to 200), and a new digit is added when all are 9s. Persian digits come back
// as Latin digits; letters or an empty number give no next number.
void TestCashDesk::nextChequeNumber_data()
{
    QTest::addColumn<QString>("latest");
    QTest::addColumn<QString>("next"); // empty: none
    QTest::newRow("plain") << "123" << "124";
    QTest::newRow("keeps its width") << "0123" << "0124";
    QTest::newRow("carries") << "199" << "200";
    QTest::newRow("grows") << "999" << "1000";
    // The number has nineteen digits, more than fit in a 32-bit integer.
    QTest::newRow("sixteen digits") << "1234567890123456789" << "1234567890123456790";
    QTest::newRow("persian digits") << QStringLiteral("۱۲۹") << "130";
    QTest::newRow("letters stay") << "12a" << "";
    QTest::newRow("empty") << "" << "";
}

void TestCashDesk::nextChequeNumber()
{
    QFETCH(QString, latest);
    QFETCH(QString, next);
    const auto n = CashEntryCells::nextChequeNumber(latest);
    // value_or maps "no number" to an empty string, so a single comparison covers both the found
    // and the none cases.
    QCOMPARE(n.value_or(QString()), next);
}

// All expense accounts are deleted first. The receipt page then keeps the account it was given
// (7), the receipt list falls back to 1, and the payment page finds nothing until expense accounts
// are added.
void TestCashDesk::discountAccountWithoutExpenseHeading()
{
    Year y;
    SqlExec(y.db).run(QStringLiteral("Delete From Hesab Where TypeHesab = ?"),
                      {Vocab::TypeHesab::Expense});
    QCOMPARE(CashEntryCells::discountAccount(Grid::ReceiptPage, y.db, 7), 7);
    QCOMPARE(CashEntryCells::discountAccount(Grid::ReceiptList, y.db, 7), 1);
    // Account 40 is inserted before 31, and 31 has both the lower code and the name that sorts
    // first. Getting 31 back shows the choice is not insertion order.
    SqlExec(y.db).run(QStringLiteral("Insert Into Hesab (HesabNo, NameHesab, TypeHesab) Values "
                                     "(40, 'b', ?), (31, 'a', ?)"),
                      {Vocab::TypeHesab::Expense, Vocab::TypeHesab::Expense});
    QCOMPARE(CashEntryCells::discountAccount(Grid::PaymentPage, y.db, 7), 31);
}

// Two rows go under the first free number; store returns the number it actually used.
void TestCashDesk::pagesOnOneDateNeverShareANumber()
{
    Year y;
    const int first = LedgerPage::freeNumber(y.db, kDay);
    QCOMPARE(LedgerPage::store(y.db, kDay, first,
                               {pageRow(kBuyer, T::CashReceipt, 100),
                                pageRow(kBuyer, T::CashReceipt, 200)}),
             std::optional<int>(first));
    // Deleting rows of the first page lowers the row count the old rule counted.
    SqlExec(y.db).run(QStringLiteral("Delete From ParDar Where Bes = 100"));
    // After a row of the first page is deleted, the next free number must still differ from it, or
    // the new page would merge into the old one.
    const int second = LedgerPage::freeNumber(y.db, kDay);
    QVERIFY(second != first);
    QCOMPARE(LedgerPage::store(y.db, kDay, second, {pageRow(kOwner, T::CashReceipt, 5)}),
             std::optional<int>(second));
    // Only one person on the first page's date and number means the second page did not land on
    // it.
    QCOMPARE(scalar(y.db, QStringLiteral("Select Count(Distinct NoPerson) From ParDar "
                                         "Where Datec = ? And IdPage = ?"),
                    {kDay, first})
                 .toInt(),
             1);
}

// Both connections are asked for a free number before either stores, so both get the same one. The
// store that comes second must move to another number rather than join the first desk's page.
void TestCashDesk::pageTakenByAnotherDeskMeanwhile()
{
    Year y;
    BoothData other;
    QVERIFY(other.connectTo(y.year.connection()));
    // Both desks open a page on the same date and see the same number.
    const int shownHere = LedgerPage::freeNumber(y.db, kDay);
    const int shownThere = LedgerPage::freeNumber(other.db(), kDay);
    QCOMPARE(shownHere, shownThere);
    const auto there =
        LedgerPage::store(other.db(), kDay, shownThere, {pageRow(kOwner, T::CashReceipt, 9)});
    const auto here =
        LedgerPage::store(y.db, kDay, shownHere, {pageRow(kBuyer, T::CashReceipt, 7)});
    QVERIFY(there && here);
    QVERIFY(*there != *here);
    // The number returned here holds exactly this desk's one row, so store reports the number it
    // moved to.
    QCOMPARE(scalar(y.db, QStringLiteral("Select Count(*) From ParDar Where IdPage = ?"), {*here})
                 .toInt(),
             1);
}

// The second row's 60-character comment makes the store fail. The empty ledger afterwards shows
// the first, valid row was rolled back with it.
void TestCashDesk::pageStoredWholeOrNotAtAll()
{
    Year y;
    LedgerPage::Row tooLong = pageRow(kBuyer, T::CashReceipt, 300);
    tooLong.fields.insert(QStringLiteral("Comment"), QString(60, QLatin1Char('x')));
    QString why;
    QVERIFY(!LedgerPage::store(y.db, kDay, 1, {pageRow(kBuyer, T::CashReceipt, 100), tooLong},
                               &why));
    QCOMPARE(scalar(y.db, QStringLiteral("Select Count(*) From ParDar")).toInt(), 0);
}

// 0: the cheque is free. 1: the same spending row appears twice on one page. 2: another page has
// already passed it on. 3: it was collected by hand. Only case 0 may store.
void TestCashDesk::chequePassedOnOnce_data()
{
    QTest::addColumn<int>("situation");
    QTest::newRow("free cheque") << 0;
    QTest::newRow("on two rows of one page") << 1;
    QTest::newRow("passed on by another page") << 2;
    QTest::newRow("collected meanwhile") << 3;
}

// The cheque and the spending row are both 800. The row count is taken after each case's setup, so
// it measures only what the failing store might have left.
void TestCashDesk::chequePassedOnOnce()
{
    QFETCH(int, situation);
    Year y;
    const qint64 cheque = chequeInBox(y.db, 800);
    LedgerPage::Row pay = pageRow(kOwner, T::ChequeSpent, 800, false);
    pay.spentCheque = cheque;
    QList<LedgerPage::Row> rows{pay};
    if (situation == 1)
        rows.append(pay);
    if (situation == 2)
        QVERIFY(LedgerPage::store(y.db, kDay, 1, {pay}));
    if (situation == 3)
        QVERIFY(ReceiptCommands::collectByHand(y.db, cheque, kDay));
    const int before = scalar(y.db, QStringLiteral("Select Count(*) From ParDar")).toInt();

    QString why;
    const auto stored = LedgerPage::store(y.db, kDay, 2, rows, &why);
    QCOMPARE(stored.has_value(), situation == 0);
    // Every refusal reports ChequeTaken and writes nothing, including the first of the two
    // duplicate rows in case 1.
    if (situation != 0) {
        QCOMPARE(why, CashDeskText::ChequeTaken);
        QCOMPARE(scalar(y.db, QStringLiteral("Select Count(*) From ParDar")).toInt(), before);
        return;
    }
    // On success the pair is linked both ways. The cheque's KhCh holds the payment's Auto and the
    // payment's KhCh holds the cheque's Auto negated, so a cheque 1 paid by row 2 reads KhCh 2 on
    // the cheque and -1 on the payment.
    const qint64 payment =
        scalar(y.db, QStringLiteral("Select Auto From ParDar Where TypePar = ?"), {T::ChequeSpent})
            .toLongLong();
    QCOMPARE(scalar(y.db, QStringLiteral("Select KhCh From ParDar Where Auto = ?"), {cheque})
                 .toLongLong(),
             payment);
    QCOMPARE(scalar(y.db, QStringLiteral("Select KhCh From ParDar Where Auto = ?"), {payment})
                 .toLongLong(),
             -cheque);
    QCOMPARE(scalar(y.db, QStringLiteral("Select DateVosol From ParDar Where Auto = ?"), {cheque})
                 .toString(),
             Vocab::Dates::SpentCheque);
    QVERIFY(!ChequeSpending::isFree(y.db, cheque));
}

// The scale's Cost minus Takhfif (10500 - 500) is what the buyer owes, and the waybill's SafiCost
// is what the owner is owed. A positive balance means the person owes, as the buyer's 2500 shows,
// and a negative one means he is owed, as the owner's -9500 shows.
void TestCashDesk::balancesFollowReceiptsAndPayments()
{
    Year y;
    // The buyer owes 10,000 from the scale, pays 3,000 cash and a cheque of 4,500; the owner is
    // owed 20,000 for his load and is paid 6,000 cash and the buyer's cheque.
    SqlExec(y.db).run(QStringLiteral("Insert Into Mizan (DateR, NoBazar, Cost, Takhfif) "
                                     "Values (?, ?, 10500, 500)"),
                      {kDay, kBuyer});
    SqlExec(y.db).run(QStringLiteral("Insert Into Barnameh (DateR, CodeSaheb, SafiCost) "
                                     "Values (?, ?, 20000)"),
                      {kDay, kOwner});
    LedgerPage::Row cheque = pageRow(kBuyer, T::ChequeReceipt, 4500);
    cheque.fields.insert(QStringLiteral("DateCheck"), QStringLiteral("03/10/01"));
    QVERIFY(LedgerPage::store(y.db, kDay, 1, {pageRow(kBuyer, T::CashReceipt, 3000), cheque}));
    // Auto is taken from the stored page rather than from store, which returns the page number and
    // not the row's Auto.
    const qint64 chequeId =
        scalar(y.db, QStringLiteral("Select Auto From ParDar Where TypePar = ?"), {T::ChequeReceipt})
            .toLongLong();
    LedgerPage::Row spend = pageRow(kOwner, T::ChequeSpent, 4500, false);
    spend.spentCheque = chequeId;
    // The buyer's cheque passed on to the owner counts as paid to him, like the 6000 in cash.
    QVERIFY(LedgerPage::store(y.db, kDay, 2, {pageRow(kOwner, T::CashPayment, 6000, false), spend}));

    QCOMPARE(PersonBalance::of(y.db, kBuyer).balance(), Money::fromRials(10000 - 3000 - 4500));
    QCOMPARE(PersonBalance::of(y.db, kOwner).balance(), Money::fromRials(6000 + 4500 - 20000));
}

// Six rows are written but only three belong to the day's receipts: the 1000 cash receipt, the
// cheque cleared the same day, and the earlier cheque collected that day. That makes the total
// 1000 + 200 + 400 = 1600.
void TestCashDesk::receiptListAndTotal()
{
    Year y;
    const QString day2 = QStringLiteral("03/09/16");
    insertRow(y.db, {{QStringLiteral("Datec"), kDay}, {QStringLiteral("NoPerson"), kBuyer},
                     {QStringLiteral("TypePar"), T::CashReceipt}, {QStringLiteral("Bed"), 0},
                     {QStringLiteral("Bes"), 1000}, {QStringLiteral("HesabNo"), 5}});
    // Scale cash (Bed null), the cash buyer's and an opening row stay out.
    insertRow(y.db, {{QStringLiteral("Datec"), kDay}, {QStringLiteral("NoPerson"), kBuyer},
                     {QStringLiteral("TypePar"), T::ScaleCash}, {QStringLiteral("Bes"), 50}});
    insertRow(y.db, {{QStringLiteral("Datec"), kDay}, {QStringLiteral("NoPerson"), 12},
                     {QStringLiteral("TypePar"), T::CashReceipt}, {QStringLiteral("Bed"), 0},
                     {QStringLiteral("Bes"), 60}});
    // A cheque received and collected the same day is listed and counted once; a cheque
    // received earlier and collected that day joins the day's receipts.
    const qint64 sameDay = insertRow(
        y.db, {{QStringLiteral("Datec"), kDay}, {QStringLiteral("NoPerson"), kBuyer},
               {QStringLiteral("TypePar"), T::ChequeReceipt}, {QStringLiteral("Bed"), 0},
               {QStringLiteral("Bes"), 200}, {QStringLiteral("HesabNo"), 5},
               {QStringLiteral("Pass"), Vocab::Pass::Cleared},
               {QStringLiteral("DateVosol"), kDay}});
    const qint64 earlier = chequeInBox(y.db, 400);
    // The earlier cheque's Datec is 03/09/01. It enters the day's list only through the collection
    // dated kDay.
    QVERIFY(ReceiptCommands::collectByHand(y.db, earlier, kDay));
    // A cheque passed on carries "00/00/00", which a range from the first day must not take for
    // a collection.
    const qint64 spent = chequeInBox(y.db, 900);
    SqlExec(y.db).run(QStringLiteral("Update ParDar Set DateVosol = ?, KhCh = 1 Where Auto = ?"),
                      {Vocab::Dates::SpentCheque, spent});

    RowSet rows(y.db, QStringLiteral("ParDar"), QStringLiteral("Auto"));
    CashLists::prepare(rows, CashLists::Side::Receipts, kDay, kDay);
    QVERIFY(rows.open());
    QCOMPARE(rows.count(), 3);
    QCOMPARE(CashLists::total(y.db, CashLists::Side::Receipts, kDay, kDay),
             Money::fromRials(1000 + 200 + 400));
    QVERIFY(rows.locate(QStringLiteral("Auto"), earlier));
    // Once collected in the range, the row is reported as collected and as locked, so the list
    // treats it differently from a plain receipt.
    QVERIFY(CashLists::isCollectedInRange(rows, rows.currentIndex(), kDay, kDay));
    QVERIFY(CashLists::isLocked(rows, CashLists::Side::Receipts, kDay, kDay));
    QVERIFY(rows.locate(QStringLiteral("Auto"), sameDay));

    // The same row set is prepared again over a range that starts at the first day, which brings
    // in the cheque passed on by its Datec.
    CashLists::prepare(rows, CashLists::Side::Receipts, Vocab::Dates::AllFrom, day2);
    QVERIFY(rows.open());
    QVERIFY(rows.locate(QStringLiteral("Auto"), spent));
    QVERIFY(!CashLists::isCollectedInRange(rows, rows.currentIndex(), Vocab::Dates::AllFrom, day2));
}

// Each case overrides fields of a default row: the buyer with his exact stored name, a cash kind
// on the chosen side, and 1500 in Bes or Bed. message is the prompter's last text, and empty means
// the post must succeed.
void TestCashDesk::listStoreChecks_data()
{
    QTest::addColumn<bool>("receipt");
    QTest::addColumn<Fields>("changes");
    QTest::addColumn<QString>("message"); // empty: stored

    QTest::newRow("receipt stored") << true << Fields{} << "";
    QTest::newRow("no amount") << true << Fields{{QStringLiteral("Bes"), 0}}
                               << CashDeskText::EnterAmount;
    QTest::newRow("income receipt refused at store")
        << true << Fields{{QStringLiteral("TypePar"), T::IncomeReceipt}}
        << CashDeskText::InvalidReceiptKind;
    QTest::newRow("income entry stored") << true
                                         << Fields{{QStringLiteral("TypePar"), T::IncomeEntry}}
                                         << "";
    QTest::newRow("name differs from the code")
        << true << Fields{{QStringLiteral("NamePerson"), QStringLiteral("رضا")}}
        << CashDeskText::NameMismatch;
    QTest::newRow("cash buyer") << true << Fields{{QStringLiteral("NoPerson"), 12}}
                                << CashDeskText::CashBuyerRefused;
    QTest::newRow("cheque without a date")
        << true << Fields{{QStringLiteral("TypePar"), T::ChequeReceipt}}
        << CashDeskText::EnterChequeDate;
    // The payment list's row has no HesabNo here, and an own cheque refused as coming from the
    // cash box shows where the rules place such a row. Naming bank account 2 lets it store.
    QTest::newRow("own cheque from the cash box")
        << false << Fields{{QStringLiteral("TypePar"), T::ChequePayment}}
        << CashDeskText::ChequeFromCashBox;
    QTest::newRow("own cheque from a bank gets the day as its date")
        << false
        << Fields{{QStringLiteral("TypePar"), T::ChequePayment}, {QStringLiteral("HesabNo"), 2}}
        << "";
    // Person -5 with the freight name passes the name check that a real code with a different name
    // fails.
    QTest::newRow("freight skips the name")
        << false << Fields{{QStringLiteral("NoPerson"), -5},
                           {QStringLiteral("NamePerson"), CashDeskText::FreightPersonName}}
        << "";
    QTest::newRow("passing on with no cheque chosen")
        << false << Fields{{QStringLiteral("TypePar"), T::ChequeSpent}} << CashDeskText::ChequeTaken;
}

// The rules object is created with the row set's address and is not kept; the rows reach it only
// through post.
void TestCashDesk::listStoreChecks()
{
    QFETCH(bool, receipt);
    QFETCH(Fields, changes);
    QFETCH(QString, message);
    Year y;
    RowSet rows(y.db, QStringLiteral("ParDar"), QStringLiteral("Auto"));
    ScriptedPrompter prompter;
    const auto side = receipt ? CashLists::Side::Receipts : CashLists::Side::Payments;
    new CashListRules(&rows, side, prompter, [] { return kDay; });
    CashLists::prepare(rows, side, kDay, kDay);
    QVERIFY(rows.open());
    QVERIFY(rows.append());
    Fields row{{QStringLiteral("NoPerson"), kBuyer},
               {QStringLiteral("NamePerson"), QStringLiteral("رضا ميوه")},
               {QStringLiteral("TypePar"), receipt ? T::CashReceipt : T::CashPayment},
               {receipt ? QStringLiteral("Bes") : QStringLiteral("Bed"), 1500}};
    for (auto it = changes.begin(); it != changes.end(); ++it)
        row.insert(it.key(), it.value());
    for (auto it = row.begin(); it != row.end(); ++it)
        rows.setValue(it.key(), it.value());

    // post must succeed exactly when no message is expected, and a stored row leaves the
    // prompter's last text empty.
    QCOMPARE(rows.post(), message.isEmpty());
    QCOMPARE(prompter.lastText(), message);
    if (!message.isEmpty()) {
        // A refused row stays in edit, so the cashier can correct it instead of losing what was
        // typed.
        QVERIFY(rows.isEditing());
        return;
    }
    // After requery the stored row shows the fields the rules supplied: Datec and DateT set to the
    // day and a non-zero account. An own cheque also gets the day as its DateCheck.
    rows.requery();
    QCOMPARE(rows.count(), 1);
    QCOMPARE(rows.text(QStringLiteral("Datec")), kDay);
    QCOMPARE(rows.text(QStringLiteral("DateT")), kDay);
    QVERIFY(rows.integer(QStringLiteral("HesabNo")) != 0);
    if (rows.text(QStringLiteral("TypePar")) == T::ChequePayment)
        QCOMPARE(rows.text(QStringLiteral("DateCheck")), kDay);
}

// A post refused for a wrong name must leave the cheque free. The claim on it is written only in
// the same transaction as the payment row.
void TestCashDesk::listSpendingKeepsTheCheckToItsTransaction()
{
    Year y;
    const qint64 cheque = chequeInBox(y.db, 700);
    PaymentList desk(y.db);
    RowSet &rows = desk.rows;
    ScriptedPrompter &prompter = desk.prompter;
    CashListRules *rules = desk.rules;
    QVERIFY(rows.isOpen());
    // A payment refused for its name leaves the cheque in the box.
    typeSpending(rows, *rules, cheque, QStringLiteral("علي"));
    QVERIFY(!rows.post());
    QVERIFY(ChequeSpending::isFree(y.db, cheque));
    // cancel drops the refused row so the next typeSpending appends a new one.
    rows.cancel();
    typeSpending(rows, *rules, cheque, QStringLiteral("علي باغدار"));
    QVERIFY(rows.post());
    QVERIFY(!ChequeSpending::isFree(y.db, cheque));
    // The same cheque chosen again is refused and nothing more is written.
    typeSpending(rows, *rules, cheque, QStringLiteral("علي باغدار"));
    QVERIFY(!rows.post());
    QCOMPARE(prompter.lastText(), CashDeskText::ChequeTaken);
    QCOMPARE(spendingRows(y.db), 1);
}

// The row here is typed before the other desk stores its page, so the cheque looks free when it is
// chosen. The claim has to be checked again when posting.
void TestCashDesk::chequePassedOnAtTwoDesks()
{
    Year y;
    const qint64 cheque = chequeInBox(y.db, 700);
    BoothData other;
    QVERIFY(other.connectTo(y.year.connection()));
    // The cashier here types the payment while the other desk's page passes the cheque on.
    PaymentList desk(y.db);
    RowSet &rows = desk.rows;
    ScriptedPrompter &prompter = desk.prompter;
    CashListRules *rules = desk.rules;
    QVERIFY(rows.isOpen());
    typeSpending(rows, *rules, cheque, QStringLiteral("علي باغدار"));

    LedgerPage::Row there = pageRow(kOwner, T::ChequeSpent, 700, false);
    there.spentCheque = cheque;
    QVERIFY(LedgerPage::store(other.db(), kDay, 1, {there}));
    QVERIFY(!rows.post());
    QCOMPARE(prompter.lastText(), CashDeskText::ChequeTaken);
    QCOMPARE(spendingRows(y.db), 1);
}

// Three cheques are moved onto the working day through Datec so that today's receipt list shows
// them. One is collected with ch cleared to 0, one is passed on through a page, and one is
// returned with a ReturnedCheque counter-row of the same 600.
void TestCashDesk::receiptListDeletes()
{
    Year y;
    const qint64 collected = chequeInBox(y.db, 400, QStringLiteral("1"));
    QVERIFY(ReceiptCommands::collectByHand(y.db, collected, kDay));
    SqlExec(y.db).run(QStringLiteral("Update ParDar Set Datec = ?, ch = 0 Where Auto = ?"),
                      {kDay, collected});
    const qint64 spent = chequeInBox(y.db, 500, QStringLiteral("2"));
    LedgerPage::Row pay = pageRow(kOwner, T::ChequeSpent, 500, false);
    pay.spentCheque = spent;
    QVERIFY(LedgerPage::store(y.db, kDay, 1, {pay}));
    SqlExec(y.db).run(QStringLiteral("Update ParDar Set Datec = ? Where Auto = ?"), {kDay, spent});
    const qint64 returned = chequeInBox(y.db, 600, QStringLiteral("3"));
    SqlExec(y.db).run(QStringLiteral("Update ParDar Set Datec = ?, Pass = ? Where Auto = ?"),
                      {kDay, Vocab::Pass::Returned, returned});
    insertRow(y.db, {{QStringLiteral("Datec"), kDay}, {QStringLiteral("NoPerson"), kBuyer},
                     {QStringLiteral("TypePar"), T::ReturnedCheque}, {QStringLiteral("Bed"), 600},
                     {QStringLiteral("Bes"), 0}, {QStringLiteral("CheckNo"), QStringLiteral("3")},
                     {QStringLiteral("DateCheck"), QStringLiteral("03/10/01")}});

    RowSet rows(y.db, QStringLiteral("ParDar"), QStringLiteral("Auto"));
    CashLists::prepare(rows, CashLists::Side::Receipts, kDay, kDay);
    QVERIFY(rows.open());
    ScriptedPrompter prompter;
    // Each delete queues a Yes before locating, so the deletes' question is answered; a failed
    // locate skips the delete.
    auto del = [&](qint64 row) {
        prompter.queueAnswer(Prompter::Yes);
        return rows.locate(QStringLiteral("Auto"), row)
               && CashListDeletes::deleteCurrent(rows, CashLists::Side::Receipts, kDay, kDay,
                                                 prompter);
    };
    auto count = [&](const QString &where, const QVariantList &p) {
        return scalar(y.db, QStringLiteral("Select Count(*) From ParDar Where ") + where, p).toInt();
    };

    // A collected cheque only goes back to the box, marks and all.
    QVERIFY(del(collected));
    // Deleting a collected cheque asks to return it to the box and keeps the row: it becomes free
    // again with ch back at 1, rather than disappearing.
    QCOMPARE(prompter.messages().first().text, CashDeskText::ReturnChequeQuestion);
    QVERIFY(ChequeSpending::isFree(y.db, collected));
    QCOMPARE(count(QStringLiteral("Auto = ? And ch = 1"), {collected}), 1);
    // A spent cheque takes its payment with it.
    QVERIFY(del(spent));
    // Deleting a cheque passed on removes both the cheque and its spending payment.
    QCOMPARE(prompter.lastText(), CashDeskText::BothDeleted);
    QCOMPARE(count(QStringLiteral("TypePar = ? Or Auto = ?"), {T::ChequeSpent, spent}), 0);
    // A returned cheque takes its counter-row with it.
    QVERIFY(del(returned));
    QCOMPARE(count(QStringLiteral("TypePar = ? Or Auto = ?"), {T::ReturnedCheque, returned}), 0);
}

// The spending payment appears in the day's payment list and is locked there. A No answer keeps
// it, and a Yes deletes it and frees the cheque again.
void TestCashDesk::paymentDeleteReturnsCheque()
{
    Year y;
    const qint64 cheque = chequeInBox(y.db, 500);
    LedgerPage::Row pay = pageRow(kOwner, T::ChequeSpent, 500, false);
    pay.spentCheque = cheque;
    QVERIFY(LedgerPage::store(y.db, kDay, 1, {pay}));
    RowSet rows(y.db, QStringLiteral("ParDar"), QStringLiteral("Auto"));
    CashLists::prepare(rows, CashLists::Side::Payments, kDay, kDay);
    QVERIFY(rows.open());
    QCOMPARE(rows.count(), 1);
    QVERIFY(CashLists::isLocked(rows, CashLists::Side::Payments, kDay, kDay));
    ScriptedPrompter prompter;
    prompter.queueAnswer(Prompter::No);
    QVERIFY(!CashListDeletes::deleteCurrent(rows, CashLists::Side::Payments, kDay, kDay, prompter));
    QCOMPARE(rows.count(), 1);
    prompter.queueAnswer(Prompter::Yes);
    QVERIFY(CashListDeletes::deleteCurrent(rows, CashLists::Side::Payments, kDay, kDay, prompter));
    QCOMPARE(prompter.lastText(), CashDeskText::SpendingDeleted);
    QCOMPARE(rows.count(), 0);
    QVERIFY(ChequeSpending::isFree(y.db, cheque));
}

// Persons 31 (no amount), 32 (another group) and 33 (already has a receipt today) are set up to be
// left out. The person-less row of the same day must not stop the rest of the group from being
// served.
void TestCashDesk::groupReceipts()
{
    Year y;
    const QString group = QStringLiteral("بازار");
    addPerson(y.db, 30, QStringLiteral("حسن"), group, 700);
    addPerson(y.db, 31, QStringLiteral("حسين"), group, 0);           // no amount
    addPerson(y.db, 32, QStringLiteral("مهدي"), QStringLiteral("x"), 900); // another group
    addPerson(y.db, 33, QStringLiteral("تقي"), group, 300);          // already paid today
    // The cash buyer, code 12, is put in the group with an amount, yet he is left out of the
    // result.
    SqlExec(y.db).run(QStringLiteral("Update Person Set Fax = ?, Etebar = 50 Where NoPerson = 12"),
                      {group});
    insertRow(y.db, {{QStringLiteral("Datec"), kDay}, {QStringLiteral("NoPerson"), 33},
                     {QStringLiteral("TypePar"), T::CashReceipt}, {QStringLiteral("Bed"), 0},
                     {QStringLiteral("Bes"), 1}});
    // A row without a person that day must not hide the whole group.
    insertRow(y.db, {{QStringLiteral("Datec"), kDay}, {QStringLiteral("Bed"), 0},
                     {QStringLiteral("Bes"), 1}});

    // The call is made for the buyer, and exactly two receipts come back: the buyer himself and
    // person 30, both in group بازار. Each new row is a cash receipt carrying the given comment.
    QCOMPARE(ReceiptCommands::groupReceipts(y.db, kBuyer, QStringLiteral("ماهانه"), kDay),
             std::optional<int>(2));
    QSqlQuery q = SqlExec(y.db).select(
        QStringLiteral("Select NoPerson, Bes, Comment, TypePar From ParDar "
                       "Where Comment = ? Order By NoPerson"),
        {QStringLiteral("ماهانه")});
    QList<int> persons;
    while (q.next()) {
        persons << q.value(0).toInt();
        QCOMPARE(q.value(3).toString(), T::CashReceipt);
    }
    QCOMPARE(persons, (QList<int>{kBuyer, 30}));
    // Run again, nobody is left.
    QCOMPARE(ReceiptCommands::groupReceipts(y.db, kBuyer, QStringLiteral("ماهانه"), kDay),
             std::optional<int>(0));
}

// A test main without widgets, since nothing here opens a window.
QTEST_GUILESS_MAIN(TestCashDesk)
#include "tst_cashdesk.moc"
