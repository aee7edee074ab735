#pragma once

#include "partnershiprules.h"
#include "windowcontext.h"

#include <QDialog>
#include <functional>
#include <memory>

class PartnershipBoxes;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class RowSet;

// "محاسبه سـود يـا زيـان بـارهـاي شـراكتـي": the partnership settlement of the current waybill.
// It changes only the shared waybill record and leaves it saved (F2, F9) or with its changes
// cancelled (any other close).
class PartnershipWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PartnershipWindow(const WindowContext &context, QWidget *parent = nullptr);
    ~PartnershipWindow() override;

    // Yes to the print question after F2 prints the settlement sheet as Alt+S does.
    void setPrintSettlement(std::function<void()> print) { m_printSettlement = std::move(print); }
    // Reads the current waybill's load sums and per-produce breakdown; the cursor goes to the
    // purchase amount.
    void prepare();
    // prepare() and exec(): Accepted when the settlement was confirmed.
    int showForCurrent();

    PartnershipRules *rules() const { return m_rules.get(); }
    QLineEdit *box(const QString &field) const;

    QTableView *m_grid = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_exitButton = nullptr;
    QPushButton *m_roundButton = nullptr;
    QPushButton *m_reconcileButton = nullptr;
    QPushButton *m_addButton = nullptr;
    QPushButton *m_subtractButton = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *buildWaybillPanel();
    QWidget *buildSumsPanel();
    QWidget *buildFiguresPanel();
    void buildGrid();
    void buildActions();
    void fillBreakdown();
    void refresh();
    void afterRule(bool ran);

    void actRound();
    void actAdd();
    void actSubtract();
    void adjust(const QString &title, const QString &label, int sign);
    void actReconcile();
    void actSave();
    void actCalculator();

    WindowContext m_context;
    RowSet *m_rows;
    std::unique_ptr<PartnershipRules> m_rules;
    PartnershipBoxes *m_boxes;
    QStandardItemModel *m_breakdown = nullptr;
    QList<QLabel *> m_sumLabels;
    std::function<void()> m_printSettlement;
};
