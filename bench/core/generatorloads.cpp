// Waybills with their sale lines, purchase items and settlements; sent loads with their
// purchase lines and settlements.
#include "generatorparts.h"

#include "partnershiprules.h"
#include "settlementcalc.h"
#include "vocabulary.h"

namespace
{

// Binds a rial amount as a 64-bit integer value.
QVariant rials(qint64 v)
{
    return QVariant(qlonglong(v));
}

// Rounds v half-even to a multiple of step through Money, then converts the units back to whole
// rials. Used with step 1000 on prices, discounts and settlement sums.
qint64 roundTo(qint64 v, qint64 step)
{
    return Money::fromRials(v).roundedHalfEven(step).units() / Money::kUnitsPerRial;
}

Money m(qint64 v)
{
    return Money::fromRials(v);
}

// Sizes of n pieces that add up to total, varied pairwise around the mean so the sum is exact.
QVector<int> spread(int total, int n, BenchRandom &rnd)
{
    // Starts from an even split and gives the remainder one each to the leading pieces. Each pair
    // (0,1), (2,3)… then moves a random d between its two pieces, at most half the smaller, so no
    // piece goes negative and the sum stays total. Example: total 10, n 3 gives 4,3,3. The pair
    // 4,3 may shift by up to 1, and the odd last piece is left alone. n 0 gives an empty vector.
    QVector<int> out(n, n > 0 ? total / n : 0);
    for (int i = 0; i < total % qMax(n, 1); ++i)
        ++out[i];
    for (int i = 0; i + 1 < n; i += 2) {
        const int room = qMin(out[i], out[i + 1]) / 2;
        const int d = rnd.range(-room, room);
        out[i] += d;
        out[i + 1] -= d;
    }
    return out;
}

} // namespace

// Writes the Barnameh waybills, each with its Mizan sale lines and, for bought and partnership
// loads, Kharid purchase items. Scale-cash receipts go to the ledger, and freight candidates are
// kept for writeLedger. Any failed prepare or insert returns false with m_error set.
bool GeneratorParts::writeWaybills()
{
    QSqlQuery load(m_db), sale(m_db), item(m_db);
    if (!prepare(load, QStringLiteral(
                           "insert into Barnameh (IdKamiun, IdPage, TypeBar, NoBarname, NoMachin, "
                           "DateR, CodeSaheb, NameSaheb, WeighC, WeighM, Keraye, AnotherCost, "
                           "SumForosh, Darsad, KomisiunCost, SafiCost, TagKeraye, TagKar, "
                           "Takhliye, TypeKAla, Fi, Driver, Tedad) "
                           "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")) ||
        !prepare(sale,
                 QStringLiteral(
                     "insert into Mizan (IdKamiun, NoPage, DateR, NoBazar, NameKharidar, "
                     "CodeKala, TypeKala, Amount, WeighZ, WeighK, Fi, Cost, Takhfif, T2, "
                     "NaghdPar, KarGar, TagPar) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")) ||
        !prepare(item, QStringLiteral(
                           "insert into Kharid (NoPage, DateR, NoBazar, NameKharidar, TypeKala, "
                           "CodeKala, Amount, WeighZ, WeighK, Fi, Cost, Takhfif, NaghdPar, TagPar, "
                           "KarGar) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")))
        return false;

    const int count = m_volume.waybills;
    QVector<QString> types(count);
    int withItems = 0;
    for (QString &t : types) {
        const int roll = m_rnd.range(0, 99);
        // Rolls 0–79 give consignment, 80–91 bought and 92–99 partnership. withItems counts the
        // loads that will get purchase items.
        t = roll < 80 ? Vocab::TypeBar::Consignment
                      : (roll < 92 ? Vocab::TypeBar::Bought : Vocab::TypeBar::Partnership);
        withItems += t != Vocab::TypeBar::Consignment;
    }
    const QVector<int> lines = spread(m_volume.saleLines, count, m_rnd);
    // Sale lines are split across all waybills. Purchase items are split only across loads with
    // items, after setting aside the five Kharid rows writeSentLoads writes per sent load, so
    // Kharid ends near purchaseLines.
    const QVector<int> items =
        spread(qMax(0, m_volume.purchaseLines - m_volume.sentLoads * 5), withItems, m_rnd);
    const Person cashBuyer{Vocab::Code::CashBuyer, QStringLiteral("خريدار نقدي")};
    const SolarDay settledBy = m_last.plus(-3);
    int invoice = 0;
    int itemLoad = 0;

    for (int i = 0; i < count; ++i) {
        const int id = i + 1;
        // Spreads loads evenly over the year in id order, and the 64-bit product avoids overflow.
        // Example: 1000 loads over 365 days put i 500 on day 182.
        const SolarDay loadDay = day(int(qint64(i) * m_volume.days / count));
        const Person &owner = pick(m_owners);
        // k1 is the load's main kind, drawn with skewed(). k2 is another kind with chance 0.2,
        // otherwise the same as k1.
        const int k1 = m_rnd.skewed(m_kalaCodes.size(), 1.5);
        const int k2 = m_rnd.chance(0.2) ? m_rnd.range(0, m_kalaCodes.size() - 1) : k1;
        const qint64 price = qint64(m_rnd.range(20, 400)) * 1000;
        const int pieceWeight = m_rnd.range(10, 25);
        qint64 s = 0, pieces = 0;
        double gross = 0, net = 0;
        SolarDay lastSale = loadDay;
        for (int j = 0; j < lines.at(i); ++j) {
            const SolarDay date = clampDay(loadDay.plus(m_rnd.range(0, 2)));
            if (lastSale < date)
                lastSale = date;
            // Lines j = 2, 5, 8… sell k2.
            const int k = j % 3 == 2 ? k2 : k1;
            const bool cash = m_rnd.chance(0.06);
            const Person &buyer = cash ? cashBuyer : pick(m_buyers);
            const int amount = m_rnd.range(5, 80);
            const int wz = amount * pieceWeight + m_rnd.range(0, 9);
            // Net weight drops two per piece from gross. Example: 10 pieces at 15 plus 4 gives
            // WeighZ 154 and WeighK 134. Cost is Fi times WeighK.
            const int wk = wz - amount * 2;
            const qint64 fi = roundTo(price * m_rnd.range(90, 110) / 100, 1000);
            const qint64 cost = fi * wk;
            const qint64 takhfif =
                m_rnd.chance(0.1) ? roundTo(cost * m_rnd.range(1, 3) / 100, 1000) : 0;
            qint64 kargar = 0;
            if (!cash && m_rnd.chance(0.15))
                kargar = qint64(amount) * 3000 * (m_rnd.chance(0.5) ? -1 : 1);
            // Cash buyers pay the whole cost less discount at the scale. A few credit buyers pay
            // 20–100 % of it in cash.
            qint64 naghd = cash ? cost - takhfif : 0;
            if (!cash && m_rnd.chance(0.03))
                naghd = roundTo((cost - takhfif) * m_rnd.range(20, 100) / 100, 1000);
            // TagPar holds the key of the scale-cash ledger row, or -1 when nothing was paid in
            // cash. ledger returns 0 on failure, which stops the whole write.
            int tag = -1;
            if (naghd != 0) {
                LedgerRow r;
                r.date = date;
                r.person = buyer.code;
                r.name = buyer.name;
                r.typePar = Vocab::TypePar::ScaleCash;
                r.bes = naghd;
                if (!(tag = ledger(r)))
                    return false;
            }
            // Lines that win the 0.1 draw get the next invoice number in NoPage. The rest bind
            // null.
            const QVariant page = m_rnd.chance(0.1) ? QVariant(++invoice) : QVariant();
            // Values bind by position, and takhfif fills both Takhfif and T2.
            if (!exec(sale,
                      {id, page, date.text(), buyer.code, buyer.name, kalaOf(k), m_kalaNames.at(k),
                       amount, double(wz), double(wk), rials(fi), rials(cost), rials(takhfif),
                       rials(takhfif), rials(naghd), rials(kargar), tag}))
                return false;
            // s sums the sold value after discounts and is the base for every settlement below.
            // pieces and the weights add up to the load's totals.
            s += cost - takhfif;
            pieces += amount;
            gross += wz;
            net += wk;
        }

        const QString &type = types.at(i);
        const qint64 keraye = qint64(m_rnd.range(2, 15)) * 1000000;
        const qint64 another = m_rnd.chance(0.3) ? qint64(m_rnd.range(1, 4)) * 500000 : 0;
        const qint64 takhliye = pieces * 2000;
        // A load whose last sale is on or before three days before year end is settled with chance
        // 0.97. Later loads are settled with chance 0.3.
        const bool settled = lastSale <= settledBy ? m_rnd.chance(0.97) : m_rnd.chance(0.3);
        // Unsettled loads keep SumForosh 0 and bind null for the other settlement fields.
        QVariant sumForosh = rials(0), darsad, komisiun, safi, tagKeraye, tagKar;
        if (type == Vocab::TypeBar::Consignment) {
            if (settled) {
                // A percentage drawn from 8 to 12, the sales and the load's costs go to
                // settleOneLoad, whose results fill SumForosh, KomisiunCost, SafiCost and Darsad.
                const LoadSettlement r = settleOneLoad(m(s), m_rnd.range(8, 12), m(keraye),
                                                       m(another), m(takhliye), false);
                sumForosh = r.sumForosh.toVariant();
                komisiun = r.komisiun.toVariant();
                safi = r.safi.toVariant();
                darsad = r.darsad;
            }
        } else {
            // The goods the booth paid for this load, entered as purchase items.
            const int n = qMax(1, items.value(itemLoad++));
            // The purchase price is 75–95 % of sales, rounded to 1000.
            const qint64 purchase = roundTo(s * m_rnd.range(75, 95) / 100, 1000);
            for (int j = 0; j < n; ++j) {
                // Every item but the last gets purchase / n and the last takes the remainder, so
                // the item costs add up to purchase. Example: 1000000 over 3 gives 333333, 333333
                // and 334334 is wrong; it gives 333333, 333333, 333334.
                const qint64 cost = j + 1 < n ? purchase / n : purchase - (purchase / n) * (n - 1);
                const double wk = net / n;
                const int k = j % 2 ? k2 : k1;
                // NoBazar takes the owner's code negated, and TagPar takes the waybill id, which
                // ties the item to this load. Fi is cost per net weight of the item, 0 when that
                // weight is 0.
                if (!exec(item, {QVariant(), loadDay.text(), -owner.code, owner.name,
                                 m_kalaNames.at(k), kalaOf(k), int(pieces / n), gross / n, wk,
                                 rials(wk > 0 ? qint64(cost / wk) : 0), rials(cost), rials(0),
                                 rials(0), id, rials(0)}))
                    return false;
            }
            if (type == Vocab::TypeBar::Bought) {
                safi = rials(purchase);
                if (settled) {
                    // Profit is sales less purchase, freight, other cost and Takhliye. Darsad is
                    // that profit as a percentage of sales, or 0 when nothing sold.
                    const qint64 profit = s - purchase - keraye - another - takhliye;
                    sumForosh = rials(s);
                    komisiun = rials(profit);
                    darsad = s ? double(profit) * 100.0 / double(s) : 0.0;
                }
            } else {
                tagKeraye = rials(purchase);
                if (settled) {
                    const Money profit = PartnershipRules::profit(m(s), m(purchase), m(keraye),
                                                                  m(another), m(takhliye));
                    const double percent = m_rnd.range(30, 50);
                    Money share = PartnershipRules::share(profit, percent);
                    const Money net = PartnershipRules::net(m(purchase), profit, share);
                    const Money rounded = PartnershipRules::roundedNet(net, false);
                    // The gap between net and its rounded value is added to the share, so SafiCost
                    // holds the rounded amount and KomisiunCost absorbs the rest. Darsad is the
                    // adjusted share over profit, or the drawn percent when profit is zero.
                    share += net - rounded;
                    sumForosh = rials(s);
                    tagKar = profit.toVariant();
                    komisiun = share.toVariant();
                    safi = rounded.toVariant();
                    darsad = profit.isZero() ? percent : share.toDouble() / profit.toDouble() * 100;
                }
            }
        }
        // Loads with freight are kept, with their day, as candidates for freight ledger rows in
        // writeLedger.
        if (keraye > 0 && m_rnd.chance(0.3)) {
            m_freightLoads << id;
            m_freightLoadDays << loadDay;
        }
        // The waybill's Fi is average sales per unit of net weight, truncated, and 0 for no net
        // weight.
        const qint64 fi = net > 0 ? qint64(double(s) / net) : 0;
        // IdKamiun and IdPage both take id, and Tedad is capped at 32000.
        if (!exec(load, {id,
                         id,
                         type,
                         m_rnd.range(100000, 999999),
                         car(),
                         loadDay.text(),
                         owner.code,
                         owner.name,
                         gross,
                         net,
                         rials(keraye),
                         rials(another),
                         sumForosh,
                         darsad,
                         komisiun,
                         safi,
                         tagKeraye,
                         tagKar,
                         rials(takhliye),
                         m_kalaNames.at(k1),
                         rials(fi),
                         QStringLiteral("راننده %1").arg(id % 97),
                         int(qMin<qint64>(pieces, 32000))}))
            return false;
    }
    return true;
}

// Writes sent loads into Bar, each with exactly five Kharid lines tied to it by IdKamiun.
// Settlement sums are filled for loads dated at least five days before year end.
bool GeneratorParts::writeSentLoads()
{
    QSqlQuery load(m_db), item(m_db);
    if (!prepare(load,
                 QStringLiteral(
                     "insert into Bar (IdKamiun, IdPage, TypeBar, NoBarname, NoMachin, DateR, "
                     "CodeSaheb, NameSaheb, Tedad, WeighC, WeighM, Keraye, AnotherCost, "
                     "SumForosh, Darsad, KomisiunCost, SafiCost, Takhliye, TypeKAla, Fi) "
                     "values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")) ||
        !prepare(item, QStringLiteral(
                           "insert into Kharid (IdKamiun, DateR, NoBazar, NameKharidar, TypeKala, "
                           "CodeKala, Amount, WeighZ, WeighK, Fi, Cost, Takhfif, NaghdPar, TagPar, "
                           "KarGar) values (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")))
        return false;
    const SolarDay settledBy = m_last.plus(-5);
    for (int i = 0; i < m_volume.sentLoads; ++i) {
        const int id = i + 1;
        const SolarDay loadDay = day(int(qint64(i) * m_volume.days / m_volume.sentLoads));
        const Person &receiver = pick(m_buyers);
        // Bought with chance 0.6, otherwise written as consignment.
        const bool bought = m_rnd.chance(0.6);
        const int k = m_rnd.skewed(m_kalaCodes.size(), 1.5);
        qint64 sumCost = 0, pieces = 0;
        double gross = 0, net = 0;
        for (int j = 0; j < 5; ++j) {
            const Person &seller = pick(m_owners);
            const int amount = m_rnd.range(20, 200);
            const int wz = amount * m_rnd.range(10, 20);
            const int wk = wz - amount * 2;
            const qint64 fi = qint64(m_rnd.range(20, 300)) * 1000;
            const qint64 cost = fi * wk;
            const qint64 takhfif = m_rnd.chance(0.1) ? roundTo(cost / 100, 1000) : 0;
            const qint64 kargar = m_rnd.chance(0.2) ? qint64(amount) * 2000 : 0;
            if (!exec(item, {id, loadDay.text(), seller.code, seller.name, m_kalaNames.at(k),
                             kalaOf(k), amount, double(wz), double(wk), rials(fi), rials(cost),
                             rials(takhfif), rials(0), 0, rials(kargar)}))
                return false;
            // sumCost adds each line's cost after discount plus KarGar, and is the load's purchase
            // base.
            sumCost += cost - takhfif + kargar;
            pieces += amount;
            gross += wz;
            net += wk;
        }
        const qint64 keraye = qint64(m_rnd.range(5, 30)) * 1000000;
        const qint64 another = m_rnd.chance(0.3) ? qint64(m_rnd.range(1, 3)) * 1000000 : 0;
        const qint64 takhliye = pieces * 1500;
        QVariant sumForosh, komisiun, safi;
        // Settlement here depends on the load day alone, with no random draw.
        if (loadDay <= settledBy) {
            if (bought) {
                const qint64 kom = roundTo(sumCost * 3 / 100, 1000);
                komisiun = rials(kom);
                // A bought load's SafiCost is purchase plus other cost, freight, a 3 % commission
                // and Takhliye.
                safi = rials(sumCost + another + keraye + kom + takhliye);
            } else {
                const qint64 proceeds = roundTo(sumCost * m_rnd.range(85, 125) / 100, 1000);
                const qint64 total = sumCost + another + keraye + takhliye;
                sumForosh = rials(proceeds);
                safi = rials(total);
                // Proceeds are 85–125 % of the purchase base, so KomisiunCost, which is proceeds
                // less all costs, can be negative.
                komisiun = rials(proceeds - total);
            }
        }
        // Darsad always binds null here. Fi is the purchase base per net weight.
        if (!exec(load, {id,
                         id,
                         bought ? Vocab::TypeBar::Bought : Vocab::TypeBar::Consignment,
                         m_rnd.range(100000, 999999),
                         car(),
                         loadDay.text(),
                         receiver.code,
                         receiver.name,
                         int(qMin<qint64>(pieces, 32000)),
                         gross,
                         net,
                         rials(keraye),
                         rials(another),
                         sumForosh,
                         QVariant(),
                         komisiun,
                         safi,
                         rials(takhliye),
                         m_kalaNames.at(k),
                         rials(net > 0 ? qint64(double(sumCost) / net) : 0)}))
            return false;
    }
    return true;
}
