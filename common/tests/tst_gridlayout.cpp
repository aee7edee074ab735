/*
 * Checks that GridLayoutStore saves and restores a QTableView's column order, widths, hidden
 * flags, colors and fonts in a file inside a given folder. Columns are matched by field name
 * rather than by position. Each view owns its model through makeModel's parent argument.
 * shownOrder, columnOf and snapshot read the result back through GridLayoutStore::fieldName and
 * the header's visual-to-logical mapping. Other tests cover the failure paths: a load that fails
 * leaves the view as it was, unknown fields are skipped, a save under a plain file fails, saveAll
 * skips deleted views, and ReportFonts uses the same record format.
 */
#include "gridlayoutstore.h"
#include "reportfonts.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace
{
// The file name most tests use; restoresLayout saves it into a "DBG" subfolder, and the others
// read it directly from the temporary folder.
const QString fileName = QStringLiteral("Barnameh.dbg");

// A model whose headers name their fields, or carry titles only.
QStandardItemModel *makeModel(const QStringList &fields, bool withFieldRole, QObject *parent)
{
    auto *model = new QStandardItemModel(1, fields.size(), parent);
    for (int col = 0; col < fields.size(); ++col) {
        auto *item =
            new QStandardItem(withFieldRole ? QStringLiteral("t") + fields[col] : fields[col]);
        if (withFieldRole)
            item->setData(fields[col], GridFieldRole);
        model->setHorizontalHeaderItem(col, item);
    }
    return model;
}

int columnOf(const QTableView &view, const QString &field)
{
    // Returns the logical column whose field matches, or -1 when none does.
    for (int col = 0; col < view.model()->columnCount(); ++col) {
        if (GridLayoutStore::fieldName(view.model(), col) == field)
            return col;
    }
    return -1;
}

// Fields from left to right as shown.
QStringList shownOrder(const QTableView &view)
{
    QStringList out;
    const QHeaderView *header = view.horizontalHeader();
    // Walks visual positions and maps each to its logical column. Hidden sections still count in
    // the header, so hidden fields appear in the order too.
    for (int visual = 0; visual < header->count(); ++visual)
        out << GridLayoutStore::fieldName(view.model(), header->logicalIndex(visual));
    return out;
}

// order is by visual position, while widths and hidden are by logical column, so a snapshot
// catches any move, resize, hide or show.
struct Snapshot {
    QStringList order;
    QList<int> widths;
    QList<bool> hidden;
    bool operator==(const Snapshot &o) const
    {
        return order == o.order && widths == o.widths && hidden == o.hidden;
    }
};

Snapshot snapshot(const QTableView &view)
{
    Snapshot s{shownOrder(view), {}, {}};
    for (int col = 0; col < view.model()->columnCount(); ++col) {
        s.widths << view.columnWidth(col);
        s.hidden << view.isColumnHidden(col);
    }
    return s;
}

bool writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    // Returns false if the file cannot be opened or fewer bytes were written than given.
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}
} // namespace

class TestGridLayout : public QObject
{
    Q_OBJECT
private slots:
    void restoresLayout_data();
    void restoresLayout();
    void unreadableFileChangesNothing_data();
    void unreadableFileChangesNothing();
    void unknownFieldsIgnored();
    void unwritableFolderFails();
    void saveAllSkipsDestroyedViews();
    void reportFontsRoundTrip();
};

// The saved view has logical order Code, Name, Weight, Price, with Price moved to the front, so
// its shown order is Price, Code, Name, Weight. For "new column", Extra is logical column 2 and
// keeps visual slot 2. The saved fields take slots 0, 1, 3 and 4 in saved order, giving Price,
// Code, Extra, Name, Weight.
void TestGridLayout::restoresLayout_data()
{
    QTest::addColumn<QStringList>("loadFields");
    QTest::addColumn<bool>("withFieldRole");
    QTest::addColumn<QStringList>("expectedOrder");
    QTest::newRow("same model") << QStringList{"Code", "Name", "Weight", "Price"} << true
                                << QStringList{"Price", "Code", "Name", "Weight"};
    QTest::newRow("model order differs") << QStringList{"Weight", "Price", "Name", "Code"} << true
                                         << QStringList{"Price", "Code", "Name", "Weight"};
    // The new column keeps its own place; the saved ones fill the rest in saved order.
    QTest::newRow("new column") << QStringList{"Price", "Weight", "Extra", "Name", "Code"} << true
                                << QStringList{"Price", "Code", "Extra", "Name", "Weight"};
    QTest::newRow("fields from titles") << QStringList{"Name", "Price", "Code", "Weight"} << false
                                        << QStringList{"Price", "Code", "Name", "Weight"};
}

void TestGridLayout::restoresLayout()
{
    QFETCH(QStringList, loadFields);
    QFETCH(bool, withFieldRole);
    QFETCH(QStringList, expectedOrder);
    QTemporaryDir dir;
    const QString dbg = dir.filePath(QStringLiteral("DBG"));

    QTableView saved;
    saved.setModel(makeModel({"Code", "Name", "Weight", "Price"}, withFieldRole, &saved));
    // Widths are indexed like savedFields, so widths[i] is the width saved for savedFields[i].
    const QList<int> widths{61, 142, 93, 77};
    for (int col = 0; col < widths.size(); ++col)
        saved.setColumnWidth(col, widths[col]);
    saved.hideColumn(2);
    // Moves logical column 3 (Price) to visual position 0.
    saved.horizontalHeader()->moveSection(3, 0);
    // Logical column 1 is Name; the loaded view looks Name up by field, since its position differs
    // between rows.
    GridLayoutStore::setColumnColor(&saved, 1, QColor(0x12, 0x34, 0x56));
    QFont bold(QStringLiteral("Noto Sans Arabic"), 13);
    bold.setBold(true);
    GridLayoutStore::setColumnFont(&saved, 1, bold);
    QVERIFY(GridLayoutStore::save(&saved, dbg, fileName));

    QTableView loaded;
    loaded.setModel(makeModel(loadFields, withFieldRole, &loaded));
    // Read before load, so the Extra column, which has no saved record, can be shown to keep the
    // default width.
    const int defaultWidth = loaded.horizontalHeader()->defaultSectionSize();
    QVERIFY(GridLayoutStore::load(&loaded, dbg, fileName));

    QCOMPARE(shownOrder(loaded), expectedOrder);
    const QStringList savedFields{"Code", "Name", "Weight", "Price"};
    for (int i = 0; i < savedFields.size(); ++i) {
        const int col = columnOf(loaded, savedFields[i]);
        QCOMPARE(loaded.isColumnHidden(col), savedFields[i] == "Weight");
        // The column is shown before its width is read, because QTableView reports zero width for
        // a hidden column.
        loaded.showColumn(col);
        QCOMPARE(loaded.columnWidth(col), widths[i]);
    }
    const int name = columnOf(loaded, "Name");
    QCOMPARE(GridLayoutStore::columnColor(&loaded, name), QColor(0x12, 0x34, 0x56));
    QCOMPARE(GridLayoutStore::columnFont(&loaded, name).family(), bold.family());
    QCOMPARE(GridLayoutStore::columnFont(&loaded, name).pointSize(), 13);
    QVERIFY(GridLayoutStore::columnFont(&loaded, name).bold());
    // Code was never given a color, so it must come back as an invalid QColor rather than Name's
    // color.
    QVERIFY(!GridLayoutStore::columnColor(&loaded, columnOf(loaded, "Code")).isValid());
    if (loadFields.contains("Extra"))
        QCOMPARE(loaded.columnWidth(columnOf(loaded, "Extra")), defaultWidth);
}

void TestGridLayout::unreadableFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // empty: no file at all
    QTest::newRow("missing file") << QByteArray();
    QTest::newRow("not json") << QByteArray("width=40");
    // Covers both a truncated array and a single object at the top level; each must make load
    // return false.
    QTest::newRow("cut short") << QByteArray(R"([{"field":"Code","width":300)");
    QTest::newRow("object, not columns") << QByteArray(R"({"field":"Code","width":300})");
}

void TestGridLayout::unreadableFileChangesNothing()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    if (!content.isEmpty())
        QVERIFY(writeText(dir.filePath(fileName), content));

    QTableView view;
    view.setModel(makeModel({"Code", "Name", "Price"}, true, &view));
    view.setColumnWidth(0, 55);
    view.hideColumn(1);
    view.horizontalHeader()->moveSection(2, 0);
    // Taken after the view is set up with a width, a hidden column and a move, so any partial
    // apply by a failed load shows as a difference.
    const Snapshot before = snapshot(view);

    QVERIFY(!GridLayoutStore::load(&view, dir.path(), fileName));
    QVERIFY(snapshot(view) == before);
}

void TestGridLayout::unknownFieldsIgnored()
{
    QTemporaryDir dir;
    // Ghost names no column in the model and carries visualIndex 0 with visible false. Skipping it
    // must move and hide nothing, while Name still gets width 150.
    QVERIFY(writeText(dir.filePath(fileName), R"([
        {"field": "Ghost", "width": 300, "visible": false, "visualIndex": 0},
        {"field": "Name", "width": 150, "visible": true, "visualIndex": 1}
    ])"));

    QTableView view;
    view.setModel(makeModel({"Code", "Name", "Price"}, true, &view));
    view.setColumnWidth(0, 55);
    view.setColumnWidth(2, 66);
    QVERIFY(GridLayoutStore::load(&view, dir.path(), fileName));

    QCOMPARE(view.columnWidth(1), 150);
    QCOMPARE(view.columnWidth(0), 55);
    QCOMPARE(view.columnWidth(2), 66);
    QCOMPARE(shownOrder(view), (QStringList{"Code", "Name", "Price"}));
    QVERIFY(!view.isColumnHidden(0) && !view.isColumnHidden(1) && !view.isColumnHidden(2));
}

void TestGridLayout::unwritableFolderFails()
{
    QTemporaryDir dir;
    // blocker is a regular file, so blocker/DBG cannot be created as a folder and save must return
    // false.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QVERIFY(writeText(blocker, "x"));
    QTableView view;
    view.setModel(makeModel({"Code"}, true, &view));
    QVERIFY(!GridLayoutStore::save(&view, blocker + QStringLiteral("/DBG"), fileName));
}

void TestGridLayout::saveAllSkipsDestroyedViews()
{
    QTemporaryDir dir;
    QTableView kept;
    kept.setModel(makeModel({"Code"}, true, &kept));
    // closed is registered and then deleted before saveAll, so saveAll must skip it and write only
    // Kept.dbg.
    auto *closed = new QTableView;
    closed->setModel(makeModel({"Code"}, true, closed));
    GridLayoutStore::registerGrid(&kept, QStringLiteral("Kept.dbg"));
    GridLayoutStore::registerGrid(closed, QStringLiteral("Closed.dbg"));
    delete closed;

    GridLayoutStore::saveAll(dir.path());
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Kept.dbg"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Closed.dbg"))));
}

void TestGridLayout::reportFontsRoundTrip()
{
    QTemporaryDir dir;
    ReportFonts fonts;
    // The folder is empty, so load finds no file and returns false.
    QVERIFY(!fonts.load(dir.path()));
    QFont big(QStringLiteral("Noto Sans Arabic"), 14);
    big.setBold(true);
    fonts.set(ReportFonts::CashSale, big, Qt::red);
    QVERIFY(fonts.save(dir.path()));

    // Records are keyed by printout title, in the grid layout format.
    const auto records = GridLayoutStore::readFile(dir.path(), ReportFonts::fileName());
    // readFile returns something testable for success that dereferences to the records.
    QVERIFY(records);
    QStringList fields;
    for (const GridColumnRecord &r : *records)
        fields << r.field;
    // One record per printout title, in the same order as ReportFonts::titles().
    QCOMPARE(fields, ReportFonts::titles());

    ReportFonts reloaded;
    QVERIFY(reloaded.load(dir.path()));
    QCOMPARE(reloaded.font(ReportFonts::CashSale).family(), big.family());
    QCOMPARE(reloaded.font(ReportFonts::CashSale).pointSize(), 14);
    QVERIFY(reloaded.font(ReportFonts::CashSale).bold());
    QCOMPARE(reloaded.color(ReportFonts::CashSale), QColor(Qt::red));
    // Letterhead was never set, so after the round trip it must still read Noto Naskh Arabic, 10
    // point, black.
    QCOMPARE(reloaded.font(ReportFonts::Letterhead).family(), QStringLiteral("Noto Naskh Arabic"));
    QCOMPARE(reloaded.font(ReportFonts::Letterhead).pointSize(), 10);
    QCOMPARE(reloaded.color(ReportFonts::Letterhead), QColor(Qt::black));
}

QTEST_MAIN(TestGridLayout)
#include "tst_gridlayout.moc"
