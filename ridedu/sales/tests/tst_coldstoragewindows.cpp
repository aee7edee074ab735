#include "boothdata.h"
#include "boothrules.h"
#include "coldstoragewindows.h"
#include "entrygrid.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "workingdate.h"

#include <QTableView>
#include <QtTest>

namespace
{
const QString kDate = QStringLiteral("03/09/15");

struct Booth {
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    WorkingDate workingDate;
    WindowContext context;
    Booth()
    {
        booth.connectTo(year.connection());
        booth.openShared(kDate);
        workingDate.set(kDate);
        BoothRules::install(booth, prompter, [] { return kDate; });
        context.booth = &booth;
        context.workingDate = &workingDate;
        context.prompter = &prompter;
    }
    bool run(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).run(QString::fromUtf8(sql), p);
    }
};
} // namespace

class TestColdStorageWindows : public QObject
{
    Q_OBJECT
private slots:
    void enterClosesAListNotBeingTyped();
    void registerTotalsFollowTheDay();
    void gardenReportShowsTheCurrentGarden();
};

void TestColdStorageWindows::enterClosesAListNotBeingTyped()
{
    Booth b;
    b.run("insert into Spring (Code, Name) values (1, 'الف')");
    b.booth.coldStores->requery();
    CodeListWindow window(b.context, CodeLists::List::ColdStores);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.m_grid, Qt::Key_Insert);
    QVERIFY(b.booth.coldStores->isEditing());
    QTest::keyClick(window.m_grid, Qt::Key_Return); // moves on while typed
    QVERIFY(window.isVisible());
    QTest::keyClick(window.m_grid, Qt::Key_K, Qt::ControlModifier);
    QTest::keyClick(window.m_grid, Qt::Key_Return);
    QVERIFY(!window.isVisible());
}

void TestColdStorageWindows::registerTotalsFollowTheDay()
{
    Booth b;
    b.run("insert into SpringBar (DateR, IdSpring, CodeSaheb, Tedad, WeighC, WeighM) values "
          "(?, 1, 7, 10, 110, 100), ('03/09/14', 1, 7, 5, 55, 50)",
          {kDate});
    b.booth.coldStorageLoads->requery();
    ColdStorageLoadsWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(b.booth.coldStorageLoads->count(), 1);
    QCOMPARE(window.totalText(0), QStringLiteral("110"));
    QCOMPARE(window.totalText(2), QStringLiteral("10"));
}

void TestColdStorageWindows::gardenReportShowsTheCurrentGarden()
{
    Booth b;
    b.run("insert into Person (NoPerson, NameFamily) values (50, 'مخارج'), (51, 'مالك')");
    b.run("insert into Garden (Code, Name, NoPerson, CodeSaheb) values (7, 'باغ', 50, 51)");
    b.run("insert into Barnameh (CodeSaheb, DateR, SafiCost) values (51, ?, 1000000)", {kDate});
    b.run("insert into ParDar (NoPerson, Bed, Datec) values (50, 1500000, ?)", {kDate});
    GardenReportWindow window(b.context);
    window.refresh();
    QCOMPARE(window.gardens()->text(QStringLiteral("OwnerName")), QStringLiteral("مالك"));
    QCOMPARE(window.figureText(QStringLiteral("Hazine")), QStringLiteral("1,500,000"));
    QCOMPARE(window.figureText(QStringLiteral("Sood")), QStringLiteral("-500,000"));
}

QTEST_MAIN(TestColdStorageWindows)
#include "tst_coldstoragewindows.moc"
