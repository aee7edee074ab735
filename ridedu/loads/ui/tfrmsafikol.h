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
class SafiRowsModel;

// The combined settlement window "مـحـاسـبـه صـافـي بـارهـاي كـلـي": the loads of the register
// filter settled at one commission percentage. Its three editable values are scratch figures;
// F2 writes each load's own figures into its waybill.
class TFrmSafiKol : public QDialog
{
    Q_OBJECT
public:
    explicit TFrmSafiKol(const WindowContext &context, QWidget *parent = nullptr);

    // The settlement of the filtered loads, already loaded; from/to are the texts of the
    // date-range dialog.
    void prepare(std::unique_ptr<CombinedSettlement> settlement, const QString &from,
                 const QString &to);

    QLineEdit *EditTedad = nullptr;
    QLineEdit *EditNameSaheb = nullptr;
    QLineEdit *EditWeighC = nullptr;
    QLineEdit *EditWeighM = nullptr;
    QLineEdit *EditFrom = nullptr;
    QLineEdit *EditTo = nullptr;
    QLabel *LabelS = nullptr;
    QLabel *LabelK = nullptr;
    QLabel *LabelZ = nullptr;
    QLabel *LabelT = nullptr;
    QTableView *DBGrid1 = nullptr;
    QLineEdit *EditKeraye = nullptr;
    QLineEdit *EditAnotherCost = nullptr;
    QLineEdit *EditTakhliye = nullptr;
    QLineEdit *EditBed = nullptr;
    QLineEdit *EditBes = nullptr;
    QLineEdit *EditM = nullptr;
    QPushButton *BtnSave = nullptr;
    QPushButton *BtnExit = nullptr;
    QPushButton *BtnRound = nullptr;
    QPushButton *BtnUp = nullptr;
    QPushButton *BtnDown = nullptr;
    QPushButton *BtnReconcile = nullptr;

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
    void changeCommission(const QString &title, const QString &prompt, int sign);

    WindowContext m_context;
    RowSet *m_rows;
    std::unique_ptr<CombinedSettlement> m_settlement;
    SafiRowsModel *m_model = nullptr;
    bool m_filling = false;
};
