/*
 * Runs the count queries that decide whether a single or combined settlement, or its printed
 * sheet, may go ahead, and reports each refusal through the Prompter. It also sums the Barnameh
 * columns of a filter. Every filtered query passes the filter through condition, so an empty
 * filter keeps all waybills. startSingle zeroes and saves blank cost fields before it computes the
 * LoadSums and breakdown the settlement window opens with.
 */
#include "settlementchecks.h"

#include "prompter.h"
#include "rowset.h"
#include "settlementtext.h"
#include "sqlexec.h"
#include "sqlquote.h"
#include "vocabulary.h"

#include <QSqlQuery>

namespace SettlementChecks
{

namespace
{
QString condition(const QString &filter)
{
    // The parentheses keep an or inside the filter from binding to the and clauses around it.
    return filter.trimmed().isEmpty() ? QStringLiteral("1=1")
                                      : QStringLiteral("(") + filter + QStringLiteral(")");
}

int count(QSqlDatabase db, const QString &sql)
{
    return SqlExec(db).scalar(sql, {}, 0).toInt();
}

int withoutLines(QSqlDatabase db, const QString &filter)
{
    // The is not null guard matters: a null IdKamiun in Mizan would make not in match no waybill,
    // and the count would stay 0.
    return count(db,
                 QStringLiteral("select count(*) from Barnameh where IdKamiun not in "
                                "(select IdKamiun from Mizan where IdKamiun is not null) and ") +
                     condition(filter));
}

int notConsignment(QSqlDatabase db, const QString &filter)
{
    // The coalesce makes a waybill with a null type count as not a consignment, rather than being
    // dropped by a null comparison.
    return count(db, QStringLiteral("select count(*) from Barnameh where ") + condition(filter) +
                         QStringLiteral(" and coalesce(TypeBar,'') <> ") +
                         SqlQuote::text(Vocab::TypeBar::Consignment));
}

int zeroLines(QSqlDatabase db, const QString &filter)
{
    return count(db, QStringLiteral("select count(*) from Mizan where (coalesce(WeighK,0) = 0 or "
                                    "coalesce(Cost,0) = 0) and IdKamiun in (select IdKamiun from "
                                    "Barnameh where ") +
                         condition(filter) + QStringLiteral(")"));
}

int settled(QSqlDatabase db, const QString &filter, bool yes)
{
    // With yes, this counts waybills whose SumForosh is nonzero, taken as already settled; with
    // false, it counts those still at zero.
    return count(db, QStringLiteral("select count(*) from Barnameh where coalesce(SumForosh,0) ") +
                         (yes ? QStringLiteral("<> 0") : QStringLiteral("= 0")) +
                         QStringLiteral(" and ") + condition(filter));
}

bool isBlank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}
} // namespace

LoadType typeOf(const QString &typeBar)
{
    // The comparison is on the trimmed text, and anything unmatched is Other.
    const QString t = typeBar.trimmed();
    if (t == Vocab::TypeBar::Consignment)
        return LoadType::Consignment;
    if (t == Vocab::TypeBar::Bought)
        return LoadType::Bought;
    if (t == Vocab::TypeBar::Partnership)
        return LoadType::Partnership;
    return LoadType::Other;
}

std::optional<SingleStart> startSingle(QSqlDatabase db, RowSet &waybill, Prompter &prompter)
{
    if (waybill.currentIndex() < 0)
        return std::nullopt;
    for (const char *f : {"Takhliye", "Keraye", "AnotherCost"}) {
        const QString field = QString::fromLatin1(f);
        if (!isBlank(waybill.value(field)))
            continue;
        // Each blank cost is zeroed and posted in turn. A failed post stops the start, and fields
        // posted earlier stay saved.
        waybill.setValue(field, 0);
        if (!waybill.post())
            return std::nullopt;
    }
    SingleStart start;
    start.type = typeOf(waybill.text(QStringLiteral("TypeBar")));
    const qlonglong id = waybill.value(QStringLiteral("IdKamiun")).toLongLong();
    start.sums = SettlementBreakdown::loadSums(db, id);
    // With no net weight sold, freight cannot be spread per kilogram, so the user is told and no
    // breakdown is computed.
    if (start.sums.k == 0) {
        prompter.inform(SettlementText::KZeroNet);
        return std::nullopt;
    }
    start.rows = SettlementBreakdown::safiCreat(
        db, id, SettlementBreakdown::inputFor(db, waybill, start.sums));
    return start;
}

bool combinedMayStart(QSqlDatabase db, const QString &filter, Prompter &prompter)
{
    if (!prompter.askYesNo(SettlementText::CombinedQuestion, SettlementText::CombinedQuestionTitle,
                           Prompter::Yes, Prompter::Icon::Warning))
        return false;
    // The checks run in order and stop at the first failure: waybills without lines, then
    // non-consignment types, then zero lines. Already settled loads only draw a warning, and the
    // start still goes ahead.
    if (withoutLines(db, filter) != 0) {
        prompter.inform(SettlementText::CombinedNoLines);
        return false;
    }
    if (notConsignment(db, filter) != 0) {
        prompter.inform(SettlementText::CombinedNotConsignment);
        return false;
    }
    if (zeroLines(db, filter) != 0) {
        prompter.inform(SettlementText::CombinedZeroLines);
        return false;
    }
    if (settled(db, filter, true) != 0)
        prompter.warn(SettlementText::CombinedAlreadySettled);
    return true;
}

bool sheetMayPrint(QSqlDatabase db, const RowSet &waybill, Prompter &prompter)
{
    if (waybill.currentIndex() < 0)
        return false;
    const qlonglong id = waybill.value(QStringLiteral("IdKamiun")).toLongLong();
    if (SettlementBreakdown::safiCheck(db, id) != 0) {
        prompter.inform(SettlementText::PrintZeroLines);
        return false;
    }
    // A zero SafiCost is taken as not yet settled.
    if (waybill.money(QStringLiteral("SafiCost")).isZero()) {
        prompter.inform(SettlementText::PrintNotSettled);
        return false;
    }
    return true;
}

bool combinedSheetMayPrint(QSqlDatabase db, const QString &filter, Prompter &prompter)
{
    if (!prompter.askYesNo(SettlementText::PrintQuestion, SettlementText::PrintQuestionTitle,
                           Prompter::Yes, Prompter::Icon::Warning))
        return false;
    // The sheet checks run in a different order: unsettled loads refuse first, and a
    // non-consignment type only draws a warning.
    if (settled(db, filter, false) != 0) {
        prompter.inform(SettlementText::PrintUnsettled);
        return false;
    }
    if (withoutLines(db, filter) != 0) {
        prompter.inform(SettlementText::PrintNoLines);
        return false;
    }
    if (zeroLines(db, filter) != 0) {
        prompter.inform(SettlementText::PrintZeroLinesKol);
        return false;
    }
    if (notConsignment(db, filter) != 0)
        prompter.warn(SettlementText::PrintNotConsignment);
    return true;
}

RegisterTotals registerTotals(QSqlDatabase db, const QString &filter)
{
    RegisterTotals t;
    QSqlQuery q = SqlExec(db).select(
        QStringLiteral(
            "select coalesce(sum(coalesce(Keraye,0)),0), "
            "coalesce(sum(coalesce(AnotherCost,0)),0), "
            "coalesce(sum(coalesce(KomisiunCost,0)),0), "
            "coalesce(sum(coalesce(Takhliye,0)),0), coalesce(sum(coalesce(SafiCost,0)),0), "
            "coalesce(sum(coalesce(SumForosh,0)),0), coalesce(sum(coalesce(Tedad,0)),0), "
            "coalesce(sum(coalesce(WeighC,0)),0), coalesce(sum(coalesce(WeighM,0)),0) "
            "from Barnameh where ") +
        condition(filter));
    // With no result row, every total stays zero.
    if (q.next()) {
        t.keraye = Money::fromVariant(q.value(0));
        t.anotherCost = Money::fromVariant(q.value(1));
        t.komisiun = Money::fromVariant(q.value(2));
        t.takhliye = Money::fromVariant(q.value(3));
        t.safi = Money::fromVariant(q.value(4));
        t.sumForosh = Money::fromVariant(q.value(5));
        t.tedad = q.value(6).toDouble();
        t.weighC = q.value(7).toDouble();
        t.weighM = q.value(8).toDouble();
    }
    return t;
}

} // namespace SettlementChecks
