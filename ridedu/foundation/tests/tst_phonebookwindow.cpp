/*
 * Drives PhoneBookWindow through real key presses and mouse clicks: group buttons, Ctrl+Delete
 * with a confirm, the F4 search panel, Insert and F2 for new contacts, Enter moves across grid
 * cells, paging keys, F3 column search with header sorting, Escape to close, and a book that
 * cannot be opened. init builds a fresh TestYear, connects a BoothData to it, seeds four contacts
 * straight into Tel1, then shows the window active so that keys sent to the focus widget reach it.
 * shownFamilies reads the grid model, storedCount counts Tel1 rows directly, and m_prompter takes
 * queued answers and keeps the messages it receives for checking.
 */
#include "boothdata.h"
#include "columnsearch.h"
#include "dberrors.h"
#include "phonebook.h"
#include "phonebookwindow.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testengine.h"
#include "testyear.h"
#include "windowcontext.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>

namespace
{
// Key clicks go to QApplication::focusWidget, which exists only once the window is active; the
// result is false if it never becomes so.
bool showActive(QWidget &w)
{
    w.show();
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

// On its indicator, which sits at the right in a right-to-left window.
void choose(QRadioButton *rb)
{
    QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(rb->width() - 8, rb->height() / 2));
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Keys go to whichever widget has the focus, as a user's would, including an open cell editor.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// One key at a time to whichever control has the focus, as the first key of a cell opens
// its editor.
void type(const QString &text)
{
    for (QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}
} // namespace

// Each test gets a year with a phone book beside it holding three contacts of the
// "other" group and one of Sepad, and the window shown on it.
class TestPhoneBookWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensOnOtherGroupSortedByFamily();
    void groupChoiceFiltersTheList();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void searchPanelByFamilyPrefix();
    void newContactTypedAndSaved();
    void enterKeysOfTheGrid();
    void movesBetweenContacts();
    void f3SearchesFamilyColumn();
    void closingKeepsTypedRow();
    void blankNewRowIsDropped();
    void unreachableBookShowsNoRows();

private:
    QStringList shownFamilies() const;
    int storedCount() const;

    std::unique_ptr<TestYear> m_year;
    std::unique_ptr<BoothData> m_booth;
    // It lives as long as the test object and is cleared in init, so messages from one test never
    // show up in the next.
    ScriptedPrompter m_prompter;
    std::unique_ptr<PhoneBookWindow> m_tel;
};

void TestPhoneBookWindow::init()
{
    m_year = std::make_unique<TestYear>();
    QVERIFY(m_year->isValid());
    m_booth = std::make_unique<BoothData>();
    QVERIFY(m_booth->connectTo(m_year->connection()));
    {
        PhoneBook book;
        QVERIFY(book.open(PhoneBook::locationFor(m_year->connection())));
        const QStringList g = PhoneBook::groups();
        const QList<QStringList> rows = {{"Reza", "karimi", "301", g[0]},
                                         {"Ali", "abbasi", "302", g[0]},
                                         {"Hasan", "abedi", "303", g[0]},
                                         {"Taghi", "aboli", "304", g[1]}};
        for (const QStringList &r : rows) {
            QVERIFY(SqlExec(book.database())
                        .run(QStringLiteral("insert into Tel1 (name, family, tel1, Ridedu) "
                                            "values (?, ?, ?, ?)"),
                             {r[0], r[1], r[2], r[3]}));
        }
    }
    m_prompter.clear();
    WindowContext context;
    context.booth = m_booth.get();
    context.prompter = &m_prompter;
    // The window sees the booth and the prompter only through this context.
    m_tel = std::make_unique<PhoneBookWindow>(context);
    QVERIFY(showActive(*m_tel));
}

void TestPhoneBookWindow::cleanup()
{
    // The window goes first because it uses the booth, and the booth goes before the year whose
    // database it is connected to.
    m_tel.reset();
    m_booth.reset();
    m_year.reset();
}

QStringList TestPhoneBookWindow::shownFamilies() const
{
    QStringList out;
    QAbstractItemModel *model = m_tel->m_grid->model();
    for (int r = 0; r < model->rowCount(); ++r)
        out << model->index(r, 1).data().toString();
    return out;
}

int TestPhoneBookWindow::storedCount() const
{
    return SqlExec(m_tel->book().database())
        .scalar(QStringLiteral("select count(*) from Tel1"))
        .toInt();
}

void TestPhoneBookWindow::opensOnOtherGroupSortedByFamily()
{
    QVERIFY(m_tel->groupButton(PhoneBook::otherGroup())->isChecked());
    // The window opens on the other group: Sepad's aboli is hidden.
    QCOMPARE(shownFamilies(), (QStringList{"abbasi", "abedi", "karimi"}));
    QCOMPARE(QApplication::focusWidget(), m_tel->m_grid);
    QVERIFY(m_tel->m_searchPanel->isHidden());
}

void TestPhoneBookWindow::groupChoiceFiltersTheList()
{
    choose(m_tel->groupButton(PhoneBook::groups().at(1)));
    QCOMPARE(shownFamilies(), QStringList{"aboli"});
    choose(m_tel->groupButton(PhoneBook::everyone()));
    QCOMPARE(shownFamilies(), (QStringList{"abbasi", "abedi", "aboli", "karimi"}));
}

void TestPhoneBookWindow::deleteAsksFirst_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("left");
    // Ok removes abbasi, the current row when the window opens.
    QTest::newRow("ok deletes") << int(Prompter::Ok) << QStringList{"abedi", "karimi"};
    QTest::newRow("cancel keeps") << int(Prompter::Cancel)
                                  << QStringList{"abbasi", "abedi", "karimi"};
}

void TestPhoneBookWindow::deleteAsksFirst()
{
    QFETCH(int, answer);
    QFETCH(QStringList, left);
    m_prompter.queueAnswer(Prompter::Button(answer));
    press(Qt::Key_Delete, Qt::ControlModifier);
    // Exactly one prompt is raised for each Ctrl+Delete.
    QCOMPARE(m_prompter.messages().size(), 1);
    const Prompter::Message m = m_prompter.messages().first();
    QCOMPARE(m.text, QStringLiteral("آيا براي حذف کردن اطمينان کامل داريد؟"));
    QCOMPARE(m.buttons, int(Prompter::Ok | Prompter::Cancel));
    QCOMPARE(m.defaultButton, Prompter::Cancel);
    QCOMPARE(m.icon, Prompter::Icon::Critical);
    QVERIFY(m.title.startsWith(QStringLiteral("دفترچه تلفن")));
    QCOMPARE(shownFamilies(), left);
    // One more than shown, because Sepad's aboli is stored but not listed.
    QCOMPARE(storedCount(), left.size() + 1);
}

void TestPhoneBookWindow::searchPanelByFamilyPrefix()
{
    // F4 toggles the panel, and the button caption changes with it.
    press(Qt::Key_F4);
    QVERIFY(!m_tel->m_searchPanel->isHidden());
    QCOMPARE(m_tel->m_filterButton->text(), QStringLiteral("حذف کليد"));
    QCOMPARE(QApplication::focusWidget(), m_tel->m_searchBox);
    type(QStringLiteral("ab"));
    // The search is over every group.
    QCOMPARE(shownFamilies(), (QStringList{"abbasi", "abedi", "aboli"}));
    // Typed text adds to the box, so the search is now for abe.
    type(QStringLiteral("e"));
    QCOMPARE(shownFamilies(), QStringList{"abedi"});
    press(Qt::Key_F4);
    QVERIFY(m_tel->m_searchPanel->isHidden());
    QCOMPARE(m_tel->m_filterButton->text(), QStringLiteral("(F4)فيلتر"));
    // Hiding the panel drops the search and brings back the other group.
    QCOMPARE(shownFamilies(), (QStringList{"abbasi", "abedi", "karimi"}));
}

void TestPhoneBookWindow::newContactTypedAndSaved()
{
    press(Qt::Key_Insert);
    // Insert starts the new row in its first column, the name.
    QCOMPARE(m_tel->m_grid->currentIndex().column(), 0);
    type(QStringLiteral("Zia"));
    press(Qt::Key_Return);
    QCOMPARE(m_tel->m_grid->currentIndex().column(), 1);
    type(QStringLiteral("aaron"));
    // F2 saves: four seeded rows plus this one.
    press(Qt::Key_F2);
    QCOMPARE(storedCount(), 5);
    QCOMPARE(SqlExec(m_tel->book().database())
                 .scalar(QStringLiteral("select Ridedu from Tel1 where family = ?"), {"aaron"})
                 .toString(),
             PhoneBook::otherGroup());
    // Read again after the save: sorted into place and still the current row.
    QCOMPARE(shownFamilies(), (QStringList{"aaron", "abbasi", "abedi", "karimi"}));
    // aaron sorts first, and the saved row stays current.
    QCOMPARE(m_tel->m_grid->currentIndex().row(), 0);
}

void TestPhoneBookWindow::enterKeysOfTheGrid()
{
    QTableView *grid = m_tel->m_grid;
    const int last = grid->model()->columnCount() - 1;
    // Row 1 is abedi, whose name is Hasan.
    grid->setCurrentIndex(grid->model()->index(1, last - 1));
    press(Qt::Key_Return);
    QCOMPARE(grid->currentIndex().column(), last);
    press(Qt::Key_Return);
    QCOMPARE(grid->currentIndex().column(), 0); // from the last column back to the first
    QCOMPARE(grid->currentIndex().row(), 1);
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return, Qt::ControlModifier);
    // Two plain Enters go 0 to 1 to 2, and Ctrl+Enter steps back to 1.
    QCOMPARE(grid->currentIndex().column(), 1);
    press(Qt::Key_Return);
    press(Qt::Key_Return, Qt::ShiftModifier);
    // Enter goes 1 to 2, and Shift+Enter then lands on 0.
    QCOMPARE(grid->currentIndex().column(), 0);
    // Typed in a cell, Enter keeps the text and moves on.
    type(QStringLiteral("Ali2"));
    press(Qt::Key_Return);
    QCOMPARE(grid->currentIndex().column(), 1);
    QCOMPARE(grid->model()->index(1, 0).data().toString(), QStringLiteral("Ali2"));
}

void TestPhoneBookWindow::movesBetweenContacts()
{
    RowSet *rows = m_tel->book().contacts();
    // PageDown moves by one contact, not by a screen.
    press(Qt::Key_PageDown);
    QCOMPARE(rows->currentIndex(), 1);
    press(Qt::Key_End, Qt::ControlModifier);
    // Ctrl+End reaches the last of the three shown rows.
    QCOMPARE(rows->currentIndex(), 2);
    press(Qt::Key_PageUp);
    QCOMPARE(rows->currentIndex(), 1);
    press(Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(rows->currentIndex(), 0);
    QCOMPARE(m_tel->m_grid->currentIndex().row(), 0);
    // A row typed in and cancelled with Ctrl+B keeps the stored name.
    type(QStringLiteral("X"));
    press(Qt::Key_Return);
    // Enter moves to the next cell but leaves the row in edit, not saved.
    QVERIFY(rows->isEditing());
    press(Qt::Key_B, Qt::ControlModifier);
    QVERIFY(!rows->isEditing());
    // Row 0 is abbasi, whose stored name is Ali.
    QCOMPARE(m_tel->m_grid->model()->index(0, 0).data().toString(), QStringLiteral("Ali"));
}

void TestPhoneBookWindow::f3SearchesFamilyColumn()
{
    // Every group is shown so that aboli can be found.
    choose(m_tel->groupButton(PhoneBook::everyone()));
    m_tel->m_grid->setFocus();
    press(Qt::Key_F3);
    ColumnSearch *search = m_tel->columnSearch();
    QVERIFY(search->isOpen());
    // F3 searches the family column, 1, the current column of the grid.
    QCOMPARE(search->column(), 1);
    type(QStringLiteral("abo"));
    QCOMPARE(m_tel->book().contacts()->text(QStringLiteral("family")), QStringLiteral("aboli"));
    // abo moves to aboli, which is row 2 among the four families.
    QCOMPARE(m_tel->m_grid->currentIndex().row(), 2);
    // A click on another title sorts by that column.
    QHeaderView *header = m_tel->m_grid->horizontalHeader();
    const int telColumn = 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(telColumn) + 5, 5));
    QCOMPARE(search->column(), telColumn);
    // Sorted by phone: 301 karimi, 302 abbasi, 303 abedi, 304 aboli; the search follows to the
    // clicked column.
    QCOMPARE(shownFamilies(), (QStringList{"karimi", "abbasi", "abedi", "aboli"}));
}

void TestPhoneBookWindow::closingKeepsTypedRow()
{
    // Z goes into the name of row 0, abbasi, with the row still in edit.
    type(QStringLiteral("Z"));
    press(Qt::Key_Return);
    // Escape closes the window, and the edited row is stored rather than dropped.
    press(Qt::Key_Escape);
    QVERIFY(!m_tel->isVisible());
    QCOMPARE(SqlExec(m_tel->book().database())
                 .scalar(QStringLiteral("select name from Tel1 where family = ?"), {"abbasi"})
                 .toString(),
             QStringLiteral("Z"));
}

void TestPhoneBookWindow::blankNewRowIsDropped()
{
    press(Qt::Key_Insert);
    // The blank row is shown while it is current.
    QCOMPARE(shownFamilies().size(), 4);
    press(Qt::Key_PageUp);
    // Leaving the blank row drops it, and the cursor sits on karimi at index 2.
    QCOMPARE(shownFamilies(), (QStringList{"abbasi", "abedi", "karimi"}));
    QCOMPARE(m_tel->book().contacts()->currentIndex(), 2);
    press(Qt::Key_Insert);
    // Closing with a blank new row stores nothing.
    press(Qt::Key_Escape);
    QCOMPARE(storedCount(), 4);
}

void TestPhoneBookWindow::unreachableBookShowsNoRows()
{
    // A folder where the file should be: the book cannot be opened.
    SQLITE_ONLY_CASE();
    TestYear year(QStringLiteral("Ridedu_01"));
    // A folder named like the book file stops the book from being made.
    QVERIFY(QDir(year.folder()).mkdir(QStringLiteral("telephone.sqlite")));
    BoothData booth;
    QVERIFY(booth.connectTo(year.connection()));
    int errors = 0;
    // Database errors are counted instead of reaching the usual handler.
    DbErrors::setHandler([&errors](const QSqlError &, const QString &) { ++errors; });
    WindowContext context;
    context.booth = &booth;
    context.prompter = &m_prompter;
    PhoneBookWindow tel(context);
    QVERIFY(showActive(tel));
    // The default handling comes back before the count is checked.
    DbErrors::setHandler({});
    QCOMPARE(errors, 1);
    QVERIFY(!tel.book().isOpen());
    // With no book there is either no model or an empty one.
    QVERIFY(!tel.m_grid->model() || tel.m_grid->model()->rowCount() == 0);
    // The keys do nothing harmful on a closed book.
    for (Qt::Key key : {Qt::Key_Insert, Qt::Key_F2, Qt::Key_PageDown, Qt::Key_F3, Qt::Key_F4})
        QTest::keyClick(&tel, key);
    QTest::keyClick(&tel, Qt::Key_Delete, Qt::ControlModifier);
    // Not even Ctrl+Delete asks to confirm when there is no book.
    QVERIFY(m_prompter.messages().isEmpty());
}

QTEST_MAIN(TestPhoneBookWindow)
#include "tst_phonebookwindow.moc"
