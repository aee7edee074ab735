#pragma once

#include "money.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class TxGuard;

class Prompter;
class RowSet;

// The rules of the waybill register: what a save, an edit and a delete must satisfy, the values
// filled in while a waybill is typed, and the actions that rewrite a waybill (weight
// reconciliation, revert settlement, purchase-total rounding). Hung on the waybills row set.
class WaybillRules : public QObject
{
    Q_OBJECT
public:
    struct Setup {
        QSqlDatabase db;
        Prompter *prompter = nullptr;
        std::function<QString()> workingDate;
        // The register totals are recomputed after each save and delete.
        std::function<void()> rebuildTotals;
        // While the commission settlement is open the begin-editing re-read is skipped.
        std::function<bool()> settlementOpen;
    };

    // What a cell exit asks the window to do beyond the values the rule set itself.
    enum class Action {
        None,
        OpenPersonPicker,  // owner columns: the person search
        OpenKindsPicker,   // produce left empty
        OpenPurchaseItems, // produce typed as "0"
        OpenDriverPicker,  // driver left empty
        StepBack,          // net above gross: the cursor goes back one column
    };

    struct Remaining {
        QVariant pieces; // null when not computed
        QVariant gross;
        QVariant net;
    };

    // Line sums of one load: Σ Amount, Σ WeighZ, Σ WeighK.
    struct LineSums {
        double t = 0;
        double z = 0;
        double k = 0;
        int lines = 0;
    };

    enum class Settled { All, Settled, Unsettled };

    static WaybillRules *install(RowSet *rows, Setup setup);
    // The rules already hung on a row set, or null.
    static WaybillRules *of(RowSet *rows);

    RowSet *rows() const { return m_rows; }

    // The save rules in their order; false stops the save (the row may have been cancelled).
    bool checkSave(RowSet &rows);
    // A new activation of the waybill window: the next edit re-reads the register first.
    void newActivation() { m_refreshed = false; }

    // Delete: refuses with the message when the load has scale lines.
    bool canDelete();
    // Deletes the current waybill and its freight payments in one transaction.
    bool deleteCurrent();

    // Applies the derivation of the column just left to the row being edited.
    Action cellLeft(const QString &field);
    // After a picker: the chosen person or produce.
    void setOwner(int noPerson, const QString &name);
    void setProduce(const QString &name);
    QStringList drivers() const;

    // Ctrl+S: the checks before the settlement opens, with their messages; true when it may.
    bool settlementMayOpen();
    // Lines of a load with a zero or missing net weight or amount.
    int zeroLines(const QVariant &idKamiun) const;

    bool reconcileWeights();
    bool revertSettlement();
    // F1: only while a bought waybill is edited with a purchase total.
    bool roundPurchaseTotal();

    LineSums lineSums(const QVariant &idKamiun) const;
    static Remaining remaining(const LineSums &sums, const QVariant &tedad, const QVariant &weighC,
                               const QVariant &weighM);
    Remaining remainingOf(int row) const;

    // Type codes typed in the type column; no value for text that is not an integer.
    static QVariant typeFromCode(const QString &text);
    static bool isKnownType(const QString &text);
    // Freight below the threshold is a rate per kilogram; null when it stays.
    static QVariant freightFromRate(const QVariant &keraye, const QVariant &weighC,
                                    const QVariant &weighM, bool toman);

    static QString dateRangeFilter(const QString &from, const QString &to);
    static QString settledFilter(const QString &base, Settled choice);

    static double roundHalfEven(double x, int places = 0);

    ~WaybillRules() override;

private:
    WaybillRules(RowSet *rows, Setup setup);
    bool beforeEdit(RowSet &rows);
    bool checkSettledSales(RowSet &rows);
    bool refreshOnce(RowSet &rows);
    bool isBought() const;
    QVariant personName(const QVariant &code) const;

    RowSet *m_rows;
    Setup m_setup;
    bool m_refreshed = false;
    std::unique_ptr<TxGuard> m_tx; // holds the load's lines still while a settlement is written
};
