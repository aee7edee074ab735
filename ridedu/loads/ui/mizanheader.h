#pragma once

#include <QGroupBox>
#include <QHash>

class QLineEdit;
class QPushButton;
class RowSet;

// The head of the scale window: the current waybill's twelve fields, read only, coloured by the
// load's settlement, its remaining quantities on green, and the four buttons that move among
// loads.
class MizanHeader : public QGroupBox
{
    Q_OBJECT
public:
    MizanHeader(RowSet *waybills, RowSet *lineSums, QWidget *parent);

    QLineEdit *box(const QString &field) const { return m_boxes.value(field); }
    QColor stateColor() const { return m_color; }
    // Black unsettled, lime settled without commission, blue with, red below zero.
    static QColor colorFor(const QVariant &sumForosh, const QVariant &komisiunCost);

    QPushButton *BtnFirst = nullptr;
    QPushButton *BtnPrior = nullptr;
    QPushButton *BtnNext = nullptr;
    QPushButton *BtnLast = nullptr;

public slots:
    void refresh();

private:
    RowSet *m_waybills;
    RowSet *m_sums;
    QHash<QString, QLineEdit *> m_boxes;
    QList<QLineEdit *> m_left;
    QColor m_color;
};
