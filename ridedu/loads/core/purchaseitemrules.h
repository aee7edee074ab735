#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QVariant>

class Prompter;
class RowSet;

// The purchase items of an incoming bought or partnership load (`Kharid` rows whose `TagPar`
// is the waybill): what was paid for the goods of that load. An item belongs to no person: it
// carries the owner's code with the sign turned, and the owner is credited with the waybill.
class PurchaseItemRules : public QObject
{
    Q_OBJECT
public:
    struct Setup {
        QSqlDatabase db;
        Prompter *prompter = nullptr;
        RowSet *waybills = nullptr; // the current waybill
        RowSet *items = nullptr;    // its items
    };
    struct Exit {
        bool pickProduce = false;
        bool next = false;  // the cursor moves one column on
        bool clear = false; // the cell was refused and cleared
    };
    struct Sums {
        double amount = 0, gross = 0, net = 0;
        QVariant cost;
    };

    static PurchaseItemRules *install(Setup setup);
    // A row set over the items of the current waybill, for a window of its own.
    static RowSet *makeItems(const QSqlDatabase &db, RowSet *waybills, QObject *parent);

    Exit cellLeft(const QString &field);
    bool produceChosen(const QVariant &code);
    bool save();
    // At once, without a question.
    bool deleteCurrent();
    Sums sums() const;

private:
    explicit PurchaseItemRules(Setup setup);
    bool beforePost(RowSet &rows);

    Setup m_setup;
};
