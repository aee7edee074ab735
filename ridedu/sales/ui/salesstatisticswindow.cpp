/*
 * Shows a read-only dialog for one load. The top is a header of thirteen labels filled from the
 * Barnameh row and SaleLoad's remainders. Below it are a headings line and a grid filled by
 * prepare. prepare fills the header, then fills the grid either with sales per produce or, for a
 * partnership load opened from the scale, with a sixteen-column comparison of sales against
 * purchases taken from SalesStatistics. showForLoad is prepare followed by exec.
 */
#include "salesstatisticswindow.h"

#include "boothdata.h"
#include "columnfit.h"
#include "rowsetmodel.h"
#include "saleload.h"
#include "salesstatistics.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "windowkeys.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
const QList<QPair<QString, QString>> &headerFields()
{
    // Order matters here. prepare fills the first ten labels by index from the first ten columns
    // of its select, so entries 0 to 9 must follow that select's order. The last three labels are
    // set by name.
    static const QList<QPair<QString, QString>> list = {
        {QStringLiteral("شماره بارنامه"), QStringLiteral("NoBarname")},
        {QStringLiteral("نام صاحب بار"), QStringLiteral("NameSaheb")},
        {QStringLiteral("شماره صفحه"), QStringLiteral("IdPage")},
        {QStringLiteral("توضيحات"), QStringLiteral("Comment")},
        {QStringLiteral("شماره ماشين "), QStringLiteral("NoMachin")},
        {QStringLiteral("تاريخ "), QStringLiteral("DateR")},
        {QStringLiteral("تـعـداد"), QStringLiteral("Tedad")},
        {QStringLiteral("وزن مركز/ناخالص"), QStringLiteral("WeighC")},
        {QStringLiteral("وزن ميدان/خالص"), QStringLiteral("WeighM")},
        {QStringLiteral("شماره بار"), QStringLiteral("IdKamiun")},
        {QStringLiteral("تعداد کل مانده-->"), QStringLiteral("MondeTedadeBar")},
        {QStringLiteral("مانده ناخالص-->"), QStringLiteral("MondeWeighZ")},
        {QStringLiteral("مانده خالص-->"), QStringLiteral("MondeWeighKh")}};
    return list;
}

QString money(const QVariant &v)
{
    // A null price shows as an empty cell rather than as zero.
    return v.isNull() ? QString() : Money::fromVariant(v).roundedHalfEven().format();
}

// Plain numbers use the grid models' number formatting, so they look the same as in the sales
// grid.
QString number(double d)
{
    return RowSetModel::displayText(d, RowSetModel::Kind::Number);
}
} // namespace

SalesStatisticsWindow::SalesStatisticsWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_model(new QStandardItemModel(this))
{
    setObjectName(QStringLiteral("SalesStatisticsWindow"));
    setWindowTitle(QStringLiteral("نمايش آمار فروش بار ها"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1000, 480);
    // Labels are laid out four pairs to a row. Entry i goes on grid row i / 4, with its caption at
    // column (i % 4) * 2 and its value in the next column. Entry 10, for example, lands on row 2,
    // columns 4 and 5.
    auto *header = new QGridLayout;
    for (int i = 0; i < headerFields().size(); ++i) {
        auto *value = new QLabel(this);
        // Each value label is named after its field and kept in m_header under that name. This is
        // how prepare and headerText reach it.
        value->setObjectName(headerFields().at(i).second);
        value->setFrameShape(QFrame::Panel);
        value->setMinimumWidth(90);
        header->addWidget(new QLabel(headerFields().at(i).first, this), i / 4, (i % 4) * 2);
        header->addWidget(value, i / 4, (i % 4) * 2 + 1);
        m_header.insert(headerFields().at(i).second, value);
    }
    m_headings = new QLabel(this);
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    ColumnFit::install(m_grid);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_headings);
    layout->addWidget(m_grid, 1);
    addWindowKey(this, "ActExit", QKeySequence(Qt::Key_Escape), [this] { reject(); });
    // The calculator key is added only when the context supplies one.
    if (m_context.openCalculator)
        addWindowKey(this, "ActCalculator", QKeySequence(Qt::Key_F7), m_context.openCalculator);
}

void SalesStatisticsWindow::prepare(const QVariant &idKamiun, bool fromScale)
{
    QSqlQuery q = SqlExec(m_context.booth->db())
                      .select(QStringLiteral("select NoBarname, NameSaheb, IdPage, Comment, "
                                             "NoMachin, DateR, Tedad, WeighC, WeighM, IdKamiun, "
                                             "TypeBar from Barnameh where IdKamiun = ?"),
                              {idKamiun});
    // With no Barnameh row, the first ten labels are blanked rather than left showing a previous
    // load. The remainders are still set from SaleLoad.
    const bool found = q.next();
    for (int i = 0; i < 10; ++i)
        m_header.value(headerFields().at(i).second)
            ->setText(found ? q.value(i).toString().trimmed() : QString());
    const SaleLoad load = SaleLoad::read(m_context.booth->db(), idKamiun);
    m_header.value("MondeTedadeBar")->setText(load.remainingCount.toString());
    m_header.value("MondeWeighZ")->setText(load.remainingGross.toString());
    m_header.value("MondeWeighKh")->setText(load.remainingNet.toString());
    // Column 10 is TypeBar. The comparison is shown only when the row exists and its trimmed
    // TypeBar equals the partnership code.
    const bool partnership =
        found && q.value(10).toString().trimmed() == Vocab::TypeBar::Partnership;
    // clear() also drops the header labels, so each fill sets its own.
    m_model->clear();
    if (fromScale && partnership)
        fillComparison(idKamiun);
    else
        fillPerProduce(idKamiun);
}

int SalesStatisticsWindow::showForLoad(const QVariant &idKamiun, bool fromScale)
{
    prepare(idKamiun, fromScale);
    return exec();
}

void SalesStatisticsWindow::fillPerProduce(const QVariant &idKamiun)
{
    // The headings line is used only by the comparison, so it is emptied here.
    m_headings->clear();
    m_model->setHorizontalHeaderLabels({QStringLiteral("رديف"), QStringLiteral("نام ميوه"),
                                        QStringLiteral("تعداد"), QStringLiteral("ناخالص"),
                                        QStringLiteral("خالص"), QStringLiteral("في ميانگين"),
                                        QStringLiteral("جمع فروش")});
    for (const auto &r : SalesStatistics::perProduce(m_context.booth->db(), idKamiun)) {
        QList<QStandardItem *> cells;
        // The seven texts follow the seven header labels in order.
        for (const QString &t :
             {QString::number(r.radif), r.name, number(r.amount), number(r.gross), number(r.net),
              money(r.averagePrice), r.total.format()})
            cells << new QStandardItem(t);
        m_model->appendRow(cells);
    }
}

void SalesStatisticsWindow::fillComparison(const QVariant &idKamiun)
{
    m_headings->setText(QStringLiteral("آمـــــــــار فـــــروش") + QStringLiteral("    |    ") +
                        QStringLiteral("آمـــــــــار خـــريــد"));
    m_model->setHorizontalHeaderLabels(
        {QStringLiteral("رديف"), QStringLiteral("نوع جنس"), QStringLiteral("تعداد"),
         QStringLiteral("خالص"), QStringLiteral("فــي"), QStringLiteral("جمع مبلغ فروش"),
         QStringLiteral("سود/زيان"), QStringLiteral("تعداد"), QStringLiteral("خالص"),
         QStringLiteral("فــي"), QStringLiteral("جمع مبلغ خريد"),
         QStringLiteral("جمع مبلغ فروش صافي"), QStringLiteral("في  فروش صافي"),
         QStringLiteral("ناخالص فروش"), QStringLiteral("ناخالص خريد"),
         QStringLiteral("نوع جنس خريد")});
    QSqlQuery w = SqlExec(m_context.booth->db())
                      .select(QStringLiteral("select Keraye, AnotherCost, Takhliye from Barnameh "
                                             "where IdKamiun = ?"),
                              {idKamiun});
    // Keraye, AnotherCost and Takhliye stay default-constructed Money when the load has no
    // Barnameh row.
    Money keraye, another, takhliye;
    if (w.next()) {
        keraye = Money::fromVariant(w.value(0));
        another = Money::fromVariant(w.value(1));
        takhliye = Money::fromVariant(w.value(2));
    }
    // This is the net weight sold across all Mizan lines of the load, with nulls counted as 0, and
    // 0 when there are no lines. It goes into SalesStatistics::partnership together with the three
    // costs.
    const double netSold =
        SqlExec(m_context.booth->db())
            .scalar(QStringLiteral("select coalesce(sum(coalesce(WeighK, 0)), 0) from Mizan "
                                   "where IdKamiun = ?"),
                    {idKamiun}, 0)
            .toDouble();
    const QColor sales(0x87, 0xce, 0xeb), bought(0xc0, 0xff, 0xc0);
    for (const auto &r : SalesStatistics::partnership(m_context.booth->db(), idKamiun, keraye,
                                                      another, takhliye, netSold)) {
        // The sixteen texts follow the header order. Sale figures are blank on rows that were not
        // sold, and purchase figures are blank on rows that were not bought. The prices, komisiun
        // and both names always show.
        const QStringList texts = {QString::number(r.radif),
                                   r.nameM,
                                   r.sold ? number(r.am) : QString(),
                                   r.sold ? number(r.wkm) : QString(),
                                   money(r.fm),
                                   r.sold ? r.cm.format() : QString(),
                                   r.komisiun.format(),
                                   r.bought ? number(r.ak) : QString(),
                                   r.bought ? number(r.wkk) : QString(),
                                   money(r.fk),
                                   r.bought ? r.ck.format() : QString(),
                                   r.sold ? r.c2m.format() : QString(),
                                   money(r.f2m),
                                   r.sold ? number(r.wzm) : QString(),
                                   r.bought ? number(r.wzk) : QString(),
                                   r.nameK};
        QList<QStandardItem *> cells;
        for (int c = 0; c < texts.size(); ++c) {
            auto *item = new QStandardItem(texts.at(c));
            // Columns 2 to 5 and 13 are the sale side and take the sales colour. Columns 7 to 10
            // and 14 are the purchase side and take the bought colour. Columns 0, 1, 6, 11, 12 and
            // 15 stay plain.
            if (c == 2 || c == 3 || c == 4 || c == 5 || c == 13)
                item->setBackground(sales);
            else if (c == 7 || c == 8 || c == 9 || c == 10 || c == 14)
                item->setBackground(bought);
            cells << item;
        }
        m_model->appendRow(cells);
    }
}

QString SalesStatisticsWindow::headerText(const QString &field) const
{
    QLabel *l = m_header.value(field);
    // An unknown field gives an empty string.
    return l ? l->text() : QString();
}
