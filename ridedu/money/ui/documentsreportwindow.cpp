/*
 * Shows a full-screen, read-only list of documents for a date range in a ChequeMarkGrid over the
 * booth database, with column fitting and CSV export attached to the grid. Nothing is read at
 * construction: when focus leaves the end date box, readRange has ChequeReports prepare the grid's
 * row set for the two typed dates and then opens it. Search, by button or F3, works only on an
 * open row set and sorts and searches by person name, and Exit rejects.
 */
#include "documentsreportwindow.h"

#include "boothdata.h"
#include "chequemarkgrid.h"
#include "chequereports.h"
#include "columnfit.h"
#include "gridcsv.h"
#include "dateedit.h"
#include "enternavigation.h"
#include "leavewatcher.h"
#include "rowset.h"
#include "windowkeys.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

DocumentsReportWindow::DocumentsReportWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("DocumentsReportWindow"));
    setWindowTitle(QStringLiteral("نمايش اسناد دريافتي و پرداختي"));
    setLayoutDirection(Qt::RightToLeft);
    m_fromBox = new DateEdit(this);
    m_toBox = new DateEdit(this);
    // Reading is tied to leaving the end box, so a changed start date takes effect only once the
    // end box is left again.
    LeaveWatcher::watch(m_toBox, [this] { readRange(); });

    using K = RowSetModel::Kind;
    // Kind defaults to Text, so only the date, number and money columns name theirs.
    auto col = [](const char *field, const QString &title, K kind = K::Text) {
        return RowSetModel::Column{QString::fromLatin1(field), title, kind};
    };
    m_grid = new ChequeMarkGrid(context.booth->db(),
                                {col("Datec", QStringLiteral("تاريخ"), K::Date),
                                 col("TypePar", QStringLiteral("پرداختي/دريافتي")),
                                 col("NoPerson", QStringLiteral("ك شخص"), K::Number),
                                 col("NamePerson", QStringLiteral("نام شخص")),
                                 col("Bed", QStringLiteral("بدهكار"), K::Money),
                                 col("Bes", QStringLiteral("بستانكار"), K::Money),
                                 col("CheckNo", QStringLiteral("ش چك/سند")),
                                 col("DateCheck", QStringLiteral("تاريخ چك"), K::Date),
                                 col("TypeBank", QStringLiteral("نام بانك")),
                                 col("NameBank", QStringLiteral("شعبه")),
                                 col("HesabNo", QStringLiteral("ك حساب"), K::Number),
                                 col("Comment", QStringLiteral("توضيحات")),
                                 col("DateT", QStringLiteral("تاريخ تسويه"), K::Date)},
                                this);
    ColumnFit::install(m_grid);
    GridCsv::install(m_grid, context.prompter, QStringLiteral("اسناد دريافتي و پرداختي"));

    auto *range = new QGroupBox(QStringLiteral("بازه تاريخ :"), this);
    auto *rangeLayout = new QHBoxLayout(range);
    rangeLayout->addWidget(m_fromBox);
    rangeLayout->addWidget(new QLabel(QStringLiteral("تا"), range));
    rangeLayout->addWidget(m_toBox);
    auto *top = new QHBoxLayout;
    top->addWidget(range);
    top->addStretch(1);
    auto *search = new QPushButton(QStringLiteral("جستجو"), this);
    auto *exit = new QPushButton(QStringLiteral("خروج"), this);
    // Neither button can be default or take focus, so Enter in a date box never clicks one and a
    // click leaves focus where it was.
    for (QPushButton *b : {search, exit}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        top->addWidget(b);
    }
    auto searchNames = [this] {
        // Before the first read the row set is closed and searching does nothing.
        if (!m_grid->rows()->isOpen())
            return;
        m_grid->setFocus();
        m_grid->sortAndSearch(QStringLiteral("NamePerson"));
    };
    connect(search, &QPushButton::clicked, this, searchNames);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    addWindowKey(this, "ActSearch", QKeySequence(Qt::Key_F3), searchNames);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    EnterNavigation::install(this);
    // The whole screen, also where no window manager maximizes, like the other report windows.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    setWindowState(windowState() | Qt::WindowMaximized);
    // Focus starts in the start box, so typing runs from start to end, and leaving the end box
    // triggers the read.
    m_fromBox->setFocus();
}

void DocumentsReportWindow::readRange()
{
    // The row set is prepared again on every read, so each time the end box is left the list is
    // replaced by the range as it now stands.
    ChequeReports::prepareDocuments(*m_grid->rows(), m_fromBox->dateText(), m_toBox->dateText());
    m_grid->rows()->open();
}
