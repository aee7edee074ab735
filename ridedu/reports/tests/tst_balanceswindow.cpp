/*
 * Exercises the persons' balances window on a fresh test year per test: init builds the year, the
 * shared booth data with its save rules, a user with a hashed password and a window whose ledger
 * opener only records codes. Tests drive the window with real key and mouse events and answer its
 * boxes from a scripted prompter queued before the key press. They then check the list's current
 * row, the prompter's texts and the tables through SQL counts. The window holds a pointer to the
 * booth, so cleanup destroys the window first, then the booth, then the year.
 */
#include "balanceslist.h"
#include "balanceswindow.h"
#include "boothdata.h"
#include "boothrules.h"
#include "columnfit.h"
#include "columnsearch.h"
#include "gridlayoutstore.h"
#include "keytyping.h"
#include "passwordhash.h"
#include "paths.h"
#include "personbalance.h"
#include "personrules.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "windowcontext.h"
#include "workingdate.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <memory>

namespace
{
// One date serves three uses: it opens the shared booth data, it is the working date the rules
// read, and it stamps the rows moveRecords inserts.
const QString kWorkingDate = QStringLiteral("03/09/15");
// Eleven characters: longer than the ten an older box took.
const QString kPassword = QStringLiteral("abcdefghijk");

// Persian letters are not Latin-1, which keyClicks() takes: they go as key events with text.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The key goes to whichever widget holds focus at that moment, so each result depends on where
    // the window itself has put the focus, as a user's key would.
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
} // namespace

class TestBalancesWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void ledgerAccess_data();
    void ledgerAccess();
    void moveRecords_data();
    void moveRecords();
    void spaceCyclesTheGroup();
    void advancedSearch();
    void fontsButton();
    void persianSearchShowsTheWholeRow();

private:
    // Inserts a buyer in the normal group with the given credit limit and returns the new person's
    // code.
    int addPerson(const QString &name, double etebar = 0);
    int count(const QString &sql, const QVariantList &params) const;
    // Key events reach the window only once it is active, so tests check this result before
    // pressing anything.
    bool openOn(const QString &search);
    // Code of the person row the list currently stands on.
    int currentCode() const { return m_window->rows()->integer(QStringLiteral("NoPerson")); }

    std::unique_ptr<TestYear> m_year;
    // Hands out queued answers in order and records every message shown, with its title, text and
    // default button.
    ScriptedPrompter m_prompter;
    WorkingDate m_workingDate;
    std::unique_ptr<BoothData> m_booth;
    std::unique_ptr<BalancesWindow> m_window;
    // Codes the window asked to open a ledger for, in order; the window opens no real ledger here.
    QList<int> m_ledgers;
    // Row inserted into Pas by init; the ledger password box checks typed text against its hash.
    int m_userId = 0;
};

void TestBalancesWindow::initTestCase()
{
    // Layout files go to a folder of the test's own.
    QStandardPaths::setTestModeEnabled(true);
    // Removes a layout file an earlier run may have left in the test folder, so the window starts
    // from its default column fonts.
    QFile::remove(Paths::dbgFolder() + QStringLiteral("/MondePerson.Dbg"));
}

void TestBalancesWindow::init()
{
    m_year = std::make_unique<TestYear>();
    // QVERIFY2 returns from init on failure, so the test body does not run against a missing
    // database.
    QVERIFY2(m_year->isValid(), qPrintable(m_year->error()));
    m_workingDate.set(kWorkingDate);
    m_booth = std::make_unique<BoothData>();
    QVERIFY(m_booth->connectTo(m_year->connection()));
    QVERIFY(m_booth->openShared(kWorkingDate));
    // The lambda reads m_workingDate on each call, so the rules see the date as it stands then,
    // not as it was at install time.
    BoothRules::install(*m_booth, m_prompter, [this] { return m_workingDate.text(); });
    SqlExec sql(m_booth->db());
    // CanEdit is 0 and the stored value is the hash of kPassword, the only text the ledger box
    // should accept.
    sql.run(QStringLiteral("insert into Pas (Name, Password, CanEdit) values ('1me', ?, 0)"),
            {PasswordHash::make(kPassword)});
    m_userId = sql.lastInsertId().toInt();

    WindowContext context;
    context.booth = m_booth.get();
    context.workingDate = &m_workingDate;
    context.prompter = &m_prompter;
    m_window = std::make_unique<BalancesWindow>(context);
    m_window->setCurrentUserId(m_userId);
    // Replaces opening a ledger with recording the code in m_ledgers, which ledgerAccess compares.
    m_window->setOpenLedger([this](int code) { m_ledgers << code; });
    // Cleared after the window is built, so each test sees only what its own actions queued and
    // showed.
    m_ledgers.clear();
    m_prompter.clear();
}

void TestBalancesWindow::cleanup()
{
    // Reverse order of init: the window goes before the booth it points to, and the booth goes
    // before the year's connection.
    m_window.reset();
    m_booth.reset();
    m_year.reset();
}

int TestBalancesWindow::addPerson(const QString &name, double etebar)
{
    SqlExec sql(m_booth->db());
    sql.run(QStringLiteral("insert into Person (NameFamily, MoFo, Fax, Etebar, TagPar) "
                           "values (?, ?, ?, ?, 0)"),
            {name, Vocab::MoFo::Buyer, Vocab::Group::Normal, etebar});
    return sql.lastInsertId().toInt();
}

int TestBalancesWindow::count(const QString &sql, const QVariantList &params) const
{
    // Reads the first column of the first row as an int, which suits the count(*) queries the
    // tests run.
    return SqlExec(m_booth->db()).scalar(sql, params).toInt();
}

bool TestBalancesWindow::openOn(const QString &search)
{
    m_window->prepare(search);
    m_window->show();
    m_window->activateWindow();
    QApplication::setActiveWindow(m_window.get());
    return QTest::qWaitForWindowActive(m_window.get());
}

// A credit limit of 0 or 2 opens the ledger without a box; a limit of 1 asks for the password. The
// eleven characters must match in full: the first ten alone and the password with two extra
// characters are both rejected.
void TestBalancesWindow::ledgerAccess_data()
{
    QTest::addColumn<double>("etebar");
    QTest::addColumn<bool>("fromGrid");
    QTest::addColumn<QString>("typed"); // "cancel": the box is cancelled
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QStringList>("messages");

    // The password box comes first, captioned "رمـــــــز".
    const QString ask = QStringLiteral("!!!!!!لطفا رمز وارد کنيد!!!!!!!!!");
    const QStringList none;
    const QStringList asked{ask};
    const QStringList wrong{ask, QStringLiteral("نامعتبر!!!!!!!!!!!!!!")};
    // Limit 0 opens at once: the ledger gets the code, and no message appears.
    QTest::newRow("limit 0") << 0.0 << false << QString() << true << none;
    QTest::newRow("limit 2, from the grid") << 2.0 << true << QString() << true << none;
    QTest::newRow("limit 1, right password") << 1.0 << false << kPassword << true << asked;
    QTest::newRow("limit 1, eleven characters from the grid")
        << 1.0 << true << kPassword << true << asked;
    // Ten of eleven characters fail, so the box's input is not cut short before the hash check.
    QTest::newRow("limit 1, only the first ten characters")
        << 1.0 << false << kPassword.left(10) << false << wrong;
    QTest::newRow("limit 1, extra characters")
        << 1.0 << false << kPassword + "zz" << false << wrong;
    QTest::newRow("limit 1, wrong password") << 1.0 << false << "abc" << false << wrong;
    QTest::newRow("limit 1, cancelled") << 1.0 << false << "cancel" << false << asked;
}

void TestBalancesWindow::ledgerAccess()
{
    QFETCH(double, etebar);
    QFETCH(bool, fromGrid);
    QFETCH(QString, typed);
    QFETCH(bool, opened);
    QFETCH(QStringList, messages);

    addPerson(QStringLiteral("بهرام"));
    const int code = addPerson(QStringLiteral("علي محمدي"), etebar);
    QVERIFY(openOn(QStringLiteral("علي")));
    QCOMPARE(currentCode(), code);
    if (fromGrid) {
        m_window->m_grid->setFocus();
        QCOMPARE(QApplication::focusWidget(), m_window->m_grid);
    }
    // Only a limit of 1 shows the box, so text is queued just then; an empty optional answers the
    // box as cancelled, which shows no error message.
    if (etebar == 1.0)
        m_prompter.queueText(typed == QLatin1String("cancel") ? std::nullopt
                                                              : std::optional<QString>(typed));
    press(Qt::Key_Return);

    // When opened, the callback ran once with the second person's code, not with the first
    // person's code.
    QCOMPARE(m_ledgers, opened ? QList<int>{code} : QList<int>{});
    QCOMPARE(m_prompter.texts(), messages);
    if (!messages.isEmpty())
        QCOMPARE(m_prompter.messages().first().title, QStringLiteral("رمـــــــز"));
    if (!opened)
        return;
    // Back on the list: the box empty and focused, the whole list, still on the person.
    QVERIFY(m_window->search()->isOpen());
    QCOMPARE(QApplication::focusWidget(), m_window->search()->box());
    QCOMPARE(m_window->search()->text(), QString());
    // The list holds one row more than the Person table; advancedSearch finds the freight
    // pseudo-person among the rows.
    QCOMPARE(m_window->rows()->count(), count("select count(*) + 1 from Person", {}));
    QCOMPARE(currentCode(), code);
}

// F6 asks to confirm, then for a target code, and moves the person's ParDar and Mizan rows to that
// code. An unknown code or the person's own code gets the invalid-code message, and answering No
// moves nothing.
void TestBalancesWindow::moveRecords_data()
{
    QTest::addColumn<bool>("confirm");
    QTest::addColumn<QString>("target"); // "to": the second person's code
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QStringList>("messages"); // after the question

    const QString ask = QStringLiteral("لطفا كد شخص مورد نظر را وارد كنيد: ");
    const QString bad = QStringLiteral("كد نامعتبر است!!!!!!!!!!!");
    QTest::newRow("moved") << true << "to" << true << QStringList{ask, ".اطلاعات منتقل شد"};
    QTest::newRow("code not in the list") << true << "999" << false << QStringList{ask, bad};
    QTest::newRow("the same person") << true << "from" << false << QStringList{ask, bad};
    QTest::newRow("not confirmed") << false << "to" << false << QStringList{};
}

void TestBalancesWindow::moveRecords()
{
    QFETCH(bool, confirm);
    QFETCH(QString, target);
    QFETCH(bool, moved);
    QFETCH(QStringList, messages);

    const int from = addPerson(QStringLiteral("فرهاد"));
    const int to = addPerson(QStringLiteral("كامران"));
    SqlExec sql(m_booth->db());
    // A 700 receipt (Bes) against a 1000 purchase in Mizan leaves a balance of 300 to follow the
    // move.
    sql.run(QStringLiteral("insert into ParDar (NoPerson, NamePerson, Bes, TypePar, Datec) "
                           "values (?, ?, 700, ?, ?)"),
            {from, QStringLiteral("فرهاد"), Vocab::TypePar::CashReceipt, kWorkingDate});
    sql.run(QStringLiteral("insert into Mizan (NoBazar, NameKharidar, Cost, DateR) "
                           "values (?, ?, 1000, ?)"),
            {from, QStringLiteral("فرهاد"), kWorkingDate});
    QVERIFY(openOn(QStringLiteral("فرهاد")));
    QCOMPARE(currentCode(), from);

    m_prompter.queueAnswer(confirm ? Prompter::Yes : Prompter::No);
    // The codes are known only after the inserts, so the words "to" and "from" are replaced by the
    // real codes here; "999" is typed as it stands.
    if (target == QLatin1String("to") || target == QLatin1String("from"))
        target = QString::number(target == QLatin1String("to") ? to : from);
    m_prompter.queueText(target);
    press(Qt::Key_F6);

    // value(0) gives a default message if none was shown, so the title check then fails instead of
    // crashing.
    const Prompter::Message question = m_prompter.messages().value(0);
    QCOMPARE(question.title, QStringLiteral("انتقال گردش حساب"));
    QCOMPARE(question.text, QStringLiteral("آيا براي انتقال گردش حساب اطمينان داريد؟"));
    // No is the default button, so a bare Enter on the question moves nothing.
    QCOMPARE(question.defaultButton, Prompter::No);
    // The confirmation question is message 0; on No nothing follows it, and the code queued for
    // the box goes unread.
    QCOMPARE(m_prompter.texts().mid(1), messages);

    // Exactly one row of each table belongs to the expected owner; after a move, the source person
    // keeps none.
    const int owner = moved ? to : from;
    QCOMPARE(count("select count(*) from ParDar where NoPerson = ?", {owner}), 1);
    QCOMPARE(count("select count(*) from Mizan where NoBazar = ?", {owner}), 1);
    if (!moved)
        return;
    // The list and the shared ledger show the move at once.
    QCOMPARE(currentCode(), to);
    // 1000 bought minus 700 received gives the 300 now shown on the target's row.
    QCOMPARE(m_window->rows()->money(QStringLiteral("Monde")), Money::fromRials(300));
    QVERIFY(m_booth->ledger->locate(QStringLiteral("NoPerson"), to));
}

// Space on the grid turns the group from Normal to Special, to Soz and back to Normal. Each step
// is saved to Person at once, and the list keeps its row.
void TestBalancesWindow::spaceCyclesTheGroup()
{
    const int code = addPerson(QStringLiteral("سهراب"));
    QVERIFY(openOn(QString::number(code)));
    QCOMPARE(currentCode(), code);
    m_window->m_grid->setFocus();
    for (const QString &expected :
         {Vocab::Group::Special, Vocab::Group::Soz, Vocab::Group::Normal}) {
        press(Qt::Key_Space);
        QCOMPARE(m_window->rows()->text(QStringLiteral("Fax")), expected);
        QCOMPARE(
            count("select count(*) from Person where NoPerson = ? and Fax = ?", {code, expected}),
            1);
        QCOMPARE(currentCode(), code);
    }
    // The persons' save rules run: a reserved person keeps his group.
    QVERIFY(m_window->rows()->locate(QStringLiteral("NoPerson"), Vocab::Code::CashBuyer));
    press(Qt::Key_Space);
    QCOMPARE(m_prompter.texts(), QStringList{PersonRules::kReservedEdit});
    QCOMPARE(m_window->rows()->text(QStringLiteral("Fax")), Vocab::Group::Normal);
}

void TestBalancesWindow::advancedSearch()
{
    addPerson(QStringLiteral("حسن رضايي"));
    const int inner = addPerson(QStringLiteral("محمد حسني"));
    QVERIFY(openOn(QString()));
    const int all = m_window->rows()->count();
    // With an empty search the box opens focused, so typing goes straight into it.
    QCOMPARE(QApplication::focusWidget(), m_window->search()->box());

    // Ticked: the list narrows to names containing the text.
    KeyTyping::typeAtFocus(QStringLiteral("حسن"));
    // Two names contain the text, one at the start and one inside a word; the freight row and the
    // other persons drop out.
    QCOMPARE(m_window->rows()->count(), 2);
    // Down moves the list to the next match while the focus stays in the box and the typed text
    // stays selected.
    press(Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), m_window->search()->box());
    QCOMPARE(m_window->search()->box()->selectedText(), QStringLiteral("حسن"));
    QCOMPARE(currentCode(), inner);

    // F4 unticks: the box is emptied and the whole list is back.
    press(Qt::Key_F4);
    QVERIFY(!m_window->m_advancedSearchCheck->isChecked());
    QCOMPARE(m_window->search()->text(), QString());
    QCOMPARE(m_window->rows()->count(), all);
    // Unticked: only a jump to the name beginning with the text.
    KeyTyping::typeAtFocus(QStringLiteral("حسن"));
    // With the box unticked the row count stays at all, and only the name beginning with the text
    // is selected.
    QCOMPARE(m_window->rows()->count(), all);
    QCOMPARE(m_window->rows()->text(QStringLiteral("NameFamily")), QStringLiteral("حسن رضايي"));
    // The freight pseudo-person is listed with the persons.
    QVERIFY(m_window->rows()->locate(QStringLiteral("NoPerson"), Vocab::Code::LoadFreightPerson));
    QCOMPARE(m_window->rows()->text(QStringLiteral("NameFamily")),
             BalancesList::FreightName.trimmed());
}

// The chosen font goes to the first eight columns, two points larger to the balance, and
// the layout is kept for the next time the window is made.
void TestBalancesWindow::fontsButton()
{
    QVERIFY(openOn(QString()));
    QFont chosen = m_window->font();
    chosen.setPointSize(15);
    QFont offered;
    // Records the font the window offers as the starting choice and answers with a 15-point font,
    // as a font box would.
    m_window->setFontChooser([&](const QFont &initial, QWidget *) {
        offered = initial;
        return std::optional<QFont>(chosen);
    });
    // Column 8 lies outside the eight columns the button changes, so its font must stay as it was.
    const QFont before = GridLayoutStore::columnFont(m_window->m_grid, 8);
    const QFont fifth = GridLayoutStore::columnFont(m_window->m_grid, 4);
    QTest::mouseClick(m_window->m_fontButton, Qt::LeftButton);
    // The font offered is that of the fifth column (index 4), not the window's own font.
    QCOMPARE(offered, fifth);
    for (int column = 0; column < 8; ++column) {
        // Index 5 is the balance: 15 + 2 = 17 points; the other seven columns get 15.
        const int expected = column == 5 ? 17 : 15;
        QCOMPARE(GridLayoutStore::columnFont(m_window->m_grid, column).pointSize(), expected);
    }
    QCOMPARE(GridLayoutStore::columnFont(m_window->m_grid, 8), before);

    WindowContext context;
    context.booth = m_booth.get();
    context.workingDate = &m_workingDate;
    context.prompter = &m_prompter;
    // A second window built from the same context reads the saved layout, so its columns start at
    // 15 and 17.
    BalancesWindow again(context);
    QCOMPARE(GridLayoutStore::columnFont(again.m_grid, 1).pointSize(), 15);
    QCOMPARE(GridLayoutStore::columnFont(again.m_grid, 5).pointSize(), 17);
}

// Typed with the Persian keyboard, the search finds the stored Arabic letters; the box sits
// under the titles and the found person's row, figures and credit limit show whole.
void TestBalancesWindow::persianSearchShowsTheWholeRow()
{
    addPerson(QStringLiteral("بهرام"));
    // 999,999,999,999 is the widest credit limit in the test, so its column must fit that figure.
    const int code = addPerson(QStringLiteral("علي كاظمي"), 999'999'999'999.0);
    // The typed text uses the Persian yeh and keheh, while the stored name uses the Arabic forms;
    // a match still lands on the row.
    QVERIFY(openOn(QStringLiteral("علی کاظ")));
    QCOMPARE(currentCode(), code);
    QTableView *grid = m_window->m_grid;
    QVERIFY(m_window->search()->isOpen());
    // The open search box must end above the grid's viewport, so it hides none of the rows.
    QVERIFY(m_window->search()->box()->geometry().bottom() < grid->viewport()->geometry().top());
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        // Hidden columns show nothing, and stretched columns take whatever width is left, so only
        // the other columns must reach ColumnFit's needed width; a failure names the column by its
        // title.
        if (!grid->isColumnHidden(c) &&
            grid->horizontalHeader()->sectionResizeMode(c) != QHeaderView::Stretch)
            QVERIFY2(grid->columnWidth(c) >= ColumnFit::neededWidth(grid, c),
                     qPrintable(grid->model()->headerData(c, Qt::Horizontal).toString()));
    }
}

QTEST_MAIN(TestBalancesWindow)
#include "tst_balanceswindow.moc"
