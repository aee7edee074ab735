/*
 * Shows the profit of a bought load for the booth's current waybill. Waybill fields appear on top,
 * the computed figures below them, and the settlement breakdown in a grid. showFor reads
 * BoughtLoadProfit figures by the waybill's IdKamiun, writes them into labels keyed by field name
 * and runs the dialog. save hands the same figures to BoughtLoadProfit::save, and reject cancels
 * any edit left open on the waybill.
 */
#include "boughtprofitwindow.h"

#include "boothdata.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "settlementrowsmodel.h"
#include "settlementtext.h"
#include "windowkeys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
namespace T = SettlementText;

// Pairs captions with waybill field names. Each name is the value label's object name, its key in
// m_labels, and the field showFor reads text from.
const QList<QPair<QString, QString>> &waybillBoxes()
{
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("تعداد : "), QStringLiteral("Tedad")},
        {QStringLiteral("شماره ماشين : "), QStringLiteral("NoMachin")},
        {QStringLiteral("نام صاحب بار : "), QStringLiteral("NameSaheb")},
        {QStringLiteral("وزن ميدان/ خالص : "), QStringLiteral("WeighM")},
        {QStringLiteral("وزن مركز/ناخالص : "), QStringLiteral("WeighC")},
        {QStringLiteral("شماره بارنامه : "), QStringLiteral("NoBarname")},
        {QStringLiteral("تاريخ : "), QStringLiteral("DateR")},
        {QStringLiteral("نام ميوه : "), QStringLiteral("TypeKAla")},
        {QStringLiteral("في : "), QStringLiteral("Fi")}};
    return list;
}

// Captions for the computed figures. showFor fills these keys from m_figures rather than from the
// waybill.
const QList<QPair<QString, QString>> &figureBoxes()
{
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("جمع وزن خالص : "), QStringLiteral("K")},
        {QStringLiteral("جمع وزن ناخالص : "), QStringLiteral("Z")},
        {QStringLiteral("جمع تعداد : "), QStringLiteral("t")},
        {QStringLiteral("جمع مبلغ فروش :"), QStringLiteral("S")},
        {QStringLiteral("مبلغ خريداري:"), QStringLiteral("SafiCost")},
        {QStringLiteral("كرايه"), QStringLiteral("Keraye")},
        {QStringLiteral("ساير هزينه ها"), QStringLiteral("AnotherCost")},
        {QStringLiteral("كارگري (تخليه)"), QStringLiteral("Takhliye")},
        {QStringLiteral("مبلغ سود / زيان نا خالص"), QStringLiteral("SoodN")},
        {QStringLiteral("مبلغ سود / زيان خالص "), QStringLiteral("SoodKH")}};
    return list;
}
} // namespace

BoughtProfitWindow::BoughtProfitWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("BoughtProfitWindow"));
    setWindowTitle(QStringLiteral("محاسبه سود و زيان"));
    setLayoutDirection(Qt::RightToLeft);
    auto *top = new QGridLayout;
    int i = 0;
    // Both lists are laid out as one, three pairs to a row. For example, the twelfth entry (i=11)
    // goes on row 3, in columns 4 and 5. Keys must differ across the two lists, because m_labels
    // keeps one label per key.
    for (const auto &b : waybillBoxes() + figureBoxes()) {
        auto *value = new QLabel(this);
        value->setObjectName(b.second);
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(110);
        top->addWidget(new QLabel(b.first, this), i / 3, (i % 3) * 2);
        top->addWidget(value, i / 3, (i % 3) * 2 + 1);
        m_labels.insert(b.second, value);
        ++i;
    }
    m_rows = new SettlementRowsModel(
        {T::ColKalaName, T::ColAmount, QStringLiteral("وزن ناخالص"), T::ColWeighk, T::ColFi,
         T::ColCost, QStringLiteral("سود/زيان"), QStringLiteral("كرايه هزينه كارگري"),
         T::ColSafi},
        this);
    auto *store = new QPushButton(QStringLiteral("ثبت(F2)"), this);
    connect(store, &QPushButton::clicked, this, &BoughtProfitWindow::save);
    auto *exit = new QPushButton(QStringLiteral("خروج"), this);
    connect(exit, &QPushButton::clicked, this, &BoughtProfitWindow::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(store);
    buttons->addWidget(exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SettlementRowsModel::breakdownGrid(m_rows, this), 1);
    layout->addLayout(buttons);
    addWindowKey(this, "ActSave", QKeySequence(Qt::Key_F2), [this] { save(); });
    // F7 is bound only when the context provides a calculator.
    if (m_context.openCalculator)
        addWindowKey(this, "ActCalculator", QKeySequence(Qt::Key_F7), m_context.openCalculator);
}

int BoughtProfitWindow::showFor(const QList<SettlementRow> &rows)
{
    RowSet *waybill = m_context.booth->waybills;
    // Without a current waybill, the window is not shown and Rejected is returned.
    if (waybill->currentIndex() < 0)
        return Rejected;
    m_figures = BoughtLoadProfit::read(m_context.booth->db(),
                                       waybill->value(QStringLiteral("IdKamiun")));
    for (const auto &b : waybillBoxes())
        m_labels.value(b.second)->setText(waybill->text(b.second));
    using K = RowSetModel::Kind;
    const auto money = [](Money m) { return m.format(); };
    // Weights and the count use the grid's number formatting, and amounts use Money's.
    const auto number = [](double d) { return RowSetModel::displayText(d, K::Number); };
    m_labels.value("K")->setText(number(m_figures.net));
    m_labels.value("Z")->setText(number(m_figures.gross));
    m_labels.value("t")->setText(number(m_figures.count));
    m_labels.value("S")->setText(money(m_figures.sales));
    m_labels.value("SafiCost")->setText(money(m_figures.purchase));
    m_labels.value("Keraye")->setText(money(m_figures.keraye));
    m_labels.value("AnotherCost")->setText(money(m_figures.anotherCost));
    m_labels.value("Takhliye")->setText(money(m_figures.takhliye));
    m_labels.value("SoodN")->setText(money(m_figures.grossProfit()));
    m_labels.value("SoodKH")->setText(money(m_figures.netProfit()));
    // Both profit labels take the colour of the net profit, including the gross one.
    const QString colour = QStringLiteral("color: %1").arg(figureColour());
    m_labels.value("SoodN")->setStyleSheet(colour);
    m_labels.value("SoodKH")->setStyleSheet(colour);
    m_rows->setRows(rows);
    return exec();
}

QString BoughtProfitWindow::figure(const QString &name) const
{
    QLabel *l = m_labels.value(name);
    // Returns an empty string for a name that has no label.
    return l ? l->text() : QString();
}

QString BoughtProfitWindow::figureColour() const
{
    // Blue only when the net profit is above zero. Zero or a loss is red.
    return m_figures.netProfit() > Money() ? QStringLiteral("#0000ff") : QStringLiteral("#ff0000");
}

// The dialog closes when the save succeeds, or when it fails and the waybill has already left edit
// mode.
void BoughtProfitWindow::save()
{
    // A refused waybill save keeps the window open with the waybill in edit mode.
    if (BoughtLoadProfit::save(*m_context.booth->waybills, m_figures, *m_context.prompter) ||
        !m_context.booth->waybills->isEditing())
        QDialog::accept();
}

// Cancels a pending waybill edit before closing, so Escape or the exit button leaves the waybill
// as it was.
void BoughtProfitWindow::reject()
{
    RowSet *waybill = m_context.booth->waybills;
    if (waybill->isEditing())
        waybill->cancel();
    QDialog::reject();
}
