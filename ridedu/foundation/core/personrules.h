#pragma once

#include "money.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <functional>

class Prompter;
class RowSet;

// The save rules of the persons, hung on the shared persons row set: the duplicate-name
// question, the opening-balance ledger row kept with each person, the copy of a new name into
// every table that holds it, and the delete and edit refusals. Questions are asked before a
// transaction opens; the person row and the rows that go with it are written in one.
class PersonRules : public QObject
{
    Q_OBJECT
public:
    struct Setup {
        QSqlDatabase db;
        Prompter *prompter = nullptr;
        // The working date typed at login or changed with F12.
        std::function<QString()> workingDate;
        // Re-reads the shared ledger, waybill, sale-line, sent-load and purchase-line row sets
        // after a name was copied into them.
        std::function<void()> reopenCopies;
    };

    // Hangs the rules on the persons row set once; a second call gives the rules in place the
    // new setup.
    static PersonRules *install(RowSet &persons, const Setup &setup);
    static PersonRules *of(const RowSet &persons);

    // Set by the persons window while it serves as a picker: editing is refused then.
    void setPickerMode(bool on) { m_pickerMode = on; }
    bool pickerMode() const { return m_pickerMode; }

    // Why the last save or edit was refused, for the window to put the focus right.
    enum class Refusal {
        None,
        Reserved,      // codes up to 12, or the window is a picker
        BothSides,     // opening debit and credit both given
        BackToEditing, // the duplicate question was answered Cancel
        Abandoned,     // the duplicate question was answered No: the new row is gone
        Declined,      // the delete question was answered Cancel
        InUse,         // the person has rows that keep him
        Failed,        // a database error, already reported
    };
    Refusal lastRefusal() const { return m_refusal; }

    // Every group in use plus the three standard ones, sorted.
    static QStringList groupList(const QSqlDatabase &db);
    // The group after `group` in the Space cycle; empty for a group outside the cycle.
    static QString nextGroup(const QString &group);
    // "مانده قبل از " + working date + account details two, cut to the column's width.
    static QString openingComment(const QString &workingDate, const QString &hesab2);

    static const QString kReservedEdit;
    static const QString kDuplicateBefore;
    static const QString kDuplicateAfter;
    static const QString kBothSides;
    static const QString kReservedDelete;
    static const QString kDeleteQuestion;
    static const QString kHasScaleLines;
    static const QString kHasWaybills;
    static const QString kHasLedgerRows;
    static const QString kHasSentLoads;
    static const QString kHasPurchaseLines;
    static const QString kDeleted;

signals:
    // The window moves the focus to the box of this field (the opening debit after a refusal).
    void focusField(const QString &field);
    void saved(int code);

private:
    PersonRules(RowSet &persons, const Setup &setup);

    bool beforeEdit(RowSet &persons);
    bool beforePost(RowSet &persons);
    bool completeWrite(RowSet &persons);
    void afterPost(RowSet &persons);
    bool beforeDelete(RowSet &persons);
    void afterDelete(RowSet &persons);

    bool askDuplicate(RowSet &persons);
    // Writes or updates the opening row; the new row's Auto, 0 when it was updated, -1 on error.
    int writeOpening(int code, const QString &name, Money bed, Money bes, int tagPar,
                     const QString &hesab2);
    // The opening row from the person as stored, linked back to him when it is new.
    bool writeStoredOpening(int code);
    bool copyName(int code, const QString &name);
    bool refuse(Refusal why);

    // The transaction that spans a hook, the row set's own write and the after hook. When a
    // window already holds one, the rules work inside it and leave it to its owner.
    bool beginWrite();
    bool finishWrite();
    void abandonWrite();

    RowSet &m_persons;
    Setup m_setup;
    bool m_pickerMode = false;
    Refusal m_refusal = Refusal::None;
    QString m_oldName;
    bool m_inserting = false;
    bool m_renamed = false;
    bool m_ownTx = false;
};
