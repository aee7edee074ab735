/*
 * Drives ChequeCollectionWindow through QtTest on a fresh Booth per test, whose ledger holds only
 * the cheques that test inserts. A cheque is marked with Space on a grid's first row. Its
 * collection date comes from one of two checkboxes that exclude each other, or from
 * CollectionDateDialog, which is answered by a zero-delay timer. Closing with Esc asks through the
 * prompter whether to store the marks, and stored() reads the result back from ParDar. The order
 * of calls matters: answerDateDialog must be queued before the Space that opens the modal dialog,
 * and prompter answers must be queued before Esc.
 */
#include "moneytestbooth.h"
#include "chequecollectionwindow.h"
#include "collectiondatedialog.h"
#include "dateedit.h"
#include "rowset.h"
#include "rowsetmodel.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

// Cheques marked collected stay on screen only until the clerk says whether to store them.
namespace
{
using List = ChequeCollection::List;
namespace T = Vocab::TypePar;
// The booth's working date; a cheque marked by the working-date box is expected to carry exactly
// this date.
const QString kDay = QStringLiteral("03/09/15");

struct Booth : MoneyTestBooth {
    Booth() : MoneyTestBooth(kDay) {}
    // Inserts one uncleared cheque for person 20 on account 5 and returns its id, which stored()
    // and marks() later look the row up by.
    qint64 cheque(const QString &kind, const QString &number, const QString &due)
    {
        // The kind picks the side of the entry: a receipt puts 100 in Bes, any other kind puts 300
        // in Bed.
        const bool received = kind == T::ChequeReceipt;
        return insertLedgerRow(booth.db(), {{QStringLiteral("Datec"), kDay},
                                            {QStringLiteral("NoPerson"), 20},
                                            {QStringLiteral("NamePerson"), QStringLiteral("حسن")},
                                            {QStringLiteral("TypePar"), kind},
                                            {QStringLiteral("Bed"), received ? 0 : 300},
                                            {QStringLiteral("Bes"), received ? 100 : 0},
                                            {QStringLiteral("HesabNo"), 5},
                                            {QStringLiteral("CheckNo"), number},
                                            {QStringLiteral("DateCheck"), due},
                                            {QStringLiteral("Pass"), Vocab::Pass::NotCleared}});
    }
    // Returns Pass and DateVosol joined by a space. coalesce turns a null DateVosol into an empty
    // string and trimmed() drops the trailing space, so an unstored cheque reads as its Pass
    // alone, while one cleared on kDay reads Cleared + " 03/09/15".
    QString stored(qint64 cheque)
    {
        return SqlExec(booth.db())
            .scalar(QStringLiteral("Select Pass || ' ' || coalesce(DateVosol, '') From ParDar "
                                   "Where Auto = ?"),
                    {cheque})
            .toString()
            .trimmed();
    }
};

// Answers the collection-date dialog once it comes up: a date and OK, or Cancel.
void answerDateDialog(const QString &date)
{
    // A zero timer fires only once the event loop turns, which first happens inside the dialog's
    // modal loop started by the Space press; so this must be called before space().
    QTimer::singleShot(0, [date] {
        // A failing QVERIFY here returns from the lambda only, leaving the dialog open.
        auto *dialog = qobject_cast<CollectionDateDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // An empty answer cancels, so the data rows' empty answer serves both "never asked" and
        // "cancelled".
        if (date.isEmpty()) {
            dialog->m_cancelButton->click();
            return;
        }
        dialog->m_dateBox->setDateText(date);
        dialog->m_okButton->click();
    });
}

// Space on the first row of a list; sent to the grid, since a dialog just closed may leave
// no widget with the focus.
void space(ChequeCollectionWindow &w, List list)
{
    // Tab 0 holds the issued list and tab 1 the received list.
    w.m_tabWidget->setCurrentIndex(list == List::Issued ? 0 : 1);
    w.grid(list)->setFocus();
    // Puts the grid's current row on the first cheque, the row Space acts on.
    w.rows(list)->first();
    QTest::keyClick(w.grid(list), Qt::Key_Space);
}
} // namespace

class TestChequeCollectionWindow : public QObject
{
    Q_OBJECT
private slots:
    void spaceMarksOnTheChosenDate_data();
    void spaceMarksOnTheChosenDate();
    void markAllThenStore();
    void closing_data();
    void closing();
    void laterDateListsMore();
    void markSeenOnTheCurrentRow_data();
    void markSeenOnTheCurrentRow();
};

// Each row sets the cheque's kind, the checkbox clicked before Space, the dialog answer and the
// date the mark should carry. With the cheque-date box a received cheque takes its own due date
// 03/09/10 without asking, while an issued one is still asked; with no box the dialog's date wins,
// and cancelling leaves it unmarked.
void TestChequeCollectionWindow::spaceMarksOnTheChosenDate_data()
{
    QTest::addColumn<bool>("received");
    QTest::addColumn<QString>("box"); // "", "day", "cheque"
    QTest::addColumn<QString>("dialogAnswer"); // empty: not asked or cancelled
    QTest::addColumn<QString>("expected");     // the collection date, empty: not marked

    QTest::newRow("working date box") << true << "day" << "" << kDay;
    QTest::newRow("received on its own date") << true << "cheque" << "" << "03/09/10";
    QTest::newRow("issued asks despite the cheque-date box")
        << false << "cheque" << "03/09/12" << "03/09/12";
    QTest::newRow("no box asks") << true << "" << "03/09/11" << "03/09/11";
    QTest::newRow("dialog cancelled") << true << "" << "" << "";
}

// Marks one cheque due 03/09/10, then checks its date, its row colour, and that a second Space
// takes the mark back.
void TestChequeCollectionWindow::spaceMarksOnTheChosenDate()
{
    QFETCH(bool, received);
    QFETCH(QString, box);
    QFETCH(QString, dialogAnswer);
    QFETCH(QString, expected);
    Booth b;
    const qint64 cheque = b.cheque(received ? T::ChequeReceipt : T::ChequePayment,
                                   QStringLiteral("501"), QStringLiteral("03/09/10"));
    ChequeCollectionWindow w(b.context());
    w.prepare();
    QVERIFY(showActive(w));
    if (box == QLatin1String("day"))
        w.m_byWorkingDate->click();
    if (box == QLatin1String("cheque"))
        w.m_byChequeDate->click();
    // The mark-all button shows only while one of the date boxes is checked.
    QCOMPARE(w.m_markAllButton->isVisible(), !box.isEmpty());
    const List list = received ? List::Received : List::Issued;
    // The dialog comes up only with no box checked or for an issued cheque, so only those cases
    // queue an answer.
    if (box.isEmpty() || !received)
        answerDateDialog(dialogAnswer);
    space(w, list);

    QCOMPARE(w.marks().dateOf(cheque), expected);
    const QModelIndex first = w.grid(list)->model()->index(0, 0);
    // A marked row is painted in the mark colour; an unmarked one is not.
    QCOMPARE(first.data(Qt::BackgroundRole).value<QColor>() == QColor(60, 175, 196),
             !expected.isEmpty());
    if (expected.isEmpty())
        return;
    // Even in rows where the first Space asked, taking a mark back asks nothing, so the prompter
    // stays empty.
    space(w, list); // taken back, no question
    QVERIFY(!w.marks().isMarked(cheque));
    QVERIFY(b.prompter.messages().isEmpty());
}

// Two receipts and one payment. Mark all on the received tab marks both receipts on kDay, and Esc
// answered Yes stores them and closes the window.
void TestChequeCollectionWindow::markAllThenStore()
{
    Booth b;
    const qint64 a = b.cheque(T::ChequeReceipt, QStringLiteral("1"), QStringLiteral("03/09/01"));
    const qint64 c = b.cheque(T::ChequeReceipt, QStringLiteral("2"), QStringLiteral("03/09/02"));
    const qint64 own = b.cheque(T::ChequePayment, QStringLiteral("3"), QStringLiteral("03/09/03"));
    ChequeCollectionWindow w(b.context());
    w.prepare();
    QVERIFY(showActive(w));
    w.m_byChequeDate->click();
    w.m_byWorkingDate->click(); // the boxes exclude each other
    QVERIFY(!w.m_byChequeDate->isChecked());
    // Mark all acts on the shown list only, so the payment on the issued tab stays unmarked.
    w.m_tabWidget->setCurrentIndex(1);
    w.m_markAllButton->click();
    // Queued before Esc because the store question is asked during the key press.
    b.prompter.queueAnswer(Prompter::Yes);
    press(Qt::Key_Escape);

    QVERIFY(!w.isVisible());
    QCOMPARE(b.stored(a), Vocab::Pass::Cleared + QLatin1Char(' ') + kDay);
    QCOMPARE(b.stored(c), Vocab::Pass::Cleared + QLatin1Char(' ') + kDay);
    // section(' ', 0, 0) keeps Pass alone, whatever DateVosol holds.
    QCOMPARE(b.stored(own).section(QLatin1Char(' '), 0, 0), Vocab::Pass::NotCleared);
}

// Yes stores and closes, No closes without storing, and Cancel keeps the window open with nothing
// stored. If the cheque's row was changed on another connection after marking, Yes stores nothing,
// keeps the window open and names the cheque.
void TestChequeCollectionWindow::closing_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("changedElsewhere");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("open");

    QTest::newRow("yes stores") << int(Prompter::Yes) << false << true << false;
    QTest::newRow("no discards") << int(Prompter::No) << false << false << false;
    QTest::newRow("cancel stays") << int(Prompter::Cancel) << false << false << true;
    QTest::newRow("another desk passed it on") << int(Prompter::Yes) << true << false << true;
}

void TestChequeCollectionWindow::closing()
{
    QFETCH(int, answer);
    QFETCH(bool, changedElsewhere);
    QFETCH(bool, stored);
    QFETCH(bool, open);
    Booth b;
    const qint64 cheque = b.cheque(T::ChequeReceipt, QStringLiteral("777"), QStringLiteral("03/09/01"));
    ChequeCollectionWindow w(b.context());
    w.prepare();
    QVERIFY(showActive(w));
    w.m_byWorkingDate->click();
    space(w, List::Received);
    if (changedElsewhere) // no transaction of this window keeps the other desk waiting
        QVERIFY(SqlExec(b.year.db())
                    .run(QStringLiteral("Update ParDar Set KhCh = 9 Where Auto = ?"), {cheque}));
    b.prompter.queueAnswer(Prompter::Button(answer));
    press(Qt::Key_Escape);

    // The store question's default button is Cancel.
    QCOMPARE(b.prompter.messages().first().defaultButton, Prompter::Cancel);
    QCOMPARE(w.isVisible(), open);
    QCOMPARE(b.stored(cheque).startsWith(Vocab::Pass::Cleared + QLatin1Char(' ')), stored);
    if (changedElsewhere)
        QVERIFY(b.prompter.lastText().contains(QStringLiteral("777")));
    // From here only windows still open: a second Esc asks again, and No closes.
    if (!open)
        return;
    const int asked = b.prompter.messages().size();
    b.prompter.queueAnswer(Prompter::No);
    press(Qt::Key_Escape); // asks again
    QCOMPARE(b.prompter.messages().size(), asked + 1);
    QVERIFY(!w.isVisible());
}

// Only the receipt due 03/09/01 is listed at first, not the one due 03/09/20; a later due date
// lists both.
void TestChequeCollectionWindow::laterDateListsMore()
{
    Booth b;
    b.cheque(T::ChequeReceipt, QStringLiteral("1"), QStringLiteral("03/09/01"));
    b.cheque(T::ChequeReceipt, QStringLiteral("2"), QStringLiteral("03/09/20"));
    ChequeCollectionWindow w(b.context());
    w.prepare();
    QVERIFY(showActive(w));
    QCOMPARE(w.rows(List::Received)->count(), 1);
    w.m_dueBox->setFocus();
    w.m_dueBox->setDateText(QStringLiteral("03/09/30"));
    // The list is read again when the due box loses the focus, so the focus must move off it.
    w.grid(List::Issued)->setFocus();
    QCOMPARE(w.rows(List::Received)->count(), 2);
    // Each receipt carries 100 in Bes, so the two make 200.
    QCOMPARE(w.totalLabel(List::Received)->text(), QStringLiteral("200"));
}


void TestChequeCollectionWindow::markSeenOnTheCurrentRow_data()
{
    QTest::addColumn<bool>("marked");
    QTest::newRow("marked") << true;
    QTest::newRow("not marked") << false;
}

// The selection colour once hid the mark on the row under the cursor, and the state and
// collection date stood past the window's edge; both are seen now at 1366×768.
void TestChequeCollectionWindow::markSeenOnTheCurrentRow()
{
    QFETCH(bool, marked);
    Booth b;
    const qint64 cheque =
        b.cheque(T::ChequeReceipt, QStringLiteral("501"), QStringLiteral("03/09/10"));
    ChequeCollectionWindow w(b.context());
    w.prepare();
    // The window's size is checked after prepare() and before it is shown.
    QVERIFY(w.width() <= 1366 && w.height() <= 768);
    QVERIFY(showActive(w));
    w.m_byWorkingDate->click();
    if (marked)
        space(w, List::Received);
    QCOMPARE(w.marks().isMarked(cheque), marked);
    w.m_tabWidget->setCurrentIndex(1);
    QTableView *grid = w.grid(List::Received);
    w.rows(List::Received)->first();
    QCOMPARE(grid->currentIndex().row(), 0);
    // The current row is also selected, so an unmarked row is expected in the palette's highlight
    // colour.
    QVERIFY(grid->selectionModel()->isRowSelected(0, QModelIndex()));
    const auto *model = static_cast<const RowSetModel *>(grid->model());
    // Both cells must lie wholly inside the viewport; on failure the message gives the field, its
    // x, its width and the viewport width.
    for (const QString &field : {QStringLiteral("Pass"), QStringLiteral("DateVosol")}) {
        const QRect cell = grid->visualRect(model->index(0, model->columnOf(field)));
        QVERIFY2(grid->viewport()->rect().contains(cell),
                 qPrintable(QStringLiteral("%1 at %2+%3 of %4").arg(field).arg(cell.x())
                                .arg(cell.width()).arg(grid->viewport()->width())));
    }
    // Beside the text of the current row's collection date: the mark's colour, or the
    // selection's when the row is not marked.
    const QRect date =
        grid->visualRect(model->index(0, model->columnOf(QStringLiteral("DateVosol"))));
    const QImage shot = grid->viewport()->grab().toImage();
    // Compared by name(), which is #rrggbb without alpha, so only the RGB channels must agree.
    const QColor seen = shot.pixelColor(date.left() + 4, date.center().y());
    const QColor expected = marked ? QColor(60, 175, 196)
                                   : grid->palette().color(QPalette::Active, QPalette::Highlight);
    QCOMPARE(seen.name(), expected.name());
    // Before storing, the DateVosol column shows the mark's date held in memory, or nothing when
    // unmarked.
    QCOMPARE(model->index(0, model->columnOf(QStringLiteral("DateVosol"))).data().toString(),
             marked ? kDay : QString());
}
QTEST_MAIN(TestChequeCollectionWindow)
#include "tst_chequecollectionwindow.moc"
