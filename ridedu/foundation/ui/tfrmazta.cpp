/*
 * A from/to date dialog. ask runs it modally and tells whether it was accepted, and fromText and
 * toText read the boxes afterwards. Leaving the from box passes both texts through applyDaysBack
 * with the working date. Leaving the to box accepts the dialog, so stepping through both boxes
 * finishes it. m_closing stops that accept while Esc is closing the window.
 */
#include "tfrmazta.h"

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

TFrmAzTa::TFrmAzTa(std::function<QString()> workingDate, QWidget *parent)
    : QDialog(parent), m_workingDate(std::move(workingDate))
{
    setWindowTitle(QStringLiteral("تعيين بازه تاريخ"));
    setLayoutDirection(Qt::RightToLeft);
    MaskEdit1 = new DateEdit(this);
    MaskEdit1->setObjectName(QStringLiteral("MaskEdit1"));
    MaskEdit2 = new DateEdit(this);
    MaskEdit2->setObjectName(QStringLiteral("MaskEdit2"));
    BtnOk = new QPushButton(QStringLiteral("تاييد"), this);
    // No button is auto-default, so Enter in a date box does not click OK.
    BtnOk->setAutoDefault(false);
    BtnCancel = new QPushButton(QStringLiteral("انصراف"), this);
    BtnCancel->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("از تاريخ :"), MaskEdit1);
    form->addRow(QStringLiteral("تا تاريخ :"), MaskEdit2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setTabOrder(MaskEdit1, MaskEdit2);
    setTabOrder(MaskEdit2, BtnOk);
    setTabOrder(BtnOk, BtnCancel);

    // Esc sets m_closing before reject, so the to box losing focus as the window closes does not
    // accept it.
    auto *esc = new QAction(this);
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    esc->setShortcutContext(Qt::WindowShortcut);
    connect(esc, &QAction::triggered, this, [this] {
        // Esc closes without confirming, even from the to box.
        m_closing = true;
        reject();
    });
    addAction(esc);
    // Clicking OK takes focus from the to box, which may already have accepted the dialog, so the
    // check avoids a second accept.
    connect(BtnOk, &QPushButton::clicked, this, [this] {
        if (isVisible())
            accept();
    });
    connect(BtnCancel, &QPushButton::clicked, this, [this] {
        // Leaving the to box may already have confirmed the dialog.
        if (isVisible())
            reject();
    });
    EnterNavigation::install(this);
    LeaveWatcher::watch(MaskEdit1, [this] { fromLeft(); });
    LeaveWatcher::watch(MaskEdit2, [this] { toLeft(); });
}

void TFrmAzTa::setRange(const QString &from, const QString &to)
{
    MaskEdit1->setDateText(from);
    MaskEdit2->setDateText(to);
}

QString TFrmAzTa::fromText() const { return MaskEdit1->dateText(); }
QString TFrmAzTa::toText() const { return MaskEdit2->dateText(); }

bool TFrmAzTa::ask()
{
    // The flag is reset so an Esc from an earlier run does not block confirming this time.
    m_closing = false;
    return exec() == QDialog::Accepted;
}

void TFrmAzTa::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_closing = false;
    MaskEdit1->setFocus(Qt::TabFocusReason);
    MaskEdit1->selectAll();
}

void TFrmAzTa::fromLeft()
{
    QString from = MaskEdit1->dateText();
    QString to = MaskEdit2->dateText();
    // applyDaysBack may rewrite both texts, and the boxes change only when it returns true. With
    // no working-date function an empty string is passed.
    if (applyDaysBack(from, to, m_workingDate ? m_workingDate() : QString())) {
        MaskEdit1->setDateText(from);
        MaskEdit2->setDateText(to);
    }
}

void TFrmAzTa::toLeft()
{
    if (m_closing || !isVisible())
        return;
    accept();
}
