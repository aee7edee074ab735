#pragma once

#include "boothdata.h"
#include "dberrors.h"
#include "prompter.h"
#include "sqlexec.h"
#include "testyear.h"
#include "vocabulary.h"
#include "windowcontext.h"
#include "workingdate.h"

#include <QApplication>
#include <QtTest>

// A booth on a fresh year for the money windows' tests: the shared data open on the day, two
// persons (20 "حسن", a buyer, and 21 "رضا", an owner), and a prompter with prepared answers.
struct MoneyTestBooth {
    TestYear year;
    BoothData booth;
    WorkingDate workingDate;
    ScriptedPrompter prompter;

    explicit MoneyTestBooth(const QString &day)
    {
        booth.connectTo(year.connection());
        booth.openShared(day);
        workingDate.set(day);
        DbErrors::setHandler([](const QSqlError &, const QString &) {});
        SqlExec(booth.db())
            .run(QStringLiteral("Insert Into Person (NoPerson, NameFamily, MoFo) "
                                "Values (20, ?, ?), (21, ?, ?)"),
                 {QStringLiteral("حسن"), Vocab::MoFo::Buyer, QStringLiteral("رضا"),
                  Vocab::MoFo::Owner});
    }
    ~MoneyTestBooth() { DbErrors::setHandler({}); }
    WindowContext context() { return {&booth, &workingDate, &prompter, {}, {}}; }
    int count(const QString &where, const QVariantList &params = {})
    {
        return SqlExec(booth.db())
            .scalar(QStringLiteral("Select Count(*) From ParDar Where ") + where, params)
            .toInt();
    }
};

// A ledger row written straight to the table, for the state a case starts from; its Auto.
inline qint64 insertLedgerRow(const QSqlDatabase &db, const QVariantMap &fields)
{
    SqlExec sql(db);
    sql.insert(QStringLiteral("ParDar"), fields, true);
    return sql.lastInsertId().toLongLong();
}

// Shows the window and makes it the active one, so keys reach it.
inline bool showActive(QWidget &window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// A key pressed where the focus is.
inline void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
