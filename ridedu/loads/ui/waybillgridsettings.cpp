/*
 * Settings window for the waybill grid's columns, with a totals checkbox. prepare attaches the
 * waybill grid. Save writes the settings grid to the layout file, while Cancel first copies the
 * waybill grid's own columns back; in every case, done then copies the settings grid into the
 * waybill grid.
 */
#include "waybillgridsettings.h"

#include "gridcolumns.h"
#include "gridlayoutstore.h"
#include "prompter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

// "FirstB.dbg" goes to the base window. The layout file defaults to "Barnameh.dbg" until prepare
// names another.
WaybillGridSettings::WaybillGridSettings(const WindowContext &context, QWidget *parent)
    : GridSettingsWindow(context, GridSettingsText::WaybillTitle, QStringLiteral("FirstB.dbg"),
                         QList<GridSettingsText::Box>(std::begin(GridSettingsText::kWaybillBoxes),
                                                      std::end(GridSettingsText::kWaybillBoxes)),
                         parent),
      m_layoutFile(QStringLiteral("Barnameh.dbg"))
{
    setObjectName(QStringLiteral("WaybillGridSettings"));
    m_sumCheck = new QCheckBox(GridSettingsText::Totals, this);
    m_sumCheck->setObjectName(QStringLiteral("sumCheck"));
    m_saveButton = new QPushButton(GridSettingsText::WaybillSave, this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_saveButton->setAutoDefault(false);
    m_cancelButton = new QPushButton(GridSettingsText::WaybillCancel, this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setAutoDefault(false);
    connect(m_saveButton, &QPushButton::clicked, this, &WaybillGridSettings::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &WaybillGridSettings::cancelChanges);

    buttonRow()->addWidget(m_sumCheck);
    buttonRow()->addStretch();
    buttonRow()->addWidget(m_saveButton);
    buttonRow()->addWidget(m_cancelButton);
    finishLayout();
}

void WaybillGridSettings::prepare(QTableView *waybillGrid, const QString &layoutFile)
{
    m_layoutFile = layoutFile;
    attach(waybillGrid);
}

bool WaybillGridSettings::totalsShown() const
{
    return m_sumCheck->isChecked();
}

void WaybillGridSettings::save()
{
    // The window closes whether or not the write worked. done still hands the arranged columns to
    // the waybill grid, so after a failed save they are in effect but not on file.
    if (GridLayoutStore::save(m_columnsGrid, dbgFolder(), m_layoutFile))
        prompter().inform(GridSettingsText::Saved);
    else
        prompter().error(GridSettingsText::NotSaved);
    accept();
}

void WaybillGridSettings::cancelChanges()
{
    // Copying the waybill grid's own columns into the settings grid first means the copy in done
    // puts them back unchanged.
    if (arrangedGrid())
        GridColumns::copy(arrangedGrid(), m_columnsGrid);
    reject();
}

void WaybillGridSettings::done(int result)
{
    GridSettingsWindow::done(result);
    // The waybill grid takes whatever the settings grid holds, saved or not.
    if (arrangedGrid())
        GridColumns::copy(m_columnsGrid, arrangedGrid());
}
