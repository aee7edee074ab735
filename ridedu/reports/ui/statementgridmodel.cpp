#include "statementgridmodel.h"

#include "personledger.h"
#include "rowset.h"

#include <QBrush>
#include <QColor>

StatementGridModel::StatementGridModel(RowSet *rows, QObject *parent) : RowSetModel(rows, parent) {}

QVariant StatementGridModel::data(const QModelIndex &index, int role) const
{
    RowSet *rows = rowSet();
    if (!index.isValid() || !rows)
        return RowSetModel::data(index, role);
    const int r = index.row();
    if (role == Qt::ForegroundRole || role == Qt::BackgroundRole) {
        auto money = [&](const char *field) {
            return Money::fromVariant(rows->valueAt(r, QString::fromLatin1(field)));
        };
        const PersonLedger::RowStyle style = PersonLedger::rowStyle(
            rows->valueAt(r, QStringLiteral("TypePar")).toString().trimmed(), money("m"),
            money("bed"), money("Bes"), rows->valueAt(r, QStringLiteral("Ch")).toInt() == 1);
        const QString color = role == Qt::ForegroundRole ? style.text : style.background;
        return color.isEmpty() ? QVariant() : QVariant(QBrush(QColor(color)));
    }
    if (role == Qt::DisplayRole && columns().value(index.column()).field == QLatin1String("radif"))
        return r + 1;
    return RowSetModel::data(index, role);
}
