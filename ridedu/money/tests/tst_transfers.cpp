/*
 * Tests the transfer routines and their two windows, each against a fresh booth database. Every
 * slot builds a Booth. It then writes or checks a transfer from cashToBank or buyerToOwner,
 * sometimes with one field changed, and compares the ParDar rows and balances that result. The
 * window tests queue their keystrokes in a zero-delay timer before calling openNew, so the keys
 * run once the window is up. They queue the prompter's answer before pressing F2, so the save
 * question is answered without a person.
 */
#include "accounttransferwindow.h"
#include "cashlistdeletes.h"
#include "dateedit.h"
#include "keytyping.h"
#include "moneytestbooth.h"
#include "personbalance.h"
#include "persontransferwindow.h"
#include "rowset.h"
#include "testengine.h"
#include "transfers.h"

#include <QLineEdit>
#include <QSqlRecord>

// Money moved between the booth's accounts or between two persons: two rows written together,
// each side's balance following, and the pair deleted together.
namespace
{
using namespace Transfers;
using KeyTyping::typeAtFocus;
namespace T = Vocab::TypePar;
// The working day given to the booth and used as every transfer's date; the list deletes also take
// it as both ends of their range.
const QString kDay = QStringLiteral("03/09/15");
// Number of the bank account the fixture inserts; cashToBank sends its money here.
constexpr int kBank = 7;
constexpr int kBuyer = 20; // from the booth fixture
constexpr int kOwner = 21;

// Adds one bank account to the base fixture, so an account transfer has a destination other than
// the cash box.
struct Booth : MoneyTestBooth {
    Booth() : MoneyTestBooth(kDay)
    {
        SqlExec(booth.db())
            .run(QStringLiteral("Insert Into Hesab (HesabNo, NameHesab, TypeHesab) "
                                "Values (?, 'جاري ملت', ?)"),
                 {kBank, Vocab::TypeHesab::Bank});
    }
    QSqlDatabase db() { return booth.db(); }
    // The account's money as the accounts see it: what came in less what went out.
    Money account(int number)
    {
        // Sums Bes minus Bed over the account's ParDar rows, with a null side taken as zero and an
        // account with no rows giving zero; e.g. a single row with Bed 500000 and no Bes gives
        // -500000.
        return Money::fromVariant(SqlExec(db()).scalar(
            QStringLiteral("Select coalesce(Sum(coalesce(Bes, 0) - "
                           "coalesce(Bed, 0)), 0) From ParDar Where HesabNo = ?"),
            {number}));
    }
    // Person balances come from PersonBalance rather than from the rows; the tests only compare
    // them before and after a write.
    Money person(int code) { return PersonBalance::of(db(), code).balance(); }
    // Returns the first matching ParDar row with field names lowercased, so lookups such as
    // "hesabno" work whatever case the engine reports; with no match the map is empty and every
    // value read from it is null.
    QVariantMap row(const QString &where)
    {
        QSqlQuery q = SqlExec(db()).select(QStringLiteral("Select * From ParDar Where ") + where);
        QVariantMap out;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out.insert(q.record().fieldName(i).toLower(), q.value(i));
        return out;
    }
};

// The baseline account transfer, 500000 rials from the cash box to the bank with a voucher on each
// side; refusals changes one field of a copy.
AccountTransfer cashToBank()
{
    AccountTransfer t;
    t.date = kDay;
    t.amount = Money::fromRials(500000);
    t.comment = QStringLiteral("نقد روز");
    t.outVoucher = QStringLiteral("2");
    t.from = Vocab::Code::CashBoxAccount;
    t.to = kBank;
    t.inVoucher = QStringLiteral("9876");
    return t;
}

// The baseline person transfer of 300000 rials from the fixture's buyer to its owner, with a
// comment only on the creditor side and a voucher only on the debtor side.
PersonTransfer buyerToOwner()
{
    PersonTransfer t;
    t.date = kDay;
    t.amount = Money::fromRials(300000);
    t.creditor = kBuyer;
    t.creditorComment = QStringLiteral("بدهي به رضا");
    t.debtor = kOwner;
    t.debtorVoucher = QStringLiteral("44");
    return t;
}
} // namespace

class TestTransfers : public QObject
{
    Q_OBJECT
private slots:
    void accountTransferMovesMoney();
    void personTransferMovesDebt();
    void refusals_data();
    void refusals();
    void commentFitsTheLedger_data();
    void commentFitsTheLedger();
    void nothingWrittenWhenTheSecondRowFails();
    void aLegIsDeletedWithItsPartner();
    void accountWindowByKeys_data();
    void accountWindowByKeys();
    void personWindowKeepsTheDebtorsComment();
};

// Both legs of an account transfer are checked field by field: the withdrawal's voucher column
// holds CardReader, and each leg's comment is the typed text followed by a phrase naming the other
// side.
void TestTransfers::accountTransferMovesMoney()
{
    Booth b;
    const Money cash = b.account(Vocab::Code::CashBoxAccount);
    const Money pseudo = b.person(Vocab::Code::TransferPerson);
    QVERIFY(write(b.db(), cashToBank()));

    QCOMPARE(b.account(Vocab::Code::CashBoxAccount), cash - Money::fromRials(500000));
    QCOMPARE(b.account(kBank), Money::fromRials(500000));
    // The transfer person named on the legs must end with the balance it started with.
    QCOMPARE(b.person(Vocab::Code::TransferPerson), pseudo);
    const QVariantMap out = b.row(QStringLiteral("TypePar = 'برداشت انتقال حساب ها'"));
    QCOMPARE(out.value("hesabno").toInt(), Vocab::Code::CashBoxAccount);
    QCOMPARE(Money::fromVariant(out.value("bed")), Money::fromRials(500000));
    QCOMPARE(out.value("checkno").toString(), CardReader);
    QCOMPARE(out.value("comment").toString(), QStringLiteral("نقد روز واريز به جاري ملت"));
    QCOMPARE(out.value("idpage").toInt(), -2);
    QCOMPARE(out.value("noperson").toInt(), 11);
    QCOMPARE(out.value("nameperson").toString(),
             personName(b.db(), Vocab::Code::TransferPerson).value());
    const QVariantMap in = b.row(QStringLiteral("TypePar = 'پرداخت انتقال حساب ها'"));
    QCOMPARE(in.value("hesabno").toInt(), kBank);
    QCOMPARE(in.value("checkno").toString(), QStringLiteral("9876"));
    QCOMPARE(in.value("comment").toString(), QStringLiteral("نقد روز برداشت از صندوق"));
    QCOMPARE(in.value("datec").toString(), kDay);
}

void TestTransfers::personTransferMovesDebt()
{
    Booth b;
    const Money buyer = b.person(kBuyer);
    const Money owner = b.person(kOwner);
    const Money cash = b.account(Vocab::Code::CashBoxAccount);
    QVERIFY(write(b.db(), buyerToOwner()));

    QCOMPARE(b.person(kBuyer), buyer - Money::fromRials(300000)); // more credit
    QCOMPARE(b.person(kOwner), owner + Money::fromRials(300000)); // more debit
    QCOMPARE(b.account(Vocab::Code::CashBoxAccount), cash);
    // Both legs are Sundry rows on page -18, while the cash box figure must not move.
    QCOMPARE(b.count(QStringLiteral("IdPage = -18 And HesabNo = 5 And TypePar = ?"), {T::Sundry}),
             2);
    QCOMPARE(b.row(QStringLiteral("NoPerson = 21")).value("nameperson").toString(),
             QStringLiteral("رضا"));
    QCOMPARE(b.row(QStringLiteral("NoPerson = 21")).value("checkno").toString(),
             QStringLiteral("44"));
}

// Each row names one field and its new value as "field=value". A bare "amount=" means no amount at
// all, unlike "amount=0". Tags starting with "person" change buyerToOwner and all others change
// cashToBank.
void TestTransfers::refusals_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("box");
    auto row = [](const char *name, const char *change, const QString &message, Box box) {
        QTest::newRow(name) << QString::fromLatin1(change) << message << int(box);
    };
    row("account: no source", "from=0", NoSource, Box::From);
    row("account: no destination", "to=0", NoDestination, Box::To);
    row("account: no amount", "amount=", NoAmount, Box::Amount);
    row("account: zero", "amount=0", NoAmount, Box::Amount);
    row("account: unknown", "to=99", BadAccount, Box::To);
    row("account: to itself", "to=5", SameAccount, Box::To);
    row("account: bad month", "date=03/13/01", QStringLiteral("!ماه تاريخ نامعتبر است"), Box::Date);
    row("person: no creditor", "creditor=0", NoCreditor, Box::Creditor);
    row("person: no debtor", "debtor=0", NoDebtor, Box::Debtor);
    row("person: cash buyer", "debtor=12", CashBuyer, Box::Debtor);
    row("person: unknown", "creditor=999", BadPerson, Box::Creditor);
    row("person: to himself", "debtor=20", SamePerson, Box::Debtor);
}

void TestTransfers::refusals()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    QFETCH(int, box);
    Booth b;
    // Section 1 keeps everything after the first '=', so a value that itself holds '=' or '/'
    // stays whole.
    const QString name = change.section(QLatin1Char('='), 0, 0);
    const QString value = change.section(QLatin1Char('='), 1);
    // Only the row's tag decides which of the two transfers is checked, so a new person row must
    // keep the "person" prefix.
    const bool personCase = QString::fromLatin1(QTest::currentDataTag()).startsWith("person");
    AccountTransfer a = cashToBank();
    PersonTransfer p = buyerToOwner();
    if (name == QLatin1String("from"))
        a.from = value.toInt();
    if (name == QLatin1String("to"))
        a.to = value.toInt();
    if (name == QLatin1String("amount"))
        a.amount = value.isEmpty() ? std::nullopt : Money::parse(value);
    if (name == QLatin1String("date"))
        a.date = value;
    if (name == QLatin1String("creditor"))
        p.creditor = value.toInt();
    if (name == QLatin1String("debtor"))
        p.debtor = value.toInt();

    // Only the altered transfer is checked, so each row changes exactly one field and expects one
    // message and one box.
    const Refusal refusal = personCase ? check(b.db(), p) : check(b.db(), a);
    QCOMPARE(refusal.message, message);
    QCOMPARE(int(refusal.box), box);
    // write must refuse the same transfer and leave no row on either transfer page.
    QVERIFY(personCase ? !write(b.db(), p) : !write(b.db(), a));
    QCOMPARE(b.count(QStringLiteral("IdPage In (-2, -18)")), 0);
}

void TestTransfers::commentFitsTheLedger_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("stored");
    // Forty-five copies of one letter, long enough to push the suffix alone past 50 characters.
    const QString longName = QString(45, QChar(0x0628));
    QTest::newRow("short") << "نقد"
                           << " واريز به ملت"
                           << "نقد واريز به ملت";
    // 48 typed characters plus the 13-character suffix exceed 50, so the typed part is cut to 37,
    // giving 37 + 13 = 50 with the suffix whole.
    QTest::newRow("typed part gives way")
        << QString(48, QLatin1Char('x')) << " واريز به ملت"
        << QString(37, QLatin1Char('x')) + QStringLiteral(" واريز به ملت");
    // Here the suffix alone is 10 + 45 = 55 characters, so the joined text "x" + suffix is simply
    // cut to its first 50.
    QTest::newRow("long account name") << "x" << QStringLiteral(" واريز به ") + longName
                                       << (QStringLiteral("x واريز به ") + longName).left(50);
}

void TestTransfers::commentFitsTheLedger()
{
    QFETCH(QString, typed);
    QFETCH(QString, suffix);
    QFETCH(QString, stored);
    QCOMPARE(commentWith(typed, suffix), stored);
    QVERIFY(commentWith(typed, suffix).size() <= 50);
}

void TestTransfers::nothingWrittenWhenTheSecondRowFails()
{
    Booth b;
    // The engine is made to reject only the inbound leg, so the first insert of write succeeds and
    // the second fails; a count of zero then proves the first leg was undone too.
    QVERIFY(TestEngine::refuseInserts(b.db(), QStringLiteral("ParDar"),
                                      QStringLiteral("NEW.TypePar = 'پرداخت انتقال حساب ها'")));
    QVERIFY(!write(b.db(), cashToBank()));
    QCOMPARE(b.count(QStringLiteral("IdPage = -2")), 0);
    // With inserts allowed again, the same transfer writes both legs, showing the earlier refusal
    // left nothing behind.
    TestEngine::allowInserts(b.db(), QStringLiteral("ParDar"));
    QVERIFY(write(b.db(), cashToBank()));
    QCOMPARE(b.count(QStringLiteral("IdPage = -2")), 2);
}

// The lists delete a transfer whole, whichever leg the cashier is on; other pairs of the same
// day and amount stay.
void TestTransfers::aLegIsDeletedWithItsPartner()
{
    Booth b;
    QVERIFY(write(b.db(), cashToBank()));
    QVERIFY(write(b.db(), cashToBank()));
    QVERIFY(write(b.db(), buyerToOwner()));
    QVERIFY(write(b.db(), buyerToOwner()));

    // The cashier's payments list for the working day, keyed by Auto, over which the deletes run.
    RowSet rows(b.db(), QStringLiteral("ParDar"), QStringLiteral("Auto"));
    CashLists::prepare(rows, CashLists::Side::Payments, kDay, kDay);
    QVERIFY(rows.open());
    // The second account transfer's withdrawal, then the first person transfer's debtor leg.
    const qint64 outLeg = SqlExec(b.db())
                              .scalar(QStringLiteral("Select Max(Auto) From ParDar Where Bed > 0 "
                                                     "And IdPage = -2"))
                              .toLongLong();
    const qint64 debtorLeg = SqlExec(b.db())
                                 .scalar(QStringLiteral("Select Min(Auto) From ParDar Where "
                                                        "Bed > 0 And IdPage = -18"))
                                 .toLongLong();
    // Each deletion must take the leg's partner with it: the checks below expect the withdrawal's
    // partner one Auto after it and the debtor leg's partner one Auto before.
    for (qint64 leg : {outLeg, debtorLeg}) {
        QVERIFY(rows.locate(QStringLiteral("Auto"), leg));
        QVERIFY(CashLists::isTransferRow(rows));
        // The Yes is queued first, so deleteCurrent's confirmation is answered at once.
        b.prompter.queueAnswer(Prompter::Yes);
        QVERIFY(CashListDeletes::deleteCurrent(rows, CashLists::Side::Payments, kDay, kDay,
                                               b.prompter));
    }
    // Of four rows on each page, the untouched pair of each transfer remains.
    QCOMPARE(b.count(QStringLiteral("IdPage = -2")), 2);
    QCOMPARE(b.count(QStringLiteral("IdPage = -18")), 2);
    QCOMPARE(b.count(QStringLiteral("Auto In (?, ?, ?, ?)"),
                     {outLeg, outLeg + 1, debtorLeg, debtorLeg - 1}),
             0);
    // The bank keeps the 500000 of the transfer that was not deleted.
    QCOMPARE(b.account(kBank), Money::fromRials(500000));
}

void TestTransfers::accountWindowByKeys_data()
{
    // Yes saves both legs and closes the window, No saves nothing and closes it, and Cancel saves
    // nothing and leaves it open.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("open");
    QTest::newRow("yes") << int(Prompter::Yes) << 2 << false;
    QTest::newRow("no") << int(Prompter::No) << 0 << false;
    QTest::newRow("cancel") << int(Prompter::Cancel) << 0 << true;
}

// Enter through the boxes: the date becomes the working day, a voucher typed 1 is a cash slip,
// an unknown account is refused and cleared, an empty one opens the accounts.
void TestTransfers::accountWindowByKeys()
{
    QFETCH(int, answer);
    QFETCH(int, rows);
    QFETCH(bool, open);
    Booth b;
    AccountTransferWindow window(b.context());
    bool stillOpen = false;
    // The account picker is replaced so that Enter on an empty destination yields the bank without
    // showing a list.
    window.pickers.account = [] { return std::optional<int>(kBank); };
    QTimer::singleShot(0, &window, [&] {
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        press(Qt::Key_Return); // the date
        typeAtFocus(QStringLiteral("750000"));
        press(Qt::Key_Return);
        typeAtFocus(QStringLiteral("واريز روز"));
        press(Qt::Key_Return);
        typeAtFocus(QStringLiteral("1"));
        press(Qt::Key_Return);
        typeAtFocus(QStringLiteral("5"));
        press(Qt::Key_Return);
        QCOMPARE(window.m_from.name->text(), QStringLiteral("صندوق"));
        // An unknown account must be refused with BadAccount, cleared, and keep the focus.
        typeAtFocus(QStringLiteral("99"));
        press(Qt::Key_Return);
        QCOMPARE(b.prompter.lastText(), BadAccount);
        QVERIFY(window.m_to.code->text().isEmpty());
        QCOMPARE(QApplication::focusWidget(), window.m_to.code);
        press(Qt::Key_Return); // empty: the accounts
        QCOMPARE(window.m_to.name->text(), QStringLiteral("جاري ملت"));
        QCOMPARE(window.m_outVoucherBox->text(), CashVoucher);
        QCOMPARE(window.m_dateBox->dateText(), kDay);
        b.prompter.queueAnswer(Prompter::Button(answer));
        press(Qt::Key_F2);
        // Visibility is read straight after F2; a window still open is rejected so that the test
        // can go on past openNew.
        stillOpen = window.isVisible();
        if (stillOpen)
            window.reject();
    });
    window.openNew();
    // Rows are counted by the typed amount, so only this test's transfer is counted.
    QCOMPARE(b.count(QStringLiteral("IdPage = -2 And (Bed = 750000 Or Bes = 750000)")), rows);
    QCOMPARE(stillOpen, open);
    // Whatever the answer, the save question must have been asked; after Yes the stored notice
    // follows it, otherwise the question stays last.
    const auto asked = std::find_if(
        b.prompter.messages().begin(), b.prompter.messages().end(), [](const Prompter::Message &m) {
            return m.title == AccountQuestionTitle && m.text == Question;
        });
    QVERIFY(asked != b.prompter.messages().end());
    QCOMPARE(b.prompter.lastText(), answer == Prompter::Yes ? Stored : Question);
}

void TestTransfers::personWindowKeepsTheDebtorsComment()
{
    Booth b;
    PersonTransferWindow window(b.context());
    // Two rounds in the same window show that the debtor's comment typed in the first round is
    // still in its box when the window opens again.
    for (int round = 0; round < 2; ++round) {
        QTimer::singleShot(0, &window, [&] {
            QApplication::setActiveWindow(&window);
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QCOMPARE(window.m_debtorCommentBox->text(),
                     round == 0 ? QString() : QStringLiteral("طلب خريدار"));
            QVERIFY(window.m_creditor.code->text().isEmpty());
            press(Qt::Key_Return);
            typeAtFocus(QStringLiteral("300000"));
            press(Qt::Key_Return);
            typeAtFocus(QString::number(kBuyer));
            press(Qt::Key_Return);
            QCOMPARE(window.m_creditor.name->text(), QStringLiteral("حسن"));
            // Two Returns pass over boxes left as they are.
            press(Qt::Key_Return);
            press(Qt::Key_Return);
            typeAtFocus(QString::number(kOwner));
            press(Qt::Key_Return);
            press(Qt::Key_Return);
            if (round == 0)
                typeAtFocus(QStringLiteral("طلب خريدار"));
            b.prompter.queueAnswer(Prompter::Yes);
            press(Qt::Key_F2);
        });
        window.openNew();
    }
    QCOMPARE(
        b.count(QStringLiteral("IdPage = -18 And Comment = ?"), {QStringLiteral("طلب خريدار")}), 2);
    // Two saved rounds of 300000 leave the owner at 600000, which assumes the owner starts the
    // fixture at zero.
    QCOMPARE(b.person(kOwner), Money::fromRials(600000));
}

QTEST_MAIN(TestTransfers)
#include "tst_transfers.moc"
