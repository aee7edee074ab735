#pragma once

#include "purchaselinerules.h"
#include "windowcontext.h"

#include <QDialog>
#include <functional>

class DateRangeDialog;
class EntryGrid;
class QComboBox;
class QLabel;
class QTableView;
class QToolBar;

// "نمايش ريز خريد بار هاي ارسالي": the purchase lines of the current sent load, typed in a
// grid whose column rules derive amounts and mark-ups; moves among the shown sent loads.
class PurchaseLinesWindow : public QDialog
{
    Q_OBJECT
public:
    PurchaseLinesWindow(const WindowContext &context, DateRangeDialog *range,
                        QWidget *parent = nullptr);

    void setPrintAction(std::function<void()> print) { m_print = std::move(print); }
    void refreshTotals();
    QString totalText(const QString &name) const;
    // The column after which a typed line is saved (" ستون برگشت ", 5 to 14).
    void setReturnColumn(int column);

    QToolBar *m_toolBar = nullptr;
    QTableView *m_grid = nullptr;
    EntryGrid *m_entry = nullptr;
    QComboBox *m_returnColumn = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildActions();
    void showHeader();
    void columnLeft(const QString &field, int position);
    void follow(const PurchaseLineRules::Exit &exit, int position);
    void pickSeller();
    void pickProduce();
    void moveLoad(void (*move)(RowSet *));
    void actNew();
    void actEdit();
    void actSave();
    void actCancel();
    void actDelete();
    void actQuickDelete();
    void actForcedDelete();
    void actRound();
    void actRefresh();
    void actRange();
    void actPrint();

    WindowContext m_context;
    DateRangeDialog *m_range;
    PurchaseLineRules *m_rules;
    std::function<void()> m_print;
    QList<QLabel *> m_header;
    QList<QLabel *> m_totals;
};
