/*
 * Exercises ChequeLayoutWindow, the editor for where each cheque text prints, against a test year
 * database holding one CheckPrint row. EditorSetup inserts that row, saves a fonts file with an
 * 11-point Comment font in the year folder, and prepares the editor on it, so each test starts
 * from the same stored state. Tests type into the editor's boxes, check where the preview labels
 * land in dots, and answer the F2 save question through the scripted prompter. They then inspect
 * the row, the fonts file and the row set's state.
 */
#include "chequefonts.h"
#include "chequegeometry.h"
#include "chequelayoutwindow.h"
#include "prompter.h"
#include "rowset.h"
#include "sqlexec.h"
#include "testyear.h"
#include "windowcontext.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace ChequeGeometry;

namespace
{
// The exact prompt the editor is expected to show when a box is left empty. It is compared against
// the prompter's recorded texts.
const QString kEnterValue = QStringLiteral(".لطفا مقدار مورد نظر را وارد نماييد");

bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Returns an empty array when the file cannot be opened, so a before-and-after comparison still
// has something to compare.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One cheque book, 170 x 80 mm, and the editor prepared on it with the fonts of its own folder.
struct EditorSetup {
    // Members are built in declaration order, so the year exists before rows uses its database and
    // before the constructor body runs. editor is destroyed first, before the row set and database
    // it was prepared on.
    TestYear year;
    ScriptedPrompter prompter;
    WindowContext context;
    RowSet rows{year.db(), QStringLiteral("CheckPrint"), QStringLiteral("Autoid")};
    std::unique_ptr<ChequeLayoutWindow> editor;

    EditorSetup()
    {
        // The values the tests read back: TComment 40, LCostNumber 20, TCostNumber 55, WPaper 170,
        // HPaper 80, and LComment 30 for the unsaved case.
        SqlExec(year.db()).run(QStringLiteral(
            "insert into CheckPrint (IdSort, NameCheck, LDateNumber, TDateNumber, LDateFarsi, "
            "TDateFarsi, LCostFarsi, TCostFarsi, LComment, TComment, LCostNumber, TCostNumber, "
            "LCostPerferaj, TCostPerferaj, HPaper, WPaper) "
            "values (3, 'Melli', 20, 10, 60, 10, 30, 30, 30, 40, 20, 55, 10, 65, 80, 170)"));
        // Opened after the insert, so the row set holds the new row.
        rows.open();
        context.prompter = &prompter;
        ChequeFonts stored;
        QFont font(QStringLiteral("Noto Sans"));
        font.setPointSize(11);
        // Only the Comment font is stored, at 11 points, and it is saved before the editor exists.
        // An 11-point preview can then only have come from the file.
        stored.set(Comment, font);
        stored.save(year.folder());
        editor = std::make_unique<ChequeLayoutWindow>(context);
        // The folder is set before prepare() so the fonts are read from the year folder.
        editor->setDbgFolder(year.folder());
        editor->prepare(&rows, {QStringLiteral("85/03/15"), QStringLiteral("date in words"),
                                QStringLiteral("amount in words ريال/********"),
                                QStringLiteral("Ali/********"), QStringLiteral("*****/1,000"),
                                QStringLiteral("1,000R")});
    }
    QString fontsFile() const { return QDir(year.folder()).filePath(ChequeFonts::fileName()); }
    // Reads one column of the table's single row as an integer.
    int stored(const QString &field) const
    {
        return SqlExec(year.db())
            .scalar(QStringLiteral("select %1 from CheckPrint").arg(field))
            .toInt();
    }
};

// Clears the box with select-all and one Backspace, then types character by character. The text
// therefore passes through the box's input rules the way a clerk's typing would.
void retype(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}
} // namespace

class TestChequeLayout : public QObject
{
    Q_OBJECT
private slots:
    void opensOnTheChequeBook();
    void emptyBoxKeepsTheFocus();
    void leavingABoxPlacesThePreview();
    void saveQuestion_data();
    void saveQuestion();
};

void TestChequeLayout::opensOnTheChequeBook()
{
    EditorSetup s;
    ChequeLayoutWindow &e = *s.editor;
    QVERIFY(showActive(e));
    QCOMPARE(QApplication::focusWidget(), e.m_layoutNameBox);
    QCOMPARE(e.m_layoutNameBox->text(), QStringLiteral("Melli"));
    QCOMPARE(e.m_fieldCombo->currentText(), QStringLiteral("3"));
    QCOMPARE(e.topBox(Comment)->text(), QStringLiteral("40"));
    QCOMPARE(e.m_paperLengthBox->text(), QStringLiteral("170"));
    QCOMPARE(e.previewText(Comment)->font().pointSize(), 11); // from Check.Dbg
    // 170 by 80 mm is 654 by 308 dots.
    QCOMPARE(e.m_chequePreview->size(), QSize(dots(170), dots(80)));
    QVERIFY(!e.m_printAction->isEnabled()); // until a print command is given
}

// Enter on an emptied box shows the prompt once and keeps the cursor there. A valid value then
// lets Enter move on without another message.
void TestChequeLayout::emptyBoxKeepsTheFocus()
{
    EditorSetup s;
    ChequeLayoutWindow &e = *s.editor;
    QVERIFY(showActive(e));
    QLineEdit *top = e.topBox(Comment);
    retype(top, QString());
    QTest::keyClick(top, Qt::Key_Return);
    QCOMPARE(s.prompter.texts(), QStringList{kEnterValue});
    QCOMPARE(QApplication::focusWidget(), top);

    QTest::keyClicks(top, QStringLiteral("x5")); // only whole millimetres can be typed
    QCOMPARE(top->text(), QStringLiteral("5"));
    QTest::keyClick(top, Qt::Key_Return);
    QCOMPARE(s.prompter.texts().size(), 1);
    QVERIFY(QApplication::focusWidget() != top);
}

// With TComment 40 and a 10 mm offset, the payee label's right edge is at 654 − 38 = 616 dots and
// its top at 154. After the length becomes 150 mm (578 dots), the right edge is 578 − 38 = 540
// while the amount stays at 77.
void TestChequeLayout::leavingABoxPlacesThePreview()
{
    EditorSetup s;
    ChequeLayoutWindow &e = *s.editor;
    QVERIFY(showActive(e));
    // Right-measured: the payee text ends L mm left of the cheque's right edge.
    retype(e.horizontalBox(Comment), QStringLiteral("10"));
    QTest::keyClick(e.horizontalBox(Comment), Qt::Key_Return);
    QLabel *payee = e.previewText(Comment);
    QCOMPARE(payee->x() + payee->width(), dots(170) - dots(10));
    QCOMPARE(payee->y(), dots(40));
    // Left-measured: the amount starts L mm right of the cheque's left edge.
    QLabel *amount = e.previewText(CostNumber);
    QCOMPARE(amount->x(), dots(20));
    QCOMPARE(amount->y(), dots(55));
    // A narrower cheque keeps the left-measured amount where it was on the cheque.
    retype(e.m_paperLengthBox, QStringLiteral("150"));
    QTest::keyClick(e.m_paperLengthBox, Qt::Key_Return);
    QCOMPARE(e.m_chequePreview->width(), dots(150));
    QCOMPARE(amount->x(), dots(20));
    QCOMPARE(payee->x() + payee->width(), dots(150) - dots(10));
    QVERIFY(s.prompter.messages().isEmpty());
}

void TestChequeLayout::saveQuestion_data()
{
    // answer is the button queued for the save question. saved says whether the row and fonts file
    // change, and open whether the editor stays visible.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("open");
    QTest::newRow("yes writes fonts and row") << int(Prompter::Yes) << true << false;
    QTest::newRow("no leaves both as they were") << int(Prompter::No) << false << false;
    QTest::newRow("cancel stays open") << int(Prompter::Cancel) << false << true;
}

void TestChequeLayout::saveQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, saved);
    QFETCH(bool, open);
    EditorSetup s;
    ChequeLayoutWindow &e = *s.editor;
    QFont big(QStringLiteral("Noto Sans"));
    big.setPointSize(20);
    // Replaces the font dialog with a chooser that always returns the 20-point font, so the font
    // button click needs no user.
    e.setFontChooser([&](const QFont &, QWidget *) -> std::optional<QFont> { return big; });
    // Captured before any change, so the unsaved cases can prove the fonts file is byte-for-byte
    // untouched.
    const QByteArray before = fileBytes(s.fontsFile());
    QVERIFY(showActive(e));
    retype(e.horizontalBox(Comment), QStringLiteral("12"));
    QTest::mouseClick(e.fontButton(Comment), Qt::LeftButton);
    QCOMPARE(e.previewText(Comment)->font().pointSize(), 20);

    // Queued before F2 because the question is asked, and the queued answer consumed, during that
    // key press.
    s.prompter.queueAnswer(Prompter::Button(answer));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);

    QCOMPARE(s.prompter.messages().size(), 1);
    const Prompter::Message asked = s.prompter.messages().first();
    QCOMPARE(asked.title, QStringLiteral("تنظيمات چك"));
    QCOMPARE(asked.text, QStringLiteral("آيا مايليد تغييرات مورد نظر ثبت گردد؟"));
    QCOMPARE(asked.buttons, int(Prompter::Yes | Prompter::No | Prompter::Cancel));
    QCOMPARE(asked.icon, Prompter::Icon::Information);
    QCOMPARE(e.isVisible(), open);
    // 12 was typed into the horizontal box. 30 is LComment as inserted by EditorSetup.
    QCOMPARE(s.stored(QStringLiteral("LComment")), saved ? 12 : 30);
    ChequeFonts reread;
    QVERIFY(reread.load(s.year.folder()));
    QCOMPARE(reread.font(Comment).pointSize(), saved ? 20 : 11);
    if (!saved)
        QCOMPARE(fileBytes(s.fontsFile()), before);
    if (answer == Prompter::No) // closed unsaved: the next opening shows the stored font
        QCOMPARE(e.previewText(Comment)->font().pointSize(), 11);
    // Cancel leaves the row set mid-edit, while Yes and No both end in Browse.
    if (open)
        QCOMPARE(s.rows.state(), RowSet::State::Edit);
    else
        QCOMPARE(s.rows.state(), RowSet::State::Browse);
}

QTEST_MAIN(TestChequeLayout)
#include "tst_chequelayout.moc"
