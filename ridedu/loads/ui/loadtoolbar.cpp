/*
 * Builds a load window's toolbar of text-only buttons, each backed by a named window key, so its
 * shortcuts work anywhere in the window. addMoves() adds the four moves among loads, and apply()
 * carries out a move on a row set.
 */
#include "loadtoolbar.h"

#include "rowset.h"
#include "windowkeys.h"

LoadToolBar::LoadToolBar(QWidget *window) : QToolBar(window), m_window(window)
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
}

QAction *LoadToolBar::addKey(const Key &key)
{
    // The window key is registered with the first sequence only, or an empty one when the list is
    // empty; setShortcuts then gives the action every sequence.
    QAction *a = addWindowKey(m_window, key.name, key.keys.value(0), key.run);
    a->setShortcuts(key.keys);
    a->setText(key.caption);
    addAction(a);
    return a;
}

void LoadToolBar::addKeys(const QList<Key> &keys)
{
    for (const Key &k : keys)
        addKey(k);
}

void LoadToolBar::addMoves(const std::function<void(Move)> &run, bool pageKeys)
{
    // Ctrl+PageUp and Ctrl+PageDown are always bound, and plain PageUp and PageDown join them only
    // when pageKeys is set; the first and last moves get no keys.
    QList<QKeySequence> prior{QKeySequence(Qt::CTRL | Qt::Key_PageUp)};
    QList<QKeySequence> next{QKeySequence(Qt::CTRL | Qt::Key_PageDown)};
    if (pageKeys) {
        prior << QKeySequence(Qt::Key_PageUp);
        next << QKeySequence(Qt::Key_PageDown);
    }
    // Each lambda keeps its own copy of run, so the buttons still work after the caller's function
    // object is gone.
    addKeys({{"ActFirstLoad", QStringLiteral("اولين بار"), {}, [run] { run(Move::First); }},
             {"ActPriorLoad", QStringLiteral("بار قبلي"), prior, [run] { run(Move::Prior); }},
             {"ActNextLoad", QStringLiteral("بار بعدي"), next, [run] { run(Move::Next); }},
             {"ActLastLoad", QStringLiteral("آخرين بار"), {}, [run] { run(Move::Last); }}});
}

bool LoadToolBar::apply(Move move, RowSet *loads)
{
    switch (move) {
    case Move::First:
        return loads->first();
    case Move::Prior:
        return loads->prior();
    case Move::Next:
        return loads->next();
    case Move::Last:
        return loads->last();
    }
    // Reached only for a value outside the four moves.
    return false;
}
