/*
 * Shows a small modal dialog with one label and one DateEdit above confirm and cancel buttons, and
 * hands the entered date back to the caller. The constructor applies the cheque-collection texts
 * from WorkingDateChange, so a caller that wants other wording must call setTexts after
 * construction and before ask. ask runs the dialog modally, and dateText and setDateText read and
 * write the date box directly.
 */
#include "tfrmdatevosolcheck.h"

#include "dateedit.h"
#include "workingdatechange.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFrmDAteVosoLCheck::TFrmDAteVosoLCheck(QWidget *parent) : QDialog(parent)
{
    setLayoutDirection(Qt::RightToLeft);
    Label1 = new QLabel(this);
    MaskEdit1 = new DateEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    BtnOk = new QPushButton(QStringLiteral("تائيد"), this);
    // Enter anywhere in the dialog presses confirm. Cancel is not auto-default, so it cannot take
    // over Enter just because it has focus.
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(QStringLiteral("انصراف"), this);
    BtnCancel->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(MaskEdit1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setTexts(WorkingDateChange::kChequeCaption, WorkingDateChange::kChequeLabel);
}

void TFrmDAteVosoLCheck::setTexts(const QString &caption, const QString &label)
{
    setWindowTitle(caption);
    Label1->setText(label);
}

QString TFrmDAteVosoLCheck::dateText() const { return MaskEdit1->dateText(); }

void TFrmDAteVosoLCheck::setDateText(const QString &text) { MaskEdit1->setDateText(text); }

// Returns true only when the dialog was accepted. Cancel, Esc or closing the window all give
// false.
bool TFrmDAteVosoLCheck::ask() { return exec() == QDialog::Accepted; }

void TFrmDAteVosoLCheck::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The box comes preselected, so typing replaces the old date.
    MaskEdit1->setFocus(Qt::TabFocusReason);
    MaskEdit1->selectAll();
}
