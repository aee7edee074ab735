/*
 * Shows the year's sales as one pie chart, switched between per-produce and per-month figures by
 * two radio buttons. refresh reads both lists from the booth database and keeps them in m_produce
 * and m_months, so switching only redraws from the stored lists. Each draw builds a new chart,
 * gives it to the view and deletes the one it replaces. The chart on screen can be saved as a PNG
 * picture or a PDF page, through a file dialog or directly with saveTo.
 */
#include "chartswindow.h"

#include "boothdata.h"
#include "enternavigation.h"

#include <QChart>
#include <QChartView>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ChartsWindow::ChartsWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("ChartsWindow"));
    setWindowTitle(QStringLiteral("نمودارهاي مختلف"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    m_produceChoice = new QRadioButton(QStringLiteral("ميزان فروش ميوه"), this);
    m_monthChoice = new QRadioButton(QStringLiteral("ميزان فروش ماهيانه"), this);
    m_produceChoice->setChecked(true);
    // A radio button also emits toggled(false) when it turns off; only the one turning on redraws,
    // so each switch draws once.
    connect(m_produceChoice, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showByProduce();
    });
    connect(m_monthChoice, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            showByMonth();
    });
    auto *save = new QPushButton(QStringLiteral("ذخيره نمودار"), this);
    // Not auto-default, so a focused button does not become the dialog's default button and take
    // Enter.
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, [this] { askAndSave(); });
    auto *close = new QPushButton(QStringLiteral("خـروج"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    m_view = new QChartView(this);
    m_view->setRenderHint(QPainter::Antialiasing);
    auto *choices = new QHBoxLayout;
    choices->addWidget(m_produceChoice);
    choices->addWidget(m_monthChoice);
    choices->addStretch(1);
    choices->addWidget(save);
    choices->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(m_view, 1);
    EnterNavigation::install(this);
    resize(900, 650);
    // The radio buttons already exist, so refresh can read which is checked; the produce chart
    // shows first because that button starts checked.
    refresh();
}

void ChartsWindow::refresh()
{
    // Both lists are read on every refresh, so switching afterwards needs no query.
    m_produce = SalesCharts::byProduce(m_context.booth->db());
    m_months = SalesCharts::byMonth(m_context.booth->db());
    if (m_monthChoice->isChecked())
        showByMonth();
    else
        showByProduce();
}

void ChartsWindow::showByProduce()
{
    // The produce list goes through SalesCharts::gathered before drawing, and its labels carry
    // their amounts; month slices are drawn as stored, with names only.
    draw(QStringLiteral("نمودار ميزان فروش ميوه"), SalesCharts::gathered(m_produce), true);
}

void ChartsWindow::showByMonth()
{
    draw(QStringLiteral("ميزان فروش ماهيانه"), m_months, false);
}

void ChartsWindow::draw(const QString &title, const QList<SalesCharts::Slice> &slices,
                        bool withValues)
{
    auto *series = new QPieSeries;
    for (const SalesCharts::Slice &s : slices) {
        const QString label =
            withValues ? s.label + QStringLiteral("  ") + s.value.format() : s.label;
        // The legend names every slice with its figure; labels around the pie would overlap
        // where small slices meet.
        series->append(label, s.value.toDouble());
    }
    auto *chart = new QChart;
    // Persian locale, but with localized numbers off, so the chart's numbers stay in the digits
    // the labels were formatted with.
    chart->setLocale(QLocale(QLocale::Persian, QLocale::Iran));
    chart->setLocalizeNumbers(false);
    chart->setTitle(title);
    QFont titleFont = chart->titleFont();
    // The title is 1.4 times its default size and bold, e.g. 9 pt becomes 12.6 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setBold(true);
    chart->setTitleFont(titleFont);
    chart->addSeries(series);
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setShowToolTips(true);
    chart->setAnimationOptions(QChart::NoAnimation);
    // setChart releases the view's ownership of the previous chart, so it is deleted here, and
    // only after the new chart is set, so the view never holds a deleted chart.
    QChart *old = m_view->chart();
    m_view->setChart(chart);
    delete old;
}

QPieSeries *ChartsWindow::shownSeries() const
{
    // A chart from draw has exactly one series; the cast gives nullptr if it is not a pie.
    const QList<QAbstractSeries *> series = m_view->chart()->series();
    return series.isEmpty() ? nullptr : qobject_cast<QPieSeries *>(series.first());
}

QString ChartsWindow::shownTitle() const
{
    return m_view->chart()->title();
}

bool ChartsWindow::saveTo(const QString &path) const
{
    const QSize size(1200, 850);
    // PDF: the chart's scene rectangle is rendered into an A4 landscape page at 150 dpi; the empty
    // target rectangle lets render fill the whole page, so size is not used on this path.
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        QPdfWriter pdf(path);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageOrientation(QPageLayout::Landscape);
        pdf.setResolution(150);
        QPainter painter;
        if (!painter.begin(&pdf))
            return false;
        m_view->chart()->scene()->render(&painter, QRectF(), m_view->chart()->sceneBoundingRect());
        return painter.end();
    }
    // Any other path gives a 1200 by 850 picture on a white background.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The chart is laid out at the picture's size for rendering and then put back to its size on
    // screen, so the saved picture looks the same whatever the window's size.
    const QSize was = m_view->chart()->size().toSize();
    m_view->chart()->resize(size);
    m_view->chart()->scene()->render(&painter, QRectF(0, 0, size.width(), size.height()),
                                     QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    m_view->chart()->resize(was);
    // The data is always PNG, whatever the extension: "sales.jpg" is written as PNG data.
    return image.save(path, "PNG");
}

void ChartsWindow::askAndSave()
{
    const QString path = QFileDialog::getSaveFileName(this, windowTitle(), QString(),
                                                      QStringLiteral("PNG (*.png);;PDF (*.pdf)"));
    // An empty path means the dialog was cancelled.
    if (!path.isEmpty())
        saveTo(path);
}
