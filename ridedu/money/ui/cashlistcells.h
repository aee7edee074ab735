#pragma once

#include "cashentrycells.h"
#include "cashlists.h"

#include <QString>
#include <functional>
#include <optional>

class CashListRules;
class Prompter;
class RowSet;

// What leaving a cell of the receipt or payment list does to the row being typed: fills,
// looks up, refuses or asks a picker, and says where the cursor goes. It knows no widgets; the
// window supplies the pickers and moves the cursor.
class CashListCells
{
public:
    struct Step {
        enum Kind { Onward, Back, Skip, ToField, Complete };
        Kind kind = Onward;
        int columns = 0; // Skip: the column left plus this many
        QString field;   // ToField
    };
    struct Person {
        int code = 0;
        QString name;
    };
    struct Bank {
        QString bank;
        QString branch;
    };
    // The pickers; each returns nothing when the clerk chose nothing.
    struct Pickers {
        std::function<std::optional<QString>()> kind;
        std::function<std::optional<Person>()> person;
        std::function<std::optional<int>()> account;
        std::function<std::optional<Bank>()> bank;
        std::function<qint64(const QString &dueBy)> cheque; // the cheque's Auto, or 0
    };

    CashListCells(RowSet *rows, CashLists::Side side, CashListRules *rules, Prompter &prompter,
                  std::function<QString()> workingDate, Pickers pickers);

    Step leave(const QString &field);
    QString amountField() const;
    CashEntryCells::Grid grid() const;

private:
    bool receipts() const { return m_side == CashLists::Side::Receipts; }
    Step leaveDate(const QString &field);
    Step leaveBank();
    Step leaveKind();
    Step takeKind(const QString &typed);
    Step spendCheque();
    Step leavePerson();
    Step leaveName();
    Step leaveAmount();
    Step leaveAccount();
    Step leaveComment();
    Step refuse(const QString &field, const QString &message);
    void copyAccountBank(int account);

    RowSet *m_rows;
    CashLists::Side m_side;
    CashListRules *m_rules;
    Prompter &m_prompter;
    std::function<QString()> m_workingDate;
    Pickers m_pickers;
};
