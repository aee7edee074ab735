#pragma once

#include "gridlayoutstore.h"
#include "numbervalidator.h"

#include <QHash>
#include <QSet>
#include <QStringList>

class Prompter;

// Editors of the typing grids: the column style of the layout file, drop-down lists where a
// column offers fixed words, length limits, a date mask, numbers typed with Persian digits or
// grouping commas, an emptied cell stored as null, and Enter (or Tab) that closes the editor
// and hands the move to the window. Columns are named by field. A grid whose property
// "escapeKeepsCell" is set keeps the text of a cell left with Esc and lets the window have the key.
class GridCellDelegate : public GridColumnStyleDelegate
{
    Q_OBJECT
public:
    explicit GridCellDelegate(QTableView *view);

    void setChoices(const QString &field, const QStringList &items)
    {
        m_choices.insert(field, items);
    }
    void setMaxLength(const QString &field, int length) { m_lengths.insert(field, length); }
    void setDateField(const QString &field) { m_dates.insert(field); }
    // A number column: only what the rule takes can be typed, a paste of text is refused.
    void setNumeric(const QString &field, NumberValidator::Rule rule = {})
    {
        m_numeric.insert(field, rule);
    }
    // Where the refusal of a pasted text is told; without one it is refused silently.
    void setPrompter(Prompter *prompter) { m_prompter = prompter; }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
    // A number's editor is never narrower than the widest amount, so every typed digit shows.
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    static QString fieldOf(const QModelIndex &index);
    // Writes back and closes the editor open in the grid's current cell, if any: a cell still
    // being typed in counts before a save, a close or a key action.
    static void commitOpenEditor(QTableView *view);

signals:
    // Enter in an open editor, after its value was written back.
    void enterPressed(Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *editor, QEvent *event) override;

private:
    bool pasteAllowed(QObject *editor) const;
    bool minusAllowed(QObject *editor) const;

    QHash<QString, QStringList> m_choices;
    QHash<QString, int> m_lengths;
    QSet<QString> m_dates;
    QHash<QString, NumberValidator::Rule> m_numeric;
    Prompter *m_prompter = nullptr;
};
