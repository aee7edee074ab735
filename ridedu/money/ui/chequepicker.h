#pragma once

#include "windowcontext.h"

#include <QDialog>
#include <QSet>

class QTableView;
class RowSetModel;

// "نمايش چك هاي موجود در صندوق": the received cheques in the cash box due by a date, one of
// which a caller takes (passing it on to a payment, collecting it by hand). Enter chooses the
// current cheque, Esc cancels. Cheques the caller already holds on screen cannot be chosen again.
class ChequePicker : public QDialog
{
    Q_OBJECT
public:
    enum Result { Cancelled = 0, Chosen = 1 };

    explicit ChequePicker(const WindowContext &context, QWidget *parent = nullptr);

    // Reads the cheques due by the date ("99/99/99": every cheque in the box).
    void prepare(const QString &dueBy, const QSet<qint64> &taken = {});
    // Prepares, shows the list modally and returns the chosen cheque's Auto, or 0.
    qint64 pick(const QString &dueBy, const QSet<qint64> &taken = {});
    // The cheque under the cursor (its Auto), 0 when the list is empty.
    qint64 currentCheque() const;
    int count() const;

    QTableView *m_grid = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void choose();

    WindowContext m_context;
    RowSetModel *m_model = nullptr;
    QSet<qint64> m_taken;
};
