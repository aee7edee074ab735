#pragma once

#include "gridsettingswindow.h"

class ReportFonts;

// The scale grid settings "تنظيمات جدول پاي باسكول" (Ctrl+T of the scale window). Only a saved
// layout reaches the scale grid: when the window closes the grid reads its layout file again,
// so "انـــصــــراف" and Esc drop what the settings grid showed. Also sets the colour of cash
// sales, kept in Kol.dbg with the printouts' fonts.
class ScaleGridSettings : public GridSettingsWindow
{
    Q_OBJECT
public:
    explicit ScaleGridSettings(const WindowContext &context, QWidget *parent = nullptr);

    // Before each showing: the grid to arrange and its layout file, read into the settings grid.
    void prepare(QTableView *scaleGrid, const QString &layoutFile = QStringLiteral("Tamo.dbg"));
    // The main window's printout fonts, kept in step with Kol.dbg; without them the window
    // reads and rewrites Kol.dbg on its own.
    void setReportFonts(ReportFonts *fonts) { m_reportFonts = fonts; }

    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_cashColorButton = nullptr;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void save();
    void chooseCashColor();
    void paintCashCaption(const QColor &color);

    ReportFonts *m_reportFonts = nullptr;
    QString m_layoutFile;
};
