/*
 * Specialises GridSettingsWindow for the scale grid with cash-colour, save and cancel buttons.
 * prepare attaches the live scale grid and loads the saved layout into the settings grid; save
 * writes that layout and closes; done then reloads the file into the arranged grid, so only saved
 * changes reach it. A chosen cash colour is written to the report-fonts file at once, apart from
 * the layout save.
 */
#include "scalegridsettings.h"

#include "gridlayoutstore.h"
#include "prompter.h"
#include "reportfonts.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

ScaleGridSettings::ScaleGridSettings(const WindowContext &context, QWidget *parent)
    : GridSettingsWindow(context, GridSettingsText::ScaleTitle, QStringLiteral("FirstP.dbg"),
                         QList<GridSettingsText::Box>(std::begin(GridSettingsText::kScaleBoxes),
                                                      std::end(GridSettingsText::kScaleBoxes)),
                         parent),
      m_layoutFile(QStringLiteral("Tamo.dbg"))
{
    setObjectName(QStringLiteral("ScaleGridSettings"));
    auto makeButton = [this](QPushButton *&button, const char *name, const QString &caption) {
        button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        // With auto-default off, Enter in the dialog does not press one of these buttons.
        button->setAutoDefault(false);
    };
    makeButton(m_cashColorButton, "cashColorButton", GridSettingsText::CashColor);
    makeButton(m_saveButton, "saveButton", GridSettingsText::ScaleSave);
    makeButton(m_cancelButton, "cancelButton", GridSettingsText::ScaleCancel);
    connect(m_cashColorButton, &QPushButton::clicked, this, &ScaleGridSettings::chooseCashColor);
    connect(m_saveButton, &QPushButton::clicked, this, &ScaleGridSettings::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &ScaleGridSettings::reject);

    buttonRow()->addWidget(m_cashColorButton);
    buttonRow()->addStretch();
    buttonRow()->addWidget(m_saveButton);
    buttonRow()->addWidget(m_cancelButton);
    finishLayout();
}

void ScaleGridSettings::prepare(QTableView *scaleGrid, const QString &layoutFile)
{
    m_layoutFile = layoutFile;
    attach(scaleGrid);
    // No file yet: the settings grid keeps the scale grid's own columns.
    GridLayoutStore::load(m_columnsGrid, dbgFolder(), m_layoutFile);
}

void ScaleGridSettings::showEvent(QShowEvent *event)
{
    GridSettingsWindow::showEvent(event);
    ReportFonts own;
    // Uses the shared report settings when set; otherwise a local copy is loaded from the layout
    // folder at each showing.
    if (!m_reportFonts)
        own.load(dbgFolder());
    paintCashCaption((m_reportFonts ? m_reportFonts : &own)->color(ReportFonts::CashSale));
}

void ScaleGridSettings::save()
{
    if (!GridLayoutStore::save(m_columnsGrid, dbgFolder(), m_layoutFile)) {
        // The window stays open: the clerk may try again or leave without saving.
        prompter().error(
            GridSettingsText::FileNotWritten.arg(QDir(dbgFolder()).filePath(m_layoutFile)));
        return;
    }
    prompter().inform(GridSettingsText::Saved);
    accept();
}

void ScaleGridSettings::chooseCashColor()
{
    ReportFonts own;
    ReportFonts *fonts = m_reportFonts ? m_reportFonts : &own;
    // Another window may have rewritten the file since; a missing file keeps what is held.
    fonts->load(dbgFolder());
    // An empty result means nothing was chosen, so nothing is written or painted.
    const std::optional<QColor> color = colorChooser()(fonts->color(ReportFonts::CashSale), this);
    if (!color)
        return;
    // Only the colour changes; the cash-sale font is kept.
    fonts->set(ReportFonts::CashSale, fonts->font(ReportFonts::CashSale), *color);
    // A failed write is reported, yet the caption still takes the chosen colour.
    if (!fonts->save(dbgFolder()))
        prompter().error(GridSettingsText::FileNotWritten.arg(
            QDir(dbgFolder()).filePath(ReportFonts::fileName())));
    paintCashCaption(*color);
}

void ScaleGridSettings::paintCashCaption(const QColor &color)
{
    QPalette palette = m_cashColorButton->palette();
    palette.setColor(QPalette::ButtonText, color);
    m_cashColorButton->setPalette(palette);
}

void ScaleGridSettings::done(int result)
{
    // The base done runs first, then the file is reread whether the window was accepted or
    // rejected.
    GridSettingsWindow::done(result);
    // Only what was saved reaches the scale grid; no file leaves it as it was.
    if (arrangedGrid())
        GridLayoutStore::load(arrangedGrid(), dbgFolder(), m_layoutFile);
}
