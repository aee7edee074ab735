/*
 * Builds a single row of bold labels that shows a person's name, what is left between him and the
 * booth, and on which side it falls. showPerson takes the sums, shows the balance without its
 * sign, and lets the side word and its colour carry the direction. clear blanks every label and
 * resets the stored amount.
 */
#include "balanceline.h"

#include <QHBoxLayout>
#include <QLabel>

BalanceLine::BalanceLine(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("balanceLine"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QStringLiteral("الباقي حساب---->>"), this));
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("balanceName"));
    m_amountLabel = new QLabel(this);
    m_amountLabel->setObjectName(QStringLiteral("balanceAmount"));
    m_side = new QLabel(this);
    m_side->setObjectName(QStringLiteral("balanceSide"));
    QFont bold = m_side->font();
    bold.setBold(true);
    for (QLabel *l : {m_name, m_amountLabel, m_side}) {
        l->setFont(bold);
        layout->addWidget(l);
    }
    layout->addStretch();
}

QString BalanceLine::sideWord(const PersonBalance::Sums &sums)
{
    // An empty word from PersonBalance means a balance it will not place on a side, so the side
    // label is left blank as well.
    if (PersonBalance::sideWord(sums).isEmpty())
        return QString(); // out of range: "######" alone
    // For example, with bed 500 and bes 300 the person owes 200 and gets the debtor word; with bes
    // 500 and bed 300 he is owed 200.
    if (sums.bes < sums.bed)
        return PersonBalance::DebtorWord;
    if (sums.bes > sums.bed)
        return QStringLiteral("بـسـتـانـكـار");
    return QStringLiteral("صـــفـــر");
}

QColor BalanceLine::sideColour(const PersonBalance::Sums &sums)
{
    if (sums.bes < sums.bed)
        return Qt::red;
    if (sums.bes > sums.bed)
        return Qt::blue;
    return Qt::black;
}

void BalanceLine::showPerson(const QString &name, const PersonBalance::Sums &sums)
{
    // abs() drops the sign, so a balance of -200 is stored and shown as 200.
    m_amount = sums.balance().abs();
    m_name->setText(name);
    m_amountLabel->setText(m_amount.format());
    m_side->setText(sideWord(sums));
    // Only WindowText is changed on a copy of the palette, so the label's other colours stay as
    // they were.
    QPalette p = m_side->palette();
    p.setColor(QPalette::WindowText, sideColour(sums));
    m_side->setPalette(p);
}

void BalanceLine::clear()
{
    // Resets the amount so that amount() does not go on reporting the previous person.
    m_amount = Money();
    m_name->clear();
    m_amountLabel->clear();
    m_side->clear();
}
