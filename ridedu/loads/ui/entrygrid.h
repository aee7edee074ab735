#pragma once

#include "rowsetmodel.h"

#include <QObject>
#include <functional>

class GridCellDelegate;
class Prompter;
class QTableView;
class RowSet;

// A grid over a row set that is typed into with the keyboard: Enter moves to the next column
// (to the first after the last), Alt+Enter to the last, Shift+Enter to the first and Ctrl+Enter
// one back. Leaving a column with Enter or Alt+Enter while the row is typed runs the window's
// column rule; Shift+Enter and Ctrl+Enter move without it.
class EntryGrid : public QObject
{
    Q_OBJECT
public:
    // The rule of a column left at a position; it may move the cursor itself.
    using ColumnRule = std::function<void(const QString &field, int position)>;

    EntryGrid(QTableView *view, RowSet *rows, Prompter *prompter);
    void setColumns(const QList<RowSetModel::Column> &columns);
    void setColumnRule(ColumnRule rule) { m_rule = std::move(rule); }
    // The text colour of a row ("#rrggbb"), empty for the grid's own.
    void setRowTint(std::function<QString(int row)> tint);
    // Runs first on Enter; true takes the key (a choice made with Enter).
    void setEnterOverride(std::function<bool()> run) { m_enterOverride = std::move(run); }

    QTableView *view() const { return m_view; }
    RowSetModel *model() const { return m_model; }
    GridCellDelegate *delegate() const { return m_delegate; }
    RowSet *rows() const { return m_rows; }

    void commitCell();
    // Before the window closes: a row being typed is stored (Yes), dropped (No) or kept open
    // with the window (Cancel, the default). True when the window may close.
    bool settleBeforeClosing(const QString &question, const std::function<bool()> &save);
    void goToField(const QString &field);
    void goToPosition(int position);
    int position() const;
    int lastPosition() const;
    // Enter with its modifiers, as the grid's own key handler passes it on.
    void enter(Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QTableView *m_view;
    RowSet *m_rows;
    RowSetModel *m_model;
    GridCellDelegate *m_delegate;
    Prompter *m_prompter;
    ColumnRule m_rule;
    std::function<bool()> m_enterOverride;
};
