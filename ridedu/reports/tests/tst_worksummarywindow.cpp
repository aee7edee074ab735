// The work summary window: what leaving each date box fills in and computes, and the printout.
#include "money.h"
#include "boothdata.h"
#include "dateedit.h"
#include "prompter.h"
#include "reportdocument.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "windowcontext.h"
#include "workingdate.h"
#include "worksummarywindow.h"

#include <QLabel>
#include <QtTest>
#include <memory>

namespace
{
// The seeded working date, and also what the tests expect in the to box, the date box and at the
// end of the printout title.
const QString kWorkingDate = QStringLiteral("03/09/22");
}

class TestWorkSummaryWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void periodBoxes();
    void sheetAndPrintout();

private:
    std::unique_ptr<TestYear> m_year;
    ScriptedPrompter m_prompter;
    WorkingDate m_workingDate;
    std::unique_ptr<BoothData> m_booth;
    std::unique_ptr<WorkSummaryWindow> m_window;
    QList<ReportDocument> m_previews;
};

void TestWorkSummaryWindow::init()
{
    // Qt runs init before every test function, so each test gets a fresh year database and a new
    // window.
    m_year = std::make_unique<TestYear>();
    QVERIFY2(m_year->isValid(), qPrintable(m_year->error()));
    m_workingDate.set(kWorkingDate);
    m_booth = std::make_unique<BoothData>();
    QVERIFY(m_booth->connectTo(m_year->connection()));
    SqlExec sql(m_booth->db());
    // Two partners are seeded, and the shares expected below are half the net: -300 gives -150 and
    // 1000 gives 500.
    for (const QString &name : {QStringLiteral("شريك الف"), QStringLiteral("شريك ب")})
        sql.run(QStringLiteral("insert into Person (NameFamily, MoFo) values (?,?)"),
                {name, Vocab::MoFo::Partner});
    // A loss of 300 on a consigned load in month 9; a commission of 1000 in month 10.
    sql.run(QStringLiteral("insert into Barnameh (TypeBar, KomisiunCost, DateR) values (?,?,?)"),
            {Vocab::TypeBar::Consignment, -300, QStringLiteral("03/09/05")});
    sql.run(QStringLiteral("insert into Barnameh (TypeBar, KomisiunCost, DateR) values (?,?,?)"),
            {Vocab::TypeBar::Consignment, 1000, QStringLiteral("03/10/05")});
    // The 5000 opening entry is dated month 1, before every period tested, and sheetAndPrintout
    // expects it as the sheet's first line.
    sql.run(QStringLiteral("insert into ParDar (NoPerson, HesabNo, Bes, TypePar, Pass, Datec) "
                           "values (10, 5, 5000, ?, ?, '03/01/01')"),
            {Vocab::TypePar::AccountOpening, Vocab::Pass::NotCleared});
    WindowContext context;
    context.booth = m_booth.get();
    context.workingDate = &m_workingDate;
    context.prompter = &m_prompter;
    m_window = std::make_unique<WorkSummaryWindow>(context);
    // Previews are collected rather than shown, so pressing F5 can be checked without a dialog
    // opening.
    m_window->setPreview([this](const ReportDocument &d) { m_previews << d; });
    // The test object lives across test functions, so previews from an earlier test are dropped
    // here.
    m_previews.clear();
    m_window->show();
    m_window->activateWindow();
    // Key clicks and window shortcuts only reach an active window.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestWorkSummaryWindow::cleanup()
{
    // Released in reverse order of creation: the window holds the booth through its context, and
    // the booth uses the year's connection.
    m_window.reset();
    m_booth.reset();
    m_year.reset();
}

void TestWorkSummaryWindow::periodBoxes()
{
    // Both boxes empty: from the start of the year to the working date.
    m_window->toLeft();
    // Only the month-9 loss lies before 03/09/22; the month-10 commission is after the working
    // date, so the net is -300.
    QCOMPARE(m_window->m_fromBox->dateText(), QStringLiteral("00/00/00"));
    QCOMPARE(m_window->m_toBox->dateText(), kWorkingDate);
    QCOMPARE(m_window->m_net->text(), Money::fromRials(-300).format());
    QCOMPARE(m_window->m_share->text(), Money::fromRials(-150).format()); // a loss shares as a loss

    // A from date fills the to box with the working date; the to box is then taken as typed.
    m_window->m_fromBox->setDateText(QStringLiteral("03/10/01"));
    // Leaving the from box fills the still empty to box with the working date.
    m_window->fromLeft();
    QCOMPARE(m_window->m_toBox->dateText(), kWorkingDate);
    m_window->m_toBox->setDateText(QStringLiteral("03/10/30"));
    m_window->toLeft();
    // The range 03/10/01 to 03/10/30 takes in only the 1000 commission; the 03/09/05 loss falls
    // outside, so expenses show 0.
    QCOMPARE(m_window->m_incomeTotal->text(), QStringLiteral("1,000"));
    QCOMPARE(m_window->m_expenseTotal->text(), QStringLiteral("0"));
    QCOMPARE(m_window->m_share->text(), QStringLiteral("500"));
}

void TestWorkSummaryWindow::sheetAndPrintout()
{
    // With the date box untouched, leaving it fills in the working date.
    m_window->dateLeft();
    QCOMPARE(m_window->m_dateBox->dateText(), kWorkingDate);
    // Opening cash 5000 against the capital.
    QCOMPARE(m_window->sheet().lines.first().bes, Money::fromRials(5000));
    QCOMPARE(m_window->m_bedTotal->text(), QStringLiteral("5,000"));
    // F5 reaches the preview callback set in init, so exactly one document is captured.
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QCOMPARE(m_previews.size(), 1);
    const ReportDocument &doc = m_previews.first();
    QVERIFY(doc.titleBand.title.endsWith(kWorkingDate));
    // The printout is set for A5 paper.
    QCOMPARE(doc.page.paper, ReportDocument::PaperSize::A5);
    QCOMPARE(doc.rows.size(), 11 + 2);
    QCOMPARE(doc.cellText(0, 1), QStringLiteral("سرمايه اوليه"));
}

QTEST_MAIN(TestWorkSummaryWindow)
#include "tst_worksummarywindow.moc"
