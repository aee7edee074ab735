/*
 * Drives PartnershipWindow through key presses and button clicks over a partnership load that
 * Booth sets up with the booth's save rules, a scripted prompter and a working date. Booth opens
 * the window as the settlement start leaves it and waits for it to become active, and each case
 * checks that wait before typing. Keys go to whichever widget has focus, and the Return after each
 * value moves focus to the next box. Prompter answers and texts are queued before the key or click
 * that asks for them. Results are read from the window's boxes and, through stored(), from the
 * Barnameh table.
 */
#include "money.h"
#include "boothdata.h"
#include "boothrules.h"
#include "partnershipwindow.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "workingdate.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

namespace
{
const QString kWorkingDate = QStringLiteral("03/09/15");
const QString kOwner = QStringLiteral("علي شريك");

// A partnership load with freight 3 000 000, other costs 500 000 and labour 300 000, sold for
// the given amount in 118 pieces, its window open on it as the settlement start leaves it.
struct Booth {
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    WorkingDate workingDate;
    std::unique_ptr<PartnershipWindow> window;
    bool printed = false;
    // Inserts owner 40, produce 101 and a partnership waybill with TagKar 1 and SumForosh 0, plus
    // one line of 118 pieces, 1,010 kg gross and 1,000 kg net, whose cost is the sales. F9 later
    // stores these pieces and weight.
    explicit Booth(qint64 sales)
    {
        booth.connectTo(year.connection());
        booth.openShared(kWorkingDate);
        BoothRules::install(booth, prompter, [] { return kWorkingDate; });
        workingDate.set(kWorkingDate);
        SqlExec sql(booth.db());
        sql.run(QStringLiteral("insert into Person (NoPerson, NameFamily) values (40, ?)"),
                {kOwner});
        sql.run(QStringLiteral("insert into Kala (CodeKala, Name) values (101, ?)"),
                {QStringLiteral("سيب")});
        sql.run(QStringLiteral("insert into Barnameh (CodeSaheb, NameSaheb, DateR, TypeBar, Tedad, "
                               "Keraye, AnotherCost, Takhliye, TagKar, SumForosh) "
                               "values (40, ?, ?, ?, 120, 3000000, 500000, 300000, 1, 0)"),
                {kOwner, kWorkingDate, Vocab::TypeBar::Partnership});
        sql.run(QStringLiteral("insert into Mizan (IdKamiun, DateR, CodeKala, TypeKala, Amount, "
                               "WeighZ, WeighK, Cost, T2) values (1, ?, 101, ?, 118, 1010, 1000, "
                               "?, 0)"),
                {kWorkingDate, QStringLiteral("سيب"), sales});
        booth.waybills->requery();
        booth.waybills->first();
        WindowContext context;
        context.booth = &booth;
        context.workingDate = &workingDate;
        context.prompter = &prompter;
        window = std::make_unique<PartnershipWindow>(context);
        // The callback only sets printed, which lets boxesSettleByKeys see whether printing was
        // chosen.
        window->setPrintSettlement([this] { printed = true; });
        window->prepare();
        window->show();
        // This is false when the window did not become active within QTest's wait; keys would then
        // reach no window box, hence each case's QVERIFY(b.active).
        active = QTest::qWaitForWindowActive(window.get());
    }
    bool active = false;
    QWidget *focus() const { return QApplication::focusWidget(); }
    // Returns the box text as the window shows it, with thousands separators on money fields.
    QString box(const char *field) const { return window->box(QString::fromLatin1(field))->text(); }
    // Types into the focused widget and presses Return, which commits the box and moves focus on,
    // so consecutive calls fill consecutive boxes.
    void type(const QString &text)
    {
        QTest::keyClicks(focus(), text);
        QTest::keyClick(focus(), Qt::Key_Return);
    }
    // Purchase 40 000 000, the three costs as they are, the booth's share 25 %.
    void typeFigures()
    {
        type(QStringLiteral("40000000"));
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(focus(), Qt::Key_Return);
        // After this, focus sits on KomisiunCost, as boxesSettleByKeys checks.
        type(QStringLiteral("25"));
    }
    QVariant stored(const char *field)
    {
        return SqlExec(booth.db())
            .scalar(QStringLiteral("select %1 from Barnameh").arg(QString::fromLatin1(field)));
    }
};
} // namespace

class TestPartnershipWindow : public QObject
{
    Q_OBJECT
private slots:
    void boxesSettleByKeys_data();
    void boxesSettleByKeys();
    void roundingAndShareButtons();
    void reconcileAndCancel();
    void refusedSaveKeepsWindowOpen();
};

// Uses the same figures as the rules tests, seen through the boxes: an 8,200,000 profit gives a
// 2,050,000 share. A loss shows TagKar in red, and its expected texts come from Money::format so
// they follow whatever form it gives negative amounts. The print column is the answer to the print
// question.
void TestPartnershipWindow::boxesSettleByKeys_data()
{
    QTest::addColumn<qint64>("sales");
    QTest::addColumn<QString>("tagKar");
    QTest::addColumn<QString>("share");
    QTest::addColumn<QString>("net");
    QTest::addColumn<bool>("red");
    QTest::addColumn<bool>("print");
    QTest::newRow("profit") << qint64(52000000) << QStringLiteral("8,200,000")
                            << QStringLiteral("2,050,000") << QStringLiteral("46,150,000") << false
                            << true;
    QTest::newRow("loss") << qint64(43000000) << Money::fromRials(-800000).format()
                          << Money::fromRials(-200000).format() << QStringLiteral("39,400,000") << true
                          << false;
}

void TestPartnershipWindow::boxesSettleByKeys()
{
    QFETCH(qint64, sales);
    QFETCH(QString, tagKar);
    QFETCH(QString, share);
    QFETCH(QString, net);
    QFETCH(bool, red);
    QFETCH(bool, print);
    Booth b(sales);
    QVERIFY(b.active);
    QCOMPARE(b.focus(), b.window->box(QStringLiteral("TagKeraye")));
    QCOMPARE(b.window->m_grid->model()->rowCount(), 1);
    // Until a cost or purchase box is left the save default stays.
    QCOMPARE(b.box("TagKar"), QStringLiteral("1"));
    b.typeFigures();
    QCOMPARE(b.box("TagKar"), tagKar);
    QCOMPARE(b.box("KomisiunCost"), share);
    QCOMPARE(b.box("SafiCost"), net);
    QCOMPARE(b.window->box(QStringLiteral("TagKar"))->palette().color(QPalette::Text),
             red ? QColor(Qt::red) : QColor(Qt::black));
    QCOMPARE(b.focus(), b.window->box(QStringLiteral("KomisiunCost")));

    // The answers are used in order: Yes to the first question F2 raises, then the print answer.
    // The dialog is Accepted either way, and printed follows the second answer.
    b.prompter.queueAnswer(Prompter::Yes);
    b.prompter.queueAnswer(print ? Prompter::Yes : Prompter::No);
    QTest::keyClick(b.focus(), Qt::Key_F2);
    QCOMPARE(b.window->result(), int(QDialog::Accepted));
    QCOMPARE(b.printed, print);
    // After the save the table holds the sales from the line, the net shown and the typed 25 %.
    QCOMPARE(b.stored("SumForosh").toLongLong(), sales);
    QCOMPARE(Money::fromVariant(b.stored("SafiCost")).format(), net);
    QCOMPARE(b.stored("Darsad").toDouble(), 25.0);
}

void TestPartnershipWindow::roundingAndShareButtons()
{
    Booth b(52000000);
    QVERIFY(b.active);
    b.typeFigures();
    // Nine backspaces clear "2,050,000", the nine characters the share box holds after
    // typeFigures.
    QTest::keyClicks(b.focus(), QStringLiteral("\b\b\b\b\b\b\b\b\b"));
    b.type(QStringLiteral("2049600"));
    QCOMPARE(b.box("SafiCost"), QStringLiteral("46,150,400"));
    // F1 rounds the net to the thousand, like roundNet(false) in the rules test: the 400 moves
    // back into the share and Darsad stays 25.
    QTest::keyClick(b.focus(), Qt::Key_F1);
    QCOMPARE(b.box("SafiCost"), QStringLiteral("46,150,000"));
    QCOMPARE(b.box("KomisiunCost"), QStringLiteral("2,050,000"));
    QCOMPARE(b.box("Darsad"), QStringLiteral("25"));

    // The add button asks the prompter for an amount. "12x" is refused with a message, and the
    // share stays at 2,050,000.
    b.prompter.queueText(QStringLiteral("12x"));
    b.window->m_addButton->click();
    QCOMPARE(b.prompter.lastText(), QStringLiteral("!مـقـدار نـامـعـتـبـر وارد كـرديـد"));
    QCOMPARE(b.box("KomisiunCost"), QStringLiteral("2,050,000"));
    // Subtract accepts 50,000 in its grouped form; the share drops to 2,000,000 and the net rises
    // by the same amount to 46,200,000.
    b.prompter.queueText(QStringLiteral("50,000"));
    b.window->m_subtractButton->click();
    QCOMPARE(b.box("KomisiunCost"), QStringLiteral("2,000,000"));
    QCOMPARE(b.box("SafiCost"), QStringLiteral("46,200,000"));
}

void TestPartnershipWindow::reconcileAndCancel()
{
    Booth b(52000000);
    QVERIFY(b.active);
    b.typeFigures();
    // F9 saves the load's weights and pieces with the figures typed so far.
    QTest::keyClick(b.focus(), Qt::Key_F9);
    QCOMPARE(b.stored("Tedad").toInt(), 118);
    QCOMPARE(b.stored("WeighM").toDouble(), 1000.0);
    QCOMPARE(b.box("Tedad"), QStringLiteral("118"));
    // "30" goes to the box focused after F9. Escape then closes the window and ends editing,
    // leaving the table as F9 saved it: Darsad 25 and SumForosh still 0.
    b.type(QStringLiteral("30"));
    QTest::keyClick(b.focus(), Qt::Key_Escape);
    QVERIFY(!b.window->isVisible());
    QVERIFY(!b.booth.waybills->isEditing());
    QCOMPARE(b.stored("Darsad").toDouble(), 25.0);
    QCOMPARE(b.stored("SumForosh").toLongLong(), 0);
}

void TestPartnershipWindow::refusedSaveKeepsWindowOpen()
{
    Booth b(52000000);
    QVERIFY(b.active);
    b.typeFigures();
    // Appending "x" to the owner name breaks its match with code 40, so the save rule refuses F2
    // after the queued Yes.
    b.window->box(QStringLiteral("NameSaheb"))->setFocus();
    QTest::keyClicks(b.focus(), QStringLiteral("x"));
    b.prompter.queueAnswer(Prompter::Yes);
    QTest::keyClick(b.focus(), Qt::Key_F2);
    QVERIFY(b.window->isVisible());
    QVERIFY(b.booth.waybills->isEditing());
    // The save rule's own message, and no print question after it.
    QCOMPARE(b.prompter.messages().size(), 2);
    QCOMPARE(b.prompter.lastText(), QStringLiteral("!نام صاحب بار با كد آن هماهنگ نيست"));
    QCOMPARE(b.stored("SumForosh").toLongLong(), 0);
}

// QTEST_MAIN rather than the GUI-less form, because the window and key events need a full
// application object.
QTEST_MAIN(TestPartnershipWindow)
#include "tst_partnershipwindow.moc"
