#pragma once

#include "coldstorage.h"
#include "windowcontext.h"

#include <QDialog>

class DateRangeDialog;
class EntryGrid;
class QLabel;
class QTableView;
class QToolBar;
class RowSet;

// "نـمـايـش سـردخـانـه هـا", "نـمـايـش بـاغـات", "نـمـايـش انـواع بـسـتـه بـنـدي": one
// editable list of codes and names. Enter closes the list unless a row is being typed.
class CodeListWindow : public QDialog
{
    Q_OBJECT
public:
    CodeListWindow(const WindowContext &context, CodeLists::List list, QWidget *parent = nullptr);
    RowSet *rows() const { return m_rows; }
    QTableView *m_grid = nullptr;
    EntryGrid *m_entry = nullptr;

public slots:
    void reject() override;

private:
    WindowContext m_context;
    CodeLists::List m_list;
    RowSet *m_rows;
};

// "نمايش بارهـاي ورودي از باغات بـه سـرد خـانـه": the loads taken into or out of cold stores
// on the working day or over a date range, with their totals.
class ColdStorageLoadsWindow : public QDialog
{
    Q_OBJECT
public:
    ColdStorageLoadsWindow(const WindowContext &context, DateRangeDialog *range,
                           QWidget *parent = nullptr);
    void refreshTotals();
    QString totalText(int index) const;
    QTableView *m_grid = nullptr;
    EntryGrid *m_entry = nullptr;

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void actRange();
    WindowContext m_context;
    DateRangeDialog *m_range;
    ColdStorageRules *m_rules;
    QList<QLabel *> m_totals;
};

// "نمايش گزارشات سود و زيان باغات": each garden's sales set against its expenses.
class GardenReportWindow : public QDialog
{
    Q_OBJECT
public:
    explicit GardenReportWindow(const WindowContext &context, QWidget *parent = nullptr);
    void refresh();
    QString figureText(const QString &name) const;
    RowSet *gardens() const { return m_gardens; }

private:
    void showFigures();
    WindowContext m_context;
    RowSet *m_gardens;
    QList<QLabel *> m_figures;
};
