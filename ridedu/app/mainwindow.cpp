/*
 * Builds the main window from the shared command table: a menu item for each command, a hidden
 * extra shortcut where a function key is given, a large button where the table names one, and the
 * status-bar panels. Commands run only through runCommand, which looks the id up in a handler map.
 * setCommandHandler fills that map, and refreshCommand enables the item, key and buttons only
 * while a non-empty handler is stored. A one-second timer drives both the clock and the picture
 * rotation. Closing runs the closing sequence once, saving the grid layouts, and then calls the
 * quit function.
 */
#include "mainwindow.h"

#include "backgroundimage.h"
#include "boothdata.h"
#include "boothsettings.h"
#include "closingsequence.h"
#include "commandmap.h"
#include "daterangedialog.h"
#include "dberrorpolicy.h"
#include "dberrors.h"
#include "gridlayoutstore.h"
#include "paths.h"
#include "prompter.h"
#include "splashwindow.h"
#include "workingdate.h"
#include "workingdatechange.h"
#include "workingdatedialog.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QMenuBar>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString kDateHint = QStringLiteral("تـغـيـيـر تـاريـخ روز جـاري بـرنـامـه F12");
const QString kYearHint = QStringLiteral("سـال مـالـي فـعـال");
const QString kNoPictures = QStringLiteral("هيچ عكسي ندارد");
const QString kPictureFolder = QStringLiteral("مسير");
const QString kChequeReminder =
    QStringLiteral("آيا مايليد ليست چكهاي دريافتي و پرداختي تا امروز را مشاهده نماييد؟");
const QString kChequeCollection = QStringLiteral("ChequeCollectionWindow");
const QString kSettings = QStringLiteral("BoothSettingsWindow");
} // namespace

MainWindow::MainWindow(WorkingDate *workingDate, Prompter &prompter, QWidget *parent)
    : QMainWindow(parent), m_workingDate(workingDate), m_prompter(prompter),
      m_quit([] { QCoreApplication::exit(0); })
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(Prompter::defaultTitle());
    setLayoutDirection(Qt::RightToLeft);
    m_range = new DateRangeDialog([this] { return m_workingDate->text(); }, this);
    m_dateDialog = new WorkingDateDialog(this);

    buildMenus();
    buildButtons();
    buildStatusBar();
    // Exit and About go straight into the map. The loop that follows then disables every table
    // command still lacking a handler until wiring registers one.
    m_handlers.insert(QStringLiteral("Exit"), [this] { close(); });
    m_handlers.insert(QStringLiteral("About"), [this] { showAbout(); });
    for (const MainCommand &c : mainCommands())
        refreshCommand(c.id);

    connect(m_workingDate, &WorkingDate::changed, this,
            [this](const QString &text) { m_workingDateButton->setText(text); });
    // Set once here because the changed signal fires only on later changes.
    m_workingDateButton->setText(m_workingDate->text());

    m_reportFonts.load(Paths::dbgFolder());
    m_clock = new QTimer(this);
    connect(m_clock, &QTimer::timeout, this, &MainWindow::tick);
    m_clock->start(1000);
    // Called once right away so the clock shows the time before the first second passes.
    tick();
}

MainWindow::~MainWindow()
{
    // The database error handler captures this window, so it is cleared before the window is
    // destroyed.
    DbErrors::setHandler({});
}

void MainWindow::buildMenus()
{
    QHash<QString, QMenu *> menus;
    for (const QString &group : commandGroups())
        menus.insert(group, menuBar()->addMenu(group));
    for (const MainCommand &c : mainCommands()) {
        auto *action = new QAction(c.caption, this);
        action->setObjectName(c.id);
        // An empty menuKey means no shortcut. qstrlen returns 0 for a null pointer, so a null key
        // is skipped as well.
        if (qstrlen(c.menuKey) > 0)
            action->setShortcut(QKeySequence(QString::fromLatin1(c.menuKey)));
        connect(action, &QAction::triggered, this, [this, id = c.id] { runCommand(id); });
        menus.value(c.group)->addAction(action);
        m_actions.insert(c.id, action);
        if (qstrlen(c.functionKey) > 0) {
            // The window's own key: same command, not shown in the menu.
            auto *key = new QAction(this);
            key->setObjectName(c.id + QStringLiteral("Key"));
            key->setShortcut(QKeySequence(QString::fromLatin1(c.functionKey)));
            // WindowShortcut makes the key fire only while the main window is the active window.
            key->setShortcutContext(Qt::WindowShortcut);
            connect(key, &QAction::triggered, this, [this, id = c.id] { runCommand(id); });
            // The hidden key follows the menu item's enabled state, so when refreshCommand
            // disables the item, its function key is disabled too.
            connect(action, &QAction::enabledChanged, key, &QAction::setEnabled);
            addAction(key);
        }
    }
    auto *dateKey = new QAction(this);
    dateKey->setObjectName(QStringLiteral("DateKey"));
    dateKey->setShortcut(QKeySequence(Qt::Key_F12));
    connect(dateKey, &QAction::triggered, this, &MainWindow::changeWorkingDate);
    addAction(dateKey);
}

void MainWindow::buildButtons()
{
    // A plain panel rather than a tool bar: a tool bar would fold the date and clock away
    // on a narrow screen.
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("MainButtons"));
    panel->setStyleSheet(QStringLiteral("QToolButton { padding: 8px 8px; font-weight: bold; }"
                                        "QToolButton#workingDateButton, QToolButton#clockButton { "
                                        "color: #1b5e20; font-size: 14pt; }"));
    auto *row = new QHBoxLayout(panel);
    row->setContentsMargins(6, 4, 6, 4);
    for (const MainCommand &c : mainCommands()) {
        if (c.button.isEmpty())
            continue;
        auto *button = new QToolButton(panel);
        button->setText(c.button);
        button->setObjectName(c.id + QStringLiteral("Button"));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, id = c.id] { runCommand(id); });
        row->addWidget(button);
        // Kept as a list for each id, so refreshCommand can enable or disable every button a
        // command has.
        m_buttons[c.id].append(button);
    }
    row->addStretch(1);

    auto makeButton = [panel, row](const QString &name, const QString &text, const QString &hint) {
        auto *b = new QToolButton(panel);
        b->setObjectName(name);
        b->setText(text);
        b->setToolTip(hint);
        b->setFocusPolicy(Qt::NoFocus);
        row->addWidget(b);
        return b;
    };
    // The two blank picture buttons and the >> button all step to the next picture.
    for (int i = 0; i < 2; ++i)
        connect(makeButton(QStringLiteral("Picture%1").arg(i + 1), QStringLiteral(" "), QString()),
                &QToolButton::clicked, this, &MainWindow::showNextPicture);
    connect(makeButton(QStringLiteral("NextPicture"), QStringLiteral(">>"), QString()),
            &QToolButton::clicked, this, &MainWindow::showNextPicture);
    m_activeYearButton = makeButton(QStringLiteral("activeYearButton"), QString(), kYearHint);
    m_workingDateButton = makeButton(QStringLiteral("workingDateButton"), QString(), kDateHint);
    connect(m_workingDateButton, &QToolButton::clicked, this, &MainWindow::changeWorkingDate);
    m_clockButton =
        makeButton(QStringLiteral("clockButton"), QString(), QStringLiteral("خروج از برنامه"));
    // The clock button closes the window, which goes through closeEvent like any other close.
    connect(m_clockButton, &QToolButton::clicked, this, &QWidget::close);

    m_background = new BackgroundImage(this);
    m_background->setObjectName(QStringLiteral("background"));
    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(panel);
    column->addWidget(m_background, 1);
    setCentralWidget(central);
}

void MainWindow::buildStatusBar()
{
    const QStringList panels = statusPanels();
    // Every panel text except the last becomes a framed label. For an empty list the loop body
    // never runs.
    for (int i = 0; i < panels.size() - 1; ++i) {
        auto *label = new QLabel(panels.at(i), statusBar());
        label->setFrameShape(QFrame::StyledPanel);
        statusBar()->addWidget(label);
    }
    // The last, empty panel opens the about box.
    auto *about = new QToolButton(statusBar());
    about->setObjectName(QStringLiteral("AboutPanel"));
    about->setAutoRaise(true);
    about->setToolTip(QStringLiteral("درباره برنامه"));
    about->setMinimumWidth(80);
    connect(about, &QToolButton::clicked, this, &MainWindow::showAbout);
    // Stretch 1 lets the about panel take all the width the labels leave.
    statusBar()->addWidget(about, 1);
    fitStatusPanels();
}

void MainWindow::fitStatusPanels()
{
    // Every panel names a key, so none may run past the screen's edge: on a narrow screen
    // their font steps down until all of them fit beside the about panel.
    const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Without a screen, a width of 1366 is assumed, and 140 pixels are kept free for the about
    // panel. Example: 1366 gives 1226 pixels of room, so labels totalling 1300 at 9 pt are tried
    // at 8.5, then 8 and so on, stopping at the first size that fits or at 7 pt.
    const int room = (screen ? screen->availableGeometry().width() : 1366) - 140;
    const QList<QLabel *> labels =
        statusBar()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    QFont font = statusBar()->font();
    for (;;) {
        const QFontMetrics metrics(font);
        int total = 0;
        for (const QLabel *label : labels)
            total += metrics.horizontalAdvance(label->text()) + 2 * label->frameWidth() + 12;
        // A font set in pixels reports -1 points, which stops the loop at once.
        if (total <= room || font.pointSizeF() <= 7)
            break;
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    for (QLabel *label : labels)
        label->setFont(font);
}

void MainWindow::setDataModule(BoothData *booth)
{
    m_booth = booth;
}
BoothData *MainWindow::dataModule() const
{
    return m_booth;
}
void MainWindow::setAboutBox(SplashWindow *splash)
{
    m_about = splash;
}

void MainWindow::setYearName(const QString &name)
{
    m_activeYearButton->setText(name);
}

void MainWindow::setCommandHandler(const QString &id, std::function<void()> handler)
{
    m_handlers.insert(id, std::move(handler));
    refreshCommand(id);
}

bool MainWindow::isCommandAvailable(const QString &id) const
{
    // A stored but empty std::function counts as unavailable, so registering an empty handler
    // disables a command.
    return m_handlers.contains(id) && bool(m_handlers.value(id));
}

void MainWindow::refreshCommand(const QString &id)
{
    const bool available = isCommandAvailable(id);
    if (QAction *a = m_actions.value(id))
        a->setEnabled(available);
    for (QToolButton *b : m_buttons.value(id))
        b->setEnabled(available);
}

void MainWindow::runCommand(const QString &id)
{
    // Unknown ids and ids without a handler do nothing, so a button or key for an unregistered
    // command stays silent.
    if (isCommandAvailable(id))
        m_handlers.value(id)();
}

void MainWindow::installErrorHandler()
{
    // Replaces any earlier handler. The policy gets the year, unsaved-typing and server facts only
    // when a data module is set; otherwise the context keeps its defaults.
    DbErrors::setHandler([this](const QSqlError &error, const QString &) {
        DbErrorPolicy::Context context;
        if (m_booth) {
            context.year = m_booth->yearLocation();
            context.unsavedTyping = m_booth->hasUnsavedEdit();
            context.onServer = m_booth->connection().isPostgres();
        }
        switch (DbErrorPolicy::handle(error, m_prompter, context)) {
        case DbErrorPolicy::Action::Quit:
            // Ends the program through the same quit function that closeEvent uses.
            m_quit();
            break;
        case DbErrorPolicy::Action::Reconnect:
            // Made again at the start of the next action, never inside the failed one's
            // transaction; BoothData re-reads the shared rows once the server is back.
            break;
        case DbErrorPolicy::Action::Continue:
            break;
        }
    });
}

void MainWindow::changeWorkingDate()
{
    m_dateDialog->setTexts(WorkingDateChange::kCaption, WorkingDateChange::kLabel);
    m_dateDialog->setDateText(m_workingDate->text());
    // The date is applied only if the dialog is confirmed and WorkingDateChange accepts it. The
    // data module, when one is set, is given the new date too.
    if (m_dateDialog->ask()) {
        const QString date = m_dateDialog->dateText();
        if (WorkingDateChange::accepts(date, m_prompter)) {
            m_workingDate->set(date);
            if (m_booth)
                m_booth->applyWorkingDate(date);
        }
    }
    // Whatever the outcome, the dialog is left holding the cheque caption and label, and the
    // button is refreshed from the working date.
    m_dateDialog->setTexts(WorkingDateChange::kChequeCaption, WorkingDateChange::kChequeLabel);
    m_workingDateButton->setText(m_workingDate->text());
}

void MainWindow::startPictures()
{
    m_pictures.loadSettings();
    // With no usable picture, the user is shown the folder and the settings command runs. That
    // command's handler rebuilds the list itself after its dialog closes.
    if (!m_pictures.rebuild()) {
        m_prompter.inform(kNoPictures + QLatin1Char('\n') + m_pictures.folder() +
                          QLatin1Char('\n') + kPictureFolder);
        runCommand(kSettings);
        return;
    }
    showNextPicture();
}

void MainWindow::showNextPicture()
{
    // A picture that cannot be read leaves the old one in place.
    m_background->load(m_pictures.pick());
}

void MainWindow::tick()
{
    m_clockButton->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    // The picture rotation counts the ticks itself and reports when its interval has passed.
    if (m_pictures.tick())
        showNextPicture();
}

void MainWindow::showAbout()
{
    // Made on first use when no splash was handed over through setAboutBox.
    if (!m_about) {
        m_about = new SplashWindow(m_activeYearButton->text(), this);
        m_about->becomeAboutBox();
    }
    m_about->becomeAboutBox();
    m_about->exec();
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only the first activation counts. The reminder is queued with a zero timer so it runs after
    // this event has been handled, not inside it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_reminderShown) {
        m_reminderShown = true;
        QTimer::singleShot(0, this, &MainWindow::firstActivation);
    }
}

void MainWindow::firstActivation()
{
    m_reminderShown = true;
    // Skipped while the cheque collection command has no handler.
    if (!isCommandAvailable(kChequeCollection))
        return;
    // With showCheck set, the cheque list opens without asking; otherwise the user is asked first.
    if (BoothSettings::load().showCheck || m_prompter.askOkCancel(kChequeReminder))
        runCommand(kChequeCollection);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // m_quit may close the window again on the way out. That second close is accepted at once, so
    // the closing sequence runs only once.
    if (m_closing) {
        event->accept();
        return;
    }
    m_closing = true;
    // The clock is stopped so no tick changes pictures during the closing steps.
    m_clock->stop();
    auto saveGrids = [] { GridLayoutStore::saveAll(Paths::dbgFolder()); };
    // With a live connection, the closing sequence receives the settings, the current time and the
    // grid saver; without one, only the grid layouts are saved.
    if (m_booth && m_booth->isConnected()) {
        ClosingSequence closing(m_booth->db(), m_prompter);
        closing.run(m_booth->connection(), BoothSettings::load(), QDateTime::currentDateTime(),
                    saveGrids);
    } else {
        saveGrids();
    }
    event->accept();
    m_quit();
}
