#pragma once

#include "salescharts.h"
#include "windowcontext.h"

#include <QDialog>

class QChart;
class QChartView;
class QPieSeries;
class QRadioButton;

// The year's sales as pie charts, by produce or by month, one over the whole window at a time;
// the chart shown can be saved as a picture or a PDF.
class ChartsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ChartsWindow(const WindowContext &context, QWidget *parent = nullptr);

    // Reads the sales afresh, so the charts show the year as it is now.
    void refresh();
    void showByProduce();
    void showByMonth();
    // Writes the chart shown: ".pdf" as a PDF page, anything else as a PNG picture.
    bool saveTo(const QString &path) const;
    QPieSeries *shownSeries() const;
    QString shownTitle() const;

    QRadioButton *m_produceChoice = nullptr;
    QRadioButton *m_monthChoice = nullptr;
    QChartView *m_view = nullptr;

private:
    void draw(const QString &title, const QList<SalesCharts::Slice> &slices, bool withValues);
    void askAndSave();

    WindowContext m_context;
    QList<SalesCharts::Slice> m_produce;
    QList<SalesCharts::Slice> m_months;
};
