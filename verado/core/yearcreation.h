#pragma once

#include "connectionstring.h"
#include "travelledloads.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

// Opens the next fiscal year from the newest one as of a date D: what is dated on or before D
// stays in the closing year, every buyer's, load owner's and other person's balance at D and
// every money account's balance travel as opening rows, and the open items (unsettled loads,
// cheques not yet cleared) travel with what is dated after D.
//
// The whole of it happens or none of it: the new year is built under a temporary name from a
// copy of the newest year, carried over in one transaction, checked (every carried balance equal
// to the closing year's), and only then given its name; the closing year is cleaned up in one
// transaction after that, and the settings name the new year last. A failure at any step leaves
// both years and the settings as they were, and says which step failed. Nothing runs while
// another program has the newest year open.
class YearCreation
{
public:
    enum class Stage {
        Name,         // the new year's name, sole use of the newest year
        Copy,         // a copy of the newest year
        Build,        // the copy opened as the new year
        Persons,      // persons' balances become opening rows
        Waybills,     // settled waybills leave
        SaleLines,    // their sale lines leave
        EarlierLoads, // new-year sales of loads that stayed behind get a holder waybill
        Ledger,       // receipts and payments; accounts' balances become opening rows
        SentLoads,    // settled sent loads and their purchase lines leave
        Check,        // every carried balance equals the closing year's
        Place,        // the new year takes its name
        CloseOld,     // the closing year gives up what went to the new one
        Settings,     // the new year becomes the active one
    };

    struct Options {
        QString date; // D, "yy/mm/dd"
        // SQLite: the folder of the new year's file; empty: beside the newest year. A
        // PostgreSQL server keeps its files where it does.
        QString dataPath;
        bool keepUnsettledLoads = true;     // unsettled waybills travel
        bool keepUnsettledSentLoads = true; // unsettled sent loads travel
        // Tests: the stage fails right after its work, as a failing statement of it would.
        std::optional<Stage> failAfter;
        // The benchmark: every statement that carries the copy over, with its values, as run.
        std::function<void(const QString &sql, const QVariantList &params)> trace;
    };

    enum class Outcome { Done, Refused, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString newName;
        ConnectionString newYear;
        std::optional<Stage> stage; // the stage that failed
        QString message;            // what the clerk is shown
        QString detail;             // the engine's own words, when it failed
        // The unsettled loads that went to the new year, and the owners whose closing-year
        // balance they changed; filed as a CSV file beside the new year (historyFile).
        TravelledLoads travelled;
        QString historyFile;
        bool ok() const { return outcome == Outcome::Done; }
    };

    // Step caption (shown on the stage label) and the percentage reached when it is done.
    using Progress = std::function<void(const QString &caption, int percent)>;

    explicit YearCreation(const ConnectionString &active);

    // The newest year (the source) and the name the next one takes.
    QString newestYear() const { return m_years.isEmpty() ? QString() : m_years.last(); }
    QString nextName() const;
    QStringList years() const { return m_years; }

    // Refusals that need no change: a wrong date, a year the settings know whose file is gone,
    // persons or accounts without an opening row, a name already taken, a bad newest year.
    // Empty when the creation may go on.
    QString refusal(const QString &date, const QString &dataPath = QString()) const;

    // When D is after every dated row of the newest year (a mistyped year, most likely): the
    // question the clerk answers before anything happens, naming the last dated row. Empty when
    // a row is dated on or after D, or the year has no dated rows.
    QString afterLastRowQuestion(const QString &date) const;

    Result run(const Options &options, const Progress &progress = {});

    static QString caption(Stage stage);
    static QString failedMessage();
    // The refusal while the settings name a year whose file (or server database) is gone.
    static QString missingYearMessage(const QString &name);

private:
    ConnectionString yearConnection(const QString &name, const QString &dataPath) const;
    // Runs work on a read-only connection to the newest year; false when it cannot be opened.
    bool readNewest(const std::function<void(const QSqlDatabase &)> &work) const;

    ConnectionString m_active;
    QStringList m_years;
};
