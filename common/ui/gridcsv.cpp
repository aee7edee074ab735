/*
 * Turns what a grid shows into CSV bytes and saves them through a replaceable file chooser. The
 * columns are taken in visual order and hidden rows and columns are skipped. Each cell passes
 * through cell() before it is joined. install() attaches an action to the view and reports the
 * outcome of save() through the prompter.
 */
#include "gridcsv.h"

#include "money.h"
#include "prompter.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTableView>

namespace GridCsv
{
namespace
{
PathChooser &chooser()
{
    // The default chooser is the save dialog filtered to CSV. It is a function-local static, so
    // setPathChooser() replaces it for every grid installed afterwards as well as before.
    static PathChooser c = [](QWidget *parent, const QString &suggested) {
        return QFileDialog::getSaveFileName(parent, MenuCaption, suggested,
                                            QStringLiteral("CSV (*.csv)"));
    };
    return c;
}

// Plain digits for an amount; a text a spreadsheet would take for a formula is kept as text.
QString cell(const QString &shown)
{
    const QString trimmed = shown.trimmed();
    // An amount as shown ("1,250,000") becomes its digits; a number that would lose something
    // (a cheque number's leading zeros) stays as shown.
    if (const std::optional<Money> amount = Money::parse(trimmed);
        amount && (trimmed.contains(QLatin1Char(',')) || amount->toString() == trimmed))
        return amount->toString();
    QString out = shown;
    // This check is reached only by text that did not pass as an amount above. The apostrophe goes
    // in before quoting, so a value such as =A1,x comes out as "'=A1,x".
    if (!out.isEmpty() && QStringLiteral("=+-@\t\r").contains(out.at(0)))
        out.prepend(QLatin1Char('\''));
    // Quoting follows the usual CSV rule: the whole cell is wrapped in quotes and each inner quote
    // is doubled, so a"b is written as "a""b".
    if (out.contains(QLatin1Char(',')) || out.contains(QLatin1Char('"')) ||
        out.contains(QLatin1Char('\n')) || out.contains(QLatin1Char('\r')))
        out = QLatin1Char('"') + out.replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
              QLatin1Char('"');
    return out;
}
} // namespace

QByteArray text(const QTableView *view)
{
    const QAbstractItemModel *model = view->model();
    const QHeaderView *header = view->horizontalHeader();
    QList<int> columns;
    // Walking the header's visual positions and mapping each one to its logical index makes the
    // file follow the order the clerk sees, not the model's order.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!view->isColumnHidden(logical))
            columns << logical;
    }
    QStringList lines;
    QStringList titles;
    for (int c : columns)
        titles << cell(model->headerData(c, Qt::Horizontal).toString());
    lines << titles.join(QLatin1Char(','));
    for (int r = 0; r < model->rowCount(); ++r) {
        if (view->isRowHidden(r))
            continue;
        QStringList cells;
        for (int c : columns)
            cells << cell(model->index(r, c).data(Qt::DisplayRole).toString());
        lines << cells.join(QLatin1Char(','));
    }
    // The three bytes are the UTF-8 byte-order mark. The title line is always written, even when
    // there are no rows, and every line ends with CRLF, including the last.
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

bool save(const QTableView *view, const QString &path)
{
    // The file is written through QSaveFile, so an existing file at the path is replaced only when
    // commit() succeeds.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text(view));
    return file.commit();
}

void setPathChooser(PathChooser c)
{
    chooser() = std::move(c);
}

void install(QTableView *view, Prompter *prompter, const QString &suggestedName)
{
    auto *action = new QAction(MenuCaption, view);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    // The shortcut only fires while the grid or one of its children has the focus, so several
    // grids can carry the same key.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    view->addAction(action);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
    QObject::connect(action, &QAction::triggered, view, [view, prompter, suggestedName] {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        const QString path = chooser()(
            view->window(), QDir(folder).filePath(suggestedName + QStringLiteral(".csv")));
        if (path.isEmpty())
            return;
        if (save(view, path))
            prompter->inform(Saved + path);
        else
            prompter->warn(NotSaved + path);
    });
}

} // namespace GridCsv
