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

    // False when the column refused its value and the cursor goes back.
    bool cellLeft(const QString &field);
    bool save();
    bool deleteCurrent();
    // The rows and totals of a date range; both ends empty: every row of the year.
    static QString rangeCondition(QString from, QString to);
    static Totals totals(const QSqlDatabase &db, const QString &condition);

private:
    explicit ColdStorageRules(Setup setup);
    bool beforePost(RowSet &rows);
    Setup m_setup;
};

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
