#pragma once

#include "windowcontext.h"

#include <QDialog>
#include <optional>

class DateEdit;
class QPushButton;

// "تعيين تاريخ وصول چك": asks the date a cheque was collected on. An empty box means the working
// date; the dialog closes only on a date that passes the date check.
class CollectionDateDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CollectionDateDialog(const WindowContext &context, QWidget *parent = nullptr);

    // Shows the dialog on the working date; the date when confirmed, nothing when cancelled.
    std::optional<QString> ask();

    DateEdit *m_dateBox = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

public slots:
    void done(int result) override;

private:
    WindowContext m_context;
};
