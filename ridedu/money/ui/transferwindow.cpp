/*
 * Base of the transfer dialogs. It owns the date and amount boxes, builds code boxes that look up
 * and show a name when left, and runs the store command. Subclasses build their boxes with
 * addCodeBox, addTextBox and addRow, set the entry order, then call finish once. The pure virtuals
 * clearBoxes, check, write, questionTitle and codeBoxFor supply their part. openNew resets every
 * box and runs the dialog modally. store checks, asks a three-way question, writes only on Yes and
 * closes on Yes or No.
 */
#include "transferwindow.h"

#include "boothdata.h"
#include "dateedit.h"
#include "enternavigation.h"
#include "keyboardlayout.h"
#include "leavewatcher.h"
#include "numbervalidator.h"
#include "prompter.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TransferWindow::TransferWindow(const WindowContext &context, const QString &title, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    // The pickers are built here but held in a public member, so they can be replaced after
    // construction.
    pickers = CashPagePickers::windows(context, this);

    m_dateBox = new DateEdit(this);
    m_dateBox->setObjectName(QStringLiteral("dateBox"));
    // An empty date is filled with the working date when the box is left, the same fallback date()
    // uses.
    LeaveWatcher::watch(m_dateBox, [this] {
        if (m_dateBox->isEmptyDate())
            m_dateBox->setDateText(m_context.workingDateText());
    });
    m_amountBox = new QLineEdit(this);
    m_amountBox->setObjectName(QStringLiteral("amountBox"));
    // An empty rule is passed, so the amount box follows NumberValidator's default rule.
    m_amountBox->setValidator(new NumberValidator({}, m_amountBox));

    addWindowKey(this, "ActStore", QKeySequence(Qt::Key_F2), [this] { store(); });
    // The calculator is optional in the context; without one F7 does nothing.
    addWindowKey(this, "ActCalculator", QKeySequence(Qt::Key_F7), [this] {
        if (m_context.openCalculator)
            m_context.openCalculator();
    });
    EnterNavigation::install(this);
}

int TransferWindow::CodeBox::value() const
{
    // toInt returns 0 for text that is not a whole number, so an unreadable code is looked up as
    // 0.
    return normalizeDigits(code->text()).trimmed().toInt();
}

TransferWindow::CodeBox TransferWindow::addCodeBox(int digits,
                                                   std::function<std::optional<QString>(int)> name,
                                                   std::function<std::optional<int>()> pick,
                                                   const QString &unknown, bool clearUnknown)
{
    CodeBox box;
    box.code = new QLineEdit(this);
    NumberValidator::Rule rule;
    rule.wholeDigits = digits;
    rule.decimals = 0;
    rule.amount = false;
    // Up to digits whole digits and no decimals are accepted, so a code longer than its kind
    // allows can't be typed.
    box.code->setValidator(new NumberValidator(rule, box.code));
    box.name = new QLineEdit(this);
    box.name->setReadOnly(true);
    // The name box only shows the lookup; with NoFocus the cursor never lands on it.
    box.name->setFocusPolicy(Qt::NoFocus);
    // The lambda holds copies of the two box pointers and both functions, so the check still works
    // after addCodeBox returns.
    LeaveWatcher::watch(box.code, [this, box, name, pick, unknown, clearUnknown] {
        codeLeft(box, name, pick, unknown, clearUnknown);
    });
    return box;
}

void TransferWindow::codeLeft(CodeBox box, const std::function<std::optional<QString>(int)> &name,
                              const std::function<std::optional<int>()> &pick,
                              const QString &unknown, bool clearUnknown)
{
    // Leaving an empty code opens the picker. A cancelled pick, or a picked code that name can't
    // find, clears the name and keeps the cursor in the code box.
    if (box.code->text().trimmed().isEmpty()) {
        const std::optional<int> chosen = pick ? pick() : std::nullopt;
        const std::optional<QString> found = chosen ? name(*chosen) : std::nullopt;
        if (!found) {
            box.name->clear();
            box.code->setFocus(Qt::OtherFocusReason);
            return;
        }
        // The picked code is written back so the code and the name shown agree.
        box.code->setText(QString::number(*chosen));
        box.name->setText(*found);
        return;
    }
    // A typed code is looked up by value, so 0012 is looked up as 12.
    if (const std::optional<QString> found = name(box.value())) {
        box.name->setText(*found);
        return;
    }
    // An unknown code is reported and its name cleared; the code is kept or cleared by
    // clearUnknown, and the cursor returns to it either way.
    m_context.prompter->inform(unknown);
    box.name->clear();
    if (clearUnknown)
        box.code->clear();
    box.code->setFocus(Qt::OtherFocusReason);
}

QLineEdit *TransferWindow::addTextBox(int maxLength)
{
    auto *box = new QLineEdit(this);
    box->setMaxLength(maxLength);
    return box;
}

void TransferWindow::addRow(QGridLayout *grid, const QString &caption, QWidget *box,
                            QWidget *beside)
{
    // rowCount is read before adding, so each call puts its caption in column 0, box in 1 and
    // beside in 2 on a row below those already there.
    const int row = grid->rowCount();
    grid->addWidget(new QLabel(caption, this), row, 0);
    grid->addWidget(box, row, 1);
    if (beside)
        grid->addWidget(beside, row, 2);
}

void TransferWindow::setEntryOrder(const QList<QWidget *> &boxes)
{
    // Each neighbouring pair is linked, so n boxes make n-1 links and fewer than two make none.
    for (int i = 0; i + 1 < boxes.size(); ++i)
        setTabOrder(boxes.at(i), boxes.at(i + 1));
}

QWidget *TransferWindow::boxFor(Transfers::Box box) const
{
    // Date and amount are answered here; any other Box goes to the subclass's codeBoxFor, and a
    // null answer leaves focus where it is.
    if (box == Transfers::Box::Date)
        return m_dateBox;
    if (box == Transfers::Box::Amount)
        return m_amountBox;
    return codeBoxFor(box);
}

void TransferWindow::finish(QGridLayout *boxes)
{
    m_storeButton = new QPushButton(QStringLiteral("ثبت (F2)"), this);
    m_storeButton->setObjectName(QStringLiteral("storeButton"));
    auto *cancel = new QPushButton(QStringLiteral("انصراف"), this);
    connect(m_storeButton, &QPushButton::clicked, this, &TransferWindow::store);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton *b : {m_storeButton, cancel}) {
        // autoDefault off keeps Enter in a box from pressing a button of the dialog.
        b->setAutoDefault(false);
        // A click leaves the box being typed without its leaving check; storing checks all.
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    // The layout is set on the dialog itself; Qt won't set a second layout on the same widget, so
    // finish must run once.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addLayout(buttons);
}

void TransferWindow::openNew()
{
    // Subclass boxes are cleared first, then the shared date and amount; the keyboard layout is
    // chosen before exec blocks.
    clearBoxes();
    m_dateBox->clearDate();
    m_amountBox->clear();
    m_dateBox->setFocus(Qt::OtherFocusReason);
    selectPersianKeyboard();
    exec();
}

QString TransferWindow::date() const
{
    return m_dateBox->isEmptyDate() ? m_context.workingDateText() : m_dateBox->dateText();
}

std::optional<Money> TransferWindow::amount() const
{
    const QString typed = m_amountBox->text().trimmed();
    // An empty box gives no amount; otherwise the result is whatever Money::parse gives for the
    // trimmed text.
    if (typed.isEmpty())
        return std::nullopt;
    return Money::parse(typed);
}

void TransferWindow::store()
{
    const Transfers::Refusal refusal = check();
    // A refusal shows its message and moves focus to the box it names, leaving the dialog open.
    if (refusal.refused()) {
        m_context.prompter->inform(refusal.message);
        if (QWidget *box = boxFor(refusal.box))
            box->setFocus(Qt::OtherFocusReason);
        return;
    }
    Prompter::Message question;
    question.icon = Prompter::Icon::Information;
    question.title = questionTitle();
    question.text = Transfers::Question;
    question.buttons = Prompter::Yes | Prompter::No | Prompter::Cancel;
    question.defaultButton = Prompter::Yes;
    const Prompter::Button answer = m_context.prompter->show(question);
    // Cancel returns to the dialog with everything kept; No closes it without writing.
    if (answer == Prompter::Cancel)
        return;
    if (answer == Prompter::Yes) {
        const bool written = write();
        m_context.prompter->inform(written ? Transfers::Stored : Transfers::NotStored);
        // Only a write that succeeded requeries the ledger, so it shows the new rows.
        if (written)
            m_context.booth->ledger->requery();
    }
    accept();
}
