#pragma once

#include "reportdocument.h"

class Prompter;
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
    // Prints on the default printer without a preview; when there is none or it fails, says so
    // instead of returning as though the pages had gone out.
    static bool printDirect(const ReportDocument &document, Prompter *prompter, int copies = 1);
    // The dialog show() opens, for callers that add their own buttons; the caller owns it.
    static QPrintPreviewDialog *createDialog(const ReportDocument &document,
                                             QWidget *parent = nullptr);
};
