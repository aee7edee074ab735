#pragma once

#include <QDialog>
#include <functional>

class DateEdit;
class QPushButton;

// The shared from-to date dialog. It only collects the two dates; its boxes keep their texts
// between uses, and each caller puts its own defaults in place of an empty box.
class DateRangeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DateRangeDialog(std::function<QString()> workingDate, QWidget *parent = nullptr);

    void setRange(const QString &from, const QString &to);
    QString fromText() const;
    QString toText() const;
    // Shows the dialog; true when it was confirmed.
    bool ask();
    // Asks for a range that starts as the given day on both ends; the two texts on confirmation.
    bool askFromDay(const QString &day, QString &from, QString &to);

    DateEdit *m_fromBox = nullptr; // from
    DateEdit *m_toBox = nullptr;   // to
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fromLeft();
    void toLeft();

    std::function<QString()> m_workingDate;
    bool m_closing = false;
    bool m_opening = false;
};
