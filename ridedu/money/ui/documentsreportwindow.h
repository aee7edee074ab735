#pragma once

#include "windowcontext.h"

#include <QDialog>

class ChequeMarkGrid;
class DateEdit;

// Every receipt and payment document of a date range, read only, sortable and searchable by
// any column.
class DocumentsReportWindow : public QDialog
{
    Q_OBJECT
public:
    explicit DocumentsReportWindow(const WindowContext &context, QWidget *parent = nullptr);

    // Reads the list for the range as typed.
    void readRange();

    DateEdit *m_fromBox = nullptr; // the start, on the right
    DateEdit *m_toBox = nullptr;
    ChequeMarkGrid *m_grid = nullptr;

private:
    WindowContext m_context;
};
