#pragma once

#include "gridsettingswindow.h"

// The waybill grid settings "تنظيمات جدول بارنامه ها" (Ctrl+T of the waybill window). Whatever
// closes it, the waybill grid takes the settings grid's columns: "ذخيره" writes them to the
// layout file first, "انصراف" takes back the waybill grid's own columns, Esc leaves them
// unsaved in the grid until the program closes. Also holds the totals option, which lives as
// long as the window does.
class WaybillGridSettings : public GridSettingsWindow
{
    Q_OBJECT
public:
    explicit WaybillGridSettings(const WindowContext &context, QWidget *parent = nullptr);

    // Before each showing: the grid to arrange and the layout file it is read from.
    void prepare(QTableView *waybillGrid,
                 const QString &layoutFile = QStringLiteral("Barnameh.dbg"));
    // "نمايش جمع ها", read by the waybill window when it is created and after each showing.
    bool totalsShown() const;

    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QCheckBox *m_sumCheck = nullptr;

public slots:
    void done(int result) override;

private:
    void save();
    void cancelChanges();

    QString m_layoutFile;
};
