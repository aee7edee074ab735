#pragma once

#include "colorchooser.h"
#include "fontchooser.h"
#include "gridsettingstext.h"
#include "windowcontext.h"

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QTableView>

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QPushButton;

// What the two grid settings windows share: a settings grid over the rows of the grid being
// arranged, one box per column, colour and font for all columns and the standard layout.
// The windows add their own save and cancel.
class GridSettingsWindow : public QDialog
{
    Q_OBJECT
public:
    // Where the layout files live; the booth's DBG folder unless a test says otherwise.
    void setDbgFolder(const QString &folder) { m_dbgFolder = folder; }
    QString dbgFolder() const { return m_dbgFolder; }
    void setFontChooser(FontChooser chooser) { m_chooseFont = std::move(chooser); }
    void setColorChooser(ColorChooser chooser) { m_chooseColor = std::move(chooser); }

    // The box bound to the field, or null.
    QCheckBox *box(const QString &field) const { return m_boxes.value(field); }
    // The grid being arranged, given to prepare().
    QTableView *arrangedGrid() const { return m_grid; }

    QTableView *m_columnsGrid = nullptr;
    QGroupBox *m_columnsGroup = nullptr;
    QPushButton *m_colorButton = nullptr;
    QPushButton *m_fontButton = nullptr;
    QPushButton *m_standardButton = nullptr;

protected:
    GridSettingsWindow(const WindowContext &context, const QString &title,
                       const QString &standardFile, const QList<GridSettingsText::Box> &boxes,
                       QWidget *parent);

    // Points the settings grid at the rows of the grid and gives it the grid's columns.
    void attach(QTableView *grid);
    // The row under the column boxes where each window puts its own buttons.
    QHBoxLayout *buttonRow() const { return m_buttons; }
    // Called by the window once its own buttons are in place.
    void finishLayout();
    Prompter &prompter() const { return *m_context.prompter; }
    const ColorChooser &colorChooser() const { return m_chooseColor; }
    void showEvent(QShowEvent *event) override;

private:
    void syncBoxes();
    void boxClicked(const QString &field, bool checked);
    bool showColumn(const QString &field, bool shown);
    int currentColumn() const;
    void chooseColor();
    void chooseFont();
    void standardLayout();
    void ignoreKey() {}

    WindowContext m_context;
    QString m_standardFile;
    QString m_dbgFolder;
    FontChooser m_chooseFont;
    ColorChooser m_chooseColor;
    QHash<QString, QCheckBox *> m_boxes;
    QList<GridSettingsText::Box> m_boxList;
    QHBoxLayout *m_buttons = nullptr;
    QPointer<QTableView> m_grid;
};
