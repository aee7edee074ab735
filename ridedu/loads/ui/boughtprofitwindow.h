#pragma once

#include "sentloadsettlement.h"
#include "settlementbreakdown.h"
#include "windowcontext.h"

#include <QDialog>
#include <QMap>

class QLabel;

// "محاسبه سود و زيان": the profit of an incoming load the booth bought outright, opened by
// the settlement start; F2 stores sales, net profit and its percentage in the waybill.
class BoughtProfitWindow : public QDialog
{
    Q_OBJECT
public:
    explicit BoughtProfitWindow(const WindowContext &context, QWidget *parent = nullptr);
    // Fills the window for the current waybill and its breakdown, then shows it.
    int showFor(const QList<SettlementRow> &rows);
    QString figure(const QString &name) const;
    QString figureColour() const;
    void save();

public slots:
    void reject() override;

private:
    WindowContext m_context;
    BoughtLoadProfit::Figures m_figures;
    QMap<QString, QLabel *> m_labels;
    class SettlementRowsModel *m_rows;
};
