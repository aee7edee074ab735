/*
 * Enforces the waybill register's rules on a RowSet. install creates the rules as a child of the
 * row set and hooks in checkSave and checkSettledSales before each post, a commit step that ends
 * the transaction checkSettledSales may open, edit and delete guards, and a refresh after each
 * save. While a row is edited, cellLeft derives values from the column just left and returns an
 * Action for the window to carry out. Other members query the Mizan, Person, Kala and Barnameh
 * tables through SqlExec on the configured database, and the action methods edit and post the
 * current row themselves.
 */
#include "waybillrules.h"

#include "boothsettings.h"
#include "prompter.h"
#include "rowset.h"
#include "searchtext.h"
#include "settlementbreakdown.h"
#include "sqlexec.h"
#include "sqlquote.h"
#include "vocabulary.h"
#include "waybilltext.h"
#include "workingdates.h"

#include <QSqlQuery>
#include <cfenv>
#include <cmath>
#include <optional>

namespace
{
const QString kId = QStringLiteral("IdKamiun");
const QString kType = QStringLiteral("TypeBar");
const QString kMachine = QStringLiteral("NoMachin");
const QString kDate = QStringLiteral("DateR");
const QString kCode = QStringLiteral("CodeSaheb");
const QString kName = QStringLiteral("NameSaheb");
const QString kKala = QStringLiteral("TypeKAla");
const QString kTedad = QStringLiteral("Tedad");
const QString kWeighC = QStringLiteral("WeighC");
const QString kWeighM = QStringLiteral("WeighM");
const QString kWZ = QStringLiteral("WZ");
const QString kKeraye = QStringLiteral("Keraye");
const QString kFi = QStringLiteral("Fi");
const QString kSumForosh = QStringLiteral("SumForosh");
const QString kSafi = QStringLiteral("SafiCost");
const QString kKomisiun = QStringLiteral("KomisiunCost");
const QString kDarsad = QStringLiteral("Darsad");
const QString kTagKar = QStringLiteral("TagKar");
const QString kDriver = QStringLiteral("Driver");

// Null, empty or whitespace-only values are blank; a QVariant holding 0 is not blank.
bool isBlank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// A number typed in a cell or read from the store; no value for anything else.
std::optional<double> numberOf(const QVariant &v)
{
    if (isBlank(v))
        return std::nullopt;
    bool ok = false;
    const double d = normalizeDigits(v.toString().trimmed()).toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}
} // namespace

// The row set is the QObject parent, so the rules are destroyed with it and of() finds them as a
// direct child.
WaybillRules::WaybillRules(RowSet *rows, Setup setup)
    : QObject(rows), m_rows(rows), m_setup(std::move(setup))
{
}

WaybillRules *WaybillRules::install(RowSet *rows, Setup setup)
{
    // Each hook captures the raw pointer; it stays valid because the rules are a child of rows and
    // are destroyed with it.
    auto *rules = new WaybillRules(rows, std::move(setup));
    rows->addBeforePost([rules](RowSet &r) { return rules->checkSave(r); });
    rows->addBeforePost([rules](RowSet &r) { return rules->checkSettledSales(r); });
    rows->addCommit([rules](RowSet &) {
        // With no transaction opened by checkSettledSales the commit step succeeds at once;
        // otherwise the transaction's commit result decides. The guard is dropped either way so
        // the next save starts without one.
        const bool ok = !rules->m_tx || rules->m_tx->commit();
        rules->m_tx.reset();
        return ok;
    });
    rows->addAbandon([rules](RowSet &) { rules->m_tx.reset(); });
    rows->addAfterPost([rules](RowSet &r) {
        // On a networked booth the register is re-read after each save; rebuildTotals is optional
        // and skipped when unset.
        if (BoothSettings::load().network)
            r.requery(); // other workstations' changes, same waybill current
        if (rules->m_setup.rebuildTotals)
            rules->m_setup.rebuildTotals();
    });
    rows->addBeforeEdit([rules](RowSet &r) { return rules->beforeEdit(r); });
    // Deletes that bypass deleteCurrent() still may not orphan scale lines.
    rows->addBeforeDelete([rules](RowSet &) { return rules->canDelete(); });
    return rules;
}

WaybillRules *WaybillRules::of(RowSet *rows)
{
    // A null row set gives null; only direct children are searched.
    return rows ? rows->findChild<WaybillRules *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool WaybillRules::checkSave(RowSet &rows)
{
    Prompter &prompter = *m_setup.prompter;
    const QVariant code = rows.value(kCode);
    const QString codeText = code.toString();
    // A missing or empty code cancels the row instead of prompting, so the save is dropped without
    // a message.
    if (code.isNull() || codeText.isEmpty()) {
        rows.cancel();
        return false;
    }
    // A code of only spaces keeps the row and asks for the owner code.
    if (codeText.trimmed().isEmpty()) {
        prompter.inform(WaybillText::EnterOwnerCode);
        return false;
    }
    bool numeric = false;
    const qlonglong codeNumber = normalizeDigits(codeText.trimmed()).toLongLong(&numeric);
    // A numeric code equal to 0, such as "0" or "00", also cancels the row; a non-numeric code
    // goes on and fails the name check below.
    if (numeric && codeNumber == 0) {
        rows.cancel();
        return false;
    }
    if (isEmptyDate(rows.text(kDate)))
        rows.setValue(kDate, m_setup.workingDate());
    // CheckDate must return 4 for the save to continue; any other result stops it.
    if (CheckDate(rows.text(kDate), prompter) != 4)
        return false;
    // An unknown type becomes Consignment and an empty machine number becomes "0" rather than
    // refusing the save.
    if (!isKnownType(rows.text(kType)))
        rows.setValue(kType, Vocab::TypeBar::Consignment);
    if (rows.text(kMachine).isEmpty())
        rows.setValue(kMachine, QStringLiteral("0"));
    // Fixed-width names may carry trailing blanks in the store, so both sides are trimmed.
    const QVariant stored = numeric ? personName(codeNumber) : QVariant();
    // A non-numeric code looks up nothing, so stored is null and the save always stops here with
    // the mismatch message.
    if (stored.isNull() || stored.toString().trimmed() != rows.text(kName).trimmed()) {
        prompter.inform(WaybillText::OwnerNameMismatch);
        return false;
    }
    // When the stored variant's number differs from the normalized one, the normalized number is
    // written back so the code is kept as an integer.
    if (numeric && code.toLongLong() != codeNumber)
        rows.setValue(kCode, codeNumber);
    if (CheckDate(rows.text(kDate), prompter) != 4)
        return false;
    // A null sales total becomes 0, so the row matches settledFilter's Sumforosh=0; a null would
    // match neither of its conditions.
    if (rows.value(kSumForosh).isNull())
        rows.setValue(kSumForosh, 0);
    if (rows.value(kTagKar).isNull())
        rows.setValue(kTagKar, 1);
    // Only present values are rounded; a null Fi or SafiCost stays null.
    for (const QString &f : {kFi, kSafi}) {
        if (!rows.value(f).isNull())
            rows.setValue(f, Money::fromVariant(rows.value(f)).roundedHalfEven(1).toVariant());
    }
    return true;
}

WaybillRules::~WaybillRules() = default;

// A settlement states the load's sales as the window summed them; it is written only while the
// lines as stored still give that figure, in the transaction that writes it.
bool WaybillRules::checkSettledSales(RowSet &rows)
{
    // A guard left from an earlier save is dropped first, so each save starts with no transaction
    // held.
    m_tx.reset();
    // Only edits that change the sales total to a non-zero figure are checked; inserts, untouched
    // totals and reverts to zero pass with no transaction.
    if (rows.state() != RowSet::State::Edit || !rows.isModified(kSumForosh) ||
        rows.money(kSumForosh).isZero())
        return true;
    // The transaction is opened before the lines are summed and kept in m_tx until the commit
    // hook, so the sum read and the waybill write share one transaction; if it cannot start, the
    // save is refused.
    m_tx = std::make_unique<TxGuard>(m_setup.db);
    if (!m_tx->isActive()) {
        m_tx.reset();
        return false;
    }
    const LoadSums stored =
        SettlementBreakdown::loadSums(m_setup.db, rows.value(QStringLiteral("IdKamiun")).toLongLong());
    // Equal totals let the save go on with the transaction still held for the commit step.
    if (stored.s == rows.money(kSumForosh))
        return true;
    // On a mismatch, for example a window total of 5000000 against stored lines now giving
    // 4800000, the transaction is released and the save refused.
    m_tx.reset();
    m_setup.prompter->warn(WaybillText::LinesChangedElsewhere);
    return false;
}

bool WaybillRules::beforeEdit(RowSet &rows)
{
    // While the settlement callback reports open, the re-read is skipped so its unsaved figures
    // survive; an unset callback counts as closed.
    if (m_setup.settlementOpen && m_setup.settlementOpen())
        return true;
    return refreshOnce(rows);
}

bool WaybillRules::refreshOnce(RowSet &rows)
{
    // Only the first edit after newActivation re-reads; later edits pass until newActivation
    // clears the flag.
    if (m_refreshed)
        return true;
    // The flag is set before the requery, so a re-read that loses the row is not retried in this
    // activation.
    m_refreshed = true;
    const QVariant key = rows.key();
    rows.requery();
    // The waybill may have gone meanwhile on another workstation: edit nothing else then.
    return rows.currentIndex() >= 0 && rows.key() == key;
}

bool WaybillRules::canDelete()
{
    // No current row refuses the delete without a message.
    if (m_rows->currentIndex() < 0)
        return false;
    // Any scale line in Mizan with this IdKamiun blocks the delete; the default 0 applies when the
    // count returns no value.
    const int lines = SqlExec(m_setup.db)
                          .scalar(QStringLiteral("select count(*) from Mizan where IdKamiun = ?"),
                                  {m_rows->value(kId)}, 0)
                          .toInt();
    if (lines > 0) {
        m_setup.prompter->inform(WaybillText::CannotDelete);
        return false;
    }
    return true;
}

bool WaybillRules::deleteCurrent()
{
    // An unsaved new row is only cancelled, as nothing is stored for it yet.
    if (m_rows->state() == RowSet::State::Insert) {
        m_rows->cancel();
        return true;
    }
    if (!canDelete())
        return false;
    const QVariant id = m_rows->value(kId);
    bool ok = false;
    {
        TxGuard tx(m_setup.db);
        SqlExec sql(m_setup.db);
        // The freight payments in ParDar, those of the load-freight person on this page id, and
        // the Barnameh row are deleted together; && stops at the first failed statement, so commit
        // is then never reached.
        ok = sql.run(QStringLiteral("delete from ParDar where NoPerson = ? and IdPage = ?"),
                     {Vocab::Code::LoadFreightPerson, id}) &&
             sql.run(QStringLiteral("delete from Barnameh where IdKamiun = ?"), {id}) &&
             tx.commit();
    }
    // Cancel, message, requery and totals run whichever way the transaction ended, so the register
    // is re-read from the store either way.
    m_rows->cancel();
    m_setup.prompter->inform(ok ? WaybillText::Deleted : WaybillText::TryAgain);
    m_rows->requery();
    if (m_setup.rebuildTotals)
        m_setup.rebuildTotals();
    return ok;
}

QVariant WaybillRules::personName(const QVariant &code) const
{
    return SqlExec(m_setup.db)
        .scalar(QStringLiteral("select NameFamily from Person where NoPerson = ?"), {code});
}

bool WaybillRules::isBought() const
{
    // The type text is trimmed, so trailing blanks in the stored value do not change the result.
    return m_rows->text(kType).trimmed() == Vocab::TypeBar::Bought;
}

QVariant WaybillRules::typeFromCode(const QString &text)
{
    bool ok = false;
    const qlonglong code = normalizeDigits(text.trimmed()).toLongLong(&ok);
    if (!ok)
        return {};
    // 1 gives consignment, 3 partnership, and every other integer, including 0, 2 or a negative,
    // gives bought; non-integer text gives an invalid QVariant so the typed text stays.
    if (code == 1)
        return Vocab::TypeBar::Consignment;
    if (code == 3)
        return Vocab::TypeBar::Partnership;
    return Vocab::TypeBar::Bought;
}

bool WaybillRules::isKnownType(const QString &text)
{
    return text == Vocab::TypeBar::Consignment || text == Vocab::TypeBar::Bought ||
           text == Vocab::TypeBar::Partnership;
}

QVariant WaybillRules::freightFromRate(const QVariant &keraye, const QVariant &weighC,
                                       const QVariant &weighM, bool toman)
{
    if (isBlank(keraye))
        return {};
    const Money rate = Money::fromVariant(keraye);
    // The threshold is fromRials(1000) with toman set and fromRials(10000) otherwise; a value at
    // or above it is kept as it stands.
    if (rate >= Money::fromRials(toman ? 1000 : 10000))
        return {};
    // Below the threshold the value is a rate times the gross weight, or the net weight when gross
    // is blank or unparseable, e.g. rate 500 with WeighC 12000 gives 6000000; a gross of 0 parses,
    // so the result is then 0, not a net-based figure.
    if (const auto c = numberOf(weighC))
        return (rate * *c).toVariant();
    if (const auto m = numberOf(weighM))
        return (rate * *m).toVariant();
    return {};
}

WaybillRules::Action WaybillRules::cellLeft(const QString &field)
{
    RowSet &r = *m_rows;
    // Outside an edit no cell rule runs.
    if (!r.isEditing())
        return Action::None;
    SqlExec sql(m_setup.db);
    if (field == kType) {
        const QVariant type = typeFromCode(r.text(kType));
        if (type.isValid())
            r.setValue(kType, type);
    } else if (field == kKala) {
        const QString text = r.text(kKala).trimmed();
        // An empty produce opens the kinds picker and "0" opens the purchase items; a numeric code
        // is replaced by its Kala name when found, otherwise the typed text stays.
        if (text.isEmpty())
            return Action::OpenKindsPicker;
        if (text == QLatin1String("0"))
            return Action::OpenPurchaseItems;
        bool ok = false;
        const qlonglong code = normalizeDigits(text).toLongLong(&ok);
        if (ok) {
            const QVariant name =
                sql.scalar(QStringLiteral("select Name from Kala where CodeKala = ?"), {code});
            if (!name.isNull())
                r.setValue(kKala, name.toString().trimmed());
        }
    } else if (field == kDate) {
        if (isEmptyDate(r.text(kDate)))
            r.setValue(kDate, m_setup.workingDate());
    } else if (field == kName) {
        const QString name = r.text(kName).trimmed();
        // An empty name with an empty code opens the person picker; otherwise the folded name is
        // matched against folded, trimmed stored names, taking the lowest NoPerson when several
        // match, and no match also opens the picker.
        if (name.isEmpty() && isBlank(r.value(kCode)))
            return Action::OpenPersonPicker;
        const QVariant no =
            sql.scalar(QStringLiteral("select NoPerson from Person where fold(trim(NameFamily)) = ? "
                                      "order by NoPerson limit 1"),
                       {SearchText::fold(name)});
        if (no.isNull())
            return Action::OpenPersonPicker;
        r.setValue(kCode, no.toLongLong());
    } else if (field == kCode) {
        // A blank code opens the picker; a code that does not parse or has no Person row is
        // cleared with a message, otherwise the normalized code and the trimmed stored name are
        // written.
        if (isBlank(r.value(kCode)))
            return Action::OpenPersonPicker;
        bool ok = false;
        const qlonglong code = normalizeDigits(r.text(kCode).trimmed()).toLongLong(&ok);
        const QVariant name = ok ? personName(code) : QVariant();
        if (name.isNull()) {
            m_setup.prompter->inform(WaybillText::InvalidCode);
            r.setValue(kCode, QVariant());
        } else {
            r.setValue(kCode, code);
            r.setValue(kName, name.toString().trimmed());
        }
    } else if ((field == kWeighC || field == kWeighM || field == kTedad || field == kWZ) &&
               numberOf(r.value(field)).value_or(0) < 0) {
        m_setup.prompter->warn(field == kTedad ? WaybillText::NegativeCount
                                               : WaybillText::NegativeWeight);
        return Action::StepBack;
    } else if (field == kWeighC) {
        const auto c = numberOf(r.value(kWeighC));
        const auto wz = numberOf(r.value(kWZ));
        const auto n = numberOf(r.value(kTedad));
        // Net is derived only when gross, WZ and Tedad all parse: WeighM = WeighC − WZ × Tedad,
        // e.g. 10000 − 2 × 500 = 9000.
        if (c && wz && n)
            r.setValue(kWeighM, *c - *wz * *n);
    } else if (field == kWeighM) {
        const double c = numberOf(r.value(kWeighC)).value_or(0);
        const double m = numberOf(r.value(kWeighM)).value_or(0);
        // A blank or zero gross skips the check; otherwise a net above gross, e.g. gross 9000 with
        // net 9500, warns and steps back.
        if (c != 0 && c < m) {
            m_setup.prompter->warn(WaybillText::NetAboveGross, WaybillText::NetAboveGrossTitle);
            return Action::StepBack;
        }
    } else if (field == kKeraye) {
        const QVariant freight = freightFromRate(r.value(kKeraye), r.value(kWeighC),
                                                 r.value(kWeighM), BoothSettings::load().toman);
        if (freight.isValid())
            r.setValue(kKeraye, freight);
    } else if (field == QLatin1String("Fi")) {
        const Money fi = Money::fromVariant(r.value(kFi));
        // The sale total is Fi times the net weight; an overflow warns and steps back before
        // anything is written, and only a bought waybill with a non-zero Fi gets SafiCost
        // rewritten.
        const Money safi = fi * numberOf(r.value(kWeighM)).value_or(0);
        if (safi.isOverflow()) {
            m_setup.prompter->warn(WaybillText::AmountTooLarge);
            return Action::StepBack;
        }
        if (isBought() && !fi.isZero())
            r.setValue(kSafi, safi.toVariant());
    } else if (field == kSafi) {
        const double m = numberOf(r.value(kWeighM)).value_or(0);
        // The reverse derivation: for a bought waybill whose net rounds to non-zero and whose Fi
        // is zero, Fi = SafiCost ÷ net, e.g. 9000000 ÷ 9000 = 1000; a net such as 0.3 rounds to 0
        // and skips the division.
        if (isBought() && roundHalfEven(m) != 0 && Money::fromVariant(r.value(kFi)).isZero()) {
            const Money safi = Money::fromVariant(r.value(kSafi));
            r.setValue(kFi, Money::fromDouble(safi.toDouble() / m).toVariant());
        }
    } else if (field == kDriver) {
        if (r.text(kDriver).trimmed().isEmpty())
            return Action::OpenDriverPicker;
    }
    return Action::None;
}

void WaybillRules::setOwner(int noPerson, const QString &name)
{
    // Starts an edit when none is open; if edit() fails nothing is written.
    if (!m_rows->isEditing() && !m_rows->edit())
        return;
    m_rows->setValue(kCode, noPerson);
    m_rows->setValue(kName, name.trimmed());
}

void WaybillRules::setProduce(const QString &name)
{
    // Unlike setOwner it does not start an edit, so outside one the choice is dropped.
    if (m_rows->isEditing())
        m_rows->setValue(kKala, name.trimmed());
}

QStringList WaybillRules::drivers() const
{
    QStringList names;
    // Each distinct driver named on any waybill, sorted; names of only spaces are left out by
    // trim.
    QSqlQuery q = SqlExec(m_setup.db)
                      .select(QStringLiteral("select Driver from Barnameh where trim(Driver) <> '' "
                                             "group by Driver order by Driver"));
    while (q.next())
        names << q.value(0).toString();
    return names;
}

WaybillRules::LineSums WaybillRules::lineSums(const QVariant &idKamiun) const
{
    LineSums s;
    // coalesce turns null weights into 0 and gives zeros with a count of 0 for a load without
    // lines; if no row comes back, every field stays 0.
    QSqlQuery q =
        SqlExec(m_setup.db)
            .select(QStringLiteral(
                        "select coalesce(sum(Amount),0), coalesce(sum(coalesce(WeighZ,0)),0), "
                        "coalesce(sum(coalesce(WeighK,0)),0), count(*) from Mizan "
                        "where IdKamiun = ?"),
                    {idKamiun});
    if (q.next()) {
        s.t = q.value(0).toDouble();
        s.z = q.value(1).toDouble();
        s.k = q.value(2).toDouble();
        s.lines = q.value(3).toInt();
    }
    return s;
}

WaybillRules::Remaining WaybillRules::remaining(const LineSums &sums, const QVariant &tedad,
                                                const QVariant &weighC, const QVariant &weighM)
{
    Remaining r;
    const double n = numberOf(tedad).value_or(0);
    const double c = numberOf(weighC).value_or(0);
    const double m = numberOf(weighM).value_or(0);
    // Each figure is computed only when its waybill value is non-zero and stays null otherwise;
    // weights are compared with line sums rounded half-even to whole numbers, pieces with the raw
    // sum, e.g. WeighC 10000 with lines summing 9999.5 gives gross 10000 − 10000 = 0.
    if (n != 0)
        r.pieces = n - sums.t;
    if (c != 0)
        r.gross = c - roundHalfEven(sums.z);
    if (m != 0)
        r.net = m - roundHalfEven(sums.k);
    return r;
}

WaybillRules::Remaining WaybillRules::remainingOf(int row) const
{
    const QVariant tedad = m_rows->valueAt(row, kTedad);
    const QVariant c = m_rows->valueAt(row, kWeighC);
    const QVariant m = m_rows->valueAt(row, kWeighM);
    // A waybill with no pieces and no weights skips the query and gives all nulls.
    if (!numberOf(tedad).value_or(0) && !numberOf(c).value_or(0) && !numberOf(m).value_or(0))
        return {};
    return remaining(lineSums(m_rows->valueAt(row, kId)), tedad, c, m);
}

int WaybillRules::zeroLines(const QVariant &idKamiun) const
{
    // A line counts when its WeighK or its Cost is null or 0.
    return SqlExec(m_setup.db)
        .scalar(QStringLiteral("select count(*) from Mizan where IdKamiun = ? and "
                               "(coalesce(WeighK,0) = 0 or coalesce(Cost,0) = 0)"),
                {idKamiun}, 0)
        .toInt();
}

bool WaybillRules::settlementMayOpen()
{
    RowSet &r = *m_rows;
    Prompter &prompter = *m_setup.prompter;
    // A pending edit is posted first and a failed post refuses; the index is checked again because
    // the post's after-save requery may leave no current row.
    if (r.currentIndex() < 0 || (r.isEditing() && !r.post()))
        return false;
    if (r.currentIndex() < 0)
        return false;
    if (!isKnownType(r.text(kType).trimmed())) {
        prompter.inform(WaybillText::SetType);
        return false;
    }
    const QVariant id = r.value(kId);
    const int zero = zeroLines(id);
    const double tedad = numberOf(r.value(kTedad)).value_or(0);
    // A piece count that differs from the lines only warns; it does not refuse.
    if (tedad != 0 && lineSums(id).t != tedad)
        prompter.warn(WaybillText::PiecesDiffer);
    if (zero != 0) {
        prompter.inform(WaybillText::ZeroLines);
        return false;
    }
    // A waybill with a non-zero sales total opens only after the user confirms.
    if (!Money::fromVariant(r.value(kSumForosh)).isZero() &&
        !prompter.askYesNo(WaybillText::AlreadySettled))
        return false;
    // refreshOnce re-reads the register if this activation has not yet; a row that has gone
    // refuses.
    if (!refreshOnce(r) || r.currentIndex() < 0)
        return false;
    if (isBought() && Money::fromVariant(r.value(kSafi)).isZero()) {
        prompter.inform(WaybillText::EnterPurchaseTotal);
        return false;
    }
    return true;
}

bool WaybillRules::reconcileWeights()
{
    if (m_rows->isEmpty() || m_rows->currentIndex() < 0) {
        m_setup.prompter->inform(WaybillText::ChooseWaybillFirst);
        return false;
    }
    if (!m_rows->edit())
        return false;
    const LineSums s = lineSums(m_rows->value(kId));
    // Gross and net are overwritten by the line sums rounded half-even to 2 places; the piece
    // count is filled from the rounded line total only when blank or 0, e.g. 499.5 becomes 500.
    m_rows->setValue(kWeighC, roundHalfEven(s.z, 2));
    m_rows->setValue(kWeighM, roundHalfEven(s.k, 2));
    if (numberOf(m_rows->value(kTedad)).value_or(0) == 0)
        m_rows->setValue(kTedad, qlonglong(roundHalfEven(s.t)));
    return m_rows->post();
}

bool WaybillRules::revertSettlement()
{
    if (m_rows->isEmpty() || m_rows->currentIndex() < 0) {
        m_setup.prompter->inform(WaybillText::ChooseWaybillFirst);
        return false;
    }
    if (!m_rows->edit())
        return false;
    // Sales total, commission and Darsad are cleared; SafiCost is cleared too except on a bought
    // waybill, where it is the purchase total.
    m_rows->setValue(kSumForosh, 0);
    if (!isBought())
        m_rows->setValue(kSafi, 0);
    m_rows->setValue(kKomisiun, 0);
    m_rows->setValue(kDarsad, 0);
    return m_rows->post();
}

bool WaybillRules::roundPurchaseTotal()
{
    if (!m_rows->isEditing() || !isBought() || m_rows->value(kSafi).isNull())
        return false;
    // SafiCost is recomputed as Fi times net and rounded with roundedHalfEven(100) under toman,
    // (1000) otherwise; the typed SafiCost only has to be non-null.
    const Money total =
        Money::fromVariant(m_rows->value(kFi)) * numberOf(m_rows->value(kWeighM)).value_or(0);
    m_rows->setValue(kSafi,
                     total.roundedHalfEven(BoothSettings::load().toman ? 100 : 1000).toVariant());
    return true;
}

QString WaybillRules::dateRangeFilter(const QString &from, const QString &to)
{
    // Both bounds are inclusive, and both values are quoted by SqlQuote::text.
    return QStringLiteral("DateR>=") + SqlQuote::text(from) + QStringLiteral(" And DateR<=") +
           SqlQuote::text(to);
}

QString WaybillRules::settledFilter(const QString &base, Settled choice)
{
    // An empty base would leave a dangling " And ": the condition then stands alone.
    const QString joint = base.trimmed().isEmpty() ? QString() : base + QStringLiteral(" And ");
    switch (choice) {
    case Settled::Settled:
        return joint + QStringLiteral("Sumforosh<>0");
    case Settled::Unsettled:
        return joint + QStringLiteral("Sumforosh=0");
    // All gives the base back unchanged, whether empty or not.
    case Settled::All:
        break;
    }
    return base;
}

double WaybillRules::roundHalfEven(double x, int places)
{
    const double scale = std::pow(10.0, places);
    // The rounding mode is set to nearest for nearbyint and the previous mode restored, so ties go
    // to the even neighbour: 2.5 gives 2 and 3.5 gives 4; values are scaled by 10^places first, so
    // a decimal tie not exact in binary, like 1.005 at 2 places, may not round as a tie.
    const int old = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(x * scale) / scale;
    std::fesetround(old);
    return r;
}
