#include "sentloadswindow.h"

#include "boothdata.h"
#include "daterangedialog.h"
#include "entrygrid.h"
#include "gridcelldelegate.h"
#include "personsearch.h"
#include "personswindow.h"
#include "prompter.h"
#include "rowset.h"
#include "sentloadsettlementdialog.h"
#include "sentloadtext.h"
#include "sqlexec.h"
#include "sqlquote.h"
#include "vocabulary.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{
const QString kIdKamiun = QStringLiteral("IdKamiun");
const QString kCodeSaheb = QStringLiteral("CodeSaheb");
const QString kNameSaheb = QStringLiteral("NameSaheb");

struct Total {
    const char *name;
    QString caption;
    QString sum;
};
const QList<Total> &totals()
{
    static const QList<Total> list = {
        {"SumTedad", QStringLiteral("جـــمـــع تــعــداد : "), QStringLiteral("Tedad")},
        {"SumWeighC", QStringLiteral("جــمــع وزن نـاخـالـص : "), QStringLiteral("WeighC")},
        {"SumWeighM", QStringLiteral("جــمــع وزن خـالـص : "), QStringLiteral("WeighM")},
        {"SumSafiCost", QStringLiteral("جمع كل خريد : "), QStringLiteral("SafiCost")},
        {"SumSumForosh", QStringLiteral("جمع فروش : "), QStringLiteral("SumForosh")},
        {"SumKomisiunCost", QStringLiteral("جمع كميسيون: "), QStringLiteral("KomisiunCost")}};
    return list;
}
} // namespace

SentLoadsWindow::SentLoadsWindow(const WindowContext &context, DateRangeDialog *range,
                                 QWidget *parent)
    : QDialog(parent), m_context(context), m_range(range),
      m_rules(SentLoadRules::of(context.booth->sentLoads))
{
    setObjectName(QStringLiteral("SentLoadsWindow"));
    setWindowTitle(SentLoadText::LoadsCaption);
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 520);
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_entry = new EntryGrid(m_grid, context.booth->sentLoads, context.prompter);
    using K = RowSetModel::Kind;
    m_entry->setColumns(
        {{kIdKamiun, QStringLiteral("ش بار"), K::Number, false},
         {QStringLiteral("IdPage"), QStringLiteral("ش صفحه"), K::Number, true},
         {QStringLiteral("TypeBar"), QStringLiteral("نوع بار"), K::Text, true},
         {QStringLiteral("DateR"), QStringLiteral("تاريخ"), K::Date, true},
         {QStringLiteral("NoBarname"), QStringLiteral("ش بارنامه"), K::Number, true},
         {QStringLiteral("NoMachin"), QStringLiteral("ش ماشين"), K::Text, true},
         {kCodeSaheb, QStringLiteral("كــــد"), K::Number, true},
         {kNameSaheb, QStringLiteral("نام خريدار"), K::Text, true},
         {QStringLiteral("Tedad"), QStringLiteral("تعداد"), K::Number, true},
         {QStringLiteral("WeighC"), QStringLiteral("ناخالص"), K::Number, true},
         {QStringLiteral("WeighM"), QStringLiteral("خالص"), K::Number, true},
         {QStringLiteral("Keraye"), QStringLiteral("كرايه"), K::Money, true},
         {QStringLiteral("AnotherCost"), QStringLiteral("ساير هزينه ها"), K::Money, true},
         {QStringLiteral("Takhliye"), QStringLiteral("كارگري"), K::Money, true},
         {QStringLiteral("KomisiunCost"), QStringLiteral("كميسيون"), K::Money, false},
         {QStringLiteral("SafiCost"), QStringLiteral("جمع كل خريد"), K::Money, false},
         {QStringLiteral("SumForosh"), QStringLiteral("جمع فروش"), K::Money, false},
         {QStringLiteral("Comment"), QStringLiteral("توضيحات"), K::Text, true},
         {QStringLiteral("Fi"), QStringLiteral("في فروش"), K::Money, true},
         {QStringLiteral("TypeKAla"), QStringLiteral("نوع جنس"), K::Text, true}});
    GridCellDelegate *d = m_entry->delegate();
    d->setDateField(QStringLiteral("DateR"));
    d->setChoices(QStringLiteral("TypeBar"), {Vocab::TypeBar::Consignment, Vocab::TypeBar::Bought});
    d->setMaxLength(QStringLiteral("NoMachin"), 15);
    d->setMaxLength(kNameSaheb, 30);
    d->setMaxLength(QStringLiteral("Comment"), 30);
    d->setMaxLength(QStringLiteral("TypeKAla"), 10);
    for (const char *f : {"IdPage", "NoBarname", "CodeSaheb", "Tedad", "WeighC", "WeighM", "Keraye",
                          "AnotherCost", "Takhliye", "Fi"})
        d->setNumeric(QString::fromLatin1(f));
    m_entry->setRowTint(
        [rows = m_entry->rows()](int row) { return SentLoadRules::tint(*rows, row); });
    m_entry->setColumnRule([this](const QString &f, int p) { columnLeft(f, p); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] {
        if (m_choosing)
            actChoose();
        else
            actLines();
    });

    auto *sums = new QGridLayout;
    for (int i = 0; i < totals().size(); ++i) {
        auto *value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(totals().at(i).name));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(110);
        sums->addWidget(new QLabel(totals().at(i).caption, this), i / 3, (i % 3) * 2);
        sums->addWidget(value, i / 3, (i % 3) * 2 + 1);
        m_totals << value;
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    layout->addLayout(sums);
    buildActions();
    // Saves and deletes of the shared rows re-read the totals, whichever window made them.
    connect(context.booth->sentLoads, &RowSet::reset, this, &SentLoadsWindow::refreshTotals);
    connect(context.booth->sentLoads, &RowSet::rowChanged, this, &SentLoadsWindow::refreshTotals);
}

void SentLoadsWindow::buildActions()
{
    using T = SentLoadsWindow;
    const struct {
        const char *name;
        QString caption;
        QList<QKeySequence> keys;
        void (T::*run)();
    } keys[] = {
        {"ActExit", QStringLiteral("خـروج"), {QKeySequence(Qt::Key_Escape)}, &T::reject},
        {"ActRange",
         QStringLiteral("ساير بارها"),
         {QKeySequence(Qt::CTRL | Qt::Key_A)},
         &T::actRange},
        {"ActSettle",
         QStringLiteral("ارسال بار"),
         {QKeySequence(Qt::CTRL | Qt::Key_R), QKeySequence(Qt::CTRL | Qt::Key_S)},
         &T::actSettle},
        {"ActLines",
         QStringLiteral("ريز خريد"),
         {QKeySequence(Qt::ALT | Qt::Key_R), QKeySequence(Qt::Key_F3)},
         &T::actLines},
        {"ActCancel",
         QStringLiteral("انصراف"),
         {QKeySequence(Qt::CTRL | Qt::Key_Q)},
         &T::actCancel},
        {"ActDelete",
         QStringLiteral("حذف"),
         {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
         &T::actDelete},
    };
    for (const auto &k : keys) {
        QAction *a =
            addWindowKey(this, k.name, k.keys.first(), [this, run = k.run] { (this->*run)(); });
        a->setShortcuts(k.keys);
        a->setText(k.caption);
        m_toolBar->addAction(a);
    }
    addWindowKeys<T>(
        this, {{"ActQuickDelete", QKeySequence(Qt::SHIFT | Qt::Key_Delete), &T::actQuickDelete},
               {"ActNew", QKeySequence(Qt::Key_Insert), &T::actNew},
               {"ActEdit", QKeySequence(Qt::CTRL | Qt::Key_E), &T::actEdit},
               {"ActSave", QKeySequence(Qt::Key_F2), &T::actSave},
               {"ActReceiver", QKeySequence(Qt::Key_F8), &T::pickReceiver}});
    RowSet *rows = m_context.booth->sentLoads;
    addWindowKey(this, "ActFirst", QKeySequence(Qt::CTRL | Qt::Key_Home),
                 [rows] { rows->first(); });
    addWindowKey(this, "ActPrior", QKeySequence(Qt::Key_PageUp), [rows] { rows->prior(); });
    addWindowKey(this, "ActNext", QKeySequence(Qt::Key_PageDown), [rows] { rows->next(); });
    addWindowKey(this, "ActLast", QKeySequence(Qt::CTRL | Qt::Key_End), [rows] { rows->last(); });
    if (m_context.openCalculator)
        addWindowKey(this, "ActCalculator", QKeySequence(Qt::Key_F7), m_context.openCalculator);
}

void SentLoadsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    refreshTotals();
    m_grid->setFocus();
}

void SentLoadsWindow::refreshTotals()
{
    RowSet *rows = m_context.booth->sentLoads;
    QStringList sums;
    for (const Total &t : totals())
        sums << QStringLiteral("coalesce(sum(coalesce(%1, 0)), 0)").arg(t.sum);
    QString sql =
        QStringLiteral("select ") + sums.join(QStringLiteral(", ")) + QStringLiteral(" from Bar");
    if (!rows->filter().isEmpty())
        sql += QStringLiteral(" where ") + rows->filter();
    QSqlQuery q = SqlExec(m_context.booth->db()).select(sql);
    const bool read = q.next();
    for (int i = 0; i < m_totals.size(); ++i) {
        const QVariant v = read ? q.value(i) : QVariant(0);
        m_totals[i]->setText(RowSetModel::displayText(v, i < 3 ? RowSetModel::Kind::Number
                                                               : RowSetModel::Kind::Money));
    }
}

QString SentLoadsWindow::totalText(const QString &name) const
{
    for (QLabel *l : m_totals) {
        if (l->objectName() == name)
            return l->text();
    }
    return QString();
}

void SentLoadsWindow::follow(const SentLoadRules::Exit &exit, int position)
{
    if (exit.pickReceiver) {
        pickReceiver();
        return;
    }
    if (exit.back)
        m_entry->goToPosition(position);
    else if (!exit.goTo.isEmpty())
        m_entry->goToField(exit.goTo);
}

void SentLoadsWindow::columnLeft(const QString &field, int position)
{
    if (field == QLatin1String("TypeBar"))
        follow(m_rules->typeLeft(), position);
    else if (field == QLatin1String("DateR"))
        follow(m_rules->dateLeft(), position);
    else if (field == kCodeSaheb)
        follow(m_rules->receiverCodeLeft(), position);
    else if (field == kNameSaheb)
        follow(m_rules->receiverNameLeft(), position);
}

void SentLoadsWindow::pickReceiver()
{
    PersonsWindow persons(m_context, this);
    persons.setMode(PersonsWindow::PickerMode);
    persons.selectListFilter(PersonSearch::ListFilter::Buyers);
    persons.openNameSearch();
    const bool picked = persons.exec() == PersonsWindow::Picked;
    persons.selectListFilter(PersonSearch::ListFilter::All);
    persons.setMode(PersonsWindow::NormalMode);
    RowSet *p = m_context.booth->persons;
    const bool customer = picked && p->text(QStringLiteral("MoFo")) == Vocab::MoFo::Buyer;
    follow(m_rules->receiverChosen(customer ? p->value(QStringLiteral("NoPerson")) : QVariant(),
                                   p->text(QStringLiteral("NameFamily"))),
           m_entry->position());
}

void SentLoadsWindow::actSettle()
{
    m_entry->commitCell();
    if (!m_rules->startSettlement())
        return;
    SentLoadSettlementDialog dialog(m_context, m_rules->isPurchased(), this);
    RowSet *rows = m_context.booth->sentLoads;
    if (dialog.exec() == QDialog::Accepted)
        m_rules->save();
    else
        rows->cancel();
}

void SentLoadsWindow::actLines()
{
    m_entry->commitCell();
    RowSet *rows = m_context.booth->sentLoads;
    // A load being typed is saved when it has a receiver, otherwise dropped.
    if (rows->isEditing()) {
        if (rows->value(kCodeSaheb).toString().trimmed().isEmpty())
            rows->cancel();
        else if (!m_rules->save())
            return;
    }
    if (m_openLines)
        m_openLines();
}

void SentLoadsWindow::actDelete()
{
    m_entry->commitCell();
    m_rules->deleteCurrent(SentLoadRules::DeleteMode::Ask);
}

void SentLoadsWindow::actQuickDelete()
{
    m_entry->commitCell();
    m_rules->deleteCurrent(SentLoadRules::DeleteMode::AtOnce);
}

void SentLoadsWindow::actRange()
{
    m_entry->commitCell();
    RowSet *rows = m_context.booth->sentLoads;
    if (rows->isEditing() && !m_rules->save())
        return;
    if (!m_range || !m_range->ask())
        return;
    QString from = m_range->fromText().trimmed(), to = m_range->toText().trimmed();
    if (isEmptyDate(from) && isEmptyDate(to)) {
        from = Vocab::Dates::AllFrom;
        to = Vocab::Dates::AllTo;
    }
    rows->setFilter(QStringLiteral("DateR>=") + SqlQuote::text(from) +
                    QStringLiteral(" And DateR<=") + SqlQuote::text(to));
    rows->requery();
    refreshTotals();
}

void SentLoadsWindow::actNew()
{
    m_entry->commitCell();
    RowSet *rows = m_context.booth->sentLoads;
    if (rows->isEditing() && !m_rules->save())
        return;
    if (rows->append())
        m_entry->goToPosition(1);
}

void SentLoadsWindow::actEdit()
{
    m_context.booth->sentLoads->edit();
}

void SentLoadsWindow::actSave()
{
    m_entry->commitCell();
    m_rules->save();
}

void SentLoadsWindow::actCancel()
{
    m_entry->commitCell();
    m_context.booth->sentLoads->cancel();
}

void SentLoadsWindow::actChoose()
{
    RowSet *rows = m_context.booth->sentLoads;
    if (rows->isEditing() && !m_rules->save())
        return;
    if (rows->currentIndex() < 0)
        return;
    m_chosen = rows->value(kIdKamiun);
    accept();
}

QVariant SentLoadsWindow::choose()
{
    m_choosing = true;
    m_chosen = QVariant();
    m_entry->setEnterOverride([this] {
        if (m_context.booth->sentLoads->isEditing())
            return false;
        actChoose();
        return true;
    });
    exec();
    m_entry->setEnterOverride({});
    m_choosing = false;
    return m_chosen;
}

void SentLoadsWindow::reject()
{
    if (m_entry->settleBeforeClosing(SentLoadText::SaveRowQuestion,
                                     [this] { return m_rules->save(); }))
        QDialog::reject();
}
