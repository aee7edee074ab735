#pragma once

#include "money.h"

#include <QObject>
#include <QSqlDatabase>
#include <QVariant>
#include <functional>
#include <optional>

class Prompter;
class RowSet;

// The rules of the sent loads (`Bar`): what each grid column does when it is left, the save
// rule hung on the shared row set, the delete with its refusal, and the start of a settlement.
// Questions are asked before any transaction opens.
class SentLoadRules : public QObject
{
    Q_OBJECT
public:
    struct Setup {
        QSqlDatabase db;
        Prompter *prompter = nullptr;
        std::function<QString()> workingDate;
        RowSet *loads = nullptr;
        RowSet *lines = nullptr;          // purchase lines of the current load
        std::function<void()> afterChange; // the window's totals follow saves and deletes
    };
    // What the window does after a column rule.
    struct Exit {
        bool pickReceiver = false;
        QString goTo;      // a field the cursor moves to, or empty
        bool back = false; // the cursor returns to the column left
    };
    enum class DeleteMode { Ask, AtOnce };

    static SentLoadRules *install(Setup setup);
    static SentLoadRules *of(const RowSet *loads);

    // The stored load type for a typed value: 1 is consignment, any other number purchased,
    // empty consignment, the two words themselves; anything else has no type.
    static std::optional<QString> loadType(const QVariant &typed);

    // Column rules, run while a load is typed.
    Exit typeLeft();
    Exit dateLeft();
    Exit receiverCodeLeft();
    Exit receiverNameLeft();
    // The receiver picker's answer; an empty name is "nothing chosen".
    Exit receiverChosen(const QVariant &code, const QString &name);

    bool save();
    bool deleteCurrent(DeleteMode mode);

    // "ارسال بار": refuses while a line has no amount, saves a typed load, puts it into edit
    // mode and gives it its lines' net weight when it has none. True when a dialog may open.
    bool startSettlement();
    bool isPurchased() const;

    // Text colour of a load in the grid ("#rrggbb"), empty for the usual: a settled load is
    // blue with a profit, red with a loss and white with neither.
    static QString tint(const RowSet &loads, int row);

    static int zeroCostLines(const QSqlDatabase &db, const QVariant &idKamiun);
    // What the load is charged for its lines: amounts less discounts plus mark-ups.
    static Money purchaseTotal(const QSqlDatabase &db, const QVariant &idKamiun);
    static double linesNetWeight(const QSqlDatabase &db, const QVariant &idKamiun);

private:
    explicit SentLoadRules(Setup setup);
    bool beforePost(RowSet &rows);
    void changed();

    Setup m_setup;
};
