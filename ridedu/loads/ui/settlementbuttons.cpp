/*
 * Builds the row of buttons the settlement windows place under their figures, and asks the user
 * for a signed change to the commission. Every button is made without auto-default and without
 * focus, so typing and Enter stay in the boxes.
 */
#include "settlementbuttons.h"

#include "money.h"
#include "prompter.h"
#include "settlementtext.h"

QPushButton *SettlementButtons::make(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // With auto-default off, Enter pressed in a box does not click a button.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

SettlementButtons::SettlementButtons(QWidget *panel, const QString &closeText,
                                     const char *closeName)
    : save(make(SettlementText::BtnSave, "BtnSave", panel)),
      close(make(closeText, closeName, panel)),
      round(make(QStringLiteral(" (F1)"), "BtnRound", panel)),
      up(make(QStringLiteral("+"), "BtnUp", panel)),
      down(make(QStringLiteral("-"), "BtnDown", panel)), row(new QHBoxLayout)
{
    // Their captions are signs; the hints say what they do.
    up->setToolTip(SettlementText::HintAdd);
    down->setToolTip(SettlementText::HintSub);
    for (QPushButton *b : {save, close, round, up, down})
        row->addWidget(b);
    row->addStretch();
}

// The prompt starts at "0". A cancelled question returns nothing without a message. Text
// Money::parse rejects shows InvalidAmount and also returns nothing. Typing 250 on the down button
// returns -250.
std::optional<Money> SettlementButtons::askCommissionChange(Prompter &prompter, bool up)
{
    namespace T = SettlementText;
    const std::optional<QString> typed = prompter.askText(
        up ? T::AddTitle : T::SubTitle, up ? T::AddPrompt : T::SubPrompt, QStringLiteral("0"));
    if (!typed)
        return std::nullopt;
    const std::optional<Money> amount = Money::parse(*typed);
    if (!amount) {
        prompter.error(T::InvalidAmount);
        return std::nullopt;
    }
    return up ? *amount : -*amount;
}
