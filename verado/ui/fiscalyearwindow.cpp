/*
 * Dialog with four tabs for fiscal years: choosing the active year, backing one up, restoring one,
 * and creating a new year from a date. The first three tabs each have their own year box in
 * m_years, indexes 0 to 2, all refilled from YearTool::activate whenever the window becomes
 * active, except while a creation runs. Button handlers read the page's fields, call YearTool or
 * YearCreation under a busy cursor, and report through the Prompter. The file and folder choosers
 * are held as members, and each handler does nothing when one is unset or returns empty. On each
 * tab change the height is recomputed for the shown page and the window is kept on the screen.
 */
#include "fiscalyearwindow.h"

#include "dateedit.h"
#include "enternavigation.h"
#include "prompter.h"
#include "workingdates.h"
#include "yearcreation.h"
#include "yeardatabase.h"
#include "yeartool.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
const QString kCreationTitle = QStringLiteral("ايـجـاد سـال مـالـي جـديـد");

// The object name lets button() find the button later with findChild. Auto-default is off so the
// dialog does not turn a focused button into its default button.
QPushButton *makeButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout *labelled(const QString &label, QWidget *field)
{
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(label));
    row->addWidget(field, 1);
    return row;
}

// The hourglass while an operation runs.
struct BusyCursor {
    // The cursor is restored in the destructor, so the override is undone however the enclosing
    // block ends.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
};
} // namespace

FiscalYearWindow::FiscalYearWindow(Prompter &prompter, QWidget *parent)
    : QDialog(parent), m_prompter(prompter)
{
    setWindowTitle(QStringLiteral("انتخاب . پشتيبان . بازيابي و ايجاد سال مالي"));
    setLayoutDirection(Qt::RightToLeft);
    QFont bold(QStringLiteral("Tahoma"));
    bold.setBold(true);
    setFont(bold);

    // The choosers are stored as members instead of being called directly; each handler checks the
    // member before calling it.
    chooseBackupFile = [this] {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Select Backup File"), QString(),
                                            QStringLiteral("Backup File (*.Bak)"));
    };
    chooseRestoreFile = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Select Recovery File"),
                                            QString(), QStringLiteral("Recovery File (*.Bak)"));
    };
    chooseDataFolder = [this] {
        // The folder dialog opens at the folder already in the field.
        return QFileDialog::getExistingDirectory(this, QString(), m_dataFolder->text());
    };

    m_pages = new QTabWidget(this);
    // The tab order matters. fitHeight indexes its minimum heights by tab, and tabs 0 to 2 match
    // m_years 0 to 2.
    m_pages->addTab(yearPage(), QStringLiteral("انتخاب سال مالي فعال"));
    m_pages->addTab(backupPage(), QStringLiteral("تهيه پشتيبان"));
    m_pages->addTab(restorePage(), QStringLiteral("بازيابي اطلاعات"));
    m_pages->addTab(newYearPage(), QStringLiteral("ايجاد سال مالي جديد"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    m_progress = new QProgressBar(this);
    // The range matches the percent values that the creation callback passes in.
    m_progress->setRange(0, 100);
    m_progress->hide();
    layout->addWidget(m_progress);
    connect(m_pages, &QTabWidget::currentChanged, this, &FiscalYearWindow::fitHeight);

    m_pages->setCurrentIndex(0);
    // m_date exists only once newYearPage has run, so the date is set after the tabs are built.
    m_date->setDateText(tNdate());
    EnterNavigation::install(this);
    // Called by hand because the first addTab already made tab 0 current before the connect.
    // setCurrentIndex(0) then changes nothing and emits no currentChanged.
    fitHeight(0);
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget *FiscalYearWindow::yearPage()
{
    auto *page = new QWidget;
    auto *group = new QGroupBox(QStringLiteral(" : انـتـخـاب سـال مـالـي فـعـال"), page);
    m_years[0] = new QComboBox(group);
    auto *choose = makeButton(QStringLiteral("انـــتــــخـــاب"), "choose", group);
    auto *inner = new QVBoxLayout(group);
    inner->addLayout(labelled(QStringLiteral("سال مالي:"), m_years[0]));
    inner->addWidget(choose);
    (new QVBoxLayout(page))->addWidget(group);
    connect(choose, &QPushButton::clicked, this, &FiscalYearWindow::chooseYear);
    // Picking a year in the box moves focus to the choose button.
    connect(m_years[0], QOverload<int>::of(&QComboBox::activated), choose,
            [choose] { choose->setFocus(); });
    return page;
}

QWidget *FiscalYearWindow::backupPage()
{
    auto *page = new QWidget;
    auto *group = new QGroupBox(QStringLiteral(" : تهيه پشتيبان "), page);
    m_years[1] = new QComboBox(group);
    auto *pathGroup = new QGroupBox(QStringLiteral(" : مسير  پشتيبان"), group);
    m_backupPath = new QLineEdit(pathGroup);
    auto *browse = makeButton(QStringLiteral("..."), "browseBackup", pathGroup);
    auto *pathRow = labelled(QStringLiteral(" :مسير"), m_backupPath);
    pathRow->addWidget(browse);
    pathGroup->setLayout(pathRow);
    auto *run = makeButton(QStringLiteral("تـهـيـه پـشـتـبـان"), "backUp", group);
    auto *inner = new QVBoxLayout(group);
    inner->addLayout(labelled(QStringLiteral("سال مالي:"), m_years[1]));
    inner->addWidget(pathGroup);
    inner->addWidget(run);
    (new QVBoxLayout(page))->addWidget(group);
    connect(browse, &QPushButton::clicked, this, &FiscalYearWindow::browseBackup);
    connect(run, &QPushButton::clicked, this, &FiscalYearWindow::backUp);
    return page;
}

QWidget *FiscalYearWindow::restorePage()
{
    auto *page = new QWidget;
    auto *group = new QGroupBox(QStringLiteral(" : بازيابي اطلاعات "), page);
    m_years[2] = new QComboBox(group);
    auto *pathGroup = new QGroupBox(QStringLiteral(" : مسير بازيابي"), group);
    m_restorePath = new QLineEdit(pathGroup);
    auto *browse = makeButton(QStringLiteral("..."), "browseRestore", pathGroup);
    auto *pathRow = labelled(QStringLiteral(" :مسير"), m_restorePath);
    pathRow->addWidget(browse);
    pathGroup->setLayout(pathRow);
    auto *run = makeButton(QStringLiteral("بـازيـابـي اطـلـاعـات"), "restore", group);
    auto *inner = new QVBoxLayout(group);
    inner->addLayout(labelled(QStringLiteral("سال مالي:"), m_years[2]));
    inner->addWidget(pathGroup);
    inner->addWidget(run);
    (new QVBoxLayout(page))->addWidget(group);
    connect(browse, &QPushButton::clicked, this, &FiscalYearWindow::browseRestore);
    connect(run, &QPushButton::clicked, this, &FiscalYearWindow::restore);
    return page;
}

// Builds the data folder row, three ticked transfer boxes, and the date row with the stage label
// and the create button.
QWidget *FiscalYearWindow::newYearPage()
{
    auto *page = new QWidget;
    auto *settings = new QGroupBox(QStringLiteral(" : تنظيمات ايجاد سال مالي"), page);
    auto *inner = new QVBoxLayout(settings);

    auto *folderGroup = new QGroupBox(QStringLiteral(" : مسير داده هاي سال جديد"), settings);
    m_dataFolder = new QLineEdit(folderGroup);
    auto *browse = makeButton(QStringLiteral("..."), "browseFolder", folderGroup);
    auto *folderRow = labelled(QStringLiteral(" : مسير"), m_dataFolder);
    folderRow->addWidget(browse);
    folderGroup->setLayout(folderRow);
    inner->addWidget(folderGroup);

    auto checkGroup = [&](const QString &title, const QString &caption) {
        auto *group = new QGroupBox(title, settings);
        auto *box = new QCheckBox(caption, group);
        box->setChecked(true);
        (new QVBoxLayout(group))->addWidget(box);
        inner->addWidget(group);
        return box;
    };
    m_cheques = checkGroup(QStringLiteral(" : چكهاي دريافتي و پرداختي"),
                           QStringLiteral("انتقال چك هاي دريافتي و پرداختي وصول نشده به سال بعد"));
    m_loads = checkGroup(QStringLiteral(" : بارنامه و پاي باسكول"),
                         QStringLiteral("انتقال بار هاي صافي زده نشده به سال بعد"));
    m_sentLoads = checkGroup(QStringLiteral(" : بار باركني"),
                             QStringLiteral("انتقال بار هاي ارسالي كه صافي نداده اند به سال بعد"));
    // Open cheques always travel: the box stays ticked whatever is done to it.
    connect(m_cheques, &QCheckBox::toggled, m_cheques, [this](bool on) {
        // Any untick is undone at once, so the box is ticked after every toggle.
        if (!on)
            m_cheques->setChecked(true);
    });

    auto *dateGroup = new QGroupBox(QStringLiteral(" : ايجاد سال مالي از تاريخ"), settings);
    m_date = new DateEdit(dateGroup);
    QFont big = m_date->font();
    big.setBold(true);
    // The date is drawn bold in red at twice the font's point size.
    big.setPointSize(big.pointSize() * 2);
    m_date->setFont(big);
    m_date->setStyleSheet(QStringLiteral("color: red"));
    // Hidden until a creation runs; the progress callback writes each stage caption into it.
    m_stage = new QLabel(dateGroup);
    m_stage->hide();
    auto *create = makeButton(QStringLiteral("ايجاد سال مالي جديد"), "create", dateGroup);
    auto *dateRow = new QHBoxLayout(dateGroup);
    dateRow->addWidget(m_date);
    dateRow->addWidget(m_stage, 1);
    dateRow->addWidget(create);
    inner->addWidget(dateGroup);
    (new QVBoxLayout(page))->addWidget(settings);

    connect(browse, &QPushButton::clicked, this, &FiscalYearWindow::browseFolder);
    connect(create, &QPushButton::clicked, this, &FiscalYearWindow::createYear);
    return page;
}

// Returns null for any index outside 0 to 2; the new-year tab (3) has no year box.
QComboBox *FiscalYearWindow::yearBox(int page) const
{
    return page >= 0 && page < 3 ? m_years[page] : nullptr;
}

// Looks up a button by the object name makeButton gave it; returns null when no child has that
// name.
QPushButton *FiscalYearWindow::button(const QString &objectName) const
{
    return findChild<QPushButton *>(objectName);
}

void FiscalYearWindow::fitHeight(int page)
{
    // The window's height follows the page shown: the other pages do not ask for room.
    for (int i = 0; i < m_pages->count(); ++i)
        m_pages->widget(i)->setSizePolicy(i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                                          i == page ? QSizePolicy::Preferred : QSizePolicy::Ignored);
    // Minimum heights by tab index. qBound clamps an out-of-range index to the first or last
    // entry, so the backup tab, for example, is never shorter than 240.
    static const int heights[] = {160, 240, 240, 350};
    // The tab widget asks for its tallest page whatever is shown, so the height is summed here.
    const QMargins m = layout()->contentsMargins();
    // The height is the layout margins, the tab bar, the current page's hint and 8 spare pixels,
    // plus the progress bar and one spacing while the bar is shown.
    int h = m.top() + m.bottom() + m_pages->tabBar()->sizeHint().height() +
            m_pages->currentWidget()->sizeHint().height() + 8;
    if (m_progress->isVisible())
        h += m_progress->sizeHint().height() + layout()->spacing();
    // The minimum height is cleared so the resize below may also make the window shorter.
    setMinimumHeight(0);
    // Width never shrinks and is at least 720; height is the larger of the tab's minimum and the
    // summed height.
    resize(std::max(width(), 720), std::max(heights[qBound(0, page, 3)], h));
    keepOnScreen();
}

void FiscalYearWindow::keepOnScreen()
{
    // A taller page grows the window downward from where it stands; it is moved up just
    // enough that its buttons stay on the screen.
    const QScreen *screen = this->screen() ? this->screen() : QApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    const QRect frame = frameGeometry();
    // Number of pixels by which the frame's bottom edge passes the bottom of the available area.
    const int below = frame.bottom() - room.bottom();
    // The window moves up by that amount, but its frame top never rises above the available area.
    // The term y() - frame.top() is the gap between the frame and the window position. Example:
    // room top 0, frame top 100, y 130, below 50 gives max(30, 80) = 80.
    if (below > 0)
        move(x(), std::max(room.top() + (y() - frame.top()), y() - below));
}

bool FiscalYearWindow::event(QEvent *e)
{
    // During a creation the progress callback runs processEvents, which may deliver activation
    // events. m_busy skips them so the year lists are not rebuilt mid-run.
    if (e->type() == QEvent::WindowActivate && !m_busy)
        activate();
    return QDialog::event(e);
}

// Fills the data folder field, all three year boxes and m_nextName from one YearTool::activate
// call, and tells a failure through the Prompter.
void FiscalYearWindow::activate()
{
    const YearTool::Activation a = YearTool::activate();
    m_dataFolder->setText(a.dataPath);
    for (QComboBox *box : m_years) {
        box->clear();
        // A year the settings know whose file is gone can only be restored.
        QStringList years = a.years;
        // Only the restore box also lists years named in the settings whose file is missing; they
        // are merged in and re-sorted.
        if (box == m_years[2] && !a.missing.isEmpty())
            years = YearDatabase::sortYearNames(years << a.missing);
        box->addItems(years);
        // The last year is selected; an empty box gets index -1.
        box->setCurrentIndex(box->count() - 1);
    }
    m_nextName = a.nextName;
    // The box closing makes the window active again: its failure is told once.
    if (!a.ok && !m_failureShown) {
        m_failureShown = true;
        m_prompter.inform(a.message);
    }
    // The flag is reset on success, so a later failure is told again.
    if (a.ok)
        m_failureShown = false;
}

void FiscalYearWindow::chooseYear()
{
    const QString name = m_years[0]->currentText();
    if (name.isEmpty())
        return;
    YearTool::Outcome o;
    {
        BusyCursor busy;
        o = YearTool::use(name);
    }
    // Only kNoYear is shown as an error; success and any other failure both go through inform.
    if (o.ok)
        m_prompter.inform(o.message);
    else if (o.message == YearTool::kNoYear)
        m_prompter.error(o.message);
    else
        m_prompter.inform(o.message);
}

void FiscalYearWindow::browseBackup()
{
    // An unset chooser or a cancelled dialog gives an empty string and leaves the field as it was.
    const QString chosen = chooseBackupFile ? chooseBackupFile() : QString();
    if (chosen.isEmpty())
        return;
    // backupFileName adds .Bak unless the name already ends in it, in any letter case.
    m_backupPath->setText(YearTool::backupFileName(chosen));
    button(QStringLiteral("backUp"))->setFocus();
}

void FiscalYearWindow::browseRestore()
{
    const QString chosen = chooseRestoreFile ? chooseRestoreFile() : QString();
    if (chosen.isEmpty())
        return;
    m_restorePath->setText(chosen);
    button(QStringLiteral("restore"))->setFocus();
}

void FiscalYearWindow::browseFolder()
{
    const QString chosen = chooseDataFolder ? chooseDataFolder() : QString();
    if (!chosen.isEmpty())
        m_dataFolder->setText(chosen);
}

void FiscalYearWindow::backUp()
{
    const QString name = m_years[1]->currentText();
    // Nothing happens when no year is listed or no path is set. Otherwise the outcome's message is
    // shown, whether the backup succeeded or not.
    if (name.isEmpty() || m_backupPath->text().isEmpty())
        return;
    YearTool::Outcome o;
    {
        BusyCursor busy;
        o = YearTool::backup(name, m_backupPath->text());
    }
    m_prompter.inform(o.message);
}

void FiscalYearWindow::restore()
{
    const QString name = m_years[2]->currentText();
    if (name.isEmpty() || m_restorePath->text().isEmpty())
        return;
    YearTool::Outcome o;
    {
        BusyCursor busy;
        o = YearTool::restore(name, m_restorePath->text());
    }
    // A missing file is an error, and the dialog stays open so another path can be chosen.
    if (o.message == YearTool::kNoFile) {
        m_prompter.error(o.message);
        return;
    }
    if (!o.ok && o.message != YearTool::kFailed) {
        // Another program has the year open: nothing was done, and the window stays.
        m_prompter.warn(o.message);
        return;
    }
    // Only a success or a kFailed restore gets here; both are told with inform and both close the
    // dialog.
    m_prompter.inform(o.message);
    accept();
}

void FiscalYearWindow::createYear()
{
    Prompter::Message warning;
    warning.icon = Prompter::Icon::Critical;
    warning.title = kCreationTitle;
    warning.text = QStringLiteral(
        "!!!!!!قـبـل از ايـجـاد سـال مـالـي جـديـد از اطـلـاعـات آخـريـن سـال مـالـي پـشـتـيـبـان "
        "تـهـيـه كـنـيـد");
    // The warning to back up first is shown before any check, every time the button is pressed.
    m_prompter.show(warning);

    // Settings are read again so the creation uses the current connection. If that fails, its
    // message is told and nothing is created.
    const YearTool::Activation a = YearTool::activate();
    if (!a.ok) {
        m_prompter.inform(a.message);
        return;
    }
    QString folder = m_dataFolder->text().trimmed();
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString date = m_date->dateText();
    YearCreation creation(a.connection);
    // A folder is passed only for an SQLite connection; for a server connection dataPath stays
    // empty.
    const QString dataPath = a.connection.isSqlite() ? folder : QString();
    const QString refusal = creation.refusal(date, dataPath);
    if (!refusal.isEmpty()) {
        Prompter::Message plain;
        // One particular refusal text gets the critical icon; every other refusal is shown with no
        // icon.
        plain.icon = refusal == QStringLiteral("نام سال مالي تكراري است") ? Prompter::Icon::Critical
                                                                           : Prompter::Icon::None;
        plain.text = refusal;
        m_prompter.show(plain);
        return;
    }
    // A date after every row of the year is most likely mistyped: the last row is named.
    const QString afterLast = creation.afterLastRowQuestion(date);
    if (!afterLast.isEmpty() &&
        !m_prompter.askYesNo(afterLast, kCreationTitle, Prompter::No, Prompter::Icon::Warning))
        return;
    // The question names the date, so a mistyped one is seen before anything happens.
    if (!m_prompter.askYesNo(
            QStringLiteral("آيا بـراي ايـجـاد سـال مـالـي جـديـد اطـمـيـنـان كـامـل داريـد؟") +
                QStringLiteral("\n") + date,
            kCreationTitle, Prompter::No, Prompter::Icon::Information))
        return;
    // This is checked only after both questions: with an empty folder, or no next name from the
    // last activation, the method ends without a word.
    if (folder.isEmpty() || m_nextName.isEmpty())
        return;

    // Collects each stage caption in order; a caption equal to the last one stored is not added
    // again.
    m_shownStages.clear();
    m_progress->setValue(1);
    m_progress->show();
    m_stage->show();
    YearCreation::Options options;
    options.date = date;
    options.dataPath = dataPath;
    options.keepUnsettledLoads = m_loads->isChecked();
    options.keepUnsettledSentLoads = m_sentLoads->isChecked();
    YearCreation::Result r;
    {
        BusyCursor busy;
        // m_busy stays set for the whole run so event() skips activation while the callback
        // processes events.
        m_busy = true;
        r = creation.run(options, [this](const QString &caption, int percent) {
            if (m_shownStages.isEmpty() || m_shownStages.last() != caption)
                m_shownStages << caption;
            m_stage->setText(caption);
            m_progress->setValue(percent);
            // User input is held back, so no button can start a second operation mid-run, while
            // repaints still show the stage and percent.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
        m_busy = false;
    }
    // Success is told and closes the dialog. Otherwise the bar hides, a refusal is shown as an
    // error, and any other failure is told with inform.
    if (r.ok()) {
        m_prompter.inform(r.message);
        accept();
        return;
    }
    m_progress->hide();
    if (r.outcome == YearCreation::Outcome::Refused)
        m_prompter.error(r.message);
    else
        m_prompter.inform(r.message);
    // The boxes are refilled here because activation was skipped while m_busy was set, and the run
    // may have changed the years.
    activate();
}
