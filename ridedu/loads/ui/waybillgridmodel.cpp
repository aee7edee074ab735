/*
 * Table model for the waybill grid, built on RowSetModel. It adds two display columns resolved
 * from cached code-to-name tables and three remaining-quantity columns that WaybillRules computes
 * per row on demand. It also colours rows by their commission and cleans typed numbers before they
 * reach the row set. Register signals keep both caches in step: any row change clears the
 * remaining cache, and a reset also re-reads the name tables.
 */
#include "waybillgridmodel.h"

#include "rowset.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "workingdates.h"

#include <QBrush>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>

namespace
{
// The first name resolves through IdSpring and the Spring table, the second through IdBaste and
// the Baste table; data relies on this order.
const QStringList kLookups = {QStringLiteral("SpringName"), QStringLiteral("NameBaste")};
} // namespace

WaybillGridModel::WaybillGridModel(RowSet *rows, WaybillRules *rules, QObject *parent)
    : RowSetModel(rows, parent), m_rules(rules)
{
    connect(rows, &RowSet::reset, this, [this] {
        m_remaining.clear();
        reloadNames();
    });
    connect(rows, &RowSet::rowChanged, this, [this] { m_remaining.clear(); });
    connect(rows, &RowSet::rowRemoved, this, [this] { m_remaining.clear(); });
    connect(rows, &RowSet::rowInserted, this, [this] { m_remaining.clear(); });
    reloadNames();
}

bool WaybillGridModel::isRemainingField(const QString &field)
{
    return field == QLatin1String("MondeTedadeBar") || field == QLatin1String("MondeWeighZ") ||
           field == QLatin1String("MondeWeighKh");
}

// Switching clears the cache and tells views that every cell changed, so the remaining columns
// fill or empty without a re-query.
void WaybillGridModel::setRemainingShown(bool on)
{
    if (on == m_remainingOn)
        return;
    m_remainingOn = on;
    m_remaining.clear();
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void WaybillGridModel::reloadNames()
{
    if (!rowSet())
        return;
    SqlExec sql(rowSet()->database());
    // Both maps are rebuilt from the Code and Name columns, with names trimmed. A code missing
    // from its table later shows as empty text.
    for (auto [table, map] : {std::pair{QStringLiteral("Spring"), &m_springs},
                              std::pair{QStringLiteral("Baste"), &m_bastes}}) {
        map->clear();
        QSqlQuery q = sql.select(QStringLiteral("select Code, Name from %1").arg(table));
        while (q.next())
            map->insert(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    }
}

QVariant WaybillGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !rowSet())
        return {};
    const QString field = columns().value(index.column()).field;
    RowSet *rows = rowSet();
    if (role == Qt::ForegroundRole || role == Qt::BackgroundRole) {
        // Rows with no sale total keep the default colours. Otherwise, a zero commission gives
        // white text on a dark slate background, a negative one red text, and a positive one blue
        // text on the default background.
        if (Money::fromVariant(rows->valueAt(index.row(), QStringLiteral("SumForosh"))).isZero())
            return {};
        const bool zero =
            Money::fromVariant(rows->valueAt(index.row(), QStringLiteral("KomisiunCost"))).isZero();
        // White text needs a dark ground: on the grid's white it could not be read at all.
        if (role == Qt::BackgroundRole)
            return zero ? QVariant(QBrush(QColor(0x45, 0x5a, 0x64))) : QVariant();
        const Money k =
            Money::fromVariant(rows->valueAt(index.row(), QStringLiteral("KomisiunCost")));
        return QBrush(k.isZero()       ? QColor(Qt::white)
                      : k.isNegative() ? QColor(Qt::red)
                                       : QColor(Qt::blue));
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return RowSetModel::data(index, role);
    if (kLookups.contains(field)) {
        const QVariant code =
            rows->valueAt(index.row(), field == kLookups.first() ? QStringLiteral("IdSpring")
                                                                 : QStringLiteral("IdBaste"));
        const auto &map = field == kLookups.first() ? m_springs : m_bastes;
        // A null code gives empty text instead of looking up code 0.
        return code.isNull() ? QString() : map.value(code.toLongLong());
    }
    if (isRemainingField(field)) {
        if (!m_remainingOn)
            return {};
        // Each row's figures are computed on first display and kept in the mutable cache until a
        // register signal or setRemainingShown clears it.
        auto it = m_remaining.find(index.row());
        if (it == m_remaining.end())
            it = m_remaining.insert(index.row(), m_rules->remainingOf(index.row()));
        const QVariant v = field == QLatin1String("MondeTedadeBar") ? it->pieces
                           : field == QLatin1String("MondeWeighZ")  ? it->gross
                                                                    : it->net;
        if (v.isNull())
            return QString();
        // Pieces show one decimal and weights two; a remaining 3.5 shows as "3.5" pieces or "3.50"
        // for a weight.
        return field == QLatin1String("MondeTedadeBar") ? QString::number(v.toDouble(), 'f', 1)
                                                        : QString::number(v.toDouble(), 'f', 2);
    }
    return RowSetModel::data(index, role);
}

bool WaybillGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid())
        return false;
    const Column &c = columns().at(index.column());
    QVariant v = value;
    // Blank input in a non-date column is stored as null. For number and money columns the text
    // goes through normalizeDigits and then has its commas stripped, so the commas in "1,250"
    // never reach the store.
    if (v.toString().trimmed().isEmpty() && c.kind != Kind::Date)
        v = QVariant(); // a cleared cell is empty in the store, not ''
    else if (c.kind == Kind::Number || c.kind == Kind::Money)
        v = normalizeDigits(v.toString().trimmed()).remove(QLatin1Char(','));
    return RowSetModel::setData(index, v, role);
}

WaybillDelegate::WaybillDelegate(QTableView *view) : GridCellDelegate(view)
{
    // The type column offers only these three values. The length limits apply to the text editors,
    // and DateR gets the date editor.
    setChoices(QStringLiteral("TypeBar"),
               {Vocab::TypeBar::Consignment, Vocab::TypeBar::Bought, Vocab::TypeBar::Partnership});
    setMaxLength(QStringLiteral("TypeBar"), 10);
    setMaxLength(QStringLiteral("NoMachin"), 15);
    setMaxLength(QStringLiteral("NameSaheb"), 50);
    setMaxLength(QStringLiteral("TypeKAla"), 50);
    setMaxLength(QStringLiteral("Comment"), 150);
    setMaxLength(QStringLiteral("Driver"), 30);
    setDateField(QStringLiteral("DateR"));
}
