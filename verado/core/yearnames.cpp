/*
 * Recognises year database names by one pattern, the base name alone or followed by an underscore
 * and digits. From that pattern it tells whether a name is a year, works out the next year's name
 * and finds the year a backup file is named for.
 */
#include "yearnames.h"

#include "yeardatabase.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace YearNames
{

namespace
{
const QRegularExpression &pattern()
{
    static const QRegularExpression re(QStringLiteral("^Ridedu(?:_([0-9]+))?$"));
    return re;
}
} // namespace

bool isYearName(const QString &name)
{
    return pattern().match(name).hasMatch();
}

QString ofBackup(const QString &file)
{
    // The name must be followed by "-" or "." or end there: "Ridedu_01.Bak" gives "Ridedu_01",
    // while "Ridedu_01x.Bak" gives empty because no shorter match is followed by a separator
    // either.
    static const QRegularExpression re(QStringLiteral("^(Ridedu(?:_[0-9]+)?)(?:[-.]|$)"));
    return re.match(QFileInfo(file).fileName()).captured(1);
}

QString next(const QStringList &years)
{
    bool any = false;
    qint64 highest = 0;
    for (const QString &name : years) {
        const auto m = pattern().match(name);
        if (!m.hasMatch())
            continue;
        any = true;
        // A name without a number counts as 0, so a list holding only the first name gives its
        // name plus "_01"; the width 2 is a minimum, so 99 becomes "_100".
        if (m.hasCaptured(1))
            highest = std::max(highest, m.captured(1).toLongLong());
    }
    if (!any)
        return YearDatabase::kFirstYearName;
    return YearDatabase::kFirstYearName + QStringLiteral("_") +
           QStringLiteral("%1").arg(highest + 1, 2, 10, QLatin1Char('0'));
}

} // namespace YearNames
