/*
 * Checks that widths adapt to their content. ColumnFit widens table columns to fit figures and
 * header titles, FlowToolBar wraps its buttons into rows, ColumnSearch places its box between the
 * titles and the rows, and QtPrompter's message box sizes its buttons at a large font. Each slot
 * builds its own widgets on the stack, so the only state the slots share is the application font,
 * which messageButtonsFitTheirText sets and then resets. Slots that measure laid-out geometry show
 * the widget and wait for it to be exposed before reading sizes.
 */
#include "columnfit.h"
#include "columnsearch.h"
#include "flowtoolbar.h"
#include "qtprompter.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace
{
// A grid of one money column (aligned as numbers are) and one text column.
QStandardItemModel *makeModel(QObject *parent)
{
    // The model starts with no rows and two columns: column 0 holds money and column 1 holds text.
    auto *model = new QStandardItemModel(0, 2, parent);
    model->setHorizontalHeaderLabels({QStringLiteral("مانده"), QStringLiteral("شرح")});
    return model;
}

void addRow(QStandardItemModel *model, const QString &amount, const QString &text)
{
    auto *money = new QStandardItem(amount);
    // The only difference from the text cell is the alignment stored under TextAlignmentRole, and
    // appendRow hands both items to the model.
    money->setData(int(Qt::AlignLeft | Qt::AlignVCenter), Qt::TextAlignmentRole);
    model->appendRow({money, new QStandardItem(text)});
}

int textWidth(const QTableView &view, const QString &text)
{
    // This measures with the view's font, which figuresAndTitlesFit sets to the fetched point
    // size, so the expected widths scale with the font under test.
    return view.fontMetrics().horizontalAdvance(text);
}
} // namespace

// Figures, titles and buttons are never cut, whatever the font.
class TestReadable : public QObject
{
    Q_OBJECT
private slots:
    void figuresAndTitlesFit_data();
    void figuresAndTitlesFit();
    void longGridFitsWhatComesIntoSight();
    void toolBarWrapsInsteadOfHiding();
    void searchBoxHidesNoRow();
    void messageButtonsFitTheirText();
};

void TestReadable::figuresAndTitlesFit_data()
{
    QTest::addColumn<int>("pointSize");
    // Two point sizes check that fitting follows the font and is not tuned to one size.
    QTest::newRow("small font") << 9;
    QTest::newRow("large font") << 16;
}

void TestReadable::figuresAndTitlesFit()
{
    QFETCH(int, pointSize);
    QTableView view;
    QFont font = view.font();
    font.setPointSize(pointSize);
    view.setFont(font);
    view.horizontalHeader()->setFont(font);
    auto *model = makeModel(&view);
    addRow(model, QStringLiteral("1,021,418,000"), QStringLiteral("نقدي"));
    view.setModel(model);
    // Both columns start far too narrow (30 and 20 px), so any width beyond these must come from
    // ColumnFit.
    view.setColumnWidth(0, 30);
    view.setColumnWidth(1, 20);
    const QString wide = QStringLiteral("-34,477,356,500");
    // The widths are checked right after install without showing the view, so the test expects
    // install to fit the rows that already exist.
    ColumnFit::install(&view);
    QVERIFY(view.columnWidth(0) > textWidth(view, QStringLiteral("1,021,418,000")));
    // The title must fit as measured with the header's own font, not the view's.
    QVERIFY(view.columnWidth(1) >
            view.horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("شرح")));

    // A wider figure coming in widens its column; a very long text stops at a cap.
    addRow(model, wide, QString(300, QChar(0x0645)));
    // A row appended after install must still be fitted, so ColumnFit has to react to the model's
    // changes. The text of 300 copies of one character is wider than the cap, so column 1 has to
    // stay narrower than it.
    QVERIFY(view.columnWidth(0) > textWidth(view, wide));
    QVERIFY(view.columnWidth(1) < textWidth(view, QString(300, QChar(0x0645))));

    // A column the clerk made wider stays so.
    view.setColumnWidth(0, 900);
    // The new text "5" is narrower than before, so a plain refit would shrink the column back from
    // 900.
    model->item(0, 0)->setText(QStringLiteral("5"));
    QCOMPARE(view.columnWidth(0), 900);
}

void TestReadable::longGridFitsWhatComesIntoSight()
{
    // Thousands of rows are not all measured when the grid fills; a wide figure far down widens
    // its column once it is scrolled into sight.
    QTableView view;
    // With a 400x300 view, row 2900 starts far outside the visible rows.
    view.resize(400, 300);
    auto *model = makeModel(&view);
    for (int r = 0; r < 3000; ++r)
        addRow(model, QStringLiteral("1,000"), QStringLiteral("نقدي"));
    const QString wide = QStringLiteral("-34,477,356,500");
    // Only row 2900 holds the wide figure, so the column can only learn of it by measuring that
    // row.
    model->item(2900, 0)->setText(wide);
    view.setModel(model);
    view.setColumnWidth(0, 30);
    ColumnFit::install(&view);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The column is still narrower than the figure after showing, which proves that not every row
    // was measured.
    QVERIFY(view.columnWidth(0) < textWidth(view, wide));
    // After scrollTo the width is checked without waiting for events.
    view.scrollTo(model->index(2900, 0));
    QVERIFY(view.columnWidth(0) > textWidth(view, wide));
}

void TestReadable::toolBarWrapsInsteadOfHiding()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // The stretch below the bar leaves the bar only the height it asks for, so its height reflects
    // how many rows of buttons it holds.
    auto *bar = new FlowToolBar(&window);
    layout->addWidget(bar);
    layout->addStretch();
    // 24 long labels are far more than one row can hold at 420 px wide.
    for (int i = 0; i < 24; ++i)
        bar->addAction(new QAction(QStringLiteral("فرمان شماره %1").arg(i), &window));
    window.resize(420, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int oneRow = bar->buttonFor(bar->actions().first())->sizeHint().height();
    // A height above two button heights means the buttons wrapped into at least three rows.
    QVERIFY(bar->height() > 2 * oneRow);
    for (QAction *a : bar->actions()) {
        QToolButton *button = bar->buttonFor(a);
        QVERIFY(button && button->isVisible());
        // Each button is visible and lies wholly inside the bar, so none is pushed into an
        // overflow menu or clipped.
        QVERIFY(bar->rect().contains(button->geometry()));
    }
    // The window stays the size it was given, its rows follow its width.
    QCOMPARE(window.height(), 300);
    window.resize(4000, 300);
    // At 4000 px every button fits on one row. QTRY is used because the layout may settle only
    // after events are processed.
    QTRY_COMPARE(bar->height(), oneRow);
}

void TestReadable::searchBoxHidesNoRow()
{
    QTableView view;
    auto *model = makeModel(&view);
    for (int i = 0; i < 20; ++i)
        addRow(model, QString::number(i), QStringLiteral("نام %1").arg(i));
    view.setModel(model);
    view.resize(500, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // The header height is taken before searching so the test can check later that closing
    // restores it.
    const int titles = view.horizontalHeader()->height();
    ColumnSearch search(&view);
    // The search opens on the text column.
    search.open(1);
    QTRY_VERIFY(search.box()->isVisible());
    const QRect box = search.box()->geometry();
    // Below the titles, above the first row shown.
    QVERIFY(box.top() >= view.horizontalHeader()->geometry().top() + titles / 2);
    // The box ends above the viewport, so it takes room from the header area and not from the
    // rows. rowAt(0) then confirms the first row still shows at the top.
    QVERIFY(box.bottom() < view.viewport()->geometry().top());
    QCOMPARE(view.rowAt(0), 0);
    search.close();
    // Closing must give the header back its original height, and this can happen after a deferred
    // relayout.
    QTRY_COMPARE(view.horizontalHeader()->height(), titles);
}

void TestReadable::messageButtonsFitTheirText()
{
    QWidget parent;
    QFont font = parent.font();
    font.setPointSize(18);
    // The QMessageBox that the prompter creates picks up the application font, so this 18 pt font
    // reaches its buttons.
    QApplication::setFont(font);
    QtPrompter prompter(&parent);
    QStringList cut;
    // askYesNo blocks in the box's own event loop, and a zero-delay timer runs inside that loop
    // once the box is the active modal widget.
    QTimer::singleShot(0, [&cut] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *b : box->buttons()) {
            // The icon width is added because text and icon share the button's width.
            const int icon = b->icon().isNull() ? 0 : b->iconSize().width();
            if (b->width() < b->fontMetrics().horizontalAdvance(b->text()) + icon)
                cut << b->text();
        }
        // Rejecting closes the box, so askYesNo returns and the test continues.
        box->reject();
    });
    prompter.askYesNo(QStringLiteral("آيا براي حذف اطمينان كامل داريد؟"));
    QApplication::setFont(QFont());
    // On failure, the message names every button whose text was cut.
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QLatin1Char(','))));
}

QTEST_MAIN(TestReadable)
#include "tst_readable.moc"
