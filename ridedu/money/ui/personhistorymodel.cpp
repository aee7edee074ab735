/*
 * Presents a list of history entries as a flat table in one of two layouts, fixed at construction:
 * Page with thirteen columns and Short with five. setEntries replaces the whole list inside a
 * model reset. text, data and headerData all pick their column set from the same layout, so a
 * given column number means a different field in each layout.
 */
#include "personhistorymodel.h"

namespace
{
// Zero amounts show as blank cells rather than as a formatted zero.
QString amount(const Money &m) { return m.isZero() ? QString() : m.format(); }

const QStringList &pageTitles()
{
    static const QStringList titles = {
        QStringLiteral("ش برگه"),       QStringLiteral("تاريخ"),
        QStringLiteral("دريافتي/پرداختي"), QStringLiteral("شــــرح ( توضيحات)"),
        QStringLiteral("بدهكار"),        QStringLiteral("بستانكار"),
        QStringLiteral("تاريخ چك/سند"),  QStringLiteral("شماره چك/سند"),
        QStringLiteral("نام بانك"),       QStringLiteral("شعبه"),
        QStringLiteral("تاريخ وصول"),     QStringLiteral("پاس"),
        QStringLiteral("كد حساب")};
    return titles;
}

const QStringList &shortTitles()
{
    static const QStringList titles = {QStringLiteral("تاريخ"), QStringLiteral("نوع عمل"),
                                       QStringLiteral("شــــــــــــــــــرح"),
                                       QStringLiteral("بـدهـكـار"),
                                       QStringLiteral("بـسـتـانـكـار")};
    return titles;
}
} // namespace

PersonHistoryModel::PersonHistoryModel(Layout layout, QObject *parent)
    : QAbstractTableModel(parent), m_layout(layout)
{
}

void PersonHistoryModel::setEntries(QVector<PersonHistory::Entry> entries)
{
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

int PersonHistoryModel::rowCount(const QModelIndex &parent) const
{
    // Entries have no children, so only the root has rows.
    return parent.isValid() ? 0 : int(m_entries.size());
}

int PersonHistoryModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    return int((m_layout == Layout::Page ? pageTitles() : shortTitles()).size());
}

QString PersonHistoryModel::text(const PersonHistory::Entry &e, int column) const
{
    // The short layout leaves out the page number and the cheque, bank, DateVosol, pass and
    // account fields. A column past the end gives an empty text.
    if (m_layout == Layout::Short) {
        switch (column) {
        case 0: return e.date;
        case 1: return e.kind;
        case 2: return e.text;
        case 3: return amount(e.bed);
        case 4: return amount(e.bes);
        }
        return {};
    }
    switch (column) {
    case 0: return e.page;
    case 1: return e.date;
    case 2: return e.kind;
    case 3: return e.text;
    case 4: return amount(e.bed);
    case 5: return amount(e.bes);
    case 6: return e.dateCheck;
    case 7: return e.checkNo;
    case 8: return e.typeBank;
    case 9: return e.nameBank;
    case 10: return e.dateVosol;
    case 11: return e.pass;
    case 12: return e.hesabNo;
    }
    return {};
}

QVariant PersonHistoryModel::data(const QModelIndex &index, int role) const
{
    // A row past the end of the list gives no value for any role.
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    if (role == Qt::DisplayRole)
        return text(m_entries.at(index.row()), index.column());
    if (role == Qt::TextAlignmentRole) {
        // The debit and credit columns (3 and 4 in Short, 4 and 5 in Page) are aligned left. Other
        // columns return no alignment, so the view's default applies.
        const bool money = m_layout == Layout::Short ? index.column() >= 3
                                                     : index.column() == 4 || index.column() == 5;
        return money ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant();
    }
    return {};
}

QVariant PersonHistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // value() gives an empty text for a section past the end of the title list.
    return (m_layout == Layout::Page ? pageTitles() : shortTitles()).value(section);
}
