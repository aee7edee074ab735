#pragma once

#include <QStringList>
#include <QStyledItemDelegate>
#include <QHash>
#include <QSet>

// Editors of the ledger grid: drop-down lists where a column offers fixed words, an empty box
// stored as null, and Enter that closes the editor and hands the move to the window.
class LedgerGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit LedgerGridDelegate(QObject *parent = nullptr);

    void setChoices(int column, const QStringList &items) { m_choices.insert(column, items); }
    // Columns that take numbers: grouping commas and Persian digits are accepted.
    void setNumeric(int column) { m_numeric.insert(column); }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

signals:
    // Enter in an open editor, after its value was written back.
    void enterPressed(Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    QHash<int, QStringList> m_choices;
    QSet<int> m_numeric;
};
