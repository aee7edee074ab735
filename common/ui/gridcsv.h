#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class Prompter;
class QTableView;
class QWidget;

// What a grid shows, saved as a CSV file for the booth's accountant: the columns in the order
// shown, UTF-8 with a byte-order mark so spreadsheet programs read Persian, amounts as plain
// numbers, and no cell that a spreadsheet would run as a formula.
namespace GridCsv
{

QByteArray text(const QTableView *view);
bool save(const QTableView *view, const QString &path);

// Offers the saving on the grid: its context menu and Ctrl+Shift+S while it has the focus. The
// file is asked for, then the outcome is told through the prompter.
void install(QTableView *view, Prompter *prompter, const QString &suggestedName);

// The file chooser; tests answer it in place of the dialog. An empty answer saves nothing.
using PathChooser = std::function<QString(QWidget *parent, const QString &suggested)>;
void setPathChooser(PathChooser chooser);

inline const QString Saved = QStringLiteral("فايل ذخيره شد: ");
inline const QString NotSaved = QStringLiteral("!ذخيره فايل ممكن نشد: ");
inline const QString MenuCaption = QStringLiteral("ذخيره به صورت CSV   Ctrl+Shift+S");

} // namespace GridCsv
