#pragma once

#include "chequeprinttexts.h"
#include "windowcontext.h"

#include <QDialog>
#include <functional>

class DateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QPrinter;
class RowSet;

// The booth's own cheque printed on a bank's form: a date, an amount and a payee, written out in
// words and placed where the chosen cheque book wants each text. Nothing is stored by printing.
class ChequePrintWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ChequePrintWindow(const WindowContext &context, QWidget *parent = nullptr);

    // Cleared boxes, shown modally.
    void openFromMenu();
    // Boxes filled from a payment, shown modally.
    void openForPayment(const QString &date, Money amount, const QString &payee);
    // The two preparations, without showing.
    void clearBoxes();
    void fill(const QString &date, Money amount, const QString &payee);

    // Shows a printout; by default in the print preview. Tests look at it instead.
    void setPreview(std::function<void(const ChequePrintTexts::Printout &)> preview)
    {
        m_preview = std::move(preview);
    }
    RowSet *books() const { return m_books; }
    // The cheque is placed text by text, not in bands, each text in its stored font.
    static void paint(QPrinter *printer, const ChequePrintTexts::Printout &printout);

    DateEdit *m_dateBox = nullptr;
    QLineEdit *m_payeeBox = nullptr;
    QLineEdit *m_amountBox = nullptr;
    QLabel *m_dateWords = nullptr;
    QLabel *m_amountWords = nullptr;
    QTableView *m_bookList = nullptr;

public slots:
    void print();
    void openLayout();

private:
    // The six texts, or the refusal shown with the focus on the box at fault.
    ChequePrintTexts::Composed composeChecked();
    void dateLeft();
    void amountLeft();
    void payeeLeft();
    // Shows a refusal and puts the cursor into the box at fault; false when there is none.
    bool refuseAt(const ChequePrintTexts::Composed &composed);
    void showPreview(const ChequePrintTexts::Printout &printout);

    WindowContext m_context;
    RowSet *m_books = nullptr;
    std::function<void(const ChequePrintTexts::Printout &)> m_preview;
};
