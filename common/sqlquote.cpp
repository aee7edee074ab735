/*
 * Turns values into SQL text. text and name wrap a value in single or double quotes, drop NUL
 * characters and double the matching quote. literal writes integers and doubles bare, booleans as
 * 1 or 0, null as NULL and anything else as quoted text. The pattern helpers put a backslash
 * before each backslash, % and _ and then quote, so they only work with the ESCAPE clause from
 * likeEscape.
 */
#include "sqlquote.h"

namespace {
QString escapeLike(QString v)
{
    // Backslashes are doubled first, so the backslashes added for % and _ are not doubled again:
    // 50%_a becomes 50\%\_a.
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('%'), QLatin1String("\\%"));
    v.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return v;
}
} // namespace

namespace SqlQuote {

QString text(const QString &value)
{
    QString v = value;
    v.remove(QChar(0)); // a NUL would cut the statement short in some drivers
    v.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

QString name(const QString &value)
{
    QString v = value;
    v.remove(QChar(0));
    v.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

QString literal(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(value.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits keep a double's exact value when it is read back: 0.1 gives
        // 0.10000000000000001.
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return text(value.toString());
    }
}

QString containsPattern(const QString &value)
{
    // The wildcards are added after escaping, so they stay live: ab gives '%ab%'.
    return text(QLatin1Char('%') + escapeLike(value) + QLatin1Char('%'));
}

QString startsWithPattern(const QString &value)
{
    return text(escapeLike(value) + QLatin1Char('%'));
}

QString likeEscape() { return QStringLiteral(" ESCAPE '\\'"); }

} // namespace SqlQuote
