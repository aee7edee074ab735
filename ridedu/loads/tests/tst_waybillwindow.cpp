/*
 * Drives the waybill window as a clerk would, by key presses and clicks, over a fresh year's
 * database. A Booth builds the shared data module, a working date, a scripted prompter and a
 * date-range dialog, and passes them to the window through a WindowContext. open() shows the
 * window and waits until it is active, so key clicks reach the focused widget. Tests type cells in
 * turn and use the function keys and shortcuts for saving, filtering, settlement and deletion.
 * They then check the register's state and rows, the stored Barnameh rows, the totals labels and
 * the prompts; rows added by SQL are brought in with requery.
 */
#include "boothdata.h"
#include "columnfilterrow.h"
#include "daterangedialog.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "waybilltext.h"
#include "waybillwindow.h"
#include "workingdate.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace
{
// Shared by the working date, the date-range dialog's default and the window's base filter.
const QString kWorkingDate = QStringLiteral("03/09/15");

// The waybill window over a fresh year, shown and active as the clerk has it.
struct Booth {
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    WorkingDate workingDate;
    // The dialog gets the working date through a callback, here always the fixed date.
    DateRangeDialog dateRange{[] { return kWorkingDate; }};
    // Built in the constructor after the data module is open, since the context points at booth.
    std::unique_ptr<WaybillWindow> window;
    Booth()
    {
        booth.connectTo(year.connection());
        booth.openShared(kWorkingDate);
        // Set before the window is built, so its base filter starts from this day.
        workingDate.set(kWorkingDate);
        WindowContext context;
        context.booth = &booth;
        context.workingDate = &workingDate;
        context.prompter = &prompter;
        window = std::make_unique<WaybillWindow>(context, &dateRange);
    }
    bool open()
    {
        window->show();
        // Key clicks go to the focused widget, so a test stops early if the window never becomes
        // active.
        return QTest::qWaitForWindowActive(window.get());
    }
    QTableView *grid() const { return window->m_grid; }
    // Read again on every call, since the focus moves between the grid and cell editors.
    QWidget *focus() const { return QApplication::focusWidget(); }
    RowSet &rows() { return *booth.waybills; }
    QVariant scalar(const QString &q, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).scalar(q, p);
    }
    int addPerson(const QString &name)
    {
        SqlExec(booth.db())
            .run(QStringLiteral("insert into Person (NameFamily) values (?)"), {name});
        // Refreshes booth.persons so it includes the person just inserted.
        booth.persons->requery();
        return scalar(QStringLiteral("select max(NoPerson) from Person")).toInt();
    }
    void addWaybill(int owner, const QString &name, const QString &date, qint64 sumForosh,
                    double weighC)
    {
        // Inserted straight into the table as Consignment, without the rules; callers requery the
        // register when they need to see the row.
        SqlExec(booth.db())
            .run(QStringLiteral("insert into Barnameh (CodeSaheb, NameSaheb, DateR, SumForosh, "
                                "WeighC, TypeBar) values (?, ?, ?, ?, ?, ?)"),
                 {owner, name, date, sumForosh, weighC, Vocab::TypeBar::Consignment});
    }
    // Types a cell's text where the cursor is, then Enter.
    void typeCell(const QString &text, Qt::KeyboardModifiers enterModifiers = Qt::NoModifier)
    {
        // Sends one character per click, each to the widget focused at that moment, so the first
        // key can open an editor and the rest land in it.
        for (const QChar ch : text)
            QTest::keyClicks(focus(), QString(ch));
        // Enter commits the cell; with Control it moves back instead, as the Ctrl+Enter test
        // shows.
        QTest::keyClick(focus(), Qt::Key_Return, enterModifiers);
    }
    QString currentField() const
    {
        // The field name of the current column is read from the header data at Qt::UserRole + 1.
        return grid()
            ->model()
            ->headerData(grid()->currentIndex().column(), Qt::Horizontal, Qt::UserRole + 1)
            .toString();
    }
    QString total(const char *field) const
    {
        // The totals labels are named Sum_ followed by the field name exactly as given.
        return window->findChild<QLabel *>(QStringLiteral("Sum_") + QLatin1String(field))->text();
    }
};
} // namespace

class TestWaybillWindow : public QObject
{
    Q_OBJECT
private slots:
    void typeWaybillByKeys();
    void ctrlEnterGoesBackWithoutDerivation();
    void closingDiscardsRowWithoutOwner();
    void unsettledAfterDateRange();
    void filterRowNarrowsRegisterAndTotals();
    void pickModeEnterPicks();
    void deleteAsksFirst();
    void editingRereadsOncePerActivation();
    void restrictedUserAndLaterWindows();
    void settledRowsStayReadable_data();
    void settledRowsStayReadable();
};

void TestWaybillWindow::typeWaybillByKeys()
{
    Booth b;
    const int owner = b.addPerson(QStringLiteral("حسن كريمي"));
    SqlExec(b.booth.db())
        .run(QStringLiteral("insert into Kala (Name) values (?)"), {QStringLiteral("سيب")});
    const int kala = b.scalar(QStringLiteral("select max(CodeKala) from Kala")).toInt();
    QVERIFY(b.open());

    // Insert starts a new row in insert state, with the cursor on IdKamiun.
    QTest::keyClick(b.focus(), Qt::Key_Insert);
    QCOMPARE(b.rows().state(), RowSet::State::Insert);
    QCOMPARE(b.currentField(), QStringLiteral("IdKamiun"));
    // IdKamiun is passed with a bare Enter.
    QTest::keyClick(b.focus(), Qt::Key_Return);
    b.typeCell(QStringLiteral("7")); // IdPage
    // A type code turns into its text as soon as the cell is left.
    b.typeCell(QStringLiteral("2")); // TypeBar as a code
    QCOMPARE(b.rows().text(QStringLiteral("TypeBar")), Vocab::TypeBar::Bought);
    b.typeCell(QStringLiteral("12-345"));       // NoMachin
    QTest::keyClick(b.focus(), Qt::Key_Return); // NoBarname left empty
    QTest::keyClick(b.focus(), Qt::Key_Return); // DateR left empty: the working date
    QCOMPARE(b.rows().text(QStringLiteral("DateR")), kWorkingDate);
    // After the date the cursor lands on CodeSaheb.
    QCOMPARE(b.currentField(), QStringLiteral("CodeSaheb"));
    b.typeCell(QString::number(owner));
    // Entering the owner's code fills NameSaheb with that person's name.
    QCOMPARE(b.rows().text(QStringLiteral("NameSaheb")), QStringLiteral("حسن كريمي"));
    QTest::keyClick(b.focus(), Qt::Key_Return); // NameSaheb as found
    b.typeCell(QString::number(kala));          // TypeKAla by code
    QCOMPARE(b.rows().text(QStringLiteral("TypeKAla")), QStringLiteral("سيب"));
    b.typeCell(QStringLiteral("200"));   // Tedad
    b.typeCell(QStringLiteral("10000")); // WeighC
    b.typeCell(QStringLiteral("9700"));  // WeighM
    // 850 per kilogram × a gross weight of 10000 = 8,500,000, which replaces the rate once Keraye
    // is left.
    b.typeCell(QStringLiteral("850"));   // Keraye per kilogram
    QCOMPARE(b.rows().money(QStringLiteral("Keraye")), Money::fromRials(8500000));
    // Two Enters then pass AnotherCost and the next cell, reaching Fi.
    QCOMPARE(b.currentField(), QStringLiteral("AnotherCost"));
    QTest::keyClick(b.focus(), Qt::Key_Return);
    QTest::keyClick(b.focus(), Qt::Key_Return);
    b.typeCell(QStringLiteral("12000.5")); // Fi of a bought load
    // The purchase total of a bought load is Fi times the net weight of 9700.
    QCOMPARE(b.rows().money(QStringLiteral("SafiCost")), Money::fromDouble(12000.5 * 9700));
    // F2 saves the row.
    QTest::keyClick(b.focus(), Qt::Key_F2);

    QCOMPARE(b.rows().state(), RowSet::State::Browse);
    // No prompt may appear; on failure the joined prompt texts are printed.
    QVERIFY2(b.prompter.messages().isEmpty(), qPrintable(b.prompter.texts().join('|')));
    QCOMPARE(b.scalar(QStringLiteral("select count(*) from Barnameh")).toInt(), 1);
    // The stored Fi is whole: 12000.5 rounds half to even to 12000.
    QCOMPARE(b.scalar(QStringLiteral("select Fi from Barnameh")).toDouble(), 12000.0);
    QCOMPARE(b.scalar(QStringLiteral("select NoMachin from Barnameh")).toString(),
             QStringLiteral("12-345"));
    QCOMPARE(b.scalar(QStringLiteral("select IdPage from Barnameh")).toInt(), 7);
    // The Tedad total label shows the one saved row.
    QCOMPARE(b.total("Tedad"), QStringLiteral("200"));
}

void TestWaybillWindow::ctrlEnterGoesBackWithoutDerivation()
{
    Booth b;
    QVERIFY(b.open());
    QTest::keyClick(b.focus(), Qt::Key_Insert);
    // Column 10 is where the gross weight is typed; Enter there moves on to WeighM.
    const int gross = b.window->findChild<QTableView *>()->model()->columnCount() > 0 ? 10 : -1;
    b.grid()->setCurrentIndex(b.grid()->model()->index(b.rows().currentIndex(), gross));
    b.typeCell(QStringLiteral("1000"));
    QCOMPARE(b.currentField(), QStringLiteral("WeighM"));
    // Ctrl+Enter goes back to WeighC without the net-above-gross check, so no prompt appears.
    b.typeCell(QStringLiteral("1200"), Qt::ControlModifier); // above gross, but going back
    QCOMPARE(b.currentField(), QStringLiteral("WeighC"));
    QVERIFY(b.prompter.messages().isEmpty());
    // Enter on WeighC moves forward to WeighM again.
    QTest::keyClick(b.focus(), Qt::Key_Return);
    QTest::keyClick(b.focus(), Qt::Key_Return); // leaving the net weight warns
    QCOMPARE(b.prompter.lastText(), WaybillText::NetAboveGross);
    // The warning keeps the cursor on WeighM and leaves 1200 as typed.
    QCOMPARE(b.currentField(), QStringLiteral("WeighM"));
    QCOMPARE(b.rows().number(QStringLiteral("WeighM")), 1200.0);
}

void TestWaybillWindow::closingDiscardsRowWithoutOwner()
{
    Booth b;
    QVERIFY(b.open());
    QTest::keyClick(b.focus(), Qt::Key_Insert);
    // The first cell is left empty and 5 goes into the next one, so CodeSaheb stays empty.
    b.typeCell(QString());
    b.typeCell(QStringLiteral("5"));
    // Escape closes the window; a row without an owner is dropped silently and the register goes
    // back to browsing.
    QTest::keyClick(b.focus(), Qt::Key_Escape);
    QVERIFY(!b.window->isVisible());
    QVERIFY(b.prompter.messages().isEmpty());
    QCOMPARE(b.rows().state(), RowSet::State::Browse);
    QCOMPARE(b.scalar(QStringLiteral("select count(*) from Barnameh")).toInt(), 0);
}

void TestWaybillWindow::unsettledAfterDateRange()
{
    Booth b;
    const int owner = b.addPerson(QStringLiteral("رضا"));
    // Two loads fall inside the range set below, one of them settled with SumForosh 5000; the
    // third load is dated a month earlier.
    b.addWaybill(owner, QStringLiteral("رضا"), QStringLiteral("03/09/01"), 0, 100);
    b.addWaybill(owner, QStringLiteral("رضا"), QStringLiteral("03/09/02"), 5000, 200);
    b.addWaybill(owner, QStringLiteral("رضا"), QStringLiteral("03/08/01"), 0, 400);
    QVERIFY(b.open());
    // Opened on the working date, the window shows none of these loads.
    QCOMPARE(b.rows().count(), 0);

    b.dateRange.setRange(QStringLiteral("03/09/01"), QStringLiteral("03/09/10"));
    // The zero-delay timer accepts the dialog once the event loop runs after Ctrl+A, so no clerk
    // is needed.
    QTimer::singleShot(0, &b.dateRange, [&b] { b.dateRange.accept(); });
    QTest::keyClick(b.focus(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(b.rows().count(), 2);
    // 100 + 200 within the range.
    QCOMPARE(b.total("weighc"), QStringLiteral("300"));

    b.window->activateWindow(); // the offscreen platform does not hand the focus back itself
    QVERIFY(QTest::qWaitForWindowActive(b.window.get()));
    // F12 chooses the unsettled option and keeps the date range, so only the load with SumForosh 0
    // remains.
    QTest::keyClick(b.focus(), Qt::Key_F12);
    QVERIFY(b.window->m_unsettledOption->isChecked());
    QCOMPARE(b.rows().count(), 1);
    QCOMPARE(b.rows().text(QStringLiteral("DateR")), QStringLiteral("03/09/01"));
    QCOMPARE(b.total("weighc"), QStringLiteral("100"));

    // The All and Settled options apply to the same range.
    b.window->m_allOption->click();
    QCOMPARE(b.rows().count(), 2);
    b.window->m_settledOption->click();
    QCOMPARE(b.rows().count(), 1);
    QCOMPARE(b.rows().text(QStringLiteral("DateR")), QStringLiteral("03/09/02"));
}

void TestWaybillWindow::filterRowNarrowsRegisterAndTotals()
{
    Booth b;
    const int reza = b.addPerson(QStringLiteral("رضا"));
    const int ali = b.addPerson(QStringLiteral("علي"));
    // Two loads on the working date and one of 999 on another day.
    b.addWaybill(reza, QStringLiteral("رضا"), kWorkingDate, 0, 100);
    b.addWaybill(ali, QStringLiteral("علي"), kWorkingDate, 0, 250);
    b.addWaybill(ali, QStringLiteral("علي"), QStringLiteral("03/01/01"), 0, 999);
    // The register and totals are refreshed here because the rows came in by SQL.
    b.rows().requery();
    b.booth.rebuildWaybillTotals(b.rows().filter());
    QVERIFY(b.open());
    QCOMPARE(b.rows().count(), 2);

    // F4 shows the filter row and changes the filter action's text.
    QTest::keyClick(b.focus(), Qt::Key_F4);
    QVERIFY(b.window->filterRowOn());
    QCOMPARE(b.window->action(QStringLiteral("ActFilter"))->text(), QStringLiteral("حذف كليد"));
    auto *names = b.window->findChild<QComboBox *>(QStringLiteral("ColumnFilter7"));
    QVERIFY(names);
    // The name must be found past the combo's first entry.
    const int at = names->findText(QStringLiteral("علي"));
    QVERIFY(at > 0);
    names->setCurrentIndex(at);
    // Setting the index alone does not filter; activated is emitted as a clerk's choice would emit
    // it.
    emit names->activated(at);
    QCOMPARE(b.rows().count(), 1);
    QCOMPARE(b.total("weighc"), QStringLiteral("250"));
    // The column filter is added to the working-date filter rather than replacing it.
    QVERIFY(b.rows().filter().contains(QStringLiteral("DateR='03/09/15'")));

    // F4 again hides the row and drops the column filter: both loads, 100 + 250 = 350.
    QTest::keyClick(b.focus(), Qt::Key_F4);
    QVERIFY(!b.window->filterRowOn());
    QCOMPARE(b.rows().count(), 2);
    QCOMPARE(b.total("weighc"), QStringLiteral("350"));

    // A new working date removes the row and starts the filters from that day.
    QTest::keyClick(b.focus(), Qt::Key_F4);
    // The data module and the working date both move to the new day, and the window reacts by
    // hiding the filter row.
    b.booth.applyWorkingDate(QStringLiteral("03/01/01"));
    b.workingDate.set(QStringLiteral("03/01/01"));
    QVERIFY(!b.window->filterRowOn());
    QCOMPARE(b.window->baseFilter(), QStringLiteral("DateR='03/01/01'"));
    QCOMPARE(b.rows().count(), 1);
    QCOMPARE(b.total("weighc"), QStringLiteral("999"));
}

void TestWaybillWindow::pickModeEnterPicks()
{
    Booth b;
    const int reza = b.addPerson(QStringLiteral("رضا"));
    b.addWaybill(reza, QStringLiteral("رضا"), kWorkingDate, 0, 100);
    b.rows().requery();
    // Pick mode is set before the window opens.
    b.window->setPickMode(true);
    QVERIFY(b.open());
    // Enter on the grid picks the current row and closes the window, leaving the register on that
    // row.
    QTest::keyClick(b.grid(), Qt::Key_Return);
    QVERIFY(b.window->picked());
    QVERIFY(!b.window->isVisible());
    QCOMPARE(b.rows().value(QStringLiteral("CodeSaheb")).toInt(), reza);
}

void TestWaybillWindow::deleteAsksFirst()
{
    Booth b;
    const int reza = b.addPerson(QStringLiteral("رضا"));
    b.addWaybill(reza, QStringLiteral("رضا"), kWorkingDate, 0, 100);
    b.rows().requery();
    QVERIFY(b.open());
    // The prompter's default answer refuses the deletion, so the load stays.
    QTest::keyClick(b.focus(), Qt::Key_Delete, Qt::ControlModifier); // No is preselected
    QCOMPARE(b.prompter.lastText(), WaybillText::DeleteQuestion);
    QCOMPARE(b.rows().count(), 1);
    // The next question is answered Yes.
    b.prompter.queueAnswer(Prompter::Yes);
    QTest::keyClick(b.focus(), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(b.prompter.lastText(), WaybillText::Deleted);
    QCOMPARE(b.rows().count(), 0);
}

void TestWaybillWindow::editingRereadsOncePerActivation()
{
    Booth b;
    const int reza = b.addPerson(QStringLiteral("رضا"));
    b.addWaybill(reza, QStringLiteral("رضا"), kWorkingDate, 0, 100);
    b.rows().requery();
    QVERIFY(b.open());
    // Another workstation changes the load meanwhile; the first edit sees it.
    SqlExec(b.booth.db()).run(QStringLiteral("update Barnameh set Comment = 'x'"));
    // Column 9 is the Tedad cell.
    b.grid()->setCurrentIndex(b.grid()->model()->index(0, 9));
    // Typing starts an edit. The first edit after activation reads the row again and brings in the
    // Comment changed by SQL.
    b.typeCell(QStringLiteral("50"));
    QCOMPARE(b.rows().state(), RowSet::State::Edit);
    QCOMPARE(b.rows().text(QStringLiteral("Comment")), QStringLiteral("x"));
    QCOMPARE(b.rows().integer(QStringLiteral("Tedad")), 50);
    QTest::keyClick(b.focus(), Qt::Key_F2);
    QCOMPARE(b.scalar(QStringLiteral("select Tedad from Barnameh")).toInt(), 50);

    SqlExec(b.booth.db()).run(QStringLiteral("update Barnameh set Comment = 'y'"));
    // A second edit in the same activation is not read again.
    b.grid()->setCurrentIndex(b.grid()->model()->index(0, 9));
    b.typeCell(QStringLiteral("60"));
    QCOMPARE(b.rows().text(QStringLiteral("Comment")), QStringLiteral("x")); // not re-read again
    // The save finds the row another desk changed: nothing is written, and the row is read
    // again with the typed pieces kept; saving once more stores them.
    QTest::keyClick(b.focus(), Qt::Key_F2);
    QCOMPARE(b.scalar(QStringLiteral("select Tedad from Barnameh")).toInt(), 50);
    QCOMPARE(b.rows().text(QStringLiteral("Comment")), QStringLiteral("y"));
    QCOMPARE(b.rows().integer(QStringLiteral("Tedad")), 60);
    // The second F2 writes the typed 60 and keeps the re-read Comment.
    QTest::keyClick(b.focus(), Qt::Key_F2);
    QCOMPARE(b.scalar(QStringLiteral("select Tedad from Barnameh")).toInt(), 60);
    QCOMPARE(b.scalar(QStringLiteral("select Comment from Barnameh")).toString(),
             QStringLiteral("y"));
}

void TestWaybillWindow::restrictedUserAndLaterWindows()
{
    Booth b;
    int settled = 0;
    // Replaces the window's Settlement action with a counter.
    b.window->setAction(QStringLiteral("Settlement"), [&settled] { ++settled; });
    // As a restricted user, F9 does not show the totals and Ctrl+S does not run settlement.
    b.window->setRestrictedUser(true);
    QVERIFY(b.open());
    QTest::keyClick(b.focus(), Qt::Key_F9);
    QVERIFY(!b.window->totalsVisible());
    // F8 with no waybill in the register prompts EnterWaybillFirst.
    QTest::keyClick(b.focus(), Qt::Key_F8);
    QCOMPARE(b.prompter.lastText(), WaybillText::EnterWaybillFirst);

    const int reza = b.addPerson(QStringLiteral("رضا"));
    b.addWaybill(reza, QStringLiteral("رضا"), kWorkingDate, 0, 100);
    b.rows().requery();
    // Ignored while the user is restricted, so the counter stays at 0.
    QTest::keyClick(b.focus(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(settled, 0);
    // Lifting the restriction takes effect without reopening the window.
    b.window->setRestrictedUser(false);
    QTest::keyClick(b.focus(), Qt::Key_F9);
    QVERIFY(b.window->totalsVisible());
    QTest::keyClick(b.focus(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(settled, 1);
    // The print-register action stays disabled in this setup.
    QVERIFY(!b.window->action(QStringLiteral("ActPrintRegister"))->isEnabled());
}

void TestWaybillWindow::settledRowsStayReadable_data()
{
    // Each row gives SumForosh, the commission, the expected text colour (invalid for none) and
    // whether the background is dark.
    QTest::addColumn<qint64>("sumForosh");
    QTest::addColumn<qint64>("commission");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("darkGround");
    QTest::newRow("unsettled") << qint64(0) << qint64(0) << QColor() << false;
    // Settled with no commission: white text on a dark background.
    QTest::newRow("settled, no commission")
        << qint64(900) << qint64(0) << QColor(Qt::white) << true;
    // A positive commission gives blue text and a negative one red, both on a light background.
    QTest::newRow("profit") << qint64(900) << qint64(50) << QColor(Qt::blue) << false;
    QTest::newRow("loss") << qint64(900) << qint64(-50) << QColor(Qt::red) << false;
}

void TestWaybillWindow::settledRowsStayReadable()
{
    QFETCH(qint64, sumForosh);
    QFETCH(qint64, commission);
    QFETCH(QColor, text);
    QFETCH(bool, darkGround);
    Booth b;
    const int owner = b.addPerson(QStringLiteral("حسن كريمي"));
    b.addWaybill(owner, QStringLiteral("حسن كريمي"), kWorkingDate, sumForosh, 1000);
    SqlExec(b.booth.db()).run(QStringLiteral("update Barnameh set KomisiunCost = ?"), {commission});
    b.rows().requery();
    // The first cell of the only row; colours are read from the model's roles, so the window need
    // not be shown.
    const QModelIndex cell = b.grid()->model()->index(0, 0);
    const QVariant fg = cell.data(Qt::ForegroundRole);
    QCOMPARE(fg.isValid() ? fg.value<QBrush>().color() : QColor(), text);
    const QVariant bg = cell.data(Qt::BackgroundRole);
    // Dark means an HSL lightness below 128 on Qt's 0–255 scale; a missing background counts as
    // not dark.
    QCOMPARE(bg.isValid() && bg.value<QBrush>().color().lightness() < 128, darkGround);
}

// QTEST_MAIN builds the QApplication that the window needs.
QTEST_MAIN(TestWaybillWindow)
#include "tst_waybillwindow.moc"
