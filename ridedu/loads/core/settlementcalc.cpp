/*
 * Keeps a waybill's commission, percentage, freight and net consistent as each box of the
 * commission window is left. CommissionCalc reads and writes the current RowSet record, and takes
 * sales and net weight from the LoadSums it holds. CombinedFigures does similar arithmetic on
 * scratch totals, and settleOneLoad applies one percentage to a single load. Most handlers return
 * unless the record is already being edited; roundNet and changeCommission try to start an edit
 * first.
 */
#include "settlementcalc.h"

#include "rowset.h"

namespace
{
const char *const kDarsad = "Darsad";
const char *const kKomisiun = "KomisiunCost";
const char *const kKeraye = "Keraye";
const char *const kAnother = "AnotherCost";
const char *const kTakhliye = "Takhliye";
const char *const kSafi = "SafiCost";

bool isBlank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}
} // namespace

CommissionCalc::CommissionCalc(RowSet &waybill, const LoadSums &sums, bool toman)
    : m_rows(waybill), m_sums(sums), m_toman(toman)
{
}

Money CommissionCalc::field(const char *name) const
{
    return m_rows.money(QString::fromLatin1(name));
}

void CommissionCalc::set(const char *name, Money value)
{
    m_rows.setValue(QString::fromLatin1(name), value.toVariant());
}

double CommissionCalc::percentOf(Money part, Money sales)
{
    // Nothing sold leaves no percentage to speak of; the division would give infinity.
    return sales.isZero() ? 0.0 : part.toDouble() * 100.0 / sales.toDouble();
}

Money CommissionCalc::freightFromRate(Money keraye, double k, bool toman)
{
    // Amounts below the threshold (1000 in toman mode, 10000 otherwise) are taken as a rate per
    // kilogram. For example, 800 with k at 2,500 becomes 2,000,000. With zero weight the amount
    // stays as typed.
    const Money threshold = Money::fromRials(toman ? 1000 : 10000);
    if (keraye < threshold && k != 0)
        return keraye * k;
    return keraye;
}

void CommissionCalc::setNet()
{
    set(kSafi, m_sums.s - (field(kKeraye) + field(kKomisiun) + field(kAnother) + field(kTakhliye)));
}

void CommissionCalc::freightRule()
{
    set(kKeraye, freightFromRate(field(kKeraye), m_sums.k, m_toman));
    setNet();
}

void CommissionCalc::percentageLeft()
{
    if (!m_rows.isEditing())
        return;
    // Blank freight and other costs become 0 before the commission is written.
    for (const char *f : {kKeraye, kAnother})
        if (isBlank(m_rows.value(QString::fromLatin1(f))))
            m_rows.setValue(QString::fromLatin1(f), 0);
    set(kKomisiun, m_sums.s * (m_rows.number(QString::fromLatin1(kDarsad)) / 100.0));
}

void CommissionCalc::commissionLeft(bool percentageBoxEmpty)
{
    if (!m_rows.isEditing())
        return;
    if (percentageBoxEmpty && isBlank(m_rows.value(QString::fromLatin1(kDarsad))))
        m_rows.setValue(QString::fromLatin1(kDarsad), 0.0);
    m_rows.setValue(QString::fromLatin1(kDarsad), percentOf(field(kKomisiun), m_sums.s));
    freightRule();
}

void CommissionCalc::freightLeft()
{
    if (m_rows.isEditing())
        freightRule();
}

void CommissionCalc::costsLeft()
{
    if (m_rows.isEditing())
        setNet();
}

void CommissionCalc::netLeft()
{
    if (!m_rows.isEditing())
        return;
    // The commission is derived from the net only while the commission is still zero and a net has
    // been entered; otherwise leaving the net changes nothing.
    if (!field(kKomisiun).isZero() || field(kSafi).isZero())
        return;
    const Money komisiun =
        m_sums.s - field(kSafi) - field(kKeraye) - field(kAnother) - field(kTakhliye);
    set(kKomisiun, komisiun);
    m_rows.setValue(QString::fromLatin1(kDarsad), percentOf(komisiun, m_sums.s));
}

void CommissionCalc::roundNet()
{
    if (!m_rows.isEditing() && !m_rows.edit())
        return;
    const Money safi = field(kSafi);
    // The rounding difference moves into the commission, so the net plus the charges still equals
    // sales. For example, a net of 1,234,560 rounds to 1,235,000 at 1000, and the commission drops
    // by 440.
    const Money r = safi.roundedHalfEven(m_toman ? 100 : 1000);
    set(kKomisiun, field(kKomisiun) + (safi - r));
    set(kSafi, r);
    // commissionLeft then refreshes Darsad and, through freightRule, writes the net again from the
    // new commission.
    commissionLeft();
}

void CommissionCalc::changeCommission(Money amount)
{
    if (!m_rows.isEditing() && !m_rows.edit())
        return;
    set(kKomisiun, field(kKomisiun) + amount);
    commissionLeft();
}

void CombinedFigures::percentageLeft()
{
    bes = s * (percentage() / 100.0);
}

void CombinedFigures::commissionLeft(bool percentageBoxEmpty)
{
    if (percentageBoxEmpty && bed.isNull())
        bed = 0.0;
    bed = CommissionCalc::percentOf(bes, s);
    // Unlike CommissionCalc, the net here is derived directly, without the per-kilogram freight
    // rule.
    m = s - bes - keraye - anotherCost - takhliye;
}

void CombinedFigures::roundNet()
{
    const Money r = m.roundedHalfEven(1000);
    bes = bes + (m - r);
    m = r;
    commissionLeft();
}

void CombinedFigures::changeCommission(Money amount)
{
    bes = bes + amount;
    commissionLeft();
}

LoadSettlement settleOneLoad(Money s, double percent, Money keraye, Money anotherCost,
                             Money takhliye, bool toman)
{
    LoadSettlement r;
    r.sumForosh = s;
    r.komisiun = s * (percent / 100.0);
    // For example, s of 10,000,000 at 6 percent gives a commission of 600,000. With 1,000,000
    // keraye and 234,500 anotherCost, the net is 8,165,500, which rounds at 1000 to 8,166,000 and
    // makes the commission 599,500.
    r.safi = s - r.komisiun - keraye - anotherCost - takhliye;
    const Money rounded = r.safi.roundedHalfEven(toman ? 100 : 1000);
    r.komisiun = r.komisiun + (r.safi - rounded);
    r.safi = rounded;
    // Darsad is recomputed from the adjusted commission, so it can differ slightly from the
    // percent passed in.
    r.darsad = CommissionCalc::percentOf(r.komisiun, s);
    return r;
}
