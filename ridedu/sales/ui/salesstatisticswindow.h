#pragma once

#include "windowcontext.h"

#include <QDialog>
#include <QMap>
#include <QVariant>

class QLabel;
class QStandardItemModel;
class QTableView;

// "نمايش آمار فروش بار ها": a load's sales per produce, or for a partnership load opened from
// the scale its sales set against its purchase items. Changes nothing.
class SalesStatisticsWindow : public QDialog
{
    Q_OBJECT
public:
    explicit SalesStatisticsWindow(const WindowContext &context, QWidget *parent = nullptr);
    // fromScale: a partnership load shows the comparison; otherwise sales per produce.
    int showForLoad(const QVariant &idKamiun, bool fromScale);
    // Prepares without showing (tests read the grid).
    void prepare(const QVariant &idKamiun, bool fromScale);
    QString headerText(const QString &field) const;
    QStandardItemModel *model() const { return m_model; }

    QTableView *m_grid = nullptr;
    QLabel *m_headings = nullptr;

private:
    void fillPerProduce(const QVariant &idKamiun);
    void fillComparison(const QVariant &idKamiun);

    WindowContext m_context;
    QStandardItemModel *m_model;
    QMap<QString, QLabel *> m_header;
};
