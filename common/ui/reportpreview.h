#pragma once

#include "reportdocument.h"

class QPrintPreviewDialog;
class QPrinter;
class QWidget;

// The print preview every printout opens: zoom, page setup and printing come from Qt's dialog.
class ReportPreview
{
public:
    // Opens the preview and returns when the user closes it.
    static void show(const ReportDocument &document, QWidget *parent = nullptr);
    // Prints without a preview, on the document's paper.
    static bool print(const ReportDocument &document, QPrinter *printer);
    // The dialog show() opens, for callers that add their own buttons; the caller owns it.
    static QPrintPreviewDialog *createDialog(const ReportDocument &document,
                                             QWidget *parent = nullptr);
};
