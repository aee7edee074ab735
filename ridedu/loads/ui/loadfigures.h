#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class RowSet;

// Captioned read-only figures, three to a row: the header of the current load above a grid of
// its lines, or the totals under a grid. Each value is named by its field or total, so the
// window fills it by name and tests find it.
class LoadFigures : public QWidget
{
    Q_OBJECT
public:
    struct Figure {
        QString name;
        QString caption;
    };

    LoadFigures(const QList<Figure> &figures, QWidget *parent = nullptr);
    // The six fields of a load that head the windows of its lines.
    static LoadFigures *loadHeader(QWidget *parent);

    void setText(const QString &name, const QString &text);
    void setText(int index, const QString &text);
    QString text(const QString &name) const;
    // Each figure from the field of the same name of the current row; empty without one.
    void showCurrent(const RowSet &rows);
    // Another captioned box in the next free place (e.g. a choice beside the header).
    void addBox(const QString &caption, QWidget *box);

private:
    QList<QLabel *> m_values;
    int m_places = 0;
};
