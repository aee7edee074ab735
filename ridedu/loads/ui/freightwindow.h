#pragma once

#include "windowcontext.h"

#include <QDialog>

class FreightPayments;
class QLabel;
class QTableView;
class QToolBar;
class RowSetModel;

// "پرداخت كرايه و ساير هزينه ها": the cash paid out for the freight and other costs of the
// current waybill, typed in a grid of ledger rows of the pseudo person -5.
class FreightWindow : public QDialog
{
    Q_OBJECT
public:
    explicit FreightWindow(const WindowContext &context, QWidget *parent = nullptr);

    // Binds the window to the current waybill of the register; false when there is none.
    bool prepare();
    // prepare() and exec(); the waybill window has already refused an empty or unsaved register.
    int showForCurrent();
    FreightPayments *payments() const { return m_payments; }

    QToolBar *m_toolBar = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_freightLabel = nullptr;
    QLabel *m_otherCostsLabel = nullptr;

public slots:
    void reject() override;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildActions();
    QString workingDate() const;
    void commitCell();
    void moveColumn(Qt::KeyboardModifiers modifiers);
    void goToColumn(const QString &field);
    void actSave();
    void actCancel();
    void actRefresh();
    void actDelete();
    void actNew();

    WindowContext m_context;
    FreightPayments *m_payments;
    RowSetModel *m_model = nullptr;
    QVariant m_keraye;
};
