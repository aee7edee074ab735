#pragma once

#include <QLineEdit>

// The date box of both programs: "yy/mm/dd" typed as six digits over the mask "##/##/##".
// Dates are stored as these 8-character texts, so the box always hands back all 8 characters.
class DateEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit DateEdit(QWidget *parent = nullptr);

    // The full 8 characters, blanks in unfilled places: "85/01/01", "85/  /  ", "  /  /  ".
    QString dateText() const;
    // Accepts "85/01/01", "850101", partial texts and Persian or Arabic-Indic digits.
    void setDateText(const QString &text);
    bool isEmptyDate() const;
    void clearDate();

    static QString emptyDateText() { return QStringLiteral("  /  /  "); }
    // Persian and Arabic-Indic digits to ASCII; other characters unchanged.
    static QString toAsciiDigits(const QString &text);

signals:
    // Focus moved to another widget of the window; callers check the date here.
    void dateLeft();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};
