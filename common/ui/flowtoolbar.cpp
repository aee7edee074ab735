/*
 * Turns every action added to the widget into an auto-raised, text-only tool button and lays the
 * buttons out in rows that wrap. event() keeps the buttons in step with the actions and calls
 * relayout(). arrange() is the one placement routine: run with apply false, it only measures
 * height for heightForWidth, sizeHint and minimumSizeHint; run with apply true on resize, it moves
 * the buttons.
 */
#include "flowtoolbar.h"

#include <QActionEvent>
#include <QToolButton>

FlowToolBar::FlowToolBar(QWidget *parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // With height-for-width set, a layout asks heightForWidth, so a narrower window gives the bar
    // more rows.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QList<QToolButton *> FlowToolBar::buttons() const
{
    QList<QToolButton *> out;
    // Buttons follow actions() order, which fixes their order in the rows; an action without a
    // button is skipped.
    for (QAction *a : actions())
        if (QToolButton *b = buttonFor(a))
            out << b;
    return out;
}

QToolButton *FlowToolBar::buttonFor(QAction *action) const
{
    // Found by search rather than kept in a map, so deleting a button leaves nothing stale behind.
    for (QToolButton *b : findChildren<QToolButton *>(Qt::FindDirectChildrenOnly))
        if (b->defaultAction() == action)
            return b;
    return nullptr;
}

bool FlowToolBar::event(QEvent *event)
{
    if (event->type() == QEvent::ActionAdded) {
        auto *added = static_cast<QActionEvent *>(event);
        auto *button = new QToolButton(this);
        button->setDefaultAction(added->action());
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setAutoRaise(true);
        // NoFocus keeps the buttons out of the tab chain.
        button->setFocusPolicy(Qt::NoFocus);
        button->show();
        relayout();
    } else if (event->type() == QEvent::ActionRemoved) {
        // When the action has no button, buttonFor returns null and deleting null does nothing.
        delete buttonFor(static_cast<QActionEvent *>(event)->action());
        relayout();
    } else if (event->type() == QEvent::ActionChanged || event->type() == QEvent::FontChange ||
               event->type() == QEvent::LayoutDirectionChange) {
        relayout();
    }
    return QWidget::event(event);
}

void FlowToolBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(width(), true);
}

void FlowToolBar::relayout()
{
    // updateGeometry makes the parent layout ask again, since the wrapped height may have changed.
    updateGeometry();
    arrange(width(), true);
}

int FlowToolBar::heightForWidth(int width) const { return arrange(width, false); }

int FlowToolBar::arrange(int width, bool apply) const
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int x = 0, y = 0, rowHeight = 0;
    for (QToolButton *b : buttons()) {
        // A hidden action takes no room; its button is only hidden when applying.
        if (!b->defaultAction()->isVisible()) {
            if (apply)
                b->hide();
            continue;
        }
        const QSize size = b->sizeHint();
        // Because x > 0 is required, a row always takes at least one button, even one wider than
        // width. Example: width 100 with 60-wide buttons puts the first at x 0, and then 62 + 60 >
        // 100 wraps the second.
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + kSpacing;
            rowHeight = 0;
        }
        if (apply) {
            // Right to left mirrors x: a 60-wide button at x 0 in width 200 gets left 140.
            const int left = rtl ? width - x - size.width() : x;
            b->setGeometry(left, y, size.width(), size.height());
            b->show();
        }
        x += size.width() + kSpacing;
        rowHeight = qMax(rowHeight, size.height());
    }
    return y + rowHeight;
}

QSize FlowToolBar::sizeHint() const
{
    int width = 0;
    for (QToolButton *b : buttons())
        width += b->sizeHint().width() + kSpacing;
    return {width, arrange(width, false)};
}

QSize FlowToolBar::minimumSizeHint() const
{
    int widest = 0, total = 0;
    for (QToolButton *b : buttons()) {
        widest = qMax(widest, b->sizeHint().width());
        total += b->sizeHint().width() + kSpacing;
    }
    // Example: widest 80 and total 300 give 230.
    const int width = qMax(widest, total / 2 + widest);
    return {width, arrange(width, false)};
}
