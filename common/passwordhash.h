#pragma once

#include <QString>

// Users' passwords are kept as salted PBKDF2-HMAC-SHA256 hashes:
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>". Nothing shows or logs the password.
namespace PasswordHash {
QString make(const QString &password);
bool verify(const QString &password, const QString &stored);
bool isHash(const QString &stored);
} // namespace PasswordHash
