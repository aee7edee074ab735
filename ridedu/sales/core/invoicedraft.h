#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

// One invoice line as the window holds it until the invoice is saved.
struct InvoiceLine {
    QVariantMap fields; // sale-line columns as typed; the header's columns are stamped on save
    QVariant key;       // Auto of a stored line; null for a new one
    QVariantMap stored; // a stored line as it was read: only what changed since is written
    QString ownComment; // the line's own comment, kept apart from the header's remark
};

// A sales invoice being typed: its header and lines, held in memory so that abandoning it
// leaves nothing and saving writes it whole.
struct InvoiceDraft {
    int number = 0; // 0 for a new invoice: it is numbered when it is saved
    QVariant buyer; // NoBazar
    QString buyerName;
    QString date;
    QString remark;
    // A recalled invoice keeps its lines' dates unless the clerk changed the date box.
    bool dateChanged = true;
    QVector<InvoiceLine> lines;
    QVariantList removed; // keys of stored lines deleted in the window
    bool changed = false;

    bool isNew() const { return number <= 0; }
    // A new buyer for every line. Lines leaving the cash buyer leave his full cash too, as an
    // edited line does at the scale; true when anything changed.
    bool setBuyer(const QVariant &code, const QString &name);
    // The comment stored on a line: its own, then the remark, cut to the column's 50.
    static QString storedComment(const QString &own, const QString &remark);
};
