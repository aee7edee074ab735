#pragma once

#include "figurespanel.h"

#include <QSqlDatabase>
#include <QVariant>

// The load of the current sale line at the top of the daily sales: the waybill's own figures
// and, on green, what is left of it after all its lines.
class SaleLoadPanel : public FiguresPanel
{
    Q_OBJECT
public:
    explicit SaleLoadPanel(QWidget *parent = nullptr);
    // Empty when the line names no load or one that does not exist.
    void showLoad(const QSqlDatabase &db, const QVariant &idKamiun);
};
