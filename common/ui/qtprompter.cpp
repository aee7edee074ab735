/*
 * Shows Prompter messages and text prompts as right-to-left Qt dialogs. Each dialog is parented to
 * the given widget while it lives, and otherwise to the active window. show adds only the
 * requested buttons from kButtons, with Persian captions and widths widened to fit them. It sets
 * the default and Escape buttons and maps the clicked standard button back to a Prompter button.
 * askText and askPassword share ask, which returns nullopt when the dialog is not accepted.
 */
#include "qtprompter.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace
{
QMessageBox::Icon iconOf(Prompter::Icon icon)
{
    switch (icon) {
    case Prompter::Icon::Information:
        return QMessageBox::Information;
    case Prompter::Icon::Warning:
        return QMessageBox::Warning;
    case Prompter::Icon::Critical:
        return QMessageBox::Critical;
    case Prompter::Icon::Question:
        return QMessageBox::Question;
    // Any other icon value shows no icon.
    default:
        return QMessageBox::NoIcon;
    }
}

// Pairs each Prompter button bit with its QMessageBox standard button and UTF-8 caption. show
// walks this table both to add the buttons and to map the click back.
struct ButtonText {
    Prompter::Button button;
    QMessageBox::StandardButton standard;
    const char *text;
};

// Persian captions; the Persian keyboard cannot reach the English mnemonics anyway.
const ButtonText kButtons[] = {
    {Prompter::Yes, QMessageBox::Yes, "بله"},
    {Prompter::No, QMessageBox::No, "خير"},
    {Prompter::Ok, QMessageBox::Ok, "تائيد"},
    {Prompter::Cancel, QMessageBox::Cancel, "انصراف"},
};
} // namespace

Prompter::Button QtPrompter::show(const Message &message)
{
    // m_parent is a QPointer, so a deleted parent reads as null and the box falls back to the
    // active window.
    QWidget *parent = m_parent ? m_parent.data() : QApplication::activeWindow();
    QMessageBox box(iconOf(message.icon), message.title, message.text, QMessageBox::NoButton,
                    parent);
    box.setLayoutDirection(Qt::RightToLeft);
    for (const ButtonText &b : kButtons) {
        if (!(message.buttons & b.button))
            continue;
        QPushButton *push = box.addButton(b.standard);
        push->setText(QString::fromUtf8(b.text));
        // The style's own width is for its English captions: make room for the Persian text
        // beside the button's icon, so no caption is cut.
        push->ensurePolished();
        // The icon needs room only when the style gives the button one: its width plus 8 pixels of
        // spacing.
        const int icon = push->icon().isNull() ? 0 : push->iconSize().width() + 8;
        const int margins = 2 * (push->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, push) +
                                 push->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr,
                                                            push));
        // E.g. a 60-pixel caption, a 16-pixel icon (24 with spacing) and margins of 2*(6+2)=16 ask
        // for 60+24+16+24 = 124 pixels. The style's own hint wins when it is larger.
        push->setMinimumWidth(
            qMax(push->sizeHint().width(),
                 push->fontMetrics().horizontalAdvance(push->text()) + icon + margins + 24));
        if (message.defaultButton == b.button)
            box.setDefaultButton(push);
    }
    // Escape answers Cancel when Cancel is offered, and otherwise No.
    if (message.buttons & Cancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (message.buttons & No)
        box.setEscapeButton(QMessageBox::No);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    // Maps the standard button that was clicked back to its Prompter button through the same
    // table.
    for (const ButtonText &b : kButtons) {
        if (b.standard == clicked)
            return b.button;
    }
    // When the click matches no table entry, the answer is Cancel, then No, then Ok, taking the
    // first that the message offered. E.g. a Yes|No box gives No.
    return (message.buttons & Cancel) ? Cancel : (message.buttons & No) ? No : Ok;
}

std::optional<QString> QtPrompter::askText(const QString &title, const QString &label,
                                           const QString &initial)
{
    return ask(title, label, initial, false);
}

std::optional<QString> QtPrompter::askPassword(const QString &title, const QString &label)
{
    return ask(title, label, QString(), true);
}

std::optional<QString> QtPrompter::ask(const QString &title, const QString &label,
                                       const QString &initial, bool hidden)
{
    QWidget *parent = m_parent ? m_parent.data() : QApplication::activeWindow();
    QInputDialog dlg(parent);
    dlg.setLayoutDirection(Qt::RightToLeft);
    dlg.setWindowTitle(title);
    dlg.setLabelText(label);
    dlg.setTextValue(initial);
    if (hidden)
        dlg.setTextEchoMode(QLineEdit::Password);
    dlg.setOkButtonText(QStringLiteral("تائيد"));
    dlg.setCancelButtonText(QStringLiteral("انصراف"));
    // Rejecting or closing the dialog yields nullopt, so an accepted empty text stays distinct
    // from a cancel.
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue();
}
