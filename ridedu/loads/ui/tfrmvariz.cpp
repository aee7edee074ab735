/*
 * Settings window for the scale grid, where the clerk arranges a copy of the scale grid's columns
 * and picks the colour of cash sales. prepare attaches the scale grid and loads the chosen layout
 * file into the settings grid. Save writes that file, and whenever the window closes, done reloads
 * the file into the scale grid, so only a saved layout takes effect. The cash colour is kept
 * through ReportFonts and shown on its own button's caption.
 */
#include "tfrmvariz.h"

#include "gridlayoutstore.h"
#include "prompter.h"
#include "reportfonts.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

// "FirstP.dbg" goes to the base window. The scale grid's layout file defaults to "Tamo.dbg" until
// prepare names another.
TFrmVariz::TFrmVariz(const WindowContext &context, QWidget *parent)
    : GridSettingsWindow(context, GridSettingsText::ScaleTitle, QStringLiteral("FirstP.dbg"),
                         QList<GridSettingsText::Box>(std::begin(GridSettingsText::kScaleBoxes),
                                                      std::end(GridSettingsText::kScaleBoxes)),
                         parent),
      m_layoutFile(QStringLiteral("Tamo.dbg"))
{
    setObjectName(QStringLiteral("TFrmVariz"));
    auto makeButton = [this](QPushButton *&button, const char *name, const QString &caption) {
        button = new QPushButton(caption, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
    };
    makeButton(BtnCashColor, "BtnCashColor", GridSettingsText::CashColor);
    makeButton(BtnSave, "BtnSave", GridSettingsText::ScaleSave);
    makeButton(BtnCancel, "BtnCancel", GridSettingsText::ScaleCancel);
    connect(BtnCashColor, &QPushButton::clicked, this, &TFrmVariz::chooseCashColor);
    connect(BtnSave, &QPushButton::clicked, this, &TFrmVariz::save);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmVariz::reject);

    buttonRow()->addWidget(BtnCashColor);
    buttonRow()->addStretch();
    buttonRow()->addWidget(BtnSave);
    buttonRow()->addWidget(BtnCancel);
    finishLayout();
}

void TFrmVariz::prepare(QTableView *scaleGrid, const QString &layoutFile)
{
    m_layoutFile = layoutFile;
    attach(scaleGrid);
    // No file yet: the settings grid keeps the scale grid's own columns.
    GridLayoutStore::load(DBGrid1, dbgFolder(), m_layoutFile);
}

void TFrmVariz::showEvent(QShowEvent *event)
{
    GridSettingsWindow::showEvent(event);
    // When m_reportFonts is set, its colour is used. Otherwise a local copy is loaded from the
    // layout folder just to colour the caption.
    ReportFonts own;
    if (!m_reportFonts)
        own.load(dbgFolder());
    paintCashCaption((m_reportFonts ? m_reportFonts : &own)->color(ReportFonts::CashSale));
}

void TFrmVariz::save()
{
    if (!GridLayoutStore::save(DBGrid1, dbgFolder(), m_layoutFile)) {
        // The window stays open: the clerk may try again or leave without saving.
        prompter().error(
            GridSettingsText::FileNotWritten.arg(QDir(dbgFolder()).filePath(m_layoutFile)));
        return;
    }
    prompter().inform(GridSettingsText::Saved);
    accept();
}

void TFrmVariz::chooseCashColor()
{
    ReportFonts own;
    ReportFonts *fonts = m_reportFonts ? m_reportFonts : &own;
    // Another window may have rewritten the file since; a missing file keeps what is held.
    fonts->load(dbgFolder());
    // A cancelled chooser returns no colour and leaves both the file and the caption untouched.
    const std::optional<QColor> color = colorChooser()(fonts->color(ReportFonts::CashSale), this);
    if (!color)
        return;
    // Only the colour changes; the cash-sale font is written back as it is held. A failed write is
    // reported, but the caption still shows the new colour, and a shared m_reportFonts keeps it.
    fonts->set(ReportFonts::CashSale, fonts->font(ReportFonts::CashSale), *color);
    if (!fonts->save(dbgFolder()))
        prompter().error(GridSettingsText::FileNotWritten.arg(
            QDir(dbgFolder()).filePath(ReportFonts::fileName())));
    paintCashCaption(*color);
}

void TFrmVariz::paintCashCaption(const QColor &color)
{
    QPalette palette = BtnCashColor->palette();
    palette.setColor(QPalette::ButtonText, color);
    BtnCashColor->setPalette(palette);
}

void TFrmVariz::done(int result)
{
    GridSettingsWindow::done(result);
    // Only what was saved reaches the scale grid; no file leaves it as it was.
    if (arrangedGrid())
        GridLayoutStore::load(arrangedGrid(), dbgFolder(), m_layoutFile);
}
