#pragma once

#include <QString>
#include <QVariant>

// Field names of a scale line and the two tests every scale rule makes on them.
namespace ScaleFields
{
inline const QString kIdKamiun = QStringLiteral("IdKamiun");
inline const QString kNoBazar = QStringLiteral("NoBazar");
inline const QString kName = QStringLiteral("NameKharidar");
inline const QString kCodeKala = QStringLiteral("CodeKala");
inline const QString kTypeKala = QStringLiteral("TypeKala");
inline const QString kDateR = QStringLiteral("DateR");
inline const QString kCost = QStringLiteral("Cost");
inline const QString kTakhfif = QStringLiteral("Takhfif");
inline const QString kT2 = QStringLiteral("T2");
inline const QString kNaghdPar = QStringLiteral("NaghdPar");
inline const QString kKarGar = QStringLiteral("KarGar");
inline const QString kTagPar = QStringLiteral("TagPar");
inline const QString kTypeForosh = QStringLiteral("TypeForosh");
inline const QString kFi = QStringLiteral("Fi");
inline const QString kAmount = QStringLiteral("Amount");
inline const QString kWeighZ = QStringLiteral("WeighZ");
inline const QString kWeighK = QStringLiteral("WeighK");
inline const QString kComment = QStringLiteral("Comment");

inline bool isBlank(const QVariant &v)
{
    return v.isNull() || v.toString().trimmed().isEmpty();
}

// The cash-receipt link of a line: 0 and -1 both mean none.
inline bool isReceiptLink(const QVariant &tagPar)
{
    return !tagPar.isNull() && tagPar.toInt() > 0;
}
} // namespace ScaleFields
