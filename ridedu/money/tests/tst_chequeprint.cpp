/*
 * Tests three paths to a printed cheque. ChequePrintTexts::compose turns a date, an optional Money
 * and a payee into six texts or a refusal message. F5 in ChequePrintWindow places those texts
 * using a CheckPrint row's millimetre geometry and hands the printout to a preview callback. Enter
 * moves between the window's boxes and checks each one as it is left.
 */
#include "moneytestbooth.h"
#include "chequegeometry.h"
#include "chequeprinttexts.h"
#include "chequeprintwindow.h"
#include "dateedit.h"
#include "persianwords.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

// A cheque carries the amount once rounded, in words and digits that agree, or is not printed.
namespace
{
using namespace ChequePrintTexts;
const QString kDay = QStringLiteral("03/09/15");
// The words compose is expected to give for kDay, second of the six texts in every accepted row.
const QString kDayWords = QStringLiteral("پانزدهم آذر يک هزار  و چهارصد و سه");
} // namespace

class TestChequePrint : public QObject
{
    Q_OBJECT
private slots:
    void sixTexts_data();
    void sixTexts();
    void printsFromTheWindow_data();
    void printsFromTheWindow();
    void leavingABox_data();
    void leavingABox();
};

void TestChequePrint::sixTexts_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("amount"); // empty: the box is empty
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("a milliard and a half")
        << kDay << "1500000000" << "علي" << ""
        << QStringList{kDay,
                       kDayWords,
                       QStringLiteral("يک ميليارد  و پانصد ميليون  ريال/********"),
                       QStringLiteral("علي/********"),
                       QStringLiteral("*****/1,500,000,000"),
                       QStringLiteral("1,500,000,000R")};
    // 1234.5 rounds half to even, down to 1,234, and words and digits both use the rounded value.
    QTest::newRow("half a rial rounds to even, words and digits alike")
        << kDay << "1234.5" << "حـامـل" << ""
        << QStringList{kDay,
                       kDayWords,
                       QStringLiteral("يک هزار  و دويست و سي و چهار ريال/********"),
                       QStringLiteral("حـامـل/********"),
                       QStringLiteral("*****/1,234"),
                       QStringLiteral("1,234R")};
    QTest::newRow("thirteen digits") << kDay << "1000000000000" << "علي" << TooManyDigits
                                     << QStringList();
    QTest::newRow("negative") << kDay << "-5" << "علي" << WrongAmount << QStringList();
    // 0.4 rounds to zero, which has no words, so it is refused as WrongAmount like a negative
    // amount.
    QTest::newRow("zero has no words") << kDay << "0.4" << "علي" << WrongAmount << QStringList();
    QTest::newRow("no amount") << kDay << "" << "علي" << EnterAmount << QStringList();
    // The empty date box's text, refused with EnterDate.
    QTest::newRow("no date") << "  /  /  " << "5" << "علي" << EnterDate << QStringList();
    QTest::newRow("day 32") << "03/09/32" << "5" << "علي" << PersianWords::BadDay << QStringList();
    QTest::newRow("month 13") << "03/13/01" << "5" << "علي" << PersianWords::BadMonth
                              << QStringList();
    QTest::newRow("blank payee") << kDay << "5" << "  " << EnterPayee << QStringList();
}

void TestChequePrint::sixTexts()
{
    QFETCH(QString, date);
    QFETCH(QString, amount);
    QFETCH(QString, payee);
    QFETCH(QString, refusal);
    QFETCH(QStringList, texts);
    // An empty box gives nullopt, turned into EnterAmount; otherwise the parse result is passed as
    // it stands.
    const std::optional<Money> value =
        amount.isEmpty() ? std::nullopt : Money::parse(amount);
    const Composed composed = compose(date, value, payee);
    QCOMPARE(composed.refusal, refusal);
    QCOMPARE(composed.texts, texts);
}

void TestChequePrint::printsFromTheWindow_data()
{
    QTest::addColumn<QString>("payee");
    QTest::newRow("printed") << "علي";
    QTest::newRow("no payee") << "";
}

// F5 places the texts on the chosen cheque book: the digit amount LCostNumber millimetres right
// of the cheque's left edge, which lies WPaper millimetres left of the printable right edge.
void TestChequePrint::printsFromTheWindow()
{
    QFETCH(QString, payee);
    MoneyTestBooth b(kDay);
    // One cheque book, IdSort 3 named Melli: digit amount at 20 mm from the left and 55 mm down,
    // paper 170 mm wide and 80 mm high.
    SqlExec(b.booth.db())
        .run(QStringLiteral(
            "Insert Into CheckPrint (IdSort, NameCheck, LDateNumber, TDateNumber, LDateFarsi, "
            "TDateFarsi, LCostFarsi, TCostFarsi, LComment, TComment, LCostNumber, TCostNumber, "
            "LCostPerferaj, TCostPerferaj, HPaper, WPaper) "
            "Values (3, 'Melli', 20, 10, 60, 10, 30, 30, 30, 40, 20, 55, 10, 65, 80, 170)"));
    ChequePrintWindow window(b.context());
    std::optional<Printout> shown;
    // The printout lands in shown instead of being printed.
    window.setPreview([&](const Printout &printout) { shown = printout; });
    window.fill(kDay, Money::fromRials(2500000), payee);
    QVERIFY(showActive(window));
    press(Qt::Key_F5);

    // F5 with no payee refuses with EnterPayee, makes no printout and puts the cursor back in the
    // payee box.
    if (payee.isEmpty()) {
        QCOMPARE(b.prompter.lastText(), EnterPayee);
        QVERIFY(!shown);
        QCOMPARE(QApplication::focusWidget(), window.m_payeeBox);
        return;
    }
    QVERIFY(shown);
    QCOMPARE(shown->document.titleBand.title, QStringLiteral("چــــاپ چـــك Melli"));
    const Placed &digits = shown->texts.at(ChequeGeometry::CostNumber);
    QCOMPARE(digits.text, QStringLiteral("*****/2,500,000"));
    // The cheque's left edge is 1047 − 654 = 393 dots, so the digits sit at 393 + 77 = 470.
    QCOMPARE(digits.x, 1047 - 654 + 77); // 170 mm is 654.5 dots, to the even 654; 20 mm is 77
    QCOMPARE(digits.y, 212);              // 55 mm
    // The 80 mm height is 308 dots; the cheque is centred vertically: (794 − 308) / 2 = 243.
    QCOMPARE(shown->chequeTop, (794 - 308) / 2);
}

// Each row fills some boxes, presses Enter in one, and expects the message shown, the widget left
// with the focus and the amount's words. A refused box keeps the focus; a valid amount fills its
// words and moves on to the cheque book list.
void TestChequePrint::leavingABox_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("payee");
    QTest::addColumn<QString>("left"); // the box Enter is pressed in
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("words"); // the amount's label afterwards

    QTest::newRow("date typed, on to the payee")
        << kDay << "" << "" << "date" << "" << "payee" << "";
    QTest::newRow("no date") << "" << "" << "" << "date" << EnterDate << "date" << "";
    QTest::newRow("amount in words")
        << kDay << "2500000" << "" << "amount" << "" << "list"
        << "دو ميليون  و پانصد هزار  ريال";
    QTest::newRow("no amount") << kDay << "" << "" << "amount" << EnterAmount << "amount" << "";
    QTest::newRow("thirteen digits")
        << kDay << "1000000000000" << "" << "amount" << TooManyDigits << "amount" << "";
    QTest::newRow("payee left before the amount, on to it")
        << kDay << "" << "علي رضايي" << "payee" << "" << "amount" << "";
    QTest::newRow("blank payee") << kDay << "5" << "  " << "payee" << EnterPayee << "payee"
                                 << "";
    QTest::newRow("all three, on to the cheque books")
        << kDay << "5" << "علي رضايي" << "amount" << "" << "list" << "پنج ريال";
}

// Enter takes the clerk from box to box; leaving one checks it and keeps the cursor there when
// it is refused.
void TestChequePrint::leavingABox()
{
    QFETCH(QString, date);
    QFETCH(QString, amount);
    QFETCH(QString, payee);
    QFETCH(QString, left);
    QFETCH(QString, message);
    QFETCH(QString, focused);
    QFETCH(QString, words);
    MoneyTestBooth b(kDay);
    ChequePrintWindow window(b.context());
    // Emptied first so that only the values this row sets are in the boxes.
    window.clearBoxes();
    QVERIFY(showActive(window));
    if (!date.isEmpty())
        window.m_dateBox->setDateText(date);
    window.m_amountBox->setText(amount);
    window.m_payeeBox->setText(payee);
    QMap<QString, QWidget *> boxes;
    boxes.insert(QStringLiteral("date"), window.m_dateBox);
    boxes.insert(QStringLiteral("amount"), window.m_amountBox);
    boxes.insert(QStringLiteral("payee"), window.m_payeeBox);
    boxes.insert(QStringLiteral("list"), window.m_bookList);
    boxes.value(left)->setFocus();
    // Cleared so that lastText reflects only this Enter.
    b.prompter.clear();
    press(Qt::Key_Return);

    QCOMPARE(b.prompter.lastText(), message);
    QCOMPARE(QApplication::focusWidget(), boxes.value(focused));
    QCOMPARE(window.m_amountWords->text(), words);
}

QTEST_MAIN(TestChequePrint)
#include "tst_chequeprint.moc"
