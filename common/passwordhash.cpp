/*
 * Builds and checks stored password strings. make draws a 16-byte salt, runs PBKDF2 at a fixed
 * count and joins scheme, count, salt and hash with '$'. verify splits a stored string, reruns
 * PBKDF2 with that string's own count and salt, and compares every byte.
 */
#include "passwordhash.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace {
const QString kScheme = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 60000;

// The output is the single first block: U1 is HMAC over the salt and the block index 1, each later
// U is HMAC of the one before, and every U is XORed into the result.
QByteArray pbkdf2(const QByteArray &password, const QByteArray &salt, int iterations)
{
    // One block of output is all we need: SHA-256 gives 32 bytes.
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    mac.addData(salt);
    mac.addData(QByteArray::fromHex("00000001"));
    QByteArray u = mac.result();
    QByteArray out = u;
    for (int i = 1; i < iterations; ++i) {
        mac.reset();
        mac.addData(u);
        u = mac.result();
        for (int j = 0; j < out.size(); ++j)
            out[j] = char(out[j] ^ u[j]);
    }
    return out;
}

bool equalConstantTime(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    // Every byte pair is checked whatever differs, so the time depends on the length, not on where
    // the first mismatch lies.
    char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= char(a[i] ^ b[i]);
    return diff == 0;
}
} // namespace

namespace PasswordHash {

QString make(const QString &password)
{
    QByteArray salt(16, Qt::Uninitialized);
    // Four 32-bit words fill the 16 salt bytes.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), 4);
    const QByteArray hash = pbkdf2(password.toUtf8(), salt, kIterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(hash.toHex()));
}

bool isHash(const QString &stored) { return stored.trimmed().startsWith(kScheme + QLatin1Char('$')); }

bool verify(const QString &password, const QString &stored)
{
    const QStringList parts = stored.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    const int iterations = parts.at(1).toInt();
    // A count that fails to parse reads as 0 and is refused, as is one above ten million, which
    // bounds the hashing a stored string can demand.
    if (iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts.at(2).toLatin1());
    const QByteArray expected = QByteArray::fromHex(parts.at(3).toLatin1());
    return equalConstantTime(pbkdf2(password.toUtf8(), salt, iterations), expected);
}

} // namespace PasswordHash
