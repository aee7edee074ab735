#pragma once

class QTableView;
class QWidget;
class RowSet;

// Ctrl+Home, Ctrl+End, PgUp and PgDn of a list window: the first, last, previous and next row,
// once the cell being typed is written back.
void addRowMoveKeys(QWidget *window, QTableView *grid, RowSet *rows);
