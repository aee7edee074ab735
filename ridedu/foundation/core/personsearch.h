#pragma once

#include <QChar>
#include <QString>

// How the persons list is narrowed and searched: the list filters of the persons window and
// what a keystroke in its search box does. No widgets; the window carries out the step.
namespace PersonSearch
{

// The radio buttons " طريقه نمايش ليست  ", in the order the window shows them.
enum class ListFilter { Buyers, Owners, All, Others };

// The SQL condition of a list filter; empty for all persons. Stored words are quoted literals.
QString listCondition(ListFilter filter);
// Persons whose name contains the typed text, wildcards in it taken literally.
QString nameCondition(const QString &typed);
// Both conditions joined with "and"; either may be empty.
QString combine(const QString &first, const QString &second);
// The kind a new person starts with while the list shows the given filter.
QString kindForNew(ListFilter filter);

// What the list does after the search box changed.
struct Step {
    enum class Kind {
        None,         // nothing to do
        JumpToCode,   // move to the person whose code is `code`
        JumpToPrefix, // move to the first row whose column value begins with `text`
        FilterByName, // re-read the persons whose name contains `text`, then move to the first
                      // name beginning with it
        ShowAll,      // the box was emptied: re-read every person
    };
    Kind kind = Kind::None;
    qint64 code = 0;
    QString text;
};

// The digits typed since the box opened, kept by the caller; `typedChar` is the character just
// typed, null when one was deleted.
Step onTyped(bool nameColumn, const QString &text, QChar typedChar, const QString &typedDigits);

} // namespace PersonSearch
