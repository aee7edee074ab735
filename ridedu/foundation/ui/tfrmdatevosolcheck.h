#pragma once

#include <QDialog>

class DateEdit;
class QLabel;
class QPushButton;

// The small one-date dialog: the cheque-collection date, and (with other texts) the new
// working date of F12.
class TFrmDAteVosoLCheck : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmDAteVosoLCheck(QWidget *parent = nullptr);

    void setTexts(const QString &caption, const QString &label);
    QString dateText() const;
    void setDateText(const QString &text);
    bool ask();

    DateEdit *MaskEdit1 = nullptr;
    QLabel *Label1 = nullptr;
    QPushButton *BtnOk = nullptr;
    QPushButton *BtnCancel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
};
