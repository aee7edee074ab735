/*
 * Tests the grid settings windows for the waybill grid and the scale grid. WaybillBooth builds a
 * real WaybillWindow and WaybillGridSettings over a test year. ScaleBooth builds only a
 * QStandardItemModel whose headers carry field names, which is enough for ScaleGridSettings to
 * find its columns. Both fixtures point the settings at a temporary DBG folder, so the layout
 * files Barnameh.dbg and Tamo.dbg are written there and vanish with the test. open() calls
 * prepare() on the grid before showing the window without blocking. The helpers read back hidden
 * columns, on-screen order and the saved records.
 */
#include "boothdata.h"
#include "daterangedialog.h"
#include "gridcolumns.h"
#include "gridlayoutstore.h"
#include "gridsettingstext.h"
#include "prompter.h"
#include "reportfonts.h"
#include "scalegridsettings.h"
#include "testyear.h"
#include "waybillgridsettings.h"
#include "waybillwindow.h"
#include "workingdate.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
const QString kWorkingDate = QStringLiteral("03/09/15");

// Collects the field names of the Box entries from begin up to end, each read as Latin-1. With
// standardOnly set, only boxes flagged standard are kept.
QStringList fieldsOf(const GridSettingsText::Box *begin, const GridSettingsText::Box *end,
                     bool standardOnly = false)
{
    QStringList fields;
    for (auto *b = begin; b != end; ++b) {
        if (!standardOnly || b->standard)
            fields << QString::fromLatin1(b->field);
    }
    return fields;
}

// Presses a box or button as the clerk does from the keyboard.
void press(QWidget *control)
{
    // Tab focus, as the keyboard would give it, then Space, which toggles a check box or clicks a
    // push button.
    control->setFocus(Qt::TabFocusReason);
    QTest::keyClick(control, Qt::Key_Space);
}

bool hidden(const QTableView *view, const QString &field)
{
    // Looks up the view's column by field name, then asks whether that column is hidden.
    return view->isColumnHidden(GridColumns::columnOf(view, field));
}

// Walks the header's visual positions and maps each to its logical column. If a section was moved
// to the front, its field comes first.
QStringList visualOrder(const QTableView *view)
{
    QStringList fields;
    for (int v = 0; v < view->horizontalHeader()->count(); ++v)
        fields << GridLayoutStore::fieldName(view->model(),
                                             view->horizontalHeader()->logicalIndex(v));
    return fields;
}

// Returns nullopt both when the file cannot be read and when no record in it names the field.
std::optional<GridColumnRecord> recordOf(const QString &folder, const QString &file,
                                         const QString &field)
{
    const auto records = GridLayoutStore::readFile(folder, file);
    if (!records)
        return std::nullopt;
    for (const GridColumnRecord &r : *records) {
        if (r.field == field)
            return r;
    }
    return std::nullopt;
}

// The waybill window over a fresh year and its grid settings, layout files in a folder of
// their own.
struct WaybillBooth {
    TestYear year;
    BoothData booth;
    ScriptedPrompter prompter;
    WorkingDate workingDate;
    // The date range dialog is given a function that returns the fixed working date.
    DateRangeDialog dateRange{[] { return kWorkingDate; }};
    // Each fixture has its own empty folder, so fileWritten() is false until a save in that test.
    QTemporaryDir dbg;
    std::unique_ptr<WaybillWindow> waybill;
    std::unique_ptr<WaybillGridSettings> settings;
    WaybillBooth()
    {
        booth.connectTo(year.connection());
        booth.openShared(kWorkingDate);
        workingDate.set(kWorkingDate);
        WindowContext context;
        context.booth = &booth;
        context.workingDate = &workingDate;
        context.prompter = &prompter;
        waybill = std::make_unique<WaybillWindow>(context, &dateRange);
        settings = std::make_unique<WaybillGridSettings>(context);
        settings->setDbgFolder(dbg.path());
    }
    // As the waybill window's Ctrl+T does, shown without blocking so keys can be typed.
    bool open()
    {
        // prepare() reads the grid on each open, so a window shown again shows the grid as it now
        // is.
        settings->prepare(waybill->m_grid);
        settings->show();
        return QTest::qWaitForWindowActive(settings.get());
    }
    QTableView *grid() const { return waybill->m_grid; }
    QTableView *settingsGrid() const { return settings->m_columnsGrid; }
    bool fileWritten() const { return QFile::exists(dbg.filePath(QStringLiteral("Barnameh.dbg"))); }
};

// Every field of kScaleBoxes, used as the default columns of ScaleBooth and as the expected set
// for FirstP.dbg.
const QStringList kScaleFields =
    fieldsOf(std::begin(GridSettingsText::kScaleBoxes), std::end(GridSettingsText::kScaleBoxes));

// A grid naming its fields as the scale grid will; the scale window itself comes later.
struct ScaleBooth {
    ScriptedPrompter prompter;
    QTemporaryDir dbg;
    QStandardItemModel model;
    QTableView grid;
    std::unique_ptr<ScaleGridSettings> settings;
    // Two rows and one column per field.
    explicit ScaleBooth(const QStringList &fields = kScaleFields) : model(2, fields.size())
    {
        for (int c = 0; c < fields.size(); ++c) {
            model.setHeaderData(c, Qt::Horizontal, fields.at(c), Qt::DisplayRole);
            // Each header holds the field name both as its text and under GridFieldRole.
            model.setHeaderData(c, Qt::Horizontal, fields.at(c), GridFieldRole);
        }
        grid.setModel(&model);
        // Only the prompter is set, because this fixture has no booth or working date.
        WindowContext context;
        context.prompter = &prompter;
        settings = std::make_unique<ScaleGridSettings>(context);
        settings->setDbgFolder(dbg.path());
    }
    bool open()
    {
        settings->prepare(&grid);
        settings->show();
        return QTest::qWaitForWindowActive(settings.get());
    }
    bool fileWritten() const { return QFile::exists(dbg.filePath(QStringLiteral("Tamo.dbg"))); }
};
} // namespace

class TestGridSettings : public QObject
{
    Q_OBJECT
private slots:
    void shippedStandardLayouts_data();
    void shippedStandardLayouts();
    void waybillBoxesAndOrderReachFileOnSave();
    void waybillLeavingWithoutSave_data();
    void waybillLeavingWithoutSave();
    void waybillUnwritableFile();
    void standardLayoutTicksOnlyStandardBoxes();
    void colourAndFontForAllColumns();
    void scaleCancelKeepsGrid_data();
    void scaleCancelKeepsGrid();
    void scaleSaveReachesGrid();
    void scaleUnwritableFileKeepsWindow();
    void missingColumnIsReported();
    void cashSaleColourWrittenToKol();
    void enterMovesAndF2DoesNothing();
};

// Each row names a shipped layout file, every field its boxes list, and the subset flagged
// standard.
void TestGridSettings::shippedStandardLayouts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("standard");
    QTest::newRow("waybill") << QStringLiteral("FirstB.dbg")
                             << fieldsOf(std::begin(GridSettingsText::kWaybillBoxes),
                                         std::end(GridSettingsText::kWaybillBoxes))
                             << fieldsOf(std::begin(GridSettingsText::kWaybillBoxes),
                                         std::end(GridSettingsText::kWaybillBoxes), true);
    QTest::newRow("scale") << QStringLiteral("FirstP.dbg") << kScaleFields
                           << fieldsOf(std::begin(GridSettingsText::kScaleBoxes),
                                       std::end(GridSettingsText::kScaleBoxes), true);
}

void TestGridSettings::shippedStandardLayouts()
{
    QFETCH(QString, file);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, standard);
    ScaleBooth b; // makes the window, which brings in the shipped files
    // The shipped files are read from the Qt resource path ":/layouts".
    const auto records = GridLayoutStore::readFile(QStringLiteral(":/layouts"), file);
    QVERIFY(records);
    QStringList inFile;
    QList<int> places;
    for (const GridColumnRecord &r : *records) {
        inFile << r.field;
        places << r.visualIndex;
        // Every record must have a positive width, and each standard field must be visible.
        QVERIFY2(r.width > 0, qPrintable(r.field));
        if (standard.contains(r.field))
            QVERIFY2(r.visible, qPrintable(r.field));
    }
    std::sort(inFile.begin(), inFile.end());
    std::sort(fields.begin(), fields.end());
    QCOMPARE(inFile, fields);
    // After sorting, the visual indexes must be exactly 0 to n-1: for example, {2,0,1} passes,
    // while {0,2,2} fails on a repeat and a gap.
    std::sort(places.begin(), places.end());
    for (int i = 0; i < places.size(); ++i)
        QCOMPARE(places.at(i), i);
}

void TestGridSettings::waybillBoxesAndOrderReachFileOnSave()
{
    WaybillBooth b;
    QVERIFY(b.open());
    const QString driver = QStringLiteral("Driver");
    // Before any change, Driver is shown in the waybill grid and its box is ticked.
    QVERIFY(!hidden(b.grid(), driver));
    QVERIFY(b.settings->box(driver)->isChecked());

    press(b.settings->box(driver));
    QVERIFY(!b.settings->box(driver)->isChecked());
    // Unticking hides the column only in the settings grid; the waybill grid and the folder stay
    // untouched until Save.
    QVERIFY(hidden(b.settingsGrid(), driver));
    // The clerk drags the owner's name to the front of the settings grid.
    QHeaderView *header = b.settingsGrid()->horizontalHeader();
    // Moves the NameSaheb section from its current visual place to place 0.
    header->moveSection(
        header->visualIndex(GridColumns::columnOf(b.settingsGrid(), QStringLiteral("NameSaheb"))),
        0);
    QVERIFY(!b.fileWritten());

    // Save closes the window, shows the Saved text and copies both the hidden column and the new
    // order into the waybill grid. It also writes them to Barnameh.dbg.
    press(b.settings->m_saveButton);
    QVERIFY(!b.settings->isVisible());
    QCOMPARE(b.prompter.texts(), QStringList{GridSettingsText::Saved});
    QVERIFY(hidden(b.grid(), driver));
    QCOMPARE(visualOrder(b.grid()).first(), QStringLiteral("NameSaheb"));
    const auto saved = recordOf(b.dbg.path(), QStringLiteral("Barnameh.dbg"), driver);
    QVERIFY(saved);
    QVERIFY(!saved->visible);
    QCOMPARE(recordOf(b.dbg.path(), QStringLiteral("Barnameh.dbg"), QStringLiteral("NameSaheb"))
                 ->visualIndex,
             0);

    // Shown again, the box follows the grid.
    b.prompter.clear();
    // The prompter is cleared first, so the empty list afterwards shows that reopening prompts
    // nothing.
    QVERIFY(b.open());
    QVERIFY(!b.settings->box(driver)->isChecked());
    QVERIFY(b.prompter.texts().isEmpty());
}

void TestGridSettings::waybillLeavingWithoutSave_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::addColumn<bool>("gridChanged");
    // Esc closes the window and still copies the change into the grid; Cancel drops it. Neither
    // writes a file or shows a prompt.
    QTest::newRow("Esc keeps the change unsaved") << true << true;
    QTest::newRow("cancel drops the change") << false << false;
}

void TestGridSettings::waybillLeavingWithoutSave()
{
    QFETCH(bool, byEsc);
    QFETCH(bool, gridChanged);
    WaybillBooth b;
    QVERIFY(b.open());
    const QString comment = QStringLiteral("Comment");
    press(b.settings->box(comment));
    // The totals check is toggled too, so the last check can see the option that stays after
    // closing.
    press(b.settings->m_sumCheck);
    QVERIFY(hidden(b.settingsGrid(), comment));

    if (byEsc)
        QTest::keyClick(b.settings->box(comment), Qt::Key_Escape);
    else
        press(b.settings->m_cancelButton);
    QVERIFY(!b.settings->isVisible());
    QCOMPARE(hidden(b.grid(), comment), gridChanged);
    QVERIFY(!b.fileWritten());
    QVERIFY(b.prompter.texts().isEmpty());
    // The totals option holds whatever closed the window, until the program ends.
    QVERIFY(b.settings->totalsShown());
}

void TestGridSettings::waybillUnwritableFile()
{
    WaybillBooth b;
    // A plain file where the folder should be: nothing can be written under it.
    QFile blocker(b.dbg.filePath(QStringLiteral("blocked")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The folder path now names a plain file, so writing the layout under it fails.
    b.settings->setDbgFolder(blocker.fileName());
    QVERIFY(b.open());
    press(b.settings->box(QStringLiteral("Tedad")));
    press(b.settings->m_saveButton);
    // A failed save shows NotSaved, still closes the window and still applies the change to the
    // grid.
    QCOMPARE(b.prompter.texts(), QStringList{GridSettingsText::NotSaved});
    QVERIFY(!b.settings->isVisible());
    // The change still reaches the grid, as Esc would leave it.
    QVERIFY(hidden(b.grid(), QStringLiteral("Tedad")));
}

void TestGridSettings::standardLayoutTicksOnlyStandardBoxes()
{
    WaybillBooth b;
    QVERIFY(b.open());
    const QString driver = QStringLiteral("Driver");
    const QString page = QStringLiteral("IdPage");
    press(b.settings->box(page)); // hidden before the standard layout
    QVERIFY(hidden(b.settingsGrid(), page));
    QVERIFY(b.settings->box(driver)->isChecked());

    // The standard layout prompts nothing, ticks the IdPage box again and shows its column.
    press(b.settings->m_standardButton);
    QVERIFY(b.prompter.texts().isEmpty());
    QVERIFY(b.settings->box(page)->isChecked());
    QVERIFY(!hidden(b.settingsGrid(), page));
    // The shipped layout hides the driver, but his box keeps its tick.
    QVERIFY(hidden(b.settingsGrid(), driver));
    QVERIFY(b.settings->box(driver)->isChecked());
    // Two presses bring the box and column back in step: the first unticks and hides, the second
    // ticks and shows.
    press(b.settings->box(driver));
    QVERIFY(hidden(b.settingsGrid(), driver));
    press(b.settings->box(driver));
    QVERIFY(!hidden(b.settingsGrid(), driver));

    // A booth's own standard layout in the DBG folder wins over the shipped one.
    const QString load = QStringLiteral("IdKamiun");
    QVERIFY(hidden(b.settingsGrid(), load)); // as the shipped layout has it
    GridColumnRecord own;
    own.field = load;
    own.visible = true;
    own.visualIndex = 0;
    own.width = 90;
    // A FirstB.dbg written to the DBG folder with only IdKamiun, visible at place 0 and width 90.
    QVERIFY(GridLayoutStore::writeFile(b.dbg.path(), QStringLiteral("FirstB.dbg"), {own}));
    press(b.settings->m_standardButton);
    QVERIFY(!hidden(b.settingsGrid(), load));

    // One that cannot be read is reported and leaves the columns as they were.
    QFile broken(b.dbg.filePath(QStringLiteral("FirstB.dbg")));
    QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    broken.write("not a layout");
    broken.close();
    // IdKamiun is hidden first, so it staying hidden shows that the broken file changed nothing.
    press(b.settings->box(load));
    press(b.settings->m_standardButton);
    // The unreadable file gives exactly one critical message.
    QCOMPARE(b.prompter.messages().size(), 1);
    QCOMPARE(b.prompter.messages().first().icon, Prompter::Icon::Critical);
    QVERIFY(hidden(b.settingsGrid(), load));
}

void TestGridSettings::colourAndFontForAllColumns()
{
    WaybillBooth b;
    QColor offeredColor;
    // The stub records the colour offered and answers yellow, so no real dialog opens; the font
    // stub below does the same with a bold 15 point font.
    b.settings->setColorChooser([&](const QColor &initial, QWidget *) {
        offeredColor = initial;
        return std::optional<QColor>(QColor(Qt::yellow));
    });
    QFont big(QStringLiteral("Noto Naskh Arabic"));
    big.setPointSize(15);
    big.setBold(true);
    b.settings->setFontChooser([&](const QFont &, QWidget *) { return std::optional<QFont>(big); });
    QVERIFY(b.open());
    press(b.settings->m_colorButton);
    press(b.settings->m_fontButton);
    QVERIFY(offeredColor.isValid());

    // One press of each button applies to every column of the settings grid.
    const int count = b.settingsGrid()->model()->columnCount();
    for (int col = 0; col < count; ++col) {
        QCOMPARE(GridLayoutStore::columnColor(b.settingsGrid(), col), QColor(Qt::yellow));
        QCOMPARE(GridLayoutStore::columnFont(b.settingsGrid(), col).pointSize(), 15);
    }
    press(b.settings->m_saveButton);
    const auto records = GridLayoutStore::readFile(b.dbg.path(), QStringLiteral("Barnameh.dbg"));
    QVERIFY(records);
    // Save writes one record per column, each with the yellow colour and the bold 15 point font.
    QCOMPARE(records->size(), count);
    for (const GridColumnRecord &r : *records) {
        QCOMPARE(r.color, QColor(Qt::yellow));
        QVERIFY(r.font && r.font->bold() && r.font->pointSize() == 15);
    }
    // Save also carries the colour into the waybill grid itself.
    QCOMPARE(GridLayoutStore::columnColor(b.grid(), 0), QColor(Qt::yellow));

    // A cancelled dialog changes nothing.
    b.settings->setColorChooser([](const QColor &, QWidget *) { return std::optional<QColor>(); });
    QVERIFY(b.open());
    press(b.settings->m_colorButton);
    // Column 3 still shows the yellow colour from the earlier save.
    QCOMPARE(GridLayoutStore::columnColor(b.settingsGrid(), 3), QColor(Qt::yellow));
}

void TestGridSettings::scaleCancelKeepsGrid_data()
{
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("cancel") << false;
    QTest::newRow("Esc") << true;
}

void TestGridSettings::scaleCancelKeepsGrid()
{
    QFETCH(bool, byEsc);
    ScaleBooth b;
    QVERIFY(b.open());
    // Unticking Fi hides it in the settings grid only. After Cancel or Esc, the scale grid still
    // shows it, unlike Esc on the waybill window.
    press(b.settings->box(QStringLiteral("Fi")));
    QVERIFY(hidden(b.settings->m_columnsGrid, QStringLiteral("Fi")));
    if (byEsc)
        QTest::keyClick(b.settings->box(QStringLiteral("Fi")), Qt::Key_Escape);
    else
        press(b.settings->m_cancelButton);
    QVERIFY(!b.settings->isVisible());
    QVERIFY(!hidden(&b.grid, QStringLiteral("Fi")));
    QVERIFY(!b.fileWritten());
    QVERIFY(b.prompter.texts().isEmpty());
}

void TestGridSettings::scaleSaveReachesGrid()
{
    ScaleBooth b;
    QVERIFY(b.open());
    press(b.settings->box(QStringLiteral("Auto")));
    press(b.settings->m_saveButton);
    QCOMPARE(b.prompter.texts(), QStringList{GridSettingsText::Saved});
    QVERIFY(hidden(&b.grid, QStringLiteral("Auto")));
    // The record for Auto must exist in Tamo.dbg and is saved as not visible.
    QVERIFY(!recordOf(b.dbg.path(), QStringLiteral("Tamo.dbg"), QStringLiteral("Auto"))->visible);

    // Opened again, the settings grid reads the saved file; a change then cancelled stays out
    // of the scale grid although the settings grid showed it.
    QVERIFY(b.open());
    QVERIFY(!b.settings->box(QStringLiteral("Auto"))->isChecked());
    press(b.settings->box(QStringLiteral("Auto")));
    press(b.settings->m_standardButton); // the shipped scale layout puts the sale number away
    // After the standard layout, the Auto box is ticked while its column is hidden.
    QVERIFY(hidden(b.settings->m_columnsGrid, QStringLiteral("Auto")));
    QVERIFY(b.settings->box(QStringLiteral("Auto"))->isChecked());
    press(b.settings->m_cancelButton);
    // Cancel keeps the scale grid as last saved, with Auto still hidden.
    QVERIFY(hidden(&b.grid, QStringLiteral("Auto")));
}

void TestGridSettings::scaleUnwritableFileKeepsWindow()
{
    ScaleBooth b;
    QFile blocker(b.dbg.filePath(QStringLiteral("blocked")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The same plain file stands in the folder's place, so writing Tamo.dbg fails.
    b.settings->setDbgFolder(blocker.fileName());
    QVERIFY(b.open());
    press(b.settings->box(QStringLiteral("Cost")));
    press(b.settings->m_saveButton);
    QCOMPARE(b.prompter.messages().size(), 1);
    QCOMPARE(b.prompter.messages().first().icon, Prompter::Icon::Critical);
    // Unlike the waybill window, a failed save here shows one critical message and keeps the
    // window open; Cancel then leaves Cost shown in the grid.
    QVERIFY(b.settings->isVisible());
    press(b.settings->m_cancelButton);
    QVERIFY(!hidden(&b.grid, QStringLiteral("Cost")));
}

void TestGridSettings::missingColumnIsReported()
{
    QStringList fields = kScaleFields;
    // Without T2 among the grid's fields, the T2 box has no column to act on.
    fields.removeAll(QStringLiteral("T2"));
    ScaleBooth b(fields);
    QVERIFY(b.open());
    // Opening reports NoColumn once, and the T2 box starts unticked.
    QCOMPARE(b.prompter.texts(), QStringList{GridSettingsText::NoColumn});
    QCheckBox *box = b.settings->box(QStringLiteral("T2"));
    QVERIFY(!box->isChecked());
    press(box);
    QCOMPARE(b.prompter.texts().size(), 2);
    QCOMPARE(b.prompter.lastText(), GridSettingsText::NoColumn);
    QVERIFY(!box->isChecked());
    // The standard layout goes on with the other boxes.
    press(b.settings->box(QStringLiteral("DateR")));
    // The standard layout still reaches the other boxes: DateR is ticked again while T2 stays
    // unticked.
    press(b.settings->m_standardButton);
    QVERIFY(b.settings->box(QStringLiteral("DateR"))->isChecked());
    QVERIFY(!box->isChecked());
}

void TestGridSettings::cashSaleColourWrittenToKol()
{
    ScaleBooth b;
    ReportFonts main; // the main window's, read when it was created
    QFont heading(QStringLiteral("Noto Naskh Arabic"));
    heading.setPointSize(20);
    // Another window changed the heading font in the file since the main window read it.
    ReportFonts onDisk;
    onDisk.set(ReportFonts::Letterhead, heading, Qt::black);
    onDisk.set(ReportFonts::CashSale, ReportFonts::defaultFont(), Qt::darkGreen);
    QVERIFY(onDisk.save(b.dbg.path()));
    // main holds only the cash sale colour in memory, and its letterhead font is not the 20 point
    // one on disk.
    main.set(ReportFonts::CashSale, ReportFonts::defaultFont(), Qt::darkGreen);
    b.settings->setReportFonts(&main);
    QColor offered;
    b.settings->setColorChooser([&](const QColor &initial, QWidget *) {
        offered = initial;
        return std::optional<QColor>(QColor(Qt::red));
    });
    QVERIFY(b.open());
    // The cash colour button shows the current colour as its text colour.
    QCOMPARE(b.settings->m_cashColorButton->palette().color(QPalette::ButtonText),
             QColor(Qt::darkGreen));

    // The chooser is offered dark green and answers red. This updates main and the button, and
    // writes red to the folder.
    press(b.settings->m_cashColorButton);
    QCOMPARE(offered, QColor(Qt::darkGreen));
    QCOMPARE(main.color(ReportFonts::CashSale), QColor(Qt::red));
    QCOMPARE(b.settings->m_cashColorButton->palette().color(QPalette::ButtonText), QColor(Qt::red));
    ReportFonts reread;
    QVERIFY(reread.load(b.dbg.path()));
    QCOMPARE(reread.color(ReportFonts::CashSale), QColor(Qt::red));
    // The letterhead font on disk is still 20 point, so writing the cash colour did not replace it
    // with main's letterhead.
    QCOMPARE(reread.font(ReportFonts::Letterhead).pointSize(), 20);
    QVERIFY(b.prompter.texts().isEmpty());
    // The colour change shows no prompt and writes no Tamo.dbg.
    QVERIFY(!b.fileWritten());
}

void TestGridSettings::enterMovesAndF2DoesNothing()
{
    ScaleBooth b;
    QVERIFY(b.open());
    QCheckBox *date = b.settings->box(QStringLiteral("DateR"));
    date->setFocus(Qt::TabFocusReason);
    // Return moves focus to another widget and leaves the DateR box ticked; Shift+Return then
    // brings focus back to it.
    QTest::keyClick(date, Qt::Key_Return);
    QVERIFY(QApplication::focusWidget() != date);
    QVERIFY(date->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), date);

    // The rows are only looked at here: F2 opens no editor on them.
    QTableView *grid = b.settings->m_columnsGrid;
    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentIndex(b.model.index(0, 1));
    QTest::keyClick(grid, Qt::Key_F2);
    QVERIFY(!grid->indexWidget(grid->currentIndex()));
    QVERIFY(!QApplication::focusWidget()->inherits("QLineEdit"));
    // The window is still open after F2.
    QVERIFY(b.settings->isVisible());
}

QTEST_MAIN(TestGridSettings)
#include "tst_gridsettings.moc"
