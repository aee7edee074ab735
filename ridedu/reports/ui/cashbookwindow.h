#pragma once

#include "cashbook.h"
#include "windowcontext.h"

#include <QDialog>
#include <functional>

class DateRangeDialog;
class QGridLayout;
class QLabel;
class QTableWidget;

// The cash book of a date range: every receipt and payment, cash beside non-cash, their totals,
// and the cash box before, after and over the range. It only reads.
class CashBookWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CashBookWindow(const WindowContext &context, QWidget *parent = nullptr);

    // Asks for the range (both boxes on the working day) and shows the book; nothing when the
    // dialog is not confirmed.
    void openWith(DateRangeDialog &range);
    // Reads the book of the range and fills the window.
    void showBook(const QString &from, const QString &to);

    // The book on paper, in the print preview by default; tests look at it instead.
    void print();
    void setPreview(std::function<void(const ReportDocument &)> preview)
    {
        m_preview = std::move(preview);
    }

    QTableWidget *m_cashReceipts = nullptr;
    QTableWidget *m_otherReceipts = nullptr;
    QTableWidget *m_cashPayments = nullptr;
    QTableWidget *m_otherPayments = nullptr;
    // The figures by their captions.
    QLabel *figure(const QString &caption) const;

private:
    QTableWidget *addList(QGridLayout *side, int row, const QString &heading,
                          const QString &kindTitle);
    QLabel *addFigure(QGridLayout *grid, int row, int column, const QString &caption);
    void addFootCell(QGridLayout *grid, int row, int column, const QString &caption);
    static void fill(QTableWidget *list, const QList<CashBook::Line> &lines);

    WindowContext m_context;
    QHash<QString, QLabel *> m_figures;
    CashBook::Book m_book;
    QString m_from, m_to;
    std::function<void(const ReportDocument &)> m_preview;
};
