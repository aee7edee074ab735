#pragma once

#include "windowcontext.h"

#include <QDialog>

class QLabel;
class QTableView;
class RowSet;

// "نمايش گزارشات سود و زيان باغات": each garden's sales set against its expenses, for the
// current garden of the list, and all gardens on paper.
class GardenReportWindow : public QDialog
{
    Q_OBJECT
public:
    explicit GardenReportWindow(const WindowContext &context, QWidget *parent = nullptr);
    void refresh();
    QString figureText(const QString &name) const;
    QLabel *figure(const QString &name) const;
    RowSet *gardens() const { return m_gardens; }
    QTableView *m_grid = nullptr;

private:
    void showFigures();
    void print();
    WindowContext m_context;
    RowSet *m_gardens;
    QList<QLabel *> m_figures;
};
