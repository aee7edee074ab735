/*
 * Enforces the edit, save and delete rules of the persons row set by hanging callbacks on it that
 * run around the row set's own writes. A save asks its questions first: a similar name on insert,
 * and a debit and credit opening balance given together. Only then does it open a transaction, or
 * join one already open, and copy a changed name into the tables that hold a copy. At commit it
 * writes or updates the person's opening row in ParDar from the stored person and links it back
 * through TagPar. A delete refuses reserved codes and persons still used elsewhere, then removes
 * the opening row in the same transaction; m_refusal tells the window why a step stopped, and
 * m_ownTx tells whether these rules must commit or roll back.
 */
#include "personrules.h"

#include "prompter.h"
#include "rowset.h"
#include "searchtext.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "workingdates.h"
#include "yearschema.h"

#include <QMetaObject>
#include <QSqlQuery>

const QString PersonRules::kReservedEdit =
    QStringLiteral("?\??\?!!!!!!!!!.در هنگام ثبت اماكن تغيير اطلاعات اشخاص وجود ندارد");
const QString PersonRules::kDuplicateBefore = QStringLiteral("قبلا شخصي با نام  ((");
const QString PersonRules::kDuplicateAfter =
    QStringLiteral(" )) ثبت شده آيا مايل به ثبت اين شخص نيز هستيد؟");
const QString PersonRules::kBothSides =
    QStringLiteral("مانده اول دوره شخص يا بدهكار است يا بستانكار لطفا اطلاعات را دوباره وارد كنيد");
const QString PersonRules::kReservedDelete = QStringLiteral("!!امكان حذف اين اشخاص وجود ندارد");
const QString PersonRules::kDeleteQuestion = QStringLiteral("!آيا براي حذف اطمينان كامل داريد");
const QString PersonRules::kHasScaleLines =
    QStringLiteral("!چون براي اين فرد در دفتر پاي باسكول رديف ثبت شده حذف امكان وجود ندارد");
const QString PersonRules::kHasWaybills =
    QStringLiteral("!چون براي اين فرد در بارنامه ها رديف ثبت شده حذف امكان وجود ندارد");
const QString PersonRules::kHasLedgerRows =
    QStringLiteral("!چون براي اين فرد سند دريافتي يا پرداختي ثبت شده حذف امكان ندارد");
const QString PersonRules::kHasSentLoads =
    QStringLiteral("!چون براي اين فرد در بارهاي ارسالي رديف ثبت شده حذف امكان وجود ندارد");
const QString PersonRules::kHasPurchaseLines =
    QStringLiteral("!چون براي اين فرد در ريز خريد بارها رديف ثبت شده حذف امكان وجود ندارد");
const QString PersonRules::kDeleted = QStringLiteral(".شخص مورد نظر حذف شد");

namespace
{
const QString kOpeningCommentStart = QStringLiteral("مانده قبل از ");

// The tables that keep a copy of a person's name, with the column that links them to him.
struct NameCopy {
    const char *table;
    const char *nameField;
    const char *codeField;
};
// copyName walks this table in order. These fixed names are the only text formatted into its
// update statement; the values are bound.
const NameCopy kNameCopies[] = {
    {"Barnameh", "NameSaheb", "CodeSaheb"}, {"Mizan", "NameKharidar", "NoBazar"},
    {"ParDar", "NamePerson", "NoPerson"},   {"Bar", "NameSaheb", "CodeSaheb"},
    {"Kharid", "NameKharidar", "NoBazar"},
};

// Looks the column up case-insensitively among the table's text widths; 0 means no width is known,
// and callers then leave the text uncut.
int widthOf(const QString &table, const QString &field)
{
    const QHash<QString, int> widths = YearSchema::textWidths(table);
    for (auto it = widths.cbegin(); it != widths.cend(); ++it) {
        if (it.key().compare(field, Qt::CaseInsensitive) == 0)
            return it.value();
    }
    return 0;
}

// The typed name as a bound LIKE pattern: contained anywhere, its wildcards taken literally.
QString containsPattern(const QString &text)
{
    // The backslash is doubled first, so the escapes added for % and _ are not escaped again.
    // Example: 5%_a becomes %5\%\_a%, matching the literal text anywhere in the name under ESCAPE
    // '\'.
    QString v = text;
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('%'), QLatin1String("\\%"));
    v.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + v + QLatin1Char('%');
}
} // namespace

// The rules are a QObject child of the row set, which lets of() find them and ties their lifetime
// to the row set.
PersonRules::PersonRules(RowSet &persons, const Setup &setup)
    : QObject(&persons), m_persons(persons), m_setup(setup)
{
}

PersonRules *PersonRules::install(RowSet &persons, const Setup &setup)
{
    // Returning early keeps a second install from registering every hook again, which would run
    // each rule twice per save.
    if (PersonRules *rules = of(persons)) {
        rules->m_setup = setup;
        return rules;
    }
    auto *rules = new PersonRules(persons, setup);
    // The lambdas capture the raw pointer; this is sound because the rules object is a child of
    // the row set that holds the lambdas.
    persons.addBeforeEdit([rules](RowSet &r) { return rules->beforeEdit(r); });
    persons.addBeforePost([rules](RowSet &r) { return rules->beforePost(r); });
    persons.addCommit([rules](RowSet &r) { return rules->completeWrite(r); });
    persons.addAbandon([rules](RowSet &) { rules->abandonWrite(); });
    persons.addAfterPost([rules](RowSet &r) { rules->afterPost(r); });
    persons.addBeforeDelete([rules](RowSet &r) { return rules->beforeDelete(r); });
    persons.addAfterDelete([rules](RowSet &r) { rules->afterDelete(r); });
    persons.addAfterConflict([](RowSet &r) {
        // A person deleted at another desk took his opening row along: typed again, he gets a
        // new one.
        if (r.state() == RowSet::State::Insert)
            r.setValue(QStringLiteral("TagPar"), 0);
    });
    return rules;
}

PersonRules *PersonRules::of(const RowSet &persons)
{
    // Looks only at direct children, so rules hung on some other object below the row set are not
    // found.
    return persons.findChild<PersonRules *>(QString(), Qt::FindDirectChildrenOnly);
}

QStringList PersonRules::groupList(const QSqlDatabase &db)
{
    const QString normal = Vocab::Group::Normal;
    const QString special = Vocab::Group::Special;
    const QString soz = Vocab::Group::Soz;
    // The union adds the three standard groups even when no person uses them, and the order by 1
    // sorts the merged list. The first part excludes the standard names so that they come only
    // from the union.
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral("select Fax as GroupPerson from Person where Fax<>? and Fax<>? and Fax<>? "
                       "union select ? union select ? union select ? order by 1"),
        {normal, special, soz, normal, special, soz});
    QStringList groups;
    while (q.next()) {
        const QString g = q.value(0).toString().trimmed();
        // Stored groups may carry padding, so trimmed duplicates of the same name, and blank
        // groups, are dropped here.
        if (!g.isEmpty() && !groups.contains(g))
            groups << g;
    }
    return groups;
}

QString PersonRules::nextGroup(const QString &group)
{
    const QString g = group.trimmed();
    // The three standard groups form a cycle: Normal, then Special, then Soz, then back to Normal.
    if (g == Vocab::Group::Normal)
        return Vocab::Group::Special;
    if (g == Vocab::Group::Special)
        return Vocab::Group::Soz;
    if (g == Vocab::Group::Soz)
        return Vocab::Group::Normal;
    return QString();
}

QString PersonRules::openingComment(const QString &workingDate, const QString &hesab2)
{
    // Account details two may hold 50 characters; the comment must still fit its column.
    const int width = widthOf(QStringLiteral("ParDar"), QStringLiteral("Comment"));
    const QString comment = kOpeningCommentStart + workingDate + hesab2;
    // Cutting to the ParDar Comment width keeps the insert from failing on a long hesab2. With an
    // unknown width the text stays whole.
    return width > 0 ? comment.left(width) : comment;
}

bool PersonRules::refuse(Refusal why)
{
    // Records the reason and returns false, so a hook can refuse with a single return statement.
    m_refusal = why;
    return false;
}

bool PersonRules::beforeEdit(RowSet &persons)
{
    m_refusal = Refusal::None;
    // Codes up to LastReservedPerson are never editable, and no row is editable while the window
    // is a picker.
    if (persons.integer(QStringLiteral("NoPerson")) <= Vocab::Code::LastReservedPerson ||
        m_pickerMode) {
        m_setup.prompter->inform(kReservedEdit);
        return refuse(Refusal::Reserved);
    }
    // Kept so beforePost can tell whether the name changed and must be copied into the other
    // tables.
    m_oldName = persons.value(QStringLiteral("NameFamily")).toString();
    return true;
}

bool PersonRules::askDuplicate(RowSet &persons)
{
    const QString name = persons.text(QStringLiteral("NameFamily")).trimmed();
    // Finds the person with the lowest code whose folded name contains the folded typed name.
    // Typing Ali therefore matches a stored Ali Reza.
    QSqlQuery q =
        SqlExec(m_setup.db)
            .select(
                QStringLiteral("select NameFamily from Person where fold(NameFamily) like ? "
                               "ESCAPE '\\' order by NoPerson limit 1"),
                {containsPattern(SearchText::fold(name))});
    if (!q.next())
        return true;
    QString found = q.value(0).toString();
    // Only trailing spaces are dropped, so the name reads cleanly between the brackets of the
    // question.
    while (found.endsWith(QLatin1Char(' ')))
        found.chop(1);
    const Prompter::Button answer =
        m_setup.prompter->show({Prompter::Icon::Warning, Prompter::defaultTitle(),
                                kDuplicateBefore + found + kDuplicateAfter,
                                Prompter::Yes | Prompter::No | Prompter::Cancel, Prompter::Cancel});
    // Yes goes on with the save. No cancels the new row entirely. Cancel or closing the box
    // returns to editing with the typed values kept.
    if (answer == Prompter::Yes)
        return true;
    if (answer == Prompter::No) {
        persons.cancel();
        return refuse(Refusal::Abandoned);
    }
    return refuse(Refusal::BackToEditing);
}

bool PersonRules::beforePost(RowSet &persons)
{
    abandonWrite(); // left by a write of the row set that failed
    m_refusal = Refusal::None;
    // Recorded for the update branch below and read again after the question. An insert has no key
    // yet, so its opening row must wait for completeWrite.
    m_inserting = persons.state() == RowSet::State::Insert;
    m_renamed = false;
    if (m_inserting && !askDuplicate(persons))
        return false;
    const Money bed = persons.money(QStringLiteral("FirstCostBed"));
    const Money bes = persons.money(QStringLiteral("FirstCostBes"));
    // A person's opening balance is either a debit or a credit. Having both nonzero is refused,
    // and the focus is sent back to the debit box.
    if (!bed.isZero() && !bes.isZero()) {
        m_setup.prompter->inform(kBothSides);
        emit focusField(QStringLiteral("FirstCostBed"));
        return refuse(Refusal::BothSides);
    }
    // A blank group is stored as the Normal group.
    if (persons.text(QStringLiteral("Fax")).trimmed().isEmpty())
        persons.setValue(QStringLiteral("Fax"), Vocab::Group::Normal);
    // Null balances become 0, so the opening row written later never carries a null amount.
    for (const QString &field : {QStringLiteral("FirstCostBed"), QStringLiteral("FirstCostBes")}) {
        if (persons.value(field).isNull())
            persons.setValue(field, 0);
    }
    // The transaction opens only after every question has been answered, so no transaction stays
    // open while a dialog waits.
    if (!beginWrite())
        return refuse(Refusal::Failed);
    if (m_inserting)
        return true; // the opening row waits for the code the database gives the person
    // Updates only: the key exists already, so a renamed person's copies are rewritten inside the
    // same transaction.
    const int code = persons.key().toInt();
    const QString name = persons.value(QStringLiteral("NameFamily")).toString();
    if (name != m_oldName) {
        if (!copyName(code, name)) {
            abandonWrite();
            return refuse(Refusal::Failed);
        }
        m_renamed = true;
    }
    return true;
}

bool PersonRules::completeWrite(RowSet &persons)
{
    // The opening row follows the person as stored once this desk's columns are written, never
    // the figures on this desk's screen: another desk may have typed the balance meanwhile.
    if (!writeStoredOpening(persons.key().toInt()) || !finishWrite()) {
        m_refusal = Refusal::Failed;
        return false;
    }
    return true;
}

bool PersonRules::writeStoredOpening(int code)
{
    SqlExec sql(m_setup.db);
    bool ok = false;
    QSqlQuery q = sql.select(QStringLiteral("select NameFamily, FirstCostBed, FirstCostBes, TagPar, "
                                            "Hesab2 from Person where NoPerson=?"),
                             {code}, &ok);
    // Fails when the query fails or the person is not stored.
    if (!ok || !q.next())
        return false;
    QString hesab2 = q.value(4).toString();
    while (hesab2.endsWith(QLatin1Char(' ')))
        hesab2.chop(1);
    // TagPar is the Auto of the person's opening row, or 0 when the person has none yet.
    const int tagPar = q.value(3).toInt();
    const int made = writeOpening(code, q.value(0).toString(), Money::fromVariant(q.value(1)),
                                  Money::fromVariant(q.value(2)), tagPar, hesab2);
    if (made < 0)
        return false;
    // Example: TagPar 0, the insert gives Auto 57, and Person.TagPar becomes 57. When an existing
    // row was updated, made is 0 and there is no link to write.
    return made == 0 ||
           sql.run(QStringLiteral("update Person set TagPar=? where NoPerson=?"), {made, code});
}

void PersonRules::afterPost(RowSet &persons)
{
    const int code = persons.key().toInt();
    // The other row sets are re-read only after a rename, since only then did their copies of the
    // name change.
    if (m_renamed && m_setup.reopenCopies)
        m_setup.reopenCopies();
    // Re-read so the link to the opening row and the defaults show.
    persons.requery();
    emit saved(code);
}

int PersonRules::writeOpening(int code, const QString &name, Money bed, Money bes, int tagPar,
                              const QString &hesab2)
{
    SqlExec sql(m_setup.db);
    // The opening row is updated in place only when TagPar points at a row that still exists.
    // Otherwise, for instance when TagPar is 0 or the row was deleted, a new row is inserted.
    if (tagPar != 0 &&
        sql.scalar(QStringLiteral("select count(*) from ParDar where Auto=?"), {tagPar}, 0)
                .toInt() > 0) {
        return sql.run(QStringLiteral("update ParDar set Bed=?, Bes=?, NoPerson=?, NamePerson=? "
                                      "where Auto=?"),
                       {bed.toVariant(), bes.toVariant(), code, name, tagPar})
                   ? 0
                   : -1;
    }
    // With no working-date provider, an empty date is used both for the comment and for BeforDate.
    const QString workingDate = m_setup.workingDate ? m_setup.workingDate() : QString();
    const QString day = BeforDate(workingDate);
    const bool ok = sql.run(
        QStringLiteral("insert into ParDar (IdPage, Comment, Bed, Bes, TypePar, NamePerson, "
                       "HesabNo, DateT, Datec, NoPerson) values (?,?,?,?,?,?,?,?,?,?)"),
        {Vocab::Code::PersonOpeningPage, openingComment(workingDate, hesab2), bed.toVariant(),
         bes.toVariant(), Vocab::TypePar::PersonOpening, name, Vocab::Code::OpeningCapitalAccount,
         day, day, code});
    if (!ok)
        return -1;
    // A missing or non-positive id is treated as failure, because 0 would read as "updated" to the
    // caller.
    const int made = sql.lastInsertId().toInt();
    return made > 0 ? made : -1;
}

bool PersonRules::copyName(int code, const QString &name)
{
    SqlExec sql(m_setup.db);
    // Stops at the first table that fails; beforePost then rolls back, so no table keeps a
    // half-copied name.
    for (const NameCopy &c : kNameCopies) {
        const QString table = QString::fromLatin1(c.table);
        const QString field = QString::fromLatin1(c.nameField);
        // Sent loads and purchase lines keep the name in a narrower column, cut as they store it.
        const int width = widthOf(table, field);
        const QString copy = width > 0 ? name.left(width) : name;
        if (!sql.run(QStringLiteral("update %1 set %2=? where %3=?")
                         .arg(table, field, QString::fromLatin1(c.codeField)),
                     {copy, code}))
            return false;
    }
    return true;
}

bool PersonRules::beforeDelete(RowSet &persons)
{
    // Drops any transaction left by an earlier failed write before this delete starts its own.
    abandonWrite();
    m_refusal = Refusal::None;
    const int code = persons.integer(QStringLiteral("NoPerson"));
    Prompter &prompter = *m_setup.prompter;
    // Checked before the confirmation question, so reserved persons are refused without being
    // asked about.
    if (code <= Vocab::Code::LastReservedPerson) {
        prompter.inform(kReservedDelete);
        return refuse(Refusal::Reserved);
    }
    if (prompter.show({Prompter::Icon::Warning, Prompter::defaultTitle(), kDeleteQuestion,
                       Prompter::Ok | Prompter::Cancel, Prompter::Cancel}) != Prompter::Ok)
        return refuse(Refusal::Declined);
    // Needed to exclude the person's own opening row from the ledger count and to delete it below.
    const int tagPar = persons.integer(QStringLiteral("TagPar"));
    SqlExec sql(m_setup.db);
    // A query error yields an invalid value, which becomes -1 so it can be told apart from a count
    // of zero.
    auto count = [&sql](const QString &query, const QVariantList &params) {
        const QVariant n = sql.scalar(query, params);
        return n.isValid() ? n.toInt() : -1;
    };
    // The array initializer runs all five counts before any check. The loop then reports the first
    // table in this order that has rows.
    const struct {
        int rows;
        const QString &message;
    } uses[] = {
        {count(QStringLiteral("select count(*) from Mizan where NoBazar=?"), {code}),
         kHasScaleLines},
        {count(QStringLiteral("select count(*) from Barnameh where CodeSaheb=?"), {code}),
         kHasWaybills},
        {count(QStringLiteral("select count(*) from ParDar where NoPerson=? and "
                              "not (Auto=? and TypePar=?)"),
               {code, tagPar, Vocab::TypePar::PersonOpening}),
         kHasLedgerRows},
        // Sent loads and purchase lines count in the balance too: their rows must keep a person.
        {count(QStringLiteral("select count(*) from Bar where CodeSaheb=?"), {code}),
         kHasSentLoads},
        {count(QStringLiteral("select count(*) from Kharid where NoBazar=?"), {code}),
         kHasPurchaseLines},
    };
    // A failed count refuses without a message of its own, since the error was reported by the
    // query layer.
    for (const auto &use : uses) {
        if (use.rows < 0)
            return refuse(Refusal::Failed);
        if (use.rows > 0) {
            prompter.error(use.message);
            return refuse(Refusal::InUse);
        }
    }
    // Only the opening row is removed here, inside the transaction that the row set's own delete
    // of the person joins.
    if (!beginWrite())
        return refuse(Refusal::Failed);
    // Deletes the row only when it is still marked as an opening row. A TagPar of 0 means there is
    // nothing to delete.
    if (tagPar != 0 && !sql.run(QStringLiteral("delete from ParDar where Auto=? and TypePar=?"),
                                {tagPar, Vocab::TypePar::PersonOpening})) {
        abandonWrite();
        return refuse(Refusal::Failed);
    }
    return true;
}

void PersonRules::afterDelete(RowSet &)
{
    // If the commit fails, the persons are re-read so the list matches what is stored.
    if (!finishWrite()) {
        m_refusal = Refusal::Failed;
        m_persons.requery();
        return;
    }
    m_setup.prompter->inform(kDeleted);
}

bool PersonRules::beginWrite()
{
    // If a transaction is already open, typically one held by a window, the rules work inside it
    // and leave committing or rolling back to its owner.
    if (Transactions::isOpen(m_setup.db)) {
        m_ownTx = false;
        return true;
    }
    if (!Transactions::begin(m_setup.db))
        return false;
    m_ownTx = true;
    return true;
}

bool PersonRules::finishWrite()
{
    if (!m_ownTx)
        return true;
    // The flag is cleared before committing, so a later abandonWrite never rolls back a commit
    // that was already attempted.
    m_ownTx = false;
    return Transactions::commit(m_setup.db);
}

void PersonRules::abandonWrite()
{
    // Rolls back only a transaction these rules opened; one held by someone else is left
    // untouched.
    if (!m_ownTx)
        return;
    m_ownTx = false;
    Transactions::rollback(m_setup.db);
}
