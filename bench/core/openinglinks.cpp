/*
 * Gives every ordinary person and every account that has no opening link an empty opening row
 * dated day, then stores that row's Auto in its TagPar. The highest ParDar Auto is read first, and
 * the links only look above it, so they point at rows this call inserted. The four statements run
 * in order through &&, and a failure stops the rest and returns false.
 */
#include "openinglinks.h"

#include "sqlexec.h"
#include "vocabulary.h"

namespace OpeningLinks
{

bool link(const QSqlDatabase &db, const QString &day)
{
    namespace C = Vocab::Code;
    namespace T = Vocab::TypePar;
    SqlExec sql(db);
    // With an empty ParDar the mark is 0, so every inserted row lies above it.
    const QVariant last = sql.scalar(QStringLiteral("select coalesce(max(Auto), 0) from ParDar"));
    // Persons up to LastReservedPerson are skipped. Person opening rows carry
    // OpeningCapitalAccount, so the account link also filters on TypePar and an account never
    // links to a person's row.
    return last.isValid() &&
           sql.run(QStringLiteral("insert into ParDar (IdPage, Datec, DateT, NoPerson, NamePerson, "
                                  "TypePar, Bed, Bes, HesabNo) select ?, ?, ?, NoPerson, "
                                  "NameFamily, ?, 0, 0, ? from Person where NoPerson > ? and "
                                  "coalesce(TagPar,0) = 0"),
                   {C::PersonOpeningPage, day, day, T::PersonOpening, C::OpeningCapitalAccount,
                    C::LastReservedPerson}) &&
           sql.run(QStringLiteral("update Person set TagPar = (select min(r.Auto) from ParDar r "
                                  "where r.NoPerson = Person.NoPerson and r.Auto > ?) "
                                  "where NoPerson > ? and coalesce(TagPar,0) = 0"),
                   {last, C::LastReservedPerson}) &&
           sql.run(QStringLiteral("insert into ParDar (IdPage, Datec, DateT, NoPerson, NamePerson, "
                                  "TypePar, Bed, Bes, HesabNo) select ?, ?, ?, 1, '', ?, 0, 0, "
                                  "HesabNo from Hesab where coalesce(TagPar,0) = 0"),
                   {C::AccountOpeningPage, day, day, T::AccountOpening}) &&
           sql.run(QStringLiteral("update Hesab set TagPar = (select min(r.Auto) from ParDar r "
                                  "where r.HesabNo = Hesab.HesabNo and r.TypePar = ? and "
                                  "r.Auto > ?) where coalesce(TagPar,0) = 0"),
                   {T::AccountOpening, last});
}

} // namespace OpeningLinks
