#pragma once

#include "scaleentry.h"
#include "windowcontext.h"

#include <QModelIndex>
#include <QObject>
#include <functional>

class ScaleGridModel;
class QTableView;
class QWidget;
class RowSet;
class ScaleRules;

// The cursor of the scale grid. Enter and its modified forms move between visible columns;
// leaving a column of a line being typed either saves the line (by position: the return column,
// the discount column or the last one) or applies the column's rule and goes where it says,
// opening the buyer search, the sent-load choice or the produce picker when asked.
class ScaleNavigator : public QObject
{
    Q_OBJECT
public:
    ScaleNavigator(QTableView *view, ScaleGridModel *model, ScaleEntry *entry, ScaleRules *rules,
                   const WindowContext &context, QWidget *dialog);

    void enterPressed(Qt::KeyboardModifiers modifiers);
    void setReturnColumn(bool on, int choice)
    {
        m_returnOn = on;
        m_returnChoice = choice;
    }
    // The sent-load window returns the chosen load's IdKamiun, or null when nothing was chosen.
    void setSentLoadChooser(std::function<QVariant()> choose)
    {
        m_chooseSentLoad = std::move(choose);
    }

    int columnOf(const QString &field) const;
    int columnAtPosition(int position) const;
    int firstColumn() const;
    void goToColumn(int column);
    void goToPosition(int position);
    // A fresh line with the date the options give, the cursor on the buyer code.
    bool appendLine();

signals:
    void lineSaved();

private:
    void cellMoved(const QModelIndex &current, const QModelIndex &previous);
    void saveByPosition(const ScaleEntry::PositionSave &save, int leftColumn);
    void apply(const ScaleEntry::Step &step, int leftColumn);
    int visibleFrom(int position, int direction) const;
    int lastPosition() const;
    ScaleEntry::Step runBuyerSearch(int leftColumn);
    ScaleEntry::Step runSentLoadChoice(int leftColumn);
    ScaleEntry::Step runProducePicker();
    void refuseCode();

    QTableView *m_view;
    ScaleGridModel *m_model;
    ScaleEntry *m_entry;
    ScaleRules *m_rules;
    RowSet *m_rows;
    WindowContext m_context;
    QWidget *m_dialog;
    std::function<QVariant()> m_chooseSentLoad;
    bool m_returnOn = false;
    int m_returnChoice = 0;
    bool m_skipRules = false;
    bool m_moving = false;
};
