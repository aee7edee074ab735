/*
 * Shows the receipts and payments between two dates as four lists with captioned totals, plus a
 * foot of framed balance cells. openWith asks for the range, turns the typed dates into a range
 * through CashBook::range, re-reads the shared ledger and fills the window through showBook, then
 * runs it modally. showBook keeps the book and its dates, and print turns those into the printout
 * sent to the preview. Every value label is found in m_figures by its caption, so the captions
 * used when building the window and those used in showBook must match exactly.
 */
#include "cashbookwindow.h"

#include "boothdata.h"
#include "columnfit.h"
#include "daterangedialog.h"
#include "figuretext.h"
#include "gridcsv.h"
#include "reportpreview.h"
#include "windowkeys.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace
{
// Shared by the constructor and showBook; entry 4 is the one showBook hides when its amount is
// zero.
const QStringList kReceiptFigures{
    QStringLiteral("جمع دريافتي اشخاص"),           QStringLiteral("جمع فروش نقدي"),
    QStringLiteral("جمع چك هاي وصولي صندوق"),      QStringLiteral("جمع ورودي حساب ها به صندوق"),
    QStringLiteral("ساير دريافتي هاي نقدي صندوق"), QStringLiteral("جمع كل دريافتي نقدي")};
} // namespace

CashBookWindow::CashBookWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("CashBookWindow"));
    setWindowTitle(QStringLiteral("گزاررش کارکرد روزانه به تفکيک اشخاص"));
    setLayoutDirection(Qt::RightToLeft);

    auto *receipts = new QGridLayout;
    receipts->addWidget(new QLabel(QStringLiteral("<b>دريافتي ها</b>"), this), 0, 0, 1, 2);
    m_cashReceipts =
        addList(receipts, 1, QStringLiteral("نــــقــــدي  "), QStringLiteral("نوع دريافتي نقدي"));
    // Each list takes two grid rows, its heading at 1 and the table at 2. The six figures fill
    // rows 3 to 8, the second list takes 9 and 10, and row += 2 puts the last two figures at 11
    // and 12.
    int row = 3;
    for (const QString &caption : kReceiptFigures)
        addFigure(receipts, row++, 0, caption);
    m_otherReceipts = addList(receipts, row, QStringLiteral("غـيـر نـــقــــدي"),
                              QStringLiteral("نوع دريافتي غير نقدي"));
    row += 2;
    addFigure(receipts, row++, 0, QStringLiteral("جمع كل دريافتي غير نقدي"));
    addFigure(receipts, row++, 0, QStringLiteral("جمع كل دريافتي ها"));

    auto *payments = new QGridLayout;
    payments->addWidget(new QLabel(QStringLiteral("<b>پرداختي ها</b>"), this), 0, 0, 1, 2);
    m_cashPayments =
        addList(payments, 1, QStringLiteral("نــــقــــدي  "), QStringLiteral("نوع پرداختي نقدي"));
    // The same pattern on the payments side: list at 1 and 2, figure at 3, list at 4 and 5,
    // figures at 6 and 7.
    addFigure(payments, 3, 0, QStringLiteral("جمع كل پرداختي نقدي"));
    m_otherPayments = addList(payments, 4, QStringLiteral("غــيــر نـــقـــدي"),
                              QStringLiteral("نوع پرداختي غير نقدي"));
    addFigure(payments, 6, 0, QStringLiteral("جمع كل پرداختي غير نقدي"));
    addFigure(payments, 7, 0, QStringLiteral("جمع كل پرداختي ها"));

    auto *sides = new QHBoxLayout;
    sides->addLayout(receipts, 1);
    sides->addLayout(payments, 1);
    // The foot is a table of framed cells, one caption with its value in each, so no value
    // reads as the next caption's.
    auto *foot = new QGridLayout;
    foot->setHorizontalSpacing(12);
    const QStringList footFigures{QStringLiteral("مانده قبلي"), QStringLiteral("مانده فعلي"),
                                  QStringLiteral("صندوق امروز"),
                                  QStringLiteral("جمع و تعداد چك هاي صندوق")};
    // Four cells in two rows of two: i = 0 goes to (0,0), 1 to (0,1), 2 to (1,0) and 3 to (1,1).
    // Column 2 is left for the buttons.
    for (int i = 0; i < footFigures.size(); ++i)
        addFootCell(foot, i / 2, i % 2, footFigures.at(i));
    auto *printButton = new QPushButton(QStringLiteral("چاپ (F5)"), this);
    // Neither button is an auto default, so Enter in the dialog does not print or close it.
    printButton->setAutoDefault(false);
    connect(printButton, &QPushButton::clicked, this, &CashBookWindow::print);
    foot->addWidget(printButton, 0, 2);
    auto *exit = new QPushButton(QStringLiteral("خـــــروج"), this);
    exit->setAutoDefault(false);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    foot->addWidget(exit, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sides, 1);
    layout->addLayout(foot);
    addWindowKey(this, "ActPrint", QKeySequence(Qt::Key_F5), [this] { print(); });
    m_preview = [this](const ReportDocument &doc) { ReportPreview::show(doc, this); };
    addWindowKey(this, "ActCalculator", QKeySequence(Qt::Key_F7), [this] {
        if (m_context.openCalculator)
            m_context.openCalculator();
    });
    resize(1300, 720);
}

QTableWidget *CashBookWindow::addList(QGridLayout *side, int row, const QString &heading,
                                      const QString &kindTitle)
{
    side->addWidget(new QLabel(heading, this), row, 0, 1, 2);
    // The five columns are row number, date, person, amount and kind; the kind heading also names
    // the list's CSV export.
    auto *list = new QTableWidget(0, 5, this);
    list->setHorizontalHeaderLabels({QStringLiteral("رديف"), QStringLiteral("تاريخ"),
                                     QStringLiteral("نام شخص"), QStringLiteral("مبلغ"), kindTitle});
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->verticalHeader()->hide();
    list->horizontalHeader()->setStretchLastSection(true);
    ColumnFit::install(list);
    GridCsv::install(list, m_context.prompter, kindTitle);
    side->addWidget(list, row + 1, 0, 1, 2);
    side->setRowStretch(row + 1, 1);
    return list;
}

QLabel *CashBookWindow::addFigure(QGridLayout *grid, int row, int column, const QString &caption)
{
    grid->addWidget(new QLabel(caption, this), row, column);
    auto *value = new QLabel(this);
    value->setObjectName(caption);
    grid->addWidget(value, row, column + 1);
    // The caption is the key, and a second figure with the same caption would replace the first in
    // the map. The shown captions are all distinct.
    m_figures.insert(caption, value);
    return value;
}

void CashBookWindow::addFootCell(QGridLayout *grid, int row, int column, const QString &caption)
{
    auto *cell = new QFrame(this);
    cell->setFrameShape(QFrame::Box);
    auto *pair = new QHBoxLayout(cell);
    pair->addWidget(new QLabel(caption + QStringLiteral(" :"), cell));
    pair->addStretch(1);
    auto *value = new QLabel(cell);
    value->setObjectName(caption);
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    // Room for the widest amount, so a growing balance never moves the table.
    value->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(FigureText::widestAmount() +
                                                                QStringLiteral("  (99999)")));
    pair->addWidget(value);
    grid->addWidget(cell, row, column);
    m_figures.insert(caption, value);
}

QLabel *CashBookWindow::figure(const QString &caption) const
{
    return m_figures.value(caption);
}

void CashBookWindow::fill(QTableWidget *list, const QList<CashBook::Line> &lines)
{
    // Rows are numbered from 1. The amount cell holds the formatted text and, under UserRole, the
    // amount's toString form.
    list->setRowCount(lines.size());
    for (int r = 0; r < lines.size(); ++r) {
        const CashBook::Line &l = lines.at(r);
        const QStringList cells{QString::number(r + 1), l.date, l.name, l.amount.format(), l.kind};
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            if (c == 3)
                item->setData(Qt::UserRole, l.amount.toString());
            list->setItem(r, c, item);
        }
    }
}

void CashBookWindow::showBook(const QString &from, const QString &to)
{
    // The range is kept with the book so print produces the range now shown.
    m_book = CashBook::read(m_context.booth->db(), from, to);
    m_from = from;
    m_to = to;
    const CashBook::Book &b = m_book;
    fill(m_cashReceipts, b.cashReceipts);
    fill(m_otherReceipts, b.otherReceipts);
    fill(m_cashPayments, b.cashPayments);
    fill(m_otherPayments, b.otherPayments);
    const QList<QPair<QString, Money>> figures{
        {kReceiptFigures.at(0), b.personsReceipts},
        {kReceiptFigures.at(1), b.cashSales},
        {kReceiptFigures.at(2), b.collectedCheques},
        {kReceiptFigures.at(3), b.transfersIn},
        {kReceiptFigures.at(4), b.otherCashIn},
        {kReceiptFigures.at(5), b.cashIn},
        {QStringLiteral("جمع كل دريافتي غير نقدي"), b.otherIn},
        {QStringLiteral("جمع كل دريافتي ها"), b.allIn()},
        {QStringLiteral("جمع كل پرداختي نقدي"), b.cashOut},
        {QStringLiteral("جمع كل پرداختي غير نقدي"), b.otherOut},
        {QStringLiteral("جمع كل پرداختي ها"), b.allOut()},
        {QStringLiteral("مانده قبلي"), b.before},
        {QStringLiteral("مانده فعلي"), b.after()},
        {QStringLiteral("صندوق امروز"), b.today()}};
    for (const auto &[caption, value] : figures)
        figure(caption)->setText(value.format());
    // Receipts the headings do not name are shown only when there are any.
    const bool others = !b.otherCashIn.isZero();
    figure(kReceiptFigures.at(4))->setVisible(others);
    for (QLabel *label : findChildren<QLabel *>())
        if (label->text() == kReceiptFigures.at(4))
            label->setVisible(others);
    // The cheque sum followed by its count, such as "1,200  (3)".
    figure(QStringLiteral("جمع و تعداد چك هاي صندوق"))
        ->setText(b.chequesInBox.format() + QStringLiteral("  (") +
                  QString::number(b.chequesInBoxCount) + QLatin1Char(')'));
}

void CashBookWindow::print()
{
    // The printout uses the last book shown; before any showBook it has only the default book and
    // empty dates.
    m_preview(CashBook::printout(m_book, m_from, m_to, m_context.workingDateText()));
}

void CashBookWindow::openWith(DateRangeDialog &range)
{
    const QString day = m_context.workingDateText();
    QString fromTyped, toTyped;
    // A cancelled range dialog returns without reading or showing anything.
    if (!range.askFromDay(day, fromTyped, toTyped))
        return;
    QString from, to;
    CashBook::range(fromTyped, toTyped, from, to);
    // The shared ledger is re-read before the book is read and the window runs modally.
    m_context.booth->ledger->requery();
    showBook(from, to);
    exec();
}
