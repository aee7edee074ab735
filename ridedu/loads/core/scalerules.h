#pragma once

#include <QObject>
#include <QSqlDatabase>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class Prompter;
class RowSet;
class TxGuard;

// The rules of the scale register, hung on the scale lines of the current waybill: defaults and
// checks on save, the cash receipt and the sent-load purchase line each line keeps, deletes, the
// move to another load, and the two actions that change a line while it is typed. A line, its
// receipt and its purchase line are written in one transaction, after every question is asked.
class ScaleRules : public QObject
{
    Q_OBJECT
public:
    struct Setup {
        QSqlDatabase db;
        Prompter *prompter = nullptr;
        std::function<QString()> workingDate;
        RowSet *waybills = nullptr;  // the current waybill
        RowSet *ledger = nullptr;    // re-read after its receipts change
        RowSet *purchases = nullptr; // re-read after its purchase lines change
        RowSet *sums = nullptr;      // sums of the current load's lines
        RowSet *daySums = nullptr;   // sums of the day's lines
        // Daily sales and invoices: each line names its own load (0 for none) instead of
        // taking the current waybill. Such lines also heal a broken receipt link: a link to a
        // receipt that is gone is cleared, or replaced by a new receipt while the line has cash,
        // and the line can then be deleted.
        bool loadPerLine = false;
        QString invalidLoadTitle; // caption of the box refusing a load that does not exist
    };

    ~ScaleRules() override;

    static ScaleRules *install(RowSet *lines, Setup setup);
    static ScaleRules *of(const RowSet *lines);
    // The message refusing a count or weight below zero in `field`, or empty.
    static QString negativeRefusal(const RowSet &rows, const QString &field);
    static bool amountsInRange(const RowSet &rows);

    // The scale window tells whether it is open (settled-load and pieces warnings) and which
    // date a new or undated line takes.
    void setWindowOpen(bool open);
    bool windowOpen() const { return m_windowOpen; }
    void setDateByLoad(bool byLoad) { m_dateByLoad = byLoad; }
    bool dateByLoad() const { return m_dateByLoad; }

    // Memory kept for the life of the program.
    QVariant lastProduce() const { return m_lastProduce; }
    QVariant lastPrice() const { return m_lastPrice; }
    QVariant previousBuyer() const { return m_previousBuyer; }
    // Takes the last produce and price from the last line shown.
    void rememberLastLine();

    // Saves the line being typed; a refused or failed save keeps it in edit mode with nothing
    // else written. Windows save through this rather than posting the row set themselves.
    bool save();
    // The single-line delete with its questions and messages; true when deleted.
    bool deleteLine();
    // All lines of the current load, with their receipts and purchase lines.
    bool deleteAll();
    // Moves the current line to another load after asking for its number.
    bool moveLine();
    // F6: only while a new line is typed.
    bool sellRemainder();
    // F1: only while a line is typed and has an amount.
    bool roundAmount();

signals:
    // Lines were saved or deleted: the waybill register's remaining quantities follow this.
    void linesChanged();

private:
    enum class Link { None, Insert, Update, Delete };

    ScaleRules(RowSet *lines, Setup setup);
    bool beforePost(RowSet &rows);
    void afterPost(RowSet &rows);
    bool beforeEdit(RowSet &rows);
    void onNewRecord(RowSet &rows);
    bool checkLine(RowSet &rows);
    bool planMirror(RowSet &rows);
    bool planReceipt(RowSet &rows);
    bool writeLinks(RowSet &rows);
    bool lineStored(const RowSet &rows) const;
    bool commitPending();
    void abandonPending();
    void refreshAfterChange();
    bool loadSettled(const QVariant &idKamiun) const;
    bool hasCurrentWaybill() const;
    QVariant currentLoad() const;
    void warnPiecesOver(const RowSet &rows);
    bool checkLineLoad(RowSet &rows);
    bool removeWithLink(const QString &linkSql, const QVariant &link);
    void requeryQuietly(RowSet *rows);

    RowSet *m_rows;
    Setup m_setup;
    bool m_windowOpen = false;
    bool m_dateByLoad = false;
    QVariant m_lastProduce;
    QVariant m_lastPrice;
    QVariant m_previousBuyer;

    // What the save being made writes beside the line.
    Link m_mirror = Link::None;
    Link m_receipt = Link::None;
    QVariant m_sentLoad;
    QString m_ownerName;
    QVariant m_oldTagPar;
    QVariant m_oldTypeForosh;
    bool m_wroteLinks = false;
    std::unique_ptr<TxGuard> m_tx;
};
