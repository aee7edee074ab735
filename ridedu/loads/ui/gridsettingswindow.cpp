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
    initLayoutsResource();
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // The rows are the booth's own: here they are only looked at.
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setItemDelegate(new GridColumnStyleDelegate(DBGrid1));
    DBGrid1->horizontalHeader()->setSectionsMovable(true);
    DBGrid1->verticalHeader()->setDefaultSectionSize(24);

    GroupColumns = new QGroupBox(GridSettingsText::Columns, this);
    GroupColumns->setObjectName(QStringLiteral("GroupColumns"));
    auto *boxGrid = new QGridLayout(GroupColumns);
    for (int i = 0; i < boxes.size(); ++i) {
        const QString field = QString::fromLatin1(boxes.at(i).field);
        auto *check = new QCheckBox(boxes.at(i).caption, GroupColumns);
        check->setObjectName(QStringLiteral("Check") + field);
        boxGrid->addWidget(check, i / kBoxColumns, i % kBoxColumns);
        connect(check, &QCheckBox::clicked, this,
                [this, field](bool checked) { boxClicked(field, checked); });
        m_boxes.insert(field, check);
    }

    auto makeButton = [this](QPushButton *&button, const char *name, const QString &caption) {
        button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
    };
    makeButton(BtnColor, "BtnColor", GridSettingsText::Color);
    makeButton(BtnFont, "BtnFont", GridSettingsText::Font);
    makeButton(BtnStandard, "BtnStandard", GridSettingsText::Standard);
    connect(BtnColor, &QPushButton::clicked, this, &GridSettingsWindow::chooseColor);
    connect(BtnFont, &QPushButton::clicked, this, &GridSettingsWindow::chooseFont);
    connect(BtnStandard, &QPushButton::clicked, this, &GridSettingsWindow::standardLayout);

    auto *styleRow = new QHBoxLayout;
    styleRow->addWidget(BtnColor);
    styleRow->addWidget(BtnFont);
    styleRow->addWidget(BtnStandard);
    styleRow->addStretch();
    m_buttons = new QHBoxLayout;

    auto *main = new QVBoxLayout(this);
    main->addWidget(DBGrid1, 1);
    main->addWidget(GroupColumns);
    main->addLayout(styleRow);
    main->addLayout(m_buttons);
    resize(900, 620);
}

void GridSettingsWindow::finishLayout()
{
    addWindowKeys<GridSettingsWindow>(
        this, {
                  {"ActClose", QKeySequence(Qt::Key_Escape), &GridSettingsWindow::reject},
                  // F2 would start editing elsewhere; here it must do nothing.
                  {"ActNone", QKeySequence(Qt::Key_F2), &GridSettingsWindow::ignoreKey},
              });
    EnterNavigation::install(this);
}

void GridSettingsWindow::attach(QTableView *grid)
{
    m_grid = grid;
    if (!grid || !grid->model())
        return;
    DBGrid1->setModel(grid->model());
    GridColumns::copy(grid, DBGrid1);
}

void GridSettingsWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    syncBoxes();
}

void GridSettingsWindow::syncBoxes()
{
    bool missing = false;
    for (auto it = m_boxes.cbegin(); it != m_boxes.cend(); ++it) {
        const int col = GridColumns::columnOf(DBGrid1, it.key());
        missing = missing || col < 0;
        it.value()->setChecked(col >= 0 && !DBGrid1->isColumnHidden(col));
    }
    // Once for the window, not once per box: a foreign layout would otherwise bury the clerk.
    if (missing)
        prompter().warn(GridSettingsText::NoColumn);
}

bool GridSettingsWindow::showColumn(const QString &field, bool shown)
{
    const int col = GridColumns::columnOf(DBGrid1, field);
    if (col < 0) {
        prompter().warn(GridSettingsText::NoColumn);
        if (QCheckBox *check = box(field))
            check->setChecked(false);
        return false;
    }
    DBGrid1->setColumnHidden(col, !shown);
    return true;
}

void GridSettingsWindow::boxClicked(const QString &field, bool checked)
{
    showColumn(field, checked);
}

int GridSettingsWindow::currentColumn() const
{
    const QModelIndex index = DBGrid1->currentIndex();
    return index.isValid() ? index.column() : DBGrid1->horizontalHeader()->logicalIndex(0);
}

void GridSettingsWindow::chooseColor()
{
    const int count = DBGrid1->model() ? DBGrid1->model()->columnCount() : 0;
    if (count == 0)
        return;
    const int current = currentColumn();
    QColor initial = GridLayoutStore::columnColor(DBGrid1, current);
    if (!initial.isValid())
        initial = DBGrid1->palette().color(QPalette::Base);
    const std::optional<QColor> color = m_chooseColor(initial, this);
    if (!color)
        return;
    for (int col = 0; col < count; ++col)
        GridLayoutStore::setColumnColor(DBGrid1, col, *color);
}

void GridSettingsWindow::chooseFont()
{
    const int count = DBGrid1->model() ? DBGrid1->model()->columnCount() : 0;
    if (count == 0)
        return;
    const int current = currentColumn();
    const std::optional<QFont> font =
        m_chooseFont(GridLayoutStore::columnFont(DBGrid1, current), this);
    if (!font)
        return;
    for (int col = 0; col < count; ++col)
        GridLayoutStore::setColumnFont(DBGrid1, col, *font);
}

void GridSettingsWindow::standardLayout()
{
    const QString folder =
        QFile::exists(QDir(m_dbgFolder).filePath(m_standardFile)) ? m_dbgFolder : kShippedLayouts;
    if (!GridLayoutStore::load(DBGrid1, folder, m_standardFile)) {
        prompter().error(GridSettingsText::FileNotRead.arg(QDir(folder).filePath(m_standardFile)));
        return;
    }
    // Only the standard boxes are ticked; the others keep their ticks whatever the file hides.
    for (const GridSettingsText::Box &b : std::as_const(m_boxList)) {
        if (!b.standard)
            continue;
        const QString field = QString::fromLatin1(b.field);
        if (showColumn(field, true))
            box(field)->setChecked(true);
    }
}
