#pragma once

#include <QObject>
#include <QPointer>

class QLineEdit;
class QTableView;

// The search of the lists: a click on a column title (or F3) opens a box above that column;
// what is typed is handed to the window, which decides how to jump. The box remembers the
// digits typed since it opened, for the windows that jump to a code as digits come in.
// Up and Down in the box move the grid one row and give it the focus; leaving the box hides it.
class ColumnSearch : public QObject
{
    Q_OBJECT
public:
    explicit ColumnSearch(QTableView *view);

    void open(int column);
    void close();
    bool isOpen() const;
    int column() const { return m_column; }
    QString text() const;
    QString typedDigits() const { return m_digits; }
    QLineEdit *box() const { return m_box; }
    // While false, a click on a column title does nothing (a row is being edited).
    void setHeaderClicksEnabled(bool on) { m_headerClicks = on; }

signals:
    // The column title was clicked and the box opened: the window sorts by the column.
    void opened(int column);
    // The text changed by typing; lastTyped is the character just typed (null otherwise).
    void searched(int column, const QString &text, QChar lastTyped);
    void closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void makeRoom(bool open);

    QPointer<QTableView> m_view;
    QLineEdit *m_box = nullptr;
    int m_column = -1;
    QString m_digits;
    QString m_lastText;
    bool m_headerClicks = true;
    int m_titleHeight = 0; // the title row's own height while the box is open
    int m_titleMinimum = 0;
    Qt::Alignment m_titleAlignment;
};
