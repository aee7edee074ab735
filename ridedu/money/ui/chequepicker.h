#pragma once

#include "windowcontext.h"

#include <QDialog>
#include <QSet>

class ColumnSearch;
class QStatusBar;
class QTableView;
class RowSetModel;

// "نمايش چك هاي موجود در صندوق": the received cheques in the cash box due by a date, one of
// which a caller takes (passing it on to a payment, collecting it by hand). It comes up sorted by
// cheque number with the search open over that column, so the clerk types the number at once.
// Enter or a double click chooses, Esc cancels. Cheques the caller already holds on screen
// cannot be chosen again.
class ChequePicker : public QDialog
{
    Q_OBJECT
public:
    enum Result { Cancelled = 0, Chosen = 1 };

    explicit ChequePicker(const WindowContext &context, QWidget *parent = nullptr);

    // Reads the cheques due by the date ("99/99/99": every cheque in the box).
    void prepare(const QString &dueBy, const QSet<qint64> &taken = {});
    // Prepares, shows the list modally and returns the chosen cheque's Auto, or 0.
    qint64 pick(const QString &dueBy, const QSet<qint64> &taken = {});
    // The cheque under the cursor (its Auto), 0 when the list is empty.
    qint64 currentCheque() const;
    int count() const;
    // The due date last asked for ("99/99/99" before any).
    QString lastDueBy() const { return m_dueBy; }

    QTableView *m_grid = nullptr;
    QStatusBar *m_statusBar = nullptr;
    ColumnSearch *search() const { return m_search; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildGrid();
    void sortAndSearch(int column);
    void choose();
    void ActSearch();
    void ActRefresh();
    void ActFirst();
    void ActLast();
    void ActPageUp();
    void ActPageDown();
    void ActCalculator();

    WindowContext m_context;
    RowSetModel *m_model = nullptr;
    ColumnSearch *m_search = nullptr;
    QSet<qint64> m_taken;
    QString m_dueBy;
};
