// The sales pie charts: one slice per produce name and per month, each the sum it shows, over
// the whole year whatever its century; saved as a picture and a PDF.
#include "boothdata.h"
#include "chartswindow.h"
#include "prompter.h"
#include "salescharts.h"
#include "sqlexec.h"
#include "testyear.h"
#include "windowcontext.h"
#include "workingdate.h"

#include <QImage>
#include <QPieSeries>
#include <QPieSlice>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

// Each test gets a fresh year database and booth from init and drops them in cleanup, so a window
// built in one test never sees another test's sales.
class TestChartsWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void slices_data();
    void slices();
    void readAgainOnOpening();
    void saves_data();
    void saves();

private:
    void sale(const QVariant &kind, double cost, double takhfif, const QString &date);
    std::unique_ptr<TestYear> m_year;
    ScriptedPrompter m_prompter;
    WorkingDate m_workingDate;
    std::unique_ptr<BoothData> m_booth;
    // Holds raw pointers to m_booth, m_workingDate and m_prompter, so those members must outlive
    // every window built from it.
    WindowContext m_context;
};

void TestChartsWindow::init()
{
    m_year = std::make_unique<TestYear>();
    QVERIFY2(m_year->isValid(), qPrintable(m_year->error()));
    m_workingDate.set(QStringLiteral("03/09/22"));
    m_booth = std::make_unique<BoothData>();
    QVERIFY(m_booth->connectTo(m_year->connection()));
    m_context.booth = m_booth.get();
    m_context.workingDate = &m_workingDate;
    m_context.prompter = &m_prompter;
    // Produce slices sum cost minus Takhfif per name: this row and the next give 1000 - 100 + 500
    // = 1400. The red apple row is another name and stays a separate 300, and orange gets 2000 +
    // 50 = 2050.
    sale(QStringLiteral("سيب"), 1000, 100, QStringLiteral("03/07/02"));
    sale(QStringLiteral("سيب"), 500, 0, QStringLiteral("03/07/20"));
    sale(QStringLiteral("سيب قرمز"), 300, 0, QStringLiteral("03/08/01"));
    sale(QStringLiteral("پرتقال"), 2000, 0, QStringLiteral("03/10/05"));
    // By month this row still gets a slice of its own (50), and its label is empty.
    sale(QStringLiteral("پرتقال"), 50, 0, QStringLiteral("03/13/05")); // a malformed month
}

void TestChartsWindow::cleanup()
{
    // The booth goes before the year whose connection it was given.
    m_booth.reset();
    m_year.reset();
}

// Writes straight into Mizan on the booth's connection, with no window involved; only the kind,
// cost, discount and date columns are set.
void TestChartsWindow::sale(const QVariant &kind, double cost, double takhfif, const QString &date)
{
    SqlExec(m_booth->db())
        .run(QStringLiteral("insert into Mizan (TypeKala, Cost, Takhfif, DateR) "
                            "values (?,?,?,?)"),
             {kind, cost, takhfif, date});
}

void TestChartsWindow::slices_data()
{
    QTest::addColumn<bool>("byMonth");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<double>>("values");
    // Each label is the name, two spaces, then the sum with a thousands separator.
    QTest::newRow("by produce") << false << QStringLiteral("نمودار ميزان فروش ميوه")
                                << QStringList{QStringLiteral("سيب  1,400"),
                                               QStringLiteral("سيب قرمز  300"),
                                               QStringLiteral("پرتقال  2,050")}
                                << QList<double>{1400, 300, 2050};
    // The ninth month has no sales and gets no slice, so the months run seventh, eighth, tenth and
    // then the malformed thirteenth.
    QTest::newRow("by month") << true << QStringLiteral("ميزان فروش ماهيانه")
                              << QStringList{QStringLiteral("مهر"), QStringLiteral("آبان"),
                                             QStringLiteral("دي"), QString()}
                              << QList<double>{1400, 300, 2000, 50};
}

void TestChartsWindow::slices()
{
    QFETCH(bool, byMonth);
    QFETCH(QStringList, labels);
    QFETCH(QList<double>, values);
    ChartsWindow window(m_context);
    // The produce chart is the default, and checking the month choice alone must switch both the
    // title and the series.
    QVERIFY(window.m_produceChoice->isChecked());
    if (byMonth)
        window.m_monthChoice->setChecked(true);
    QTEST(window.shownTitle(), "title");
    QPieSeries *series = window.shownSeries();
    QVERIFY(series);
    QStringList gotLabels;
    QList<double> gotValues;
    // Labels and values are gathered in slice order, so the comparisons also check the order of
    // the slices.
    for (QPieSlice *s : series->slices()) {
        gotLabels << s->label();
        gotValues << s->value();
    }
    QCOMPARE(gotLabels, labels);
    QCOMPARE(gotValues, values);
}

void TestChartsWindow::readAgainOnOpening()
{
    ChartsWindow first(m_context);
    // A window reads the sales once, when it is built: this sale stays out of the first window's
    // three slices. The second window shows four slices summing 4450.
    sale(QStringLiteral("انار"), 700, 0, QStringLiteral("03/09/01"));
    QCOMPARE(first.shownSeries()->count(), 3);
    ChartsWindow second(m_context);
    QCOMPARE(second.shownSeries()->count(), 4);
    QCOMPARE(second.shownSeries()->sum(), 2050.0 + 1400 + 300 + 700);
}

void TestChartsWindow::saves_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("picture") << "sales.png";
    QTest::newRow("pdf") << "sales.pdf";
}

void TestChartsWindow::saves()
{
    QFETCH(QString, name);
    ChartsWindow window(m_context);
    window.show();
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QVERIFY(window.saveTo(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(8);
    // Only the signature is read, and it must match the file's suffix, so saveTo picks PNG or PDF
    // from the name.
    QVERIFY(head.startsWith(name.endsWith(".pdf") ? QByteArray("%PDF") : QByteArray("\x89PNG")));
    if (name.endsWith(".png")) {
        const QImage image(path);
        // The saved picture is 1200 by 850 pixels. Two points are sampled, the centre and one
        // above it, so that a chart drawn off-centre still counts.
        QCOMPARE(image.size(), QSize(1200, 850));
        // Something besides the white page was drawn.
        QVERIFY(image.pixelColor(600, 425) != QColor(Qt::white) ||
                image.pixelColor(600, 300) != QColor(Qt::white));
    }
}

QTEST_MAIN(TestChartsWindow)
#include "tst_chartswindow.moc"
