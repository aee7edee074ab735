/*
 * Shows a keypad calculator dialog that passes every key or button press to a CalculatorEngine and
 * then redraws the display from the engine's text. Each key is a QAction with window-wide
 * shortcuts. buildUi stores the on-screen buttons in m_buttons by action name, and buildKeys
 * connects each button to its action's trigger, so a click and a key run the same code; buildUi
 * must therefore run first. The clipboard defaults to the owned SystemClipboard. Ctrl+V pastes
 * from it, and closing the dialog by any route writes the display to it. Each show clears the
 * engine.
 */
#include "calculatorwindow.h"

#include "systemclipboard.h"
#include "windowcontext.h"

#include <QAction>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
using Op = CalculatorEngine::Op;

// Persian digits come from the number row once the program has switched the keyboard to
// Persian; the keypad keeps sending Latin ones.
constexpr int kPersianZero = 0x06F0;
// The key code of the Arabic decimal separator, accepted for the point with the keypad modifier.
constexpr int kArabicDecimalSeparator = 0x066B;
// The display's starting point size; refresh shrinks it from here for long texts.
constexpr int kDisplayPointSize = 20;
} // namespace

CalculatorWindow::CalculatorWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_system(std::make_unique<SystemClipboard>()), m_clipboard(m_system.get())
{
    Q_UNUSED(context);
    buildUi();
    buildKeys();
    refresh();
}

CalculatorWindow::~CalculatorWindow() = default;

void CalculatorWindow::setClipboard(TextClipboard *clipboard)
{
    // Passing null restores the owned system clipboard, so m_clipboard never holds null.
    m_clipboard = clipboard ? clipboard : m_system.get();
}

QToolButton *CalculatorWindow::makeButton(const QString &text, const QString &actionName)
{
    auto *b = new QToolButton(this);
    // The button name drops the first three characters of the action name; for example, "ActPlus"
    // gives "BtnPlus".
    b->setObjectName(QStringLiteral("Btn") + actionName.mid(3));
    b->setText(text);
    b->setFocusPolicy(Qt::NoFocus); // keys belong to the window, never to a focused button
    b->setMinimumSize(52, 44);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont f = b->font();
    f.setPointSize(14);
    f.setBold(true);
    b->setFont(f);
    // buildKeys finds buttons here by action name, so each button's name must match its Key name
    // exactly.
    m_buttons.insert(actionName, b);
    return b;
}

void CalculatorWindow::buildUi()
{
    setWindowTitle(QStringLiteral("ماشين حساب"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_display = new QLabel(this);
    m_display->setObjectName(QStringLiteral("display"));
    // Numbers read left to right; a right-to-left label would put a minus sign after them.
    m_display->setLayoutDirection(Qt::LeftToRight);
    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameShape(QFrame::Panel);
    m_display->setFrameShadow(QFrame::Sunken);
    m_display->setAutoFillBackground(true);
    m_display->setStyleSheet(QStringLiteral("background: #f4f8ec; padding: 4px;"));
    m_display->setFixedHeight(52);
    m_display->setTextInteractionFlags(Qt::NoTextInteraction);

    // The keys sit as on a keypad, whatever the direction of the window.
    auto *pad = new QWidget(this);
    pad->setLayoutDirection(Qt::LeftToRight);
    auto *grid = new QGridLayout(pad);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    grid->addWidget(makeButton(QStringLiteral("C"), QStringLiteral("ActClear")), 0, 0);
    grid->addWidget(makeButton(QStringLiteral("←"), QStringLiteral("ActBack")), 0, 1);
    grid->addWidget(makeButton(QStringLiteral("÷"), QStringLiteral("ActDivide")), 0, 2);
    grid->addWidget(makeButton(QStringLiteral("×"), QStringLiteral("ActTimes")), 0, 3);
    // Digits fill grid rows 1 to 3 and columns 0 to 2 from the top. For example, r = 0 and c = 0
    // puts 7 at row 1, column 0.
    const int digitRows[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const QString d = QString::number(digitRows[r][c]);
            grid->addWidget(makeButton(d, QStringLiteral("Act") + d), r + 1, c);
        }
    }
    grid->addWidget(makeButton(QStringLiteral("-"), QStringLiteral("ActMinus")), 1, 3);
    grid->addWidget(makeButton(QStringLiteral("+"), QStringLiteral("ActPlus")), 2, 3);
    // "=" spans rows 3 and 4 of column 3, and "0" spans columns 0 and 1 of row 4.
    grid->addWidget(makeButton(QStringLiteral("="), QStringLiteral("ActEquals")), 3, 3, 2, 1);
    grid->addWidget(makeButton(QStringLiteral("0"), QStringLiteral("Act0")), 4, 0, 1, 2);
    grid->addWidget(makeButton(QStringLiteral("."), QStringLiteral("ActPoint")), 4, 2);

    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(m_display);
    layout->addWidget(pad);
    // 4 × 52 + 3 × 4 = 220 pixels: four minimum-width keys plus the three 4-pixel gaps between
    // them.
    m_display->setFixedWidth(4 * 52 + 3 * 4);
}

void CalculatorWindow::buildKeys()
{
    struct Key {
        QString name;
        QList<QKeySequence> keys;
        std::function<void()> run;
    };
    // Each digit answers both the Latin key and the Persian digit; for example, d = 5 gives
    // Qt::Key_5 and 0x06F5.
    auto digitKey = [this](int d) {
        return Key{QStringLiteral("Act%1").arg(d),
                   {QKeySequence(Qt::Key(Qt::Key_0 + d)), QKeySequence(Qt::Key(kPersianZero + d))},
                   [this, d] {
                       m_engine.digit(d);
                       refresh();
                   }};
    };
    // Ctrl+0 adds two zeros and Alt+0 adds three, each from either the Latin or the Persian zero.
    auto zeroKey = [this](const QString &name, Qt::Modifier modifier, int count) {
        return Key{
            name,
            {QKeySequence(modifier | Qt::Key_0), QKeySequence(modifier | Qt::Key(kPersianZero))},
            [this, count] {
                m_engine.zeros(count);
                refresh();
            }};
    };
    auto opKey = [this](const QString &name, QList<QKeySequence> keys, Op op) {
        return Key{name, std::move(keys), [this, op] {
                       m_engine.operation(op);
                       refresh();
                   }};
    };
    QList<Key> keys;
    for (int d = 1; d <= 9; ++d)
        keys << digitKey(d);
    // Zero goes through zeros(1), not through digit(0).
    keys << Key{QStringLiteral("Act0"),
                {QKeySequence(Qt::Key_0), QKeySequence(Qt::Key(kPersianZero))},
                [this] {
                    m_engine.zeros(1);
                    refresh();
                }}
         << zeroKey(QStringLiteral("Act00"), Qt::CTRL, 2)
         << zeroKey(QStringLiteral("Act000"), Qt::ALT, 3)
         << Key{QStringLiteral("ActPoint"),
                {QKeySequence(Qt::KeypadModifier | Qt::Key_Period),
                 QKeySequence(Qt::KeypadModifier | Qt::Key_Comma),
                 QKeySequence(Qt::KeypadModifier | Qt::Key(kArabicDecimalSeparator))},
                [this] { run(&CalculatorEngine::point); }}
         << opKey(QStringLiteral("ActPlus"),
                  {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::SHIFT | Qt::Key_Plus),
                   QKeySequence(Qt::SHIFT | Qt::Key_Equal)},
                  Op::Plus)
         << opKey(QStringLiteral("ActMinus"), {QKeySequence(Qt::Key_Minus)}, Op::Minus)
         << opKey(QStringLiteral("ActTimes"),
                  {QKeySequence(Qt::Key_Asterisk), QKeySequence(Qt::SHIFT | Qt::Key_Asterisk),
                   QKeySequence(Qt::SHIFT | Qt::Key_8)},
                  Op::Times)
         << opKey(QStringLiteral("ActDivide"), {QKeySequence(Qt::Key_Slash)}, Op::Divide)
         << Key{QStringLiteral("ActEquals"),
                {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter),
                 QKeySequence(Qt::Key_Equal)},
                [this] { run(&CalculatorEngine::equals); }}
         // C and Q clear on the Persian layout too, where those keys send ز and ض.
         << Key{QStringLiteral("ActClear"),
                {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_C), QKeySequence(Qt::Key_Q),
                 QKeySequence(Qt::Key(0x0632)), QKeySequence(Qt::Key(0x0636))},
                [this] { run(&CalculatorEngine::clear); }}
         << Key{QStringLiteral("ActBack"),
                {QKeySequence(Qt::Key_Backspace)},
                [this] { run(&CalculatorEngine::backspace); }}
         << Key{QStringLiteral("ActPaste"),
                {QKeySequence(Qt::CTRL | Qt::Key_V)},
                [this] { paste(); }}
         << Key{QStringLiteral("ActClose"), {QKeySequence(Qt::Key_Escape)}, [this] { reject(); }};

    // Window-context shortcuts work whichever child has focus. Act00, Act000, ActPaste and
    // ActClose have no button, so m_buttons.value gives null for them and they stay keyboard-only.
    for (const Key &k : std::as_const(keys)) {
        auto *action = new QAction(this);
        action->setObjectName(k.name);
        action->setShortcuts(k.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, k.run);
        addAction(action);
        if (QToolButton *b = m_buttons.value(k.name))
            connect(b, &QToolButton::clicked, action, &QAction::trigger);
    }
}

// Runs one argument-less engine member through the pointer, then redraws.
void CalculatorWindow::run(void (CalculatorEngine::*key)())
{
    (m_engine.*key)();
    refresh();
}

void CalculatorWindow::paste()
{
    // The display is redrawn only when the engine accepts the pasted text.
    if (m_engine.paste(m_clipboard->text()))
        refresh();
}

void CalculatorWindow::refresh()
{
    const QString text = m_engine.display();
    // Long results shrink the digits rather than hide some of them.
    QFont f = m_display->font();
    f.setPointSize(kDisplayPointSize);
    // The room for the text is the label's width less 12 pixels of margin.
    const int room = m_display->width() - 12;
    // The size drops one point at a time, from 20 down to 8 at the least. A text still too wide at
    // 8 points stays at 8.
    while (f.pointSize() > 8 && QFontMetrics(f).horizontalAdvance(text) > room)
        f.setPointSize(f.pointSize() - 1);
    m_display->setFont(f);
    m_display->setText(text);
}

void CalculatorWindow::showEvent(QShowEvent *event)
{
    // The engine is cleared before the base show and the centring, so every opening starts from a
    // clear display.
    m_engine.clear();
    refresh();
    QDialog::showEvent(event);
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void CalculatorWindow::done(int result)
{
    // This runs for accept, for Esc through reject and for any other done call, so the last
    // display text reaches the clipboard whenever the dialog closes.
    m_clipboard->setText(m_engine.display());
    QDialog::done(result);
}
