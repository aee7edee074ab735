/*
 * Shows received cheques in a marking grid and hands them to a money account. Enter asks for an
 * account number and assigns either the current cheque or, when the selection still counts any
 * cheques, every selected cheque. Space or the select button adds or removes the current cheque id
 * in m_selection. The grid reads that list back through setMarked to draw its marks, and the total
 * label is read again from the database after every change and every handled key. Showing the
 * window prepares and opens the rows. Closing it clears the selection. The print keys build a
 * deposit form from the selection.
 */
#include "chequeassignmentwindow.h"

#include "boothdata.h"
#include "chequeassignment.h"
#include "chequemarkgrid.h"
#include "chequetext.h"
#include "columnsearch.h"
#include "prompter.h"
#include "reportpreview.h"
#include "rowset.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace
{
// One handler is shared by every window. It lives in a function-local static, so it exists before
// its first use. An empty handler lets the normal preview and printing paths run.
ChequeAssignmentWindow::PrintHandler &printHandler()
{
    static ChequeAssignmentWindow::PrintHandler h;
    return h;
}

} // namespace

void ChequeAssignmentWindow::setPrintHandler(PrintHandler handler)
{
    // Replaces the handler for all windows at once. Passing an empty function brings back the
    // preview and the printer.
    printHandler() = std::move(handler);
}

ChequeAssignmentWindow::ChequeAssignmentWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("ChequeAssignmentWindow"));
    setWindowTitle(QStringLiteral("فرم انتقال  چك ها"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1300, 560); // every column the cashier reads, inside a 1366×768 screen
    m_grid = new ChequeMarkGrid(
        context.booth->db(),
        ChequeMarkGrid::columns(QStringLiteral("Datec,NoPerson,NamePerson,Bes,DateCheck,CheckNo,"
                                               "TypeBank,NameBank,HesabNo,NameHesab,Comment")
                                    .split(QLatin1Char(',')),
                                QStringLiteral("نام حساب")),
        this);
    // The grid asks this callback whether a cheque id is selected, so its marks follow m_selection
    // without the grid keeping a copy.
    m_grid->setMarked([this](qint64 cheque) { return m_selection.contains(cheque); });
    connect(m_grid, &ChequeMarkGrid::markRequested, this, &ChequeAssignmentWindow::ActSelect);
    connect(m_grid, &ChequeMarkGrid::enterPressed, this, &ChequeAssignmentWindow::assign);
    // Another desk may collect or pass on a selected cheque: the total is read again each key.
    connect(m_grid, &ChequeMarkGrid::keyHandled, this, &ChequeAssignmentWindow::refreshTotal);

    QPushButton *select = ChequeMarkGrid::button(
        QStringLiteral("واگذاري"), QStringLiteral("فعال و غير فعال كردن رديف مورد نظر"), this);
    QPushButton *search = ChequeMarkGrid::button(
        QStringLiteral("(F3)جستجو"), QStringLiteral("جستجو براي پيدا كردن يك چك"), this);
    QPushButton *print = ChequeMarkGrid::button(QStringLiteral("چـاپ"), QString(), this);
    QPushButton *quit = ChequeMarkGrid::button(QStringLiteral("خروج"), QString(), this);
    connect(select, &QPushButton::clicked, this, &ChequeAssignmentWindow::ActSelect);
    connect(search, &QPushButton::clicked, this, &ChequeAssignmentWindow::ActSearch);
    connect(print, &QPushButton::clicked, this, &ChequeAssignmentWindow::ActPreview);
    connect(quit, &QPushButton::clicked, this, &ChequeAssignmentWindow::reject);

    m_total = new QLabel(this);
    m_total->setObjectName(QStringLiteral("total"));
    auto *bottom = new QHBoxLayout;
    for (QPushButton *b : {select, search, print})
        bottom->addWidget(b);
    bottom->addStretch(1);
    bottom->addWidget(new QLabel(QStringLiteral("جمع چک هاي انتخابي---->>"), this));
    bottom->addWidget(m_total);
    bottom->addWidget(quit);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    for (const QString &panel : {QStringLiteral(" خروج  Esc"), QStringLiteral("واگذاري    Enter"),
                                 QStringLiteral("انتخاب گروهي   Space"), QStringLiteral("چـاپ  F5"),
                                 QStringLiteral("چـاپ مستقيم   Ctrl + F5")})
        status->addWidget(new QLabel(panel, status), 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->addWidget(new QLabel(QStringLiteral("براي واگذاري هر كدام از چك ها از كليد Enter يا "
                                                "دوبار كليك  استفاده كنيد."),
                                 this));
    layout->addWidget(new QLabel(QStringLiteral("براي انتخاب گروهي چک ها از دکمه Spase استفاده "
                                                "نماييد."),
                                 this));
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    layout->addWidget(status);
    // These keys run the same actions that the buttons and the status bar panels name.
    addWindowKeys<ChequeAssignmentWindow>(
        this,
        {{"ActSearch", QKeySequence(Qt::Key_F3), &ChequeAssignmentWindow::ActSearch},
         {"ActPreview", QKeySequence(Qt::Key_F5), &ChequeAssignmentWindow::ActPreview},
         {"ActPrint", QKeySequence(Qt::CTRL | Qt::Key_F5), &ChequeAssignmentWindow::ActPrint},
         {"ActCalculator", QKeySequence(Qt::Key_F7), &ChequeAssignmentWindow::ActCalculator}});
}

void ChequeAssignmentWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The rows are prepared and opened on each show, not in the constructor, so a window shown
    // again reads the cheques as they are at that moment. The cursor then starts on the first row.
    ChequeAssignment::prepare(*m_grid->rows());
    m_grid->rows()->open();
    m_grid->rows()->first();
    refreshTotal();
    m_grid->setFocus(Qt::OtherFocusReason);
}

void ChequeAssignmentWindow::done(int result)
{
    // Cleared before the base done, so a reused window starts with nothing selected. The column
    // search is closed so it does not reappear over the next showing.
    m_selection.clear();
    m_grid->columnSearch()->close();
    QDialog::done(result);
}

void ChequeAssignmentWindow::refreshTotal()
{
    // The sum is read from the database for the selected ids rather than added up from the grid.
    const auto sel = ChequeAssignment::total(m_context.booth->db(), m_selection);
    m_total->setText(RowSetModel::displayText(sel.sum.toVariant(), RowSetModel::Kind::Money));
}

void ChequeAssignmentWindow::ActSelect()
{
    const qint64 cheque = m_grid->currentCheque();
    // A non-positive id means no cheque is under the cursor, for example when the list is empty,
    // so the user is warned instead.
    if (cheque <= 0) {
        m_context.prompter->warn(ChequeText::NotFound);
        return;
    }
    // removeOne returns false when the id was not selected. One call therefore unselects a
    // selected cheque or, failing that, selects it, and the list never holds an id twice.
    if (!m_selection.removeOne(cheque))
        m_selection.append(cheque);
    m_grid->marksChanged();
    refreshTotal();
}

void ChequeAssignmentWindow::assign()
{
    const qint64 current = m_grid->currentCheque();
    // Enter on an empty grid does nothing and, unlike ActSelect, shows no warning.
    if (current <= 0)
        return;
    const std::optional<QString> typed = m_context.prompter->askText(
        QStringLiteral("عمليات واگذاري چك به حساب"),
        QStringLiteral(":انتقال از حساب << ") + m_grid->rows()->text(QStringLiteral("NameHesab")) +
            QStringLiteral(" >>") + QStringLiteral(" به حساب شماره "));
    // A cancelled prompt gives an empty text, so cancelling and a blank answer both end here
    // without a message. Digits are normalised before toInt parses them.
    const QString text = normalizeDigits(typed.value_or(QString())).trimmed();
    if (text.isEmpty())
        return;
    bool number = false;
    const int account = text.toInt(&number);
    const QSqlDatabase db = m_context.booth->db();
    // A non-numeric answer skips the lookup and gets the same warning as an unknown account
    // number.
    const std::optional<QString> name =
        number ? ChequeAssignment::accountName(db, account) : std::nullopt;
    if (!name) {
        m_context.prompter->warn(ChequeText::BadAccount);
        return;
    }
    // Group mode is decided by the count the database reports for the selection, not by the list's
    // length. For example, 3 selected ids that count 0 assign only the current row.
    const bool group = ChequeAssignment::total(db, m_selection).count > 0;
    const ChequeAssignment::Outcome out =
        ChequeAssignment::assign(db, group ? m_selection : QList<qint64>{current}, account);
    // The grid and the total are read again whether or not anything was written, so a refused
    // assignment still shows the current state.
    m_grid->requery();
    refreshTotal();
    // When nothing was written, the changed cheque numbers are listed. If that list is empty, the
    // failure ends here without a message.
    if (!out.written) {
        if (!out.changed.isEmpty())
            m_context.prompter->warn(ChequeText::ChangedMeanwhile +
                                     out.changed.join(QStringLiteral("، ")));
        return;
    }
    // The booth's ledger is read again only when it exists and is open, so it shows the new
    // assignment.
    if (m_context.booth->ledger && m_context.booth->ledger->isOpen())
        m_context.booth->ledger->requery();
    m_context.prompter->inform(
        (group ? QStringLiteral("چك ها به حساب ") : QStringLiteral("چك به حساب ")) + *name +
        QStringLiteral(". واگذار شد"));
}

void ChequeAssignmentWindow::ActSearch()
{
    m_grid->sortAndSearch(QStringLiteral("CheckNo"));
}

void ChequeAssignmentWindow::ActPreview()
{
    printForm(0);
}

void ChequeAssignmentWindow::ActPrint()
{
    printForm(-1);
}

// copies 0: on screen; below 0: on paper, the number of copies asked first.
void ChequeAssignmentWindow::printForm(int copies)
{
    if (m_selection.isEmpty()) {
        m_context.prompter->warn(ChequeText::NoneSelected);
        return;
    }
    const ChequeAssignment::DepositForm form = ChequeAssignment::depositForm(
        m_context.booth->db(), m_selection, m_context.workingDateText());
    if (form.refused) {
        m_context.prompter->warn(ChequeText::NoWords);
        return;
    }
    if (copies < 0) {
        const std::optional<QString> asked =
            m_context.prompter->askText(QStringLiteral("چاپ رسيد چک هاي واگذاري به بانک"),
                                        QStringLiteral("تـــعـــداد "), QStringLiteral("3"));
        // A cancelled prompt or a non-number becomes 0 and ends below. Only 1 to 99 copies go on;
        // for example, an answer of 3 prints three copies.
        copies = asked ? normalizeDigits(*asked).trimmed().toInt() : 0;
        if (copies < 1 || copies > 99)
            return;
    }
    // An installed handler comes before both the preview and the printer. It receives 0 for the
    // on-screen path or the copy count that was asked.
    if (printHandler())
        return printHandler()(form.document, copies);
    if (copies == 0)
        return ReportPreview::show(form.document, this);
    ReportPreview::printDirect(form.document, m_context.prompter, copies);
}

void ChequeAssignmentWindow::ActCalculator()
{
    if (m_context.openCalculator)
        m_context.openCalculator();
}
