#pragma once

#include <QSqlDatabase>
#include <QString>

// Fills a year database that holds only its schema, reserved rows and users with a booth's
// year of work: persons with a few very busy buyers and owners, waybills of the three kinds with
// their sale lines (cash at the scale linked by TagPar), settlements consistent with the lines,
// ledger rows of every kind with cheques in every state, sent loads and purchase lines. The same
// seed and size always give the same rows, so benchmarks and tests can compare runs.
namespace YearGenerator
{

// Bumped whenever the generated rows change, so cached benchmark data is made again.
inline const QString kVersion = QStringLiteral("bench-gen-3");

enum class Size { Small, Year, ThreeYears };

struct Volume {
    int days = 0;
    int persons = 0; // real persons, codes from 13
    int waybills = 0;
    int saleLines = 0;
    int ledgerRows = 0; // every ParDar row, scale cash and opening rows included
    int sentLoads = 0;
    int purchaseLines = 0;
};

Volume volumeOf(Size size);
bool parseSize(const QString &text, Size *size); // "small", "year", "3years"
QString sizeName(Size size);

struct Options {
    Size size = Size::Small;
    quint64 seed = 1403;
    QString firstDate = QStringLiteral("03/01/01");
};

// The version stamp written with the data: generator version, size and seed.
QString stamp(const Options &options);

// Writes everything in one transaction with prepared statements. Refuses a database that
// already holds waybills, sale lines or ledger rows.
bool fill(QSqlDatabase db, const Options &options, QString *error = nullptr);

// Makes a new SQLite year file at path (refusing an existing one) and fills it.
bool generateFile(const QString &path, const Options &options, QString *error = nullptr);

} // namespace YearGenerator
