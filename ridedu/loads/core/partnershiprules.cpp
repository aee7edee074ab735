/*
 * Works out the partnership settlement on the current waybill row of m_rows from the load sums in
 * m_sums. The *Left methods run as the user leaves a field, and only while the row is in edit.
 * costLeft derives TagKar from the sales total less purchase and costs; percentLeft derives the
 * commission from the percentage, and shareLeft derives the percentage back from the commission,
 * both then setting SafiCost. roundNet and adjustShare move the commission and recompute through
 * shareLeft, while reconcileWeights and confirm write the sums into the row and post it.
 */
#include "partnershiprules.h"

#include "rowset.h"
#include "waybillrules.h"

namespace
{
const QString kTagKeraye = QStringLiteral("TagKeraye");
const QString kTagKar = QStringLiteral("TagKar");
const QString kDarsad = QStringLiteral("Darsad");
const QString kKomisiun = QStringLiteral("KomisiunCost");
const QString kSafi = QStringLiteral("SafiCost");
const QString kKeraye = QStringLiteral("Keraye");
const QString kAnother = QStringLiteral("AnotherCost");
const QString kTakhliye = QStringLiteral("Takhliye");
const QString kSumForosh = QStringLiteral("SumForosh");

bool isBlank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}
} // namespace

PartnershipRules::PartnershipRules(RowSet *waybill, const LoadSums &sums)
    : m_rows(waybill), m_sums(sums)
{
}

Money PartnershipRules::profit(Money s, Money purchase, Money keraye, Money anotherCost,
                               Money takhliye)
{
    // Only the sale total and the costs are rounded; the purchase, which costLeft reads from
    // TagKeraye, is subtracted as it stands.
    return s.roundedHalfEven() - purchase - keraye.roundedHalfEven() -
           anotherCost.roundedHalfEven() - takhliye.roundedHalfEven();
}

Money PartnershipRules::share(Money tagKar, double darsad)
{
    // A TagKar of 1,000,000 at 5 percent gives a commission of 50,000.
    return tagKar * (darsad / 100.0);
}

Money PartnershipRules::net(Money tagKeraye, Money tagKar, Money komisiun)
{
    return tagKeraye + tagKar - komisiun;
}

Money PartnershipRules::roundedNet(Money safi, bool toman)
{
    return safi.roundedHalfEven(toman ? 100 : 1000);
}

std::optional<Money> PartnershipRules::parseAmount(const QString &text)
{
    return Money::parse(text);
}

bool PartnershipRules::costLeft()
{
    if (!m_rows->isEditing())
        return false;
    for (const QString &f : {kKeraye, kAnother, kTakhliye, kTagKeraye, kTagKar})
        if (isBlank(m_rows->value(f)))
            m_rows->setValue(f, 0);
    const Money tagKar = profit(m_sums.s, m_rows->money(kTagKeraye), m_rows->money(kKeraye),
                                m_rows->money(kAnother), m_rows->money(kTakhliye));
    m_rows->setValue(kTagKar, tagKar.toVariant());
    return true;
}

bool PartnershipRules::percentLeft()
{
    if (!m_rows->isEditing())
        return false;
    const Money tagKar = m_rows->money(kTagKar);
    const Money komisiun = share(tagKar, m_rows->number(kDarsad));
    m_rows->setValue(kKomisiun, komisiun.toVariant());
    m_rows->setValue(kSafi, net(m_rows->money(kTagKeraye), tagKar, komisiun).toVariant());
    return true;
}

bool PartnershipRules::shareLeft()
{
    if (!m_rows->isEditing())
        return false;
    if (isBlank(m_rows->value(kDarsad)))
        m_rows->setValue(kDarsad, 0.0);
    const Money tagKar = m_rows->money(kTagKar);
    const Money komisiun = m_rows->money(kKomisiun);
    if (!tagKar.isZero())
        m_rows->setValue(kDarsad, komisiun.toDouble() / tagKar.toDouble() * 100.0);
    m_rows->setValue(kSafi, net(m_rows->money(kTagKeraye), tagKar, komisiun).toVariant());
    return true;
}

bool PartnershipRules::ensureEditing()
{
    if (m_rows->currentIndex() < 0)
        return false;
    return m_rows->isEditing() || m_rows->edit();
}

bool PartnershipRules::roundNet(bool toman)
{
    if (!ensureEditing())
        return false;
    const Money safi = m_rows->money(kSafi);
    const Money r = roundedNet(safi, toman);
    // The rounding difference moves into the commission: when SafiCost already equals the net and
    // r is 433 above it, KomisiunCost drops by 433, so the net that shareLeft recomputes comes out
    // as r.
    m_rows->setValue(kKomisiun, (m_rows->money(kKomisiun) + (safi - r)).toVariant());
    m_rows->setValue(kSafi, r.toVariant());
    return shareLeft();
}

bool PartnershipRules::adjustShare(Money delta)
{
    if (!ensureEditing())
        return false;
    m_rows->setValue(kKomisiun, (m_rows->money(kKomisiun) + delta).toVariant());
    return shareLeft();
}

bool PartnershipRules::reconcileWeights()
{
    if (!ensureEditing())
        return false;
    // The row's weights and piece count are overwritten with the scale-line sums, and the row is
    // posted in the same call.
    m_rows->setValue(QStringLiteral("WeighC"), WaybillRules::roundHalfEven(m_sums.z, 2));
    m_rows->setValue(QStringLiteral("WeighM"), WaybillRules::roundHalfEven(m_sums.k, 2));
    m_rows->setValue(QStringLiteral("Tedad"), qlonglong(WaybillRules::roundHalfEven(m_sums.t)));
    return m_rows->post();
}

bool PartnershipRules::confirm()
{
    if (!ensureEditing())
        return false;
    m_rows->setValue(kSumForosh, m_sums.s.toVariant());
    return m_rows->post();
}

void PartnershipRules::discard()
{
    if (m_rows->isEditing())
        m_rows->cancel();
}

bool PartnershipRules::isLoss() const
{
    // No current row never counts as a loss.
    return m_rows->currentIndex() >= 0 && m_rows->money(kTagKar).isNegative();
}
