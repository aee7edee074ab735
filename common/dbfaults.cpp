/*
 * Sorts database errors into kinds and gives each kind its message. classify reads the native
 * code: a numeric code not five characters long is an SQLite result code, anything else a
 * PostgreSQL SQLSTATE, and uncoded errors fall back to the error type and libpq's wording. The
 * connection-aware classify probes a live PostgreSQL connection for errors it cannot otherwise
 * decide. The message functions add an optional year line, and isFatal tells which kinds end work
 * on a year.
 */
#include "dbfaults.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>

namespace DbFaults
{

namespace
{
// Appended after the year line to the messages for a missing, non-database or corrupt year file.
const QString kRestoreHint =
    QStringLiteral("آن را با برنامه سال مالي (Verado) از پشتيبان بازيابي كنيد.");
}

Kind classify(const QSqlError &error)
{
    if (error.type() == QSqlError::NoError)
        return Kind::None;
    const QString code = error.nativeErrorCode();
    bool numeric = false;
    // toInt also reads a SQLSTATE such as "23505" as numeric; the length test keeps those
    // five-character codes out of the SQLite branch.
    const int sqlite = code.toInt(&numeric);
    if (numeric && code.size() != 5) {
        // SQLite's result codes; the low byte is the primary code.
        switch (sqlite & 0xff) {
        case 5: // SQLITE_BUSY
        case 6: // SQLITE_LOCKED
            return Kind::Busy;
        case 8: // SQLITE_READONLY
            return Kind::ReadOnly;
        case 13: // SQLITE_FULL
            return Kind::DiskFull;
        case 11: // SQLITE_CORRUPT
            return Kind::Corrupt;
        case 26: // SQLITE_NOTADB
            return Kind::NotDatabase;
        case 10: // SQLITE_IOERR
        case 14: // SQLITE_CANTOPEN
            return Kind::LostConnection;
        default:
            return Kind::Other;
        }
    }
    // PostgreSQL's SQLSTATE.
    if (code.startsWith(QLatin1String("08")) || code == QLatin1String("57P01") ||
        code == QLatin1String("57P02") || code == QLatin1String("57P03"))
        return Kind::LostConnection;
    if (code == QLatin1String("53100"))
        return Kind::DiskFull;
    if (code == QLatin1String("25006"))
        return Kind::ReadOnly;
    if (code == QLatin1String("55P03") || code == QLatin1String("40001") ||
        code == QLatin1String("40P01"))
        return Kind::Busy;
    if (code == QLatin1String("3D000"))
        return Kind::Missing;
    if (code.startsWith(QLatin1String("XX")))
        return Kind::Corrupt;
    // Reached only when no code test matched; a connection error with no code at all counts as
    // lost.
    if (error.type() == QSqlError::ConnectionError && code.isEmpty())
        return Kind::LostConnection;
    // libpq's own words when the server went away under a statement: the driver reports them
    // as a statement error without a code.
    static const QStringList gone = {QStringLiteral("server closed the connection"),
                                     QStringLiteral("no connection to the server"),
                                     QStringLiteral("terminating connection"),
                                     QStringLiteral("connection to server")};
    // Text is searched only without a code, so a coded statement error that merely mentions a
    // connection stays Other.
    if (code.isEmpty()) {
        const QString text = error.databaseText() + u' ' + error.driverText();
        for (const QString &g : gone) {
            if (text.contains(g, Qt::CaseInsensitive))
                return Kind::LostConnection;
        }
    }
    return Kind::Other;
}

Kind classify(const QSqlError &error, const QSqlDatabase &db)
{
    const Kind kind = classify(error);
    // Any decided kind, any coded error, an invalid connection or a driver other than QPSQL keeps
    // the plain verdict; only an uncoded None or Other on a PostgreSQL connection goes further.
    if ((kind != Kind::None && kind != Kind::Other) || !error.nativeErrorCode().isEmpty() ||
        !db.isValid() || db.driverName() != QLatin1String("QPSQL"))
        return kind;
    // A closed PostgreSQL connection counts as lost without asking the server.
    if (!db.isOpen())
        return Kind::LostConnection;
    // No code and open: the server is asked once whether it still answers.
    QSqlQuery q(db);
    // A successful probe, or one failing with a code of its own, leaves the kind as classified;
    // only an uncoded probe failure means the server is gone. Each call on this path costs one
    // round trip.
    if (q.exec(QStringLiteral("select 1")) || !q.lastError().nativeErrorCode().isEmpty())
        return kind;
    return Kind::LostConnection;
}

QString serverAwayMessage()
{
    return QStringLiteral("اتصال با سرور داده ها قطع شد و سرور در دسترس نيست. آنچه روي صفحه "
                          "وارد كرده ايد نگه داشته شده است؛ وقتي سرور برگشت دوباره ثبت كنيد.");
}

QString message(Kind kind, const QString &year)
{
    // An empty year adds nothing; otherwise the name goes on its own line, so "sales" becomes
    // "\nsales".
    const QString where = year.isEmpty() ? QString() : QStringLiteral("\n") + year;
    switch (kind) {
    // Busy, DiskFull and LostConnection never name the year; the other kinds add it, and the three
    // file-problem kinds end with the restore hint.
    case Kind::Busy:
        return QStringLiteral("ميز ديگري در همين لحظه در حال ثبت است و اطلاعات ثبت نشد. چند "
                              "لحظه بعد دوباره ثبت كنيد.");
    case Kind::DiskFull:
        return QStringLiteral("ديسك پر است و اطلاعات ثبت نشد. جاي خالي باز كنيد و دوباره ثبت "
                              "كنيد.");
    case Kind::ReadOnly:
        return QStringLiteral("فايل سال فقط خواندني است و اطلاعات ثبت نشد.") + where;
    case Kind::Missing:
        return QStringLiteral("فايل سال پيدا نشد.") + where + QStringLiteral("\n") + kRestoreHint;
    case Kind::NotDatabase:
        return QStringLiteral("اين فايل، فايل سال نيست يا خالي است و برنامه در آن چيزي نمي "
                              "نويسد.") +
               where + QStringLiteral("\n") + kRestoreHint;
    case Kind::Corrupt:
        return QStringLiteral("فايل سال خراب است و برنامه در آن چيزي نمي نويسد.") + where +
               QStringLiteral("\n") + kRestoreHint;
    case Kind::LostConnection:
        return QStringLiteral(
            ".  اتصال با داده ها قطع شد لطفا نرم افزار را دوباره راه اندازي نماييد");
    case Kind::NetworkFolder:
        return QStringLiteral("فايل سال در پوشه اشتراكي شبكه است و برنامه آن را باز نمي كند: دو "
                              "ميز روي يك فايل در شبكه اطلاعات را خراب مي كنند.") +
               where +
               QStringLiteral("\nبراي كار چند ميز روي يك سال، سال را روي سرور PostgreSQL بگذاريد "
                              "(verado init --engine postgresql).");
    case Kind::NewerVersion:
        return QStringLiteral("اين سال را نسخه جديدتري از برنامه ساخته است و اين نسخه آن را باز "
                              "نمي كند.") +
               where;
    case Kind::None:
    case Kind::Other:
        break;
    }
    return QString();
}

QString newerVersionMessage(int found, int ours, const QString &year)
{
    const QString where = year.isEmpty() ? QString() : QStringLiteral("\n") + year;
    return QStringLiteral("اين سال را نسخه جديدتري از برنامه ساخته است (نسخه داده هاي سال: %1، "
                          "نسخه اين برنامه: %2) و اين برنامه آن را باز نمي كند. برنامه را به "
                          "روز كنيد.")
               .arg(found)
               .arg(ours) +
           where;
}

// The year and the reason go in through the two-argument arg, which fills %3 and %4 in one pass,
// so a % sign inside either text is not taken for a placeholder.
QString upgradeFailedMessage(int found, int ours, const QString &why, const QString &year)
{
    return QStringLiteral("سال از نسخه %1 به نسخه %2 برده نشد و همان گونه كه بود مانده است.\n%3\n%4")
        .arg(found)
        .arg(ours)
        .arg(year, why);
}

QString openMessage(Kind kind, const QString &year)
{
    const QString where = year.isEmpty() ? QString() : QStringLiteral("\n") + year;
    // Only Busy and DiskFull get wording for opening; every other kind, None and Other included,
    // gets message()'s text.
    switch (kind) {
    case Kind::Busy:
        return QStringLiteral("فايل سال را برنامه ديگري در اختيار دارد (برنامه سال مالي Verado در "
                              "حال بستن سال، بازيابي يا پشتيبان گيري، يا Ridedu ديگري روي همين "
                              "كامپيوتر). صبر كنيد تا كار آن برنامه تمام شود يا آن را ببنديد و "
                              "دوباره امتحان كنيد.") +
               where;
    case Kind::DiskFull:
        return QStringLiteral("ديسك پر است و فايل سال باز نمي شود. روي ديسك جاي خالي باز كنيد و "
                              "دوباره امتحان كنيد.") +
               where;
    default:
        return message(kind, year);
    }
}

bool isFatal(Kind kind)
{
    // Six kinds end work on the year, LostConnection among them; Busy, DiskFull, ReadOnly, None
    // and Other do not.
    return kind == Kind::Missing || kind == Kind::NotDatabase || kind == Kind::Corrupt ||
           kind == Kind::NetworkFolder || kind == Kind::NewerVersion ||
           kind == Kind::LostConnection;
}

} // namespace DbFaults
