#pragma once

#include "invoicedraft.h"
#include "prompter.h"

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
} // namespace InvoiceStore
