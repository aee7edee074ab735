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
class SafiRowsModel;

// The commission window "محاسبه صافي" of a consignment load: the breakdown per produce, the
// load sums, and the six boxes of commission, costs and net on the current waybill, which
// recompute one another as they are left. F2 stores the settlement, Esc drops it.
class TFrmKomisiun : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmKomisiun(const WindowContext &context, QWidget *parent = nullptr);

    // The load prepared by the single-load start; the waybill is TDm::ADOTbBarnameh's current.
    void prepare(const SettlementChecks::SingleStart &start);

    // Top: the waybill, read only.
    QLineEdit *DBEditTedad = nullptr;
    QLineEdit *DBEditNoMachin = nullptr;
    QLineEdit *DBEditNameSaheb = nullptr;
    QLineEdit *DBEditWeighC = nullptr;
    QLineEdit *DBEditWeighM = nullptr;
    QLineEdit *DBEditNoBarname = nullptr;
    QLineEdit *DBEditDateR = nullptr;
    QLineEdit *DBEditCodeSaheb = nullptr;
    QLineEdit *DBEditIdKamiun = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLabel *LabelS = nullptr;
    QLabel *LabelK = nullptr;
    QLabel *LabelZ = nullptr;
    QLabel *LabelT = nullptr;
    // The six boxes in typing order.
    QLineEdit *DBEditDarsad = nullptr;
    QLineEdit *DBEditKomisiun = nullptr;
    QLineEdit *DBEditKeraye = nullptr;
    QLineEdit *DBEditAnotherCost = nullptr;
    QLineEdit *DBEditTakhliye = nullptr;
    QLineEdit *DBEditSafi = nullptr;
    QPushButton *BtnSave = nullptr;
    QPushButton *BtnCancel = nullptr;
    QPushButton *BtnRound = nullptr;
    QPushButton *BtnUp = nullptr;
    QPushButton *BtnDown = nullptr;
    QPushButton *BtnReconcile = nullptr;

    const QList<SafiRow> &breakdown() const;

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
    void fill();

    void actSave();
    void actRound();
    void actUp();
    void actDown();
    void actReconcile();
    void actCalculator();
    void changeCommission(const QString &title, const QString &prompt, int sign);

    WindowContext m_context;
    RowSet *m_rows;
    SettlementState::OpenScope m_open;
    LoadSums m_sums;
    std::unique_ptr<CommissionCalc> m_calc;
    SafiRowsModel *m_model = nullptr;
    QHash<QLineEdit *, QString> m_fields;
    QHash<QLineEdit *, bool> m_typed;
    bool m_filling = false;
};
