#include "tablehash.h"

#include "sqlexec.h"

#include <QCryptographicHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace TableHash
{

QByteArray of(const QSqlDatabase &db, const QString &table)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The table name comes from the caller's fixed list, never from typed text.
    QSqlQuery q = SqlExec(db).select(QStringLiteral("select * from %1 order by 1").arg(table));
    while (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) {
            const QVariant v = r.value(i);
            hash.addData(v.isNull() ? QByteArrayLiteral("\x01NULL") : v.toString().toUtf8());
            hash.addData(QByteArrayLiteral("\x1f"));
        }
        hash.addData(QByteArrayLiteral("\x1e"));
    }
    return hash.result().toHex();
}

} // namespace TableHash
