#include "tablehash.h"

#include "sqlexec.h"

#include <QCryptographicHash>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace TableHash
{

namespace
{
bool isNumber(int type)
{
    switch (type) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A number in one spelling: whole values without a fraction, others with every digit a double
// keeps. A number the driver hands over as text (a NUMERIC read at high precision) is read
// first.
QByteArray textOf(const QSqlField &field)
{
    const QVariant v = field.value();
    if (v.isNull())
        return QByteArrayLiteral("\x01NULL");
    const int type = v.metaType().id();
    if (!isNumber(type) && !isNumber(field.metaType().id()))
        return v.toString().toUtf8();
    if (type != QMetaType::Double && type != QMetaType::Float && isNumber(type))
        return QByteArray::number(v.toLongLong());
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return v.toString().toUtf8();
    if (std::trunc(d) == d && std::fabs(d) < 9007199254740992.0)
        return QByteArray::number(qint64(d));
    return QByteArray::number(d, 'g', 17);
}
} // namespace

QByteArray of(const QSqlDatabase &db, const QString &table)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // The table name comes from the caller's fixed list, never from typed text.
    QSqlQuery q = SqlExec(db).select(QStringLiteral("select * from %1 order by 1").arg(table));
    while (q.next()) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i) {
            hash.addData(textOf(r.field(i)));
            hash.addData(QByteArrayLiteral("\x1f"));
        }
        hash.addData(QByteArrayLiteral("\x1e"));
    }
    return hash.result().toHex();
}

} // namespace TableHash
