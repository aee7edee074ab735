/*
 * Asks for one date in a small modal dialog with OK, Cancel and an F1 key that puts the working
 * date in the box. ask() primes the box and runs the dialog, while done() sees every close, OK or
 * Cancel alike, and keeps the dialog up until the date check accepts the box's text.
 */
#include "collectiondatedialog.h"

#include "dateedit.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CollectionDateDialog::CollectionDateDialog(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("CollectionDateDialog"));
    setWindowTitle(QStringLiteral("تعيين تاريخ وصول چك"));
    setLayoutDirection(Qt::RightToLeft);
    m_dateBox = new DateEdit(this);
    m_dateBox->setObjectName(QStringLiteral("dateBox"));
    m_okButton = new QPushButton(QStringLiteral("تاييد"), this);
    m_cancelButton = new QPushButton(QStringLiteral("انصراف"), this);
    m_okButton->setDefault(true);
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("تاريخ وصول چك را وارد كنيد  : "), this));
    row->addWidget(m_dateBox);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(new QLabel(QStringLiteral("F1 تاريخ روز"), this));
    layout->addLayout(buttons);
    addWindowKey(this, "ActToday", QKeySequence(Qt::Key_F1),
                 [this] { m_dateBox->setDateText(m_context.workingDateText()); });
}

std::optional<QString> CollectionDateDialog::ask()
{
    // Primed on each call, so a date typed in an earlier run is not offered again; selecting it
    // all lets the first keystroke replace it.
    m_dateBox->setDateText(m_context.workingDateText());
    m_dateBox->setFocus(Qt::OtherFocusReason);
    m_dateBox->selectAll();
    if (exec() != Accepted)
        return std::nullopt;
    return m_dateBox->dateText();
}

void CollectionDateDialog::done(int result)
{
    // Whichever way it closes, the box must hold a date; the caller reads it only after OK.
    if (m_dateBox->isEmptyDate())
        m_dateBox->setDateText(m_context.workingDateText());
    // Only a result of 4 from the check lets the dialog close; on any other result the box takes
    // focus back and the window stays up.
    if (CheckDate(m_dateBox->dateText(), *m_context.prompter) != 4) {
        m_dateBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    QDialog::done(result);
}
