#pragma once

#include <QString>
#include <QVariant>

class RowSet;

// What went into a cold store and what came out of it. In: the rows of the cold-storage
// register (loads brought from the gardens). Out: the waybills that name the cold store, i.e.
// loads brought from it to the booth; a garden's are those of its load owner. A null cold
// store or garden means every one.
namespace ColdStorageReport
{
struct Totals {
    double count = 0, gross = 0, net = 0;
};

// The rows' select: date, waybill, lorry, produce and packaging names, count, weights, comment.
void prepareIn(RowSet &rows, const QVariant &store, const QVariant &garden);
void prepareOut(RowSet &rows, const QVariant &store, const QVariant &garden);
Totals totalsOf(const RowSet &rows);
// In less out.
Totals remaining(const Totals &in, const Totals &out);
} // namespace ColdStorageReport
