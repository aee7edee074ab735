/*
 * A backup dialog. The backup button asks for a file through m_chooseFile and commits any open
 * transaction. It then writes the year backup to that file and reports the outcome through the
 * prompter, accepting only on success. The restore button stays disabled. Every closing passes
 * through done, which runs the end-program callback once per showing because showEvent resets
 * m_ended.
 */
#include "tfrmbackup.h"

#include "prompter.h"
#include "sqlexec.h"
#include "tdm.h"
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

TFrmBackUp::TFrmBackUp(const WindowContext &context, std::function<void()> endProgram,
                       QWidget *parent)
    : QDialog(parent), m_context(context), m_endProgram(std::move(endProgram)),
      m_chooseFile(&TFrmBackUp::askFileName)
{
    setObjectName(QStringLiteral("FrmBackUp"));
    setWindowTitle(QStringLiteral("بازيابي و تهيه پشتيبان از بانك اطلاعاتي"));
    setLayoutDirection(Qt::RightToLeft);

    BtnBackUp = new QPushButton(QStringLiteral("تهيه پشتيبان"), this);
    BtnBackUp->setObjectName(QStringLiteral("BtnBackUp"));
    BtnBackUp->setAutoDefault(false);
    BtnBackUp->setMinimumHeight(40);
    BtnRestore = new QPushButton(QStringLiteral("بازيابي پشتيبان"), this);
    BtnRestore->setObjectName(QStringLiteral("BtnRestore"));
    BtnRestore->setAutoDefault(false);
    BtnRestore->setMinimumHeight(40);
    // A year is restored only by the fiscal-year tool, which can close every connection first.
    BtnRestore->setEnabled(false);
    LabelRestore = new QLabel(
        QStringLiteral("بازيابي سال مالي از فايل پشتيبان در برنامه Verado انجام مي شود."), this);
    LabelRestore->setObjectName(QStringLiteral("LabelRestore"));
    LabelRestore->setWordWrap(true);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(BtnBackUp);
    buttons->addWidget(BtnRestore);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(LabelRestore);
    resize(440, 150);

    auto *esc = new QAction(this);
    esc->setObjectName(QStringLiteral("ActExit"));
    esc->setShortcut(QKeySequence(Qt::Key_Escape));
    esc->setShortcutContext(Qt::WindowShortcut);
    connect(esc, &QAction::triggered, this, &TFrmBackUp::reject);
    addAction(esc);
    connect(BtnBackUp, &QPushButton::clicked, this, &TFrmBackUp::backUp);
}

QString TFrmBackUp::dialogFilter()
{
    // "description|pattern" becomes the toolkit's "description (pattern)".
    const QString filter = QStringLiteral("Bak فايل هاي با پسوند |*.bak");
    // The text before the bar becomes the description and "*.bak" the pattern, which gives
    // "description (*.bak)".
    const int bar = filter.indexOf(QLatin1Char('|'));
    return filter.left(bar).trimmed() + QStringLiteral(" (") + filter.mid(bar + 1).trimmed() +
           QLatin1Char(')');
}

QString TFrmBackUp::successMessage()
{
    return QStringLiteral(".تـهـيـه پـشـتـبـان بـا مـوفـقـيـت انـجـام شـد");
}

QString TFrmBackUp::failureMessage()
{
    return QStringLiteral("تـهـيـه پـشـتـبـان نـامـوفـق بـود");
}

QString TFrmBackUp::askFileName(QWidget *parent)
{
    QFileDialog dialog(parent, QStringLiteral("انتخاب يك نام فايل براي پشتيبان"), QString(),
                       dialogFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets "Bak" added.
    dialog.setDefaultSuffix(QStringLiteral("Bak"));
    dialog.setLayoutDirection(Qt::RightToLeft);
    // Cancel or an empty selection returns an empty name, and backUp then does nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void TFrmBackUp::backUp()
{
    const QString file = m_chooseFile ? m_chooseFile(this) : QString();
    // A name made only of spaces counts as empty.
    if (file.trimmed().isEmpty())
        return;
    QSqlDatabase db = m_context.dm->db();
    // A copy of the year cannot be taken inside an open transaction; what is open is kept.
    Transactions::commitIfOpen(db);
    Prompter &prompter = *m_context.prompter;
    // After a failure the dialog stays open so another file can be tried.
    if (!YearBackup::backupTo(db, file)) {
        prompter.show(
            {Prompter::Icon::Critical, kCaption, failureMessage(), Prompter::Ok, Prompter::Ok});
        return;
    }
    prompter.show(
        {Prompter::Icon::Information, kCaption, successMessage(), Prompter::Ok, Prompter::Ok});
    // accept leads to done, which runs the end-program callback.
    accept();
}

void TFrmBackUp::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_ended = false;
    BtnBackUp->setFocus(Qt::OtherFocusReason);
}

void TFrmBackUp::done(int result)
{
    // The dialog closes before the callback runs. m_ended makes a repeated done in the same
    // showing skip the callback.
    QDialog::done(result);
    if (m_ended)
        return;
    m_ended = true;
    if (m_endProgram)
        m_endProgram();
}
