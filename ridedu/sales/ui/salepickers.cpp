/*
 * Opens the persons or produce window as a modal picker. When the window returns Picked, the code
 * and name are read from the current row of the booth's shared RowSet. Otherwise an empty pair
 * with a null code is returned.
 */
#include "salepickers.h"

#include "boothdata.h"
#include "boothsettings.h"
#include "personsearch.h"
#include "personswindow.h"
#include "producekindswindow.h"
#include "rowset.h"

namespace SalePickers
{
std::pair<QVariant, QString> buyer(const WindowContext &context, QWidget *parent)
{
    PersonsWindow persons(context, parent);
    persons.setMode(PersonsWindow::PickerMode);
    // A personSelection of 0 limits the list to buyers; any other value lists all persons.
    persons.selectListFilter(BoothSettings::load().personSelection == 0
                                 ? PersonSearch::ListFilter::Buyers
                                 : PersonSearch::ListFilter::All);
    persons.openNameSearch();
    const bool picked = persons.exec() == PersonsWindow::Picked;
    // The filter and mode go back to buyers and normal on both outcomes, before the result is
    // read.
    persons.selectListFilter(PersonSearch::ListFilter::Buyers);
    persons.setMode(PersonsWindow::NormalMode);
    if (!picked)
        return {};
    RowSet *p = context.booth->persons;
    return {p->integer(QStringLiteral("NoPerson")), p->text(QStringLiteral("NameFamily"))};
}

std::pair<QVariant, QString> produce(const WindowContext &context, const QString &typed,
                                     QWidget *parent)
{
    RowSet *kala = context.booth->produceKinds;
    // The list is ordered by name and requeried, so the trimmed typed text moves the row to the
    // first name that starts with it, ignoring case. Empty text leaves the row where the requery
    // put it.
    kala->setOrderBy(QStringLiteral("Name"));
    kala->requery();
    if (!typed.trimmed().isEmpty())
        kala->locate(QStringLiteral("Name"), typed.trimmed(),
                     RowSet::Prefix | RowSet::CaseInsensitive);
    ProduceKindsWindow kinds(context, parent);
    if (kinds.exec() != ProduceKindsWindow::Picked)
        return {};
    return {kala->integer(QStringLiteral("CodeKala")), kala->text(QStringLiteral("Name"))};
}
} // namespace SalePickers
