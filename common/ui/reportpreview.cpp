/*
 * Previews and prints report documents through ReportRenderer. createDialog builds a maximized
 * QPrintPreviewDialog whose page requests re-render the document on the dialog's own printer. show
 * runs that dialog modally and deletes it afterwards. print and printDirect render straight to a
 * printer; printDirect uses the system default and reports a failure through the Prompter.
 */
#include "reportpreview.h"

#include "prompter.h"
#include "reportrenderer.h"

#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <memory>

QPrintPreviewDialog *ReportPreview::createDialog(const ReportDocument &document, QWidget *parent)
{
    auto *dialog = new QPrintPreviewDialog(parent);
    dialog->setLayoutDirection(document.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    if (!document.shownName().isEmpty())
        dialog->setWindowTitle(document.shownName());
    dialog->printer()->setDocName(document.shownName());
    // The document's paper, orientation and margins go onto the dialog's printer first, so the
    // preview opens on them.
    ReportRenderer(document).applyPageSetup(dialog->printer());
    // A page must be readable at once: the whole screen, also where no window manager maximizes.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog->resize(screen->availableGeometry().size());
    dialog->setWindowState(dialog->windowState() | Qt::WindowMaximized);
    // The user may change paper or orientation in the dialog; repaint with what they chose.
    QObject::connect(
        dialog, &QPrintPreviewDialog::paintRequested, dialog, [document](QPrinter *target) {
            // FromDevice keeps whatever page setup the dialog's printer has now instead of
            // applying the document's again.
            ReportRenderer(document).renderTo(target, ReportRenderer::PageSetup::FromDevice);
        });
    return dialog;
}

void ReportPreview::show(const ReportDocument &document, QWidget *parent)
{
    // The unique_ptr deletes the dialog once exec returns.
    std::unique_ptr<QPrintPreviewDialog> dialog(createDialog(document, parent));
    dialog->exec();
}

bool ReportPreview::print(const ReportDocument &document, QPrinter *printer)
{
    if (!printer)
        return false;
    printer->setDocName(document.shownName());
    return ReportRenderer(document).renderTo(printer);
}

bool ReportPreview::printDirect(const ReportDocument &document, Prompter *prompter, int copies)
{
    const QPrinterInfo target = QPrinterInfo::defaultPrinter();
    bool ok = false;
    if (!target.isNull()) {
        QPrinter printer(target, QPrinter::HighResolution);
        // A copy count below 1 is raised to 1.
        printer.setCopyCount(qMax(1, copies));
        ok = print(document, &printer);
    }
    // The message names the printer when one exists but printing on it failed, and otherwise says
    // that no printer is defined.
    if (!ok && prompter)
        prompter->error(target.isNull() ? QStringLiteral("!چاپگري براي چاپ مستقيم تعريف نشده است")
                                        : QStringLiteral("!چاپ روي چاپگر ") + target.printerName() +
                                              QStringLiteral(" انجام نشد"));
    return ok;
}
