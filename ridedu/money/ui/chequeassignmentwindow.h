#pragma once

#include "reportdocument.h"
#include "windowcontext.h"

#include <QDialog>
#include <QList>
#include <functional>

class ChequeMarkGrid;
class QLabel;

// "فرم انتقال  چك ها": received cheques handed to a money account, the current one by Enter or
// the selected ones together, and the bank deposit form of the selection (F5 on screen, Ctrl+F5
// on paper). The selection is this window's own and is forgotten when it closes.
class ChequeAssignmentWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ChequeAssignmentWindow(const WindowContext &context, QWidget *parent = nullptr);

    const QList<qint64> &selection() const { return m_selection; }
    ChequeMarkGrid *m_grid = nullptr;
    QLabel *m_total = nullptr;

    // Tests take the deposit form here instead of the preview (copies 0) or the printer.
    using PrintHandler = std::function<void(const ReportDocument &, int copies)>;
    static void setPrintHandler(PrintHandler handler);

public slots:
    void done(int result) override; // the selection is forgotten

protected:
    void showEvent(QShowEvent *event) override;

private:
    void refreshTotal();
    void assign();
    void ActSelect();
    void ActSearch();
    void ActPreview();
    void ActPrint();
    void ActCalculator();
    void printForm(int copies);

    WindowContext m_context;
    QList<qint64> m_selection;
};
