/*
 * Offers a backup of the open year into a chosen file; restoring is disabled and only explained by
 * a label. `backUp` asks for a file name through the stored chooser, commits any open transaction,
 * writes the copy and reports the outcome through the prompter. Success accepts the dialog. `done`
 * then runs the end-of-program callback once per showing, and `showEvent` re-arms it.
 */
#include "backupwindow.h"

#include "boothdata.h"
#include "prompter.h"
#include "sqlexec.h"
#include "yearbackup.h"

#include <QAction>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString kCaption = QStringLiteral("تهيه پشتيبان");
} // namespace

BackupWindow::BackupWindow(const WindowContext &context, std::function<void()> endProgram,
                           QWidget *parent)
    : QDialog(parent), m_context(context), m_endProgram(std::move(endProgram)),
      m_chooseFile(&BackupWindow::askFileName)
{
    setObjectName(QStringLiteral("BackupWindow"));
    setWindowTitle(QStringLiteral("بازيابي و تهيه پشتيبان از بانك اطلاعاتي"));
    setLayoutDirection(Qt::RightToLeft);

    m_backupButton = new QPushButton(QStringLiteral("تهيه پشتيبان"), this);
    m_backupButton->setObjectName(QStringLiteral("backupButton"));
    m_backupButton->setAutoDefault(false);
    m_backupButton->setMinimumHeight(40);
    m_restoreButton = new QPushButton(QStringLiteral("بازيابي پشتيبان"), this);
    m_restoreButton->setObjectName(QStringLiteral("restoreButton"));
    m_restoreButton->setAutoDefault(false);
    m_restoreButton->setMinimumHeight(40);
    // A year is restored only by the fiscal-year tool, which can close every connection first.
    m_restoreButton->setEnabled(false);
    m_restoreLabel = new QLabel(
        QStringLiteral("بازيابي سال مالي از فايل پشتيبان در برنامه Verado انجام مي شود."), this);
    m_restoreLabel->setObjectName(QStringLiteral("restoreLabel"));
    m_restoreLabel->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_backupButton);
    buttons->addWidget(m_restoreButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(m_restoreLabel);
    resize(440, 150);

    auto *esc = new QAction(this);
    esc->setObjectName(QStringLiteral("ActExit"));
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    // The shortcut works from any widget in the window, not only from the focused one.
    esc->setShortcutContext(Qt::WindowShortcut);
    connect(esc, &QAction::triggered, this, &BackupWindow::reject);
    addAction(esc);
    connect(m_backupButton, &QPushButton::clicked, this, &BackupWindow::backUp);
}

QString BackupWindow::dialogFilter()
{
    // "description|pattern" becomes the toolkit's "description (pattern)".
    const QString filter = QStringLiteral("Bak فايل هاي با پسوند |*.bak");
    // Splits at the first bar and trims both halves. For example, "Files |*.bak" becomes "Files
    // (*.bak)".
    const int bar = filter.indexOf(QLatin1Char('|'));
    return filter.left(bar).trimmed() + QStringLiteral(" (") + filter.mid(bar + 1).trimmed() +
           QLatin1Char(')');
}

QString BackupWindow::successMessage()
{
    return QStringLiteral(".تـهـيـه پـشـتـبـان بـا مـوفـقـيـت انـجـام شـد");
}

QString BackupWindow::failureMessage()
{
    return QStringLiteral("تـهـيـه پـشـتـبـان نـامـوفـق بـود");
}

QString BackupWindow::askFileName(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("انتخاب يك نام فايل براي پشتيبان"), QString(),
                       dialogFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets this suffix.
    dialog.setDefaultSuffix(QStringLiteral("Bak"));
    dialog.setLayoutDirection(Qt::RightToLeft);
    // A cancelled dialog, or no selected file, gives an empty name, and `backUp` then does
    // nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void BackupWindow::backUp()
{
    // Without a chooser, or for a blank answer, the backup stops here with no message.
    const QString file = m_chooseFile ? m_chooseFile(this) : QString();
    if (file.trimmed().isEmpty())
        return;
    QSqlDatabase db = m_context.booth->db();
    // A copy of the year cannot be taken inside an open transaction; what is open is kept.
    Transactions::commitIfOpen(db);
    Prompter &prompter = *m_context.prompter;
    // On failure the window stays open so the user can try another file.
    if (!YearBackup::backupTo(db, file)) {
        prompter.show(
            {Prompter::Icon::Critical, kCaption, failureMessage(), Prompter::Ok, Prompter::Ok});
        return;
    }
    prompter.show(
        {Prompter::Icon::Information, kCaption, successMessage(), Prompter::Ok, Prompter::Ok});
    // Accepting goes through `done`, which runs the end callback.
    accept();
}

void BackupWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Re-arms the end callback for this showing.
    m_ended = false;
    m_backupButton->setFocus(Qt::OtherFocusReason);
}

void BackupWindow::done(int result)
{
    QDialog::done(result);
    // Guards against a second call to `done` in the same showing running the callback twice; an
    // empty callback is skipped.
    if (m_ended)
        return;
    m_ended = true;
    if (m_endProgram)
        m_endProgram();
}
