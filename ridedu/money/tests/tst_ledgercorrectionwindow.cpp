/*
 * Drives LedgerCorrectionWindow over ParDar rows written by a MoneyTestBooth. Kinds that are
 * hidden, including a payment for one reserved person code, must never appear, not even in the
 * filter boxes. Typed digits in the kind column set a ledger kind or are refused. Kind 7 runs
 * LedgerKindPicker to spend a received cheque, which links the two rows through KhCh. Other cases
 * cover person code lookup, Ctrl+Delete on a spent cheque pair, the closing question for an
 * unsaved row, the column filter's reset entry, Enter and Tab movement, and Ctrl+A choosing a new
 * range through the askRange hook.
 */
#include "boothdata.h"
#include "columnfilterrow.h"
#include "dberrors.h"
#include "ledgercorrectionwindow.h"
#include "ledgerkindpicker.h"
#include "ledgerrules.h"
#include "ledgertext.h"
#include "moneytestbooth.h"
#include "prompter.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "workingdate.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QtTest>

namespace
{
// The working day: rows default to it, and most cases show only this one day.
const QString kDay = QStringLiteral("03/09/15");

// Each case runs on a fresh TestYear, on each engine.
struct Booth : MoneyTestBooth {
    Booth() : MoneyTestBooth(kDay) {}
    // Each row is a 1000 Bes entry on account 5, with the same date as both Datec and DateT. The
    // Auto id is returned as an int.
    int addRow(const QString &kind, int person = 20, const QString &date = kDay)
    {
        SqlExec sql(booth.db());
        sql.run(QStringLiteral("Insert Into ParDar (NoPerson, NamePerson, TypePar, Datec, DateT, "
                               "Bes, HesabNo) Values (?, ?, ?, ?, ?, 1000, 5)"),
                {person, QStringLiteral("حسن"), kind, date, date});
        return sql.lastInsertId().toInt();
    }
};


// Puts the grid on a cell of the first row and types into it.
void typeInCell(LedgerCorrectionWindow &w, const QString &field, const QString &text)
{
    // The first key goes to the grid, where it opens the editor. From then on the editor holds
    // focus, so the remaining text goes to QApplication::focusWidget().
    const int column = w.model()->columnOf(field);
    w.m_grid->setFocus();
    w.m_grid->setCurrentIndex(w.model()->index(0, column));
    QTest::keyClicks(w.m_grid, text.left(1)); // opens the cell editor
    if (text.size() > 1)
        QTest::keyClicks(QApplication::focusWidget(), text.mid(1));
}
} // namespace

class TestLedgerCorrectionWindow : public QObject
{
    Q_OBJECT
private slots:
    void neverShowsHiddenRows_data();
    void neverShowsHiddenRows();
    void digitKinds_data();
    void digitKinds();
    void chequeSpentThroughThePicker_data();
    void chequeSpentThroughThePicker();
    void personCodeLookup();
    void deleteKeyRemovesSpentChequePair();
    void closingAsksAboutPendingRow();
    void columnFilterAllAddsNothing();
    void kindPickerKeys();
    void enterMovesAlongTheRow();
    void ctrlANarrowsToNewRange();
};

void TestLedgerCorrectionWindow::neverShowsHiddenRows_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("working day") << kDay << kDay;
    // With no start date as well, the hidden kinds and the reserved person's payment must still
    // stay out.
    QTest::newRow("no start date") << Vocab::Dates::Empty << kDay;
}

void TestLedgerCorrectionWindow::neverShowsHiddenRows()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    Booth b;
    const int shown = b.addRow(Vocab::TypePar::CashReceipt);
    b.addRow(Vocab::TypePar::ScaleCash);
    b.addRow(Vocab::TypePar::PersonOpening);
    b.addRow(Vocab::TypePar::AccountOpening);
    b.addRow(Vocab::TypePar::CashPayment, Vocab::Code::SentLoadFreightPerson);
    LedgerCorrectionWindow w(b.context());
    w.applyRange(from, to);
    // Five rows exist, yet only the cash receipt of person 20 shows.
    QCOMPARE(b.booth.ledger->count(), 1);
    QCOMPARE(b.booth.ledger->integer(QStringLiteral("Auto")), shown);
    // The filter boxes list only what the window shows.
    QVERIFY(showActive(w));
    press(Qt::Key_F4);
    QVERIFY(w.filterRow()->isShown());
    QCOMPARE(w.m_filterButton->text().left(8), QStringLiteral("حذف كليد"));
    QComboBox *kinds = w.filterRow()->box(2);
    // Entry 0 clears the filter, as columnFilterAllAddsNothing shows, and CashReceipt is the only
    // kind offered after it.
    QCOMPARE(kinds->count(), 2);
    QCOMPARE(kinds->itemText(1), Vocab::TypePar::CashReceipt);
}

void TestLedgerCorrectionWindow::digitKinds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kind");    // empty: refused
    QTest::addColumn<QString>("refusal"); // the message of a refusal
    const QString invalid = QStringLiteral("!مقدار نامعتبر وارد كرده ايد");
    QTest::newRow("3 cheque received")
        << QStringLiteral("3") << Vocab::TypePar::ChequeReceipt << QString();
    QTest::newRow("8 sundry") << QStringLiteral("8") << Vocab::TypePar::Sundry << QString();
    QTest::newRow("9 refused") << QStringLiteral("9") << QString() << invalid;
}

void TestLedgerCorrectionWindow::digitKinds()
{
    QFETCH(QString, typed);
    QFETCH(QString, kind);
    QFETCH(QString, refusal);
    Booth b;
    b.addRow(Vocab::TypePar::CashReceipt);
    LedgerCorrectionWindow w(b.context());
    w.applyRange(kDay, kDay);
    QVERIFY(showActive(w));
    typeInCell(w, QStringLiteral("TypePar"), typed);
    // Return commits the typed digit.
    press(Qt::Key_Return);
    const int kindColumn = w.model()->columnOf(QStringLiteral("TypePar"));
    // A refused digit keeps the cursor on the kind column and shows the refusal message.
    if (kind.isEmpty()) {
        QCOMPARE(b.prompter.lastText(), refusal);
        QCOMPARE(w.m_grid->currentIndex().column(), kindColumn);
        QVERIFY(b.booth.ledger->text(QStringLiteral("TypePar")) != Vocab::TypePar::ChequeSpent);
        // Nor can the row be stored as a spending row by another way.
        press(Qt::Key_F2);
        QCOMPARE(b.count(QStringLiteral("TypePar = ?"), {Vocab::TypePar::ChequeSpent}), 0);
        return;
    }
    QVERIFY(b.prompter.messages().isEmpty());
    QCOMPARE(b.booth.ledger->text(QStringLiteral("TypePar")), kind);
    // An accepted digit moves the cursor one column right without any message.
    QCOMPARE(w.m_grid->currentIndex().column(), kindColumn + 1);
}

void TestLedgerCorrectionWindow::chequeSpentThroughThePicker_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("cheque chosen") << true;
    QTest::newRow("picker left with Esc") << false;
}

void TestLedgerCorrectionWindow::chequeSpentThroughThePicker()
{
    QFETCH(bool, choose);
    Booth b;
    const int row = b.addRow(Vocab::TypePar::CashReceipt);
    // This row becomes the spending row. Its Bed of 1000 must be replaced by the cheque's 800.
    SqlExec(b.booth.db())
        .run(QStringLiteral("Update ParDar Set Bes = 0, Bed = 1000 Where Auto = ?"), {row});
    const int cheque = b.addRow(Vocab::TypePar::ChequeReceipt, 21, QStringLiteral("03/09/01"));
    SqlExec(b.booth.db())
        .run(QStringLiteral("Update ParDar Set Bes = 800, CheckNo = '44', DateCheck = ? "
                            "Where Auto = ?"),
             {kDay, cheque});
    LedgerCorrectionWindow w(b.context());
    w.applyRange(kDay, kDay);
    QVERIFY(showActive(w));
    // The picker is modal and runs its own event loop, so the key for it is queued with a zero
    // timer before the Return that opens it.
    QTimer::singleShot(0, [choose] {
        QWidget *picker = QApplication::activeModalWidget();
        QVERIFY(picker && QTest::qWaitForWindowExposed(picker));
        QTest::keyClick(QApplication::focusWidget(), choose ? Qt::Key_Return : Qt::Key_Escape);
    });
    // Kind 7 in the kind column opens the picker listing cheques that can be spent.
    typeInCell(w, QStringLiteral("TypePar"), QStringLiteral("7"));
    press(Qt::Key_Return);
    QVERIFY(showActive(w)); // the picker took the activation with it
    w.m_grid->setFocus();
    // F2 stores the row. When the picker was left with Escape, nothing turns into ChequeSpent.
    press(Qt::Key_F2);
    if (!choose) {
        QVERIFY(b.booth.ledger->text(QStringLiteral("TypePar")) != Vocab::TypePar::ChequeSpent);
        QCOMPARE(b.count(QStringLiteral("TypePar = ?"), {Vocab::TypePar::ChequeSpent}), 0);
        return;
    }
    // The row takes the cheque's amount and number; both rows are linked and the cheque left
    // the box.
    QCOMPARE(b.count(QStringLiteral("Auto = ? And TypePar = ? And KhCh = ? And Bed = 800 "
                                    "And CheckNo = '44'"),
                     {row, Vocab::TypePar::ChequeSpent, -cheque}),
             1);
    QCOMPARE(b.count(QStringLiteral("Auto = ? And KhCh = ? And DateVosol = ?"),
                     {cheque, row, Vocab::Dates::SpentCheque}),
             1);
}

void TestLedgerCorrectionWindow::personCodeLookup()
{
    Booth b;
    b.addRow(Vocab::TypePar::CashReceipt);
    LedgerCorrectionWindow w(b.context());
    w.applyRange(kDay, kDay);
    QVERIFY(showActive(w));
    const int codeColumn = w.model()->columnOf(QStringLiteral("NoPerson"));
    // A known code fills NamePerson from the person's record, with no message.
    typeInCell(w, QStringLiteral("NoPerson"), QStringLiteral("21"));
    press(Qt::Key_Return);
    QCOMPARE(b.booth.ledger->text(QStringLiteral("NamePerson")), QStringLiteral("رضا"));
    QVERIFY(b.prompter.messages().isEmpty());

    // An unknown code is refused: NoPerson is cleared and the cursor stays on the code column.
    typeInCell(w, QStringLiteral("NoPerson"), QStringLiteral("999"));
    press(Qt::Key_Return);
    QCOMPARE(b.prompter.lastText(), QStringLiteral("!كد نامعتبر است"));
    QVERIFY(b.booth.ledger->value(QStringLiteral("NoPerson")).isNull());
    QCOMPARE(w.m_grid->currentIndex().column(), codeColumn);

    // F2 stores nothing without a person, then stores once the code is back.
    press(Qt::Key_F2);
    QCOMPARE(b.prompter.lastText(), LedgerRules::missingPersonMessage());
    typeInCell(w, QStringLiteral("NoPerson"), QStringLiteral("21"));
    press(Qt::Key_Return);
    press(Qt::Key_F2);
    QVERIFY(!b.booth.ledger->isEditing());
    QCOMPARE(b.count(QStringLiteral("NoPerson = 21 And NamePerson = ?"), {QStringLiteral("رضا")}),
             1);
}

void TestLedgerCorrectionWindow::deleteKeyRemovesSpentChequePair()
{
    Booth b;
    const int cheque = b.addRow(Vocab::TypePar::ChequeReceipt);
    const int spend = b.addRow(Vocab::TypePar::ChequeSpent, 21, QStringLiteral("03/09/10"));
    SqlExec sql(b.booth.db());
    sql.run(QStringLiteral("Update ParDar Set KhCh = ? Where Auto = ?"), {-cheque, spend});
    sql.run(QStringLiteral("Update ParDar Set KhCh = ?, DateVosol = ? Where Auto = ?"),
            {spend, Vocab::Dates::SpentCheque, cheque});
    LedgerCorrectionWindow w(b.context());
    // Only the cheque row falls inside the range; the spending row sits on a different day.
    w.applyRange(kDay, kDay); // the spending row is outside the range
    QVERIFY(showActive(w));
    QCOMPARE(b.booth.ledger->integer(QStringLiteral("Auto")), cheque);
    b.prompter.queueAnswer(Prompter::Yes);
    // Ctrl+Delete on a spent cheque first asks about the pair. After Yes, the unseen spending row
    // is deleted with it.
    press(Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(b.prompter.messages().first().text, LedgerRules::deleteSpentChequeQuestion());
    QCOMPARE(b.prompter.lastText(), LedgerRules::bothDeletedMessage());
    // "1=1" counts every row in ParDar, and none are left.
    QCOMPARE(b.count(QStringLiteral("1=1")), 0);
    // The ledger's filter is back to the window's base filter after the delete.
    QCOMPARE(b.booth.ledger->filter(), w.baseFilter());
}

void TestLedgerCorrectionWindow::closingAsksAboutPendingRow()
{
    Booth b;
    const int id = b.addRow(Vocab::TypePar::CashReceipt);
    LedgerCorrectionWindow w(b.context());
    w.applyRange(kDay, kDay);
    QVERIFY(showActive(w));
    typeInCell(w, QStringLiteral("Comment"), QStringLiteral("abc"));
    press(Qt::Key_Return);
    QVERIFY(b.booth.ledger->isEditing());
    b.prompter.queueAnswer(Prompter::Cancel);
    // Cancel to the save question keeps the window open with the edit still pending.
    press(Qt::Key_Escape);
    QCOMPARE(b.prompter.lastText(), QStringLiteral("آيا مايليد اطلاعات اين رديف ثبت شود؟"));
    QVERIFY(w.isVisible());
    b.prompter.queueAnswer(Prompter::No);
    press(Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    // No closes the window without storing, so Comment stays null.
    QCOMPARE(b.count(QStringLiteral("Auto = ? And Comment Is Null"), {id}), 1);
}

void TestLedgerCorrectionWindow::columnFilterAllAddsNothing()
{
    Booth b;
    b.addRow(Vocab::TypePar::CashReceipt, 20);
    b.addRow(Vocab::TypePar::CashReceipt, 21);
    LedgerCorrectionWindow w(b.context());
    w.applyRange(kDay, kDay);
    QVERIFY(showActive(w));
    press(Qt::Key_F4);
    // Box 3 filters by person code.
    QComboBox *persons = w.filterRow()->box(3);
    QCOMPARE(persons->count(), 3); // "همه", 21, 20
    persons->setCurrentIndex(1);
    // setCurrentIndex alone does not emit activated, which Qt sends only on user choice, so the
    // signal is emitted by hand.
    emit persons->activated(1);
    QCOMPARE(b.booth.ledger->count(), 1);
    QCOMPARE(b.booth.ledger->integer(QStringLiteral("NoPerson")), 21);
    // The chosen value is put in front of the base filter with " And ".
    QCOMPARE(b.booth.ledger->filter(), QStringLiteral("NoPerson = 21 And ") + w.baseFilter());
    persons->setCurrentIndex(0);
    // Entry 0 adds no condition, so the filter returns exactly to baseFilter.
    emit persons->activated(0);
    QCOMPARE(b.booth.ledger->filter(), w.baseFilter());
    QCOMPARE(b.booth.ledger->count(), 2);
    press(Qt::Key_F4);
    QVERIFY(!w.filterRow()->isShown());
    // A second F4 hides the row, and the button text changes back.
    QCOMPARE(w.m_filterButton->text().left(5), QStringLiteral("فيلتر"));
}

void TestLedgerCorrectionWindow::kindPickerKeys()
{
    LedgerKindPicker picker;
    // ledgerKinds hides the InvoiceTotal button, and CashReceipt starts out chosen.
    picker.showOnly(LedgerKindPicker::ledgerKinds());
    QVERIFY(picker.button(LedgerKindPicker::InvoiceTotal)->isHidden());
    QCOMPARE(picker.chosenText(), Vocab::TypePar::CashReceipt);
    QVERIFY(showActive(picker));
    // Down, Down, Up ends one step below the start, on CashPayment.
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    QCOMPARE(picker.chosenText(), Vocab::TypePar::CashPayment);
    press(Qt::Key_Return);
    QCOMPARE(picker.result(), int(QDialog::Accepted));
    QVERIFY(showActive(picker));
    // Shown again, the picker is closed with Escape and its result becomes Rejected.
    press(Qt::Key_Escape);
    QCOMPARE(picker.result(), int(QDialog::Rejected));
}

void TestLedgerCorrectionWindow::enterMovesAlongTheRow()
{
    Booth b;
    b.addRow(Vocab::TypePar::CashReceipt);
    LedgerCorrectionWindow w(b.context());
    w.applyRange(kDay, kDay);
    QVERIFY(showActive(w));
    const int last = w.model()->columnCount() - 1;
    w.m_grid->setFocus();
    w.m_grid->setCurrentIndex(w.model()->index(0, last - 1));
    // Return moves one column right; from the second-to-last column it lands on the last.
    press(Qt::Key_Return);
    QCOMPARE(w.m_grid->currentIndex().column(), last);
    // Tab from the last column goes back to column 0.
    press(Qt::Key_Tab);
    QCOMPARE(w.m_grid->currentIndex().column(), 0);
    // Return, Return reach column 2, then Ctrl+Return steps back to 1. One more Return reaches 2,
    // and Shift+Return returns to column 0.
    press(Qt::Key_Return);
    press(Qt::Key_Return);
    press(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(w.m_grid->currentIndex().column(), 1);
    press(Qt::Key_Return);
    press(Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(w.m_grid->currentIndex().column(), 0);
    QCOMPARE(w.m_grid->currentIndex().row(), 0);
}

void TestLedgerCorrectionWindow::ctrlANarrowsToNewRange()
{
    Booth b;
    b.addRow(Vocab::TypePar::CashReceipt);
    b.addRow(Vocab::TypePar::CashPayment, 21, QStringLiteral("03/09/10"));
    // The ScaleCash row is a hidden kind and stays out even inside the wider range.
    b.addRow(Vocab::TypePar::ScaleCash, 21, QStringLiteral("03/09/10"));
    LedgerCorrectionWindow w(b.context());
    w.applyRange(kDay, kDay);
    QCOMPARE(b.booth.ledger->count(), 1);
    bool asked = false;
    // This replaces the range dialog: it sets an earlier start, keeps kDay as the end, and returns
    // true to accept.
    w.askRange = [&](QString &from, QString &to) {
        asked = true;
        from = QStringLiteral("03/09/01");
        to = kDay;
        return true;
    };
    QVERIFY(showActive(w));
    press(Qt::Key_A, Qt::ControlModifier);
    QVERIFY(asked);
    // The wider range adds the cash payment of person 21, for a count of 2.
    QCOMPARE(b.booth.ledger->count(), 2);
    // The new range becomes the window's base filter, not a filter added on top of the old one.
    QCOMPARE(w.baseFilter(), b.booth.ledger->filter());
}

// The window needs a full QApplication, so the widget test main is used.
QTEST_MAIN(TestLedgerCorrectionWindow)
#include "tst_ledgercorrectionwindow.moc"
