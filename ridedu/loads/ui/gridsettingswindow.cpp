/*
 * Builds the shared part of a grid settings window: a read-only grid over the same model as the
 * arranged grid, a check box for each column field, and buttons for colour, font and the standard
 * layout. A derived window calls the protected constructor, passes the grid to arrange to
 * attach(), adds its buttons to buttonRow() and then calls finishLayout(). Boxes and columns stay
 * in step both ways. Showing the window ticks each box from its column's visibility, and clicking
 * a box hides or shows that column. Colour and font choices go through replaceable chooser
 * functions and are applied to every column at once.
 */
#include "gridsettingswindow.h"

#include "enternavigation.h"
#include "gridcolumns.h"
#include "gridlayoutstore.h"
#include "paths.h"
#include "prompter.h"
#include "windowkeys.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// The standard layouts travel inside the program; a booth may put its own in the DBG folder.
const QString kShippedLayouts = QStringLiteral(":/layouts");
// Boxes per row of the group. Box i goes to row i / 4 and column i % 4, so box 5 sits at row 1,
// column 1.
constexpr int kBoxColumns = 4;
} // namespace

// Outside any namespace, as the resource's initialiser must be named.
static void initLayoutsResource()
{
    Q_INIT_RESOURCE(layouts);
}

GridSettingsWindow::GridSettingsWindow(const WindowContext &context, const QString &title,
                                       const QString &standardFile,
                                       const QList<GridSettingsText::Box> &boxes, QWidget *parent)
    : QDialog(parent), m_context(context), m_standardFile(standardFile),
      m_dbgFolder(Paths::dbgFolder()), m_chooseFont(fontDialogChooser()),
      m_chooseColor(colorDialogChooser()), m_boxList(boxes)
{
    // Registers the resource on every construction, before standardLayout can read from :/layouts.
    initLayoutsResource();
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);

    m_columnsGrid = new QTableView(this);
    m_columnsGrid->setObjectName(QStringLiteral("columnsGrid"));
    // The rows are the booth's own: here they are only looked at.
    m_columnsGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_columnsGrid->setItemDelegate(new GridColumnStyleDelegate(m_columnsGrid));
    // Columns can be dragged into a new order here, so header order and model order can differ.
    m_columnsGrid->horizontalHeader()->setSectionsMovable(true);
    m_columnsGrid->verticalHeader()->setDefaultSectionSize(24);

    m_columnsGroup = new QGroupBox(GridSettingsText::Columns, this);
    m_columnsGroup->setObjectName(QStringLiteral("columnsGroup"));
    auto *boxGrid = new QGridLayout(m_columnsGroup);
    // The field is captured by value in each lambda, so every box reports its own field to
    // boxClicked.
    for (int i = 0; i < boxes.size(); ++i) {
        const QString field = QString::fromLatin1(boxes.at(i).field);
        auto *check = new QCheckBox(boxes.at(i).caption, m_columnsGroup);
        check->setObjectName(QStringLiteral("Check") + field);
        boxGrid->addWidget(check, i / kBoxColumns, i % kBoxColumns);
        connect(check, &QCheckBox::clicked, this,
                [this, field](bool checked) { boxClicked(field, checked); });
        // m_boxes and m_boxList are built from the same list, which lets standardLayout call box()
        // without a null test.
        m_boxes.insert(field, check);
    }

    auto makeButton = [this](QPushButton *&button, const char *name, const QString &caption) {
        button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // With autoDefault off, a focused button does not become the dialog's default button and
        // take Enter.
        button->setAutoDefault(false);
    };
    makeButton(m_colorButton, "colorButton", GridSettingsText::Color);
    makeButton(m_fontButton, "fontButton", GridSettingsText::Font);
    makeButton(m_standardButton, "standardButton", GridSettingsText::Standard);
    connect(m_colorButton, &QPushButton::clicked, this, &GridSettingsWindow::chooseColor);
    connect(m_fontButton, &QPushButton::clicked, this, &GridSettingsWindow::chooseFont);
    connect(m_standardButton, &QPushButton::clicked, this, &GridSettingsWindow::standardLayout);

    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(m_colorButton);
    styleRow->addWidget(m_fontButton);
    styleRow->addWidget(m_standardButton);
    styleRow->addStretch();
    // Left empty here; the derived window fills it through buttonRow().
    m_buttons = new QHBoxLayout;

    auto *main = new QVBoxLayout(this);
    main->addWidget(m_columnsGrid, 1);
    main->addWidget(m_columnsGroup);
    main->addLayout(styleRow);
    main->addLayout(m_buttons);
    resize(900, 620);
}

void GridSettingsWindow::finishLayout()
{
    // Escape closes the window through reject(); F2 is bound to a slot that does nothing.
    addWindowKeys<GridSettingsWindow>(
        this, {
                  {"ActClose", QKeySequence(Qt::Key_Escape), &GridSettingsWindow::reject},
                  // F2 would start editing elsewhere; here it must do nothing.
                  {"ActNone", QKeySequence(Qt::Key_F2), &GridSettingsWindow::ignoreKey},
              });
    // Installed last, after the derived window has placed its buttons.
    EnterNavigation::install(this);
}

void GridSettingsWindow::attach(QTableView *grid)
{
    // The grid is kept even when it or its model is null; the settings grid is then left without a
    // model.
    m_grid = grid;
    if (!grid || !grid->model())
        return;
    // Both grids share one model, so the settings grid shows the arranged grid's own rows; only
    // the column state is copied.
    m_columnsGrid->setModel(grid->model());
    GridColumns::copy(grid, m_columnsGrid);
}

void GridSettingsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    syncBoxes();
}

// Example: if the settings grid has no column for Driver, that box is unticked, and a single
// NoColumn warning follows however many fields are missing.
void GridSettingsWindow::syncBoxes()
{
    bool missing = false;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const int col = GridColumns::columnOf(m_columnsGrid, it.key());
        missing = missing || col < 0;
        it.value()->setChecked(col >= 0 && !m_columnsGrid->isColumnHidden(col));
    }
    // Once for the window, not once per box: a foreign layout would otherwise bury the clerk.
    if (missing)
        prompter().warn(GridSettingsText::NoColumn);
}

// On a missing column the box is unticked and false is returned; callers use the result to decide
// whether to tick it.
bool GridSettingsWindow::showColumn(const QString &field, bool shown)
{
    const int col = GridColumns::columnOf(m_columnsGrid, field);
    if (col < 0) {
        prompter().warn(GridSettingsText::NoColumn);
        if (QCheckBox *check = box(field))
            check->setChecked(false);
        return false;
    }
    m_columnsGrid->setColumnHidden(col, !shown);
    return true;
}

void GridSettingsWindow::boxClicked(const QString &field, bool checked)
{
    showColumn(field, checked);
}

int GridSettingsWindow::currentColumn() const
{
    const QModelIndex index = m_columnsGrid->currentIndex();
    // With no current cell, the column at the first visual position is used, which after a drag
    // need not be logical column 0.
    return index.isValid() ? index.column() : m_columnsGrid->horizontalHeader()->logicalIndex(0);
}

void GridSettingsWindow::chooseColor()
{
    // With no model or no columns nothing is asked. The current column only supplies the colour
    // the chooser starts from; the result goes to every column.
    const int count = m_columnsGrid->model() ? m_columnsGrid->model()->columnCount() : 0;
    if (count == 0)
        return;
    const int current = currentColumn();
    QColor initial = GridLayoutStore::columnColor(m_columnsGrid, current);
    // A column with no colour of its own starts the chooser at the grid's base colour.
    if (!initial.isValid())
        initial = m_columnsGrid->palette().color(QPalette::Base);
    const std::optional<QColor> color = m_chooseColor(initial, this);
    // An empty optional means no choice was made, and nothing changes.
    if (!color)
        return;
    for (int col = 0; col < count; ++col)
        GridLayoutStore::setColumnColor(m_columnsGrid, col, *color);
}

void GridSettingsWindow::chooseFont()
{
    const int count = m_columnsGrid->model() ? m_columnsGrid->model()->columnCount() : 0;
    if (count == 0)
        return;
    // As in chooseColor, the current column only supplies the starting font; the chosen font goes
    // to every column.
    const int current = currentColumn();
    const std::optional<QFont> font =
        m_chooseFont(GridLayoutStore::columnFont(m_columnsGrid, current), this);
    if (!font)
        return;
    for (int col = 0; col < count; ++col)
        GridLayoutStore::setColumnFont(m_columnsGrid, col, *font);
}

void GridSettingsWindow::standardLayout()
{
    // A file of the same name in the DBG folder takes precedence over the one shipped in the
    // resources. The choice rests on existence alone; if loading the chosen file fails, the error
    // is shown and the other file is not tried.
    const QString folder =
        QFile::exists(QDir(m_dbgFolder).filePath(m_standardFile)) ? m_dbgFolder : kShippedLayouts;
    if (!GridLayoutStore::load(m_columnsGrid, folder, m_standardFile)) {
        prompter().error(GridSettingsText::FileNotRead.arg(QDir(folder).filePath(m_standardFile)));
        return;
    }
    // Only the standard boxes are ticked; the others keep their ticks whatever the file hides.
    for (const GridSettingsText::Box &b : std::as_const(m_boxList)) {
        if (!b.standard)
            continue;
        const QString field = QString::fromLatin1(b.field);
        // A standard field that the settings grid lacks gets a warning from showColumn and stays
        // unticked.
        if (showColumn(field, true))
            box(field)->setChecked(true);
    }
}
