/*
 * Builds the printed persons list as a report document. The booth heading is on top, followed by
 * one row per non-reserved person, sorted by name.
 */
#include "personslistreport.h"

#include "boothsettings.h"
#include "sqlexec.h"
#include "vocabulary.h"

namespace PersonsListReport {

QStringList boothHeading(const BoothSettings &settings)
{
    QStringList lines;
    // Title and address appear only when non-blank; both phones go together on one line, joined by
    // the report gap.
    for (const QString &line : {settings.title, settings.address})
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    QStringList phones;
    if (!settings.tel.trimmed().isEmpty())
        phones << ReportPairs::pair(QStringLiteral("تلفن"), settings.tel);
    if (!settings.mobile.trimmed().isEmpty())
        phones << ReportPairs::pair(QStringLiteral("همراه"), settings.mobile);
    if (!phones.isEmpty())
        lines << phones.join(ReportPairs::gap());
    return lines;
}

ReportDocument build(const QSqlDatabase &db, const BoothSettings &settings, const QString &printDate)
{
    ReportDocument doc;
    doc.titleBand.heading = boothHeading(settings);
    doc.titleBand.title = QStringLiteral("ليست اشخاص");
    doc.footer.printDate = printDate;
    doc.addColumn(QStringLiteral("كد"), 0.6, ReportColumn::Kind::Number);
    doc.addColumn(QStringLiteral("نام"), 2.6);
    doc.addColumn(QStringLiteral("تلفن"), 1.3);
    doc.addColumn(QStringLiteral("همراه"), 1.3);
    doc.addColumn(QStringLiteral("گروه"), 1);
    doc.addColumn(QStringLiteral("نوع"), 1);
    SqlExec sql(db);
    // Persons with codes up to LastReservedPerson are left out of the printout.
    QSqlQuery q = sql.select(QStringLiteral("select NoPerson, NameFamily, Tel, Mobile, Fax, MoFo "
                                            "from Person where NoPerson > ? order by NameFamily"),
                             {Vocab::Code::LastReservedPerson});
    while (q.next()) {
        QVariantList cells;
        for (int i = 0; i < 6; ++i)
            cells << (i == 0 ? q.value(i) : QVariant(q.value(i).toString().trimmed()));
        doc.addRow(cells);
    }
    return doc;
}

} // namespace PersonsListReport
