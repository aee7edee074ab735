/*
 * Keeps colours and fonts per field in a style object owned by the view, paints cells with them
 * through the delegate, and saves or restores a grid's columns as a JSON array. The delegate looks
 * the style up at each paint, so a change only has to emit changed(), which repaints the viewport.
 * Saving runs capture(), encode() and writeFile() in that order; loading runs readFile(), decode()
 * and apply(). Registered grids are saved together by saveAll(); entries whose view has been
 * destroyed are skipped, and they are pruned at the next registration.
 */
#include "gridlayoutstore.h"

#include "figuretext.h"

#include <QApplication>
#include <QDir>
#include <QHelpEvent>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QStyle>
#include <QTableView>
#include <QToolTip>
#include <algorithm>

GridColumnStyle::GridColumnStyle(QTableView *view) : QObject(view)
{
    // The view is the connection's context, so the connection ends with the view. Every setColor()
    // or setFont() call repaints the whole viewport.
    connect(this, &GridColumnStyle::changed, view, [view] { view->viewport()->update(); });
}

GridColumnStyle *GridColumnStyle::find(const QTableView *view)
{
    // Only a direct child is found, which is where of() creates it. A null view yields null.
    return view ? view->findChild<GridColumnStyle *>(QString(), Qt::FindDirectChildrenOnly)
                : nullptr;
}

GridColumnStyle *GridColumnStyle::of(QTableView *view)
{
    if (GridColumnStyle *style = find(view))
        return style;
    // A null view gives null here too, so callers check the view first, as setColumnColor() and
    // setColumnFont() do.
    return view ? new GridColumnStyle(view) : nullptr;
}

QColor GridColumnStyle::color(const QString &field) const
{
    return m_colors.value(field);
}

std::optional<QFont> GridColumnStyle::font(const QString &field) const
{
    const auto it = m_fonts.constFind(field);
    if (it == m_fonts.constEnd())
        return std::nullopt;
    return *it;
}

void GridColumnStyle::setColor(const QString &field, const QColor &color)
{
    // An invalid colour clears the entry, so "no colour" and "removed" are the same state.
    // changed() is emitted even when the value did not differ.
    if (color.isValid())
        m_colors.insert(field, color);
    else
        m_colors.remove(field);
    emit changed();
}

void GridColumnStyle::setFont(const QString &field, const std::optional<QFont> &font)
{
    if (font)
        m_fonts.insert(field, *font);
    else
        m_fonts.remove(field);
    emit changed();
}

GridColumnStyleDelegate::GridColumnStyleDelegate(QTableView *view)
    : QStyledItemDelegate(view), m_view(view)
{
}

void GridColumnStyleDelegate::initStyleOption(QStyleOptionViewItem *option,
                                              const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const GridColumnStyle *style = GridColumnStyle::find(m_view);
    if (!style)
        return;
    const QString field = GridLayoutStore::fieldName(index.model(), index.column());
    // A colour or font the model gives one cell wins over the column's.
    const QColor color = style->color(field);
    if (color.isValid() && !index.data(Qt::BackgroundRole).isValid())
        option->backgroundBrush = color;
    const std::optional<QFont> font = style->font(field);
    if (font && !index.data(Qt::FontRole).isValid()) {
        option->font = *font;
        // The metrics are replaced along with the font because the figure fitting in paint() and
        // shownText() measures with option.fontMetrics.
        option->fontMetrics = QFontMetrics(*font);
    }
}

int GridColumnStyleDelegate::textWidth(const QStyleOptionViewItem &option) const
{
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &option, widget);
    // The text room is the style's text rectangle less, on each side, the focus-frame margin plus
    // one. For example, a 100 px rectangle with a margin of 2 leaves 100 - 2*3 = 94 px.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    return text.width() - 2 * margin;
}

QString GridColumnStyleDelegate::shownText(const QModelIndex &index) const
{
    QStyleOptionViewItem option;
    option.initFrom(m_view->viewport());
    option.widget = m_view;
    option.rect = m_view->visualRect(index);
    // A cell scrolled out of sight has an empty visual rect. The column width and the default row
    // height stand in for it, so the fitted text can still be measured.
    if (option.rect.isEmpty())
        option.rect = QRect(0, 0, m_view->columnWidth(index.column()),
                            m_view->verticalHeader()->defaultSectionSize());
    initStyleOption(&option, index);
    return FigureText::shown(option.text, option.fontMetrics, textWidth(option));
}

void GridColumnStyleDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool current = m_view->currentIndex().isValid() &&
                         m_view->currentIndex().row() == index.row();
    // Selection is dropped only for a selected cell that has a model background, so that
    // background is what gets drawn.
    const bool keep = m_keepRowColours && (opt.state & QStyle::State_Selected) &&
                      index.data(Qt::BackgroundRole).isValid();
    if (keep)
        opt.state &= ~QStyle::State_Selected;
    // Only figures are fitted. Eliding is switched off so the style does not cut the '#' text
    // again with its own ellipsis.
    if (FigureText::isFigure(opt.text)) {
        opt.text = FigureText::shown(opt.text, opt.fontMetrics, textWidth(opt));
        opt.textElideMode = Qt::ElideNone;
    }
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    if (keep && current) {
        // The selection colour would hide the mark: the row under the cursor is framed.
        painter->save();
        painter->setPen(QPen(option.palette.color(QPalette::Highlight), 3));
        // Each cell of the current row draws 3 px lines just inside its top and bottom edges;
        // across the row these join into one band.
        const QRect r = opt.rect.adjusted(0, 1, 0, -2);
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        painter->restore();
    }
}

bool GridColumnStyleDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                        const QStyleOptionViewItem &option,
                                        const QModelIndex &index)
{
    // A tooltip from the model takes precedence. Otherwise one is shown only when the fitted text
    // differs from the full text, and returning true marks the event as handled.
    if (event && event->type() == QEvent::ToolTip && index.isValid() &&
        !index.data(Qt::ToolTipRole).isValid()) {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        if (!opt.text.isEmpty() &&
            FigureText::shown(opt.text, opt.fontMetrics, textWidth(opt)) != opt.text) {
            QToolTip::showText(event->globalPos(), opt.text, view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

QString GridLayoutStore::fieldName(const QAbstractItemModel *model, int column)
{
    if (!model)
        return QString();
    // When the model gives no field role, the title is used instead, so renaming such a column's
    // title makes its saved layout no longer match.
    const QString field = model->headerData(column, Qt::Horizontal, GridFieldRole).toString();
    if (!field.isEmpty())
        return field;
    return model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

QColor GridLayoutStore::columnColor(const QTableView *view, int column)
{
    const GridColumnStyle *style = GridColumnStyle::find(view);
    return style ? style->color(fieldName(view->model(), column)) : QColor();
}

QFont GridLayoutStore::columnFont(const QTableView *view, int column)
{
    const GridColumnStyle *style = GridColumnStyle::find(view);
    if (!style)
        return view ? view->font() : QFont();
    // A column with no font of its own takes the view's font.
    return style->font(fieldName(view->model(), column)).value_or(view->font());
}

void GridLayoutStore::setColumnColor(QTableView *view, int column, const QColor &color)
{
    if (view && view->model())
        GridColumnStyle::of(view)->setColor(fieldName(view->model(), column), color);
}

void GridLayoutStore::setColumnFont(QTableView *view, int column, const std::optional<QFont> &font)
{
    if (view && view->model())
        GridColumnStyle::of(view)->setFont(fieldName(view->model(), column), font);
}

QByteArray GridLayoutStore::encode(const QList<GridColumnRecord> &columns)
{
    QJsonArray array;
    for (const GridColumnRecord &c : columns) {
        QJsonObject font;
        if (c.font) {
            font.insert(QStringLiteral("family"), c.font->family());
            // The size is written only when a point size exists; a font sized in pixels reports
            // -1. Such a font decodes at the default size.
            if (c.font->pointSizeF() > 0)
                font.insert(QStringLiteral("size"), c.font->pointSizeF());
            font.insert(QStringLiteral("bold"), c.font->bold());
        }
        array.append(QJsonObject{
            {QStringLiteral("field"), c.field},
            {QStringLiteral("title"), c.title},
            {QStringLiteral("width"), c.width},
            {QStringLiteral("visible"), c.visible},
            {QStringLiteral("visualIndex"), c.visualIndex},
            {QStringLiteral("color"), c.color.isValid() ? c.color.name() : QString()},
            {QStringLiteral("font"), c.font ? QJsonValue(font) : QJsonValue(QString())},
        });
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

std::optional<QList<GridColumnRecord>> GridLayoutStore::decode(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;

    QList<GridColumnRecord> columns;
    for (const QJsonValue &value : doc.array()) {
        const QJsonObject o = value.toObject();
        GridColumnRecord c;
        c.field = o.value(QStringLiteral("field")).toString();
        // A record with no field could never match a column, so it is dropped.
        if (c.field.isEmpty())
            continue;
        c.title = o.value(QStringLiteral("title")).toString();
        // The defaults for absent keys are width 0 (apply() leaves the width alone), visible, and
        // no saved place.
        c.width = o.value(QStringLiteral("width")).toInt(0);
        c.visible = o.value(QStringLiteral("visible")).toBool(true);
        c.visualIndex = o.value(QStringLiteral("visualIndex")).toInt(-1);
        const QString color = o.value(QStringLiteral("color")).toString();
        // A colour is taken only when its name is valid; otherwise it stays invalid, meaning none.
        if (!color.isEmpty() && QColor::isValidColorName(color))
            c.color = QColor::fromString(color);
        const QJsonObject font = o.value(QStringLiteral("font")).toObject();
        const QString family = font.value(QStringLiteral("family")).toString();
        if (!family.isEmpty()) {
            QFont f(family);
            const double size = font.value(QStringLiteral("size")).toDouble(0);
            if (size > 0)
                f.setPointSizeF(size);
            f.setBold(font.value(QStringLiteral("bold")).toBool(false));
            c.font = f;
        }
        columns.append(c);
    }
    return columns;
}

bool GridLayoutStore::writeFile(const QString &dbgFolder, const QString &fileName,
                                const QList<GridColumnRecord> &columns)
{
    // mkpath also succeeds when the folder already exists, and it creates any missing parents.
    if (!QDir().mkpath(dbgFolder))
        return false;
    // Written whole or not at all: the save runs as the program closes and may be cut short.
    QSaveFile file(QDir(dbgFolder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = encode(columns);
    // A short write returns before commit(), so QSaveFile discards its temporary file and the old
    // layout file stays as it was.
    if (file.write(data) != data.size())
        return false;
    return file.commit();
}

std::optional<QList<GridColumnRecord>> GridLayoutStore::readFile(const QString &dbgFolder,
                                                                 const QString &fileName)
{
    QFile file(QDir(dbgFolder).filePath(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A missing or unreadable file and malformed JSON both come back as nullopt.
    return decode(file.readAll());
}

QList<GridColumnRecord> GridLayoutStore::capture(const QTableView *view)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return {};
    QHeaderView *header = view->horizontalHeader();
    const GridColumnStyle *style = GridColumnStyle::find(view);

    QList<GridColumnRecord> columns;
    // Records are taken in logical order; where each column sits on screen goes in visualIndex.
    for (int col = 0; col < model->columnCount(); ++col) {
        GridColumnRecord c;
        c.field = fieldName(model, col);
        c.title = model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        c.visible = !header->isSectionHidden(col);
        c.visualIndex = header->visualIndex(col);
        if (c.visible) {
            c.width = header->sectionSize(col);
        } else {
            // A hidden section reports width 0 but remembers its width only internally; show
            // it for a moment, unseen by listeners, to read that width.
            const QSignalBlocker blocker(header);
            header->showSection(col);
            c.width = header->sectionSize(col);
            header->hideSection(col);
        }
        if (style) {
            c.color = style->color(c.field);
            c.font = style->font(c.field);
        }
        columns.append(c);
    }
    return columns;
}

bool GridLayoutStore::save(const QTableView *view, const QString &dbgFolder, const QString &fileName)
{
    if (!view || !view->model())
        return false;
    return writeFile(dbgFolder, fileName, capture(view));
}

void GridLayoutStore::apply(QTableView *view, const QList<GridColumnRecord> &records)
{
    QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return;
    QHash<QString, GridColumnRecord> byField;
    for (const GridColumnRecord &c : records) {
        // When fields repeat, the first record wins.
        if (!byField.contains(c.field))
            byField.insert(c.field, c);
    }

    QHeaderView *header = view->horizontalHeader();
    const int count = header->count();

    // Columns the file does not know keep their current places; the saved ones fill the
    // remaining places in the saved order.
    QList<int> order(count, -1);
    // Example: the grid shows A, B, C; the file gives C place 0, A place 2, and does not know B.
    // Then order = [-1, 1, -1] and sorted saved = [(0, C), (2, A)], which fill the free slots to
    // give C, B, A. Saved indexes only rank the columns, so a place beyond the column count still
    // gets a slot.
    QList<std::pair<int, int>> saved; // saved visual index, logical index
    for (int col = 0; col < count; ++col) {
        const auto it = byField.constFind(fieldName(model, col));
        if (it != byField.constEnd() && it->visualIndex >= 0)
            saved.append({it->visualIndex, col});
        else if (header->visualIndex(col) >= 0)
            order[header->visualIndex(col)] = col;
    }
    std::sort(saved.begin(), saved.end());
    auto next = saved.cbegin();
    for (int &slot : order) {
        if (slot < 0 && next != saved.cend())
            slot = (next++)->second;
    }
    // Placing each column in turn, left to right, never disturbs the places already set.
    for (int visual = 0; visual < count; ++visual) {
        // Slots left of visual already hold their columns, so from is never less than visual.
        // Moving from there to visual shifts only sections to the right of the placed ones.
        const int from = order[visual] >= 0 ? header->visualIndex(order[visual]) : -1;
        if (from >= 0 && from != visual)
            header->moveSection(from, visual);
    }

    // of() creates the style if the view has none yet, so the loaded colours and fonts have a
    // place to go.
    GridColumnStyle *style = GridColumnStyle::of(view);
    for (int col = 0; col < count; ++col) {
        const QString field = fieldName(model, col);
        const auto it = byField.constFind(field);
        if (it == byField.constEnd())
            continue;
        // Width before hiding, so a hidden column comes back at its saved width.
        if (it->width > 0)
            header->resizeSection(col, it->width);
        header->setSectionHidden(col, !it->visible);
        // A record with no colour or font clears whatever the column had before, so the file fully
        // decides the style of every field it names.
        style->setColor(field, it->color);
        style->setFont(field, it->font);
    }
}

bool GridLayoutStore::load(QTableView *view, const QString &dbgFolder, const QString &fileName)
{
    if (!view || !view->model())
        return false;
    const std::optional<QList<GridColumnRecord>> records = readFile(dbgFolder, fileName);
    // When nothing could be read, the view is left untouched.
    if (!records)
        return false;
    apply(view, *records);
    return true;
}

namespace
{
// QPointer turns null when the view is destroyed, so a closed window's entry never dangles.
struct RegisteredGrid {
    QPointer<QTableView> view;
    QString fileName;
};

QList<RegisteredGrid> &registeredGrids()
{
    static QList<RegisteredGrid> grids;
    return grids;
}
} // namespace

void GridLayoutStore::registerGrid(QTableView *view, const QString &fileName)
{
    QList<RegisteredGrid> &grids = registeredGrids();
    // Dead entries and any earlier entry for the same view are removed, so registering again
    // replaces the file name. A null view only prunes.
    grids.removeIf([view](const RegisteredGrid &g) { return !g.view || g.view == view; });
    if (view)
        grids.append({view, fileName});
}

void GridLayoutStore::saveAll(const QString &dbgFolder)
{
    // The result of each save is ignored; one grid failing does not stop the others.
    for (const RegisteredGrid &g : std::as_const(registeredGrids())) {
        if (g.view)
            save(g.view, dbgFolder, g.fileName);
    }
}
