#include "accountsreport.h"
#include "accountsreportwindow.h"
#include "columnfilterrow.h"
#include "dateedit.h"
#include "keytyping.h"
#include "moneytestbooth.h"
#include "reportdocument.h"
#include "rowset.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QTableView>

// The money in an account, and its statement: what counts, on which day, the carried balance
// before a range, the forecast's outstanding cheques, the window's filter and printout.
namespace
{
using namespace AccountsReport;
namespace T = Vocab::TypePar;
const QString kDay = QStringLiteral("03/09/15");
constexpr int kBox = 5;

struct Booth : MoneyTestBooth {
    Booth() : MoneyTestBooth(kDay) {}
    QSqlDatabase db() { return booth.db(); }
    qint64 row(const QString &date, const QString &kind, qint64 bed, qint64 bes,
               const QVariantMap &more = {})
    {
        QVariantMap f{{QStringLiteral("Datec"), date},   {QStringLiteral("DateT"), date},
                      {QStringLiteral("NoPerson"), 20},  {QStringLiteral("NamePerson"), "حسن"},
                      {QStringLiteral("TypePar"), kind}, {QStringLiteral("Bed"), bed},
                      {QStringLiteral("Bes"), bes},      {QStringLiteral("HesabNo"), kBox}};
        for (auto it = more.begin(); it != more.end(); ++it)
            f.insert(it.key(), it.value());
        return insertLedgerRow(db(), f);
    }
    QStringList lines()
    {
        QSqlQuery q = SqlExec(db()).select(QStringLiteral(
            "Select DateC, TypePar, Bes, Bed, m From TempTableHesab Order By Radif"));
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(q.value(0).toString(), q.value(1).toString(),
                            Money::fromVariant(q.value(2)).toString(),
                            Money::fromVariant(q.value(4)).toString());
        return out;
    }
};

// A cash receipt, a payment, a cheque in the box, a collected cheque, a returned cheque with its
// counter-row, a cheque passed on, and a row without a state.
void fill(Booth &b)
{
    b.row("03/09/01", T::CashReceipt, 0, 500);
    b.row("03/09/02", T::CashPayment, 200, 0);
    b.row("03/09/03", T::ChequeReceipt, 0, 1000000,
          {{"CheckNo", "11"}, {"DateCheck", "03/09/20"}, {"Pass", Vocab::Pass::NotCleared}});
    b.row("03/09/04", T::ChequeReceipt, 0, 3000,
          {{"CheckNo", "12"},
           {"DateCheck", "03/09/08"},
           {"Pass", Vocab::Pass::Cleared},
           {"DateVosol", "03/09/10"}});
    b.row("03/09/05", T::ChequeReceipt, 0, 7000,
          {{"CheckNo", "13"}, {"DateCheck", "03/09/06"}, {"Pass", Vocab::Pass::Returned}});
    b.row("03/09/06", T::ReturnedCheque, 7000, 0, {{"Pass", Vocab::Pass::Returned}});
    b.row("03/09/07", T::ChequeSpent, 40, 0, {{"KhCh", -1}});
    b.row("03/09/09", T::CashReceipt, 0, 60, {{"Pass", QVariant(QMetaType(QMetaType::QString))}});
}
} // namespace

class TestAccountsReport : public QObject
{
    Q_OBJECT
private slots:
    void moneyCountsWhatMoved();
    void statement_data();
    void statement();
    void halfARangeIsRefused();
    void windowFiltersMarksAndPrints();
    void enterMovesThroughControls_data();
    void enterMovesThroughControls();
};

void TestAccountsReport::moneyCountsWhatMoved()
{
    Booth b;
    fill(b);
    // 500 - 200 + 3000 (collected) + 60 (no state): not the cheque in the box, not the returned
    // cheque or its counter-row, not the cheque passed on.
    QCOMPARE(balance(b.db(), kBox), Money::fromRials(3360));
    RowSet list(b.db());
    prepareAccounts(list);
    QVERIFY(list.open());
    QVERIFY(list.locate(QStringLiteral("HesabNo"), kBox));
    QCOMPARE(Money::fromVariant(list.value(QStringLiteral("monde"))), Money::fromRials(3360));
}

void TestAccountsReport::statement_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("cheques");
    QTest::addColumn<QStringList>("lines"); // date kind amount-in running

    const QString receipt = T::CashReceipt, payment = T::CashPayment, cheque = T::ChequeReceipt;
    QTest::newRow("actual, all dates")
        << "00/00/00"
        << "99/99/99" << int(View::Actual) << 0
        << QStringList{"03/09/01 " + receipt + " 500 500", "03/09/02 " + payment + " 0 300",
                       "03/09/09 " + receipt + " 60 360", "03/09/10 " + cheque + " 3000 3360"};
    QTest::newRow("actual, carried into a range")
        << "03/09/05"
        << "03/09/09" << int(View::Actual) << 0
        << QStringList{"03/09/04 " + PreviousBalance + " 300 300",
                       "03/09/09 " + receipt + " 60 360"};
    QTest::newRow("forecast: the box's cheque on its due date")
        << "03/09/10"
        << "03/09/30" << int(View::Forecast) << 0
        << QStringList{"03/09/09 " + PreviousBalance + " 360 360",
                       "03/09/10 " + cheque + " 3000 3360",
                       "03/09/20 " + cheque + " 1000000 1003360"};
    QTest::newRow("forecast: outstanding only")
        << "03/09/10"
        << "03/09/30" << int(View::Forecast) << int(Cheques::Outstanding)
        << QStringList{"03/09/09 " + PreviousBalance + " 360 360",
                       "03/09/20 " + cheque + " 1000000 1000360"};
}

void TestAccountsReport::statement()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, view);
    QFETCH(int, cheques);
    QFETCH(QStringList, lines);
    Booth b;
    fill(b);
    QVERIFY(build(b.db(), kBox, from, to, View(view), Cheques(cheques)));
    QCOMPARE(b.lines(), lines);
    // A second build replaces the lines.
    QVERIFY(build(b.db(), kBox, from, to, View(view), Cheques(cheques)));
    QCOMPARE(b.lines().size(), lines.size());
}

void TestAccountsReport::halfARangeIsRefused()
{
    QString from, to;
    QVERIFY(range(QStringLiteral("  /  /  "), QStringLiteral("  /  /  "), from, to));
    QCOMPARE(from + to, QStringLiteral("00/00/0099/99/99"));
    QVERIFY(!range(QStringLiteral("03/01/01"), QStringLiteral("  /  /  "), from, to));
    QVERIFY(range(QStringLiteral("03/01/01"), QStringLiteral("03/02/01"), from, to));
    QCOMPARE(from + to, QStringLiteral("03/01/0103/02/01"));
}

// F6 builds the cash box's statement, Space marks a line, F4 and a chosen kind narrow the lines
// and the totals, and the printout under a filter has no balance column.
void TestAccountsReport::windowFiltersMarksAndPrints()
{
    Booth b;
    fill(b);
    AccountsReportWindow window(b.context());
    QVERIFY(showActive(window));
    QVERIFY(window.m_accounts->locate(QStringLiteral("HesabNo"), kBox));
    window.m_accountGrid->setFocus();
    b.prompter.clear();
    window.m_fromBox->setDateText(QStringLiteral("03/09/01"));
    window.m_toBox->clearDate();
    press(Qt::Key_F6);
    QCOMPARE(b.prompter.lastText(), HalfRange);
    // Leaving the from-date box fills the to-date box with the working date.
    window.m_fromBox->setFocus();
    window.m_accountGrid->setFocus();
    QCOMPARE(window.m_toBox->dateText(), kDay);
    // A bare count of days reaches back from the working day; a full date of a 14xx year is kept.
    window.m_fromBox->clearDate();
    window.m_fromBox->setFocus();
    QTest::keyClicks(window.m_fromBox, QStringLiteral("07"));
    window.m_accountGrid->setFocus();
    QCOMPARE(window.m_fromBox->dateText(), QStringLiteral("03/09/08"));
    QCOMPARE(window.m_toBox->dateText(), kDay);
    window.m_fromBox->clearDate();
    window.m_toBox->clearDate();
    press(Qt::Key_F6);
    QCOMPARE(window.m_lines->count(), 4);
    QCOMPARE(window.m_lines->currentIndex(), 3);
    QCOMPARE(window.m_balanceTotal->text(), QStringLiteral("3,360"));

    window.m_lineGrid->setFocus();
    press(Qt::Key_Space);
    QCOMPARE(SqlExec(b.db())
                 .scalar(QStringLiteral("Select Ch From TempTableHesab Where Radif = 4"))
                 .toInt(),
             1);

    press(Qt::Key_F4);
    QVERIFY(window.m_filterRow->isShown());
    QComboBox *kinds = window.m_filterRow->box(2); // the kind of movement
    const int receipts = kinds->findText(T::CashReceipt);
    QVERIFY(receipts > 0);
    kinds->setCurrentIndex(receipts);
    emit kinds->activated(receipts);
    QCOMPARE(window.m_lines->count(), 2);
    QCOMPARE(window.m_besTotal->text(), QStringLiteral("560"));
    std::optional<ReportDocument> shown;
    window.setPreview([&](const ReportDocument &doc) { shown = doc; });
    press(Qt::Key_F5);
    QVERIFY(shown);
    QCOMPARE(shown->columns.size(), 7);
    QCOMPARE(shown->rows.size(), 2 + 3);
    QCOMPARE(shown->titleBand.title, QStringLiteral("گزارش حساب هاي بانکي"));

    press(Qt::Key_F4);
    QCOMPARE(window.m_lines->count(), 4);
    window.print();
    QCOMPARE(shown->columns.size(), 8);
}

void TestAccountsReport::enterMovesThroughControls_data()
{
    QTest::addColumn<QString>("from"); // the control that has the focus
    QTest::addColumn<QString>("typed"); // typed there first
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("fromDate"); // the from-date box afterwards
    QTest::newRow("from-date on") << "from" << "" << int(Qt::NoModifier) << "to" << "";
    QTest::newRow("days back, on") << "from" << "07" << int(Qt::NoModifier) << "to"
                                   << "03/09/08";
    QTest::newRow("to-date to the accounts") << "to" << "" << int(Qt::NoModifier) << "accounts"
                                             << "";
    QTest::newRow("accounts to the statement") << "accounts" << "" << int(Qt::NoModifier)
                                               << "lines" << "";
    QTest::newRow("to-date back") << "to" << "" << int(Qt::ShiftModifier) << "from" << "";
}

// Enter walks the controls as Tab does: the dates, the account list, then its statement.
void TestAccountsReport::enterMovesThroughControls()
{
    QFETCH(QString, from);
    QFETCH(QString, typed);
    QFETCH(int, modifiers);
    QFETCH(QString, to);
    QFETCH(QString, fromDate);
    Booth b;
    AccountsReportWindow window(b.context());
    QVERIFY(showActive(window));
    const QHash<QString, QWidget *> controls{{"from", window.m_fromBox},
                                             {"to", window.m_toBox},
                                             {"accounts", window.m_accountGrid},
                                             {"lines", window.m_lineGrid}};
    window.m_fromBox->clearDate();
    window.m_lineGrid->setFocus(); // arriving in a date box selects it, as by keys
    controls.value(from)->setFocus();
    QTest::keyClicks(controls.value(from), typed);
    press(Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(QApplication::focusWidget(), controls.value(to));
    if (!fromDate.isEmpty())
        QCOMPARE(window.m_fromBox->dateText(), fromDate);
    QVERIFY(b.prompter.messages().isEmpty());
}

QTEST_MAIN(TestAccountsReport)
#include "tst_accountsreport.moc"
