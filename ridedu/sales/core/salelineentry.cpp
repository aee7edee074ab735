/*
 * Carries out the cell rules for a sale line being typed, whether it lives in a row set or in an
 * invoice map. cellLeft dispatches on the column left to a leave method. That method reads and
 * fills the line through SaleLine, queries Kala, Person and Mizan, reports through the prompter,
 * and returns a Step naming where the cursor goes or which picker to open. The pickers' choices
 * come back through loadChosen, buyerChosen and produceChosen, which rejoin the same path. Memory
 * is set by lineSaved and lets newLine and defaultProduce reuse the last load and produce.
 */
#include "salelineentry.h"

#include "money.h"
#include "prompter.h"
#include "saleline.h"
#include "saleload.h"
#include "salestext.h"
#include "scaleentry.h"
#include "scalefields.h"
#include "scaletext.h"
#include "searchtext.h"
#include "sqlexec.h"
#include "waybillrules.h"
#include "workingdates.h"

#include <cmath>
#include <optional>

using namespace ScaleFields;

namespace
{
// Returns the integer in the trimmed text, or nullopt for blank or non-numeric input, so a typed
// name is never taken as a code.
std::optional<qint64> codeOf(const QVariant &v)
{
    bool ok = false;
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// Rounds through WaybillRules::roundHalfEven to a whole number; used wherever a count or average
// is tested for being zero after rounding.
qint64 whole(double x)
{
    return qRound64(WaybillRules::roundHalfEven(x));
}

struct ProduceSums {
    bool found = false;
    double fi = 0;
    double amount = 0;
};

// fi is total cost less discount over total net weight, and the 0.00001 keeps the division defined
// when the net weights sum to 0. E.g. cost 1000, Takhfif 100 and net 30 give fi about 30.
// withCostOnly leaves out unpriced lines. found stays false for a non-numeric code, a null load or
// no matching line.
ProduceSums produceSums(const QSqlDatabase &db, const QVariant &load, const QVariant &code,
                        bool withCostOnly)
{
    ProduceSums r;
    const auto produce = codeOf(code);
    if (!produce || load.isNull())
        return r;
    QString sql = QStringLiteral(
        "select sum(coalesce(Cost,0)-coalesce(Takhfif,0))/(sum(coalesce(WeighK,0))+0.00001), "
        "sum(coalesce(Amount,0)) from Mizan where IdKamiun = ? and CodeKala = ?");
    if (withCostOnly)
        sql += QStringLiteral(" and coalesce(Cost,0) <> 0");
    sql += QStringLiteral(" group by CodeKala");
    QSqlQuery q = SqlExec(db).select(sql, {load, *produce});
    if (!q.next())
        return r;
    r.found = true;
    r.fi = q.value(0).toDouble();
    r.amount = q.value(1).toDouble();
    return r;
}
} // namespace

// With the return choice on, only leaving that position saves. Otherwise leaving the fixed
// position saves, 9 in the invoice and 11 in daily sales, as does leaving the last one. E.g. in
// daily sales with return off, leaving 11 while inserting saves, appends a fresh line and sends
// the cursor to 1. The invoice always sends the cursor to 0.
SaleLineEntry::PositionSave SaleLineEntry::positionSave(bool invoice, bool returnOn,
                                                        int returnChoice, int positionLeft,
                                                        int lastPosition, bool inserting)
{
    PositionSave r;
    const int fixed = invoice ? 9 : 11;
    const bool saves = returnOn ? positionLeft == returnChoice
                                : positionLeft == fixed || positionLeft == lastPosition;
    if (!saves)
        return r;
    r.save = true;
    r.appendFresh = inserting;
    if (invoice)
        r.cursor = 0;
    else
        r.cursor = (returnOn || inserting) ? 1 : 0;
    return r;
}

void SaleLineEntry::newLine(SaleLine &line) const
{
    if (m_options.autoLoad && !m_memory.lastLoad.isNull())
        line.setValue(kIdKamiun, m_memory.lastLoad);
}

void SaleLineEntry::lineSaved(const QVariant &idKamiun, const QVariant &codeKala)
{
    m_memory.lastLoad = idKamiun;
    m_memory.lastProduce = codeKala;
}

SaleLoad SaleLineEntry::loadOf(const SaleLine &line) const
{
    return SaleLoad::read(m_setup.db, line.value(kIdKamiun));
}

SaleLineEntry::Step SaleLineEntry::cellLeft(SaleLine &line, const QString &field)
{
    if (field == kIdKamiun)
        return leaveLoad(line);
    // A blank date, or one isEmptyDate rejects, takes the working date from Setup, and the cursor
    // stays.
    if (field == kDateR) {
        if (line.isBlank(kDateR) || isEmptyDate(line.value(kDateR).toString()))
            line.setValue(kDateR, m_setup.workingDate());
        return Step::stay();
    }
    if (field == kNoBazar)
        return leaveBuyerCode(line);
    if (field == kName)
        return leaveBuyerName(line);
    if (field == kCodeKala)
        return leaveProduceCode(line);
    if (field == kTypeKala)
        return leaveProduceName(line);
    if (field == kWeighZ)
        return leaveGross(line);
    if (field == kWeighK)
        return leaveNet(line);
    if (field == kFi)
        return leavePrice(line);
    if (field == kCost)
        return leaveCost(line);
    if (field == kAmount)
        return leaveAmount(line);
    return Step::stay();
}

SaleLineEntry::Step SaleLineEntry::leaveLoad(SaleLine &line)
{
    // A literal 0 is left alone with no lookup, and a blank opens the waybill picker only when
    // searchLoad is on. An unknown load is reported, cleared and refused. A settled one only warns
    // and goes on.
    const QString typed = line.value(kIdKamiun).toString().trimmed();
    if (typed == QLatin1String("0"))
        return Step::stay();
    if (typed.isEmpty())
        return m_options.searchLoad ? Step::pick(Picker::Load) : Step::stay();
    const SaleLoad load = loadOf(line);
    if (!load.exists) {
        m_setup.prompter->error(ScaleText::InvalidLoad,
                                m_setup.invoice ? SalesText::InvoiceTitle : SalesText::DailyTitle);
        line.setValue(kIdKamiun, QVariant());
        return Step::refuse();
    }
    if (load.settled)
        m_setup.prompter->warn(ScaleText::SettledWarning);
    return afterLoadSet(line);
}

SaleLineEntry::Step SaleLineEntry::loadChosen(SaleLine &line, const QVariant &idKamiun)
{
    if (idKamiun.isNull())
        return Step::stay();
    // A chosen load is not checked for existence, only for being settled.
    line.setValue(kIdKamiun, idKamiun);
    if (loadOf(line).settled)
        m_setup.prompter->warn(ScaleText::SettledWarning);
    return afterLoadSet(line);
}

// The invoice has no buyer column: the load itself proposes the produce.
SaleLineEntry::Step SaleLineEntry::afterLoadSet(SaleLine &line)
{
    if (!m_setup.invoice)
        return Step::stay();
    return defaultProduce(line, Step::stay());
}

// Rule P of the daily sales, and the invoice's default produce after a load.
SaleLineEntry::Step SaleLineEntry::defaultProduce(SaleLine &line, Step otherwise)
{
    // The load's own produce name wins when Kala has it. Otherwise the last saved produce is
    // reused only when the line's load equals the last saved load, compared as trimmed text; e.g.
    // lastLoad 45 matches a typed " 45".
    const SaleLoad load = loadOf(line);
    const bool sameLoad =
        !m_memory.lastProduce.isNull() && !m_memory.lastLoad.isNull() &&
        m_memory.lastLoad.toString().trimmed() == line.value(kIdKamiun).toString().trimmed();
    if (!load.typeKala.isEmpty()) {
        const QVariant code =
            SqlExec(m_setup.db)
                .scalar(QStringLiteral("select CodeKala from Kala where trim(Name) = ?"),
                        {load.typeKala});
        if (!code.isNull() && setProduce(line, code))
            return afterProduce(line);
        if (m_options.produceByLoad && sameLoad && setProduce(line, m_memory.lastProduce))
            return afterProduce(line);
        return otherwise;
    }
    // A load without a produce name: the invoice still takes the last produce of that load.
    if (m_setup.invoice && sameLoad && setProduce(line, m_memory.lastProduce))
        return afterProduce(line);
    return otherwise;
}

bool SaleLineEntry::setProduce(SaleLine &line, const QVariant &code)
{
    const auto produce = codeOf(code);
    if (!produce)
        return false;
    const QVariant name =
        SqlExec(m_setup.db)
            .scalar(QStringLiteral("select Name from Kala where CodeKala = ?"), {*produce});
    if (name.isNull())
        return false;
    line.setValue(kCodeKala, *produce);
    line.setValue(kTypeKala, name.toString().trimmed());
    return true;
}

// Rule C: a produce already sold by count in this load goes on to the count, otherwise to the
// net weight.
SaleLineEntry::Step SaleLineEntry::afterProduce(SaleLine &line)
{
    // The sums here count every line of the produce in the load, priced or not.
    const ProduceSums sums =
        produceSums(m_setup.db, loadOf(line).idKamiun, line.value(kCodeKala), false);
    return Step::to(sums.found && sums.amount != 0 ? kAmount : kWeighK);
}

SaleLineEntry::Step SaleLineEntry::leaveBuyerCode(SaleLine &line)
{
    // A blank code opens the picker. An unknown code warns, clears the code and moves back two
    // columns. A known code fills the name and, when no default produce applies, moves two columns
    // on.
    if (line.isBlank(kNoBazar))
        return Step::pick(Picker::Buyer);
    const auto code = codeOf(line.value(kNoBazar));
    const QVariant name =
        code ? SqlExec(m_setup.db)
                   .scalar(QStringLiteral("select NameFamily from Person where NoPerson = ?"),
                           {*code})
             : QVariant();
    if (name.isNull()) {
        m_setup.prompter->warn(ScaleText::InvalidCode);
        line.setValue(kNoBazar, QVariant());
        return Step::by(-2);
    }
    line.setValue(kName, name.toString().trimmed());
    return defaultProduce(line, Step::by(2));
}

SaleLineEntry::Step SaleLineEntry::buyerChosen(SaleLine &line, const QVariant &code,
                                               const QString &name)
{
    // A cancelled buyer picker sends the cursor back to the code column.
    if (code.isNull())
        return Step::to(kNoBazar);
    line.setValue(kNoBazar, code);
    line.setValue(kName, name.trimmed());
    return defaultProduce(line, Step::to(kCodeKala));
}

SaleLineEntry::Step SaleLineEntry::leaveBuyerName(SaleLine &line)
{
    // The name is matched exactly after trimming. A name not found opens the picker rather than
    // refusing, and a found one overwrites any code already typed.
    if (line.isBlank(kName) && line.isBlank(kNoBazar))
        return Step::pick(Picker::Buyer);
    const QVariant code =
        SqlExec(m_setup.db)
            .scalar(QStringLiteral("select NoPerson from Person where trim(NameFamily) = ?"),
                    {line.value(kName).toString().trimmed()});
    if (code.isNull())
        return Step::pick(Picker::Buyer);
    line.setValue(kNoBazar, code);
    return defaultProduce(line, Step::stay());
}

SaleLineEntry::Step SaleLineEntry::leaveProduceCode(SaleLine &line)
{
    if (line.isBlank(kCodeKala))
        return Step::pick(Picker::Produce);
    if (!setProduce(line, line.value(kCodeKala))) {
        m_setup.prompter->warn(ScaleText::InvalidCode);
        line.setValue(kCodeKala, QVariant());
        return Step::refuse();
    }
    return afterProduce(line);
}

SaleLineEntry::Step SaleLineEntry::produceChosen(SaleLine &line, const QVariant &code,
                                                 const QString &)
{
    if (code.isNull() || !setProduce(line, code))
        return Step::to(kCodeKala);
    return afterProduce(line);
}

SaleLineEntry::Step SaleLineEntry::leaveProduceName(SaleLine &line)
{
    if (line.isBlank(kTypeKala) && line.isBlank(kCodeKala))
        return Step::pick(Picker::Produce);
    const QVariant typed = line.value(kTypeKala);
    // A number typed in the name column is tried as a code first; a number Kala lacks falls
    // through to the picker.
    if (codeOf(typed) && setProduce(line, typed))
        return afterProduce(line);
    if (!codeOf(typed)) {
        // A name is taken at once only when no other name begins with it (سيب beside
        // سيب زميني goes to the picker, placed on the typed beginning).
        const QString folded = SearchText::fold(typed.toString().trimmed());
        // Two rows are enough to tell whether the prefix is unique. name keeps the last row's
        // folded name and must equal the typed text, so only a whole name is taken. The typed text
        // is folded by SearchText::fold and the stored names by fold in SQL, so both must fold
        // alike.
        QSqlQuery q = SqlExec(m_setup.db)
                          .select(QStringLiteral("select CodeKala, fold(trim(Name)) from Kala "
                                                 "where substr(fold(trim(Name)), 1, cast(? as integer)) = ? "
                                                 "order by Name limit 2"),
                                  {int(folded.size()), folded});
        QVariantList codes;
        QString name;
        while (q.next()) {
            codes << q.value(0);
            name = q.value(1).toString();
        }
        if (codes.size() == 1 && name == folded && setProduce(line, codes.first()))
            return afterProduce(line);
    }
    return Step::pick(Picker::Produce);
}

SaleLineEntry::Step SaleLineEntry::leaveGross(SaleLine &line)
{
    // Net becomes gross less count times the load's wz; e.g. gross 120, count 10 and wz 1.5 give
    // net 105. With no wz, or a count that rounds to 0, the net is left as typed.
    const SaleLoad load = loadOf(line);
    const qint64 count = whole(line.number(kAmount));
    if (load.wz != 0 && count != 0)
        line.setValue(kWeighK, line.number(kWeighZ) - double(count) * load.wz);
    return Step::stay();
}

SaleLineEntry::Step SaleLineEntry::leaveNet(SaleLine &line)
{
    const double gross = line.number(kWeighZ);
    // A net over the gross warns and moves back one column; a gross of 0 skips the check.
    if (gross != 0 && line.number(kWeighK) > gross) {
        m_setup.prompter->warn(SalesText::NetOverGross, SalesText::DailyWeightTitle);
        return Step::by(-1);
    }
    return Step::stay();
}

SaleLineEntry::Step SaleLineEntry::leavePrice(SaleLine &line)
{
    // A price that rounds to zero leaves the cost alone. Otherwise the cost is price times net,
    // e.g. 25 × 40 = 1000, written only when Money did not overflow. The price check runs in both
    // cases.
    const Money fi = Money::fromVariant(line.value(kFi));
    if (fi.roundedHalfEven().isZero())
        return Step::stay();
    const Money cost = fi * line.number(kWeighK);
    if (!cost.isOverflow())
        line.setValue(kCost, cost.toVariant());
    checkPrice(line);
    return Step::stay();
}

SaleLineEntry::Step SaleLineEntry::leaveCost(SaleLine &line)
{
    const double net = line.number(kWeighK);
    // The price is derived from the cost only when none was typed and the net is nonzero; a null
    // from priceFromCost leaves the price blank.
    if (Money::fromVariant(line.value(kFi)).isZero() && net != 0) {
        const QVariant fi = ScaleEntry::priceFromCost(line.number(kCost), net);
        if (!fi.isNull())
            line.setValue(kFi, fi);
    }
    if (!Money::fromVariant(line.value(kCost)).isZero())
        checkPrice(line);
    return Step::stay();
}

SaleLineEntry::Step SaleLineEntry::leaveAmount(SaleLine &line)
{
    const SaleLoad load = loadOf(line);
    // Only loads counted in pieces, with a known remaining count, are checked. Going over reports
    // an error, but the amount is kept and the cursor stays.
    if (load.tedad != 0 && !load.remainingCount.isNull() &&
        load.remainingCount.toDouble() < line.number(kAmount))
        m_setup.prompter->error(ScaleText::PiecesOver);
    return Step::stay();
}

// Check F: a price with another number of digits than the produce's average in the load.
void SaleLineEntry::checkPrice(SaleLine &line)
{
    // Only priced lines make up the average, and an average that rounds to zero skips the check,
    // so the first priced line of a produce in a load is never flagged.
    const ProduceSums sums =
        produceSums(m_setup.db, loadOf(line).idKamiun, line.value(kCodeKala), true);
    if (!sums.found || whole(sums.fi) == 0)
        return;
    if (ScaleEntry::priceDigitsDiffer(line.number(kFi), sums.fi))
        m_setup.prompter->error(SalesText::PriceUnusual, SalesText::DailyWeightTitle);
}
