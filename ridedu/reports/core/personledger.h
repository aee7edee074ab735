#pragma once

#include "money.h"
#include "statement.h"
#include "vocabulary.h"

#include <QSqlDatabase>
#include <QString>

// The work of the person ledger window on its statement: producing it, folding its early part
// into one carried row, marking rows, and the totals it shows. No widgets.
class PersonLedger
{
public:
    struct Totals {
        Money bed;
        Money bes;
        Money remain() const { return bed - bes; }
    };
    struct FactorTotals {
        double count = 0;
        double gross = 0;
        double net = 0;
        Money bed;
        Money bes;
    };
    enum class FoldResult { Folded, NoZeroBalance, Failed };

    explicit PersonLedger(const QSqlDatabase &db) : m_db(db) {}

    QSqlDatabase database() const { return m_db; }
    int person() const { return m_person; }
    QString from() const { return m_from; }
    QString to() const { return m_to; }
    bool isDated() const { return Statement::isDated(m_from); }

    // Moves the opening row, then writes the statement for the range (blank dates: all dates).
    bool produce(int person, const QString &from, const QString &to, Statement::Mode mode);

    // Rows other than carried ones.
    Totals periodTotals() const;
    Totals markedTotals() const;
    int markedCount() const;
    bool toggleMark(int autoId);

    // F8: everything up to and including the row, the range's carried row and an earlier fold
    // become one carried row "مانده قبلي".
    bool foldFrom(int autoId);
    // F9: fold from the last row whose running balance is zero.
    FoldResult foldFromLastZero();
    bool hasFold() const;

    // The columnar print's table for the same range, folded as the statement is.
    bool produceFactor(bool loadDetail);
    FactorTotals factorTotals() const;

    // "بد", "بس" or "صفر" for a running balance.
    static QString side(const Money &m);

    // Colours of a statement row ("#rrggbb", empty for the grid's own).
    struct RowStyle {
        QString text;
        QString background;
    };
    static RowStyle rowStyle(const QString &typePar, const Money &m, const Money &bed,
                             const Money &bes, bool marked);

private:
    // Autoid of the range's own carried row while it is still there, otherwise -1.
    int rangeCarriedRow() const;
    bool fold(const QString &table, int rowId, int countId, bool keepEvenRow);

    QSqlDatabase m_db;
    int m_person = 0;
    QString m_from = Vocab::Dates::AllFrom;
    QString m_to = Vocab::Dates::AllTo;
    // Limits of the folds made since the statement was produced, for the columnar print.
    int m_foldRow = -1;
    int m_foldCount = -1;
};
