/*
 * Test fixture that adds to SalesYear the booth's rules installed against the fixed Day, a
 * WindowContext pointing at the fixture's own booth, working date and prompter, and a print hook
 * that records documents instead of showing them. Static helpers type into whichever widget has
 * focus and read where the current cell of a grid is.
 */
#pragma once

#include "boothrules.h"
#include "salesprint.h"
#include "salestestyear.h"
#include "windowcontext.h"
#include "workingdate.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QtTest>

// A sales year with the booth's rules installed, a working date, a window context and the
// printouts caught instead of previewed.
struct SalesDesk : SalesYear {
    WorkingDate workingDate;
    WindowContext context;
    QList<ReportDocument> printed;
    QList<bool> previewed;

    SalesDesk()
    {
        BoothRules::install(booth, prompter, [] { return Day; });
        workingDate.set(Day);
        context.booth = &booth;
        context.workingDate = &workingDate;
        context.prompter = &prompter;
        // The hook captures this, so the destructor clears it before the fixture goes away.
        // printed and previewed grow together, so their indexes match.
        SalesPrint::setHook([this](const ReportDocument &doc, bool preview) {
            printed << doc;
            previewed << preview;
        });
    }
    ~SalesDesk() { SalesPrint::setHook({}); }

    static QWidget *focus() { return QApplication::focusWidget(); }
    static void typeAtFocus(const QString &text)
    {
        // Sends one click per character, looking up the focused widget each time, so the text
        // follows focus if it moves while typing.
        for (const QChar ch : text)
            QTest::keyClicks(focus(), QString(ch));
    }
    static void typeCell(const QString &text, Qt::KeyboardModifiers enter = Qt::NoModifier)
    {
        for (const QChar ch : text)
            QTest::keyClicks(focus(), QString(ch));
        QTest::keyClick(focus(), Qt::Key_Return, enter);
    }
    static QString currentField(QTableView *grid)
    {
        // Takes the field name from the header's UserRole + 1 data for the current column, not
        // from its visible title.
        return grid->model()
            ->headerData(grid->currentIndex().column(), Qt::Horizontal, Qt::UserRole + 1)
            .toString();
    }
    static int position(QTableView *grid)
    {
        // Gives the on-screen position, which differs from the model column once header sections
        // have been moved.
        return grid->horizontalHeader()->visualIndex(grid->currentIndex().column());
    }
};
