#pragma once

#include <QWidget>

class QToolButton;

// A row of tool buttons, one per action added to it (QWidget::addAction), that wraps onto
// further rows when the window is too narrow, so no button is ever hidden behind an extension
// arrow as a tool bar would hide it.
class FlowToolBar : public QWidget
{
    Q_OBJECT
public:
    explicit FlowToolBar(QWidget *parent = nullptr);

    QToolButton *buttonFor(QAction *action) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    // Half the full row, so a window at its narrowest shows the buttons in two rows rather
    // than one button a row.
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Places the buttons in rows within `width`; returns the height used.
    int arrange(int width, bool apply) const;
    QList<QToolButton *> buttons() const;
    void relayout();

    static constexpr int kSpacing = 2;
};
