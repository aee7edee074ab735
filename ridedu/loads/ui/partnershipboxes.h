#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QLineEdit;
class RowSet;

// Edit boxes on fields of the current waybill, as the partnership window has them: typing in a
// box puts the waybill into edit mode with the typed value; refresh() shows the record again.
class PartnershipBoxes : public QObject
{
    Q_OBJECT
public:
    enum class Kind { Text, Whole, Number, Money, Date };

    PartnershipBoxes(RowSet *rows, QObject *parent);

    void bind(QLineEdit *box, const QString &field, Kind kind);
    QLineEdit *box(const QString &field) const;
    // Shows the current record in every box.
    void refresh();

    static QString display(const QVariant &value, Kind kind);
    static QVariant parse(const QString &text, Kind kind);

private:
    struct Binding {
        QLineEdit *box;
        QString field;
        Kind kind;
    };
    RowSet *m_rows;
    QList<Binding> m_bindings;
};
