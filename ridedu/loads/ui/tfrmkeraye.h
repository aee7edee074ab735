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
class TFrmKeraye : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmKeraye(const WindowContext &context, QWidget *parent = nullptr);

    // Binds the window to the current waybill of the register; false when there is none.
    bool prepare();
    // prepare() and exec(); the waybill window has already refused an empty or unsaved register.
    int showForCurrent();
    FreightPayments *payments() const { return m_payments; }

    QToolBar *ToolBar1 = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *LabelKeraye = nullptr;
    QLabel *LabelAnotherCost = nullptr;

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
