/*
 * Builds a dialog with one radio button per kind, listed in the order of the Kind values, so a
 * button's position in m_buttons and its Kind are the same number. Callers hide the kinds they do
 * not offer with showOnly, which also selects and focuses the first shown button. Up and Down then
 * step through the shown buttons only, wrapping at either end, and Enter accepts. After the dialog
 * is accepted, selected and chosenText read the checked button.
 */
#include "ledgerkindpicker.h"

#include "vocabulary.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

LedgerKindPicker::LedgerKindPicker(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("LedgerKindPicker"));
    setWindowTitle(QStringLiteral("انتخاب نوع دريافتي - پرداخت"));
    setLayoutDirection(Qt::RightToLeft);
    namespace V = Vocab::TypePar;
    // These are eleven texts, one for each Kind value before KindCount. The list order must match
    // the enum, because position i becomes Kind(i). Sundry's text appears at both the Sundry and
    // the Sundry2 positions.
    const QStringList texts = {V::CashReceipt,
                               V::CashPayment,
                               V::TransferReceipt,
                               V::TransferPayment,
                               V::ChequeReceipt,
                               V::ChequePayment,
                               V::ChequeSpent,
                               V::Sundry,
                               QStringLiteral("جمع فاكتور فروش"),
                               QStringLiteral("الباقي فاكتور فروش"),
                               V::Sundry};
    auto *layout = new QVBoxLayout(this);
    auto *group = new QButtonGroup(this);
    for (int i = 0; i < texts.size(); ++i) {
        auto *b = new QRadioButton(texts[i], this);
        b->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        group->addButton(b, i);
        layout->addWidget(b);
        m_buttons.append(b);
    }
    // The first button starts checked, so selected() is not -1 even before showOnly is called.
    m_buttons.first()->setChecked(true);
    auto *hints = new QHBoxLayout;
    hints->addWidget(new QLabel(QStringLiteral("انتخاب ( Enter )"), this));
    hints->addStretch();
    hints->addWidget(new QLabel(QStringLiteral("انصراف ( Esc )"), this));
    layout->addLayout(hints);
}

QList<LedgerKindPicker::Kind> LedgerKindPicker::ledgerKinds()
{
    return {CashReceipt,   CashPayment,   TransferReceipt, TransferPayment,
            ChequeReceipt, ChequePayment, ChequeSpent,     Sundry};
}

void LedgerKindPicker::showOnly(const QList<Kind> &kinds)
{
    bool first = true;
    for (int i = 0; i < m_buttons.size(); ++i) {
        const bool shown = kinds.contains(Kind(i));
        m_buttons[i]->setVisible(shown);
        if (shown && first) {
            m_buttons[i]->setChecked(true);
            m_buttons[i]->setFocus();
            first = false;
        }
    }
    adjustSize();
}

int LedgerKindPicker::selected() const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->isChecked())
            return i;
    return -1;
}

QString LedgerKindPicker::chosenText() const
{
    const int i = selected();
    return i < 0 ? QString() : m_buttons[i]->text();
}

void LedgerKindPicker::move(int step)
{
    int i = selected();
    for (int n = 0; n < m_buttons.size(); ++n) {
        // Adding the button count before the modulo keeps the index non-negative when stepping up:
        // with 11 buttons, step -1 from position 0 gives (0 - 1 + 11) % 11 = 10. The loop tries
        // each position at most once, so when no button is shown nothing changes.
        i = (i + step + m_buttons.size()) % m_buttons.size();
        if (!m_buttons[i]->isHidden()) {
            m_buttons[i]->setChecked(true);
            m_buttons[i]->setFocus();
            return;
        }
    }
}

void LedgerKindPicker::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        move(-1);
        return;
    case Qt::Key_Down:
        move(1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}
