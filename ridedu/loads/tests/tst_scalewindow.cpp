/*
 * Drives the ScaleWindow widget by keys over a Booth fixture built fresh for each test. The
 * fixture installs BoothRules and inserts produce 101, buyer 25, sent load 7 and one waybill, then
 * makes that waybill current and creates the window from a WindowContext. Tests show the window
 * and press keys on the grid or on the open cell editor. They then check the current field read
 * from the header, the row-set state, the sum labels and the Mizan and ParDar tables. setAction,
 * setReceiptAction and setSentLoadChooser stand lambdas in for other windows so tests can see what
 * was called. The ScriptedPrompter records messages and supplies queued answers.
 */
#include "boothdata.h"
#include "boothrules.h"
#include "daterangedialog.h"
#include "gridcelldelegate.h"
#include "gridcelltext.h"
#include "keytyping.h"
#include "prompter.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "scaleentrytext.h"
#include "scaleheader.h"
#include "scaletext.h"
#include "scalewindow.h"
#include "scalewindowtext.h"
#include "sqlexec.h"
#include "testyear.h"
#include "workingdate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace
{
// One date handed to the shared module, the rules, WorkingDate and the date range dialog alike.
const QString kWorkingDate = QStringLiteral("03/09/15");
const QString kApple = QStringLiteral("سيب");
const QString kBuyer25 = QStringLiteral("رضا ميوه");

// The scale window over a fresh year with one apple load current, shown as the clerk has it.
struct Booth {
    // Declared first so the database exists before booth connects, and is torn down after it.
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    WorkingDate workingDate;
    DateRangeDialog dateRange{[] { return kWorkingDate; }};
    // Declared last so the window is destroyed first; it holds pointers to booth, workingDate and
    // prompter through its context.
    std::unique_ptr<ScaleWindow> window;
    int load = 0;

    // wz is stored in the waybill's WZ; tareGivesNetAndPrice passes 1.5 to get a tare per piece.
    explicit Booth(double wz = 0)
    {
        booth.connectTo(year.connection());
        booth.openShared(kWorkingDate);
        // The rules are installed on the booth before the window is created.
        BoothRules::install(booth, prompter, [] { return kWorkingDate; });
        workingDate.set(kWorkingDate);
        run("insert into Kala (CodeKala, Name) values (101, ?)", {kApple});
        run("insert into Person (NoPerson, NameFamily) values (25, ?)", {kBuyer25});
        // Sent load 7; sentLoadAndRefusedZero expects its truck number and owner inside the buyer
        // name of a -7 line.
        run("insert into Bar (IdKamiun, NameSaheb, NoMachin, DateR) values (7, ?, '45ب678', ?)",
            {QStringLiteral("كريم"), kWorkingDate});
        // Tedad and WeighM are 0, so no piece or weight remainder applies unless a test sets them.
        run("insert into Barnameh (CodeSaheb, NameSaheb, DateR, TypeKAla, WZ, Tedad, WeighM) "
            "values (1, 'مالك', ?, ?, ?, 0, 0)",
            {kWorkingDate, kApple, wz});
        load = SqlExec(booth.db())
                   .scalar(QStringLiteral("select max(IdKamiun) from Barnameh"))
                   .toInt();
        booth.waybills->requery();
        booth.waybills->locate(QStringLiteral("IdKamiun"), load);
        WindowContext context;
        context.booth = &booth;
        context.workingDate = &workingDate;
        context.prompter = &prompter;
        window = std::make_unique<ScaleWindow>(context, &dateRange);
    }
    // QVERIFY here fails the test but returns only from this helper, so the caller carries on.
    void run(const char *sql, const QVariantList &p = {})
    {
        QVERIFY(SqlExec(booth.db()).run(QString::fromUtf8(sql), p));
    }
    QVariant scalar(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).scalar(QString::fromUtf8(sql), p);
    }
    // Shows the window and waits until it is active, so key clicks reach the focused widget; false
    // if activation timed out.
    bool open()
    {
        window->show();
        return QTest::qWaitForWindowActive(window.get());
    }
    QTableView *grid() const { return window->m_grid; }
    // While a cell is being typed this is its editor; otherwise the grid.
    QWidget *focus() const { return QApplication::focusWidget(); }
    RowSet &lines() { return *booth.scaleLines; }
    // Sends each character to whatever has focus at that moment, then Return with the given
    // modifiers; the Return is what ends the cell.
    void typeCell(const QString &text, Qt::KeyboardModifiers enter = Qt::NoModifier)
    {
        for (const QChar ch : text)
            QTest::keyClicks(focus(), QString(ch));
        QTest::keyClick(focus(), Qt::Key_Return, enter);
    }
    // Field name that the model publishes under Qt::UserRole + 1 in the horizontal header for the
    // current column.
    QString currentField() const
    {
        return grid()
            ->model()
            ->headerData(grid()->currentIndex().column(), Qt::Horizontal, Qt::UserRole + 1)
            .toString();
    }
    // Visual index, so the position counts columns as shown on screen, not in model order.
    int position() const
    {
        return grid()->horizontalHeader()->visualIndex(grid()->currentIndex().column());
    }
    // Text of the label named "Sum_" plus the field.
    QString sum(const char *field) const
    {
        return window->findChild<QLabel *>(QStringLiteral("Sum_") + QLatin1String(field))->text();
    }
};
} // namespace

class TestScaleWindow : public QObject
{
    Q_OBJECT
private slots:
    void sellALineByKeys();
    void tareGivesNetAndPrice();
    void returnColumnSavesAndOpensFreshLine();
    void sentLoadAndRefusedZero();
    void cashBuyerDiscountJumpsToComment();
    void closingSavesOrDrops();
    void filterRowNarrowsLinesAndSums();
    void headerFollowsTheLoad();
    void laterWindowsAndPrintQuestion();
    void cellTyping_data();
    void cellTyping();
    void priceBeyondTheRangeIsRefused();
    void lineChangedElsewhereKeepsWhatWasTyped();
};

// Ins, buyer, count, gross, net, price, amount, discount: the line is saved and a fresh one
// waits on the buyer code.
void TestScaleWindow::sellALineByKeys()
{
    Booth b;
    QVERIFY(b.open());
    // Insert opens a new line dated kWorkingDate with the cursor at position 1.
    QTest::keyClick(b.grid(), Qt::Key_Insert);
    QCOMPARE(b.position(), 1);
    QCOMPARE(b.lines().text("DateR"), kWorkingDate);
    // Buyer 25 fills the name and takes the load's produce, then the cursor skips to Amount.
    b.typeCell("25");
    QCOMPARE(b.lines().text("NameKharidar"), kBuyer25);
    QCOMPARE(b.lines().text("TypeKala"), kApple); // the load's produce
    QCOMPARE(b.currentField(), QStringLiteral("Amount"));
    b.typeCell("4");
    // After count 4 and gross 42 the cursor sits on WeighK.
    b.typeCell("42");
    QCOMPARE(b.currentField(), QStringLiteral("WeighK"));
    b.typeCell("40");
    // Net 40 × price 12000 gives the 480000 Cost.
    b.typeCell("12000");
    QCOMPARE(b.lines().money("Cost"), Money::fromRials(480000));
    QCOMPARE(b.currentField(), QStringLiteral("Cost"));
    QTest::keyClick(b.focus(), Qt::Key_Return); // amount as computed
    QCOMPARE(b.currentField(), QStringLiteral("Takhfif"));
    QTest::keyClick(b.focus(), Qt::Key_Return); // discount left: saved
    QCOMPARE(b.scalar("select count(*) from Mizan").toInt(), 1);
    QCOMPARE(b.scalar("select Cost from Mizan").toDouble(), 480000.0);
    // After the save a fresh line waits in Insert at position 1, and the sums show 480000 and 40.
    QCOMPARE(b.lines().state(), RowSet::State::Insert);
    QCOMPARE(b.position(), 1);
    QCOMPARE(b.sum("S"), Money::fromRials(480000).format());
    QCOMPARE(b.sum("K"), QStringLiteral("40"));

    // The fresh line, left empty, is dropped on Esc and the window closes.
    QTest::keyClick(b.grid(), Qt::Key_Escape);
    QVERIFY(!b.window->isVisible());
    QCOMPARE(b.scalar("select count(*) from Mizan").toInt(), 1);
}

// With WZ 1.5, ten pieces at gross 100 give WeighK 85 = 100 − 10 × 1.5, and the cursor passes net
// for Fi.
void TestScaleWindow::tareGivesNetAndPrice()
{
    Booth b(1.5);
    QVERIFY(b.open());
    QTest::keyClick(b.grid(), Qt::Key_Insert);
    b.typeCell("25");
    b.typeCell("10");
    b.typeCell("100");
    QCOMPARE(b.lines().number("WeighK"), 85.0);
    QCOMPARE(b.currentField(), QStringLiteral("Fi"));
}

void TestScaleWindow::returnColumnSavesAndOpensFreshLine()
{
    Booth b;
    QVERIFY(b.open());
    // F8 ticks the return check and enables the column combo.
    QTest::keyClick(b.grid(), Qt::Key_F8);
    QVERIFY(b.window->m_returnCheck->isChecked());
    QVERIFY(b.window->m_returnCombo->isEnabled());
    b.window->m_returnCombo->setCurrentIndex(
        ScaleWindowText::ReturnColumns.indexOf(QStringLiteral("تخفيف")));
    // Focus goes back to the grid, which the combo took.
    b.grid()->setFocus();
    QTest::keyClick(b.grid(), Qt::Key_Insert);
    b.typeCell("25");
    b.typeCell("1");
    b.typeCell("10");
    b.typeCell("10");
    b.typeCell("5000");
    QTest::keyClick(b.focus(), Qt::Key_Return);
    QCOMPARE(b.currentField(), QStringLiteral("Takhfif"));
    // Leaving Takhfif, the chosen return column, saves the line and opens a fresh one dated
    // kWorkingDate at position 1.
    b.typeCell("500");
    QCOMPARE(b.scalar("select Takhfif from Mizan").toDouble(), 500.0);
    QCOMPARE(b.lines().state(), RowSet::State::Insert);
    QCOMPARE(b.lines().text("DateR"), kWorkingDate);
    QCOMPARE(b.position(), 1);

    // Returning on the price instead: leaving it saves at once.
    b.window->m_returnCombo->setCurrentIndex(3);
    b.grid()->setFocus();
    // No Insert: the fresh line from the previous save is already waiting.
    b.typeCell("25");
    b.typeCell("1");
    b.typeCell("10");
    b.typeCell("10");
    b.typeCell("6000");
    QCOMPARE(b.scalar("select count(*) from Mizan").toInt(), 2);
    QCOMPARE(b.position(), 1);
}

// Buyer -7 names the line from the Bar row: the prefix, truck number, and owner in brackets.
void TestScaleWindow::sentLoadAndRefusedZero()
{
    Booth b;
    QVERIFY(b.open());
    QTest::keyClick(b.grid(), Qt::Key_Insert);
    b.typeCell("-7");
    QCOMPARE(b.lines().text("NameKharidar"), QStringLiteral("به ماشين45ب678(كريم)"));
    QCOMPARE(b.currentField(), QStringLiteral("Amount"));

    // Code 0 asks for the sent-load choice; without one it is an invalid code.
    QTest::keyClick(b.focus(), Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClick(b.focus(), Qt::Key_Return);
    QCOMPARE(b.currentField(), QStringLiteral("NoBazar"));
    // With no sent-load chooser set, code 0 is refused as InvalidCode and NoBazar stays null.
    b.typeCell("0");
    QCOMPARE(b.prompter.lastText(), ScaleText::InvalidCode);
    QCOMPARE(b.currentField(), QStringLiteral("NoBazar"));
    QVERIFY(b.lines().value("NoBazar").isNull());

    // With the choice present, code 0 takes the chosen load.
    b.window->setSentLoadChooser([] { return QVariant(7); });
    b.typeCell("0");
    QCOMPARE(b.lines().integer("NoBazar"), -7);
    QCOMPARE(b.currentField(), QStringLiteral("Amount"));
}

// With Comment as the return column, a cash buyer 12 line of 100 × 1500 = 150000 and discount 5000
// gets NaghdPar 145000. The cursor then goes to Comment, and ending Comment saves both the line
// and its cash receipt.
void TestScaleWindow::cashBuyerDiscountJumpsToComment()
{
    Booth b;
    QVERIFY(b.open());
    b.window->m_returnCheck->setChecked(true);
    b.window->m_returnCombo->setCurrentIndex(
        ScaleWindowText::ReturnColumns.indexOf(QStringLiteral("توضيحات")));
    b.grid()->setFocus();
    QTest::keyClick(b.grid(), Qt::Key_Insert);
    b.typeCell("12");
    b.typeCell("1");
    b.typeCell("100");
    b.typeCell("100");
    b.typeCell("1500");
    // Return takes the computed Cost as it is.
    QTest::keyClick(b.focus(), Qt::Key_Return);
    QCOMPARE(b.lines().money("Cost"), Money::fromRials(150000));
    b.typeCell("5000");
    QCOMPARE(b.lines().money("NaghdPar"), Money::fromRials(145000));
    QCOMPARE(b.currentField(), QStringLiteral("Comment"));
    b.typeCell("paid");
    QCOMPARE(b.scalar("select NaghdPar from Mizan").toDouble(), 145000.0);
    QCOMPARE(b.scalar("select count(*) from ParDar where TypePar = 'نقدي پاي باسكول'").toInt(), 1);
}

// A typed line of 10 × 7000 is saved when the window closes by Esc, unlike the empty fresh line
// dropped in sellALineByKeys.
void TestScaleWindow::closingSavesOrDrops()
{
    Booth b;
    QVERIFY(b.open());
    QTest::keyClick(b.grid(), Qt::Key_Insert);
    b.typeCell("25");
    b.typeCell("1");
    b.typeCell("10");
    b.typeCell("10");
    b.typeCell("7000");
    QTest::keyClick(b.focus(), Qt::Key_Escape); // the editor is closed, the line still typed
    QTest::keyClick(b.grid(), Qt::Key_Escape);
    QVERIFY(!b.window->isVisible());
    QCOMPARE(b.scalar("select Cost from Mizan").toDouble(), 70000.0);
}

// Three lines of 10000 each are inserted straight into Mizan, two for buyer 25. F4 shows the
// filter row, and picking 25 narrows the lines and the S sum to two. A second F4 removes the
// filter and brings back all three.
void TestScaleWindow::filterRowNarrowsLinesAndSums()
{
    Booth b;
    for (int buyer : {25, 25, 12}) {
        b.run(
            "insert into Mizan (IdKamiun, DateR, NoBazar, NameKharidar, CodeKala, TypeKala, "
            "Amount, WeighZ, WeighK, Fi, Cost, Takhfif, T2, NaghdPar, KarGar, TagPar) "
            "values (?, ?, ?, ?, 101, ?, 1, 10, 10, 1000, 10000, 0, 0, 0, 0, -1)",
            {b.load, kWorkingDate, buyer, buyer == 25 ? kBuyer25 : QStringLiteral("نقدي"), kApple});
    }
    b.booth.waybills->requery();
    QVERIFY(b.open());
    QCOMPARE(b.lines().count(), 3);
    QCOMPARE(b.sum("S"), Money::fromRials(30000).format());
    QTest::keyClick(b.grid(), Qt::Key_F4);
    QVERIFY(b.window->filterRowOn());
    QCOMPARE(b.window->action("ActFilter")->text(), ScaleWindowText::FilterOn);
    auto *code = b.window->findChild<QComboBox *>(QStringLiteral("ColumnFilter1"));
    QVERIFY(code);
    const int at = code->findText(QStringLiteral("25"));
    // Above 0, so the match cannot be the combo's first entry.
    QVERIFY(at > 0);
    code->setCurrentIndex(at);
    // Emitted by hand because setCurrentIndex does not emit activated; the window reacts to
    // activated.
    emit code->activated(at);
    QCOMPARE(b.lines().count(), 2);
    QCOMPARE(b.sum("S"), Money::fromRials(20000).format());
    QTest::keyClick(b.grid(), Qt::Key_F4);
    QVERIFY(!b.window->filterRowOn());
    QCOMPARE(b.lines().count(), 3);
    QCOMPARE(b.sum("S"), Money::fromRials(30000).format());
}

// A second waybill with SumForosh 1000, KomisiunCost -5 and Tedad 20 is added. The window opens on
// the first load, with the header black. PageDown moves to the second load, turning it red and
// showing Tedad 20 as MondeTedad.
void TestScaleWindow::headerFollowsTheLoad()
{
    Booth b;
    b.run("insert into Barnameh (CodeSaheb, NameSaheb, DateR, SumForosh, KomisiunCost, Tedad) "
          "values (1, 'دومي', ?, 1000, -5, 20)",
          {kWorkingDate});
    b.booth.waybills->requery();
    // first() so the window opens on the first waybill rather than the one added last.
    b.booth.waybills->first();
    QVERIFY(b.open());
    QCOMPARE(b.window->m_header->box("NameSaheb")->text(), QStringLiteral("مالك"));
    QCOMPARE(b.window->m_header->stateColor(), QColor(Qt::black));
    QTest::keyClick(b.grid(), Qt::Key_PageDown);
    QCOMPARE(b.window->m_header->box("NameSaheb")->text(), QStringLiteral("دومي"));
    QCOMPARE(b.window->m_header->stateColor(), QColor(Qt::red));
    QCOMPARE(b.window->m_header->box("MondeTedad")->text(), QStringLiteral("20"));
    QCOMPARE(ScaleHeader::colorFor(1000, 0), QColor(Qt::green).darker(110));
    QCOMPARE(ScaleHeader::colorFor(1000, 10), QColor(Qt::blue));
}

// Actions that open other windows stay disabled until something is set for them. Setting both
// print actions enables ActPrint. Across two F5 presses, answered Cancel then Ok, the actions run
// once each in the order sheet, groups.
void TestScaleWindow::laterWindowsAndPrintQuestion()
{
    Booth b;
    QVERIFY(b.open());
    for (const char *name :
         {"ActOtherDays", "ActPrint", "ActSettle", "ActStatistics", "ActReceipt"})
        QVERIFY2(!b.window->action(name)->isEnabled(), name);
    QStringList ran;
    b.window->setAction("PrintScaleSheet", [&] { ran << "sheet"; });
    b.window->setAction("PrintPriceGroups", [&] { ran << "groups"; });
    QVERIFY(b.window->action("ActPrint")->isEnabled());
    b.prompter.queueAnswer(Prompter::Cancel);
    QTest::keyClick(b.grid(), Qt::Key_F5);
    b.prompter.queueAnswer(Prompter::Ok);
    QTest::keyClick(b.grid(), Qt::Key_F5);
    QCOMPARE(ran, QStringList({"sheet", "groups"}));
    QCOMPARE(b.prompter.lastText(), ScaleWindowText::PrintQuestion);

    // Ctrl+B goes back to the waybill window, as its caption says, not only away from here.
    QCOMPARE(b.window->action("ActWaybills")->toolTip(), ScaleWindowText::WaybillsHint);
    int waybills = 0;
    // Ctrl+B must run the Waybills action exactly once and hide this window; it is reopened
    // afterwards.
    b.window->setAction("Waybills", [&] { ++waybills; });
    QTest::keyClick(b.grid(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(waybills, 1);
    QVERIFY(!b.window->isVisible());
    QVERIFY(b.open());

    QString buyer = "none";
    // Ctrl+F on an unsaved fresh line gives SaveLineFirst and never calls the receipt action.
    b.window->setReceiptAction([&](const QString &name) { buyer = name; });
    QTest::keyClick(b.grid(), Qt::Key_Insert);
    QTest::keyClick(b.grid(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(b.prompter.lastText(), ScaleWindowText::SaveLineFirst);
    QCOMPARE(buyer, QStringLiteral("none"));
}

// What each kind of cell takes while it is typed in, and what reaches the line.
void TestScaleWindow::cellTyping_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("pasted"); // put on the clipboard and pasted after typing
    QTest::addColumn<QString>("shown");  // the editor's text afterwards
    QTest::addColumn<QString>("stored"); // the line's value once the editor closes
    QTest::addColumn<QString>("message");

    const QString none;
    QTest::newRow("letters refused in the count") << "Amount"
                                                  << "abc" << none << ""
                                                  << "" << none;
    QTest::newRow("letters among digits dropped") << "Amount"
                                                  << "1a2" << none << "12"
                                                  << "12" << none;
    QTest::newRow("Persian digits and separator")
        << "WeighZ" << QStringLiteral("۴۲٫۵") << none << QStringLiteral("۴۲٫۵") << "42.5" << none;
    QTest::newRow("paste of text refused") << "WeighZ"
                                           << "4"
                                           << "abc"
                                           << "4"
                                           << "4" << GridCellText::PasteNotNumber;
    QTest::newRow("paste of a number taken") << "WeighZ"
                                             << ""
                                             << "120"
                                             << "120"
                                             << "120" << none;
    QTest::newRow("negative weight refused") << "WeighK"
                                             << "-490" << none << "490"
                                             << "490" << GridCellText::NoNegative;
    QTest::newRow("negative count refused") << "Amount"
                                            << "-3" << none << "3"
                                            << "3" << GridCellText::NoNegative;
    QTest::newRow("labour may be negative") << "KarGar"
                                            << "-300" << none << "-300"
                                            << "-300" << none;
    // Sixteen nines are typed and fourteen stay.
    QTest::newRow("price takes no more digits than it holds")
        << "Fi"
        << "9999999999999999" << none << "99999999999999"
        << "99999999999999" << none;
    QTest::newRow("inner and trailing spaces kept in text") << "Comment"
                                                            << "ab cd " << none << "ab cd "
                                                            << "ab cd " << none;
}

void TestScaleWindow::cellTyping()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, shown);
    QFETCH(QString, stored);
    QFETCH(QString, message);

    Booth b;
    QVERIFY(b.open());
    QTest::keyClick(b.grid(), Qt::Key_Insert);
    b.typeCell("25");
    // Cleared so only messages raised by the typing below are compared.
    b.prompter.clear();
    int column = -1;
    // Finds the field's column by header role; if more than one matched, the last would win.
    for (int c = 0; c < b.grid()->model()->columnCount(); ++c)
        if (b.grid()->model()->headerData(c, Qt::Horizontal, Qt::UserRole + 1) == field)
            column = c;
    QVERIFY(column >= 0);
    const QModelIndex cell = b.grid()->model()->index(b.lines().currentIndex(), column);
    b.grid()->setCurrentIndex(cell);
    b.grid()->edit(cell);
    auto *editor = qobject_cast<QLineEdit *>(b.focus());
    QVERIFY(editor);
    // Cleared so the editor starts empty whatever the line held.
    editor->clear();
    KeyTyping::typeInto(editor, typed);
    if (!pasted.isEmpty()) {
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    }
    QCOMPARE(editor->text(), shown);
    QCOMPARE(b.prompter.lastText(), message);
    // Pushes the editor's text into the line before the stored value is read.
    GridCellDelegate::commitOpenEditor(b.grid());
    QCOMPARE(b.lines().value(field).toString(), stored);
}

// A price whose amount leaves the money range: refused aloud, nothing written, the line open.
void TestScaleWindow::priceBeyondTheRangeIsRefused()
{
    Booth b;
    QVERIFY(b.open());
    QTest::keyClick(b.grid(), Qt::Key_Insert);
    b.typeCell("25");
    b.typeCell("4");
    b.typeCell("500");
    // Gross 500, net 490; the cursor then waits on Fi.
    b.typeCell("490");
    QCOMPARE(b.currentField(), QStringLiteral("Fi"));
    // 490 × 99999999999999 is outside the money range, so it is refused, the cursor stays on Fi
    // and Cost never holds an overflow.
    b.typeCell("99999999999999");
    QCOMPARE(b.prompter.lastText(), ScaleText::AmountTooLarge);
    QCOMPARE(b.currentField(), QStringLiteral("Fi"));
    QVERIFY(!b.lines().money("Cost").isOverflow());
    // F2 is refused the same way: nothing is written and the line stays in edit.
    QTest::keyClick(b.focus(), Qt::Key_F2);
    QCOMPARE(b.prompter.lastText(), ScaleText::AmountTooLarge);
    QVERIFY(b.lines().isEditing());
    QCOMPARE(b.scalar("select count(*) from Mizan").toInt(), 0);
    QCOMPARE(b.scalar("select count(*) from ParDar").toInt(), 0);
}

// Another desk changed the price of the line this desk is retyping: the save is refused with
// the message, the row shows the other desk's figures under this desk's typed ones, marked,
// and saving once more stores what this desk typed.
void TestScaleWindow::lineChangedElsewhereKeepsWhatWasTyped()
{
    Booth b;
    b.run("insert into Mizan (IdKamiun, DateR, NoBazar, NameKharidar, CodeKala, TypeKala, Amount, "
          "WeighZ, WeighK, Fi, Cost, Takhfif, T2, KarGar, NaghdPar, TagPar) "
          "values (?, ?, 25, ?, 101, ?, 4, 42, 40, 12000, 480000, 0, 0, 0, 0, -1)",
          {b.load, kWorkingDate, kBuyer25, kApple});
    QVERIFY(b.lines().requery());
    QVERIFY(b.open());
    QAbstractItemModel *model = b.grid()->model();
    int fi = -1;
    for (int c = 0; c < model->columnCount(); ++c)
        if (model->headerData(c, Qt::Horizontal, RowSetModel::FieldRole) == QStringLiteral("Fi"))
            fi = c;
    QVERIFY(fi >= 0);
    b.grid()->setFocus();
    b.grid()->setCurrentIndex(model->index(0, fi));
    // 40 × 13000 gives Cost 520000 on the open row.
    b.typeCell("13000");
    QCOMPARE(b.lines().money("Cost"), Money::fromRials(520000));
    const int key = b.lines().integer("Auto");
    // The other desk is imitated by updating the same Auto directly.
    b.run("update Mizan set Fi = 11000, Cost = 440000 where Auto = ?", {key});

    // The first F2 is refused with the changed-elsewhere message and the stored 11000 is kept. The
    // row keeps the typed 13000, and the Fi cell is flagged and coloured.
    QTest::keyClick(b.focus(), Qt::Key_F2);
    QCOMPARE(b.prompter.lastText(), RowSet::kChangedElsewhere.arg(key));
    QCOMPARE(b.scalar("select Fi from Mizan where Auto = ?", {key}).toInt(), 11000);
    QVERIFY(b.lines().isEditing());
    QCOMPARE(b.lines().money("Fi"), Money::fromRials(13000));
    const QModelIndex cell = model->index(0, fi);
    QVERIFY(model->data(cell, RowSetModel::ConflictRole).toBool());
    QVERIFY(model->data(cell, Qt::BackgroundRole).isValid());
    const QString shown = model->data(cell).toString();
    QVERIFY2(shown.contains(RowSetModel::kStoredElsewhere), qPrintable(shown));
    // The typed figure comes before the one stored elsewhere in the cell text.
    QVERIFY(shown.indexOf(QStringLiteral("13")) < shown.indexOf(QStringLiteral("11")));

    // The second F2 stores what was typed and clears the conflict flag.
    QTest::keyClick(b.focus(), Qt::Key_F2);
    QCOMPARE(b.scalar("select Fi from Mizan where Auto = ?", {key}).toInt(), 13000);
    QCOMPARE(b.scalar("select Cost from Mizan where Auto = ?", {key}).toInt(), 520000);
    QVERIFY(!model->data(model->index(0, fi), RowSetModel::ConflictRole).toBool());
}

// A full application object is needed for the widgets, focus and clipboard.
QTEST_MAIN(TestScaleWindow)
#include "tst_scalewindow.moc"
