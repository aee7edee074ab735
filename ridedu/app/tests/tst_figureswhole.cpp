/*
 * Opens each figure-showing window over a small year whose amounts run to 13–15 digits, and checks
 * that every figure appears whole. Booth builds the fixture: a buyer and an owner, one consignment
 * waybill with one sale line, cash and cheque receipts, a payment, and a sent load with purchases,
 * then opens the shared data for the day. The data-driven test walks each window's table views and
 * labels, comparing each shown figure with its column or label width in the font it is drawn with.
 * A second test types a fifteen-digit amount into the receipt page's editor and measures it.
 */
#include "accountsreportwindow.h"
#include "balanceswindow.h"
#include "boothdata.h"
#include "boothrules.h"
#include "boothscreen.h"
#include "cashbookwindow.h"
#include "chequecollectionwindow.h"
#include "dailysaleswindow.h"
#include "daterangedialog.h"
#include "dberrors.h"
#include "figuretext.h"
#include "gridlayoutstore.h"
#include "money.h"
#include "prompter.h"
#include "purchaseitemswindow.h"
#include "purchaselineswindow.h"
#include "receiptpagewindow.h"
#include "rowset.h"
#include "sqlexec.h"
#include "statementwindow.h"
#include "testyear.h"
#include "vocabulary.h"
#include "windowcontext.h"
#include "workingdate.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>
#include <functional>
#include <memory>

// A busy booth's amounts run to fifteen digits; every window that shows one shows it whole
// on the booth's 1366×768 screen: never "...423,581,500" for 423,581,500,000.
namespace
{
// The single working day of every row in the fixture; the date range dialog and the rules are
// given it too.
const QString kDay = QStringLiteral("03/09/15");
constexpr int kBuyer = 20;
constexpr int kOwner = 21;
constexpr int kCashBox = 5;

// The fixture's figures: 13 to 15 digits; the buyer's balance comes out negative.
constexpr qint64 kSale = 247565599000000;
constexpr qint64 kCash = 20774795000000;
constexpr qint64 kReceipt = 423581500000000;
constexpr qint64 kCheque = 98765432109876;
constexpr qint64 kPayment = 555444333222111;
constexpr qint64 kPurchase = 30000000000000;
constexpr qint64 kItem = 1744192000000;

// Each test builds a fresh Booth, so windows never see rows left by another case.
struct Booth {
    TestYear year;
    BoothData booth;
    WorkingDate workingDate;
    ScriptedPrompter prompter;
    DateRangeDialog range{[] { return kDay; }};
    WindowContext context;
    int sentLoad = 0;

    Booth()
    {
        booth.connectTo(year.connection());
        workingDate.set(kDay);
        // An empty handler keeps database errors from stopping the run with message boxes; the
        // destructor puts the default back.
        DbErrors::setHandler([](const QSqlError &, const QString &) {});
        run("insert into Person (NoPerson, NameFamily, MoFo) values (?, ?, ?), (?, ?, ?)",
            {kBuyer, QStringLiteral("حسن رضايي فروشنده بازار مركزي"), Vocab::MoFo::Buyer, kOwner,
             QStringLiteral("رضا باغدار"), Vocab::MoFo::Owner});
        run("insert into Kala (CodeKala, Name) values (101, ?)", {QStringLiteral("سيب")});
        run("insert into Barnameh (IdKamiun, DateR, CodeSaheb, NameSaheb, TypeBar) "
            "values (1, ?, ?, ?, ?)",
            {kDay, kOwner, QStringLiteral("رضا باغدار"), Vocab::TypeBar::Consignment});
        // Quantity 10 and weight 100 with a unit price of the cost over 100, so the line's cost is
        // kSale and the cash paid on it is kCash.
        run("insert into Mizan (IdKamiun, DateR, NoBazar, NameKharidar, CodeKala, TypeKala, "
            "Amount, WeighK, Fi, Cost, Takhfif, NaghdPar) values (1, ?, ?, ?, 101, ?, 10, 100, "
            "?, ?, 0, ?)",
            {kDay, kBuyer, QStringLiteral("حسن رضايي فروشنده بازار مركزي"), QStringLiteral("سيب"),
             kSale / 100, kSale, kCash});
        ledger(kBuyer, Vocab::TypePar::CashReceipt, 0, kReceipt, {});
        ledger(kBuyer, Vocab::TypePar::ChequeReceipt, 0, kCheque, Vocab::Pass::NotCleared);
        ledger(kOwner, Vocab::TypePar::CashPayment, kPayment, 0, {});
        run("insert into Bar (TypeBar, CodeSaheb, NameSaheb, DateR) values (?, ?, ?, ?)",
            {Vocab::TypeBar::Bought, kBuyer, QStringLiteral("حسن رضايي فروشنده بازار مركزي"),
             kDay});
        // The Bar row is inserted without IdKamiun, so its key is read back as the largest in the
        // table to hang the purchase line on it.
        sentLoad = SqlExec(booth.db()).scalar(QStringLiteral("select max(IdKamiun) from Bar")).toInt();
        run("insert into Kharid (IdKamiun, DateR, NoBazar, CodeKala, TypeKala, Amount, WeighK, "
            "Fi, Cost) values (?, ?, ?, 101, ?, 10, 100, ?, ?)",
            {sentLoad, kDay, kOwner, QStringLiteral("سيب"), kPurchase / 100, kPurchase});
        run("insert into Kharid (TagPar, DateR, CodeKala, TypeKala, Amount, WeighK, Fi, Cost) "
            "values (1, ?, 101, ?, 10, 100, ?, ?)",
            {kDay, QStringLiteral("سيب"), kItem / 100, kItem});
        // Opened only after every insert, so the shared row sets load the fixture's rows.
        booth.openShared(kDay);
        BoothRules::install(booth, prompter, [] { return kDay; });
        // Positioning on the sent load and on waybill 1 makes the detail row sets hold their
        // purchase and scale lines.
        booth.sentLoads->locate(QStringLiteral("IdKamiun"), sentLoad);
        booth.waybills->locate(QStringLiteral("IdKamiun"), 1);
        // The context is filled only once the data is open and the rules are installed.
        context = {&booth, &workingDate, &prompter, {}, {}};
    }
    ~Booth() { DbErrors::setHandler({}); }
    void run(const char *sql, const QVariantList &params)
    {
        QVERIFY2(SqlExec(booth.db()).run(QString::fromUtf8(sql), params), sql);
    }
    void ledger(int person, const QString &kind, qint64 bed, qint64 bes, const QString &pass)
    {
        QVariantMap row{{QStringLiteral("Datec"), kDay},
                        {QStringLiteral("NoPerson"), person},
                        {QStringLiteral("TypePar"), kind},
                        {QStringLiteral("Bed"), bed},
                        {QStringLiteral("Bes"), bes},
                        {QStringLiteral("HesabNo"), kCashBox}};
        // A non-empty pass state makes the row a cheque, with a number and a due date on the
        // working day.
        if (!pass.isEmpty()) {
            row.insert(QStringLiteral("Pass"), pass);
            row.insert(QStringLiteral("CheckNo"), QStringLiteral("7788990011"));
            row.insert(QStringLiteral("DateCheck"), kDay);
        }
        QVERIFY(SqlExec(booth.db()).insert(QStringLiteral("ParDar"), row));
    }
};

using Opener = std::function<std::unique_ptr<QWidget>(Booth &)>;

// Digits of a shown figure, without separators, sign or marks.
int digitsOf(const QString &text)
{
    // Counts digit characters only, so "-423,581,500,000" gives 12.
    int n = 0;
    for (const QChar c : text)
        n += c.isDigit() ? 1 : 0;
    return n;
}
} // namespace

Q_DECLARE_METATYPE(Opener)

class TestFiguresWhole : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void gridsShowEveryFigureWhole_data();
    void gridsShowEveryFigureWhole();
    void amountEditorShowsEveryDigit();
};

void TestFiguresWhole::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void TestFiguresWhole::gridsShowEveryFigureWhole_data()
{
    // Each row gives a function that builds and fills one window over the fixture.
    QTest::addColumn<Opener>("open");
    // A negative figure is among those shown (balances and statements show a balance without
    // its sign, beside its side word; the accounts report's running balance keeps it).
    QTest::addColumn<bool>("negative");

    // Balances and statements show a balance without its sign, so their rows expect no minus.
    QTest::newRow("balances") << Opener([](Booth &b) {
        auto w = std::make_unique<BalancesWindow>(b.context);
        w->prepare(QString());
        return w;
    }) << false;
    QTest::newRow("person statement") << Opener([](Booth &b) {
        auto w = std::make_unique<StatementWindow>(b.context);
        w->prepare(kBuyer);
        return w;
    }) << false;
    QTest::newRow("accounts report") << Opener([](Booth &b) {
        auto w = std::make_unique<AccountsReportWindow>(b.context);
        w->buildStatement();
        return w;
    }) << true;
    QTest::newRow("cash book") << Opener([](Booth &b) {
        auto w = std::make_unique<CashBookWindow>(b.context);
        w->showBook(kDay, kDay);
        return w;
    }) << false;
    QTest::newRow("daily sales") << Opener([](Booth &b) {
        auto w = std::make_unique<DailySalesWindow>(b.context, &b.range);
        w->showDay(kDay);
        return w;
    }) << false;
    // Purchase lines and purchase items need no call after construction to show their figures.
    QTest::newRow("purchase lines") << Opener([](Booth &b) {
        return std::make_unique<PurchaseLinesWindow>(b.context, &b.range);
    }) << false;
    QTest::newRow("purchase items") << Opener([](Booth &b) {
        return std::make_unique<PurchaseItemsWindow>(b.context);
    }) << false;
    QTest::newRow("cheque collection") << Opener([](Booth &b) {
        auto w = std::make_unique<ChequeCollectionWindow>(b.context);
        w->prepare();
        return w;
    }) << false;
    QTest::newRow("receipt page") << Opener([](Booth &b) {
        auto w = std::make_unique<ReceiptPageWindow>(b.context);
        w->startPage();
        w->choosePerson(kBuyer);
        return w;
    }) << false;
}

// Each grid cell that holds a figure shows exactly the formatted figure and its column is
// wide enough for it in the grid's own fonts; each label of a figure has its whole width.
void TestFiguresWhole::gridsShowEveryFigureWhole()
{
    QFETCH(Opener, open);
    QFETCH(bool, negative);
    Booth b;
    // The window is shown and exposed before measuring, so column widths and label sizes are
    // final.
    std::unique_ptr<QWidget> window = open(b);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect screen = window->screen()->availableGeometry();
    // The test runner's screen must be the booth's size, or the fit check below would prove
    // nothing.
    QCOMPARE(screen.width(), BoothScreen::Width);
    QVERIFY2(window->frameGeometry().width() <= screen.width() &&
                 window->frameGeometry().height() <= screen.height(),
             qPrintable(QStringLiteral("%1×%2").arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())));

    int widest = 0;
    bool negativeSeen = false;
    QStringList cut;
    for (QTableView *view : window->findChildren<QTableView *>()) {
        const QAbstractItemModel *model = view->model();
        if (!model)
            continue;
        auto *delegate = qobject_cast<GridColumnStyleDelegate *>(view->itemDelegate());
        for (int c = 0; c < model->columnCount(); ++c) {
            if (view->isColumnHidden(c))
                continue;
            // Only the first 40 rows are checked per column, enough for this fixture's rows.
            for (int r = 0; r < qMin(model->rowCount(), 40); ++r) {
                const QModelIndex index = model->index(r, c);
                const QString text = index.data().toString();
                if (!FigureText::isFigure(text))
                    continue;
                widest = qMax(widest, digitsOf(text));
                negativeSeen = negativeSeen || text.contains(QLatin1Char('-'));
                // A font given by the cell wins over the column's font, since that is what the
                // cell is drawn with.
                const QFont font = index.data(Qt::FontRole).isValid()
                                       ? index.data(Qt::FontRole).value<QFont>()
                                       : GridLayoutStore::columnFont(view, c);
                const int needed = QFontMetrics(font).horizontalAdvance(text);
                // A cell counts as cut when the grid lacks the column-style delegate, when the
                // delegate would draw text other than the figure (for example elided), or when the
                // column is narrower than the text.
                if (!delegate || delegate->shownText(index) != text ||
                    view->columnWidth(c) < needed)
                    cut << QStringLiteral("%1/%2: %3 in %4 px")
                               .arg(view->objectName(),
                                    model->headerData(c, Qt::Horizontal).toString(), text)
                               .arg(view->columnWidth(c));
            }
        }
    }
    for (QLabel *label : window->findChildren<QLabel *>()) {
        // Hidden labels and labels without a figure are skipped; visible ones must be at least as
        // wide as their text.
        if (!label->isVisible() || !FigureText::isFigure(label->text()))
            continue;
        widest = qMax(widest, digitsOf(label->text()));
        if (label->width() < label->fontMetrics().horizontalAdvance(label->text()))
            cut << QStringLiteral("label %1: %2 in %3 px")
                       .arg(label->objectName(), label->text())
                       .arg(label->width());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char('\n'))));
    // At least 13 digits must have been seen, so a window that showed none of the fixture's
    // figures cannot pass.
    QVERIFY2(widest >= 13, qPrintable(QString::number(widest)));
    // Only the accounts report must show a minus, from its running balance.
    if (negative)
        QVERIFY(negativeSeen);
}

// Fifteen digits typed into the receipt page's amount show whole while typed, separators and
// all; the editor once showed the last eleven.
void TestFiguresWhole::amountEditorShowsEveryDigit()
{
    Booth b;
    ReceiptPageWindow w(b.context);
    w.startPage();
    QVERIFY(w.choosePerson(kBuyer));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *grid = w.findChild<QTableView *>(QStringLiteral("grid"));
    QVERIFY(grid);
    const int row = 0;
    int amount = -1;
    // The amount column is found by its field name, Bes, not by its position or caption.
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal, GridFieldRole).toString() ==
            QLatin1String("Bes"))
            amount = c;
    QVERIFY(amount >= 0);
    grid->setCurrentIndex(grid->model()->index(row, amount));
    grid->edit(grid->currentIndex());
    // A delegate's editor need not be an index widget, so the viewport's children are searched as
    // well.
    auto *editor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
    if (!editor)
        editor = grid->viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    // kPayment is 15 digits, the longest figure in the fixture, in the same format the grid uses.
    const QString typed = Money::fromRials(kPayment).format();
    editor->setText(typed);
    // Four pixels are allowed on top of the text width for the editor's frame and margins.
    QVERIFY2(editor->width() >= editor->fontMetrics().horizontalAdvance(typed) + 4,
             qPrintable(QString::number(editor->width())));
    // The whole editor must lie inside the visible part of the grid, not be cut by its edge.
    QVERIFY(grid->viewport()->rect().contains(editor->geometry()));
}

BOOTH_SCREEN_TEST_MAIN(TestFiguresWhole)
#include "tst_figureswhole.moc"
