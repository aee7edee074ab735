/*
 * Tests DateRangeDialog, whose from and to boxes take dates, and whose from box also accepts a day
 * count back from a working date. The working date comes from a callable that the dialog calls
 * when it needs it. Tests that need the modal ask() go through askWith(), which runs the simulated
 * keys from inside the dialog's own loop. askWith() closes the dialog itself if the keys did not,
 * so a failing case reports instead of blocking. The tests cover what leaving the from box writes,
 * which closings confirm, and what carries over between uses.
 */
#include "dateedit.h"
#include "daterangedialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

namespace
{
// The text of an empty date box: separators and blanks only.
const QString kNoDate = QStringLiteral("  /  /  ");

// Sends to whichever widget has focus, so the tests follow the dialog as it moves the cursor
// between boxes.
void type(const QString &text)
{
    QTest::keyClicks(QApplication::focusWidget(), text);
}
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// A dialog confirmed while it opens never enters its loop; this ends such a wait.
void endStuckLoop(DateRangeDialog &dlg, bool *hung)
{
    // dlg is the timer's context, so the callback is dropped if the dialog is destroyed before it
    // fires.
    QTimer::singleShot(2000, &dlg, [&dlg, hung] {
        *hung = true;
        dlg.done(QDialog::Rejected);
    });
}

// Runs the modal ask() while `keys` plays the clerk's part. `stuck` tells that the keys left
// the dialog open (it is then closed so the test goes on).
bool askWith(DateRangeDialog &dlg, const std::function<void()> &keys, bool *stuck)
{
    *stuck = false;
    // A zero-delay timer fires only once an event loop runs, which here is the one ask() starts.
    // The keys therefore play inside the modal loop. If the dialog never becomes active the keys
    // are skipped, and it is closed as stuck.
    QTimer::singleShot(0, &dlg, [&dlg, keys, stuck] {
        if (QTest::qWaitForWindowActive(&dlg))
            keys();
        if (dlg.isVisible()) {
            *stuck = true;
            dlg.done(QDialog::Rejected);
        }
    });
    return dlg.ask();
}
} // namespace

class TestDateRange : public QObject
{
    Q_OBJECT
private slots:
    void leavingFromBox_data();
    void leavingFromBox();
    void closing_data();
    void closing();
    void keepsTextsBetweenUses();
    void opensAgainAfterEitherClosing_data();
    void opensAgainAfterEitherClosing();
};

// working is the date the callable returns. presetFrom and presetTo go through setRange(), typed
// goes into the from box, and from and to are the expected texts after Return.
void TestDateRange::leavingFromBox_data()
{
    QTest::addColumn<QString>("working");
    QTest::addColumn<QString>("presetFrom");
    QTest::addColumn<QString>("presetTo");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");

    // clang-format off
    QTest::newRow("seven days back")        << "03/09/20" << kNoDate << kNoDate << "07" << "03/09/13" << "03/09/20";
    QTest::newRow("over a preset range")    << "03/09/20" << "03/09/20" << "03/09/20" << "07" << "03/09/13" << "03/09/20";
    // 5 days back from 03/09/03 is 03/08/28, which requires month 08 to end on day 30.
    QTest::newRow("across a month start")   << "03/09/03" << kNoDate << kNoDate << "05" << "03/08/28" << "03/09/03";
    QTest::newRow("zero days is today")     << "03/09/20" << kNoDate << kNoDate << "00" << "03/09/20" << "03/09/20";
    QTest::newRow("filled to box kept")     << "03/09/20" << kNoDate << "03/09/25" << "07" << "03/09/13" << "03/09/25";
    // Six digits are read as a full date and kept as typed, and only the blank to box is filled.
    QTest::newRow("full date stays")        << "03/09/20" << kNoDate << kNoDate << "030510" << "03/05/10" << "03/09/20";
    QTest::newRow("year 95 stays")          << "03/09/20" << kNoDate << kNoDate << "950101" << "95/01/01" << "03/09/20";
    // Leaving the box untouched fills neither box.
    QTest::newRow("untouched box")          << "03/09/20" << kNoDate << kNoDate << "" << kNoDate << kNoDate;
    // A single digit is not taken as a count. The text stays as typed and the to box stays blank.
    QTest::newRow("digit then blank")       << "03/09/20" << kNoDate << kNoDate << "7" << "7 /  /  " << kNoDate;
    // clang-format on
}

void TestDateRange::leavingFromBox()
{
    QFETCH(QString, working);
    QFETCH(QString, presetFrom);
    QFETCH(QString, presetTo);
    QFETCH(QString, typed);
    QFETCH(QString, from);
    QFETCH(QString, to);

    DateRangeDialog dlg([working] { return working; });
    dlg.setRange(presetFrom, presetTo);
    QVERIFY(showActive(dlg));
    QCOMPARE(QApplication::focusWidget(), dlg.m_fromBox);
    type(typed);
    press(Qt::Key_Return);

    QCOMPARE(dlg.fromText(), from);
    QCOMPARE(dlg.toText(), to);
    // Return in the from box moves the cursor to the to box.
    QCOMPARE(QApplication::focusWidget(), dlg.m_toBox);
    QVERIFY2(dlg.isVisible(), "leaving the from box does not close the dialog");
}

void TestDateRange::closing_data()
{
    // fromToBox says whether Return is first pressed to move into the to box. action is what
    // closes the dialog, and confirmed is the expected ask() result.
    QTest::addColumn<bool>("fromToBox");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("confirmed");

    QTest::newRow("Enter leaves the to box") << true << "enter" << true;
    QTest::newRow("Shift+Enter leaves the to box") << true << "shift+enter" << true;
    QTest::newRow("Esc in the to box") << true << "esc" << false;
    // Pressing the mouse on the button leaves the to box first, which confirms.
    QTest::newRow("cancel clicked from the to box") << true << "cancel" << true;
    QTest::newRow("cancel clicked from the from box") << false << "cancel" << false;
    QTest::newRow("OK clicked from the from box") << false << "ok" << true;
    QTest::newRow("Esc in the from box") << false << "esc" << false;
}

void TestDateRange::closing()
{
    QFETCH(bool, fromToBox);
    QFETCH(QString, action);
    QFETCH(bool, confirmed);

    DateRangeDialog dlg([] { return QStringLiteral("03/09/20"); });
    // The preset from date is a full date, so leaving the box keeps it. Every row can then expect
    // both texts unchanged.
    dlg.setRange(QStringLiteral("03/09/01"), QStringLiteral("03/09/20"));
    QWidget *boxBeforeAction = nullptr;
    bool stuck = false;
    const bool answer = askWith(
        dlg,
        [&] {
            if (fromToBox)
                press(Qt::Key_Return);
            // Recorded so the test can prove the action happened in the intended box.
            boxBeforeAction = QApplication::focusWidget();
            if (action == QLatin1String("enter"))
                press(Qt::Key_Return);
            else if (action == QLatin1String("shift+enter"))
                press(Qt::Key_Return, Qt::ShiftModifier);
            else if (action == QLatin1String("esc"))
                press(Qt::Key_Escape);
            else if (action == QLatin1String("cancel"))
                QTest::mouseClick(dlg.m_cancelButton, Qt::LeftButton);
            else
                QTest::mouseClick(dlg.m_okButton, Qt::LeftButton);
        },
        &stuck);

    QVERIFY2(!stuck, "the dialog stayed open");
    // QCOMPARE needs both sides to have the same pointer type.
    QCOMPARE(boxBeforeAction, fromToBox ? static_cast<QWidget *>(dlg.m_toBox)
                                        : static_cast<QWidget *>(dlg.m_fromBox));
    QCOMPARE(answer, confirmed);
    QCOMPARE(dlg.fromText(), QStringLiteral("03/09/01"));
    QCOMPARE(dlg.toText(), QStringLiteral("03/09/20"));
}

void TestDateRange::keepsTextsBetweenUses()
{
    QString working = QStringLiteral("03/09/20");
    // working is captured by reference, so changing it later changes what the dialog reads on its
    // next use.
    DateRangeDialog dlg([&working] { return working; });
    bool stuck = false;

    QVERIFY(askWith(
        dlg,
        [] {
            type(QStringLiteral("07"));
            press(Qt::Key_Return);
            press(Qt::Key_Return);
        },
        &stuck));
    QVERIFY(!stuck);
    QCOMPARE(dlg.fromText(), QStringLiteral("03/09/13"));
    QCOMPARE(dlg.toText(), QStringLiteral("03/09/20"));

    // Cancelled: the texts stay as the last use left them, and the cursor starts in the from box.
    QWidget *startedIn = nullptr;
    QVERIFY(!askWith(
        dlg,
        [&] {
            startedIn = QApplication::focusWidget();
            press(Qt::Key_Escape);
        },
        &stuck));
    QVERIFY(!stuck);
    QCOMPARE(startedIn, dlg.m_fromBox);
    QCOMPARE(dlg.fromText(), QStringLiteral("03/09/13"));
    QCOMPARE(dlg.toText(), QStringLiteral("03/09/20"));

    // The working date is read when the box is left, not when the dialog was made; a filled
    // to box is kept.
    working = QStringLiteral("03/09/25");
    QVERIFY(askWith(
        dlg,
        [] {
            type(QStringLiteral("01"));
            press(Qt::Key_Return);
            press(Qt::Key_Return);
        },
        &stuck));
    QVERIFY(!stuck);
    // 25 − 1 gives 03/09/24, even though that falls after the kept to date of 03/09/20.
    QCOMPARE(dlg.fromText(), QStringLiteral("03/09/24"));
    QCOMPARE(dlg.toText(), QStringLiteral("03/09/20"));
}


void TestDateRange::opensAgainAfterEitherClosing_data()
{
    // The first closing, one of Esc, OK or Enter in both boxes, is what must not affect the second
    // use.
    QTest::addColumn<QString>("first");
    QTest::newRow("Esc in the from box") << "esc";
    QTest::newRow("OK clicked from the from box") << "ok";
    QTest::newRow("Enter through both boxes") << "enter";
}

void TestDateRange::opensAgainAfterEitherClosing()
{
    QFETCH(QString, first);
    DateRangeDialog dlg([] { return QStringLiteral("03/09/20"); });
    dlg.setRange(QStringLiteral("03/09/01"), QStringLiteral("03/09/20"));
    bool stuck = false;
    askWith(
        dlg,
        [&] {
            if (first == QLatin1String("esc"))
                press(Qt::Key_Escape);
            else if (first == QLatin1String("ok"))
                QTest::mouseClick(dlg.m_okButton, Qt::LeftButton);
            else {
                press(Qt::Key_Return);
                press(Qt::Key_Return);
            }
        },
        &stuck);
    QVERIFY(!stuck);

    // The next opening waits for the clerk, in the from box, and Esc cancels it.
    bool hung = false;
    // Armed before the second ask(): if that ask() is still waiting after 2 seconds, the dialog is
    // rejected and hung is set.
    endStuckLoop(dlg, &hung);
    QWidget *startedIn = nullptr;
    const bool answer = askWith(
        dlg,
        [&] {
            startedIn = QApplication::focusWidget();
            press(Qt::Key_Escape);
        },
        &stuck);
    QVERIFY2(!hung, "the dialog confirmed itself while opening");
    QVERIFY(!stuck);
    QCOMPARE(startedIn, static_cast<QWidget *>(dlg.m_fromBox));
    QVERIFY(!answer);
}

QTEST_MAIN(TestDateRange)
#include "tst_daterange.moc"
