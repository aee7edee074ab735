#pragma once

#include "settlementcombined.h"
#include "windowcontext.h"

#include <QDialog>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class RowSet;
class SettlementRowsModel;

// The combined settlement window "مـحـاسـبـه صـافـي بـارهـاي كـلـي": the loads of the register
// filter settled at one commission percentage. Its three editable values are scratch figures;
// F2 writes each load's own figures into its waybill.
class CombinedSettlementWindow : public QDialog
{
    Q_OBJECT
public:
    explicit CombinedSettlementWindow(const WindowContext &context, QWidget *parent = nullptr);

    // The settlement of the filtered loads, already loaded; from/to are the texts of the
    // date-range dialog.
    void prepare(std::unique_ptr<CombinedSettlement> settlement, const QString &from,
                 const QString &to);

    QLineEdit *m_countBox = nullptr;
    QLineEdit *m_ownerNameBox = nullptr;
    QLineEdit *m_grossWeightBox = nullptr;
    QLineEdit *m_netWeightBox = nullptr;
    QLineEdit *m_fromBox = nullptr;
    QLineEdit *m_toBox = nullptr;
    QLabel *m_salesLabel = nullptr;
    QLabel *m_netWeightLabel = nullptr;
    QLabel *m_grossWeightLabel = nullptr;
    QLabel *m_piecesLabel = nullptr;
    QTableView *m_grid = nullptr;
    QLineEdit *m_freightBox = nullptr;
    QLineEdit *m_otherCostsBox = nullptr;
    QLineEdit *m_unloadingBox = nullptr;
    QLineEdit *m_percentBox = nullptr;
    QLineEdit *m_commissionBox = nullptr;
    QLineEdit *m_netBox = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    QPushButton *m_roundButton = nullptr;
    QPushButton *m_upButton = nullptr;
    QPushButton *m_downButton = nullptr;
    QPushButton *m_reconcileButton = nullptr;

    CombinedSettlement *settlement() const { return m_settlement.get(); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildTop();
    QWidget *buildBoxes();
    void fill();
    bool commit(QLineEdit *edit);
    void boxLeft(QLineEdit *edit);
    void commitFocused();

    void actSave();
    void actRound();
    void actUp();
    void actDown();
    void actReconcile();
    void changeCommission(bool up);

    WindowContext m_context;
    RowSet *m_rows;
    std::unique_ptr<CombinedSettlement> m_settlement;
    SettlementRowsModel *m_model = nullptr;
    bool m_filling = false;
};
