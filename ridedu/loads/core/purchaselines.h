#pragma once

#include <QSqlDatabase>
#include <QVariant>

// The purchase lines (`Kharid`) that the scale register keeps for sales onto a sent load, and
// the purchase-line save rules such a line passes: a blank date takes the sent load's date and
// the amount is a whole number. Writes bind their values and run on the caller's transaction.
namespace PurchaseLines
{
struct Line {
    QVariant idKamiun;
    QVariant dateR;
    QVariant noBazar;
    QVariant nameKharidar;
    QVariant codeKala;
    QVariant typeKala;
    QVariant amount;
    QVariant weighK;
    QVariant weighZ;
    QVariant fi;
    QVariant cost;
    QVariant takhfif;
    QVariant comment;
};

// False when the line has no seller: such a line is never saved.
bool applySaveRules(Line &line, const QString &loadDate);
// The new line's `Auto`, or null when the write failed.
QVariant insert(const QSqlDatabase &db, const Line &line);
bool update(const QSqlDatabase &db, const QVariant &autoKey, const Line &line);
bool remove(const QSqlDatabase &db, const QVariant &autoKey);
bool exists(const QSqlDatabase &db, const QVariant &autoKey);
} // namespace PurchaseLines
