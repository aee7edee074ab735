/*
 * Fixture that opens a TestYear through BoothData for Day and seeds it with three produces, buyers
 * 25 and 26, a new name for person 12, and three waybills. Helpers run SQL and read scalars
 * through SqlExec on the booth's connection. addLoad and addLine return the new row's id by
 * reading the highest id right after the insert.
 */
#pragma once

#include "boothdata.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"

// A year with two buyers, two produces and three loads, shared by the sales tests.
struct SalesYear {
    static inline const QString Day = QStringLiteral("03/09/15");
    static inline const QString Yesterday = QStringLiteral("03/09/14");
    static inline const QString Apple = QStringLiteral("سيب");
    static inline const QString Pear = QStringLiteral("گلابي");
    static inline const QString Grape = QStringLiteral("انگور");
    static inline const QString Buyer25 = QStringLiteral("رضا ميوه");
    static inline const QString Buyer26 = QStringLiteral("علي بار");
    static inline const QString CashName = QStringLiteral("خريدار نقدي");
    static constexpr int AppleCode = 101;
    static constexpr int PearCode = 102;
    static constexpr int GrapeCode = 103;

    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    // Ids of the three waybills from addLoad, in the order they were inserted.
    int loads[3] = {0, 0, 0};

    SalesYear()
    {
        booth.connectTo(year.connection());
        booth.openShared(Day);
        run("insert into Kala (CodeKala, Name) values (?, ?)", {AppleCode, Apple});
        run("insert into Kala (CodeKala, Name) values (?, ?)", {PearCode, Pear});
        run("insert into Kala (CodeKala, Name) values (?, ?)", {GrapeCode, Grape});
        run("insert into Person (NoPerson, NameFamily) values (25, ?)", {Buyer25});
        run("insert into Person (NoPerson, NameFamily) values (26, ?)", {Buyer26});
        run("update Person set NameFamily = ? where NoPerson = 12", {CashName});
        loads[0] = addLoad(Apple, 100);
        loads[1] = addLoad(Pear, 50);
        // A waybill with no produce and a count of 0.
        loads[2] = addLoad(QString(), 0);
    }
    QSqlDatabase db() const { return booth.db(); }
    bool run(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).run(QString::fromUtf8(sql), p);
    }
    QVariant scalar(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).scalar(QString::fromUtf8(sql), p);
    }
    int count(const char *table)
    {
        // The table name is pasted into the SQL text, not bound.
        return scalar(QByteArray("select count(*) from ").append(table).constData()).toInt();
    }
    int addLoad(const QString &produce, int tedad)
    {
        run("insert into Barnameh (NameSaheb, DateR, TypeKAla, Tedad) values (?, ?, ?, ?)",
            {QStringLiteral("حسن كشاورز"), Yesterday, produce, tedad});
        // max(IdKamiun) is the row just inserted only while nothing else inserts between the two
        // statements.
        return scalar("select max(IdKamiun) from Barnameh").toInt();
    }
    // A stored line as the scale would have saved it.
    int addLine(int load, int buyer, const QString &name, int code, const QString &produce,
                double amount, double weighK, qint64 fi, const QString &date)
    {
        // Gross, discounts, cash and labour are stored as 0 and TagPar as -1. Cost is fi times
        // weighK, rounded: fi 12,000 and weighK 2.5 give Cost 30,000.
        run("insert into Mizan (IdKamiun, NoBazar, NameKharidar, CodeKala, TypeKala, Amount, "
            "WeighZ, WeighK, Fi, Cost, Takhfif, T2, NaghdPar, KarGar, TagPar, DateR) "
            "values (?,?,?,?,?,?,0,?,?,?,0,0,0,0,-1,?)",
            {load, buyer, name, code, produce, amount, weighK, fi, qRound64(fi * weighK), date});
        return scalar("select max(Auto) from Mizan").toInt();
    }
};
