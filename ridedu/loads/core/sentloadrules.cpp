/*
 * Enforces the rules of the sent-loads row set. install attaches a SentLoadRules object to the row
 * set as its QObject child and stores it in a dynamic property so of() can find it from a RowSet
 * pointer alone. It also hooks beforePost to validate and normalise a row before it is saved, and
 * afterPost to run the window's afterChange callback. The column-leave methods check or fill one
 * typed value and return an Exit that tells the window where the cursor goes next. deleteCurrent
 * removes a Bar row inside a transaction only while no Kharid line refers to it. The static
 * helpers total a load's Kharid lines.
 */
#include "sentloadrules.h"

#include "prompter.h"
#include "rowset.h"
#include "searchtext.h"
#include "sentloadtext.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "workingdates.h"

namespace
{
const QString kTypeBar = QStringLiteral("TypeBar");
const QString kDateR = QStringLiteral("DateR");
const QString kCodeSaheb = QStringLiteral("CodeSaheb");
const QString kNameSaheb = QStringLiteral("NameSaheb");
const QString kTedad = QStringLiteral("Tedad");
const QString kWeighM = QStringLiteral("WeighM");
const QString kIdKamiun = QStringLiteral("IdKamiun");
// install writes and of reads a property under this name, so the two must use the same name.
const char *kRulesProperty = "sentLoadRules";

bool blankCode(const QVariant &v)
{
    const QString t = v.toString().trimmed();
    // Non-numeric text also counts as blank, because toLongLong returns 0 for it: "0", "  " and
    // "abc" are blank, "007" is not.
    return v.isNull() || t.isEmpty() || t.toLongLong() == 0;
}

bool blankDate(const QVariant &v)
{
    return v.isNull() || isEmptyDate(v.toString());
}

// Copies into the narrow text columns: trimmed, then cut where the column is narrower.
void fitText(RowSet &rows, const QString &field, int width)
{
    const QVariant v = rows.value(field);
    if (v.isNull())
        return;
    // Writes back only when trimming or cutting changed the text. Example: "  Rahim  " with width
    // 30 becomes "Rahim", while a value that is already trimmed and short enough is left
    // untouched.
    const QString fitted = v.toString().trimmed().left(width);
    if (fitted != v.toString())
        rows.setValue(field, fitted);
}
} // namespace

// The row set is the QObject parent, so the rules object is destroyed together with the loads row
// set.
SentLoadRules::SentLoadRules(Setup setup) : QObject(setup.loads), m_setup(std::move(setup)) {}

SentLoadRules *SentLoadRules::install(Setup setup)
{
    auto *rules = new SentLoadRules(setup);
    RowSet *loads = setup.loads;
    // The property lets of() recover the rules from the row set. The before-post hook can veto a
    // save by returning false.
    loads->setProperty(kRulesProperty, QVariant::fromValue<QObject *>(rules));
    loads->addBeforePost([rules](RowSet &rows) { return rules->beforePost(rows); });
    loads->addAfterPost([rules](RowSet &) { rules->changed(); });
    return rules;
}

SentLoadRules *SentLoadRules::of(const RowSet *loads)
{
    // Returns nullptr for a null row set, for a missing property, and for a stored object that is
    // not a SentLoadRules.
    return loads ? qobject_cast<SentLoadRules *>(loads->property(kRulesProperty).value<QObject *>())
                 : nullptr;
}

std::optional<QString> SentLoadRules::loadType(const QVariant &typed)
{
    // Digits are normalised before parsing. Traced: empty gives consignment, "1" gives
    // consignment, "0", "2" or "-5" give purchased, either word gives itself, and "x" gives
    // nullopt.
    const QString text = normalizeDigits(typed.toString()).trimmed();
    if (typed.isNull() || text.isEmpty())
        return Vocab::TypeBar::Consignment;
    if (text == Vocab::TypeBar::Consignment || text == Vocab::TypeBar::Bought)
        return text;
    bool number = false;
    const qlonglong n = text.toLongLong(&number);
    if (!number)
        return std::nullopt;
    return n == 1 ? Vocab::TypeBar::Consignment : Vocab::TypeBar::Bought;
}

SentLoadRules::Exit SentLoadRules::typeLeft()
{
    RowSet &rows = *m_setup.loads;
    const QVariant typed = rows.value(kTypeBar);
    // An empty type is left empty here. beforePost stores consignment for it later, because
    // loadType maps empty to consignment.
    if (typed.isNull() || typed.toString().trimmed().isEmpty())
        return {};
    const auto type = loadType(typed);
    if (!type) {
        m_setup.prompter->warn(SentLoadText::InvalidLoadType);
        rows.setValue(kTypeBar, QVariant());
        // An invalid type is cleared and the cursor returns to the column; a valid number such as
        // "1" is replaced below by the stored word.
        return {false, QString(), true};
    }
    if (*type != typed.toString())
        rows.setValue(kTypeBar, *type);
    return {};
}

SentLoadRules::Exit SentLoadRules::dateLeft()
{
    RowSet &rows = *m_setup.loads;
    // A blank date takes the working date instead of asking for one.
    if (blankDate(rows.value(kDateR))) {
        rows.setValue(kDateR, m_setup.workingDate());
        return {};
    }
    // A date that is none ("55/50/1") would file the load under no day: it is typed again.
    if (CheckDate(rows.text(kDateR), *m_setup.prompter) != 4) {
        rows.setValue(kDateR, QVariant());
        return {false, QString(), true};
    }
    return {};
}

SentLoadRules::Exit SentLoadRules::receiverCodeLeft()
{
    RowSet &rows = *m_setup.loads;
    const QVariant code = rows.value(kCodeSaheb);
    // An empty code asks the window to open the receiver picker rather than warn.
    if (code.isNull() || code.toString().trimmed().isEmpty())
        return {true, QString(), false};
    const QVariant name =
        SqlExec(m_setup.db)
            .scalar(QStringLiteral("select NameFamily from Person where NoPerson = ? and MoFo = ?"),
                    {code.toString().trimmed().toLongLong(), Vocab::MoFo::Buyer});
    if (name.isNull()) {
        m_setup.prompter->warn(SentLoadText::InvalidCode);
        rows.setValue(kCodeSaheb, QVariant());
        return {false, QString(), true};
    }
    // The name is cut to 30 characters, the same width beforePost applies to NameSaheb.
    rows.setValue(kNameSaheb, name.toString().trimmed().left(30));
    return {};
}

SentLoadRules::Exit SentLoadRules::receiverNameLeft()
{
    RowSet &rows = *m_setup.loads;
    const QString name = rows.text(kNameSaheb).trimmed();
    // A blank name together with a blank code opens the picker. A name typed without a code is
    // looked up below.
    if (name.isEmpty() && blankCode(rows.value(kCodeSaheb)))
        return {true, QString(), false};
    // The stored name may be a cut copy of a longer one: compare the first 30 characters, with
    // the Persian keyboard's yeh and kaf the same as the stored ones.
    const QVariant code =
        SqlExec(m_setup.db)
            .scalar(QStringLiteral("select NoPerson from Person where MoFo = ? "
                                   "and substr(fold(rtrim(NameFamily)), 1, 30) = ? "
                                   "order by NoPerson"),
                    {Vocab::MoFo::Buyer, SearchText::fold(name.left(30))});
    // An unknown name is not an error: the picker opens so the clerk can choose.
    if (code.isNull())
        return {true, QString(), false};
    rows.setValue(kCodeSaheb, code.toInt());
    return {};
}

SentLoadRules::Exit SentLoadRules::receiverChosen(const QVariant &code, const QString &name)
{
    RowSet &rows = *m_setup.loads;
    // A null code, or a row that cannot enter edit mode, sends the cursor back to the code column
    // with nothing written.
    if (code.isNull() || (!rows.isEditing() && !rows.edit()))
        return {false, kCodeSaheb, false};
    rows.setValue(kCodeSaheb, code.toInt());
    rows.setValue(kNameSaheb, name.trimmed().left(30));
    return {false, kTedad, false};
}

bool SentLoadRules::beforePost(RowSet &rows)
{
    // A load with no receiver code is discarded by cancelling its pending edit, and the save is
    // refused.
    if (blankCode(rows.value(kCodeSaheb))) {
        rows.cancel();
        return false;
    }
    if (blankDate(rows.value(kDateR)))
        rows.setValue(kDateR, m_setup.workingDate());
    else if (CheckDate(rows.text(kDateR), *m_setup.prompter) != 4)
        return false;
    // A null type yields consignment here, so every saved load has one of the two stored words.
    const auto type = loadType(rows.value(kTypeBar));
    if (!type) {
        m_setup.prompter->warn(SentLoadText::InvalidLoadType);
        return false;
    }
    if (*type != rows.value(kTypeBar).toString())
        rows.setValue(kTypeBar, *type);
    // The text columns are cut to widths 30, 10 and 30 just before saving.
    fitText(rows, kNameSaheb, 30);
    fitText(rows, QStringLiteral("TypeKAla"), 10);
    fitText(rows, QStringLiteral("Comment"), 30);
    return true;
}

void SentLoadRules::changed()
{
    if (m_setup.afterChange)
        m_setup.afterChange();
}

bool SentLoadRules::save()
{
    RowSet &rows = *m_setup.loads;
    // With nothing pending, save counts as success without posting.
    return !rows.isEditing() || rows.post();
}

bool SentLoadRules::deleteCurrent(DeleteMode mode)
{
    RowSet &rows = *m_setup.loads;
    // A row that was never saved is only cancelled; nothing reaches the database.
    if (rows.state() == RowSet::State::Insert) {
        rows.cancel();
        return true;
    }
    if (rows.currentIndex() < 0)
        return false;
    // The id is read before the pending edit is cancelled below.
    const QVariant id = rows.value(kIdKamiun);
    // The question is asked before TxGuard opens the transaction, so no transaction is held while
    // the dialog waits.
    if (mode == DeleteMode::Ask &&
        !m_setup.prompter->askYesNo(SentLoadText::ConfirmDelete, QString(), Prompter::No))
        return false;
    if (rows.isEditing())
        rows.cancel();
    SqlExec sql(m_setup.db);
    TxGuard tx(m_setup.db);
    // Counted under the writer lock: a line another desk adds meanwhile still protects the load.
    const int lines =
        sql.scalar(QStringLiteral("select count(*) from Kharid where IdKamiun = ?"), {id}, -1)
            .toInt();
    // The scalar's fallback of -1 marks a failed count: the delete is refused then without a
    // warning, while a real count above 0 warns.
    if (lines != 0) {
        if (lines > 0)
            m_setup.prompter->warn(SentLoadText::CannotDelete);
        return false;
    }
    if (!tx.isActive() || !sql.run(QStringLiteral("delete from Bar where IdKamiun = ?"), {id}) ||
        !tx.commit())
        return false;
    // requery reloads the grid without the deleted load, then afterChange lets the window refresh
    // its totals.
    rows.requery();
    changed();
    return true;
}

int SentLoadRules::zeroCostLines(const QSqlDatabase &db, const QVariant &idKamiun)
{
    return SqlExec(db)
        .scalar(QStringLiteral("select count(*) from Kharid where IdKamiun = ? and "
                               "coalesce(Cost, 0) = 0"),
                {idKamiun}, 0)
        .toInt();
}

Money SentLoadRules::purchaseTotal(const QSqlDatabase &db, const QVariant &idKamiun)
{
    return Money::fromVariant(
        SqlExec(db).scalar(QStringLiteral("select sum(coalesce(Cost, 0) - coalesce(Takhfif, 0) + "
                                          "coalesce(KarGar, 0)) from Kharid where IdKamiun = ?"),
                           {idKamiun}));
}

double SentLoadRules::linesNetWeight(const QSqlDatabase &db, const QVariant &idKamiun)
{
    return SqlExec(db)
        .scalar(QStringLiteral("select coalesce(sum(coalesce(WeighK, 0)), 0) from Kharid "
                               "where IdKamiun = ?"),
                {idKamiun}, 0)
        .toDouble();
}

bool SentLoadRules::isPurchased() const
{
    return m_setup.loads->text(kTypeBar).trimmed() == Vocab::TypeBar::Bought;
}

bool SentLoadRules::startSettlement()
{
    RowSet &rows = *m_setup.loads;
    if (rows.currentIndex() < 0)
        return false;
    // The zero-cost check is skipped for a row still being inserted.
    if (rows.state() != RowSet::State::Insert &&
        zeroCostLines(m_setup.db, rows.value(kIdKamiun)) > 0) {
        m_setup.prompter->warn(SentLoadText::ZeroCost, SentLoadText::ZeroCostTitle);
        return false;
    }
    // A pending edit is posted first. Because the post can leave no current row, the index is
    // checked again before edit().
    if (rows.isEditing() && !rows.post())
        return false;
    if (rows.currentIndex() < 0 || !rows.edit())
        return false;
    // A net weight the clerk already typed is kept; only 0 is replaced by the lines' total.
    if (rows.number(kWeighM) == 0)
        rows.setValue(kWeighM, linesNetWeight(m_setup.db, rows.value(kIdKamiun)));
    return true;
}

QString SentLoadRules::tint(const RowSet &loads, int row)
{
    // An unsettled load, with SafiCost zero, gets the usual colour. Otherwise the sign of
    // KomisiunCost picks the colour.
    if (Money::fromVariant(loads.valueAt(row, QStringLiteral("SafiCost"))).isZero())
        return QString();
    const Money profit = Money::fromVariant(loads.valueAt(row, QStringLiteral("KomisiunCost")));
    if (profit.isZero())
        return QStringLiteral("#ffffff");
    return profit.isNegative() ? QStringLiteral("#ff0000") : QStringLiteral("#0000ff");
}
