#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class SaleGridNavigator;
class SaleLineEntry;

// The row of choices over a sales grid: whether a load is looked for and filled in by itself,
// whether the produce follows the load, and the column the cursor returns to.
class SaleEntryOptions : public QWidget
{
    Q_OBJECT
public:
    SaleEntryOptions(bool searchLoad, int returnColumn, QWidget *parent = nullptr);

    // Puts the choices into the line entry and, when there is one, the grid's cursor.
    void applyTo(SaleLineEntry &entry, SaleGridNavigator *navigator) const;

    QCheckBox *m_searchLoad = nullptr;
    QCheckBox *m_autoLoad = nullptr;
    QCheckBox *m_produceByLoad = nullptr;
    QCheckBox *m_returnColumn = nullptr;
    QComboBox *m_returnAt = nullptr;

signals:
    void changed();
};
