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

    QLineEdit *m_nameBox = nullptr;
    QLineEdit *m_addressBox = nullptr;
    QLineEdit *m_phoneBox = nullptr;
    QLineEdit *m_mobileBox = nullptr;
    QLineEdit *m_guarantorBox = nullptr;
    QLineEdit *m_openingDebitBox = nullptr;
    QLineEdit *m_openingCreditBox = nullptr;
    QLineEdit *m_account1Box = nullptr;
    QLineEdit *m_account2Box = nullptr;
    QComboBox *m_groupCombo = nullptr; // group, Person.Fax
    QLineEdit *m_creditLimitBox = nullptr;
    // The kind, Person.MoFo; the window places it beside the list filter.
    QGroupBox *m_kindGroup = nullptr;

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
