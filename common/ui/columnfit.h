#pragma once

class QTableView;

// Column widths that show every figure and every title whole. Money and number columns are
// made as wide as their widest value (a clipped amount reads as another amount), titles are
// never cut, and text columns grow to their longest value up to a cap; widths only grow, so a
// layout the clerk saved wider is kept. Measured with the grid's own fonts.
namespace ColumnFit
{
// Fits now, and again whenever the grid's rows are read, added, changed or scrolled into sight;
// a long grid is measured by the rows shown, so its size never slows the window.
void install(QTableView *view);
// Fits the columns to the rows first..last (all rows when last < 0) and to their titles.
void fit(QTableView *view, int first = 0, int last = -1);
// The width the column needs for its title and its values.
int neededWidth(const QTableView *view, int column, int first = 0, int last = -1);
} // namespace ColumnFit
