#pragma once

#include "money.h"

#include <QObject>
#include <QSqlDatabase>
#include <QVariant>
#include <functional>

class Prompter;
class RowSet;

namespace ColdStorageText
{
inline const QString NoColdStore = QStringLiteral(".لطفا كد سردخانه را مشخص نماييد");
inline const QString NoGarden = QStringLiteral(".لطفا كد باغ را مشخص نماييد");
inline const QString InvalidCode = QStringLiteral("!كد نامعتبر است");
inline const QString ConfirmDelete = QStringLiteral("!آيا براي حذف اطمينان كامل داريد");
inline const QString LoadDeleted = QStringLiteral("!بار مورد نظر حذف شد");
inline const QString RowDeleted = QStringLiteral(".رديف مورد نظر حذف شد");
inline const QString SaveRowQuestion = QStringLiteral("آيا مايل به ذخيره اطلاعات اين رديف هستيد؟");
// Our own: a code already in the list, and a code the loads still use.
inline const QString DuplicateCode = QStringLiteral("!اين كد قبلا ثبت شده است");
inline const QString CodeInUse = QStringLiteral("!امكان حذف وجود ندارد");
} // namespace ColdStorageText

// The register of loads taken into or out of cold stores (`SpringBar`): column rules, the save
// rule on the shared row set, the delete with its question, and the totals of a condition.
class ColdStorageRules : public QObject
{
    Q_OBJECT
public:
    struct Setup {
        QSqlDatabase db;
        Prompter *prompter = nullptr;
        std::function<QString()> workingDate;
        RowSet *loads = nullptr;
    };
    struct Totals {
        double gross = 0, net = 0, count = 0;
    };
    static ColdStorageRules *install(Setup setup);
    static ColdStorageRules *of(const RowSet *loads);

    // What the window does after a column was left.
    enum class Step {
        Next,        // the move goes on
        Back,        // the column refused its value: the cursor goes back to it
        PickProduce, // the produce picker opens; its choice is given to produceChosen()
    };
    Step cellLeft(const QString &field);
    // A produce chosen in the picker (null: none) goes into the produce column.
    void produceChosen(const QVariant &code);
    // A garden chosen in the gardens picker (F3) goes into the garden column.
    void gardenChosen(const QVariant &code);
    bool save();
    bool deleteCurrent();

    // The rows and totals of a date range; both ends empty: every row of the year.
    static QString rangeCondition(QString from, QString to);
    static Totals totals(const QSqlDatabase &db, const QString &condition);
    Totals totals() const;

    // The rows' date condition, which the column filter keeps under its own: the working day's
    // until a range is chosen, and again once the working date moved the rows to its day.
    QString baseCondition();
    // A date range chosen: its condition becomes the base, rows re-read.
    void applyRange(const QString &from, const QString &to);
    // A column filter chosen (the base already in it): rows re-read.
    void applyFilter(const QString &filter);

private:
    explicit ColdStorageRules(Setup setup);
    bool beforePost(RowSet &rows);
    Setup m_setup;
    QString m_base;
    QString m_applied; // the filter this register last put on the rows
};

// Closing a window while one of its rows is typed: "save this row?" titled with the program's
// title, Yes saving, No dropping the edits, Cancel (the default) keeping the window open. True
// when the window may close.
bool settleTypedRow(RowSet &rows, Prompter &prompter, const std::function<bool()> &save);

// The cold-store, garden and packaging lists: a code is unique, and a code a load still uses
// is not deleted.
namespace CodeLists
{
enum class List { ColdStores, Gardens, Packagings };
void install(RowSet *rows, List list, Prompter *prompter);
// Ctrl+Del: the garden list deletes at once, the others after the warning.
bool deleteCurrent(RowSet &rows, List list, Prompter &prompter);
} // namespace CodeLists

// A garden's sales set against its expenses, over every date.
namespace GardenReport
{
struct Figures {
    Money forosh, keraye, komisiun, anotherCost, safi, hazine, sood;
    bool profitable() const { return !sood.isNegative(); }
};
Figures of(const QSqlDatabase &db, const QVariant &noPerson, const QVariant &codeSaheb);
} // namespace GardenReport
