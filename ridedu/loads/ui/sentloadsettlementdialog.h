#pragma once

#include "money.h"
#include "windowcontext.h"

#include <QDialog>
#include <QMap>

class QLineEdit;

// The settlement of the current sent load: "خريداري" loads add a commission to their cost,
// other loads set the proceeds the receiver reports against their cost. The boxes write into
// the load, which stays in edit mode: the caller saves it on confirm and cancels it otherwise.
class SentLoadSettlementDialog : public QDialog
{
    Q_OBJECT
public:
    SentLoadSettlementDialog(const WindowContext &context, bool purchased,
                             QWidget *parent = nullptr);
    QLineEdit *box(const QString &field) const { return m_boxes.value(field); }
    // A box left: its value goes into the load and the totals are computed again. False, with a
    // message and the cursor back in the box, for a figure past the money range.
    bool boxLeft(const QString &field, bool recompute = true);
    // The confirm button: every box is taken in again, then the dialog is accepted.
    void confirm();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void showValues();

    WindowContext m_context;
    bool m_purchased;
    Money m_sumCost;
    QMap<QString, QLineEdit *> m_boxes;
    QStringList m_recomputing; // boxes whose leaving computes the totals
};
