/*
 * Checks how GridCsv turns what a QTableView shows into CSV bytes, and how its installed
 * Ctrl+Shift+S shortcut saves them. cells() puts one cell under one header, calls GridCsv::text,
 * and expects a UTF-8 byte-order mark, the header line, then the cell as written, each line ended
 * by CRLF. savedFromTheGrid() first installs the shortcut with a ScriptedPrompter and a title,
 * then swaps in a path chooser before each key press. It then checks the suggested name, the
 * prompter's message and the file contents.
 */
#include "gridcsv.h"
#include "prompter.h"

#include <QFile>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

// A grid saved for a spreadsheet: Persian text whole, amounts as plain numbers, cheque numbers
// as typed, nothing a spreadsheet would run, and only what the grid shows.
class TestGridCsv : public QObject
{
    Q_OBJECT
private slots:
    void cells_data();
    void cells();
    void savedFromTheGrid();
};

// Each row pairs a shown cell with its expected CSV text. Grouping commas leave numbers, so
// "-3,000.5" becomes -3000.5. Leading zeros and dates stay as typed. Non-numeric text that starts
// with = or - gets a leading apostrophe. A cell holding a comma or quote is wrapped in quotes with
// inner quotes doubled, so a,"b" becomes "a,""b""".
void TestGridCsv::cells_data()
{
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("written");
    QTest::newRow("amount") << "1,250,000"
                            << "1250000";
    QTest::newRow("negative amount") << "-3,000.5"
                                     << "-3000.5";
    QTest::newRow("plain number") << "42"
                                  << "42";
    QTest::newRow("leading zeros kept") << "001234"
                                        << "001234";
    QTest::newRow("date") << "03/09/15"
                          << "03/09/15";
    QTest::newRow("persian") << "كريم يزدی"
                             << "كريم يزدی";
    QTest::newRow("formula") << "=SUM(A1)"
                             << "'=SUM(A1)";
    QTest::newRow("minus text") << "-abc"
                                << "'-abc";
    QTest::newRow("comma and quote") << "a,\"b\""
                                     << "\"a,\"\"b\"\"\"";
    QTest::newRow("empty") << ""
                           << "";
}

void TestGridCsv::cells()
{
    QFETCH(QString, shown);
    QFETCH(QString, written);
    QStandardItemModel model(1, 1);
    model.setHorizontalHeaderLabels({QStringLiteral("مبلغ")});
    model.setItem(0, 0, new QStandardItem(shown));
    QTableView view;
    view.setModel(&model);
    const QByteArray csv = GridCsv::text(&view);
    // The three bytes checked here are the UTF-8 byte-order mark; mid(3) below skips them before
    // comparing text.
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(csv.mid(3)),
             QStringLiteral("مبلغ\r\n") + written + QStringLiteral("\r\n"));
}

void TestGridCsv::savedFromTheGrid()
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels(
        {QStringLiteral("نام"), QStringLiteral("پنهان"), QStringLiteral("مانده")});
    model.setItem(0, 0, new QStandardItem(QStringLiteral("حسن")));
    model.setItem(0, 2, new QStandardItem(QStringLiteral("1,000")));
    model.setItem(1, 0, new QStandardItem(QStringLiteral("رضا")));
    model.setItem(1, 2, new QStandardItem(QStringLiteral("-20")));
    QTableView view;
    view.setModel(&model);
    // The hidden middle column must not reach the file, so the expected text below has two
    // columns.
    view.setColumnHidden(1, true);
    ScriptedPrompter prompter;
    GridCsv::install(&view, &prompter, QStringLiteral("مانده اشخاص"));
    QTemporaryDir dir;
    QString suggested;
    // This lambda captures the local dir and suggested by reference. The second setPathChooser
    // call below replaces it with one that captures nothing, before these locals go out of scope.
    GridCsv::setPathChooser([&](QWidget *, const QString &name) {
        suggested = name;
        return dir.filePath(QStringLiteral("out.csv"));
    });
    // The view is shown, exposed and focused first so the key press reaches the installed
    // shortcut.
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    // The chooser receives a suggested name built from the title given to install, followed by
    // ".csv".
    QVERIFY(suggested.endsWith(QStringLiteral("مانده اشخاص.csv")));
    QCOMPARE(prompter.lastText(), GridCsv::Saved + dir.filePath(QStringLiteral("out.csv")));
    QFile file(dir.filePath(QStringLiteral("out.csv")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // After the byte-order mark, "1,000" is written as 1000 and the hidden column is gone.
    QCOMPARE(QString::fromUtf8(file.readAll().mid(3)),
             QStringLiteral("نام,مانده\r\nحسن,1000\r\nرضا,-20\r\n"));

    GridCsv::setPathChooser(
        [](QWidget *, const QString &) { return QStringLiteral("/no/such/folder/out.csv"); });
    // The shortcut is still installed on the same view; this time the chosen folder does not
    // exist, so the message must start with NotSaved.
    QTest::keyClick(&view, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(prompter.lastText().startsWith(GridCsv::NotSaved));
}

QTEST_MAIN(TestGridCsv)
#include "tst_gridcsv.moc"
