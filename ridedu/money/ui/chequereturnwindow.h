#pragma once

#include "chequecollection.h"
#include "windowcontext.h"

#include <QDialog>

class ChequeMarkGrid;
class QTabWidget;

// "پنجره  برگشت  چك ها": the clerk marks the cheques that came back unpaid, received ones due by
// the working date and the booth's own outstanding ones. Marks live in this window until the
// closing question: Yes writes them (each received cheque with its counter-row) in one short
// transaction, No forgets them, Cancel keeps the window open.
class ChequeReturnWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ChequeReturnWindow(const WindowContext &context, QWidget *parent = nullptr);

    const ChequeCollection::Marks &marks() const { return m_marks; }
    ChequeMarkGrid *m_received = nullptr;
    ChequeMarkGrid *m_issued = nullptr;
    QTabWidget *m_tabs = nullptr;

public slots:
    void reject() override; // Esc, "خروج" and the title bar's close: the closing question

protected:
    void showEvent(QShowEvent *event) override;

private:
    ChequeMarkGrid *shownGrid() const;
    ChequeCollection::List shownList() const;
    void readLists();
    void toggleMark(ChequeMarkGrid *grid, ChequeCollection::List list);
    bool writeMarks();
    void ActToggle();
    void ActSearch();

    WindowContext m_context;
    ChequeCollection::Marks m_marks;
};
