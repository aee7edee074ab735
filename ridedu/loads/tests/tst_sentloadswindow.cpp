#include "boothdata.h"
#include "boothrules.h"
#include "entrygrid.h"
#include "prompter.h"
#include "purchaselineswindow.h"
#include "purchasereport.h"
#include "loadreportparts.h"
#include "reportrenderer.h"
#include "rowset.h"
#include "sentloadsettlementdialog.h"
#include "sentloadswindow.h"
#include "sentloadtext.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "workingdate.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace
{
const QString kDate = QStringLiteral("03/09/15");
const QString kReceiver = QStringLiteral("بازار تهران");
constexpr int kReceiverCode = 40;
constexpr int kGrowerCode = 41;

// The two windows over the booth's shared sent loads, with the booth's rules.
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
        run("insert into Kala (CodeKala, Name) values (101, ?)", {QStringLiteral("سيب")});
        run("insert into Person (NoPerson, NameFamily, MoFo) values (?, ?, ?)",
            {kReceiverCode, kReceiver, Vocab::MoFo::Buyer});
        run("insert into Person (NoPerson, NameFamily, MoFo) values (?, ?, ?)",
            {kGrowerCode, QStringLiteral("باغدار"), Vocab::MoFo::Owner});
        context.booth = &booth;
        context.workingDate = &workingDate;
        context.prompter = &prompter;
    }
    bool run(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).run(QString::fromUtf8(sql), p);
    }
    QVariant scalar(const char *sql, const QVariantList &p = {})
    {
        return SqlExec(booth.db()).scalar(QString::fromUtf8(sql), p);
    }
    int addLoad(const QString &type)
    {
        run("insert into Bar (TypeBar, CodeSaheb, NameSaheb, DateR, NoMachin) "
            "values (?, ?, ?, ?, '12ع345')",
            {type, kReceiverCode, kReceiver, kDate});
        booth.sentLoads->requery();
        const int id = scalar("select max(IdKamiun) from Bar").toInt();
        booth.sentLoads->locate(QStringLiteral("IdKamiun"), id);
        return id;
    }
    // Types text into the cell of a field and leaves it with Enter.
    static void typeInto(EntryGrid *grid, const QString &field, const QString &text)
    {
        grid->goToField(field);
        QTableView *view = grid->view();
        view->setFocus();
        for (const QChar ch : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};
} // namespace

class TestSentLoadsWindow : public QObject
{
    Q_OBJECT
private slots:
    void typedLoadIsSaved_data();
    void typedLoadIsSaved();
    void settleBothKinds_data();
    void settleBothKinds();
    void linesDeriveAndSaveAtReturnColumn();
    void chooseReturnsTheCurrentLoad();
    void purchaseReport();
};

void TestSentLoadsWindow::typedLoadIsSaved_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("2") << QStringLiteral("2") << Vocab::TypeBar::Bought;
    QTest::newRow("1") << QStringLiteral("1") << Vocab::TypeBar::Consignment;
}

void TestSentLoadsWindow::typedLoadIsSaved()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Booth b;
    SentLoadsWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(window.m_grid, Qt::Key_Insert);
    QCOMPARE(b.booth.sentLoads->state(), RowSet::State::Insert);
    Booth::typeInto(window.m_entry, QStringLiteral("TypeBar"), typed);
    QCOMPARE(b.booth.sentLoads->text(QStringLiteral("TypeBar")), stored);
    Booth::typeInto(window.m_entry, QStringLiteral("CodeSaheb"), QString::number(kReceiverCode));
    QCOMPARE(b.booth.sentLoads->text(QStringLiteral("NameSaheb")), kReceiver);
    QTest::keyClick(window.m_grid, Qt::Key_F2);
    QCOMPARE(b.scalar("select TypeBar from Bar").toString(), stored);
    QCOMPARE(b.scalar("select DateR from Bar").toString(), kDate);
    QCOMPARE(window.totalText(QStringLiteral("SumTedad")), QStringLiteral("0"));
    // Ctrl+Del asks, with No preselected; No keeps the load.
    b.prompter.queueAnswer(Prompter::No);
    QTest::keyClick(window.m_grid, Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(b.prompter.lastText(), SentLoadText::ConfirmDelete);
    QCOMPARE(b.scalar("select count(*) from Bar").toInt(), 1);
}

void TestSentLoadsWindow::settleBothKinds_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("figureBox");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<qint64>("safiCost");
    QTest::addColumn<qint64>("komisiun");
    // Worked cases: purchase total 1,000,000, freight 50,000, labour 20,000, other
    // costs 10,000.
    QTest::newRow("purchased, commission 30,000")
        << Vocab::TypeBar::Bought << QStringLiteral("KomisiunCost") << QStringLiteral("30000")
        << qint64(1110000) << qint64(30000);
    QTest::newRow("consignment, proceeds 1,200,000")
        << Vocab::TypeBar::Consignment << QStringLiteral("SumForosh")
        << QStringLiteral("1200000") << qint64(1080000) << qint64(120000);
    QTest::newRow("consignment, proceeds 1,000,000")
        << Vocab::TypeBar::Consignment << QStringLiteral("SumForosh")
        << QStringLiteral("1000000") << qint64(1080000) << qint64(-80000);
}

void TestSentLoadsWindow::settleBothKinds()
{
    QFETCH(QString, type);
    QFETCH(QString, figureBox);
    QFETCH(QString, figure);
    QFETCH(qint64, safiCost);
    QFETCH(qint64, komisiun);
    Booth b;
    const int id = b.addLoad(type);
    b.run("insert into Kharid (IdKamiun, NoBazar, Cost, WeighK) values (?, ?, 1000000, 100)",
          {id, kGrowerCode});
    SentLoadsWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    bool seen = false;
    QTimer::singleShot(0, &window, [&] {
        auto *dialog = window.findChild<SentLoadSettlementDialog *>();
        QVERIFY(dialog);
        seen = true;
        QCOMPARE(dialog->box(QStringLiteral("SumCost"))->text(), QStringLiteral("1,000,000"));
        const QList<QPair<QString, QString>> typed = {{QStringLiteral("Keraye"), "50000"},
                                                      {QStringLiteral("Takhliye"), "20000"},
                                                      {QStringLiteral("AnotherCost"), "10000"},
                                                      {figureBox, figure}};
        for (const auto &t : typed) {
            dialog->box(t.first)->setText(t.second);
            dialog->boxLeft(t.first);
        }
        dialog->accept();
    });
    QTest::keyClick(window.m_grid, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(seen);
    QCOMPARE(Money::fromVariant(b.scalar("select SafiCost from Bar")), Money::fromRials(safiCost));
    QCOMPARE(Money::fromVariant(b.scalar("select KomisiunCost from Bar")),
             Money::fromRials(komisiun));
    QCOMPARE(b.scalar("select WeighM from Bar").toDouble(), 100.0);
    QCOMPARE(window.totalText(QStringLiteral("SumSafiCost")),
             Money::fromRials(safiCost).format());
}

void TestSentLoadsWindow::linesDeriveAndSaveAtReturnColumn()
{
    Booth b;
    b.addLoad(Vocab::TypeBar::Bought);
    PurchaseLinesWindow window(b.context, nullptr);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.totalText(QStringLiteral("NoMachin")), QStringLiteral("12ع345"));
    // Saved when the price column (position 8) is left.
    window.setReturnColumn(9);
    QTest::keyClick(window.m_grid, Qt::Key_Insert);
    RowSet &lines = *b.booth.purchaseLines;
    QCOMPARE(lines.text(QStringLiteral("DateR")), kDate);
    Booth::typeInto(window.m_entry, QStringLiteral("NoBazar"), QString::number(kGrowerCode));
    QCOMPARE(lines.text(QStringLiteral("NameKharidar")), QStringLiteral("باغدار"));
    Booth::typeInto(window.m_entry, QStringLiteral("CodeKala"), QStringLiteral("101"));
    QCOMPARE(lines.text(QStringLiteral("TypeKala")), QStringLiteral("سيب"));
    Booth::typeInto(window.m_entry, QStringLiteral("WeighK"), QStringLiteral("250"));
    QCOMPARE(b.scalar("select count(*) from Kharid").toInt(), 0);
    Booth::typeInto(window.m_entry, QStringLiteral("Fi"), QStringLiteral("8000"));
    QCOMPARE(b.scalar("select count(*) from Kharid").toInt(), 1);
    QCOMPARE(Money::fromVariant(b.scalar("select Cost from Kharid")), Money::fromRials(2000000));
    // A fresh line is started on the first column.
    QCOMPARE(lines.state(), RowSet::State::Insert);
    QCOMPARE(window.m_entry->position(), 0);
    QCOMPARE(window.totalText(QStringLiteral("SumCost")), QStringLiteral("2,000,000"));
    // Esc on the fresh line asks whether to save it; No drops it.
    b.prompter.queueAnswer(Prompter::No);
    QTest::keyClick(window.m_grid, Qt::Key_Escape);
    QCOMPARE(b.prompter.lastText(), SentLoadText::SaveRowQuestion);
    QCOMPARE(b.prompter.messages().last().defaultButton, Prompter::Cancel);
    QVERIFY(!window.isVisible());
    QCOMPARE(b.scalar("select count(*) from Kharid").toInt(), 1);
}

// The scale's buyer code 0 opens this choice: Enter returns the load the cursor is on.
void TestSentLoadsWindow::chooseReturnsTheCurrentLoad()
{
    Booth b;
    const int first = b.addLoad(Vocab::TypeBar::Bought);
    const int second = b.addLoad(Vocab::TypeBar::Consignment);
    QVERIFY(second > first);
    SentLoadsWindow window(b.context, nullptr);
    QTimer::singleShot(0, &window, [&] {
        b.booth.sentLoads->locate(QStringLiteral("IdKamiun"), first);
        window.m_grid->setFocus();
        QTest::keyClick(window.m_grid, Qt::Key_Return);
    });
    QCOMPARE(window.choose().toInt(), first);
    QTimer::singleShot(0, &window, [&] { QTest::keyClick(window.m_grid, Qt::Key_Escape); });
    QVERIFY(window.choose().isNull());
}

void TestSentLoadsWindow::purchaseReport()
{
    Booth b;
    const int id = b.addLoad(Vocab::TypeBar::Bought);
    b.run("update Bar set Keraye = 50000, Takhliye = 20000, AnotherCost = 10000");
    b.run("insert into Kharid (IdKamiun, NoBazar, TypeKala, Amount, WeighK, Cost, KarGar) "
          "values (?, ?, 'a', 10, 250, 2000000, 100000)",
          {id, kGrowerCode});
    b.run("insert into Kharid (IdKamiun, NoBazar, TypeKala, Amount, WeighK, Cost, Takhfif) "
          "values (?, ?, 'b', 5, 0, 300000, 0)",
          {id, kGrowerCode});
    const ReportDocument doc = PurchaseReport::build(b.booth.db(), id, ReportStamp{});
    QCOMPARE(doc.titleBand.title, QStringLiteral("گزارش خريد بار"));
    QCOMPARE(doc.rows.size(), 8);
    QCOMPARE(doc.rows[0].cells[5].toLongLong(), 8400); // 2,100,000 / 250
    QVERIFY(doc.rows[1].cells[5].isNull());              // no weight: no price
    QCOMPARE(doc.rows[2].cells[6].toString(), QStringLiteral("15"));        // pieces
    QCOMPARE(doc.rows[5].cells[6].toString(), QStringLiteral("2,400,000")); // bought
    QCOMPARE(doc.rows[6].cells[6].toString(), QStringLiteral("80,000"));    // costs
    QCOMPARE(doc.rows[7].cells[6].toString(), QStringLiteral("2,480,000"));
    // The printout renders; RIDEDU_KEEP_PRINTOUTS keeps the file to look at.
    QTemporaryDir dir;
    dir.setAutoRemove(qEnvironmentVariableIsEmpty("RIDEDU_KEEP_PRINTOUTS"));
    QVERIFY(ReportRenderer(doc).writePdf(dir.filePath(QStringLiteral("purchase.pdf"))));
    if (!dir.autoRemove())
        qInfo() << dir.filePath(QStringLiteral("purchase.pdf"));
}

QTEST_MAIN(TestSentLoadsWindow)
#include "tst_sentloadswindow.moc"
