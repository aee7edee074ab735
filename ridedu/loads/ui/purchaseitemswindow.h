#pragma once

#include "loadtoolbar.h"
#include "windowcontext.h"

#include <QDialog>

class EntryGrid;
class LoadFigures;
class PurchaseItemRules;
class QTableView;
class RowSet;

// "نمايش ريز اقلام موجود در خريد بار": the goods paid for the current waybill, a bought or
// partnership load; each item is saved on its own and follows the current waybill.
class PurchaseItemsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PurchaseItemsWindow(const WindowContext &context, QWidget *parent = nullptr);
    RowSet *items() const { return m_items; }
    QString sumText(const QString &name) const;
    void refresh();

    LoadToolBar *m_toolBar = nullptr;
    QTableView *m_grid = nullptr;
    EntryGrid *m_entry = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void columnLeft(const QString &field, int position);
    void pickProduce();
    void buildActions();
    void moveWaybill(LoadToolBar::Move move);
    void actNew();
    void actSave();

    WindowContext m_context;
    RowSet *m_items;
    PurchaseItemRules *m_rules;
    LoadFigures *m_header = nullptr;
    LoadFigures *m_sums = nullptr;
};
