/*
 * Entry point of the fiscal-year tool, with two modes. Started with no arguments where a display
 * is available, it shows FiscalYearWindow as a modal dialog. Otherwise it reads one command (list,
 * use, backup, restore, new-year or init) and hands it to YearTool, YearCreation or
 * FirstYearSetup. Results go to stdout and refusals to stderr. The exit status is 0 on success, 1
 * when refused or failed, and 2 on a wrong command line. Commands that need the active year first
 * call YearTool::activate, which yields the connection, the year names and any active year whose
 * database is gone.
 */
#include "firstyearsetup.h"
#include "fiscalyearwindow.h"
#include "keyboardlayout.h"
#include "persianapp.h"
#include "qtprompter.h"
#include "paths.h"
#include "registry.h"
#include "yearcreation.h"
#include "yeardatabase.h"
#include "yeartool.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTextStream>

namespace {

// A first background picture, so the main window has something to show from the first start.
void makeFirstPicture(QTextStream &out)
{
    // Runs once only: an existing folder, even an empty one, means nothing is drawn.
    const QString folder = Paths::defaultPictureFolder();
    if (QFileInfo::exists(folder))
        return;
    // If the folder cannot be made, init still succeeds, just without a picture.
    if (!Paths::ensureFolder(folder))
        return;
    // The gradient runs diagonally from the top-left corner to the bottom-right corner of the
    // 1600x900 image.
    QImage image(1600, 900, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient g(0, 0, 1600, 900);
    g.setColorAt(0, QColor(0xf1, 0xf8, 0xe9));
    g.setColorAt(0.6, QColor(0xc5, 0xe1, 0xa5));
    g.setColorAt(1, QColor(0x7c, 0xb3, 0x42));
    p.fillRect(image.rect(), g);
    p.setPen(Qt::NoPen);
    const QColor fruit[] = {QColor(0xe5, 0x39, 0x35), QColor(0xfb, 0x8c, 0x00),
                            QColor(0xfd, 0xd8, 0x35), QColor(0x43, 0xa0, 0x47)};
    // Four circles of radius 70, spaced 95 apart from x=1150, with odd ones raised 60. The centres
    // are (1150,700), (1245,640), (1340,700) and (1435,640), so the rightmost edge ends at 1505,
    // inside the image.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(fruit[i]);
        p.drawEllipse(QPointF(1150 + i * 95, 700 - (i % 2) * 60), 70, 70);
    }
    // The painter is ended before saving, so all painting has finished when the image is written.
    p.end();
    // JPEG at quality 90. The "made" line is printed only when the save succeeds; a failed save is
    // silent.
    if (image.save(QDir(folder).filePath(QStringLiteral("Ridedu.jpg")), "JPG", 90))
        out << "made " << folder << "\n";
}

// Every command-line mistake returns 2 before FirstYearSetup::run is reached, so nothing is
// created. The engine is matched case-insensitively. Empty or "sqlite" means SQLite; "PostgreSQL"
// also works. When both the engine and the user name are wrong, only the engine message is shown.
int init(const QCommandLineParser &parser)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    FirstYearSetup::Options options;
    options.userName = parser.value(QStringLiteral("user"));
    options.password = parser.value(QStringLiteral("password"));
    options.dataBasePath = parser.value(QStringLiteral("data-path"));
    const QString engine = parser.value(QStringLiteral("engine")).toLower();
    if (engine == QLatin1String("postgresql")) {
        options.pgHost = parser.value(QStringLiteral("host"));
        // A missing or non-numeric port gives 0 from toInt.
        options.pgPort = parser.value(QStringLiteral("port")).toInt();
        options.pgUser = parser.value(QStringLiteral("pg-user"));
        if (options.pgHost.isEmpty() || options.pgUser.isEmpty()) {
            err << "verado init --engine postgresql needs --host and --pg-user\n";
            return 2;
        }
    } else if (!engine.isEmpty() && engine != QLatin1String("sqlite")) {
        err << "the engine is sqlite or postgresql\n";
        return 2;
    }
    // Ten or more characters are refused, e.g. a 10-letter name exits 2.
    if (options.userName.size() > 9) {
        err << "the user name can have at most 9 characters\n";
        return 2;
    }
    const FirstYearSetup::Result result = FirstYearSetup::run(options);
    // A failed setup is a refusal, status 1, with the setup's own error text.
    if (!result.ok) {
        err << "verado init: " << result.error << "\n";
        return 1;
    }
    for (const QString &m : result.made)
        out << "made " << m << "\n";
    // The result of ensureFolder is ignored; a failure here does not fail init.
    Paths::ensureFolder(Paths::dbgFolder());
    makeFirstPicture(out);
    // The year's location is always the last stdout line. For PostgreSQL the tests expect the
    // database name here rather than a path.
    out << result.yearFile << "\n";
    return 0;
}

// Printed for every wrong command line and appended to the --help text. The command-line tests
// look for "verado new-year --date yy/mm/dd" in every usage case, so that line must stay.
const char kUsage[] =
    "usage: verado list                      the years, oldest first; * marks the active one\n"
    "       verado use NAME                  make a year the active one\n"
    "       verado backup NAME FILE          back a year up into FILE (replaced whole)\n"
    "       verado restore NAME FILE         put the backup FILE in place of a year\n"
    "       verado new-year --date yy/mm/dd [--data-path DIR]\n"
    "                       [--keep-unsettled-loads yes|no] [--keep-unsettled-sent-loads yes|no]\n"
    "                       [--after-last-row yes|no]\n"
    "                                        open the next year from the newest one as of the date\n"
    "       verado init [--user NAME --password PASS] [--data-path DIR]\n"
    "       verado init --engine postgresql --host H [--port P] --pg-user ROLE "
    "[--user NAME --password PASS]\n"
    "                                        prepare the first year when it is missing\n"
    "Exit status: 0 on success, 1 when refused or failed, 2 on a wrong command line.\n";

// Said when the clerk answers no to the question about the date.
const QString kNotClosed = QStringLiteral("سال مالي جديد ايجاد نشد.");

// Shared by use, backup and restore. On success the message goes to stdout; otherwise the message
// and, when present, the detail go to stderr.
int report(const YearTool::Outcome &outcome)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (outcome.ok) {
        out << outcome.message << "\n";
        return 0;
    }
    err << outcome.message << "\n";
    if (!outcome.detail.isEmpty())
        err << outcome.detail << "\n";
    return 1;
}

// Prints whatever activation found even when it failed, then adds the error and returns 1.
int list()
{
    const YearTool::Activation a = YearTool::activate();
    QTextStream out(stdout);
    // The active year whose file is gone is still named, so the clerk knows what to restore.
    QStringList years = a.years;
    // Appending and re-sorting puts the missing year in its place. With years {Ridedu} and missing
    // Ridedu_01, the output is "  Ridedu" then "* Ridedu_01" followed by the note.
    if (!a.missing.isEmpty())
        years = YearDatabase::sortYearNames(years << a.missing);
    const QString active = YearTool::activeName();
    for (const QString &year : std::as_const(years)) {
        // Two spaces for inactive years keep all names aligned under the "* " marker.
        out << (year == active ? "* " : "  ") << year;
        if (year == a.missing)
            out << " " << YearTool::kMissingNote;
        out << "\n";
    }
    if (!a.ok) {
        // Stdout is flushed first so the listing precedes the error when both streams share a
        // terminal.
        out.flush();
        QTextStream(stderr) << a.message << "\n";
        return 1;
    }
    return 0;
}

// An absent option returns true and leaves *value untouched, so the caller's default stands. A set
// option must be yes or no in any case. For example, "maybe" returns false, which the caller turns
// into usage and exit 2.
bool yesNo(const QCommandLineParser &parser, const QString &option, bool *value)
{
    if (!parser.isSet(option))
        return true;
    const QString v = parser.value(option).toLower();
    if (v != QLatin1String("yes") && v != QLatin1String("no"))
        return false;
    *value = v == QLatin1String("yes");
    return true;
}

// The steps run in a fixed order: command-line check, activation, refusal, the after-last-row
// question, then the build. Every stop before run() leaves the years as they were.
int newYear(const QCommandLineParser &parser)
{
    QTextStream err(stderr);
    YearCreation::Options options;
    options.date = parser.value(QStringLiteral("date"));
    options.dataPath = parser.value(QStringLiteral("data-path"));
    // Read only when --after-last-row was given; otherwise the terminal answer decides.
    bool afterLastAnswer = false;
    if (options.date.isEmpty() ||
        !yesNo(parser, QStringLiteral("keep-unsettled-loads"), &options.keepUnsettledLoads) ||
        !yesNo(parser, QStringLiteral("keep-unsettled-sent-loads"),
               &options.keepUnsettledSentLoads) ||
        !yesNo(parser, QStringLiteral("after-last-row"), &afterLastAnswer)) {
        err << kUsage;
        return 2;
    }
    const YearTool::Activation a = YearTool::activate();
    if (!a.ok) {
        err << a.message << "\n";
        return 1;
    }
    YearCreation creation(a.connection);
    // A non-empty refusal stops everything, e.g. the month-13 date "03/13/01" exits 1 with nothing
    // on stdout.
    const QString refusal = creation.refusal(options.date, options.dataPath);
    if (!refusal.isEmpty()) {
        err << refusal << "\n";
        return 1;
    }
    // A date after every row of the year is asked about first, naming the last row; the answer
    // comes from the option or, without it, from the standard input.
    const QString afterLast = creation.afterLastRowQuestion(options.date);
    // An empty question means the date is not after every row, so nothing is asked.
    if (!afterLast.isEmpty()) {
        bool goOn = false;
        if (parser.isSet(QStringLiteral("after-last-row"))) {
            goOn = afterLastAnswer;
        } else {
            err << afterLast << " (yes/no)\n";
            err.flush();
            // Reads one line. At end of input the line is empty, which counts as no; so does
            // anything other than yes, y or the Persian word.
            const QString answer = QTextStream(stdin).readLine().trimmed().toLower();
            goOn = answer == QLatin1String("yes") || answer == QLatin1String("y") ||
                   answer == QStringLiteral("بله");
        }
        if (!goOn) {
            err << kNotClosed << "\n";
            return 1;
        }
    }
    // Progress goes to stderr and is flushed at each stage, so a watching script sees it live
    // while stdout carries only the results.
    const YearCreation::Result r = creation.run(options, [&](const QString &caption, int percent) {
        err << percent << "% " << caption << "\n";
        err.flush();
    });
    if (!r.ok()) {
        err << r.message << "\n";
        if (!r.detail.isEmpty())
            err << r.detail << "\n";
        return 1;
    }
    QTextStream out(stdout);
    // The new year's name is always the first stdout line.
    out << r.newName << "\n";
    // The loads that travelled, and where their list is filed.
    for (const QString &line : r.travelled.summary())
        out << line << "\n";
    // The history file is named only when some loads travelled and a file was written.
    if (!r.travelled.isEmpty() && !r.historyFile.isEmpty())
        out << r.historyFile << "\n";
    return 0;
}

} // namespace

// Any argument, including --help, selects the command line even where a display exists.
int main(int argc, char *argv[])
{
    // The command line works without a display; the window needs one.
#ifdef Q_OS_WIN
    const bool display = true;
#else
    // On non-Windows systems, a display is assumed when any of these three variables is set.
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY") ||
                         !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
                         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#endif
    const bool window = argc == 1 && display;
    // The offscreen platform must be set before QApplication is constructed, so the program can
    // start headless. With a display and arguments, the normal platform is kept.
    if (!window && !display)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Zava"));
    QApplication::setApplicationName(QStringLiteral("Verado"));
    // The dialog's result is not used; the window mode always exits 0.
    if (window) {
        const QString title = QStringLiteral("انتخاب . پشتيبان . بازيابي و ايجاد سال مالي");
        setUpPersianApplication(app, title);
        selectPersianKeyboard();
        QtPrompter prompter;
        FiscalYearWindow tool(prompter);
        tool.exec();
        return 0;
    }

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Fiscal-year tool of the booth.\n\n") +
                                     QString::fromLatin1(kUsage));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"),
                                 QStringLiteral("list, use, backup, restore, new-year or init."));
    parser.addOption({QStringLiteral("user"), QStringLiteral("First user's name."),
                      QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("password"), QStringLiteral("First user's password."),
                      QStringLiteral("PASS")});
    parser.addOption({QStringLiteral("data-path"),
                      QStringLiteral("init: folder of the year databases, when none is set. "
                                     "new-year: folder of the new year's file (SQLite)."),
                      QStringLiteral("DIR")});
    parser.addOption({QStringLiteral("engine"),
                      QStringLiteral("sqlite (one desk, the default) or postgresql (several)."),
                      QStringLiteral("ENGINE")});
    parser.addOption({QStringLiteral("host"),
                      QStringLiteral("PostgreSQL server's host, or the folder of its socket."),
                      QStringLiteral("HOST")});
    parser.addOption({QStringLiteral("port"), QStringLiteral("PostgreSQL server's port."),
                      QStringLiteral("PORT")});
    parser.addOption({QStringLiteral("pg-user"),
                      QStringLiteral("PostgreSQL role the desks connect as; its password goes in "
                                     "~/.pgpass, never in our settings."),
                      QStringLiteral("ROLE")});
    parser.addOption({QStringLiteral("date"),
                      QStringLiteral("new-year: the last day of the closing year."),
                      QStringLiteral("yy/mm/dd")});
    parser.addOption({QStringLiteral("keep-unsettled-loads"),
                      QStringLiteral("new-year: unsettled waybills travel to the new year "
                                     "(default yes)."),
                      QStringLiteral("yes|no")});
    parser.addOption({QStringLiteral("after-last-row"),
                      QStringLiteral("new-year: the answer to the question asked when the date is "
                                     "after every row of the year (asked on the terminal "
                                     "without it)."),
                      QStringLiteral("yes|no")});
    parser.addOption({QStringLiteral("keep-unsettled-sent-loads"),
                      QStringLiteral("new-year: unsettled sent loads travel to the new year "
                                     "(default yes)."),
                      QStringLiteral("yes|no")});
    // Handles --help itself, printing the description that includes kUsage and exiting 0. Qt's
    // parser also ends the program on an unknown option, with its own status rather than 2.
    parser.process(app);
    const QStringList args = parser.positionalArguments();
    // value(0) is empty when no command was given, which falls through to usage. Argument counts
    // must match exactly; for example, "backup NAME" alone exits 2. Options are accepted with any
    // command, but only the commands that read them use them.
    const QString command = args.value(0);
    if (command == QLatin1String("init") && args.size() == 1)
        return init(parser);
    if (command == QLatin1String("list") && args.size() == 1)
        return list();
    if (command == QLatin1String("use") && args.size() == 2)
        return report(YearTool::use(args.at(1)));
    if (command == QLatin1String("backup") && args.size() == 3)
        return report(YearTool::backup(args.at(1), args.at(2)));
    if (command == QLatin1String("restore") && args.size() == 3)
        return report(YearTool::restore(args.at(1), args.at(2)));
    if (command == QLatin1String("new-year") && args.size() == 1)
        return newYear(parser);
    QTextStream(stderr) << kUsage;
    return 2;
}
