#pragma once

#include "settlementcalc.h"
#include "settlementchecks.h"
#include "settlementstate.h"
#include "windowcontext.h"

#include <QDialog>
#include <QHash>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RowSet;
class SettlementRowsModel;

// The commission window "محاسبه صافي" of a consignment load: the breakdown per produce, the
// load sums, and the six boxes of commission, costs and net on the current waybill, which
// recompute one another as they are left. F2 stores the settlement, Esc drops it.
class CommissionWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CommissionWindow(const WindowContext &context, QWidget *parent = nullptr);

    // The load prepared by the single-load start; the waybill is BoothData::waybills's current.
    void prepare(const SettlementChecks::SingleStart &start);

    // Top: the waybill, read only.
    QLineEdit *m_countBox = nullptr;
    QLineEdit *m_truckNumberBox = nullptr;
    QLineEdit *m_ownerNameBox = nullptr;
    QLineEdit *m_grossWeightBox = nullptr;
    QLineEdit *m_netWeightBox = nullptr;
    QLineEdit *m_waybillNumberBox = nullptr;
    QLineEdit *m_dateBox = nullptr;
    QLineEdit *m_ownerCodeBox = nullptr;
    QLineEdit *m_loadIdBox = nullptr;
    QTableView *m_grid = nullptr;
    QLabel *m_salesLabel = nullptr;
    QLabel *m_netWeightLabel = nullptr;
    QLabel *m_grossWeightLabel = nullptr;
    QLabel *m_piecesLabel = nullptr;
    // The six boxes in typing order.
    QLineEdit *m_percentBox = nullptr;
    QLineEdit *m_commissionBox = nullptr;
    QLineEdit *m_freightBox = nullptr;
    QLineEdit *m_otherCostsBox = nullptr;
    QLineEdit *m_unloadingBox = nullptr;
    QLineEdit *m_netBox = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QPushButton *m_roundButton = nullptr;
    QPushButton *m_upButton = nullptr;
    QPushButton *m_downButton = nullptr;
    QPushButton *m_reconcileButton = nullptr;

    const QList<SettlementRow> &breakdown() const;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *buildTop();
    QWidget *buildSums();
    QWidget *buildBoxes();
    void buildKeys();
    QLineEdit *box(const QString &field);
    void boxLeft(QLineEdit *edit);
    // Writes a typed box into its field; the waybill enters edit mode.
    void commitBox(QLineEdit *edit);
    // The box being typed in, before an action reads the figures.
    void commitFocused();
    void fill();

    void actSave();
    void actRound();
    void actUp();
    void actDown();
    void actReconcile();
    void actCalculator();
    void changeCommission(bool up);

    WindowContext m_context;
    RowSet *m_rows;
    SettlementState::OpenScope m_open;
    LoadSums m_sums;
    std::unique_ptr<CommissionCalc> m_calc;
    SettlementRowsModel *m_model = nullptr;
    QHash<QLineEdit *, QString> m_fields;
    QHash<QLineEdit *, bool> m_typed;
    bool m_filling = false;
};
