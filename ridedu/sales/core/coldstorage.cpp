/*
 * Holds the rules of the cold-storage load register and of the three code lists. install() creates
 * a ColdStorageRules owned by the loads row set and records it in a property, so of() can find it
 * from that row set alone. The window calls cellLeft() as columns are left and passes picker
 * choices to produceChosen() or gardenChosen(). Saves go through the beforePost hook, and
 * baseCondition(), applyRange() and applyFilter() share m_base and m_applied to keep the date part
 * of the filter. settleTypedRow, CodeLists and GardenReport are free helpers beside it.
 */
#include "coldstorage.h"

#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "sqlquote.h"
#include "vocabulary.h"
#include "workingdates.h"

namespace
{
// Property name install() writes and of() reads, so both must use this same string.
const char *kRulesProperty = "coldStorageRules";

// Null, whitespace-only and "0" all count as unset; " 0 " trims to "0", so a code of zero is
// treated as missing.
bool blank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty() || v.toString().trimmed() == "0";
}

bool blankDate(const QVariant &v)
{
    return v.isNull() || isEmptyDate(v.toString());
}
} // namespace

// The loads row set is the QObject parent, so the rules are deleted with it, and the hooks it
// holds never outlive them.
ColdStorageRules::ColdStorageRules(Setup setup) : QObject(setup.loads), m_setup(std::move(setup)) {}

ColdStorageRules *ColdStorageRules::install(Setup setup)
{
    auto *rules = new ColdStorageRules(setup);
    // Stored as a QObject pointer so of() can qobject_cast it back; a missing property or another
    // type yields null there.
    setup.loads->setProperty(kRulesProperty, QVariant::fromValue<QObject *>(rules));
    setup.loads->addBeforePost([rules](RowSet &rows) { return rules->beforePost(rows); });
    return rules;
}

ColdStorageRules *ColdStorageRules::of(const RowSet *loads)
{
    return loads ? qobject_cast<ColdStorageRules *>(
                       loads->property(kRulesProperty).value<QObject *>())
                 : nullptr;
}

ColdStorageRules::Step ColdStorageRules::cellLeft(const QString &field)
{
    RowSet &rows = *m_setup.loads;
    if (field == QLatin1String("IdKala")) {
        const QVariant code = rows.value(field);
        // An empty produce code does not refuse the move; it opens the picker instead.
        return code.isNull() || code.toString().trimmed().isEmpty() ? Step::PickProduce
                                                                    : Step::Next;
    }
    if (field == QLatin1String("DateR")) {
        const QVariant d = rows.value(field);
        // An empty date is filled with the working date and accepted without a CheckDate call.
        if (blankDate(d)) {
            rows.setValue(field, m_setup.workingDate());
            return Step::Next;
        }
        // Any CheckDate result other than 4 clears the date and sends the cursor back to it.
        if (CheckDate(d.toString(), *m_setup.prompter) != 4) {
            rows.setValue(field, QVariant());
            return Step::Back;
        }
        return Step::Next;
    }
    if (field == QLatin1String("CodeSaheb")) {
        const QVariant code = rows.value(field);
        if (code.isNull() || code.toString().trimmed().isEmpty())
            return Step::Next;
        // The trimmed text is turned into an integer, so non-numeric text is looked up as 0. An
        // unknown code is warned about and cleared, but the move still goes on with the column
        // empty.
        const int found = SqlExec(m_setup.db)
                              .scalar(QStringLiteral("select count(*) from Garden where Code = ?"),
                                      {code.toString().trimmed().toLongLong()}, 0)
                              .toInt();
        if (found == 0) {
            m_setup.prompter->warn(ColdStorageText::InvalidCode);
            rows.setValue(field, QVariant());
        }
    }
    return Step::Next;
}

void ColdStorageRules::produceChosen(const QVariant &code)
{
    // A choice that arrives after the row left edit mode is dropped.
    if (!code.isNull() && m_setup.loads->isEditing())
        m_setup.loads->setValue(QStringLiteral("IdKala"), code);
}

void ColdStorageRules::gardenChosen(const QVariant &code)
{
    RowSet &rows = *m_setup.loads;
    if (code.isNull() || rows.currentIndex() < 0)
        return;
    // With a current row but no edit pending, edit() is tried first; if it fails, nothing is
    // written.
    if (rows.isEditing() || rows.edit())
        rows.setValue(QStringLiteral("CodeSaheb"), code);
}

// Checked in order. An empty date cancels the whole edit silently. A bad date refuses through
// CheckDate's own prompting. Then the cold store and the garden must each be set, and 0 counts as
// unset.
bool ColdStorageRules::beforePost(RowSet &rows)
{
    const QVariant d = rows.value(QStringLiteral("DateR"));
    if (blankDate(d)) {
        rows.cancel();
        return false;
    }
    if (CheckDate(d.toString(), *m_setup.prompter) != 4)
        return false;
    if (blank(rows.value(QStringLiteral("IdSpring")))) {
        m_setup.prompter->warn(ColdStorageText::NoColdStore);
        return false;
    }
    if (blank(rows.value(QStringLiteral("CodeSaheb")))) {
        m_setup.prompter->warn(ColdStorageText::NoGarden);
        return false;
    }
    return true;
}

bool ColdStorageRules::save()
{
    RowSet &rows = *m_setup.loads;
    // With nothing being edited this succeeds at once; otherwise the post goes through beforePost.
    return !rows.isEditing() || rows.post();
}

bool ColdStorageRules::deleteCurrent()
{
    RowSet &rows = *m_setup.loads;
    // A row still being inserted is only dropped: no question and no message.
    if (rows.state() == RowSet::State::Insert) {
        rows.cancel();
        return true;
    }
    // With no current row, or when the user cancels, nothing is removed.
    if (rows.currentIndex() < 0 || !m_setup.prompter->askOkCancel(ColdStorageText::ConfirmDelete))
        return false;
    if (!rows.remove())
        return false;
    m_setup.prompter->inform(ColdStorageText::LoadDeleted);
    return true;
}

QString ColdStorageRules::rangeCondition(QString from, QString to)
{
    // Only when both ends are empty are the full bounds used; one empty end stays empty in the
    // condition. Each end keeps only its first ten characters and is quoted.
    if (isEmptyDate(from) && isEmptyDate(to)) {
        from = Vocab::Dates::AllFrom;
        to = Vocab::Dates::AllTo;
    }
    return QStringLiteral("DateR>=") + SqlQuote::text(from.left(10)) +
           QStringLiteral(" And DateR<=") + SqlQuote::text(to.left(10));
}

ColdStorageRules::Totals ColdStorageRules::totals() const
{
    // The database is summed under the row set's current filter, so the totals match the rows
    // shown.
    return totals(m_setup.db, m_setup.loads->filter());
}

QString ColdStorageRules::baseCondition()
{
    const QString now = m_setup.loads->filter();
    // Someone else set the rows' filter (a new working date): that is the base again.
    if (now != m_applied) {
        m_base = now;
        m_applied = now;
    }
    return m_base;
}

void ColdStorageRules::applyRange(const QString &from, const QString &to)
{
    m_base = rangeCondition(from, to);
    applyFilter(m_base);
}

void ColdStorageRules::applyFilter(const QString &filter)
{
    m_setup.loads->setFilter(filter);
    m_setup.loads->requery();
    // Recorded so the next baseCondition() recognises this filter as the register's own.
    m_applied = filter;
}

ColdStorageRules::Totals ColdStorageRules::totals(const QSqlDatabase &db, const QString &condition)
{
    Totals t;
    // The inner coalesce counts null columns as 0, and the outer one makes a condition with no
    // matching rows sum to 0 rather than null.
    QString sql = QStringLiteral("select coalesce(sum(coalesce(WeighC, 0)), 0), "
                                 "coalesce(sum(coalesce(WeighM, 0)), 0), "
                                 "coalesce(sum(coalesce(Tedad, 0)), 0) from SpringBar");
    // The condition is spliced in as SQL text; an empty one sums the whole table.
    if (!condition.isEmpty())
        sql += QStringLiteral(" where ") + condition;
    QSqlQuery q = SqlExec(db).select(sql);
    if (q.next()) {
        t.gross = q.value(0).toDouble();
        t.net = q.value(1).toDouble();
        t.count = q.value(2).toDouble();
    }
    return t;
}

// Returns true when nothing is being edited, or after No (which cancels the edit), or after a Yes
// whose save succeeded. Cancel and a failed save return false.
bool settleTypedRow(RowSet &rows, Prompter &prompter, const std::function<bool()> &save)
{
    if (!rows.isEditing())
        return true;
    Prompter::Message m;
    m.icon = Prompter::Icon::Question;
    m.title = Prompter::defaultTitle();
    m.text = ColdStorageText::SaveRowQuestion;
    m.buttons = Prompter::Yes | Prompter::No | Prompter::Cancel;
    m.defaultButton = Prompter::Cancel;
    const Prompter::Button answer = prompter.show(m);
    if (answer == Prompter::Cancel || (answer == Prompter::Yes && !save()))
        return false;
    if (answer == Prompter::No)
        rows.cancel();
    return true;
}

namespace CodeLists
{
namespace
{
// Packagings, and any value not listed, fall through to the Baste table.
QString tableOf(List list)
{
    switch (list) {
    case List::ColdStores:
        return QStringLiteral("Spring");
    case List::Gardens:
        return QStringLiteral("Garden");
    case List::Packagings:
        break;
    }
    return QStringLiteral("Baste");
}

// Where the loads keep a code of the list.
QStringList usesOf(List list)
{
    switch (list) {
    case List::ColdStores:
        return {QStringLiteral("select count(*) from SpringBar where IdSpring = ?"),
                QStringLiteral("select count(*) from Barnameh where IdSpring = ?")};
    case List::Gardens:
        return {QStringLiteral("select count(*) from SpringBar where CodeSaheb = ?")};
    case List::Packagings:
        break;
    }
    return {QStringLiteral("select count(*) from SpringBar where IdBaste = ?"),
            QStringLiteral("select count(*) from Barnameh where IdBaste = ?")};
}
} // namespace

void install(RowSet *rows, List list, Prompter *prompter)
{
    // An empty code cancels the edit and refuses the post. The duplicate check runs only for a new
    // row or a changed Code, so re-saving an existing row never finds itself.
    rows->addBeforePost([list, prompter](RowSet &r) {
        const QVariant code = r.value(QStringLiteral("Code"));
        if (code.isNull() || code.toString().trimmed().isEmpty()) {
            r.cancel();
            return false;
        }
        const bool changed = r.state() == RowSet::State::Insert || r.isModified("Code");
        if (changed && SqlExec(r.database())
                               .scalar(QStringLiteral("select count(*) from ") + tableOf(list) +
                                           QStringLiteral(" where Code = ?"),
                                       {code.toString().trimmed().toLongLong()}, 0)
                               .toInt() > 0) {
            prompter->warn(ColdStorageText::DuplicateCode);
            return false;
        }
        return true;
    });
    rows->addBeforeDelete([list, prompter](RowSet &r) {
        for (const QString &sql : usesOf(list)) {
            // Any use in any of the listed tables refuses the delete with a warning.
            if (SqlExec(r.database()).scalar(sql, {r.value(QStringLiteral("Code"))}, 1).toInt() >
                0) {
                prompter->warn(ColdStorageText::CodeInUse);
                return false;
            }
        }
        return true;
    });
}

bool deleteCurrent(RowSet &rows, List list, Prompter &prompter)
{
    if (rows.state() == RowSet::State::Insert) {
        rows.cancel();
        return true;
    }
    if (rows.currentIndex() < 0)
        return false;
    // Gardens are removed without the question and without the message that follows.
    if (list != List::Gardens && !prompter.askOkCancel(ColdStorageText::ConfirmDelete))
        return false;
    if (!rows.remove())
        return false;
    if (list != List::Gardens)
        prompter.inform(ColdStorageText::RowDeleted);
    return true;
}
} // namespace CodeLists

namespace GardenReport
{
// Waybill sums are matched on codeSaheb, while the ledger balance (Bed minus Bes) and the scale
// amount (Cost minus Takhfif, rows whose NoBazar equals noPerson) are matched on noPerson.
// anotherCost also includes the Takhliye sum.
Figures of(const QSqlDatabase &db, const QVariant &noPerson, const QVariant &codeSaheb)
{
    Figures f;
    SqlExec sql(db);
    QSqlQuery w =
        sql.select(QStringLiteral("select sum(coalesce(SumForosh, 0)), sum(coalesce(Keraye, 0)), "
                                  "sum(coalesce(KomisiunCost, 0)), "
                                  "sum(coalesce(AnotherCost, 0)) + sum(coalesce(Takhliye, 0)), "
                                  "sum(coalesce(SafiCost, 0)) from Barnameh where CodeSaheb = ?"),
                   {codeSaheb});
    if (w.next()) {
        f.forosh = Money::fromVariant(w.value(0));
        f.keraye = Money::fromVariant(w.value(1));
        f.komisiun = Money::fromVariant(w.value(2));
        f.anotherCost = Money::fromVariant(w.value(3));
        f.safi = Money::fromVariant(w.value(4));
    }
    const Money ledger = Money::fromVariant(sql.scalar(
        QStringLiteral("select sum(coalesce(Bed, 0)) - sum(coalesce(Bes, 0)) from ParDar "
                       "where NoPerson = ?"),
        {noPerson}));
    const Money scale = Money::fromVariant(sql.scalar(
        QStringLiteral("select sum(coalesce(Cost, 0)) - sum(coalesce(Takhfif, 0)) from Mizan "
                       "where NoBazar = ?"),
        {noPerson}));
    f.hazine = ledger + scale;
    // For example, safi 1000, ledger 300 and scale 200 give hazine 500 and sood 500.
    f.sood = f.safi - ledger - scale;
    return f;
}
} // namespace GardenReport
