/*
 * Lets the user search one column at a time through a yellow line edit laid over the grid's title
 * row. open() records the column, clears what was typed, doubles the title row's height through
 * makeRoom() and then places the box under the titles; close() hides it and undoes makeRoom().
 * place() runs again whenever a section is resized, using the m_titleHeight that makeRoom() saved.
 * Typing emits searched(), and the event filter turns Up and Down into grid moves and a loss of
 * focus into close().
 */
#include "columnsearch.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

ColumnSearch::ColumnSearch(QTableView *view) : QObject(view), m_view(view)
{
    m_box = new QLineEdit(view);
    m_box->setObjectName(QStringLiteral("SearchBox"));
    m_box->hide();
    m_box->installEventFilter(this);
    m_box->setStyleSheet(QStringLiteral("background: #fff9c4;"));
    // sectionClicked gives the logical column index, which open() stores; while m_headerClicks is
    // false a click is ignored.
    connect(view->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int logical) {
        if (m_headerClicks)
            open(logical);
    });
    connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { place(); });
    connect(m_box, &QLineEdit::textEdited, this, [this](const QString &text) {
        // Only a character just typed counts; a deletion leaves the memory as it was.
        const bool grew = text.size() == m_lastText.size() + 1 && text.startsWith(m_lastText);
        // Example: m_lastText "12" and text "123" grew, so last is '3'; a paste turning "12" into
        // "1234", or a deletion, leaves last null.
        const QChar last = grew ? text.at(text.size() - 1) : QChar();
        m_lastText = text;
        if (!last.isNull() && last.isDigit())
            m_digits += QChar(u'0' + last.digitValue());
        emit searched(m_column, text, last);
    });
}

void ColumnSearch::open(int column)
{
    if (!m_view || column < 0)
        return;
    m_column = column;
    // Both memories are cleared here, so growth and digits are judged against the new empty box,
    // not the previous search.
    m_digits.clear();
    m_lastText.clear();
    m_box->clear();
    // makeRoom() has to run before place(), because place() reads the m_titleHeight it sets.
    makeRoom(true);
    place();
    m_box->show();
    m_box->raise();
    m_box->setFocus(Qt::OtherFocusReason);
    emit opened(column);
}

void ColumnSearch::close()
{
    if (!m_box->isVisible())
        return;
    m_box->hide();
    makeRoom(false);
    emit closed();
}

bool ColumnSearch::isOpen() const { return m_box->isVisible(); }

QString ColumnSearch::text() const { return m_box->text(); }

void ColumnSearch::place()
{
    if (!m_view || m_column < 0)
        return;
    QHeaderView *header = m_view->horizontalHeader();
    // sectionViewportPosition is measured in the header's viewport; adding the view's viewport x
    // gives view coordinates, since the box is a child of the view.
    const int x = header->sectionViewportPosition(m_column) + m_view->viewport()->x();
    const int width = qMax(header->sectionSize(m_column), 80);
    // In the lower half of the widened title row: under the titles, over no row.
    const int height = m_titleHeight > 0 ? m_titleHeight : header->height() / 2;
    // The box's bottom edge meets the header's bottom: with a header 60 high at top 0 and height
    // 30, the box spans y 30 to 60.
    m_box->setGeometry(x, header->geometry().top() + header->height() - height, width, height);
}

// While the box is open the title row is twice as high, titles at its top, so the box sits
// between the titles and the first row and hides neither.
void ColumnSearch::makeRoom(bool open)
{
    if (!m_view)
        return;
    QHeaderView *header = m_view->horizontalHeader();
    // m_titleHeight also tells whether room is already made, so a second open() keeps the first
    // saved alignment and minimum instead of saving the changed ones.
    if (open && m_titleHeight == 0) {
        // The box may be taller than a title; the larger of the two keeps the box whole.
        m_titleHeight = qMax(header->sizeHint().height(), m_box->sizeHint().height());
        m_titleAlignment = header->defaultAlignment();
        m_titleMinimum = header->minimumHeight();
        header->setDefaultAlignment(Qt::AlignHCenter | Qt::AlignTop);
        header->setMinimumHeight(2 * m_titleHeight);
    } else if (!open && m_titleHeight > 0) {
        header->setMinimumHeight(m_titleMinimum);
        header->setDefaultAlignment(m_titleAlignment);
        m_titleHeight = 0;
    }
    // The view lays out its title row again at the new height.
    QMetaObject::invokeMethod(m_view, "updateGeometries", Qt::DirectConnection);
}

bool ColumnSearch::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_box)
        return false;
    if (event->type() == QEvent::FocusOut) {
        // Focus going to another window or a popup such as a context menu keeps the box open; any
        // other move closes it. The event still reaches the line edit.
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            close();
        return false;
    }
    if (event->type() == QEvent::KeyPress && m_view) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            const QModelIndex current = m_view->currentIndex();
            // Example: Up on row 0 stays on row 0; Down with no current row goes to row 1; an
            // empty model bounds the row to 0.
            const int row = qBound(0, (current.isValid() ? current.row() : 0) +
                                          (key == Qt::Key_Up ? -1 : 1),
                                   qMax(0, m_view->model()->rowCount() - 1));
            // The focus moves first, and OtherFocusReason is not exempt, so the box's FocusOut
            // closes it.
            m_view->setFocus(Qt::OtherFocusReason);
            m_view->setCurrentIndex(m_view->model()->index(row, qMax(0, m_column)));
            // Consumed, so the line edit does not act on the arrow key as well.
            return true;
        }
    }
    return false;
}
