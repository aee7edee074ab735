/*
 * Drives the cold-storage windows through simulated keys, clicks and signals, against a fresh test
 * year's database in each test. Each test builds a Booth fixture. The fixture opens the shared
 * booth data on a fixed date and installs the booth rules with a scripted prompter. It also seeds
 * two cold stores, two persons, one garden and one packaging, and captures each printed report
 * through the SalesPrint hook. Tests then open a code list, the loads register or one of the two
 * report windows, act on its grid, and check the booth's row sets, the window's totals and
 * figures, and the captured reports. Modal pickers are answered by whenModal, which has to be
 * armed before the key that opens the picker.
 */
#include "money.h"
#include "boothdata.h"
#include "boothrules.h"
#include "codelistwindow.h"
#include "codenamesmodel.h"
#include "coldstorageloadswindow.h"
#include "coldstoragereportwindow.h"
#include "columnfilterrow.h"
#include "columnsearch.h"
#include "daterangedialog.h"
#include "gardenreportwindow.h"
#include "gridlayoutstore.h"
#include "keytyping.h"
#include "loadreportparts.h"
#include "paths.h"
#include "prompter.h"
#include "rowset.h"
#include "salesprint.h"
#include "sqlexec.h"
#include "testyear.h"
#include "workingdate.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace
{
// The fixed date is the booth's working date and the rules' today, so rows inserted with it are
// the day's rows and rows with other dates fall outside the day's view.
const QString kDate = QStringLiteral("03/09/15");

// Members are built in declaration order, so the year's connection exists before the booth
// connects to it; context holds only pointers into this same object and is usable only while the
// Booth lives.
struct Booth {
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    WorkingDate workingDate;
    WindowContext context;
    // Each report the print hook receives while this fixture lives, in print order; tests count it
    // to know how many prints happened.
    QList<ReportDocument> printed;
    Booth()
    {
        // The booth is connected before it is opened on the date, and the working date is set to
        // the same value the rules get below.
        booth.connectTo(year.connection());
        booth.openShared(kDate);
        workingDate.set(kDate);
        // The rules are given a function returning the fixed date, so their notion of today cannot
        // move during a test.
        BoothRules::install(booth, prompter, [] { return kDate; });
        context.booth = &booth;
        context.workingDate = &workingDate;
        context.prompter = &prompter;
        // Seed codes the tests rely on: stores 1 and 2, persons 50 and 51, garden 7 whose NoPerson
        // is 50 and CodeSaheb is 51, and packaging 3.
        run("insert into Spring (Code, Name) values (1, 'سردخانه'), (2, 'انبار')");
        run("insert into Person (NoPerson, NameFamily) values (50, 'مخارج'), (51, 'مالك')");
        run("insert into Garden (Code, Name, NoPerson, CodeSaheb) values (7, 'باغ', 50, 51)");
        run("insert into Baste (Code, Name) values (3, 'جعبه')");
        // Requeried so the stores, gardens and packagings row sets include the seed rows just
        // inserted.
        for (RowSet *r : {booth.coldStores, booth.gardens, booth.packagings})
            r->requery();
        // The hook captures this fixture, so it has to be cleared before the fixture is destroyed,
        // which the destructor does.
        SalesPrint::setHook([this](const ReportDocument &doc, bool) { printed << doc; });
    }
    // An empty hook means a print after this test no longer reaches a destroyed fixture's list.
    ~Booth() { SalesPrint::setHook({}); }
    // Runs one statement with its placeholders bound in order from p; the success flag is
    // returned, and most callers ignore it.
    bool run(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).run(QString::fromUtf8(sql), p);
    }
    // The loads row set is dereferenced without a check, so the booth has to have created it when
    // it was opened.
    RowSet &loads() { return *booth.coldStorageLoads; }
};

// Reads the field name that the model keeps under Qt::UserRole + 1 in the current column's header,
// so tests can tell where the cursor is by field rather than by column number.
QString fieldAt(QTableView *grid)
{
    return grid->model()
        ->headerData(grid->currentIndex().column(), Qt::Horizontal, Qt::UserRole + 1)
        .toString();
}

// Types into the cell under the cursor and leaves it with Enter and the given modifiers.
void typeCell(QTableView *grid, const QString &text, Qt::KeyboardModifiers enter = {})
{
    // Gives the open cell editor when the current cell has one, and the grid otherwise, so each
    // key goes where a user's key would.
    auto editor = [grid]() -> QWidget * {
        QWidget *open = grid->indexWidget(grid->currentIndex());
        return open ? open : grid;
    };
    // Empty text types nothing and only presses Enter, which is how tests pass over a cell left
    // empty.
    if (!text.isEmpty()) {
        KeyTyping::typeInto(grid, text.left(1)); // opens the cell
        // The editor is looked up again after the first character, because that character is what
        // opened it.
        KeyTyping::typeInto(editor(), text.mid(1));
    }
    // The modifiers pick the move the window makes: none goes to the next column, Alt to the last,
    // Shift to the first, and Ctrl passes the garden check by, as the tests below show.
    QTest::keyClick(editor(), Qt::Key_Return, enter);
}

// Runs once the next modal window is up (a picker), then lets the caller's exec() go on.
void whenModal(std::function<void(QWidget *)> act)
{
    // Polled, so the check runs inside whatever event loop the picker's exec() starts.
    auto *poll = new QTimer;
    // Checked every 10 ms until a modal widget appears; the timer has no parent and is freed with
    // deleteLater once it fires on one.
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            // Stopped before act runs, so a modal opened or kept up inside act cannot trigger this
            // poll a second time.
            poll->stop();
            poll->deleteLater();
            act(modal);
        }
    });
    poll->start();
}
} // namespace

// Qt Test runs each private slot as one test; closeQuestion runs once for each row that
// closeQuestion_data adds.
class TestColdStorageWindows : public QObject
{
    Q_OBJECT
private slots:
    void enterClosesAListNotBeingTyped();
    void gardensListNamesItsPersons();
    void listSearchesByNameAndHidesDelete();
    void registerTotalsFollowTheDay();
    void nameColumnsLookUpAndChoose();
    void typingARowRunsTheColumnRules();
    void gardenPickerOnF3();
    void producePickerFromTheProduceColumns();
    void savedLayoutHidesAColumnFromEnter();
    void quickSearchByATitle();
    void closeQuestion_data();
    void closeQuestion();
    void columnFilterFollowsTheWorkingDay();
    void otherLoadsOverARange();
    void printoutOfTheShownRows();
    void gardenReportShowsTheCurrentGarden();
    void coldStorageReportShowsInAndOut();
};

void TestColdStorageWindows::enterClosesAListNotBeingTyped()
{
    Booth b;
    // The cold stores code list over the two seeded stores.
    CodeListWindow window(b.context, CodeLists::List::ColdStores);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Insert starts a new row, so the stores row set is in editing.
    QTest::keyClick(window.m_grid, Qt::Key_Insert);
    QVERIFY(b.booth.coldStores->isEditing());
    // While the row is being edited, Enter moves between cells instead of closing the window.
    QTest::keyClick(window.m_grid, Qt::Key_Return); // moves on while typed
    QVERIFY(window.isVisible());
    // Ctrl+K is pressed before the second Enter, and after it Enter closes the window.
    QTest::keyClick(window.m_grid, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(window.m_grid, Qt::Key_Return);
    QVERIFY(!window.isVisible());
}

// F3 searches the names; the context menu repeats the tool bar, which has no delete.
void TestColdStorageWindows::listSearchesByNameAndHidesDelete()
{
    Booth b;
    CodeListWindow window(b.context, CodeLists::List::ColdStores);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The grid's actions are the context menu's entries; they are checked by object name, so
    // ActSearch is present and ActDelete is absent.
    QStringList menu;
    for (QAction *a : window.m_grid->actions())
        menu << a->objectName();
    QVERIFY(menu.contains(QStringLiteral("ActSearch")));
    QVERIFY(!menu.contains(QStringLiteral("ActDelete")));
    // Ctrl+End goes to the last of the two seeded stores (index 1), and PageUp returns to the
    // first (index 0).
    QTest::keyClick(window.m_grid, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(b.booth.coldStores->currentIndex(), 1);
    QTest::keyClick(window.m_grid, Qt::Key_PageUp);
    QCOMPARE(b.booth.coldStores->currentIndex(), 0);
    // F3 opens the search box on the Name column of the model.
    QTest::keyClick(window.m_grid, Qt::Key_F3);
    QVERIFY(window.search()->isOpen());
    QCOMPARE(window.search()->column(), window.model()->columnOf(QStringLiteral("Name")));
    // Typing a prefix makes the first matching store current: the first text matches store 1's
    // name, and after the box is cleared the second matches store 2's.
    KeyTyping::typeInto(window.search()->box(), QStringLiteral("سرد"));
    QCOMPARE(b.booth.coldStores->integer(QStringLiteral("Code")), 1);
    window.search()->box()->clear();
    KeyTyping::typeInto(window.search()->box(), QStringLiteral("ان"));
    QCOMPARE(b.booth.coldStores->integer(QStringLiteral("Code")), 2);
}

// The two person codes of a garden show their names, and F3 there picks a person.
void TestColdStorageWindows::gardensListNamesItsPersons()
{
    Booth b;
    CodeListWindow window(b.context, CodeLists::List::Gardens);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    CodeNamesModel *m = window.model();
    // Row 0 is garden 7, so its two name columns resolve NoPerson 50 and CodeSaheb 51 to the
    // seeded persons' names.
    QCOMPARE(m->index(0, m->columnOf("ExpenseName")).data().toString(), QStringLiteral("مخارج"));
    QCOMPARE(m->index(0, m->columnOf("OwnerName")).data().toString(), QStringLiteral("مالك"));
    window.m_grid->setCurrentIndex(m->index(0, m->columnOf("NoPerson")));
    QString title;
    // Armed before F3 because F3 blocks in the picker's exec() until the callback presses Escape;
    // the picker is identified by its meta-object class name.
    whenModal([&title](QWidget *persons) {
        title = persons->metaObject()->className();
        QTest::keyClick(persons, Qt::Key_Escape);
    });
    QTest::keyClick(window.m_grid, Qt::Key_F3);
    QCOMPARE(title, QStringLiteral("PersonsWindow"));
    // Closed without a choice: the code is kept.
    QCOMPARE(b.booth.gardens->integer(QStringLiteral("NoPerson")), 50);
    // After the picker closes, the cursor is still on the NoPerson column.
    QCOMPARE(fieldAt(window.m_grid), QStringLiteral("NoPerson"));
}

void TestColdStorageWindows::registerTotalsFollowTheDay()
{
    Booth b;
    // One row is on the day and one on the day before; only the day's row is loaded, so the count
    // is 1, total 0 is its WeighC 110, and total 2 is its Tedad 10.
    b.run("insert into SpringBar (DateR, IdSpring, CodeSaheb, Tedad, WeighC, WeighM) values "
          "(?, 1, 7, 10, 110, 100), ('03/09/14', 1, 7, 5, 55, 50)",
          {kDate});
    b.loads().requery();
    ColdStorageLoadsWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(b.loads().count(), 1);
    QCOMPARE(window.totalText(0), QStringLiteral("110"));
    QCOMPARE(window.totalText(2), QStringLiteral("10"));
    // A saved row is in the totals at once.
    QTest::keyClick(window.m_grid, Qt::Key_Insert);
    b.loads().setValue(QStringLiteral("DateR"), kDate);
    b.loads().setValue(QStringLiteral("IdSpring"), 1);
    b.loads().setValue(QStringLiteral("CodeSaheb"), 7);
    b.loads().setValue(QStringLiteral("Tedad"), 4);
    QTest::keyClick(window.m_grid, Qt::Key_F2);
    QVERIFY(!b.loads().isEditing());
    // The saved Tedad of 4 is added to the day's 10, giving 14.
    QCOMPARE(window.totalText(2), QStringLiteral("14"));
}

// A name column shows the name of its code; choosing a name from its list sets the code.
void TestColdStorageWindows::nameColumnsLookUpAndChoose()
{
    Booth b;
    // One row on the day with store 1, garden 7 and packaging 3, so each of the three name columns
    // has a name to show.
    b.run("insert into SpringBar (DateR, IdSpring, CodeSaheb, IdBaste) values (?, 1, 7, 3)",
          {kDate});
    b.loads().requery();
    ColdStorageLoadsWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    CodeNamesModel *m = window.model();
    const QModelIndex store = m->index(0, window.columnOf(QStringLiteral("SpringName")));
    QCOMPARE(store.data().toString(), QStringLiteral("سردخانه"));
    QCOMPARE(m->index(0, window.columnOf(QStringLiteral("GardenName"))).data().toString(),
             QStringLiteral("باغ"));
    QCOMPARE(m->index(0, window.columnOf(QStringLiteral("BasteName"))).data().toString(),
             QStringLiteral("جعبه"));
    QStyleOptionViewItem option;
    // The grid's delegate builds the editor outside any view ownership, so unique_ptr frees it;
    // for a store name it is a combo box of both seeded stores, with store 2's name at index 1.
    std::unique_ptr<QWidget> editor(
        window.m_grid->itemDelegate()->createEditor(window.m_grid->viewport(), option, store));
    auto *list = qobject_cast<QComboBox *>(editor.get());
    QVERIFY(list);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->itemText(1), QStringLiteral("انبار"));
    // Setting a name through the model writes the matching code, here store 2; a name that matches
    // no store is refused, and IdSpring stays 2.
    QVERIFY(m->setData(store, QStringLiteral("انبار")));
    QCOMPARE(b.loads().integer(QStringLiteral("IdSpring")), 2);
    QCOMPARE(store.data().toString(), QStringLiteral("انبار"));
    QVERIFY(!m->setData(store, QStringLiteral("ناموجود")));
    QCOMPARE(b.loads().integer(QStringLiteral("IdSpring")), 2);
    QVERIFY(!b.loads().hasField(QStringLiteral("SpringName"))); // never stored
}

// Enter walks the columns; leaving the date empty gives the working date; Ctrl+Enter goes back
// without the garden check, which runs when the column is next left.
void TestColdStorageWindows::typingARowRunsTheColumnRules()
{
    Booth b;
    ColdStorageLoadsWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Insert puts the cursor on TypeBar; three cells later it is on SpringName, and the two cells
    // between are not checked.
    QTest::keyClick(window.m_grid, Qt::Key_Insert);
    QCOMPARE(fieldAt(window.m_grid), QStringLiteral("TypeBar"));
    typeCell(window.m_grid, QStringLiteral("1"));
    typeCell(window.m_grid, QString());
    typeCell(window.m_grid, QStringLiteral("1"));
    QCOMPARE(fieldAt(window.m_grid), QStringLiteral("SpringName"));
    // SpringName is passed over empty, which moves the cursor to DateR.
    typeCell(window.m_grid, QString());
    QCOMPARE(fieldAt(window.m_grid), QStringLiteral("DateR"));
    typeCell(window.m_grid, QString()); // passed over empty
    // DateR left empty takes the working date.
    QCOMPARE(b.loads().text(QStringLiteral("DateR")), kDate);
    QCOMPARE(fieldAt(window.m_grid), QStringLiteral("NoMachin"));
    // Two empty cells lead from NoMachin to CodeSaheb.
    typeCell(window.m_grid, QString());
    typeCell(window.m_grid, QString());
    QCOMPARE(fieldAt(window.m_grid), QStringLiteral("CodeSaheb"));
    // Garden 99 was never seeded (only 7 was); with Ctrl held the cursor moves to NoBarname and no
    // message is shown yet.
    typeCell(window.m_grid, QStringLiteral("99"), Qt::ControlModifier);
    QCOMPARE(fieldAt(window.m_grid), QStringLiteral("NoBarname"));
    QVERIFY(b.prompter.messages().isEmpty());
    // After two more empty cells the prompter shows InvalidCode and the unknown garden code is
    // cleared to null.
    typeCell(window.m_grid, QString());
    typeCell(window.m_grid, QString());
    QCOMPARE(b.prompter.lastText(), ColdStorageText::InvalidCode);
    QVERIFY(b.loads().value(QStringLiteral("CodeSaheb")).isNull());
    // Alt+Enter to the last column, Shift+Enter to the first.
    typeCell(window.m_grid, QString(), Qt::AltModifier);
    QCOMPARE(fieldAt(window.m_grid), QStringLiteral("Comment"));
    typeCell(window.m_grid, QString(), Qt::ShiftModifier);
    QCOMPARE(fieldAt(window.m_grid), QStringLiteral("TypeBar"));
}

// F3 in the register offers the gardens; the chosen garden's code goes into the garden column
// and the cursor on to the produce.
void TestColdStorageWindows::gardenPickerOnF3()
{
    Booth b;
    // One row on the day with store 1 and no garden, so the garden picker has a row to write into.
    b.run("insert into SpringBar (DateR, IdSpring) values (?, 1)", {kDate});
    b.loads().requery();
    ColdStorageLoadsWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QString title;
    // The picker's grid is found by the object name "grid", and Enter there chooses its current
    // garden; garden 7 is the only one seeded.
    whenModal([&title](QWidget *gardens) {
        title = gardens->windowTitle();
        auto *grid = gardens->findChild<QTableView *>(QStringLiteral("grid"));
        QTest::keyClick(grid, Qt::Key_Return);
    });
    QTest::keyClick(window.m_grid, Qt::Key_F3);
    QCOMPARE(title, QStringLiteral("نـمـايـش بـاغـات"));
    QCOMPARE(b.loads().integer(QStringLiteral("CodeSaheb")), 7);
    // The cursor moves to IdKala and the row is still in editing, so the chosen garden is not
    // saved yet.
    QCOMPARE(fieldAt(window.m_grid), QStringLiteral("IdKala"));
    QVERIFY(b.loads().isEditing());
}

// Leaving the produce code empty opens the produce picker; a produce name not in the list opens
// it on the first produce whose name begins with what was typed.
void TestColdStorageWindows::producePickerFromTheProduceColumns()
{
    Booth b;
    // Produces 4, 5 and 6 are inserted, and the produce kinds are requeried so the picker lists
    // them.
    b.run("insert into Kala (CodeKala, Name) values (4, 'انار'), (5, 'سيب'), (6, 'موز')");
    b.booth.produceKinds->requery();
    b.run("insert into SpringBar (DateR, IdSpring, CodeSaheb) values (?, 1, 7)", {kDate});
    b.loads().requery();
    ColdStorageLoadsWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.m_grid, Qt::Key_E, Qt::ControlModifier);
    window.m_grid->setCurrentIndex(
        window.model()->index(0, window.columnOf(QStringLiteral("IdKala"))));
    QString shown;
    // The callback records the produce that is current when the picker comes up; on Escape the
    // test only checks that some row was current.
    whenModal([&shown, &b](QWidget *kinds) {
        shown = b.booth.produceKinds->text(QStringLiteral("Name"));
        QTest::keyClick(kinds, Qt::Key_Escape);
    });
    typeCell(window.m_grid, QString());
    QVERIFY(!shown.isEmpty());
    QVERIFY(b.loads().value(QStringLiteral("IdKala")).isNull()); // closed without a choice
    QCOMPARE(fieldAt(window.m_grid), QStringLiteral("KalaName"));
    // done(12) ends the picker's exec() with result 12, which the window takes as a choice of the
    // current produce.
    whenModal([&shown, &b](QWidget *kinds) {
        shown = b.booth.produceKinds->text(QStringLiteral("Name"));
        static_cast<QDialog *>(kinds)->done(12); // picked
    });
    // Of the three produces, only produce 5's name begins with the typed text, so the picker opens
    // on it and IdKala becomes 5.
    typeCell(window.m_grid, QStringLiteral("سي"));
    // QTRY_COMPARE keeps processing events until the values match or its timeout passes, since the
    // choice is applied after the picker's event loop returns.
    QTRY_COMPARE(shown, QStringLiteral("سيب"));
    QTRY_COMPARE(b.loads().integer(QStringLiteral("IdKala")), 5);
    QCOMPARE(
        window.model()->index(0, window.columnOf(QStringLiteral("KalaName"))).data().toString(),
        QStringLiteral("سيب"));
}

// A column hidden in the saved layout "SpringBar.dbg" is hidden, and Enter passes over it.
void TestColdStorageWindows::savedLayoutHidesAColumnFromEnter()
{
    Booth b;
    // The layout file is written before the window is built, and it hides NoMachin with a width of
    // 80.
    GridColumnRecord hidden;
    hidden.field = QStringLiteral("NoMachin");
    hidden.title = QStringLiteral("شماره ماشين");
    hidden.width = 80;
    hidden.visible = false;
    QVERIFY(
        GridLayoutStore::writeFile(Paths::dbgFolder(), QStringLiteral("SpringBar.dbg"), {hidden}));
    ColdStorageLoadsWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(window.m_grid->isColumnHidden(window.columnOf(QStringLiteral("NoMachin"))));
    QTest::keyClick(window.m_grid, Qt::Key_Insert);
    window.m_grid->setCurrentIndex(
        window.model()->index(0, window.columnOf(QStringLiteral("DateR"))));
    // Enter from DateR passes over the hidden NoMachin column and lands on NoBarname.
    typeCell(window.m_grid, QString());
    QCOMPARE(fieldAt(window.m_grid), QStringLiteral("NoBarname"));
    // The layout file is removed so later tests open with the default layout.
    QVERIFY(QFile::remove(Paths::dbgFolder() + QStringLiteral("/SpringBar.dbg")));
}

// A click on a title sorts by that column (a name column by the names) and the typed text finds
// the first row beginning with it; not while the column filter is on.
void TestColdStorageWindows::quickSearchByATitle()
{
    Booth b;
    // Three rows on the day: two in store 1 and one in store 2, each with a different NoMachin.
    b.run("insert into SpringBar (DateR, IdSpring, CodeSaheb, NoMachin) values "
          "(?, 1, 7, 'ب'), (?, 2, 7, 'الف'), (?, 1, 7, 'پ')",
          {kDate, kDate, kDate});
    b.loads().requery();
    ColdStorageLoadsWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QHeaderView *titles = window.m_grid->horizontalHeader();
    const int store = window.columnOf(QStringLiteral("SpringName"));
    // Emitting sectionClicked stands for a click on the store title; the sort by names puts store
    // 2's row first and shows the search box.
    emit titles->sectionClicked(store);
    auto *box = window.m_grid->findChild<QLineEdit *>(QStringLiteral("SearchBox"));
    QVERIFY(box && box->isVisible());
    QCOMPARE(window.model()->index(0, store).data().toString(), QStringLiteral("انبار"));
    // The typed prefix makes the first row whose store name begins with it current: first store 2,
    // then, after the box is cleared, store 1.
    KeyTyping::typeInto(box, QStringLiteral("ان"));
    QCOMPARE(b.loads().integer(QStringLiteral("IdSpring")), 2);
    box->clear();
    KeyTyping::typeInto(box, QStringLiteral("سرد"));
    QCOMPARE(b.loads().integer(QStringLiteral("IdSpring")), 1);
    // With the column filter turned on by F4, the box is hidden and a title click does not show it
    // again.
    QTest::keyClick(window.m_grid, Qt::Key_F4);
    QVERIFY(!box->isVisible());
    emit titles->sectionClicked(window.columnOf(QStringLiteral("NoMachin")));
    QVERIFY(!box->isVisible());
}

void TestColdStorageWindows::closeQuestion_data()
{
    // For each row: the button the prompter answers, whether the window stays open, and how many
    // SpringBar rows are stored.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("open");
    QTest::addColumn<int>("stored");
    QTest::newRow("yes saves") << int(Prompter::Yes) << false << 1;
    QTest::newRow("no drops") << int(Prompter::No) << false << 0;
    QTest::newRow("cancel stays") << int(Prompter::Cancel) << true << 0;
}

void TestColdStorageWindows::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, open);
    QFETCH(int, stored);
    Booth b;
    // A known default title lets the check below see that the question uses it.
    Prompter::setDefaultTitle(QStringLiteral("ريدو"));
    ColdStorageLoadsWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.m_grid, Qt::Key_Insert);
    b.loads().setValue(QStringLiteral("DateR"), kDate);
    b.loads().setValue(QStringLiteral("IdSpring"), 1);
    b.loads().setValue(QStringLiteral("CodeSaheb"), 7);
    // The answer is queued before Escape, because Escape on a row being edited asks at once.
    b.prompter.queueAnswer(Prompter::Button(answer));
    QTest::keyClick(window.m_grid, Qt::Key_Escape);
    const Prompter::Message asked = b.prompter.messages().value(0);
    QCOMPARE(asked.text, QStringLiteral("آيا مايل به ذخيره اطلاعات اين رديف هستيد؟"));
    QCOMPARE(asked.title, QStringLiteral("ريدو"));
    QCOMPARE(asked.defaultButton, Prompter::Cancel);
    QCOMPARE(window.isVisible(), open);
    QCOMPARE(b.loads().isEditing(), open);
    // Yes stores the row, No drops it, and Cancel keeps the window open with the row still in
    // editing and unsaved.
    QCOMPARE(SqlExec(b.booth.db()).scalar(QStringLiteral("select count(*) from SpringBar")).toInt(),
             stored);
}

// F4 lists the values of the rows under the working day; after the working date moved, only
// the new day's; a choice filters rows and totals, and turning the filter off keeps them.
void TestColdStorageWindows::columnFilterFollowsTheWorkingDay()
{
    Booth b;
    // Two rows on the day and one on the 16th; the doubled quote in the SQL literal stores one
    // quote inside the second NoMachin.
    b.run("insert into SpringBar (DateR, IdSpring, CodeSaheb, NoMachin, Tedad) values "
          "(?, 1, 7, 'الف', 1), (?, 1, 7, 'ب''ج', 2), ('03/09/16', 1, 7, 'د', 4)",
          {kDate, kDate});
    b.loads().requery();
    ColdStorageLoadsWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QAction *filter = window.action(QStringLiteral("ActFilter"));
    QCOMPARE(filter->text(), QStringLiteral("فيلتر"));
    // F4 switches the filter on, and the action text changes; a second F4 restores it.
    QTest::keyClick(window.m_grid, Qt::Key_F4);
    QCOMPARE(filter->text(), QStringLiteral("حذف كليد"));
    ColumnFilterRow *row = window.filterRow();
    int machine = -1;
    // The filter row's columns leave out SpringName and Comment; the loop finds the index of
    // NoMachin.
    for (int i = 0; i < row->count(); ++i) {
        if (row->columnFilter().columns().at(i).field == QLatin1String("NoMachin"))
            machine = i;
        QVERIFY(row->columnFilter().columns().at(i).field != QLatin1String("SpringName"));
        QVERIFY(row->columnFilter().columns().at(i).field != QLatin1String("Comment"));
    }
    QVERIFY(machine >= 0);
    QComboBox *box = row->box(machine);
    QCOMPARE(box->count(), 3); // "همه" and the day's two
    // A value with a quote is a value, not SQL.
    box->setCurrentIndex(box->findText(QStringLiteral("ب'ج")));
    // activated is emitted by hand, because setCurrentIndex alone does not emit it; the filter
    // leaves one row whose Tedad total is 2.
    emit box->activated(box->currentIndex());
    QCOMPARE(b.loads().count(), 1);
    QCOMPARE(window.totalText(2), QStringLiteral("2"));
    QTest::keyClick(window.m_grid, Qt::Key_F4);
    QCOMPARE(filter->text(), QStringLiteral("فيلتر"));
    // Turning the filter off keeps the filtered single row.
    QCOMPARE(b.loads().count(), 1);
    window.reject();

    // After the working date moves to the 16th, a new window's NoMachin box lists only that day's
    // value after its first entry.
    b.booth.applyWorkingDate(QStringLiteral("03/09/16"));
    ColdStorageLoadsWindow again(b.context, nullptr);
    again.show();
    QVERIFY(QTest::qWaitForWindowActive(&again));
    QTest::keyClick(again.m_grid, Qt::Key_F4);
    box = again.filterRow()->box(machine);
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(1), QStringLiteral("د"));
}

// Ctrl+A with both boxes empty shows every row of the year, 14xx dates included, and the
// totals cover the same rows; a range not confirmed changes nothing.
void TestColdStorageWindows::otherLoadsOverARange()
{
    Booth b;
    // Tedad is 1 on the day and 2 and 4 on two other dates, so the day's total is 1 and all three
    // rows sum to 7.
    b.run("insert into SpringBar (DateR, IdSpring, CodeSaheb, Tedad) values "
          "(?, 1, 7, 1), ('99/12/30', 1, 7, 2), ('03/01/10', 1, 7, 4)",
          {kDate});
    b.loads().requery();
    // The range dialog is handed to the window, which opens it modally on Ctrl+A; empty bounds
    // that are accepted load each row of the year.
    DateRangeDialog range([] { return kDate; });
    range.setRange(QString(), QString());
    ColdStorageLoadsWindow window(b.context, &range);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.totalText(2), QStringLiteral("1"));
    whenModal([](QWidget *dialog) { static_cast<QDialog *>(dialog)->accept(); });
    QTest::keyClick(window.m_grid, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(b.loads().count(), 3);
    QCOMPARE(window.totalText(2), QStringLiteral("7"));
    // A range that is rejected leaves the loaded rows and the total of 7 as they were.
    range.setRange(kDate, kDate);
    whenModal([](QWidget *dialog) { static_cast<QDialog *>(dialog)->reject(); });
    QTest::keyClick(window.m_grid, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(b.loads().count(), 3);
    QCOMPARE(window.totalText(2), QStringLiteral("7"));
}

void TestColdStorageWindows::printoutOfTheShownRows()
{
    Booth b;
    b.run("insert into Kala (CodeKala, Name) values (4, 'سيب')");
    // Two rows on the day, in stores 2 and 1, and one on the day before; F5 prints only the two
    // shown rows plus the totals row.
    b.run("insert into SpringBar (DateR, IdSpring, CodeSaheb, IdKala, Tedad, WeighC, WeighM) "
          "values (?, 2, 7, 4, 10, 110, 100), (?, 1, 7, 4, 5, 55, 50), ('03/09/14', 1, 7, 4, 1, 1, "
          "1)",
          {kDate, kDate});
    b.loads().requery();
    ColdStorageLoadsWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.m_grid, Qt::Key_F5);
    QCOMPARE(b.printed.size(), 1);
    const ReportDocument &doc = b.printed.first();
    QCOMPARE(doc.titleBand.title, QStringLiteral("گــــزارش ســردخــانــه هــا"));
    QCOMPARE(doc.rows.size(), 3); // two lines and the totals
    // The title parameters name store 2; cell 4 of the first line is produce 4's name, and the
    // totals line pairs the Tedad total with the window's total 2.
    QVERIFY(doc.titleBand.parameters.join(QString()).contains(QStringLiteral("انبار")));
    QCOMPARE(doc.cellText(0, 4), QStringLiteral("سيب"));
    QVERIFY(LoadReportParts::totalsLines(doc).first().contains(
        ReportPairs::pair(QStringLiteral("جمع تعداد"), window.totalText(2))));
}

void TestColdStorageWindows::gardenReportShowsTheCurrentGarden()
{
    Booth b;
    // Owner 51 has SafiCost 1,000,000 and person 50 has Bed 1,500,000, which is the Hazine figure;
    // Sood shows 1,000,000 minus 1,500,000, that is -500,000, in red.
    b.run("insert into Barnameh (CodeSaheb, DateR, SafiCost) values (51, ?, 1000000)", {kDate});
    b.run("insert into ParDar (NoPerson, Bed, Datec) values (50, 1500000, ?)", {kDate});
    GardenReportWindow window(b.context);
    // refresh() is called before show(), so the figures are filled for the current garden.
    window.refresh();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.gardens()->text(QStringLiteral("OwnerName")), QStringLiteral("مالك"));
    QCOMPARE(window.figureText(QStringLiteral("Hazine")), QStringLiteral("1,500,000"));
    QCOMPARE(window.figureText(QStringLiteral("Sood")), Money::fromRials(-500000).format());
    QVERIFY(
        window.figure(QStringLiteral("Sood"))->styleSheet().contains(QStringLiteral("#ff0000")));
    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(b.printed.size(), 1);
    // Cell 9 of the printed first row carries the same Sood text as the window.
    QCOMPARE(b.printed.first().cellText(0, 9), window.figureText(QStringLiteral("Sood")));
}

// Choosing a cold store shows what went in and what came out of it, and what is left.
void TestColdStorageWindows::coldStorageReportShowsInAndOut()
{
    Booth b;
    // In: store 1 has Tedad 10 and WeighM 100, store 2 has Tedad 3 and WeighM 30. Out: store 1 has
    // WeighM 40. Left for store 1 is 100 - 40 = 60.
    b.run("insert into SpringBar (DateR, IdSpring, CodeSaheb, Tedad, WeighC, WeighM) values "
          "(?, 1, 7, 10, 110, 100), (?, 2, 7, 3, 33, 30)",
          {kDate, kDate});
    b.run("insert into Barnameh (DateR, IdSpring, CodeSaheb, Tedad, WeighC, WeighM) values "
          "(?, 1, 51, 4, 44, 40)",
          {kDate});
    ColdStorageReportWindow window(b.context);
    window.refresh();
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.loadsIn()->count(), 2); // "همه" is current at first
    // Row 1 of the store grid is store 1, since row 0 is the entry for all stores; choosing it
    // narrows both the in and the out loads to one row each.
    window.m_storeGrid->setCurrentIndex(window.m_storeGrid->model()->index(1, 0));
    QCOMPARE(window.stores()->integer(QStringLiteral("Code")), 1);
    QCOMPARE(window.loadsIn()->count(), 1);
    QCOMPARE(window.loadsOut()->count(), 1);
    QCOMPARE(window.figureText(QStringLiteral("InCount")), QStringLiteral("10"));
    QCOMPARE(window.figureText(QStringLiteral("OutNet")), QStringLiteral("40"));
    QCOMPARE(window.figureText(QStringLiteral("LeftNet")), QStringLiteral("60"));
    QTest::keyClick(&window, Qt::Key_F5);
    QCOMPARE(b.printed.size(), 1);
    QVERIFY(
        b.printed.first().titleBand.parameters.join(QString()).contains(QStringLiteral("سردخانه")));
    // Escape closes the report window.
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

// QTEST_MAIN creates the QApplication the widgets need and runs the slots; the moc include gives
// this file's Q_OBJECT class its meta-object.
QTEST_MAIN(TestColdStorageWindows)
#include "tst_coldstoragewindows.moc"
