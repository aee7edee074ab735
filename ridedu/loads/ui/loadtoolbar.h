#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QToolBar>
#include <functional>

class RowSet;

// The text buttons over a load window's grid. Each button is a named key of the window, so its
// keys work wherever the focus is in the window and tests find it by name.
class LoadToolBar : public QToolBar
{
    Q_OBJECT
public:
    struct Key {
        const char *name;
        QString caption;
        QList<QKeySequence> keys;
        std::function<void()> run;
    };
    enum class Move { First, Prior, Next, Last };

    explicit LoadToolBar(QWidget *window);

    QAction *addKey(const Key &key);
    void addKeys(const QList<Key> &keys);
    // "اولين بار", "بار قبلي" (Ctrl+PgUp), "بار بعدي" (Ctrl+PgDn), "آخرين بار": the moves among
    // the loads shown, each handed to `run`; pageKeys adds plain PgUp and PgDn.
    void addMoves(const std::function<void(Move)> &run, bool pageKeys = false);
    // Makes the move on the loads; false when there is nowhere to go.
    static bool apply(Move move, RowSet *loads);

private:
    QWidget *m_window;
};
