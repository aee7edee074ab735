#pragma once

// What the receipt and payment page window tests share: a booth on a fresh year, and typing
// into the window as the keyboard does.

#include "cashpagewindow.h"
#include "dateedit.h"
#include "moneytestbooth.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QtTest>

namespace CashPageTesting
{
inline const QString kDay = QStringLiteral("03/09/15");

struct Booth : MoneyTestBooth {
    Booth() : MoneyTestBooth(kDay) {}
    QVariant value(const QString &sql, const QVariantList &params = {})
    {
        return SqlExec(booth.db()).scalar(sql, params);
    }
    qint64 addRow(const QString &kind, int person, qint64 bed, qint64 bes,
                  const QString &checkNo = QString())
    {
        SqlExec sql(booth.db());
        sql.run(QStringLiteral("Insert Into ParDar (IdPage, NoPerson, NamePerson, TypePar, Datec, "
                               "DateT, Bed, Bes, HesabNo, CheckNo, DateCheck) "
                               "Values (1, ?, ?, ?, ?, ?, ?, ?, 5, ?, ?)"),
                {person, QStringLiteral("x"), kind, kDay, kDay, qlonglong(bed), qlonglong(bes),
                 checkNo.isEmpty() ? QVariant() : QVariant(checkNo),
                 checkNo.isEmpty() ? QVariant() : QVariant(QStringLiteral("03/10/01"))});
        return sql.lastInsertId().toLongLong();
    }
};


// Types at the focus, one character at a time, and leaves with Enter. Persian letters have no
// key code of their own: their key events carry only the text.
inline void enter(const QString &text)
{
    for (const QChar c : text) {
        const int key = c.unicode() < 128 ? QChar(c).toUpper().unicode() : 0;
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key(key), QString(c),
                            Qt::NoModifier);
    }
    press(Qt::Key_Return);
}

// A fresh page on screen with the person typed in the header; the cursor is then in the
// comment column.
// Tests clear the pickers first (w.pickers = {}) and answer only those they expect.
inline bool openWithPerson(CashPageWindow &w, const QString &person)
{
    w.startPage();
    if (!showActive(w))
        return false;
    w.m_personBox->setFocus();
    enter(person);
    return true;
}

inline QString column(const CashPageWindow &w)
{
    const int c = w.m_grid->currentIndex().column();
    return w.rows()->fieldAt(c);
}
} // namespace CashPageTesting
