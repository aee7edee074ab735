#pragma once

#include <QString>
#include <functional>

class ColumnSearch;
class QTableView;
class RowSet;
class RowSetModel;

// The column search of a register grid: a title click sorts the register by that column, typing
// goes to the first row that starts with the text, and the grid takes the focus back when the
// box closes. Title clicks are off while a row is typed or while `blocked` says so.
namespace RegisterSearch
{
struct Options {
    std::function<bool()> blocked; // e.g. while the filter row is on
    QString orderAfterClose;       // the register's own order, restored when the box closes
    int locate = 0;                // RowSet::LocateOption flags besides the prefix match
};
ColumnSearch *attach(QTableView *grid, RowSet *rows, const RowSetModel *model,
                     const Options &options);
} // namespace RegisterSearch
