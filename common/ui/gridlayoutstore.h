#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStyledItemDelegate>
#include <optional>

class QAbstractItemModel;
class QTableView;

// Header data role under which a grid model names the field behind each column; layouts are
// matched by field so they survive reordered or added columns.
inline constexpr int GridFieldRole = Qt::UserRole + 1;

// One column of a layout file; printouts' fonts use the same record.
struct GridColumnRecord {
    QString field;
    QString title;
    int width = 0;
    bool visible = true;
    int visualIndex = -1;      // -1: no saved place
    QColor color;              // invalid: none
    std::optional<QFont> font; // empty: none
};

// Colour and font chosen for the columns of one grid, keyed by field, kept as a child of the
// view so delegates and models can ask for them.
class GridColumnStyle : public QObject
{
    Q_OBJECT
public:
    // The view's style object, created on first use.
    static GridColumnStyle *of(QTableView *view);
    // The view's style object, or null when the view has none.
    static GridColumnStyle *find(const QTableView *view);

    QColor color(const QString &field) const;
    std::optional<QFont> font(const QString &field) const;
    void setColor(const QString &field, const QColor &color);
    void setFont(const QString &field, const std::optional<QFont> &font);

signals:
    void changed();

private:
    explicit GridColumnStyle(QTableView *view);
    QHash<QString, QColor> m_colors;
    QHash<QString, QFont> m_fonts;
};

// Paints each cell with its column's stored background colour and font. A figure (amount, date,
// code) is never drawn cut: one too wide for its cell shows as '#' marks, and any cell that
// does not show its whole text gives it in a tooltip.
class GridColumnStyleDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit GridColumnStyleDelegate(QTableView *view);

    // The text the cell shows at its present width.
    QString shownText(const QModelIndex &index) const;
    // Rows the model colours (marked rows) keep their colours while selected, and the current
    // row is framed instead, so a mark is seen also on the row under the cursor.
    void setKeepRowColours(bool keep) { m_keepRowColours = keep; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // The room the style leaves for the text of a cell drawn with this option.
    int textWidth(const QStyleOptionViewItem &option) const;
    QTableView *m_view;
    bool m_keepRowColours = false;
};

// Saves and restores a grid's columns (width, hidden, order, colour, font) to a JSON file in
// the DBG folder, one file per grid. Failures return false and leave the view unchanged;
// callers may ignore them, a lost layout only costs the clerk a resize.
class GridLayoutStore
{
public:
    // The grid's columns as records, and records put back on a grid (matched by field; columns
    // the records do not name keep their state).
    static QList<GridColumnRecord> capture(const QTableView *view);
    static void apply(QTableView *view, const QList<GridColumnRecord> &records);
    static bool save(const QTableView *view, const QString &dbgFolder, const QString &fileName);
    static bool load(QTableView *view, const QString &dbgFolder, const QString &fileName);

    // Grids whose layout is saved at program end by saveAll().
    static void registerGrid(QTableView *view, const QString &fileName);
    static void saveAll(const QString &dbgFolder);

    // The column's field: GridFieldRole header data, else its display title.
    static QString fieldName(const QAbstractItemModel *model, int column);
    static QColor columnColor(const QTableView *view, int column);
    // The view's own font when the column has none.
    static QFont columnFont(const QTableView *view, int column);
    static void setColumnColor(QTableView *view, int column, const QColor &color);
    static void setColumnFont(QTableView *view, int column, const std::optional<QFont> &font);

    // The file format, shared with ReportFonts.
    static QByteArray encode(const QList<GridColumnRecord> &columns);
    static std::optional<QList<GridColumnRecord>> decode(const QByteArray &json);
    static bool writeFile(const QString &dbgFolder, const QString &fileName,
                          const QList<GridColumnRecord> &columns);
    static std::optional<QList<GridColumnRecord>> readFile(const QString &dbgFolder,
                                                           const QString &fileName);
};
