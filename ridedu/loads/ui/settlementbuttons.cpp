#include "settlementbuttons.h"

#include "settlementtext.h"

QPushButton *SettlementButtons::make(const QString &text, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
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
