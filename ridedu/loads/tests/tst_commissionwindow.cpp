/*
 * Tests the commission settlement window, the combined settlement window and the starter that
 * opens them and prints settlement sheets. The Booth fixture opens the shared data, installs the
 * booth rules as the main window does and adds an owner and a produce. addLoad writes one load
 * with a single apple line and makes it current. Tests type into the boxes, press the window's
 * function keys and answer the scripted prompter's questions in order. They then read the stored
 * Barnameh fields or the register row.
 */
#include "boothdata.h"
#include "boothrules.h"
#include "boothsettings.h"
#include "combinedsettlementwindow.h"
#include "commissionwindow.h"
#include "daterangedialog.h"
#include "prompter.h"
#include "reportrenderer.h"
#include "rowset.h"
#include "settlementchecks.h"
#include "settlementcombined.h"
#include "settlementsheet.h"
#include "settlementstarter.h"
#include "settlementstate.h"
#include "settlementtext.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "waybilltext.h"
#include "workingdate.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace
{
const QString kDate = QStringLiteral("03/09/15");
constexpr int kApple = 20;

Money rials(qint64 r)
{
    return Money::fromRials(r);
}

// The shared data module with its rules, as the main window has it, and the settlement actions.
struct Booth {
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    WorkingDate workingDate;
    DateRangeDialog dateRange{[] { return kDate; }};
    WindowContext context;

    Booth()
    {
        booth.connectTo(year.connection());
        booth.openShared(kDate);
        // The rules must be installed before any save, since they check a waybill's owner name
        // against its code.
        BoothRules::install(booth, prompter, [] { return kDate; });
        workingDate.set(kDate);
        context.booth = &booth;
        context.workingDate = &workingDate;
        context.prompter = &prompter;
        // Settings are saved before any window reads them, with toman turned off.
        BoothSettings s = BoothSettings::load();
        s.toman = false;
        s.save();
        run("insert into Kala (CodeKala, Name) values (?, ?)", {kApple, QStringLiteral("سيب")});
        run("insert into Person (NoPerson, NameFamily) values (25, ?)", {QStringLiteral("رضا")});
    }
    void run(const char *sql, const QVariantList &params = {})
    {
        QVERIFY(SqlExec(booth.db()).run(QString::fromUtf8(sql), params));
    }
    RowSet &rows() { return *booth.waybills; }
    // A load of the working day with one line of apples; current in the register.
    qlonglong addLoad(const QString &type, qint64 sales, double weighK, qint64 keraye = 0,
                      qint64 another = 0, qint64 takhliye = 0)
    {
        SqlExec sql(booth.db());
        sql.run(
            QStringLiteral("insert into Barnameh (TypeBar, CodeSaheb, NameSaheb, DateR, Keraye, "
                           "AnotherCost, Takhliye, NoMachin) values (?, 25, ?, ?, ?, ?, ?, ?)"),
            {type, QStringLiteral("رضا"), kDate, keraye, another, takhliye,
             QStringLiteral("12ع345")});
        const qlonglong id = sql.lastInsertId().toLongLong();
        // The line's gross is weighK + 150 and its Amount is 100, which the settlement takes as
        // WeighC and Tedad when weights are reconciled.
        run("insert into Mizan (IdKamiun, CodeKala, TypeKala, Cost, WeighZ, WeighK, Amount, DateR) "
            "values (?, ?, ?, ?, ?, ?, 100, ?)",
            {id, kApple, QStringLiteral("سيب"), sales, weighK + 150, weighK, kDate});
        rows().requery();
        rows().locate(QStringLiteral("IdKamiun"), id);
        return id;
    }
    QVariant stored(qlonglong id, const char *field)
    {
        return SqlExec(booth.db())
            .scalar(QStringLiteral("select %1 from Barnameh where IdKamiun = ?")
                        .arg(QLatin1String(field)),
                    {id});
    }
    // Returns null when startSingle refuses the current load or the window never becomes active.
    std::unique_ptr<CommissionWindow> openCommission()
    {
        const auto start = SettlementChecks::startSingle(booth.db(), rows(), prompter);
        if (!start)
            return nullptr;
        auto w = std::make_unique<CommissionWindow>(context);
        w->prepare(*start);
        w->show();
        if (!QTest::qWaitForWindowActive(w.get()))
            return nullptr;
        return w;
    }
    QWidget *focus() const { return QApplication::focusWidget(); }
    // Types into whichever widget has focus and then presses Return, which moves focus on.
    void type(const QString &text)
    {
        QTest::keyClicks(focus(), text);
        QTest::keyClick(focus(), Qt::Key_Return);
    }
};
} // namespace

class TestCommissionWindow : public QObject
{
    Q_OBJECT
private slots:
    void typedSettlementStored();
    void roundNetAndEsc();
    void freightRateTyped();
    void commissionChanges_data();
    void commissionChanges();
    void reconcileKey();
    void answerNoDropsChanges();
    void starterRoutesByType();
    void starterOpensCommissionWindow();
    void combinedWindow();
    void combinedLoopsStopAtRefusal();
    void printSheets();
};

void TestCommissionWindow::typedSettlementStored()
{
    Booth b;
    const qlonglong id =
        b.addLoad(Vocab::TypeBar::Consignment, 10000000, 9850, 1200000, 150000, 50000);
    auto w = b.openCommission();
    QVERIFY(w);
    QVERIFY(SettlementState::commissionOpen());
    QCOMPARE(b.focus(), w->m_percentBox);
    QCOMPARE(w->m_salesLabel->text(), QStringLiteral("10,000,000"));
    QCOMPARE(w->m_grid->model()->rowCount(), 1);
    b.type(QStringLiteral("8"));
    QCOMPARE(b.focus(), w->m_commissionBox);
    // 8 % of 10,000,000 = 800,000.
    QCOMPARE(w->m_commissionBox->text(), QStringLiteral("800,000"));
    // The net waits until the commission box is left.
    QVERIFY(w->m_netBox->text() != QStringLiteral("7,800,000"));
    QTest::keyClick(b.focus(), Qt::Key_Return);
    // Net is 10,000,000 - 1,400,000 - 800,000 = 7,800,000.
    QCOMPARE(w->m_netBox->text(), QStringLiteral("7,800,000"));
    QCOMPARE(b.focus(), w->m_freightBox);
    // Ctrl+Enter goes back.
    QTest::keyClick(b.focus(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(b.focus(), w->m_commissionBox);

    // Answers are queued before F2 because the questions come up in order, the weights question
    // first, then the save question.
    b.prompter.queueAnswer(Prompter::Yes); // weights and count from the sales
    b.prompter.queueAnswer(Prompter::Yes); // sure
    QTest::keyClick(w.get(), Qt::Key_F2);
    QCOMPARE(b.prompter.texts(),
             (QStringList{SettlementText::ReconcileQuestion, SettlementText::SureQuestion}));
    QCOMPARE(b.prompter.messages().first().title, SettlementText::ReconcileTitle);
    QCOMPARE(w->result(), int(QDialog::Accepted));
    QVERIFY(!w->isVisible());
    QCOMPARE(Money::fromVariant(b.stored(id, "SumForosh")), rials(10000000));
    QCOMPARE(Money::fromVariant(b.stored(id, "KomisiunCost")), rials(800000));
    QCOMPARE(Money::fromVariant(b.stored(id, "SafiCost")), rials(7800000));
    QCOMPARE(b.stored(id, "Darsad").toDouble(), 8.0);
    QCOMPARE(b.stored(id, "WeighM").toDouble(), 9850.0);
    // WeighM is the line's net 9850, WeighC its gross 9850 + 150, and Tedad its Amount.
    QCOMPARE(b.stored(id, "WeighC").toDouble(), 10000.0);
    QCOMPARE(b.stored(id, "Tedad").toInt(), 100);
    w.reset();
    // The open flag lasts only as long as the window object.
    QVERIFY(!SettlementState::commissionOpen());
}

void TestCommissionWindow::roundNetAndEsc()
{
    Booth b;
    const qlonglong id =
        b.addLoad(Vocab::TypeBar::Consignment, 10000000, 9850, 1200000, 150000, 50000);
    auto w = b.openCommission();
    QVERIFY(w);
    w->m_netBox->setFocus();
    w->m_netBox->selectAll();
    // The net typed while the commission is 0 derives the commission and the percentage.
    b.type(QStringLiteral("7812345"));
    // Commission = 10,000,000 - 1,400,000 - 7,812,345 = 787,655, which is 7.87655 % and shown as
    // 7.88.
    QCOMPARE(w->m_commissionBox->text(), QStringLiteral("787,655"));
    QCOMPARE(w->m_percentBox->text(), QStringLiteral("7.88"));
    QTest::keyClick(w.get(), Qt::Key_F1);
    // F1 drops the net to a whole thousand, and the commission takes up the rest: 8,600,000 -
    // 7,812,000 = 788,000.
    QCOMPARE(w->m_netBox->text(), QStringLiteral("7,812,000"));
    QCOMPARE(w->m_commissionBox->text(), QStringLiteral("788,000"));
    QTest::keyClick(w.get(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    // Esc cancels the edit, so neither the table nor the register row keeps a net.
    QVERIFY(!b.rows().isEditing());
    QCOMPARE(Money::fromVariant(b.stored(id, "SafiCost")), Money());
    QCOMPARE(b.rows().money(QStringLiteral("SafiCost")), Money());
}

void TestCommissionWindow::freightRateTyped()
{
    Booth b;
    const qlonglong id = b.addLoad(Vocab::TypeBar::Consignment, 10000000, 9850);
    auto w = b.openCommission();
    QVERIFY(w);
    w->m_freightBox->setFocus();
    w->m_freightBox->selectAll();
    b.type(QStringLiteral("120"));
    // 120 x 9850 kg = 1,182,000, and the net becomes 10,000,000 - 1,182,000 = 8,818,000 with no
    // commission.
    QCOMPARE(w->m_freightBox->text(), QStringLiteral("1,182,000"));
    QCOMPARE(w->m_netBox->text(), QStringLiteral("8,818,000"));
    b.prompter.queueAnswer(Prompter::No); // weights: no
    b.prompter.queueAnswer(Prompter::Yes);
    QTest::keyClick(w.get(), Qt::Key_F2);
    QCOMPARE(Money::fromVariant(b.stored(id, "Keraye")), rials(1182000));
    // With No to the weights question, WeighM is left at 0 even though the save goes ahead.
    QCOMPARE(b.stored(id, "WeighM").toDouble(), 0.0);
}

void TestCommissionWindow::commissionChanges_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("komisiun");
    QTest::addColumn<QString>("message");

    // PgUp and PgDn each ask for an amount to add or subtract. Grouped input like "1,000" is
    // accepted, and text that is not a number leaves the commission at 800,000.
    QTest::newRow("PgUp 1000") << int(Qt::Key_PageUp) << "1000"
                               << "801,000" << SettlementText::AddPrompt;
    QTest::newRow("PgDn 1000") << int(Qt::Key_PageDown) << "1,000"
                               << "799,000" << SettlementText::SubPrompt;
    QTest::newRow("not a number") << int(Qt::Key_PageUp) << "abc"
                                  << "800,000" << SettlementText::InvalidAmount;
}

void TestCommissionWindow::commissionChanges()
{
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(QString, komisiun);
    QFETCH(QString, message);
    Booth b;
    b.addLoad(Vocab::TypeBar::Consignment, 10000000, 9850, 1200000, 150000, 50000);
    auto w = b.openCommission();
    QVERIFY(w);
    b.type(QStringLiteral("8"));
    QTest::keyClick(b.focus(), Qt::Key_Return);
    b.prompter.queueText(typed);
    QTest::keyClick(w.get(), Qt::Key(key));
    QCOMPARE(w->m_commissionBox->text(), komisiun);
    QCOMPARE(b.prompter.texts().last(), message);
    // The net is recomputed from the changed commission.
    const Money net = rials(10000000 - 1400000) - *Money::parse(komisiun);
    QCOMPARE(w->m_netBox->text(), net.format());
}

void TestCommissionWindow::reconcileKey()
{
    Booth b;
    const qlonglong id = b.addLoad(Vocab::TypeBar::Consignment, 1000000, 1234.567);
    auto w = b.openCommission();
    QVERIFY(w);
    QTest::keyClick(w.get(), Qt::Key_F9);
    // The net weight is rounded to two decimals, 1234.567 to 1234.57, and WeighC adds the 150 kg
    // of tare.
    QCOMPARE(b.stored(id, "WeighM").toDouble(), 1234.57);
    QCOMPARE(b.stored(id, "WeighC").toDouble(), 1384.57);
    QCOMPARE(w->m_netWeightBox->text(), QStringLiteral("1234.57"));
    // F9 posts at once, leaving the register out of edit mode.
    QVERIFY(!b.rows().isEditing());
}

void TestCommissionWindow::answerNoDropsChanges()
{
    Booth b;
    const qlonglong id = b.addLoad(Vocab::TypeBar::Consignment, 1000000, 1000);
    b.run("update Barnameh set WeighC = 1100, WeighM = 1000 where IdKamiun = ?", {id});
    b.rows().requery();
    auto w = b.openCommission();
    QVERIFY(w);
    b.type(QStringLiteral("10"));
    b.prompter.queueAnswer(Prompter::No);
    QTest::keyClick(w.get(), Qt::Key_F2);
    // Weights were set: only the "sure" question, answered No.
    QCOMPARE(b.prompter.texts(), QStringList{SettlementText::SureQuestion});
    QVERIFY(!w->isVisible());
    QVERIFY(!b.rows().isEditing());
    QCOMPARE(b.stored(id, "KomisiunCost").toInt(), 0);
}

void TestCommissionWindow::starterRoutesByType()
{
    Booth b;
    // With a handler set for a type, the starter calls it in place of opening that window. A
    // consignment load would open the commission window.
    SettlementStarter starter(b.context, &b.dateRange, nullptr);
    QStringList opened;
    starter.setBoughtWindow([&](const SettlementChecks::SingleStart &s) {
        opened << QStringLiteral("bought %1").arg(s.rows.size());
    });
    starter.setPartnershipWindow([&](const SettlementChecks::SingleStart &s) {
        opened << QStringLiteral("partnership %1").arg(s.sums.s.format());
    });
    // Each addLoad makes the new load current, so each startSingle works on the load just written.
    b.addLoad(Vocab::TypeBar::Bought, 500000, 500);
    starter.startSingle();
    b.addLoad(Vocab::TypeBar::Partnership, 700000, 700);
    starter.startSingle();
    // All lines with zero net weight: refused before any window opens.
    b.addLoad(Vocab::TypeBar::Bought, 500000, 0);
    starter.startSingle();
    QCOMPARE(opened,
             (QStringList{QStringLiteral("bought 1"), QStringLiteral("partnership 700,000")}));
    QCOMPARE(b.prompter.texts(), QStringList{SettlementText::KZeroNet});
}

void TestCommissionWindow::starterOpensCommissionWindow()
{
    Booth b;
    b.addLoad(Vocab::TypeBar::Consignment, 500000, 500);
    SettlementStarter starter(b.context, &b.dateRange, nullptr);
    QString seen;
    // startSingle runs the window modally and does not return until it closes. A zero-delay timer
    // runs inside that loop, records the title and rejects so the call can return.
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            modal = qobject_cast<QWidget *>(QApplication::topLevelWidgets().constLast());
        if (auto *w = qobject_cast<CommissionWindow *>(modal)) {
            seen = w->windowTitle();
            w->reject();
        }
    });
    starter.startSingle();
    QCOMPARE(seen, SettlementText::CommissionTitle);
}

void TestCommissionWindow::combinedWindow()
{
    Booth b;
    QList<qlonglong> ids;
    for (int i = 1; i <= 3; ++i)
        ids << b.addLoad(Vocab::TypeBar::Consignment, 1000000 * i, 1000 * i, 10000 * i);
    b.dateRange.setRange(QStringLiteral("03/09/01"), kDate);
    auto settlement = std::make_unique<CombinedSettlement>(b.booth.db(), b.rows().filter());
    settlement->load();
    CombinedSettlementWindow w(b.context);
    w.prepare(std::move(settlement), b.dateRange.fromText(), b.dateRange.toText());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(b.focus(), w.m_commissionBox);
    QCOMPARE(w.m_fromBox->text(), QStringLiteral("03/09/01"));
    // Sales 6,000,000 and freight 60,000 are the sums of the three loads.
    QCOMPARE(w.m_salesLabel->text(), QStringLiteral("6,000,000"));
    QCOMPARE(w.m_freightBox->text(), QStringLiteral("60,000"));
    // Ctrl+Enter to the percentage, 10 %, then on through the commission.
    QTest::keyClick(b.focus(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(b.focus(), w.m_percentBox);
    w.m_percentBox->selectAll();
    b.type(QStringLiteral("10"));
    QCOMPARE(w.m_commissionBox->text(), QStringLiteral("600,000"));
    QTest::keyClick(b.focus(), Qt::Key_Return);
    // 6,000,000 - 60,000 - 600,000 = 5,340,000.
    QCOMPARE(w.m_netBox->text(), QStringLiteral("5,340,000"));

    b.prompter.queueAnswer(Prompter::Yes);
    QTest::keyClick(&w, Qt::Key_F2);
    QVERIFY(!w.isVisible());
    for (int i = 0; i < 3; ++i) {
        // The 10 % is applied to each load's own figures. The commission is 100,000 x i and the
        // net is 1,000,000 x i - 10,000 x i - 100,000 x i = 890,000 x i.
        QCOMPARE(Money::fromVariant(b.stored(ids[i], "KomisiunCost")), rials(100000 * (i + 1)));
        QCOMPARE(Money::fromVariant(b.stored(ids[i], "SafiCost")), rials(890000 * (i + 1)));
    }
    // After the loop over the loads, the register returns to its first row.
    QCOMPARE(b.rows().currentIndex(), 0);
}

void TestCommissionWindow::combinedLoopsStopAtRefusal()
{
    Booth b;
    QList<qlonglong> ids;
    for (int i = 1; i <= 3; ++i)
        ids << b.addLoad(Vocab::TypeBar::Consignment, 1000000 * i, 1000 * i);
    auto settlement = std::make_unique<CombinedSettlement>(b.booth.db(), b.rows().filter());
    settlement->load();
    CombinedSettlementWindow w(b.context);
    w.prepare(std::move(settlement), QString(), QString());
    w.show();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // F9 reconciles every load, then the first is current.
    QTest::keyClick(&w, Qt::Key_F9);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(b.stored(ids[i], "WeighM").toDouble(), 1000.0 * (i + 1));
    // 1000 + 2000 + 3000 = 6000.
    QCOMPARE(w.m_netWeightBox->text(), QStringLiteral("6000"));
    QCOMPARE(b.rows().currentIndex(), 0);

    // The second load's owner name no longer matches its code: its save is refused.
    b.run("update Barnameh set NameSaheb = 'ديگري' where IdKamiun = ?", {ids[1]});
    b.rows().requery();
    w.m_percentBox->setFocus();
    w.m_percentBox->selectAll();
    b.type(QStringLiteral("10"));
    b.prompter.clear();
    b.prompter.queueAnswer(Prompter::Yes);
    // Saving works through the loads in order: the first is stored, the second is refused with the
    // owner-name message, and the third is never reached. The window stays open.
    QTest::keyClick(&w, Qt::Key_F2);
    QVERIFY(w.isVisible());
    QCOMPARE(Money::fromVariant(b.stored(ids[0], "KomisiunCost")), rials(100000));
    QCOMPARE(Money::fromVariant(b.stored(ids[1], "KomisiunCost")), Money());
    QCOMPARE(Money::fromVariant(b.stored(ids[2], "KomisiunCost")), Money());
    QCOMPARE(b.prompter.texts().last(), WaybillText::OwnerNameMismatch);
    QVERIFY(!b.rows().isEditing());
    // The refused edit is cancelled, so the current register row holds no commission.
    QCOMPARE(b.rows().money(QStringLiteral("KomisiunCost")), Money());
}

void TestCommissionWindow::printSheets()
{
    Booth b;
    const qlonglong id = b.addLoad(Vocab::TypeBar::Consignment, 1000000, 1000, 100000);
    SettlementStarter starter(b.context, &b.dateRange, nullptr);
    QList<ReportDocument> shown;
    starter.setSheetViewer([&](const ReportDocument &d) { shown << d; });
    // A load with no settlement stored is refused with a message, and no sheet is produced.
    starter.printSheet();
    QCOMPARE(b.prompter.texts(), QStringList{SettlementText::PrintNotSettled});
    QVERIFY(shown.isEmpty());

    b.run("update Barnameh set SumForosh = 1000000, KomisiunCost = 100000, SafiCost = 800000, "
          "Darsad = 10 "
          "where IdKamiun = ?",
          {id});
    b.rows().requery();
    starter.printSheet();
    QCOMPARE(shown.size(), 1);
    bool blue = false;
    for (const ReportRow &r : shown[0].rows)
        blue = blue || r.colors.value(SettlementSheet::Komisiun) == SettlementSheet::Blue;
    QVERIFY(blue);
    QCOMPARE(shown[0].cellText(0, SettlementSheet::Safi), QStringLiteral("800,000"));
    // The sheet renders: one A4 page with the produce line, the figures and the remarks.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    QVERIFY(ReportRenderer(shown[0]).writePdf(pdf));
    // Anything over 1000 bytes counts as a real page, not an empty file.
    QVERIFY(QFileInfo(pdf).size() > 1000);

    b.prompter.clear();
    b.prompter.queueAnswer(Prompter::Yes);
    starter.printCombinedSheet();
    QCOMPARE(b.prompter.texts(), QStringList{SettlementText::PrintQuestion});
    QCOMPARE(shown.size(), 2);
    // The combined sheet asks first and is laid out in 11 columns.
    QCOMPARE(shown[1].columns.size(), 11);
}

QTEST_MAIN(TestCommissionWindow)
#include "tst_commissionwindow.moc"
