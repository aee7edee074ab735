#pragma once

#include "invoicedraft.h"

#include "prompter.h"
#include <QString>

#include <QList>
#include <QSqlDatabase>
#include <functional>

// Storing a sales invoice: its lines are scale-register lines sharing the number in NoPage,
// saved through the scale register's rules, each with its cash receipt. The whole invoice is
// written in one short transaction, and a new invoice takes its number inside it, so that two
// desks saving at once never share a number.
namespace InvoiceStore
{
struct Result {
    bool ok = false;
    int number = 0;
    int failedLine = -1;
    // What the rules said while saving, to be shown once the transaction is over.
    QList<Prompter::Message> messages;
    // The lines as stored (or, for checkLine, as they would be stored).
    QVector<QVariantMap> lines;
};

// One more than the largest invoice number in use; 1 for none.
int nextNumber(const QSqlDatabase &db);
bool exists(const QSqlDatabase &db, int number);
// A stored invoice with its lines; the header from its first line, the remark empty.
InvoiceDraft recall(const QSqlDatabase &db, int number);

Result save(QSqlDatabase db, const InvoiceDraft &draft, std::function<QString()> workingDate);
// Runs the save rules on one line and keeps nothing: the line as it would be stored.
Result checkLine(QSqlDatabase db, const InvoiceDraft &draft, int line,
                 std::function<QString()> workingDate);
// A line typed to its end: checked as above, and when the rules take it, its values as they
// leave them (the amount rounded, the cash buyer's cash) kept in the draft.
Result finishLine(QSqlDatabase db, InvoiceDraft &draft, int line,
                  std::function<QString()> workingDate);

// The invoice number box when it is left: the number to show, and the message to give first.
struct NumberChoice {
    int number = 0;
    bool recall = false; // a stored invoice; otherwise a new one
    QString message;
};
NumberChoice chooseNumber(const QString &typed, int nextFree,
                          const std::function<bool(int)> &exists);
} // namespace InvoiceStore
