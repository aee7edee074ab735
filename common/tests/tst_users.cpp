/*
 * Tests user accounts kept in the Pas table. Users looks a user up by typed name, checks
 * passwords, adds users and seeds a first user only when the table is empty, while PasswordHash
 * makes and verifies the four-part stored hash. Each case builds its own TestYear database. Two
 * hashes are made once in `initTestCase` and written straight into Pas by `insertUser`, because
 * making a hash is slow. In these cases the stored name carries a leading "1" ahead of the typed
 * name, and lookups match the typed name case-sensitively.
 */
#include "passwordhash.h"
#include "sqlexec.h"
#include "testyear.h"
#include "users.h"

#include <QSqlQuery>
#include <QtTest>

namespace
{
int userCount(const QSqlDatabase &db)
{
    // Counts every row in Pas, whatever its name or flags.
    return SqlExec(db).scalar(QStringLiteral("select count(*) from Pas")).toInt();
}

// Hashing is slow on purpose, so tables of cases write prepared rows straight into Pas.
void insertUser(const QSqlDatabase &db, const QString &storedName, const QString &hash)
{
    // Writes CanEdit as 0 and stores the name exactly as given, so callers pass the stored form,
    // for example "1" plus the typed name.
    SqlExec(db).run(QStringLiteral("insert into Pas (Name, Password, CanEdit) values (?, ?, 0)"),
                    {storedName, hash});
}
} // namespace

class TestUsers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void login_data();
    void login();
    void passwordNeverStoredPlain();
    void restrictedFlag();
    void firstUserOnlyIntoEmptyTable();
    void firstUserKeepsExistingUsers();
    void addUser_data();
    void addUser();
    void hashRoundTrip();
    void tamperedHash_data();
    void tamperedHash();

private:
    // Shared by every case and made once in `initTestCase`, since hashing is slow.
    QString m_secretHash; // "secret"
    QString m_otherHash;  // "other"
};

void TestUsers::initTestCase()
{
    m_secretHash = PasswordHash::make(QStringLiteral("secret"));
    m_otherHash = PasswordHash::make(QStringLiteral("other"));
    // The two hashes must differ, or the "another user's password" row would pass for the wrong
    // reason.
    QVERIFY(m_secretHash != m_otherHash);
}

void TestUsers::login_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("found");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("exact") << "Ali" << "secret" << true << true;
    // Blanks around the password are accepted, but its letter case is not ignored (the upper-case
    // row below is refused).
    QTest::newRow("password with surrounding blanks") << "Ali" << "  secret  " << true << true;
    QTest::newRow("wrong password") << "Ali" << "secret2" << true << false;
    QTest::newRow("password in other case") << "Ali" << "SECRET" << true << false;
    QTest::newRow("empty password") << "Ali" << "" << true << false;
    QTest::newRow("another user's password") << "Reza" << "secret" << true << false;
    QTest::newRow("second user") << "Reza" << "other" << true << true;
    // Lookup is case-sensitive on the typed name. Typing the stored form with its leading "1"
    // finds nothing either.
    QTest::newRow("name in lower case") << "ali" << "secret" << false << false;
    QTest::newRow("name in upper case") << "ALI" << "secret" << false << false;
    QTest::newRow("stored name typed") << "1Ali" << "secret" << false << false;
    QTest::newRow("unknown") << "Hasan" << "secret" << false << false;
    QTest::newRow("empty name") << "" << "secret" << false << false;
}

void TestUsers::login()
{
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(bool, found);
    QFETCH(bool, accepted);

    // Each data row gets a fresh year, so the two inserts never meet rows from an earlier row of
    // the table.
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    insertUser(year.db(), QStringLiteral("1Ali"), m_secretHash);
    insertUser(year.db(), QStringLiteral("1Reza"), m_otherHash);

    const auto user = Users::findByName(year.db(), name);
    QCOMPARE(bool(user), found);
    if (!user)
        return;
    // The found user reports the name as typed, without the leading "1" it is stored with.
    QCOMPARE(user->typedName, name);
    QCOMPARE(Users::checkPassword(year.db(), user->id, password), accepted);
}

void TestUsers::passwordNeverStoredPlain()
{
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    QVERIFY(Users::addUser(year.db(), QStringLiteral("Ali"), QStringLiteral("secret"), false));
    QVERIFY(Users::ensureFirstUser(year.db(), {QStringLiteral("a"), QStringLiteral("first")}));

    // Every stored password must be a hash and contain neither of the plain passwords given above.
    QSqlQuery q = SqlExec(year.db()).select(QStringLiteral("select Name, Password from Pas"));
    int rows = 0;
    while (q.next()) {
        ++rows;
        const QString stored = q.value(1).toString();
        QVERIFY2(!stored.contains(QLatin1String("secret")), qPrintable(stored));
        QVERIFY2(!stored.contains(QLatin1String("first")), qPrintable(stored));
        QVERIFY(PasswordHash::isHash(stored));
    }
    QCOMPARE(rows, 1); // the table was not empty, so no first user was added

    // The stored name is trimmed before comparing, so any padding the column keeps does not affect
    // the result.
    QCOMPARE(SqlExec(year.db())
                 .scalar(QStringLiteral("select Name from Pas"))
                 .toString()
                 .trimmed(),
             QStringLiteral("1Ali"));
}

void TestUsers::restrictedFlag()
{
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    // The last argument set to true marks the user as restricted, which `findByName` reports back.
    QVERIFY(Users::addUser(year.db(), QStringLiteral("Ali"), QStringLiteral("x"), true));
    QVERIFY(Users::addUser(year.db(), QStringLiteral("Reza"), QStringLiteral("x"), false));
    QCOMPARE(Users::findByName(year.db(), QStringLiteral("Ali"))->restricted, true);
    QCOMPARE(Users::findByName(year.db(), QStringLiteral("Reza"))->restricted, false);
}

void TestUsers::firstUserOnlyIntoEmptyTable()
{
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    QCOMPARE(userCount(year.db()), 0);
    const Users::FirstUser first{QStringLiteral("a"), QStringLiteral("1")};

    // On an empty table `ensureFirstUser` adds the user and returns the name it added.
    QCOMPARE(Users::ensureFirstUser(year.db(), first), std::optional<QString>(first.name));
    QCOMPARE(userCount(year.db()), 1);
    const auto user = Users::findByName(year.db(), first.name);
    QVERIFY(user);
    QVERIFY(Users::checkPassword(year.db(), user->id, first.password));
    // The seeded first user is never restricted.
    QVERIFY(!user->restricted);

    // A second press finds the user it added and adds nothing.
    QCOMPARE(Users::ensureFirstUser(year.db(), first), std::optional<QString>(first.name));
    QCOMPARE(userCount(year.db()), 1);
}

void TestUsers::firstUserKeepsExistingUsers()
{
    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    QVERIFY(Users::addUser(year.db(), QStringLiteral("Ali"), QStringLiteral("secret"), false));
    QVERIFY(Users::addUser(year.db(), QStringLiteral("Reza"), QStringLiteral("other"), false));

    // With users already present, it adds nothing and returns the typed name of an existing user,
    // here the earlier of the two added.
    QCOMPARE(Users::ensureFirstUser(year.db(), {QStringLiteral("a"), QStringLiteral("1")}),
             std::optional<QString>(QStringLiteral("Ali")));
    QCOMPARE(userCount(year.db()), 2);
    QVERIFY(!Users::findByName(year.db(), QStringLiteral("a")));
}

void TestUsers::addUser_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("added");

    QTest::newRow("nine characters") << "abcdefghi" << true;
    // Names are capped, so nine characters pass and ten are refused.
    QTest::newRow("ten characters") << "abcdefghij" << false;
    QTest::newRow("duplicate") << "Ali" << false;
    QTest::newRow("empty") << "" << false;
    // Non-Latin names are accepted; a three-letter name is well inside the cap.
    QTest::newRow("persian") << QStringLiteral("علي") << true;
}

void TestUsers::addUser()
{
    QFETCH(QString, name);
    QFETCH(bool, added);

    TestYear year;
    QVERIFY2(year.isValid(), qPrintable(year.error()));
    // Seeds a user with a known password, so the "duplicate" row collides with it and the last
    // check can see that password unchanged.
    insertUser(year.db(), QStringLiteral("1Ali"), m_secretHash);

    QCOMPARE(Users::addUser(year.db(), name, QStringLiteral("pw"), false), added);
    // A refused name leaves only the seeded row, so the count is 1; an added one makes it 2.
    QCOMPARE(userCount(year.db()), added ? 2 : 1);
    if (added) {
        const auto user = Users::findByName(year.db(), name);
        QVERIFY(user);
        QVERIFY(Users::checkPassword(year.db(), user->id, QStringLiteral("pw")));
    }
    // The existing user's password was not touched by a refused duplicate.
    const auto ali = Users::findByName(year.db(), QStringLiteral("Ali"));
    QVERIFY(Users::checkPassword(year.db(), ali->id, QStringLiteral("secret")));
}

void TestUsers::hashRoundTrip()
{
    QVERIFY(PasswordHash::verify(QStringLiteral("secret"), m_secretHash));
    // Verification is case-sensitive on the password.
    QVERIFY(!PasswordHash::verify(QStringLiteral("Secret"), m_secretHash));
    QVERIFY(!PasswordHash::verify(QStringLiteral("other"), m_secretHash));
    // A plain text left in the column never matches, not even itself.
    QVERIFY(!PasswordHash::verify(QStringLiteral("secret"), QStringLiteral("secret")));
}

void TestUsers::tamperedHash_data()
{
    // The stored hash is "scheme$iterations$salt$hash"; one part is changed per row.
    QTest::addColumn<int>("part");
    QTest::addColumn<bool>("flipLastDigit");
    QTest::addColumn<QString>("replacement");

    // Part indexes follow the four-part layout: 0 scheme, 1 iterations, 2 salt, 3 hash.
    QTest::newRow("hash digit") << 3 << true << QString();
    QTest::newRow("salt digit") << 2 << true << QString();
    QTest::newRow("iterations") << 1 << false << "59999";
    QTest::newRow("zero iterations") << 1 << false << "0";
    QTest::newRow("scheme") << 0 << false << "pbkdf2-sha1";
    QTest::newRow("empty hash") << 3 << false << "";
}

void TestUsers::tamperedHash()
{
    QFETCH(int, part);
    QFETCH(bool, flipLastDigit);
    QFETCH(QString, replacement);

    QStringList parts = m_secretHash.split(QLatin1Char('$'));
    QCOMPARE(parts.size(), 4);
    if (flipLastDigit) {
        // A '0' becomes '1' and any other character becomes '0', so the chosen part always
        // changes. For example, "…7" becomes "…0" and "…0" becomes "…1".
        QChar &last = parts[part].back();
        last = last == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    } else {
        parts[part] = replacement;
    }
    // Any single changed part must make the right password fail.
    QVERIFY(!PasswordHash::verify(QStringLiteral("secret"), parts.join(QLatin1Char('$'))));
}

QTEST_GUILESS_MAIN(TestUsers)
#include "tst_users.moc"
