/*
 * Presents the balances row set as a table of twelve fixed columns and colours each row's text
 * from that person's debit and credit sums, type and credit limit. Roles other than the foreground
 * go straight to RowSetModel, so display and formatting stay the base model's.
 */
#include "balancesgridmodel.h"

#include "balanceslist.h"
#include "rowset.h"

#include <QColor>

BalancesGridModel::BalancesGridModel(RowSet *rows, QObject *parent) : RowSetModel(rows, parent)
{
    using K = RowSetModel::Kind;
    // Each entry binds a row set field to its heading, and number and money columns carry a Kind.
    // The order is the grid's column order: the balances window sizes columns by index and applies
    // its font to the first eight.
    setColumns({{QStringLiteral("NoPerson"), QStringLiteral("كد"), K::Number},
                {QStringLiteral("NameFamily"), QStringLiteral("نام")},
                {QStringLiteral("MoFo"), QStringLiteral("نوع")},
                {QStringLiteral("Bed"), QStringLiteral("جمع بدهکاري ها"), K::Money},
                {QStringLiteral("Bes"), QStringLiteral("جمع بستانکاري ها"), K::Money},
                {QStringLiteral("Monde"), QStringLiteral("مانده "), K::Money},
                {QStringLiteral("V"), QStringLiteral("تشخيص")},
                {QStringLiteral("Fax"), QStringLiteral("گــروه")},
                {QStringLiteral("Etebar"), QStringLiteral("سقف اعتبار"), K::Money},
                {QStringLiteral("Mobile"), QStringLiteral("همراه")},
                {QStringLiteral("Tel"), QStringLiteral("تلفن")},
                {QStringLiteral("Address"), QStringLiteral("آدرس")}});
}

QVariant BalancesGridModel::data(const QModelIndex &index, int role) const
{
    // Only the text colour is worked out here, and only for a valid index on an attached row set;
    // everything else is the base model's answer.
    if (role != Qt::ForegroundRole || !index.isValid() || !rowSet())
        return RowSetModel::data(index, role);
    const RowSet &rows = *rowSet();
    const int r = index.row();
    auto money = [&](const char *field) {
        return Money::fromVariant(rows.valueAt(r, QString::fromLatin1(field)));
    };
    // The colour ignores the column, so every cell of a row gets the same colour from that row's
    // Bed and Bes sums, MoFo and Etebar.
    const PersonBalance::Sums sums{money("Bed"), money("Bes")};
    switch (BalancesList::colourOf(sums, rows.valueAt(r, QStringLiteral("MoFo")).toString(),
                                   money("Etebar"))) {
    case BalancesList::RowColour::Red:
        return QColor(Qt::red);
    case BalancesList::RowColour::Fuchsia:
        return QColor(Qt::magenta);
    // A normal row falls through to the base model, so any foreground it gives stays.
    case BalancesList::RowColour::Normal:
        break;
    }
    return RowSetModel::data(index, role);
}
