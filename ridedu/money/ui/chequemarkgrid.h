#pragma once

#include "rowsetmodel.h"

#include <QColor>
#include <QSqlDatabase>
#include <QTableView>
#include <functional>

class ColumnSearch;
class QPushButton;
class RowSet;

// A read-only list of cheques over a row set of its own, for the windows where the clerk marks
// cheques by Space or a double click. Marked rows are drawn in the marked colours; a click on a
// column title (or search()) sorts by that column and opens the search box over it.
class ChequeMarkGrid : public QTableView
{
    Q_OBJECT
public:
    ChequeMarkGrid(const QSqlDatabase &db, const QList<RowSetModel::Column> &columns,
                   QWidget *parent = nullptr);

    // The grid columns of the cheque fields named, in that order, with the titles these lists
    // share; the account name's title differs from list to list.
    static QList<RowSetModel::Column> columns(const QStringList &fields,
                                              const QString &accountNameTitle = QString());

    // A button of the windows over this list: it never takes the focus from the list.
    static QPushButton *button(const QString &caption, const QString &hint, QWidget *parent);

    RowSet *rows() const { return m_rows; }
    ColumnSearch *columnSearch() const { return m_search; }
    void setMarked(std::function<bool(qint64)> isMarked);
    // A row's text colour by its values; an invalid colour keeps the grid's own.
    void setTextColour(std::function<QColor(const RowSet &, int)> colour);
    // Redraws the marks after they changed.
    void marksChanged();
    // The cheque under the cursor (its Auto), 0 when the list is empty.
    qint64 currentCheque() const;
    // Reads the list again and stays on the same cheque while it is still listed.
    void requery();
    void sortAndSearch(const QString &field);
    // Ctrl+Home, PgUp, PgDn, Ctrl+End: by rows, a page being ten of them.
    void moveBy(int rows);

signals:
    void markRequested(); // Space or a double click
    void enterPressed();
    void keyHandled(); // after every key the list handled

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    RowSet *m_rows = nullptr;
    RowSetModel *m_model = nullptr;
    ColumnSearch *m_search = nullptr;
};
