#pragma once

#include <QString>

// Messages of the scale window while a line is typed, exactly as the booth knows them.
namespace ScaleEntryText
{
inline const QString ToTruckOpen = QStringLiteral("(");
inline const QString ToTruckClose = QStringLiteral(")");
inline const QString PiecesOverTyped =
    QStringLiteral("!!!!دقت كنيد تعداد فروش از تعداد خريد (بار) بيشتر است");
inline const QString EntryTitle = QStringLiteral("ثبت پاي باسكول");
inline const QString NetOverGross =
    QStringLiteral("!دقت كنيد وزن خالص فروش از وزن ناخالص آن بيشتر است");
inline const QString SoldOverBought =
    QStringLiteral("!!!!!!!!!دقت کنيد وزن فروش از خريد بيشتر است");
inline const QString CashMustEqual =
    QStringLiteral("!براي فروش نقدي مبلغ پرداخت نقدي بايد با مبلغ خالص فروش برابر باشد");
inline const QString PriceTitle = QStringLiteral("ثبت دفتر پاي باسكول");
inline const QString PriceUnusual = QStringLiteral("!دقت كنيد في فروش متعارف نيست");
} // namespace ScaleEntryText
