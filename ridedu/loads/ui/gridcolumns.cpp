#include "gridcolumns.h"

#include <QHash>
#include <QHeaderView>
#include <QTableView>
#include <algorithm>

QList<GridColumnRecord> GridColumns::capture(const QTableView *view)
{
    QList<GridColumnRecord> columns;
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return columns;
    QHeaderView *header = view->horizontalHeader();
    const GridColumnStyle *style = GridColumnStyle::find(view);
    for (int col = 0; col < header->count(); ++col) {
        GridColumnRecord c;
        c.field = GridLayoutStore::fieldName(model, col);
        c.title = model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
        c.visible = !header->isSectionHidden(col);
        c.visualIndex = header->visualIndex(col);
        if (c.visible) {
            c.width = header->sectionSize(col);
        } else {
            // A hidden section reports no width; show it unseen for a moment to read it.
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

void GridColumns::apply(QTableView *view, const QList<GridColumnRecord> &columns)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return;
    QHash<QString, GridColumnRecord> byField;
    for (const GridColumnRecord &c : columns) {
        if (!byField.contains(c.field))
            byField.insert(c.field, c);
    }
    QHeaderView *header = view->horizontalHeader();
    const int count = header->count();

    // Unnamed columns keep their places; the named ones fill the others in the given order.
    QList<int> order(count, -1);
    QList<std::pair<int, int>> placed; // given visual index, logical index
    for (int col = 0; col < count; ++col) {
        const auto it = byField.constFind(GridLayoutStore::fieldName(model, col));
        if (it != byField.constEnd() && it->visualIndex >= 0)
            placed.append({it->visualIndex, col});
        else
            order[header->visualIndex(col)] = col;
    }
    std::sort(placed.begin(), placed.end());
    auto next = placed.cbegin();
    for (int &slot : order) {
        if (slot < 0 && next != placed.cend())
            slot = (next++)->second;
    }
    for (int visual = 0; visual < count; ++visual) {
        const int from = order[visual] >= 0 ? header->visualIndex(order[visual]) : -1;
        if (from >= 0 && from != visual)
            header->moveSection(from, visual);
    }

    GridColumnStyle *style = GridColumnStyle::of(view);
    for (int col = 0; col < count; ++col) {
        const QString field = GridLayoutStore::fieldName(model, col);
        const auto it = byField.constFind(field);
        if (it == byField.constEnd())
            continue;
        if (it->width > 0)
            header->resizeSection(col, it->width);
        header->setSectionHidden(col, !it->visible);
        style->setColor(field, it->color);
        style->setFont(field, it->font);
    }
}

int GridColumns::columnOf(const QTableView *view, const QString &field)
{
    const QAbstractItemModel *model = view ? view->model() : nullptr;
    if (!model)
        return -1;
    for (int col = 0; col < model->columnCount(); ++col) {
        if (GridLayoutStore::fieldName(model, col) == field)
            return col;
    }
    return -1;
}
