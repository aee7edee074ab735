#pragma once

#include "sentloadrules.h"
#include "windowcontext.h"

#include <QDialog>
#include <QVariant>
#include <functional>

class ColumnSearch;
class DateRangeDialog;
class EntryGrid;
class LoadFigures;
class LoadToolBar;
class SentLoadFilters;
class QTableView;

// "نمايش بارهاي ارسالي --- صورت خريد": the sent loads of the working day (or of a date range),
// typed in a grid, narrowed by a column filter and searched by a column title; settles a load
// and opens its purchase lines. The scale's buyer code 0 opens it as a choice: Enter or a
// double click then returns the current load.
class SentLoadsWindow : public QDialog
{
    Q_OBJECT
public:
    SentLoadsWindow(const WindowContext &context, DateRangeDialog *range,
                    QWidget *parent = nullptr);

    // Shown as a choice; the chosen load's number, or null.
    QVariant choose();
    void setPurchaseLinesAction(std::function<void()> open) { m_openLines = std::move(open); }
    void refreshTotals();
    QString totalText(const QString &name) const;

    // The grid's saved layout, in the layout folder.
    static QString layoutFile();

    LoadToolBar *m_toolBar = nullptr;
    QTableView *m_grid = nullptr;
    EntryGrid *m_entry = nullptr;
    SentLoadFilters *m_filters = nullptr;
    ColumnSearch *m_search = nullptr;

public slots:
    void reject() override;
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildActions();
    void columnLeft(const QString &field, int position);
    void pickReceiver();
    void follow(const SentLoadRules::Exit &exit, int position);
    void actSettle();
    void actLines();
    void actDelete();
    void actQuickDelete();
    void actRange();
    void actFilter();
    void followFilters();
    void actNew();
    void actEdit();
    void actSave();
    void actCancel();
    void actChoose();

    WindowContext m_context;
    DateRangeDialog *m_range;
    SentLoadRules *m_rules;
    std::function<void()> m_openLines;
    LoadFigures *m_totals = nullptr;
    bool m_choosing = false;
    QVariant m_chosen;
};
