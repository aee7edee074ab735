#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QWidget>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLineEdit;
class RowSet;

// The boxes of the persons window, bound to the fields of the current person: what the clerk
// types goes into the row, putting it into edit (which the rules may refuse, and then the box
// shows the row again), and every row that becomes current fills them.
class PersonEditPanel : public QWidget
{
    Q_OBJECT
public:
    PersonEditPanel(RowSet &persons, const QSqlDatabase &db, QWidget *parent = nullptr);

    // Puts the current person into edit unless he already is; false when refused or none.
    static bool beginEdit(RowSet &persons);

    void showRow();
    void rebuildGroups();
    void focusField(const QString &field);
    // The boxes in the order Enter visits them, the kind buttons last.
    QList<QWidget *> focusOrder() const;

    QLineEdit *DBEditName = nullptr;
    QLineEdit *DBEditAddress = nullptr;
    QLineEdit *DBEditTel = nullptr;
    QLineEdit *DBEditMobile = nullptr;
    QLineEdit *DBEditZamen = nullptr;
    QLineEdit *DBEditFirstCostBed = nullptr;
    QLineEdit *DBEditFirstCostBes = nullptr;
    QLineEdit *DBEditHesab1 = nullptr;
    QLineEdit *DBEditHesab2 = nullptr;
    QComboBox *DBComboBox1 = nullptr; // group, Person.Fax
    QLineEdit *DBEditEtebar = nullptr;
    // The kind, Person.MoFo; the window places it beside the list filter.
    QGroupBox *DBRadioGroup1 = nullptr;

signals:
    // The first character typed into a new person.
    void typedInNew();

private:
    struct Box {
        QLineEdit *edit;
        QString field;
        bool money;
    };

    void makeBox(QLineEdit *&edit, const char *name, const QString &field, bool money);
    void buildKindGroup();
    void boxEdited(const Box &box);
    void moneyBoxLeft(const Box &box);
    void kindClicked(int index);
    void groupEdited(const QString &text);
    bool edit();

    RowSet &m_persons;
    QSqlDatabase m_db;
    QButtonGroup *m_kinds = nullptr;
    QList<Box> m_boxes;
    bool m_showing = false; // boxes are being filled from the row
};
