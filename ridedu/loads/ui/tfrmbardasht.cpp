/*
 * Grid-settings dialog for the waybill grid, built on GridSettingsWindow with a totals check box
 * and Save and Cancel buttons added to the inherited button row. prepare() should be called before
 * the dialog is shown, because it sets the layout file and attaches the live waybill grid. Save
 * writes DBGrid1's layout to that file and accepts. Cancel copies the attached grid's columns into
 * DBGrid1 before rejecting. Either way done() copies DBGrid1 onto the attached grid, so after
 * Cancel the attached grid gets its own arrangement back.
 */
#include "tfrmbardasht.h"

#include "gridcolumns.h"
#include "gridlayoutstore.h"
#include "prompter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>

TFrmBardasht::TFrmBardasht(const WindowContext &context, QWidget *parent)
    : GridSettingsWindow(context, GridSettingsText::WaybillTitle, QStringLiteral("FirstB.dbg"),
                         QList<GridSettingsText::Box>(std::begin(GridSettingsText::kWaybillBoxes),
                                                      std::end(GridSettingsText::kWaybillBoxes)),
                         parent),
      m_layoutFile(QStringLiteral("Barnameh.dbg"))
{
    setObjectName(QStringLiteral("TFrmBardasht"));
    CheckSum = new QCheckBox(GridSettingsText::Totals, this);
    CheckSum->setObjectName(QStringLiteral("CheckSum"));
    BtnSave = new QPushButton(GridSettingsText::WaybillSave, this);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    // With auto-default off, Enter in the dialog does not press Save or Cancel.
    BtnSave->setAutoDefault(false);
    BtnCancel = new QPushButton(GridSettingsText::WaybillCancel, this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    BtnCancel->setAutoDefault(false);
    connect(BtnSave, &QPushButton::clicked, this, &TFrmBardasht::save);
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmBardasht::cancelChanges);

    buttonRow()->addWidget(CheckSum);
    buttonRow()->addStretch();
    buttonRow()->addWidget(BtnSave);
    buttonRow()->addWidget(BtnCancel);
    finishLayout();
}

void TFrmBardasht::prepare(QTableView *waybillGrid, const QString &layoutFile)
{
    m_layoutFile = layoutFile;
    attach(waybillGrid);
}

bool TFrmBardasht::totalsShown() const
{
    return CheckSum->isChecked();
}

void TFrmBardasht::save()
{
    // The dialog is accepted even when the save fails; only the message differs.
    if (GridLayoutStore::save(DBGrid1, dbgFolder(), m_layoutFile))
        prompter().inform(GridSettingsText::Saved);
    else
        prompter().error(GridSettingsText::NotSaved);
    accept();
}

void TFrmBardasht::cancelChanges()
{
    if (arrangedGrid())
        GridColumns::copy(arrangedGrid(), DBGrid1);
    reject();
}

void TFrmBardasht::done(int result)
{
    GridSettingsWindow::done(result);
    // The waybill grid takes whatever the settings grid holds, saved or not.
    if (arrangedGrid())
        GridColumns::copy(DBGrid1, arrangedGrid());
}
