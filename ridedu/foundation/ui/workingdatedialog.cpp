/*
 * Builds a small right-to-left dialog with one question label and one date box; confirm is the
 * default button, so Enter accepts. setTexts retitles the dialog for other uses, and the
 * constructor starts it with the cheque texts of WorkingDateChange. ask runs it modally and
 * returns true only on confirm, while dateText and setDateText pass straight through to the date
 * box.
 */
#include "workingdatedialog.h"

#include "dateedit.h"
#include "workingdatechange.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

WorkingDateDialog::WorkingDateDialog(QWidget *parent) : QDialog(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    m_questionLabel = new QLabel(this);
    m_dateBox = new DateEdit(this);
    m_dateBox->setObjectName(QStringLiteral("dateBox"));
    m_okButton = new QPushButton(QStringLiteral("تائيد"), this);
    m_okButton->setDefault(true);
    m_cancelButton = new QPushButton(QStringLiteral("انصراف"), this);
    // With this off, pressing Enter while cancel has focus still goes to the default confirm
    // button and does not cancel.
    m_cancelButton->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addWidget(m_questionLabel);
    row->addWidget(m_dateBox);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    setTexts(WorkingDateChange::kChequeCaption, WorkingDateChange::kChequeLabel);
}

void WorkingDateDialog::setTexts(const QString &caption, const QString &label)
{
    setWindowTitle(caption);
    m_questionLabel->setText(label);
}

QString WorkingDateDialog::dateText() const
{
    return m_dateBox->dateText();
}

void WorkingDateDialog::setDateText(const QString &text)
{
    m_dateBox->setDateText(text);
}

bool WorkingDateDialog::ask()
{
    // Any close other than confirm, Escape included, counts as a refusal.
    return exec() == QDialog::Accepted;
}

void WorkingDateDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The box comes preselected, so typing replaces the old date.
    m_dateBox->setFocus(Qt::TabFocusReason);
    m_dateBox->selectAll();
}
