#pragma once

#include "money.h"
#include "statement.h"
#include "statementpages.h"
#include "vocabulary.h"

#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>
#include <memory>

// The work of the person ledger window on its statement: producing it, folding its early part
// into one carried row, marking rows, and the totals it shows. No widgets.
//
// produce() writes the statement into TempTable. open() does so only for daily totals and load
// detail; the movements of a busy person are instead read a page at a time (StatementPages)
// while the window only shows, marks and folds them, and are written, folds and marks
// included, when something asks for all of them at once (write(): the column filter and the
// printouts that read TempTable).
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

    // A row as the window shows it.
    struct ShownRow {
        int autoId = 0;
        int autoRef = 0;
        QString date;
        QString typePar;
        QString text;
        Money bed;
        Money bes;
        Money m;
        bool marked = false;
        bool carried = false; // "مانده قبلي", shown first
    };

    // Moves the opening row, then writes the statement for the range (blank dates: all dates).
    bool produce(int person, const QString &from, const QString &to, Statement::Mode mode);
    // As produce(), but movements are left in their tables until write() is asked for.
    bool open(int person, const QString &from, const QString &to, Statement::Mode mode);
    // True while the statement is read from its tables rather than from TempTable.
    bool isPaged() const { return m_pages != nullptr; }
    // Writes the statement as it is shown, folds and marks included, into TempTable (nothing
    // when it is there already).
    bool write();

    // The rows in the order shown: carried rows first, then the movements. A filter (SQL over
    // TempTable's columns) needs the statement written.
    int shownCount(const QString &filter = QString()) const;
    QList<ShownRow> shownRows(int first, int count, const QString &filter = QString()) const;
    // Position of the row with this Autoid among the shown rows; -1 when it is not shown.
    int shownRowOf(int autoId, const QString &filter = QString()) const;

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

    // "بد", "بس" or "صفر" for a running balance; none for one out of the money range.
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
    // Person and range of a new statement; folds and marks of the last one are forgotten.
    void setRange(int person, const QString &from, const QString &to);
    void forgetPaged();
    bool foldPaged(int autoId);
    bool toggleMarkPaged(int autoId);
    QList<ShownRow> carriedPaged() const;
    QList<ShownRow> readTempTable(int first, int count, const QString &filter) const;

    QSqlDatabase m_db;
    int m_person = 0;
    QString m_from = Vocab::Dates::AllFrom;
    QString m_to = Vocab::Dates::AllTo;
    // Limits of the folds made since the statement was produced, for the columnar print.
    int m_foldRow = -1;
    int m_foldCount = -1;

    // The statement read a page at a time, until it is written.
    std::shared_ptr<StatementPages> m_pages;
    int m_folded = 0; // movements up to this Autoid are folded into m_foldId
    int m_foldId = 0; // Autoid of the fold's carried row; 0 when there is none
    StatementPages::Sums m_foldSums;
    StatementPages::Sums m_foldedMovements;
    bool m_rangeCarriedGone = false;
    QList<int> m_folds; // the rows folded from, in order, made again in TempTable by write()
    QMap<int, StatementPages::Sums> m_marks;
};
