#pragma once

#include "money.h"
#include "solardays.h"
#include "yeargenerator.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <random>

// A fully specified random stream: the standard engine's output is fixed by the standard, and
// the helpers below map it to ranges by plain arithmetic, so every platform makes the same rows.
class BenchRandom
{
public:
    explicit BenchRandom(quint64 seed) : m_engine(seed) {}
    quint64 next() { return m_engine(); }
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }
    int range(int lo, int hi) { return lo + int(next() % quint64(hi - lo + 1)); } // inclusive
    bool chance(double p) { return unit() < p; }
    // An index below n that favours small values: with power 3 the first percent of a list
    // gets about a fifth of the picks, which makes a few buyers and owners very busy.
    int skewed(int n, double power = 3.0);

private:
    std::mt19937_64 m_engine;
};

// The work of one generation run, step by step, on one open transaction.
class GeneratorParts
{
public:
    GeneratorParts(QSqlDatabase db, const YearGenerator::Options &options);
    bool run();
    QString error() const { return m_error; }

private:
    struct Person {
        int code = 0;
        QString name;
    };
    struct LedgerRow {
        QVariant idPage;
        SolarDay date;
        QString dateText; // when set, stored instead of date (opening rows)
        int person = 0;
        QString name;
        QString typePar;
        qint64 bed = 0;
        qint64 bes = 0;
        int hesab = 5;
        QVariant checkNo, dateCheck, dateVosol, comment, typeBank, nameBank, khCh;
        QString pass;
        int ch = 1;
    };

    bool prepare(QSqlQuery &q, const QString &sql);
    bool exec(QSqlQuery &q, const QVariantList &values);
    int ledger(const LedgerRow &row); // returns the row's Auto, 0 on failure
    SolarDay day(int index) const { return m_first.plus(index); }
    SolarDay randomDay() { return day(m_rnd.range(0, m_volume.days - 1)); }
    SolarDay clampDay(SolarDay d) const { return m_last < d ? m_last : d; }
    int kalaOf(int index) const { return m_kalaCodes.at(index % m_kalaCodes.size()); }
    const Person &pick(const QVector<Person> &list) { return list.at(m_rnd.skewed(list.size())); }
    const Person &pickEven(const QVector<Person> &list)
    {
        return list.at(m_rnd.range(0, list.size() - 1));
    }
    QString car();

    bool writeKinds();
    bool writeAccounts();
    bool writePersons();
    bool writeWaybills();
    bool writeSentLoads();
    bool writeLedger();
    bool writeCheque(SolarDay date, const Person &from);
    bool writeOwnCheque(SolarDay date, const Person &to, int bank);

    QSqlDatabase m_db;
    YearGenerator::Volume m_volume;
    BenchRandom m_rnd;
    SolarDay m_first;
    SolarDay m_last;
    QString m_error;

    QSqlQuery m_ledgerInsert;
    int m_nextAuto = 1;
    int m_ledgerCount = 0;
    int m_nextCheque = 100000;

    QVector<int> m_kalaCodes;
    QVector<QString> m_kalaNames;
    QVector<int> m_banks;
    QVector<int> m_expenseAccounts;
    QVector<Person> m_buyers;
    QVector<Person> m_owners;
    QVector<Person> m_expensePersons;
    QVector<Person> m_incomePersons;
    QVector<Person> m_others;
    QVector<int> m_freightLoads; // waybills with freight, for the -5 rows
    QVector<SolarDay> m_freightLoadDays;
};
