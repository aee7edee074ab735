#pragma once

#include "salelineentry.h"

#include <QModelIndex>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>

class QTableView;
class SaleLine;

// The cursor of the daily-sales and invoice grids. Enter and its modified forms move between
// visible columns; leaving a column of a line being typed either saves the line (by position)
// or applies the column's rule and goes where it says, opening a picker when asked.
class SaleGridNavigator : public QObject
{
    Q_OBJECT
public:
    struct Hooks {
        std::function<std::unique_ptr<SaleLine>()> currentLine;
        std::function<bool()> editing;
        std::function<bool()> inserting;
        std::function<bool()> save;       // saves the line being typed
        std::function<bool()> appendLine; // a fresh line dated with the working date
        std::function<void()> lineChanged;
        std::function<QVariant()> pickLoad;                        // null: nothing chosen
        std::function<std::pair<QVariant, QString>()> pickBuyer;   // code, name
        std::function<std::pair<QVariant, QString>()> pickProduce; // code, name
    };

    SaleGridNavigator(QTableView *view, const QStringList &fields, SaleLineEntry *entry,
                      bool invoice, Hooks hooks);

    void enterPressed(Qt::KeyboardModifiers modifiers);
    void setReturnColumn(bool on, int choice)
    {
        m_returnOn = on;
        m_returnChoice = choice;
    }
    void goToField(const QString &field);
    void goToPosition(int position);
    int lastPosition() const;

private:
    void cellMoved(const QModelIndex &current, const QModelIndex &previous);
    void apply(const SaleLineEntry::Step &step, int leftColumn);
    int visibleFrom(int position, int direction) const;
    int columnAtPosition(int position) const;
    void goToColumn(int column);
    SaleLineEntry::Step runPicker(SaleLine &line, SaleLineEntry::Picker picker);

    QTableView *m_view;
    QStringList m_fields;
    SaleLineEntry *m_entry;
    bool m_invoice;
    Hooks m_hooks;
    bool m_returnOn = false;
    int m_returnChoice = 12;
    bool m_skipRules = false;
    bool m_moving = false;
};
