/*
 * Drives a CalculatorWindow with simulated key presses and button clicks, then checks what its
 * display shows. init() builds a fresh window and shows it active before each test, and cleanup()
 * deletes it after, so no test inherits another's pending operation. The window is given an
 * in-memory clipboard rather than the system one. Key sequences are written as space-separated
 * tokens: pressOf() turns each token into a Qt key plus modifiers, and type() sends the tokens to
 * the window in order.
 */
#include "calculatorwindow.h"
#include "prompter.h"
#include "textclipboard.h"
#include "windowcontext.h"

#include <QApplication>
#include <QLabel>
#include <QToolButton>
#include <QtTest>

namespace
{
// Keeps the clipboard text in a plain member. Tests can then preset what a paste reads and inspect
// what closing the window wrote.
class MemoryClipboard : public TextClipboard
{
public:
    QString text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }

private:
    QString m_text;
};

// One key event to send. key is a Qt key code, or for a Persian digit its Unicode code point, and
// modifiers go with it.
struct Press {
    int key;
    Qt::KeyboardModifiers modifiers;
};

// Tokens of the key tables: "k" marks the keypad, "S" Shift, "^" Ctrl, "!" Alt.
Press pressOf(const QString &token)
{
    // Tokens whose key cannot be read from a trailing digit. They are looked up first, so "." and
    // "k." never reach the digit fallback below.
    static const QHash<QString, Press> named = {
        {QStringLiteral("k."), {Qt::Key_Period, Qt::KeypadModifier}},
        {QStringLiteral("."), {Qt::Key_Period, Qt::NoModifier}},
        {QStringLiteral("k+"), {Qt::Key_Plus, Qt::KeypadModifier}},
        {QStringLiteral("S="), {Qt::Key_Equal, Qt::ShiftModifier}},
        {QStringLiteral("S+"), {Qt::Key_Plus, Qt::ShiftModifier}},
        {QStringLiteral("k-"), {Qt::Key_Minus, Qt::KeypadModifier}},
        {QStringLiteral("-"), {Qt::Key_Minus, Qt::NoModifier}},
        {QStringLiteral("k*"), {Qt::Key_Asterisk, Qt::KeypadModifier}},
        {QStringLiteral("S8"), {Qt::Key_8, Qt::ShiftModifier}},
        {QStringLiteral("S*"), {Qt::Key_Asterisk, Qt::ShiftModifier}},
        {QStringLiteral("k/"), {Qt::Key_Slash, Qt::KeypadModifier}},
        {QStringLiteral("/"), {Qt::Key_Slash, Qt::NoModifier}},
        {QStringLiteral("Ent"), {Qt::Key_Return, Qt::NoModifier}},
        {QStringLiteral("kEnt"), {Qt::Key_Enter, Qt::KeypadModifier}},
        {QStringLiteral("="), {Qt::Key_Equal, Qt::NoModifier}},
        {QStringLiteral("Del"), {Qt::Key_Delete, Qt::NoModifier}},
        {QStringLiteral("C"), {Qt::Key_C, Qt::NoModifier}},
        {QStringLiteral("Q"), {Qt::Key_Q, Qt::NoModifier}},
        {QStringLiteral("BS"), {Qt::Key_Backspace, Qt::NoModifier}},
    };
    if (named.contains(token))
        return named.value(token);
    // Any other token is a digit with prefix modifiers. For "^k0", the last character '0' gives
    // Qt::Key_0, and the loop over "^k" adds ControlModifier and KeypadModifier. Tokens come from
    // a split that skips empty parts, so back() always has a character.
    const QChar last = token.back();
    const int digit = last.digitValue();
    // A Persian digit keeps its own code point as the key, so the window receives the Persian
    // character rather than the Latin digit of the same value.
    const bool persian = last.unicode() >= 0x06F0 && last.unicode() <= 0x06F9;
    const int key = persian ? last.unicode() : Qt::Key_0 + digit;
    Qt::KeyboardModifiers mods;
    // Only 'k', '^' and '!' are read here and other prefix characters are ignored. That is why
    // every Shift token is listed in the table above.
    for (QChar c : token.chopped(1)) {
        if (c == QLatin1Char('k'))
            mods |= Qt::KeypadModifier;
        else if (c == QLatin1Char('^'))
            mods |= Qt::ControlModifier;
        else if (c == QLatin1Char('!'))
            mods |= Qt::AltModifier;
    }
    return {key, mods};
}

// Splits on single spaces, skipping empty parts so doubled blanks do nothing, and clicks each
// token on w in order.
void type(QWidget &w, const QString &tokens)
{
    for (const QString &t : tokens.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const Press p = pressOf(t);
        if (p.key > 0xff) // Persian digits: keyClick takes Latin keys only
            QTest::sendKeyEvent(QTest::Click, &w, Qt::Key(p.key), QString(QChar(p.key)),
                                p.modifiers);
        else
            QTest::keyClick(&w, Qt::Key(p.key), p.modifiers);
    }
}

// Shows and activates the widget, then waits until the window system reports it active. It returns
// false if that does not happen within QTest's default wait, so callers can fail instead of typing
// into an inactive window.
bool showActive(QWidget &w)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}
} // namespace

class TestCalculatorWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keys_data();
    void keys();
    void buttonsActAsKeys();
    void closingLeavesDisplayOnClipboard();
    void showingClears();
    void pasteFromClipboard();

private:
    ScriptedPrompter m_prompter;
    WindowContext m_context;
    // Lives as long as the test object and is not reset in init(), so its text carries from one
    // test to the next. pasteFromClipboard therefore sets it before use.
    MemoryClipboard m_clipboard;
    // Owned here: created in init() and deleted in cleanup() for every test function.
    CalculatorWindow *m_calc = nullptr;
};

void TestCalculatorWindow::init()
{
    // The prompter is put into the context before the window is built from it, and the clipboard
    // is injected before the window is shown.
    m_context.prompter = &m_prompter;
    m_calc = new CalculatorWindow(m_context);
    m_calc->setClipboard(&m_clipboard);
    QVERIFY(showActive(*m_calc));
}

void TestCalculatorWindow::cleanup()
{
    delete m_calc;
    m_calc = nullptr;
}

// Each row gives the tokens to type and the exact display text expected afterwards.
void TestCalculatorWindow::keys_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");

    // clang-format off
    QTest::newRow("keypad chain")              << "k2 k+ k3 k* k4 kEnt" << "20";
    QTest::newRow("shift keys for + and *")    << "2 S= 3 S8 4 Ent" << "20";
    QTest::newRow("plus and times characters") << "2 S+ 3 S* 4 =" << "20";
    QTest::newRow("main slash and equals")     << "7 / 2 =" << "3.5";
    QTest::newRow("keypad divide")             << "k9 k/ k3 Ent" << "3";
    QTest::newRow("main and keypad minus")     << "9 - 3 k- 1 Ent" << "5";
    // Expects 125: the first Enter gives 5 × 5 = 25, and the second Enter repeats × 5, giving 125.
    QTest::newRow("repeat constant")           << "5 k* Ent Ent" << "125";
    QTest::newRow("keypad point")              << "k1 k. k5 k+ 1 Ent" << "2.5";
    // Only the keypad point is a decimal point. The number-row "." is dropped, so "1 . 5" reads as
    // 15.
    QTest::newRow("number-row point ignored")  << "1 . 5" << "15";
    // Ctrl with a zero appends two zeros, here to 12 typed in Persian digits. Compare 4 to 400
    // below, while Alt+0 appends three zeros (3 to 3000).
    QTest::newRow("persian digits")            << QString::fromUtf8("۱ ۲ ^۰") << "1200";
    QTest::newRow("ctrl zero")                 << "4 ^0" << "400";
    QTest::newRow("keypad ctrl zero")          << "4 ^k0" << "400";
    QTest::newRow("alt zero")                  << "3 !0" << "3000";
    QTest::newRow("zero on zero")              << "0 0 ^0" << "0";
    // Fifteen digits are typed but fourteen are shown, so the display keeps the first fourteen and
    // ignores the rest.
    QTest::newRow("fourteen digits")           << "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5" << "12345678901234";
    QTest::newRow("backspace")                 << "1 2 0 BS" << "12";
    QTest::newRow("delete clears")             << "9 k+ 1 Del" << "0";
    QTest::newRow("C clears")                  << "9 k+ 1 C 2 Ent" << "2";
    QTest::newRow("Q clears")                  << "9 Q" << "0";
    QTest::newRow("division by zero")          << "5 / 0 Ent" << "0";
    // clang-format on
}

// Checks both displayText() and the visible label, so the accessor and the screen agree. It also
// checks that none of the keys, not even Q or Del, hides the window.
void TestCalculatorWindow::keys()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    type(*m_calc, keys);
    QCOMPARE(m_calc->displayText(), display);
    QCOMPARE(m_calc->m_display->text(), display);
    QVERIFY(m_calc->isVisible());
}

void TestCalculatorWindow::buttonsActAsKeys()
{
    // The list order is the click order, so ActEquals appears twice. QVERIFY2 names any button
    // that cannot be found.
    for (const char *name : {"Act1", "Act2", "ActTimes", "Act3", "ActEquals", "Act0", "ActBack",
                             "ActMinus", "Act6", "ActPoint", "Act5", "ActEquals"}) {
        QToolButton *b = m_calc->button(QString::fromLatin1(name));
        QVERIFY2(b, name);
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QCOMPARE(m_calc->displayText(), QStringLiteral("29.5")); // 12 × 3 = 36, then 36 - 6.5
    QTest::mouseClick(m_calc->button(QStringLiteral("ActClear")), Qt::LeftButton);
    QCOMPARE(m_calc->displayText(), QStringLiteral("0"));
}

void TestCalculatorWindow::closingLeavesDisplayOnClipboard()
{
    // Escape hides the window, and the result shown at that moment is what lands on the injected
    // clipboard.
    type(*m_calc, QStringLiteral("7 / 2 Ent"));
    QTest::keyClick(m_calc, Qt::Key_Escape);
    QVERIFY(!m_calc->isVisible());
    QCOMPARE(m_clipboard.text(), QStringLiteral("3.5"));
}

void TestCalculatorWindow::showingClears()
{
    // close() copies the current entry "4", not the pending sum. Showing the window again resets
    // both the display and the pending "4 +".
    type(*m_calc, QStringLiteral("4 k+ 4"));
    m_calc->close();
    QCOMPARE(m_clipboard.text(), QStringLiteral("4"));
    QVERIFY(showActive(*m_calc));
    QCOMPARE(m_calc->m_display->text(), QStringLiteral("0"));
    type(*m_calc, QStringLiteral("2 Ent"));
    QCOMPARE(m_calc->displayText(), QStringLiteral("2")); // the pending "4 +" is gone
}

void TestCalculatorWindow::pasteFromClipboard()
{
    // The clipboard text carries a thousands separator. The paste becomes 1250, the second
    // operand, so Enter gives 5 + 1250 = 1255.
    m_clipboard.setText(QStringLiteral("1,250"));
    type(*m_calc, QStringLiteral("5 k+"));
    QTest::keyClick(m_calc, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_calc->displayText(), QStringLiteral("1250"));
    type(*m_calc, QStringLiteral("Ent"));
    QCOMPARE(m_calc->displayText(), QStringLiteral("1255"));
}

QTEST_MAIN(TestCalculatorWindow)
#include "tst_calculatorwindow.moc"
