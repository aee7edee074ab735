#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

// Titled read-only figures in rows, as the sales windows show a load's header and their totals.
// Each figure's label is named prefix + id, so tests find it.
class FiguresPanel : public QWidget
{
    Q_OBJECT
public:
    struct Figure {
        const char *id;
        QString title;
        bool highlighted = false;
    };

    FiguresPanel(const QString &prefix, const QList<Figure> &figures, int perRow,
                 QWidget *parent = nullptr);

    void setFigure(const QString &id, const QString &text);
    QString figure(const QString &id) const;
    QStringList ids() const { return m_order; }
    void clear();

private:
    QHash<QString, QLabel *> m_values;
    QStringList m_order;
};
