// The total report window: the figures it reads for the date box, what F6 lists, and what its
// printouts carry.
#include "boothdata.h"
#include "dateedit.h"
#include "paths.h"
#include "prompter.h"
#include "reportfonts.h"
#include "reportdocument.h"
#include "sqlexec.h"
#include "testyear.h"
#include "totalreportwindow.h"
#include "vocabulary.h"
#include "windowcontext.h"
#include "workingdate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

namespace
{
// Tests TotalReportWindow against a fresh test year that holds one buyer with three sales. init
// builds the year, working date, booth connection and window, and swaps the window's preview and
// printer for lambdas that collect each ReportDocument into m_previews or m_printed so the tests
// can inspect it. Each test then drives the window with key clicks (F5, F6, F8, Ctrl+F12, Escape)
// and direct dateLeft calls, and reads its widgets. cleanup destroys the window before the booth
// and the year it reads from.
const QString kWorkingDate = QStringLiteral("03/09/22"); // a Thursday
// Falls between the 03/09/01 sale and the 03/09/20 one, so a balance taken at this date counts
// only the 300.
const QString kEarlier = QStringLiteral("03/09/10");
} // namespace

class TestTotalReportWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void listsTheDateLeftOnlyOnF6();
    void printouts_data();
    void printouts();
    void sharesOfTheChosenGroup();
    void fontButtonSetsThePrintoutFont();
    void closesWithTheDateBoxFocused();

private:
    void sale(int buyer, double cost, const QString &date);
    std::unique_ptr<TestYear> m_year;
    // Records the messages the window raises; listsTheDateLeftOnlyOnF6 clears it and counts them
    // to see a refused date.
    ScriptedPrompter m_prompter;
    WorkingDate m_workingDate;
    std::unique_ptr<BoothData> m_booth;
    std::unique_ptr<TotalReportWindow> m_window;
    // Filled only by the preview and printer lambdas set in init, and cleared there so each test
    // starts from zero documents.
    QList<ReportDocument> m_previews;
    QList<ReportDocument> m_printed;
    int m_buyer = 0;
};

void TestTotalReportWindow::initTestCase()
{
    // Redirects QStandardPaths writable locations to test directories, so anything saved through
    // them stays out of the user's real ones.
    QStandardPaths::setTestModeEnabled(true);
}

void TestTotalReportWindow::init()
{
    m_year = std::make_unique<TestYear>();
    QVERIFY2(m_year->isValid(), qPrintable(m_year->error()));
    // Set before the window is built, because the window takes a pointer to it through the
    // WindowContext.
    m_workingDate.set(kWorkingDate);
    m_booth = std::make_unique<BoothData>();
    QVERIFY(m_booth->connectTo(m_year->connection()));
    SqlExec sql(m_booth->db());
    // Group Special and the value 100 are what sharesOfTheChosenGroup relies on to find this
    // buyer.
    sql.run(QStringLiteral("insert into Person (NameFamily, MoFo, Fax, Etebar) values (?,?,?,?)"),
            {QStringLiteral("خريدار"), Vocab::MoFo::Buyer, Vocab::Group::Special, 100});
    m_buyer = sql.lastInsertId().toInt();
    // Up to the working date the buyer's balance is 300 + 700 = 1000; up to kEarlier it is 300.
    sale(m_buyer, 300, QStringLiteral("03/09/01"));
    sale(m_buyer, 700, QStringLiteral("03/09/20"));
    sale(m_buyer, 5000, QStringLiteral("03/10/01")); // after the working date

    WindowContext context;
    context.booth = m_booth.get();
    context.workingDate = &m_workingDate;
    context.prompter = &m_prompter;
    m_window = std::make_unique<TotalReportWindow>(context);
    m_window->setPreview([this](const ReportDocument &d) { m_previews << d; });
    m_window->setPrinter([this](const ReportDocument &d) { m_printed << d; });
    // The test object outlives each test, so documents from an earlier test would otherwise skew
    // the counts.
    m_previews.clear();
    m_printed.clear();
    m_window->show();
    m_window->activateWindow();
    // Key clicks sent before the window is active could be lost, which is why the test waits here.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestTotalReportWindow::cleanup()
{
    // The window goes first because its context points at the booth, the working date and the
    // prompter.
    m_window.reset();
    m_booth.reset();
    m_year.reset();
}

void TestTotalReportWindow::sale(int buyer, double cost, const QString &date)
{
    SqlExec(m_booth->db())
        .run(QStringLiteral("insert into Mizan (NoBazar, Cost, DateR) values (?,?,?)"),
             {buyer, cost, date});
}

void TestTotalReportWindow::listsTheDateLeftOnlyOnF6()
{
    // F6 before the date box was ever left lists the working date's figures.
    QCOMPARE(m_window->m_side->currentText(), QStringLiteral("بدهكار"));
    QCOMPARE(m_window->m_kind->currentText(), QStringLiteral("مشتريان"));
    QCOMPARE(m_window->m_group->currentText(), QStringLiteral("همه"));
    QVERIFY(m_window->m_dateBox->isEmptyDate());
    QTest::keyClick(m_window.get(), Qt::Key_F6);
    // The sale dated after the working date is left out, so the sum is 1000 and not 6000.
    QCOMPARE(m_window->listed().size(), 1);
    QCOMPARE(m_window->listed().first().balance, Money::fromRials(1000));
    QCOMPARE(m_window->m_sum->text(), QStringLiteral("1,000"));

    // Leaving an empty box fills in the working date.
    m_window->dateLeft();
    QCOMPARE(m_window->m_dateBox->dateText(), kWorkingDate);

    // A date that is none is refused and reads nothing.
    m_window->m_dateBox->setDateText(QStringLiteral("03/13/01"));
    m_prompter.clear();
    m_window->dateLeft();
    QCOMPARE(m_prompter.messages().size(), 1);
    QTest::keyClick(m_window.get(), Qt::Key_F6);
    QCOMPARE(m_window->listed().first().balance, Money::fromRials(1000));

    m_window->m_dateBox->setDateText(kEarlier);
    m_window->dateLeft();
    // dateLeft alone does not change the list or the sum; only F6 brings in the new date's 300.
    QCOMPARE(m_window->m_sum->text(), QStringLiteral("1,000")); // not until F6
    QTest::keyClick(m_window.get(), Qt::Key_F6);
    QCOMPARE(m_window->listed().first().balance, Money::fromRials(300));
    QCOMPARE(m_window->listed().first().shownName(), QStringLiteral("خريدار*"));
    QCOMPARE(m_window->m_sum->text(), QStringLiteral("300"));

    // With the balance at 300 and the amount at 500, the first comparison keeps the one row and
    // the second drops it, leaving a sum of 0.
    m_window->m_amount->setText(QStringLiteral("500"));
    m_window->m_compare->setCurrentText(QStringLiteral("كمتر از"));
    QTest::keyClick(m_window.get(), Qt::Key_F6);
    QCOMPARE(m_window->listed().size(), 1);
    m_window->m_compare->setCurrentText(QStringLiteral("بيشتر از"));
    QTest::keyClick(m_window.get(), Qt::Key_F6);
    QCOMPARE(m_window->listed().size(), 0);
    QCOMPARE(m_window->m_sum->text(), QStringLiteral("0"));
}

void TestTotalReportWindow::printouts_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("showSum");
    QTest::addColumn<QString>("dateLabel");
    // F5 goes to the preview with totals; F8 goes straight to the printer with the sum box
    // unchecked.
    QTest::newRow("preview: weekday of the report date")
        << int(Qt::Key_F5) << true << QStringLiteral("پـنـج شـنـبـه") + kWorkingDate;
    QTest::newRow("direct: the date alone, no sum") << int(Qt::Key_F8) << false << kWorkingDate;
}

void TestTotalReportWindow::printouts()
{
    QFETCH(int, key);
    QFETCH(bool, showSum);
    QFETCH(QString, dateLabel);
    // Fills in the working date, so the title's date label is kWorkingDate.
    m_window->dateLeft();
    m_window->m_showSum->setChecked(showSum);
    QTest::keyClick(m_window.get(), Qt::Key_F6);
    QTest::keyClick(m_window.get(), Qt::Key(key));
    // Only the list matching the key is checked; the other one is expected to stay empty.
    const QList<ReportDocument> &docs = key == Qt::Key_F5 ? m_previews : m_printed;
    QCOMPARE(docs.size(), 1);
    const ReportDocument &doc = docs.first();
    QVERIFY2(doc.titleBand.title.endsWith(dateLabel), qPrintable(doc.titleBand.title));
    QCOMPARE(doc.rows.size(), 1);
    QCOMPARE(doc.hasTotals(), showSum);
}

void TestTotalReportWindow::sharesOfTheChosenGroup()
{
    // Ctrl+F12 previews the shares of the chosen group; column 2 is where the buyer's name is
    // looked for.
    m_window->m_group->setCurrentText(Vocab::Group::Special);
    QTest::keyClick(m_window.get(), Qt::Key_F12, Qt::ControlModifier);
    QCOMPARE(m_previews.size(), 1);
    bool found = false;
    const ReportDocument &doc = m_previews.first();
    for (int r = 0; r < doc.rows.size(); ++r)
        found = found || doc.cellText(r, 2) == QStringLiteral("خريدار");
    QVERIFY(found); // a loan of 1000 at 100 a month
}

void TestTotalReportWindow::fontButtonSetsThePrintoutFont()
{
    ReportFonts fonts;
    m_window->setReportFonts(&fonts);
    QFont chosen(QStringLiteral("Noto Sans Arabic"), 13);
    chosen.setBold(true);
    QFont offered;
    // Replaces the font dialog, records the font it was offered, and always returns the chosen
    // font.
    m_window->chooseFont = [&](const QFont &initial, QWidget *) {
        offered = initial;
        return std::optional<QFont>(chosen);
    };
    auto *button = m_window->findChild<QPushButton *>(QStringLiteral("BtnFont"));
    QVERIFY(button);
    QCOMPARE(button->text(), QStringLiteral("؟"));
    button->click();
    // A freshly built ReportFonts gives the font the dialog should open with.
    QCOMPARE(offered, ReportFonts().font(ReportFonts::TotalReport)); // preset to the stored one

    m_window->dateLeft();
    QTest::keyClick(m_window.get(), Qt::Key_F6);
    QTest::keyClick(m_window.get(), Qt::Key_F5);
    QCOMPARE(m_previews.size(), 1);
    // Code, name and balance print in the chosen font.
    for (int c = 0; c < 3; ++c) {
        const ReportFont &f = m_previews.first().columns.at(c).font;
        QCOMPARE(f.family, chosen.family());
        QCOMPARE(f.pointSize, 13.0);
        QVERIFY(f.bold);
    }
    // And it is stored for the next opening.
    ReportFonts stored;
    // A new ReportFonts loaded from the folder shows that the click saved the 13-point choice.
    QVERIFY(stored.load(Paths::dbgFolder()));
    QCOMPARE(stored.font(ReportFonts::TotalReport).pointSizeF(), 13.0);
}

void TestTotalReportWindow::closesWithTheDateBoxFocused()
{
    // The box loses the focus as the window goes: no figures are read for a closing window.
    m_window->m_dateBox->setFocus();
    QVERIFY(m_window->m_dateBox->hasFocus());
    // Escape hides the window while the box holds the focus; the box still being empty shows that
    // losing the focus did not fill in the working date.
    QTest::keyClick(m_window.get(), Qt::Key_Escape);
    QVERIFY(!m_window->isVisible());
    QVERIFY(m_window->m_dateBox->isEmptyDate());
    m_window.reset();
}

QTEST_MAIN(TestTotalReportWindow)
#include "tst_totalreportwindow.moc"
