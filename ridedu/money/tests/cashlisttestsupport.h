#pragma once

// A booth with a few persons and ledger rows for the receipt and payment list tests, and the
// keys that type along a row of their grids.

#include "cashlistwindow.h"
#include "moneytestbooth.h"
#include "rowsetmodel.h"

#include <QTableView>

namespace CashListTest
{
inline const QString kDay = QStringLiteral("03/09/15");

struct Booth : MoneyTestBooth {
    Booth() : MoneyTestBooth(kDay) {}

    void addPerson(int code, const QString &name, const QString &group = QString(), int credit = 0)
    {
        SqlExec(booth.db())
            .run(QStringLiteral("Insert Into Person (NoPerson, NameFamily, Fax, Etebar) "
                                "Values (?, ?, ?, ?)"),
                 {code, name, group.isEmpty() ? QVariant() : QVariant(group), credit});
    }
    void addAccount(int code, const QString &kind)
    {
        SqlExec(booth.db())
            .run(QStringLiteral("Insert Into Hesab (HesabNo, NameHesab, TypeHesab) "
                                "Values (?, ?, ?)"),
                 {code, QStringLiteral("حساب %1").arg(code), kind});
    }
    qint64 insert(const QString &kind, int person, const QString &amountField, int amount,
                  const QString &date)
    {
        const QString other =
            amountField == QLatin1String("Bes") ? QStringLiteral("Bed") : QStringLiteral("Bes");
        SqlExec sql(booth.db());
        sql.run(QStringLiteral("Insert Into ParDar (NoPerson, NamePerson, TypePar, Datec, DateT, "
                               "%1, %2, HesabNo) "
                               "Values (?, (Select NameFamily From Person Where NoPerson = ?), "
                               "?, ?, ?, ?, 0, 5)")
                    .arg(amountField, other),
                {person, person, kind, date, date, amount});
        return sql.lastInsertId().toLongLong();
    }
    qint64 addRow(const QString &kind, int person, int amount, const QString &date = kDay)
    {
        return insert(kind, person, QStringLiteral("Bes"), amount, date);
    }
    qint64 addPayment(int person, int amount, const QString &date = kDay)
    {
        return insert(Vocab::TypePar::CashPayment, person, QStringLiteral("Bed"), amount, date);
    }
    // A received cheque in the cash box.
    qint64 addCheque(int person, int amount, const QString &date)
    {
        const qint64 id = addRow(Vocab::TypePar::ChequeReceipt, person, amount, date);
        SqlExec(booth.db())
            .run(QStringLiteral("Update ParDar Set DateCheck = ?, CheckNo = ?, TypeBank = ?, "
                                "DateVosol = ? Where Auto = ?"),
                 {QStringLiteral("03/10/01"), QStringLiteral("77"), QStringLiteral("ملي"),
                  Vocab::Dates::Empty, id});
        return id;
    }
    // The cheque passed on to a person, linked both ways.
    qint64 spend(qint64 cheque, int person)
    {
        const qint64 payment =
            insert(Vocab::TypePar::ChequeSpent, person, QStringLiteral("Bed"), 0, kDay);
        SqlExec sql(booth.db());
        sql.run(QStringLiteral("Update ParDar Set KhCh = ?, DateVosol = ?, Bed = (Select Bes "
                               "From ParDar Where Auto = ?) Where Auto = ?"),
                {-cheque, QString::number(cheque), cheque, payment});
        sql.run(QStringLiteral("Update ParDar Set KhCh = ?, DateVosol = ? Where Auto = ?"),
                {payment, Vocab::Dates::SpentCheque, cheque});
        return payment;
    }
};

// Types Persian text too, which keyClicks cannot; the first key opens the cell editor.
inline void type(const QString &text)
{
    for (const QChar c : text) {
        const Qt::Key key = c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, QString(c),
                            Qt::NoModifier);
    }
}

// Types each text into the cell the cursor stands on and presses Enter; an empty text only
// presses Enter.
inline void typeAlong(CashListWindow &w, const QStringList &texts)
{
    for (const QString &text : texts) {
        w.m_grid->setFocus();
        type(text);
        press(Qt::Key_Return);
    }
}
} // namespace CashListTest
