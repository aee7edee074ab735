#pragma once

#include <QDialog>

class DateEdit;
class QLabel;
class QPushButton;

// The small one-date dialog: the cheque-collection date, and (with other texts) the new
// working date of F12.
class WorkingDateDialog : public QDialog
{
    Q_OBJECT
public:
    explicit WorkingDateDialog(QWidget *parent = nullptr);

    void setTexts(const QString &caption, const QString &label);
    QString dateText() const;
    void setDateText(const QString &text);
    bool ask();

    DateEdit *m_dateBox = nullptr;
    QLabel *m_questionLabel = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
