/*
 * Shows the load named by a sale line as a FiguresPanel of fifteen figures. Every figure whose id
 * matches a column of the load's Barnameh row is filled from that row. The three remainders always
 * come from SaleLoad's computed totals.
 */
#include "saleloadpanel.h"

#include "saleload.h"
#include "sqlexec.h"

#include <QSqlRecord>

namespace
{
const QList<FiguresPanel::Figure> &loadFigures()
{
    static const QList<FiguresPanel::Figure> f = {
        {"NoBarname", QStringLiteral(" شماره بارنامه/فاكتور")},
        {"NameSaheb", QStringLiteral(" نام صاحب بار")},
        {"IdPage", QStringLiteral(" شماره صفحه")},
        {"Comment", QStringLiteral(" توضيحات")},
        {"NoMachin", QStringLiteral(" شماره ماشين")},
        {"DateR", QStringLiteral(" تاريخ ")},
        {"Tedad", QStringLiteral(" تـعـداد")},
        {"WeighC", QStringLiteral(" وزن مركز/ناخالص")},
        {"WeighM", QStringLiteral(" وزن ميدان/خالص")},
        {"Fi", QStringLiteral(" فــي")},
        {"TypeKAla", QStringLiteral(" نوع جنس")},
        {"IdKamiun", QStringLiteral(" شماره بار")},
        {"MondeTedadeBar", QStringLiteral(" تعداد مانده"), true},
        {"MondeWeighZ", QStringLiteral("  مانده ناخالص"), true},
        {"MondeWeighKh", QStringLiteral("  مانده خالص"), true},
    };
    return f;
}
} // namespace

SaleLoadPanel::SaleLoadPanel(QWidget *parent)
    : FiguresPanel(QStringLiteral("header"), loadFigures(), 5, parent)
{
}

void SaleLoadPanel::showLoad(const QSqlDatabase &db, const QVariant &idKamiun)
{
    // The panel is cleared first, so an unknown or missing load leaves every figure empty instead
    // of showing the previous line's load.
    clear();
    const SaleLoad load = SaleLoad::read(db, idKamiun);
    if (!load.exists)
        return;
    QSqlQuery q = SqlExec(db).select(QStringLiteral("select * from Barnameh where IdKamiun = ?"),
                                     {load.idKamiun});
    if (q.next()) {
        const QSqlRecord record = q.record();
        // Figures are matched to Barnameh columns by name. An id that is not a column is skipped
        // rather than failing, and each value is trimmed.
        for (const QString &id : ids()) {
            const int column = record.indexOf(id);
            if (column >= 0)
                setFigure(id, q.value(column).toString().trimmed());
        }
    }
    // These are set after the row loop, so the computed remainders win over any Barnameh column
    // with the same name. They are set even when no Barnameh row was found.
    setFigure(QStringLiteral("MondeTedadeBar"), load.remainingCount.toString());
    setFigure(QStringLiteral("MondeWeighZ"), load.remainingGross.toString());
    setFigure(QStringLiteral("MondeWeighKh"), load.remainingNet.toString());
}
