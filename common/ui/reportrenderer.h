#pragma once

#include "reportdocument.h"

#include <QFont>
#include <QList>
#include <QString>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

// One horizontal strip of a page. Positions are in device units from the top of the
// printable area.
struct ReportBand {
    enum class Kind { Title, ColumnTitles, Row, Totals, Footer };

    Kind kind = Kind::Row;
    int row = -1; // index into the document's rows for Row bands
    qreal top = 0;
    qreal height = 0;
    int lane = 0; // which set of the columns, when the rows run in several side by side

    qreal bottom() const { return top + height; }
};

struct ReportPageLayout {
    QList<ReportBand> bands; // top to bottom

    QList<int> rows() const;
    bool has(ReportBand::Kind kind) const;
};

// Where everything goes, decided before anything is painted, so that "page N of M" is known
// on page 1 and pagination can be checked without looking at pixels.
struct ReportLayout {
    qreal pageWidth = 0; // printable area, device units
    qreal pageHeight = 0;
    qreal bodyBottom = 0; // bands other than the footer end above this line
    // Per document column, so column 0 is rightmost in a right-to-left report. They are the
    // first lane's; a later lane is the same shifted by laneShift().
    QList<qreal> columnLeft;
    QList<qreal> columnWidth;
    qreal laneLeft = 0; // the first lane's left edge
    qreal laneWidth = 0;
    qreal laneStep = 0; // signed: towards the far side of the reading direction
    // The cells' and column titles' font is the document's times this: stepped down only when
    // the figures would not fit the lane at the document's own size.
    qreal fontScale = 1;
    // Beside the text in a cell: narrower only on a page too dense for its figures at the floor.
    qreal cellPaddingMm = 1;
    qreal columnTitleHeight = 0;
    QList<qreal> rowHeight; // per document row: a row whose text wraps is taller
    qreal totalsHeight = 0;
    QList<ReportPageLayout> pages;

    qreal laneShift(int lane) const { return lane * laneStep; }

    int pageCount() const { return int(pages.size()); }
};

class ReportRenderer
{
public:
    enum class PageSetup {
        FromDocument, // paper, orientation and margins of the document are set on the device
        FromDevice,   // keep what the user chose, e.g. in the print preview
    };

    explicit ReportRenderer(const ReportDocument &document);

    void applyPageSetup(QPagedPaintDevice *device) const;
    ReportLayout layout(QPaintDevice *device) const;
    int pageCount(QPagedPaintDevice &device, PageSetup setup = PageSetup::FromDocument) const;
    bool renderTo(QPagedPaintDevice *device, PageSetup setup = PageSetup::FromDocument) const;
    bool writePdf(const QString &path) const;

    // The wanted family when it is installed, otherwise the application's font family.
    static QString fontFamily(const QString &wanted);

private:
    struct Fonts {
        QFont heading;
        QFont headingFirst;
        QFont title;
        QFont parameter;
        QFont columnTitle;
        QFont footer;
    };

    // What a column must be given so that nothing in it is cut, at one font scale.
    struct ColumnNeed {
        qreal figure = 0;  // the widest figure (amount, date, code) with its padding
        qreal figureTwoLines = 0; // the same broken at its best separator onto two lines
        qreal text = 0;    // the widest free text with its padding
        qreal title = 0;   // the widest word of its title with its padding
        bool figureColumn = false;
    };

    Fonts fonts() const;
    QFont cellFont(int column, bool bold, qreal scale = 1) const;
    QFont columnTitleFont(qreal scale) const;
    qreal mm(const QPaintDevice *device, qreal millimetres) const;
    qreal titleHeight(QPaintDevice *device, qreal width) const;
    qreal textHeight(QPaintDevice *device, qreal scale) const;
    QList<ColumnNeed> columnNeeds(QPaintDevice *device, qreal scale, qreal paddingMm) const;
    QList<qreal> fitColumns(QPaintDevice *device, qreal laneWidth, qreal *scale,
                            qreal *paddingMm) const;
    qreal rowHeightOf(QPaintDevice *device, const ReportLayout &layout, const ReportRow &row,
                      bool isTotals) const;
    QList<QPair<int, int>> cellSpans(const ReportRow &row, bool isTotals) const;
    void paintPage(QPainter &painter, const ReportLayout &layout, int pageIndex) const;
    void paintTitle(QPainter &painter, const ReportLayout &layout, const ReportBand &band) const;
    void paintColumnTitles(QPainter &painter, const ReportLayout &layout,
                           const ReportBand &band) const;
    void paintCells(QPainter &painter, const ReportLayout &layout, const ReportBand &band,
                    const ReportRow &row, bool isTotals) const;
    void paintGroup(QPainter &painter, const ReportLayout &layout, const ReportBand &band,
                    const ReportRow &row) const;
    void paintFooter(QPainter &painter, const ReportLayout &layout, const ReportBand &band,
                     int pageIndex) const;
    void paintText(QPainter &painter, const QRectF &cell, const QString &text,
                   Qt::Alignment alignment, bool numeric, qreal paddingMm,
                   int maxLines = 2) const;

    ReportDocument m_document; // a copy is cheap: the lists are shared until changed
    QString m_family;
};
