/*
 * Drives the scale window while a sale line is typed. cellLeft dispatches on the column left to a
 * leave handler. The handler reads and writes the current line through the lines row set, looks
 * buyers, produce and loads up with single queries, and warns through the prompter. It then
 * returns a Step naming the next cursor position or a picker to open. Picker results come back
 * through the three chosen methods, which rejoin the typing chain. In that chain, afterBuyer fills
 * the produce, afterProduce picks the count or net column, and weightRule and fillLastPrice
 * complete weights and price. checkPrice then compares the price with the produce's average.
 */
#include "scaleentry.h"

#include "money.h"
#include "prompter.h"
#include "rowset.h"
#include "scaleentrytext.h"
#include "scalefields.h"
#include "scalerules.h"
#include "scaletext.h"
#include "searchtext.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "waybillrules.h"
#include "workingdates.h"

#include <QSqlQuery>
#include <cmath>
#include <optional>

using namespace ScaleFields;

namespace
{
// cellLeft treats a date equal to this text like a null or blank date.
const QString kBlankDate = QStringLiteral("  /  /  ");

qint64 whole(double x)
{
    // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(x);
}

int digits(qint64 n)
{
    // Counts the decimal digits of the magnitude: -450 gives 3 and 0 gives 1.
    return QString::number(n < 0 ? -n : n).size();
}

// A typed code: an integer, or nothing.
std::optional<qint64> codeOf(const QVariant &v)
{
    bool ok = false;
    // Surrounding spaces are ignored. Text such as 12a or 1.5 gives nothing, and so does any value
    // beyond the qint64 range.
    const qint64 n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}
} // namespace

ScaleEntry::ScaleEntry(Setup setup) : m_setup(std::move(setup)) {}

// With return on, only position returnChoice + 5 saves, and the cursor goes to 1 (for example,
// choice 3 saves at 8). Otherwise position 10 or the last position saves, and the cursor goes to 1
// when inserting, else to 0. A save appends a fresh line only when inserting. A position that does
// not save keeps save false and cursor -1.
ScaleEntry::PositionSave ScaleEntry::positionSave(bool returnOn, int returnChoice, int positionLeft,
                                                  int lastPosition, bool inserting)
{
    PositionSave r;
    if (returnOn) {
        if (positionLeft != returnChoice + 5)
            return r;
        r.save = true;
        r.appendFresh = inserting;
        r.cursor = 1;
        return r;
    }
    if (positionLeft != 10 && positionLeft != lastPosition)
        return r;
    r.save = true;
    r.appendFresh = inserting;
    r.cursor = inserting ? 1 : 0;
    return r;
}

QVariant ScaleEntry::load() const
{
    return waybillValue(kIdKamiun);
}

QVariant ScaleEntry::waybillValue(const QString &field) const
{
    const RowSet *w = m_setup.waybills;
    // A missing, closed or rowless waybill set gives a null value, so every load-level rule then
    // sees null or zero.
    return w && w->isOpen() && w->currentIndex() >= 0 ? w->value(field) : QVariant();
}

QString ScaleEntry::lineDate() const
{
    // With dateByLoad, the waybill's date wins unless isEmptyDate says it is empty. Otherwise the
    // working date callback is used, or a null string when no callback is set.
    if (m_options.dateByLoad) {
        const QString d = waybillValue(kDateR).toString();
        if (!isEmptyDate(d))
            return d;
    }
    return m_setup.workingDate ? m_setup.workingDate() : QString();
}

bool ScaleEntry::isCashBuyer() const
{
    // The discount and cash rules run only when this holds.
    return m_setup.lines->integer(kNoBazar) == Vocab::Code::CashBuyer;
}

ScaleEntry::Step ScaleEntry::cellLeft(const QString &field)
{
    RowSet &rows = *m_setup.lines;
    // A row not in edit mode gets no rules, so moving through saved lines writes nothing.
    if (!rows.isEditing())
        return Step::stay();
    if (field == kDateR) {
        const QVariant d = rows.value(kDateR);
        // A typed date stays; only an absent or blank one is filled.
        if (d.isNull() || d.toString().trimmed().isEmpty() || d.toString() == kBlankDate)
            rows.setValue(kDateR, lineDate());
        return Step::stay();
    }
    if (field == kNoBazar)
        return leaveBuyerCode();
    if (field == kName)
        return leaveBuyerName();
    if (field == kCodeKala)
        return leaveProduceCode();
    if (field == kTypeKala)
        return leaveProduceName();
    // The negative check covers only the columns after date, buyer and produce. A refusal sends
    // the cursor back onto the column left.
    if (const QString refusal = ScaleRules::negativeRefusal(rows, field); !refusal.isEmpty()) {
        m_setup.prompter->warn(refusal);
        return Step::to(field);
    }
    if (field == kAmount)
        return leaveAmount();
    if (field == kWeighZ)
        return leaveGross();
    if (field == kWeighK)
        return leaveNet();
    if (field == kFi)
        return leavePrice();
    if (field == kCost)
        return leaveCost();
    // For a buyer other than the cash buyer, the discount and cash columns fall through to stay.
    if (field == kTakhfif && isCashBuyer())
        return leaveDiscount();
    if (field == kNaghdPar && isCashBuyer())
        return leaveCash();
    return Step::stay();
}

ScaleEntry::Step ScaleEntry::leaveBuyerCode()
{
    RowSet &rows = *m_setup.lines;
    const QVariant typed = rows.value(kNoBazar);
    // A blank code opens the buyer picker and code 0 the sent-load picker. A positive code is a
    // person number. A negative code -n names the sent load whose IdKamiun is n.
    if (isBlank(typed))
        return Step::pick(Picker::Buyer);
    const auto code = codeOf(typed);
    if (code && *code == 0)
        return Step::pick(Picker::SentLoad);
    if (code && *code > 0) {
        const QVariant name =
            SqlExec(m_setup.db)
                .scalar(QStringLiteral("select NameFamily from Person where NoPerson = ?"),
                        {*code});
        if (!name.isNull()) {
            rows.setValue(kName, name.toString().trimmed());
            // A match moves two columns on, past the name, before afterBuyer may change the step.
            return afterBuyer(Step::by(2));
        }
    } else if (code && setSentLoad(-*code)) {
        return afterBuyer(Step::by(2));
    }
    m_setup.prompter->warn(ScaleText::InvalidCode);
    rows.setValue(kNoBazar, QVariant());
    // The typed name survives only when the code was a positive number missing from Person. After
    // any failure the cursor goes two columns back.
    if (!code || *code < 0)
        rows.setValue(kName, QVariant());
    return Step::by(-2);
}

bool ScaleEntry::setSentLoad(const QVariant &idKamiun)
{
    // On success the load id is stored negated as the buyer code (load 57 becomes -57) and the
    // line is named after the truck. An unknown load changes nothing and returns false.
    QSqlQuery q =
        SqlExec(m_setup.db)
            .select(QStringLiteral("select NoMachin, NameSaheb from Bar where IdKamiun = ?"),
                    {idKamiun});
    if (!q.next())
        return false;
    RowSet &rows = *m_setup.lines;
    rows.setValue(kNoBazar, -idKamiun.toLongLong());
    rows.setValue(kName, sentLoadName(q.value(0).toString(), q.value(1).toString()));
    return true;
}

QString ScaleEntry::sentLoadName(const QString &noMachin, const QString &nameSaheb)
{
    // Prefix, trimmed truck number and owner in brackets, cut to 30 characters, so a long text
    // loses its closing bracket.
    return (ScaleText::ToTruck + noMachin.trimmed() + ScaleEntryText::ToTruckOpen +
            nameSaheb.trimmed() + ScaleEntryText::ToTruckClose)
        .left(30);
}

ScaleEntry::Step ScaleEntry::leaveBuyerName()
{
    RowSet &rows = *m_setup.lines;
    const QString name = rows.text(kName).trimmed();
    if (name.isEmpty() && isBlank(rows.value(kNoBazar)))
        return Step::pick(Picker::Buyer);
    // A sale onto a sent load is named after the truck, not after a person.
    if (const auto code = codeOf(rows.value(kNoBazar)); code && *code < 0)
        return Step::stay();
    // Both sides pass through fold, with the stored name right-trimmed. When several people match,
    // the lowest NoPerson wins; no match opens the buyer picker.
    QSqlQuery q = SqlExec(m_setup.db)
                      .select(QStringLiteral("select NoPerson, NameFamily from Person "
                                             "where fold(rtrim(NameFamily)) = ? order by NoPerson"),
                              {SearchText::fold(name)});
    if (!q.next())
        return Step::pick(Picker::Buyer);
    // The name as stored, so the save rule finds it equal to the buyer's.
    rows.setValue(kNoBazar, q.value(0).toInt());
    rows.setValue(kName, q.value(1).toString().trimmed());
    return afterBuyer(Step::stay());
}

ScaleEntry::Step ScaleEntry::buyerChosen(int code, const QString &name)
{
    RowSet &rows = *m_setup.lines;
    // A picker result on a row not being edited first tries to start editing; if that fails,
    // nothing is written.
    if (!rows.isEditing() && !rows.edit())
        return Step::stay();
    rows.setValue(kNoBazar, code);
    rows.setValue(kName, name.trimmed());
    return afterBuyer(Step::by(2));
}

ScaleEntry::Step ScaleEntry::sentLoadChosen(const QVariant &idKamiun)
{
    RowSet &rows = *m_setup.lines;
    if ((!rows.isEditing() && !rows.edit()) || !setSentLoad(idKamiun))
        return Step::stay();
    return afterBuyer(Step::by(2));
}

// Rule P: the load's own produce, else the last produce sold.
ScaleEntry::Step ScaleEntry::afterBuyer(Step step)
{
    RowSet &rows = *m_setup.lines;
    // The load's produce must equal a Kala name exactly. It then wins over produceByLoad and over
    // the step passed in, since afterProduce picks the next column.
    const QString loadProduce = waybillValue(QStringLiteral("TypeKAla")).toString().trimmed();
    if (!loadProduce.isEmpty()) {
        const QVariant code =
            SqlExec(m_setup.db)
                .scalar(QStringLiteral("select CodeKala from Kala where Name = ?"), {loadProduce});
        if (!code.isNull()) {
            rows.setValue(kCodeKala, code.toInt());
            rows.setValue(kTypeKala, loadProduce);
            return afterProduce();
        }
    }
    // Without produceByLoad or a rules object, the caller's step stands and the produce stays
    // unset.
    if (!m_options.produceByLoad || !m_setup.rules)
        return step;
    const QVariant last = m_setup.rules->lastProduce();
    if (isBlank(last))
        return step;
    const QVariant name =
        SqlExec(m_setup.db)
            .scalar(QStringLiteral("select Name from Kala where CodeKala = ?"), {last.toInt()});
    if (name.isNull())
        return step;
    rows.setValue(kCodeKala, last.toInt());
    rows.setValue(kTypeKala, name.toString().trimmed());
    return afterProduce();
}

// Rule C: a produce sold by count goes to the count, one sold by weight to the net weight.
ScaleEntry::Step ScaleEntry::afterProduce()
{
    const ProduceSums sums = produceSums(m_setup.lines->value(kCodeKala));
    // A produce already sold in this load with zero total pieces counts as sold by weight. A
    // produce new to the load, or one with pieces, goes to the count.
    if (sums.found && sums.amount == 0)
        return Step::to(kWeighK);
    return Step::to(kAmount);
}

ScaleEntry::ProduceSums ScaleEntry::produceSums(const QVariant &codeKala, bool withCostOnly) const
{
    ProduceSums r;
    // No produce code or no load gives found false, as does a produce with no lines in the load.
    if (isBlank(codeKala) || load().isNull())
        return r;
    // The average divides by net weight plus 0.00001, so a zero weight gives cost times 100000
    // rather than a division by zero.
    QString sql = QStringLiteral(
        "select sum(coalesce(Cost,0)-coalesce(Takhfif,0)), sum(coalesce(WeighZ,0)), "
        "sum(coalesce(WeighK,0)), "
        "sum(coalesce(Cost,0)-coalesce(Takhfif,0))/(sum(coalesce(WeighK,0))+0.00001), "
        "sum(coalesce(Amount,0)) from Mizan where IdKamiun = ? and CodeKala = ?");
    // withCostOnly leaves out lines with no cost, so they do not lower the average.
    if (withCostOnly)
        sql += QStringLiteral(" and coalesce(Cost,0) <> 0");
    sql += QStringLiteral(" group by CodeKala");
    QSqlQuery q = SqlExec(m_setup.db).select(sql, {load(), codeKala.toInt()});
    if (!q.next())
        return r;
    r.found = true;
    r.cost = q.value(0).toDouble();
    r.weighZ = q.value(1).toDouble();
    r.weighK = q.value(2).toDouble();
    r.fi = q.value(3).toDouble();
    r.amount = q.value(4).toDouble();
    return r;
}

ScaleEntry::Step ScaleEntry::leaveProduceCode()
{
    RowSet &rows = *m_setup.lines;
    const QVariant typed = rows.value(kCodeKala);
    if (isBlank(typed))
        return Step::stay();
    const auto code = codeOf(typed);
    // A non-numeric code skips the query and counts as unknown.
    const QVariant name =
        code ? SqlExec(m_setup.db)
                   .scalar(QStringLiteral("select Name from Kala where CodeKala = ?"), {*code})
             : QVariant();
    if (name.isNull()) {
        m_setup.prompter->warn(ScaleText::InvalidCode);
        // An unknown code is cleared and the cursor stays; the produce name is left as it was.
        rows.setValue(kCodeKala, QVariant());
        return Step::stay();
    }
    rows.setValue(kTypeKala, name.toString().trimmed());
    return afterProduce();
}

ScaleEntry::Step ScaleEntry::leaveProduceName()
{
    RowSet &rows = *m_setup.lines;
    const QString text = rows.text(kTypeKala).trimmed();
    if (text.isEmpty() && isBlank(rows.value(kCodeKala)))
        return Step::pick(Picker::Produce);
    SqlExec sql(m_setup.db);
    // Digits typed in the name column are read as a produce code. Other text must equal a Kala
    // name exactly, with no folding, and is kept as typed.
    if (const auto code = codeOf(text)) {
        const QVariant name =
            sql.scalar(QStringLiteral("select Name from Kala where CodeKala = ?"), {*code});
        if (!name.isNull()) {
            rows.setValue(kCodeKala, *code);
            rows.setValue(kTypeKala, name.toString().trimmed());
            return afterProduce();
        }
    } else {
        const QVariant found =
            sql.scalar(QStringLiteral("select CodeKala from Kala where Name = ?"), {text});
        if (!found.isNull()) {
            rows.setValue(kCodeKala, found.toInt());
            return afterProduce();
        }
    }
    return Step::pick(Picker::Produce);
}

ScaleEntry::Step ScaleEntry::produceChosen(int code, const QString &name)
{
    RowSet &rows = *m_setup.lines;
    if (!rows.isEditing() && !rows.edit())
        return Step::stay();
    rows.setValue(kCodeKala, code);
    rows.setValue(kTypeKala, name.trimmed());
    return afterProduce();
}

ScaleEntry::Step ScaleEntry::leaveAmount()
{
    RowSet &rows = *m_setup.lines;
    const QVariant tedad = waybillValue(QStringLiteral("Tedad"));
    // The check runs only when the waybill has a nonzero piece count and a count is typed.
    if (!isBlank(tedad) && tedad.toDouble() != 0 && !isBlank(rows.value(kAmount))) {
        QSqlQuery q = SqlExec(m_setup.db)
                          .select(QStringLiteral("select coalesce(sum(coalesce(Amount,0)),0) "
                                                 "from Mizan where IdKamiun = ?"),
                                  {load()});
        WaybillRules::LineSums sums;
        if (q.next())
            sums.t = q.value(0).toDouble();
        // The remainder is rounded to whole pieces before the comparison: 12.4 left allows 12 but
        // not 13. The error does not block, and weightRule runs either way.
        const QVariant left = WaybillRules::remaining(sums, tedad, {}, {}).pieces;
        if (!left.isNull() && double(whole(left.toDouble())) < rows.number(kAmount))
            m_setup.prompter->error(ScaleText::PiecesOver);
    }
    return weightRule(kAmount);
}

ScaleEntry::Step ScaleEntry::leaveGross()
{
    RowSet &rows = *m_setup.lines;
    if (isBlank(rows.value(kWeighZ)))
        return Step::stay();
    const double tare = waybillValue(QStringLiteral("WZ")).toDouble();
    const qint64 pieces = whole(rows.number(kAmount));
    // With a per-piece tare and a nonzero count, net is gross less pieces times tare. For example,
    // gross 520 with 20 pieces at tare 1.2 gives 496, and the cursor moves two on.
    if (tare != 0 && pieces != 0) {
        // Whole kilograms and tenths of a tare stay exact through a decimal product.
        const double net =
            std::round((rows.number(kWeighZ) - double(pieces) * tare) * 10000) / 10000;
        rows.setValue(kWeighK, net);
        return Step::by(2);
    }
    return weightRule(kWeighZ);
}

// Rule W: the last price for a buyer other than the cash buyer, and a produce sold without
// tare takes its gross weight as its net.
ScaleEntry::Step ScaleEntry::weightRule(const QString &leftField)
{
    RowSet &rows = *m_setup.lines;
    // The last price is filled first, whichever column was left.
    fillLastPrice();
    // A tare that rounds to a nonzero whole ends the rule. One under 0.5 rounds to 0 and counts as
    // no tare.
    if (whole(waybillValue(QStringLiteral("WZ")).toDouble()) != 0)
        return Step::stay();
    const ProduceSums sums = produceSums(rows.value(kCodeKala));
    // Weights are copied only on leaving the gross column, and only for a produce with earlier
    // lines in this load.
    if (!sums.found || leftField != kWeighZ)
        return Step::stay();
    // When the produce's earlier net and gross sums agree to the whole unit, it is taken as sold
    // without tare: net copies gross and the cursor jumps to the price.
    if (whole(sums.weighK) == whole(sums.weighZ)) {
        rows.setValue(kWeighK, rows.value(kWeighZ));
        return Step::to(kFi);
    }
    return Step::to(kWeighK);
}

void ScaleEntry::fillLastPrice()
{
    // Runs only with autoPrice off, a rules object and a buyer other than the cash buyer; it
    // overwrites any price already typed.
    if (m_options.autoPrice || isCashBuyer() || !m_setup.rules)
        return;
    m_setup.lines->setValue(kFi, m_setup.rules->lastPrice());
}

ScaleEntry::Step ScaleEntry::leaveNet()
{
    RowSet &rows = *m_setup.lines;
    const double z = rows.number(kWeighZ);
    const double k = rows.number(kWeighK);
    // A net above a nonzero gross is refused with an OK box, and the cursor goes one column back.
    // A zero gross skips this check.
    if (z != 0 && k > z) {
        m_setup.prompter->show({Prompter::Icon::Warning, ScaleEntryText::EntryTitle,
                                ScaleEntryText::NetOverGross, Prompter::Ok, Prompter::Ok});
        return Step::by(-1);
    }
    const double weighM = waybillValue(QStringLiteral("WeighM")).toDouble();
    // With a bought weight on the waybill, warns when the net already saved for the load plus this
    // net exceeds it. The line still goes on.
    if (weighM != 0) {
        const QVariant sold =
            SqlExec(m_setup.db)
                .scalar(QStringLiteral("select coalesce(sum(coalesce(WeighK,0)),0) "
                                       "from Mizan where IdKamiun = ?"),
                        {load()});
        if (weighM < sold.toDouble() + k)
            m_setup.prompter->warn(ScaleEntryText::SoldOverBought);
    }
    fillLastPrice();
    return Step::stay();
}

ScaleEntry::Step ScaleEntry::leavePrice()
{
    RowSet &rows = *m_setup.lines;
    // A price that rounds to zero leaves the cost alone, so the cost can be typed instead.
    if (whole(rows.number(kFi)) == 0)
        return Step::stay();
    // Cost is price times net weight in Money. On overflow it warns and returns to the price, with
    // the cost unchanged.
    const Money cost = rows.money(kFi) * rows.number(kWeighK);
    if (cost.isOverflow()) {
        m_setup.prompter->warn(ScaleText::AmountTooLarge);
        return Step::to(kFi);
    }
    rows.setValue(kCost, cost.toVariant());
    checkPrice();
    return Step::stay();
}

ScaleEntry::Step ScaleEntry::leaveCost()
{
    RowSet &rows = *m_setup.lines;
    // Only a blank or zero price is derived from the cost; a typed price is kept even when it
    // disagrees.
    if (isBlank(rows.value(kFi)) || rows.number(kFi) == 0) {
        // No net weight: nothing to divide by, the line stays as typed.
        const QVariant fi = priceFromCost(rows.number(kCost), rows.number(kWeighK));
        if (!fi.isNull())
            rows.setValue(kFi, fi);
    }
    // The digit check runs for any nonzero cost.
    if (!rows.money(kCost).isZero())
        checkPrice();
    return Step::stay();
}

QVariant ScaleEntry::priceFromCost(double cost, double weighK)
{
    if (weighK == 0)
        return {};
    const double fi = cost / weighK;
    // At most eight significant digits, as the price box shows them.
    const int magnitude = fi == 0 ? 0 : int(std::floor(std::log10(std::fabs(fi)))) + 1;
    const double scale = magnitude > 8 ? std::pow(10.0, magnitude - 8) : 1.0;
    return qint64(std::llround(fi / scale) * qint64(scale));
}

bool ScaleEntry::priceDigitsDiffer(double fi, double average)
{
    // Digits are compared after rounding: price 1500 against average 980.6 (981) differs, four
    // digits against three.
    return digits(whole(fi)) != digits(whole(average));
}

// Rule F: a price with another number of digits than the produce's average is mistyped.
void ScaleEntry::checkPrice()
{
    if (!m_options.checkPrice)
        return;
    RowSet &rows = *m_setup.lines;
    // The average comes only from lines with a cost. No such lines, or an average that rounds to
    // zero, skips the check.
    const ProduceSums sums = produceSums(rows.value(kCodeKala), true);
    if (!sums.found || whole(sums.fi) == 0)
        return;
    if (priceDigitsDiffer(rows.number(kFi), sums.fi))
        m_setup.prompter->error(ScaleEntryText::PriceUnusual, ScaleEntryText::PriceTitle);
}

ScaleEntry::Step ScaleEntry::leaveDiscount()
{
    RowSet &rows = *m_setup.lines;
    // A blank discount becomes 0, then cash paid is set to cost less discount (cost 1000, discount
    // 50 gives 950), and the cursor moves two on.
    if (isBlank(rows.value(kTakhfif)))
        rows.setValue(kTakhfif, 0);
    rows.setValue(kNaghdPar, (rows.money(kCost) - rows.money(kTakhfif)).toVariant());
    return Step::by(2);
}

ScaleEntry::Step ScaleEntry::leaveCash()
{
    RowSet &rows = *m_setup.lines;
    // For the cash buyer, cash paid must equal cost less discount exactly; otherwise it warns and
    // goes one column back.
    if (rows.money(kNaghdPar) != rows.money(kCost) - rows.money(kTakhfif)) {
        m_setup.prompter->warn(ScaleEntryText::CashMustEqual);
        return Step::by(-1);
    }
    return Step::stay();
}
