#pragma once

#include <QString>

class Prompter;
class RowSet;

// Saving a row of `Pas` from the users window. The password column holds a salted hash only;
// no box ever shows it.
namespace UserRules
{

extern const QString kEnterName;     // no name typed
extern const QString kEnterPassword; // a new user without a password could never log in
extern const QString kNameTaken;     // a second user of the same name could never log in

// What the boxes of the users window hold when a row is saved.
struct Boxes {
    QString name;     // as shown: the typed name for a new user, the stored name otherwise
    QString password; // empty keeps the stored password
    bool restricted = false;
};

// Writes the boxes into the current row and saves it. A new user's name gets "1" in front;
// an existing user's name is stored exactly as shown, and left alone when unchanged. Refusals
// show their message and leave the row as it is, still being edited.
bool save(RowSet &pas, const Boxes &boxes, Prompter &prompter);

// The name box of the current row: the stored name, empty for a row being added.
QString shownName(const RowSet &pas);
bool isRestricted(const RowSet &pas);

} // namespace UserRules
