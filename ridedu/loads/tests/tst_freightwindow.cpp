/*
 * Drives FreightWindow with real key presses over a test year. The Booth fixture connects
 * BoothData and opens its shared data for the working date. It then inserts one Barnameh row with
 * 2 500 000 freight and 120 000 other costs, makes that row current, and builds the window from a
 * WindowContext. The context points at the booth, the working date and a ScriptedPrompter that
 * records what the window shows. open() must run before any key is sent, because keys go to the
 * focused widget of the active window. The tests cover the freight row that must be saved first,
 * Enter moving across the grid's columns, and a new row taking the working date.
 */
#include "boothdata.h"
#include "freightpayments.h"
#include "freightwindow.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "workingdate.h"

#include <QApplication>
#include <QLabel>
#include <QTableView>
#include <QtTest>

namespace
{
const QString kWorkingDate = QStringLiteral("03/09/15");
const QString kLoadDate = QStringLiteral("03/09/11");

// The freight window opened on a load of 2 500 000 freight with no payments yet.
struct Booth {
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    WorkingDate workingDate;
    std::unique_ptr<FreightWindow> window;
    Booth()
    {
        booth.connectTo(year.connection());
        booth.openShared(kWorkingDate);
        workingDate.set(kWorkingDate);
        SqlExec(booth.db())
            .run(QStringLiteral("insert into Barnameh (DateR, Keraye, AnotherCost) "
                                "values (?, 2500000, 120000)"),
                 {kLoadDate});
        // Clearing the filter and requerying lets the waybill set see the row just inserted;
        // first() makes it current, so the window's labels show its amounts.
        booth.waybills->setFilter(QString());
        booth.waybills->requery();
        booth.waybills->first();
        WindowContext context;
        context.booth = &booth;
        context.workingDate = &workingDate;
        context.prompter = &prompter;
        window = std::make_unique<FreightWindow>(context);
    }
    // If prepare() fails, the window is never shown and the test fails at its first check.
    bool open()
    {
        if (!window->prepare())
            return false;
        window->show();
        return QTest::qWaitForWindowActive(window.get());
    }
    RowSet &rows() { return *window->payments()->rows(); }
    QWidget *focus() const { return QApplication::focusWidget(); }
    // The first key opens the cell's editor, which takes the following ones.
    void type(const QString &text)
    {
        for (const QChar ch : text)
            QTest::keyClicks(focus(), QString(ch));
    }
    // The grid's current column. The tests use columns 0 to 3, and column 3 is the comment.
    int column() const { return window->m_grid->currentIndex().column(); }
    // Counts the ParDar rows with NoPerson -5, which is how these tests tell whether a payment was
    // written.
    int stored()
    {
        return SqlExec(booth.db())
            .scalar(QStringLiteral("select count(*) from ParDar where NoPerson = -5"))
            .toInt();
    }
};
} // namespace

class TestFreightWindow : public QObject
{
    Q_OBJECT
private slots:
    void firstRowIsTheFreightAndMustBeSaved();
    void enterWalksTheColumns_data();
    void enterWalksTheColumns();
    void newRowTakesWorkingDateWhenDateLeftBlank();
};

void TestFreightWindow::firstRowIsTheFreightAndMustBeSaved()
{
    Booth b;
    QVERIFY(b.open());
    // Amounts are shown with thousands separators: 2500000 becomes "2,500,000".
    QCOMPARE(b.window->m_freightLabel->text(), QStringLiteral("2,500,000"));
    QCOMPARE(b.window->m_otherCostsLabel->text(), QStringLiteral("120,000"));
    QCOMPARE(b.rows().state(), RowSet::State::Insert);
    QCOMPARE(b.rows().money(QStringLiteral("Bed")), Money::fromRials(2500000));
    QCOMPARE(b.rows().integer(QStringLiteral("HesabNo")), 5);
    QCOMPARE(b.rows().text(QStringLiteral("Datec")), kLoadDate);
    // The cursor starts on the comment column, and nothing is stored until the clerk saves.
    QCOMPARE(b.column(), 3); // the comment
    QCOMPARE(b.stored(), 0);

    // Esc while the freight row is unsaved keeps the window open and makes the prompter show the
    // fixed message below.
    QTest::keyClick(b.focus(), Qt::Key_Escape);
    QVERIFY(b.window->isVisible());
    QCOMPARE(b.prompter.lastText(), QStringLiteral("!ابتدا اطلاعات اين رديف را ثبت كنيد"));

    // The typed text goes into the comment cell, and F2 posts the row: the set returns to Browse
    // with one stored payment.
    b.type(QStringLiteral("driver 7"));
    QTest::keyClick(b.focus(), Qt::Key_F2);
    QCOMPARE(b.rows().state(), RowSet::State::Browse);
    QCOMPARE(b.stored(), 1);
    QCOMPARE(SqlExec(b.booth.db())
                 .scalar(QStringLiteral("select Comment from ParDar where NoPerson = -5"))
                 .toString(),
             QStringLiteral("driver 7"));
    // Once the row is saved, Esc closes the window.
    QTest::keyClick(b.focus(), Qt::Key_Escape);
    QVERIFY(!b.window->isVisible());
}

// Each row gives a starting column, the modifiers held with Return, and the column expected
// afterwards. Plain Return moves 1 to 2 and wraps from the last column, 3, to 0; Ctrl or Shift
// sends the cursor to column 0.
void TestFreightWindow::enterWalksTheColumns_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");
    QTest::newRow("Enter") << 1 << int(Qt::NoModifier) << 2;
    QTest::newRow("Ctrl+Enter") << 1 << int(Qt::ControlModifier) << 0;
    QTest::newRow("Shift+Enter") << 2 << int(Qt::ShiftModifier) << 0;
    QTest::newRow("Enter on the last column") << 3 << int(Qt::NoModifier) << 0;
}

void TestFreightWindow::enterWalksTheColumns()
{
    QFETCH(int, from);
    QFETCH(int, modifiers);
    QFETCH(int, to);
    Booth b;
    QVERIFY(b.open());
    b.window->m_grid->setCurrentIndex(b.window->m_grid->model()->index(0, from));
    // Modifiers are fetched as an int and turned back into KeyboardModifiers here.
    QTest::keyClick(b.window->m_grid, Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(b.column(), to);
}

void TestFreightWindow::newRowTakesWorkingDateWhenDateLeftBlank()
{
    Booth b;
    QVERIFY(b.open());
    // Ctrl+Q drops the prefilled freight row without storing it, leaving an empty set in Browse.
    QTest::keyClick(b.focus(), Qt::Key_Q, Qt::ControlModifier);
    QCOMPARE(b.rows().state(), RowSet::State::Browse);
    QCOMPARE(b.rows().count(), 0);
    // Down on the empty grid starts a new row in Insert, with the cursor on the date column.
    QTest::keyClick(b.window->m_grid, Qt::Key_Down);
    QCOMPARE(b.rows().state(), RowSet::State::Insert);
    QCOMPARE(b.column(), 0);
    // Return over the blank date fills in the working date, 03/09/15, not the load date.
    QTest::keyClick(b.window->m_grid, Qt::Key_Return);
    QCOMPARE(b.rows().text(QStringLiteral("Datec")), kWorkingDate);
    // 75000 goes into the next column; Return leaves the cell and F2 saves, so Bed reads back
    // 75000.
    b.type(QStringLiteral("75000"));
    QTest::keyClick(b.focus(), Qt::Key_Return);
    QTest::keyClick(b.focus(), Qt::Key_F2);
    QCOMPARE(SqlExec(b.booth.db())
                 .scalar(QStringLiteral("select Bed from ParDar where NoPerson = -5"))
                 .toInt(),
             75000);
    // Ctrl+Del removes the row at once, without a question.
    QTest::keyClick(b.focus(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(b.stored(), 0);
    // The prompter recorded no messages, so the delete asked nothing.
    QVERIFY(b.prompter.messages().isEmpty());
}

QTEST_MAIN(TestFreightWindow)
#include "tst_freightwindow.moc"
