#pragma once

#include "money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <Qt>

// A font as a report names it; empty family or zero size take the document's.
struct ReportFont {
    QString family;
    qreal pointSize = 0;
    bool bold = false;
};

struct ReportColumn {
    enum class Kind { Text, Number, Money, Date };

    QString title;
    qreal width = 1; // relative to the other columns
    Kind kind = Kind::Text;
    // Empty means "by kind": text to the reading side, numbers to the right, dates centred.
    Qt::Alignment alignment = {};
    ReportFont font;
    QString color;     // "#rrggbb", empty for black
    int decimals = -1; // for doubles in Number columns; -1 prints the shortest exact form

    // Horizontal alignment to paint with; AlignLeading/AlignTrailing follow the page direction.
    Qt::Alignment effectiveAlignment() const;
};

struct ReportRow {
    enum class Kind {
        Detail,  // an ordinary line, counted in column sums
        Group,   // a heading across the whole width (cells[0] is its text)
        Summary, // a sub-total line under the columns, not counted in column sums
    };

    QVariantList cells;
    Kind kind = Kind::Detail;
    QString background; // "#rrggbb", empty for none
    bool bold = false;
    QStringList colors; // "#rrggbb" per cell; empty entries take the column's colour
};

// Captions with their values on a heading or closing line, as a right-to-left reader expects:
// "شماره : 2559", the caption first, then a colon, then the value, with a wide gap between
// pairs. Captions may be given with their colon on either side or none; one pair never breaks
// across lines when a long line wraps.
namespace ReportPairs
{
QString pair(const QString &caption, const QString &value);
QString line(const QList<QPair<QString, QString>> &pairs);
// The gap between two pairs on one line.
QString gap();
} // namespace ReportPairs

// The content of one printout: what is printed where, with no fonts or painters, so that the
// statement code which fills it can be checked without rendering anything.
class ReportDocument
{
public:
    enum class PaperSize { A4, A5 };
    enum class Orientation { Portrait, Landscape };

    struct PageSetup {
        PaperSize paper = PaperSize::A4;
        Orientation orientation = Orientation::Portrait;
        // Millimetres.
        qreal marginLeft = 10;
        qreal marginTop = 10;
        qreal marginRight = 10;
        qreal marginBottom = 10;
    };

    struct TitleBand {
        QStringList heading;    // booth title, address, telephone, mobile
        QString title;          // the report's name
        QStringList parameters; // e.g. the date range asked for
        bool everyPage = false;

        bool isEmpty() const
        {
            return heading.isEmpty() && title.isEmpty() && parameters.isEmpty();
        }
    };

    struct Footer {
        bool pageNumbers = true;
        QString printDate; // already in the program's date form; empty hides it
    };

    PageSetup page;
    // The report's name where the preview and the print queue show it; the title when empty.
    QString name;
    QString shownName() const { return name.isEmpty() ? titleBand.title : name; }
    bool rightToLeft = true;
    // The rows run down the page in this many side-by-side sets of the columns, the first on
    // the reading side, before the next page starts: a long list of short lines.
    int lanes = 1;
    ReportFont font{QStringLiteral("Noto Naskh Arabic"), 10, false};
    TitleBand titleBand;
    QList<ReportColumn> columns;
    QList<ReportRow> rows;
    Footer footer;

    int addColumn(const ReportColumn &column);
    int addColumn(const QString &title, qreal width = 1,
                  ReportColumn::Kind kind = ReportColumn::Kind::Text);
    int addRow(const QVariantList &cells, const QString &background = QString(), bool bold = false);
    int addGroupLine(const QString &text, const QString &background = QString());
    int addSummaryRow(const QVariantList &cells, const QString &background = QString());

    void setTotals(const QVariantList &cells);
    // Puts the sums of the given columns in the totals band and the label under labelColumn,
    // by default the first column that has no sum.
    void setTotalsFromSums(const QList<int> &sumColumns, int labelColumn = -1,
                           const QString &label = QStringLiteral("جمع"));
    void clearTotals();
    bool hasTotals() const { return m_hasTotals; }
    const QVariantList &totals() const { return m_totals; }

    // Sum of a column over the detail rows. Cells may be Money values, whole rials as integers,
    // or amounts as printed ("1,250,000", Persian digits); empty cells count as zero.
    // ok is false when a cell is not an amount or the sum runs out of range.
    Money columnSum(int column, bool *ok = nullptr) const;

    QString cellText(int row, int column) const;
    QString totalsText(int column) const;
    QString formatCell(const QVariant &value, int column) const;

    static QString pageText(int page, int pageCount);

private:
    QVariantList m_totals;
    bool m_hasTotals = false;
};
