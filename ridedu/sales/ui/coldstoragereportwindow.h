#pragma once

#include "windowcontext.h"

#include <QDialog>

class QLabel;
class QTableView;
class RowSet;

// "نمايش گزارشات سردخانه ها": the cold stores and the gardens in two lists; for the chosen
// cold store and garden ("همه": every one) what went in (the cold-storage register) and what
// came out (the waybills naming the cold store), with their sums and what is left.
class ColdStorageReportWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ColdStorageReportWindow(const WindowContext &context, QWidget *parent = nullptr);
    void refresh();
    RowSet *stores() const { return m_stores; }
    RowSet *gardens() const { return m_gardens; }
    RowSet *loadsIn() const { return m_in; }
    RowSet *loadsOut() const { return m_out; }
    QString figureText(const QString &name) const;

    QTableView *m_storeGrid = nullptr;
    QTableView *m_gardenGrid = nullptr;

private:
    void showLoads();
    void print();
    QTableView *listGrid(RowSet *rows, const QString &title);
    QTableView *loadsGrid(RowSet *rows);
    QString chosenName(RowSet *list) const;

    WindowContext m_context;
    RowSet *m_stores;
    RowSet *m_gardens;
    RowSet *m_in;
    RowSet *m_out;
    QList<QLabel *> m_figures;
};
