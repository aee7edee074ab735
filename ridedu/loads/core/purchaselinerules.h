#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QVariant>
#include <functional>

class Prompter;
class RowSet;

// The rules of the purchase lines (`Kharid`) of a sent load: the column rules that derive
// amounts and mark-ups, the save rule hung on the shared row set, the protection of the lines
// the scale keeps (seller -1), the three deletes and the rounding of an amount.
class PurchaseLineRules : public QObject
{
    Q_OBJECT
public:
    struct Setup {
        QSqlDatabase db;
        Prompter *prompter = nullptr;
        RowSet *loads = nullptr; // the current sent load
        RowSet *lines = nullptr;
        std::function<void()> afterChange;
    };
    enum class Picker { None, Seller, Produce };
    struct Exit {
        Picker picker = Picker::None;
        QString goTo;      // a field the cursor moves to, or empty
        bool back = false; // the cursor returns to the column left
    };
    enum class DeleteMode {
        Ask,    // "حذف", Ctrl+Del: confirmation; lines of the scale refused
        AtOnce, // Shift+Del: no confirmation, the same refusals
        Forced  // Ctrl+Shift+Del: only a line of the scale, unlinked from its sale line
    };

    static PurchaseLineRules *install(Setup setup);
    static PurchaseLineRules *of(const RowSet *lines);
    static bool isScaleLine(const RowSet &lines);
    // Lines without an amount or a net weight are drawn in blue ("#rrggbb"; empty otherwise).
    static QString tint(const RowSet &lines, int row);

    // Column rules, run while a line is typed.
    Exit cellLeft(const QString &field);
    Exit sellerChosen(const QVariant &code, const QString &name);
    Exit produceChosen(const QVariant &code, const QString &name);

    bool save();
    bool deleteCurrent(DeleteMode mode);
    // F1: the amount from price and net weight, to 100 rials with the toman setting, else 1000.
    bool roundAmount(bool toman);

private:
    explicit PurchaseLineRules(Setup setup);
    bool beforePost(RowSet &rows);
    bool beforeEdit(RowSet &rows);
    void changed();
    QString loadDate() const;

    Setup m_setup;
};
