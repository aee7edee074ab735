/*
 * Tests DateEdit, a field that shows a two-digit year, month and day as YY/MM/DD, with spaces for
 * blanks. It checks what typing, setDateText and clearDate leave in dateText. It checks how the
 * focus reason decides whether incoming focus selects the whole text, and which focus-out reasons
 * emit dateLeft.
 */
#include "dateedit.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{
// keyClicks carries Latin-1 text only; a Persian keyboard sends other characters.
void type(QWidget *widget, const QString &text)
{
    // ASCII characters go through keyClicks. Any other character, such as a Persian digit, is sent
    // as one key event whose key is its code point and whose text is the character.
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(widget, QString(c));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.unicode()), QString(c),
                                Qt::NoModifier);
    }
}
} // namespace

class TestDateEdit : public QObject
{
    Q_OBJECT
private slots:
    void startsEmpty();
    void typing_data();
    void typing();
    void setDateText_data();
    void setDateText();
    void keyboardFocusSelectsAll_data();
    void keyboardFocusSelectsAll();
    void dateLeft_data();
    void dateLeft();
};

void TestDateEdit::startsEmpty()
{
    DateEdit edit;
    QCOMPARE(edit.dateText(), QStringLiteral("  /  /  "));
    QVERIFY(edit.isEmptyDate());
}

void TestDateEdit::typing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("date");
    // Digits fill the slots from left to right past the slashes. Unfilled slots stay blank, and
    // digits beyond the sixth are dropped.
    QTest::newRow("full date") << "850101"
                               << "85/01/01";
    QTest::newRow("year only") << "07"
                               << "07/  /  ";
    // Persian and Arabic-Indic digits are stored as ASCII digits.
    QTest::newRow("persian digits") << QStringLiteral("۸۵۰۱۰۱") << "85/01/01";
    QTest::newRow("arabic-indic digits") << QStringLiteral("٨٥٠١٠١") << "85/01/01";
    // A typed space takes no slot: 8 5 gives 85.
    QTest::newRow("space leaves no blank") << "8 5"
                                           << "85/  /  ";
    QTest::newRow("extra digits dropped") << "85010199"
                                          << "85/01/01";
}

void TestDateEdit::typing()
{
    QFETCH(QString, typed);
    QFETCH(QString, date);
    DateEdit edit;
    type(&edit, typed);
    QCOMPARE(edit.dateText(), date);
    QVERIFY(!edit.isEmptyDate());
}

void TestDateEdit::setDateText_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("date");
    QTest::newRow("full") << "85/01/01"
                          << "85/01/01";
    QTest::newRow("digits only") << "850101"
                                 << "85/01/01";
    QTest::newRow("partial") << "85/  /  "
                             << "85/  /  ";
    QTest::newRow("persian") << QStringLiteral("۸۵/۰۱/۰۱") << "85/01/01";
    QTest::newRow("empty") << ""
                           << "  /  /  ";
}

void TestDateEdit::setDateText()
{
    QFETCH(QString, given);
    QFETCH(QString, date);
    DateEdit edit;
    edit.setDateText(given);
    QCOMPARE(edit.dateText(), date);
    // Feeding dateText back in must give the same text, so the shown form is also accepted as
    // input.
    edit.setDateText(edit.dateText());
    QCOMPARE(edit.dateText(), date);
    edit.clearDate();
    QCOMPARE(edit.dateText(), QStringLiteral("  /  /  "));
    QVERIFY(edit.isEmptyDate());
}

void TestDateEdit::keyboardFocusSelectsAll_data()
{
    // Tab, backtab and programmatic focus select the whole text, so a typed 9 replaces it and
    // leaves 9 in the first slot. Focus by mouse does not select, and the 9 leaves the full date
    // unchanged.
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<QString>("afterTyping9");
    QTest::newRow("tab") << Qt::TabFocusReason << "9 /  /  ";
    QTest::newRow("backtab") << Qt::BacktabFocusReason << "9 /  /  ";
    QTest::newRow("set by enter handler") << Qt::OtherFocusReason << "9 /  /  ";
    QTest::newRow("mouse keeps cursor") << Qt::MouseFocusReason << "85/01/01";
}

void TestDateEdit::keyboardFocusSelectsAll()
{
    QFETCH(Qt::FocusReason, reason);
    QFETCH(QString, afterTyping9);
    DateEdit edit;
    edit.setDateText(QStringLiteral("85/01/01"));
    QFocusEvent focusIn(QEvent::FocusIn, reason);
    QApplication::sendEvent(&edit, &focusIn);
    QTest::keyClick(&edit, '9');
    QCOMPARE(edit.dateText(), afterTyping9);
}

void TestDateEdit::dateLeft_data()
{
    QTest::addColumn<Qt::FocusReason>("reason");
    QTest::addColumn<int>("emitted");
    // dateLeft fires when focus leaves by tab or mouse. It does not fire when a message box takes
    // the window or a popup menu opens.
    QTest::newRow("tab") << Qt::TabFocusReason << 1;
    QTest::newRow("mouse") << Qt::MouseFocusReason << 1;
    QTest::newRow("message box took the window") << Qt::ActiveWindowFocusReason << 0;
    QTest::newRow("context menu") << Qt::PopupFocusReason << 0;
}

void TestDateEdit::dateLeft()
{
    QFETCH(Qt::FocusReason, reason);
    QFETCH(int, emitted);
    DateEdit edit;
    QSignalSpy spy(&edit, &DateEdit::dateLeft);
    QFocusEvent focusOut(QEvent::FocusOut, reason);
    QApplication::sendEvent(&edit, &focusOut);
    QCOMPARE(spy.count(), emitted);
}

// QTEST_MAIN builds a full QApplication, which the widget needs.
QTEST_MAIN(TestDateEdit)
#include "tst_dateedit.moc"
