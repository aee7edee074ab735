/*
 * Collects a from date and a to date. Leaving the from box may rewrite both dates through
 * applyDaysBack against the working date. Leaving the to box confirms the dialog, unless it is
 * closing by Esc, settling focus while being shown, or already hidden. m_closing and m_opening
 * mark those first two cases, and ask and showEvent reset them for each use.
 */
#include "daterangedialog.h"

#include "dateedit.h"
#include "enternavigation.h"
#include "leavewatcher.h"
#include "workingdates.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

// workingDate is called each time the from box is left, so it gives the date current at that
// moment.
DateRangeDialog::DateRangeDialog(std::function<QString()> workingDate, QWidget *parent)
    : QDialog(parent), m_workingDate(std::move(workingDate))
{
    setWindowTitle(QStringLiteral("تعيين بازه تاريخ"));
    setLayoutDirection(Qt::RightToLeft);
    m_fromBox = new DateEdit(this);
    m_fromBox->setObjectName(QStringLiteral("fromBox"));
    m_toBox = new DateEdit(this);
    m_toBox->setObjectName(QStringLiteral("toBox"));
    m_okButton = new QPushButton(QStringLiteral("تاييد"), this);
    m_okButton->setAutoDefault(false);
    m_cancelButton = new QPushButton(QStringLiteral("انصراف"), this);
    m_cancelButton->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("از تاريخ :"), m_fromBox);
    form->addRow(QStringLiteral("تا تاريخ :"), m_toBox);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(m_fromBox, m_toBox);
    setTabOrder(m_toBox, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);

    auto *esc = new QAction(this);
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    esc->setShortcutContext(Qt::WindowShortcut);
    connect(esc, &QAction::triggered, this, [this] {
        // Esc closes without confirming, even from the to box.
        m_closing = true;
        reject();
    });
    addAction(esc);
    connect(m_okButton, &QPushButton::clicked, this, [this] {
        if (isVisible())
            accept();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, [this] {
        // Leaving the to box may already have confirmed the dialog.
        if (isVisible())
            reject();
    });
    EnterNavigation::install(this);
    LeaveWatcher::watch(m_fromBox, [this] { fromLeft(); });
    LeaveWatcher::watch(m_toBox, [this] { toLeft(); });
}

void DateRangeDialog::setRange(const QString &from, const QString &to)
{
    m_fromBox->setDateText(from);
    m_toBox->setDateText(to);
}

QString DateRangeDialog::fromText() const
{
    return m_fromBox->dateText();
}
QString DateRangeDialog::toText() const
{
    return m_toBox->dateText();
}

bool DateRangeDialog::ask()
{
    // Reset for this use, because an earlier Esc left it set and would otherwise keep the to box
    // from ever confirming.
    m_closing = false;
    return exec() == QDialog::Accepted;
}

void DateRangeDialog::showEvent(QShowEvent *event)
{
    // The cursor settling into the from box as the dialog opens is no leaving of the to box: a
    // dialog confirmed before its loop runs would wait for ever.
    QDialog::showEvent(event);
    m_closing = false;
    m_opening = true;
    m_fromBox->setFocus(Qt::TabFocusReason);
    m_fromBox->selectAll();
    m_opening = false;
}

void DateRangeDialog::fromLeft()
{
    QString from = m_fromBox->dateText();
    QString to = m_toBox->dateText();
    // Both texts are written back only when applyDaysBack returns true. Without a working-date
    // function it is given an empty date.
    if (applyDaysBack(from, to, m_workingDate ? m_workingDate() : QString())) {
        m_fromBox->setDateText(from);
        m_toBox->setDateText(to);
    }
}

void DateRangeDialog::toLeft()
{
    // A leave reported after the dialog has been accepted or rejected must not accept it again.
    if (m_closing || m_opening || !isVisible())
        return;
    accept();
}

bool DateRangeDialog::askFromDay(const QString &day, QString &from, QString &to)
{
    // Both boxes start on the given day. The out texts are written only on confirmation, so on
    // false they keep what the caller had.
    setRange(day, day);
    if (!ask())
        return false;
    from = fromText();
    to = toText();
    return true;
}
