#pragma once

#include "money.h"
#include "statementlines.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

// The movements of one person's statement read a page at a time straight from the five tables,
// in the statement's order (date, source, key) and with its running balance, so a window shows
// the last rows of a busy person without reading the others. Counts and sums are read from the
// covering indexes of the balance sums; only the rows of a page are read whole. Each row is the
// row Statement::produce writes with Movements at the same Autoid.
class StatementPages
{
public:
    struct Sums {
        Money bed;
        Money bes;
        Money net() const { return bed - bes; }
    };
    struct Row {
        int autoId = 0; // position in the range, from 1
        StatementLines::Line line;
        Money m; // running balance
    };

    // Blank or all dates: from is Vocab::Dates::AllFrom and to AllTo.
    StatementPages(const QSqlDatabase &db, int person, const QString &from, const QString &to);

    int person() const { return m_person; }
    bool isDated() const { return m_dated; }
    // Movements in the range.
    int count() const;
    // Before the range (zero when it is not dated): the carried row "مانده قبلي".
    Sums carried() const;
    // Of every movement in the range.
    Sums range() const;
    // Of the movements at positions before `position` (0-based).
    Sums before(int position) const;
    // Movements at positions first .. first + count - 1 (0-based), in order.
    QList<Row> rows(int first, int count) const;
    // Autoid of the last movement after `after` whose running balance is zero; 0 when none.
    int lastZero(int after) const;

private:
    // One source of movements: the person's rows of one table (the ledger in two, its opening
    // row being first of its day), and for the freight pseudo-person every load's freight.
    struct Arm {
        enum class Kind { Ledger, Sale, Waybill, SentLoad, Purchase, FreightWaybill, FreightSent };
        Kind kind = Kind::Ledger;
        QString table;
        QString id;
        QString date;
        QString where; // the arm's rows, with params
        QVariantList params;
        int rank = 0;
        QString bed; // amounts in ten-thousandths of a rial
        QString bes;
    };
    struct Key {
        QVariant date;
        int rank = 0;
        qint64 id = 0;
        int arm = 0;
    };
    struct Query {
        QString sql;
        QVariantList params;
    };
    enum class Part { Range, Carried };

    void addArms();
    Query armRows(const Arm &arm, const QString &columns, Part part) const;
    Query compound(const QString &columns, Part part, const Key *before = nullptr) const;
    Sums sums(Part part, const Key *before = nullptr) const;
    QList<Key> keys(int first, int count) const;
    Query keyCondition(const Arm &arm, const Key &key) const;
    QList<StatementLines::Line> lines(const QList<Key> &keys) const;

    QSqlDatabase m_db;
    int m_person = 0;
    QString m_from;
    QString m_to;
    bool m_dated = false;
    QList<Arm> m_arms;
    mutable int m_count = -1;
    mutable Sums m_range;
    mutable bool m_haveCarried = false;
    mutable Sums m_carried;
};
