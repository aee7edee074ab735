#pragma once

#include <QGroupBox>
#include <QHash>

class QLineEdit;
class QPushButton;
class RowSet;

// The head of the scale window: the current waybill's twelve fields, read only, coloured by the
// load's settlement, its remaining quantities on green, and the four buttons that move among
// loads.
class ScaleHeader : public QGroupBox
{
    Q_OBJECT
public:
    ScaleHeader(RowSet *waybills, RowSet *lineSums, QWidget *parent);

    QLineEdit *box(const QString &field) const { return m_boxes.value(field); }
    QColor stateColor() const { return m_color; }
    // Black unsettled, lime settled without commission, blue with, red below zero.
    static QColor colorFor(const QVariant &sumForosh, const QVariant &komisiunCost);

    QPushButton *m_firstButton = nullptr;
    QPushButton *m_priorButton = nullptr;
    QPushButton *m_nextButton = nullptr;
    QPushButton *m_lastButton = nullptr;

public slots:
    void refresh();

private:
    RowSet *m_waybills;
    RowSet *m_sums;
    QHash<QString, QLineEdit *> m_boxes;
    QList<QLineEdit *> m_left;
    QColor m_color;
};
