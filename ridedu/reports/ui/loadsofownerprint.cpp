/*
 * Gathers what the loads-of-owner printout needs from the waybill register, the booth settings and
 * the report fonts, lets LoadsOfOwner::fromRegister build it, and shows the loads document and,
 * when there is one, the payments document.
 */
#include "loadsofownerprint.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "daterangedialog.h"
#include "loadsofowner.h"
#include "paths.h"
#include "personslistreport.h"
#include "reportfonts.h"
#include "reportpreview.h"
#include "rowset.h"

#include <QTime>

void printLoadsOfOwner(const WindowContext &context, DateRangeDialog *dateRange, bool filterRowOn,
                       QWidget *parent, const std::function<void(const ReportDocument &)> &show)
{
    RowSet *register_ = context.booth->waybills;
    LoadsOfOwner::RegisterRequest request;
    request.db = context.booth->db();
    request.filter = register_->filter();
    request.filterRowOn = filterRowOn;
    // The owner comes from the register's current waybill; the loads come from its filter.
    request.ownerCode = register_->integer(QStringLiteral("CodeSaheb"));
    if (dateRange) {
        request.rangeFrom = dateRange->fromText();
        request.rangeTo = dateRange->toText();
        // The lambda keeps the dialog pointer, so the dialog must live until fromRegister returns.
        request.askRange = [dateRange](QString &from, QString &to) {
            // However the dialog is closed, its boxes are what counts.
            dateRange->ask();
            from = dateRange->fromText();
            to = dateRange->toText();
        };
    }
    request.common.heading = PersonsListReport::boothHeading(BoothSettings::load());
    request.common.name = register_->text(QStringLiteral("NameSaheb"));
    request.common.printDate = context.workingDateText();
    request.common.time = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    ReportFonts fonts;
    fonts.load(Paths::dbgFolder());
    const QFont font = fonts.font(ReportFonts::LoadsPrint);
    // A point size of zero or below, as for a pixel-sized font, goes in as 0.
    request.common.amountFont =
        ReportFont{font.family(), font.pointSizeF() > 0 ? font.pointSizeF() : 0, font.bold()};
    request.common.amountColor = fonts.color(ReportFonts::LoadsPrint).name();
    const auto out = LoadsOfOwner::fromRegister(request, *context.prompter);
    // With no printout nothing is shown.
    if (!out)
        return;
    // show, when set, takes the place of the preview for both documents, loads first and then
    // payments.
    const auto showOne = [&](const ReportDocument &document) {
        if (show)
            show(document);
        else
            ReportPreview::show(document, parent);
    };
    showOne(out->loads);
    if (out->payments)
        showOne(*out->payments);
}
