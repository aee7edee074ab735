#pragma once

#include "money.h"

#include <QSqlDatabase>
#include <QString>

// The person statement: every movement that changed what one person owes or is owed, in date
// order with the running balance, written into the connection's TempTable (or, for the columnar
// print, TableFactorPrint). Debit and credit of each row follow the person balance formula, so
// the last running balance of a statement over all dates is the person's balance.
namespace Statement
{

enum class Mode {
    Movements,   // one row per movement
    DailyTotals, // one row per day
    LoadDetail,  // movements, each load followed by its lines
};

// A range with a real start date gets the carried-balance row "مانده قبلي".
bool isDated(const QString &from);

// Re-dates the person's opening-balance row to his earliest movement when it lies later, so the
// statement starts with it. The only change to business data a statement makes.
bool moveOpeningRow(const QSqlDatabase &db, int person);

// Rewrites TempTable for the person and range. Autoid numbers the movements in order; with a
// dated range the carried-balance row comes last and has t = 1.
bool produce(const QSqlDatabase &db, int person, const QString &from, const QString &to,
             Mode mode = Mode::Movements);

// Rewrites TableFactorPrint with the same rows (same Autoid for the same movement as produce()
// gives with Movements, or LoadDetail when loadDetail is set), with counts, weights and prices.
bool produceFactor(const QSqlDatabase &db, int person, const QString &from, const QString &to,
                   bool loadDetail);

} // namespace Statement
