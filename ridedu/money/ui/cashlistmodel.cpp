/*
 * Adapts RowSetModel to the receipt and payment lists. listColumns builds their shared column set.
 * data() numbers the rows and colours collected cheques, and setData refuses cells that the locked
 * callback reports. Either callback may be empty, and then no row is coloured or no cell is
 * refused.
 */
#include "cashlistmodel.h"

#include "rowset.h"
#include "vocabulary.h"

#include <QColor>

CashListModel::CashListModel(RowSet *rows, Collected collected, Locked locked, QObject *parent)
    : RowSetModel(rows, parent), m_collected(std::move(collected)), m_locked(std::move(locked))
{
}

// The list holds 13 columns before the account is added. Inserting at 9 puts the account just
// before TypeBank. Inserting at 11 puts it after NameBank and before DateT.
QList<RowSetModel::Column> CashListModel::listColumns(const QString &kindTitle,
                                                      const QString &amountField, bool accountFirst)
{
    using K = RowSetModel::Kind;
    QList<RowSetModel::Column> columns = {
        {QString(), QStringLiteral("رديف"), K::Number, false},
        {QStringLiteral("Datec"), QStringLiteral("تــاريــخ"), K::Date, true},
        {QStringLiteral("NoPerson"), QStringLiteral("كـــد"), K::Number, true},
        {QStringLiteral("NamePerson"), QStringLiteral("نــام شــخــص"), K::Text, true},
        {QStringLiteral("Comment"), QStringLiteral("تـوضـيـحـات"), K::Text, true},
        {QStringLiteral("TypePar"), kindTitle, K::Text, true},
        {amountField, QStringLiteral("مــبــلــغ"), K::Money, true},
        {QStringLiteral("CheckNo"), QStringLiteral("ش چك /سند"), K::Text, true},
        {QStringLiteral("DateCheck"), QStringLiteral("تـاريـخ چـك"), K::Date, true},
        {QStringLiteral("TypeBank"), QStringLiteral("نام بانك"), K::Text, true},
        {QStringLiteral("NameBank"), QStringLiteral("نام شعبه"), K::Text, true},
        {QStringLiteral("DateT"), QStringLiteral("تاريخ تسويه"), K::Date, true},
        {QStringLiteral("Auto"), QStringLiteral("ش سند"), K::Number, false}};
    const RowSetModel::Column account{QStringLiteral("HesabNo"), QStringLiteral("حساب"), K::Number,
                                      true};
    columns.insert(accountFirst ? 9 : 11, account);
    return columns;
}

QVariant CashListModel::data(const QModelIndex &index, int role) const
{
    // An invalid index or a column past the list gives an empty QVariant.
    if (!index.isValid() || index.column() >= columns().size())
        return {};
    const bool rowNumber = columns().at(index.column()).field.isEmpty();
    // The column with no field shows the row number, starting at 1. Its other roles still go to
    // the base model.
    if (rowNumber && role == Qt::DisplayRole)
        return QString::number(index.row() + 1);
    // Collected rows are drawn blue when their account is the cash box and red for any other
    // account. Every other row keeps the base model's colour.
    if (role == Qt::ForegroundRole && m_collected && m_collected(index.row())) {
        const bool cashBox = rowSet()->valueAt(index.row(), QStringLiteral("HesabNo")).toInt() ==
                             Vocab::Code::CashBoxAccount;
        return QColor(cashBox ? Qt::blue : Qt::red);
    }
    return RowSetModel::data(index, role);
}

bool CashListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // A cell reported as locked is refused before the base model sees the value, so the row stays
    // unchanged.
    if (index.isValid() && index.column() < columns().size() && m_locked &&
        m_locked(index.row(), columns().at(index.column()).field))
        return false;
    return RowSetModel::setData(index, value, role);
}
