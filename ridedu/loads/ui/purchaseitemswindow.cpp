#include "purchaseitemswindow.h"

#include "boothdata.h"
#include "entrygrid.h"
#include "gridcelldelegate.h"
#include "producekindswindow.h"
#include "purchaseitemrules.h"
#include "rowset.h"
#include "windowkeys.h"

#include <QGridLayout>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{
const QList<QPair<QString, QString>> &headerFields()
{
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("شماره بارنامه"), QStringLiteral("NoBarname")},
        {QStringLiteral("شماره ماشين"), QStringLiteral("NoMachin")},
        {QStringLiteral("تاريخ"), QStringLiteral("DateR")},
        {QStringLiteral("نام خريدار"), QStringLiteral("NameSaheb")},
        {QStringLiteral("شماره صفحه"), QStringLiteral("IdPage")},
        {QStringLiteral("شماره بار"), QStringLiteral("IdKamiun")}};
    return list;
}
} // namespace

PurchaseItemsWindow::PurchaseItemsWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context),
      m_items(PurchaseItemRules::makeItems(context.booth->db(), context.booth->waybills, this))
{
    m_rules = PurchaseItemRules::install(
        {context.booth->db(), context.prompter, context.booth->waybills, m_items});
    setObjectName(QStringLiteral("PurchaseItemsWindow"));
    setWindowTitle(QStringLiteral("نمايش ريز اقلام موجود در خريد بار"));
    setLayoutDirection(Qt::RightToLeft);
    resize(860, 480);
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *header = new QGridLayout;
    for (int i = 0; i < headerFields().size(); ++i) {
        auto *value = new QLabel(this);
        value->setObjectName(headerFields().at(i).second);
        value->setFrameShape(QFrame::Panel);
        value->setMinimumWidth(100);
        header->addWidget(new QLabel(headerFields().at(i).first, this), i / 3, (i % 3) * 2);
        header->addWidget(value, i / 3, (i % 3) * 2 + 1);
        m_header << value;
    }
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_entry = new EntryGrid(m_grid, m_items, context.prompter);
    using K = RowSetModel::Kind;
    m_entry->setColumns({{QStringLiteral("CodeKala"), QStringLiteral("كــد جنس"), K::Number, true},
                         {QStringLiteral("TypeKala"), QStringLiteral("نوع جنس"), K::Text, false},
                         {QStringLiteral("Amount"), QStringLiteral("تعداد"), K::Number, true},
                         {QStringLiteral("WeighZ"), QStringLiteral("ناخالص"), K::Number, true},
                         {QStringLiteral("WeighK"), QStringLiteral("خالص"), K::Number, true},
                         {QStringLiteral("Fi"), QStringLiteral("فــي"), K::Money, true},
                         {QStringLiteral("Cost"), QStringLiteral("مبلغ"), K::Money, true},
                         {QStringLiteral("Comment"), QStringLiteral("توضيحات"), K::Text, true}});
    for (const char *f : {"CodeKala", "Amount", "WeighZ", "WeighK", "Fi", "Cost"})
        m_entry->delegate()->setNumeric(QString::fromLatin1(f));
    m_entry->delegate()->setMaxLength(QStringLiteral("Comment"), 50);
    m_entry->setColumnRule([this](const QString &f, int p) { columnLeft(f, p); });

    auto *sums = new QHBoxLayout;
    const QList<QPair<QString, QString>> sumNames = {{"SumAmount", "جمع تعداد :"},
                                                     {"SumWeighZ", "جمع ناخالص : "},
                                                     {"SumWeighK", "جمع خالص :"},
                                                     {"SumCost", "جمع مبلغ : "}};
    for (const auto &s : sumNames) {
        auto *value = new QLabel(this);
        value->setObjectName(s.first);
        value->setFrameShape(QFrame::Panel);
        value->setMinimumWidth(100);
        sums->addWidget(new QLabel(s.second, this));
        sums->addWidget(value);
        m_sums << value;
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addLayout(header);
    layout->addWidget(m_grid, 1);
    layout->addLayout(sums);

    RowSet *waybills = context.booth->waybills;
    const struct {
        const char *name;
        QString caption;
        QList<QKeySequence> keys;
        void (*move)(RowSet *);
    } moves[] = {
        {"ActFirstLoad", QStringLiteral("اولين بار"), {}, [](RowSet *r) { r->first(); }},
        {"ActPriorLoad",
         QStringLiteral("بار قبلي"),
         {QKeySequence(Qt::CTRL | Qt::Key_PageUp), QKeySequence(Qt::Key_PageUp)},
         [](RowSet *r) { r->prior(); }},
        {"ActNextLoad",
         QStringLiteral("بار بعدي"),
         {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::Key_PageDown)},
         [](RowSet *r) { r->next(); }},
        {"ActLastLoad", QStringLiteral("آخرين بار"), {}, [](RowSet *r) { r->last(); }},
    };
    for (const auto &m : moves) {
        QAction *a = addWindowKey(this, m.name, m.keys.value(0),
                                  [this, move = m.move] { moveWaybill(move); });
        a->setShortcuts(m.keys);
        a->setText(m.caption);
        m_toolBar->addAction(a);
    }
    QAction *exit = addWindowKey(this, "ActExit", QKeySequence(Qt::Key_Escape), [this] { reject(); });
    exit->setText(QStringLiteral("خـروج"));
    exit->setToolTip(QStringLiteral("خروج از پنجره(Esc) "));
    QAction *cancel = addWindowKey(this, "ActCancel", QKeySequence(Qt::CTRL | Qt::Key_K),
                                   [this] { m_entry->commitCell(); m_items->cancel(); });
    cancel->setText(QStringLiteral("انصراف"));
    QAction *del = addWindowKey(this, "ActDelete", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] {
        m_entry->commitCell();
        if (m_rules->deleteCurrent())
            refresh();
    });
    del->setText(QStringLiteral("حذف"));
    for (QAction *a : {exit, cancel, del})
        m_toolBar->addAction(a);
    addWindowKey(this, "ActQuickDelete", QKeySequence(Qt::SHIFT | Qt::Key_Delete), [this] {
        if (!m_items->isEmpty() && m_rules->deleteCurrent())
            refresh();
    });
    addWindowKey(this, "ActNew", QKeySequence(Qt::Key_Insert), [this] { actNew(); });
    addWindowKey(this, "ActSave", QKeySequence(Qt::Key_F2), [this] { actSave(); });
    addWindowKey(this, "ActEdit", QKeySequence(Qt::CTRL | Qt::Key_E), [this] { m_items->edit(); });
    addWindowKey(this, "ActRefresh", QKeySequence(Qt::CTRL | Qt::Key_R), [this] {
        if (!m_items->isEditing())
            m_items->requery();
    });
    addWindowKey(this, "ActFirst", QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { m_items->first(); });
    addWindowKey(this, "ActLast", QKeySequence(Qt::CTRL | Qt::Key_End), [this] { m_items->last(); });
    addWindowKey(this, "ActProduce", QKeySequence(Qt::Key_F3), [this] { pickProduce(); });
    if (m_context.openCalculator)
        addWindowKey(this, "ActCalculator", QKeySequence(Qt::Key_F7), m_context.openCalculator);
    connect(waybills, &RowSet::currentChanged, this, &PurchaseItemsWindow::refresh);
    m_items->open();
}

void PurchaseItemsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_items->requery();
    refresh();
    m_grid->setFocus();
}

void PurchaseItemsWindow::refresh()
{
    RowSet *w = m_context.booth->waybills;
    for (int i = 0; i < m_header.size(); ++i)
        m_header[i]->setText(w->currentIndex() >= 0 ? w->text(headerFields().at(i).second)
                                                    : QString());
    const auto s = m_rules->sums();
    using K = RowSetModel::Kind;
    m_sums[0]->setText(RowSetModel::displayText(s.amount, K::Number));
    m_sums[1]->setText(RowSetModel::displayText(s.gross, K::Number));
    m_sums[2]->setText(RowSetModel::displayText(s.net, K::Number));
    m_sums[3]->setText(RowSetModel::displayText(s.cost, K::Money));
}

QString PurchaseItemsWindow::sumText(const QString &name) const
{
    for (QLabel *l : m_sums + m_header) {
        if (l->objectName() == name)
            return l->text();
    }
    return QString();
}

void PurchaseItemsWindow::columnLeft(const QString &field, int position)
{
    if (position == m_entry->lastPosition()) {
        const bool inserting = m_items->state() == RowSet::State::Insert;
        if (!m_rules->save())
            return;
        refresh();
        if (inserting)
            actNew();
        else
            m_entry->goToPosition(0);
        return;
    }
    const auto exit = m_rules->cellLeft(field);
    if (exit.pickProduce)
        pickProduce();
    else if (exit.clear)
        m_entry->goToPosition(position);
    else if (exit.next) // past the name, which follows the code
        m_entry->goToPosition(position + 2);
}

void PurchaseItemsWindow::pickProduce()
{
    ProduceKindsWindow kinds(m_context, this);
    const bool picked = kinds.exec() == ProduceKindsWindow::Picked;
    if (!picked ||
        !m_rules->produceChosen(m_context.booth->produceKinds->value(QStringLiteral("CodeKala"))))
        m_entry->goToField(QStringLiteral("CodeKala"));
}

void PurchaseItemsWindow::moveWaybill(void (*move)(RowSet *))
{
    m_entry->commitCell();
    if (m_items->isEditing() && !m_rules->save())
        return;
    move(m_context.booth->waybills);
    refresh();
}

void PurchaseItemsWindow::actNew()
{
    m_entry->commitCell();
    if (m_items->isEditing() && !m_rules->save())
        return;
    if (m_context.booth->waybills->currentIndex() >= 0 && m_items->append())
        m_entry->goToPosition(0);
}

void PurchaseItemsWindow::actSave()
{
    m_entry->commitCell();
    if (m_rules->save())
        refresh();
}

void PurchaseItemsWindow::reject()
{
    m_entry->commitCell();
    if (m_items->isEditing())
        m_items->cancel();
    QDialog::reject();
}
