#include "chequepicker.h"

#include "boothdata.h"
#include "cashdesktext.h"
#include "gridrowsync.h"
#include "prompter.h"
#include "rowset.h"
#include "rowsetmodel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// The cheque date is what the clerk chooses by: its column is shaded.
class ShadedColumn : public QStyledItemDelegate
{
public:
    ShadedColumn(int column, QObject *parent) : QStyledItemDelegate(parent), m_column(column) {}
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() == m_column)
            option->backgroundBrush = QColor(0xC0, 0xF0, 0xC0);
    }

private:
    int m_column;
};
} // namespace

ChequePicker::ChequePicker(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("ChequePicker"));
    setWindowTitle(QStringLiteral("نمايش چك هاي موجود در صندوق"));
    setLayoutDirection(Qt::RightToLeft);
    resize(900, 420);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("ownEnter", true);
    RowSet *rows = m_context.booth->chequesInBox;
    m_model = new RowSetModel(rows, this);
    using K = RowSetModel::Kind;
    m_model->setColumns({{QStringLiteral("Radif"), QStringLiteral("رديف"), K::Number},
                         {QStringLiteral("NoPerson"), QStringLiteral("كد شخص"), K::Number},
                         {QStringLiteral("NamePerson"), QStringLiteral("دريافتي از"), K::Text},
                         {QStringLiteral("DateCheck"), QStringLiteral("تاريخ چك"), K::Date},
                         {QStringLiteral("Bes"), QStringLiteral("مبلغ"), K::Money},
                         {QStringLiteral("TypeBank"), QStringLiteral("نام بانك"), K::Text},
                         {QStringLiteral("NameBank"), QStringLiteral("نام شعبه"), K::Text},
                         {QStringLiteral("CheckNo"), QStringLiteral("شماره چك"), K::Text},
                         {QStringLiteral("Comment"), QStringLiteral("شــــرح"), K::Text},
                         {QStringLiteral("Datec"), QStringLiteral("تاريخ دريافت"), K::Date}});
    m_grid->setModel(m_model);
    m_grid->setItemDelegate(new ShadedColumn(3, m_grid));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->installEventFilter(this);
    new GridRowSync(m_grid, rows);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid);
}

void ChequePicker::prepare(const QString &dueBy, const QSet<qint64> &taken)
{
    m_taken = taken;
    m_context.booth->openChequesInBox(dueBy);
    setResult(Cancelled);
}

qint64 ChequePicker::pick(const QString &dueBy, const QSet<qint64> &taken)
{
    prepare(dueBy, taken);
    return exec() == Chosen ? currentCheque() : 0;
}

qint64 ChequePicker::currentCheque() const
{
    const RowSet *rows = m_context.booth->chequesInBox;
    return rows->currentIndex() >= 0 ? rows->value(QStringLiteral("Auto")).toLongLong() : 0;
}

int ChequePicker::count() const
{
    return m_context.booth->chequesInBox->count();
}

void ChequePicker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_grid->setFocus(Qt::OtherFocusReason);
}

void ChequePicker::choose()
{
    const qint64 cheque = currentCheque();
    if (cheque <= 0)
        return;
    if (m_taken.contains(cheque)) {
        m_context.prompter->warn(CashDeskText::ChequeTaken);
        return;
    }
    done(Chosen);
}

bool ChequePicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            choose();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
