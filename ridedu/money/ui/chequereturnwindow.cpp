/*
 * Shows received and issued cheques in two ChequeMarkGrid tabs and keeps the clerk's return marks
 * in m_marks, not in the database. Each grid asks m_marks whether a row is marked and emits
 * markRequested, which toggleMark answers after ChequeReturns confirms that a new mark is still
 * allowed. The lists are read again on every show for the working date. reject asks the closing
 * question: Yes writes through writeMarks, No discards, and only when the window actually closes
 * are the marks cleared.
 */
#include "chequereturnwindow.h"

#include "boothdata.h"
#include "chequemarkgrid.h"
#include "chequereturns.h"
#include "chequetext.h"
#include "columnsearch.h"
#include "prompter.h"
#include "rowset.h"
#include "windowkeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace
{
using List = ChequeCollection::List;
} // namespace

ChequeReturnWindow::ChequeReturnWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("ChequeReturnWindow"));
    setWindowTitle(QStringLiteral("پنجره  برگشت  چك ها"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1300, 560); // every column the cashier reads, inside a 1366×768 screen
    const QSqlDatabase db = context.booth->db();
    // The leading and trailing commas let these fragments wrap Bes or Bed. The issued list, for
    // example, splits into Datec, NoPerson, NamePerson, Bed, DateCheck, CheckNo, TypeBank,
    // NameBank, HesabNo, Comment.
    const QString person = QStringLiteral("Datec,NoPerson,NamePerson,");
    const QString cheque = QStringLiteral(",DateCheck,CheckNo,TypeBank,NameBank,");
    m_received = new ChequeMarkGrid(
        db,
        ChequeMarkGrid::columns((QStringLiteral("Radif,") + person + QStringLiteral("Bes") +
                                 cheque + QStringLiteral("NameHesab,HesabNo,Comment"))
                                    .split(QLatin1Char(',')),
                                QStringLiteral("واگذار شده به")),
        this);
    m_issued = new ChequeMarkGrid(db,
                                  ChequeMarkGrid::columns((person + QStringLiteral("Bed") + cheque +
                                                           QStringLiteral("HesabNo,Comment"))
                                                              .split(QLatin1Char(','))),
                                  this);
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(m_received, QStringLiteral("چک هاي دريافتي"));
    m_tabs->addTab(m_issued, QStringLiteral("چک هاي پرداختي"));
    // Each grid captures its own list kind, so a mark request from a grid always toggles against
    // that grid's list, whichever tab is shown.
    for (ChequeMarkGrid *grid : {m_received, m_issued}) {
        grid->setMarked([this](qint64 cheque) { return m_marks.isMarked(cheque); });
        const List list = grid == m_received ? List::Received : List::Issued;
        connect(grid, &ChequeMarkGrid::markRequested, this,
                [this, grid, list] { toggleMark(grid, list); });
    }

    QPushButton *toggle =
        ChequeMarkGrid::button(QStringLiteral("فعال/غير فعال"),
                               QStringLiteral("فعال و غير فعال كردن رديف مورد نظر"), this);
    QPushButton *search = ChequeMarkGrid::button(QStringLiteral("جستجو(F3)"), QString(), this);
    QPushButton *quit = ChequeMarkGrid::button(QStringLiteral("خروج"), QString(), this);
    connect(toggle, &QPushButton::clicked, this, &ChequeReturnWindow::ActToggle);
    connect(search, &QPushButton::clicked, this, &ChequeReturnWindow::ActSearch);
    connect(quit, &QPushButton::clicked, this, &ChequeReturnWindow::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(toggle);
    buttons->addWidget(search);
    buttons->addStretch(1);
    buttons->addWidget(quit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("براي برگشت زدن يا انصراف از برگشت زدن هر رديف از "
                                                "كليد Space يا دوبار كليك استفاده كنيد."),
                                 this));
    layout->addWidget(m_tabs, 1);
    layout->addLayout(buttons);
    addWindowKeys<ChequeReturnWindow>(
        this, {{"ActSearch", QKeySequence(Qt::Key_F3), &ChequeReturnWindow::ActSearch}});
}

// Rereading on every show keeps both lists on the current working date; the first show loads them
// too.
void ChequeReturnWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    readLists();
    shownGrid()->setFocus(Qt::OtherFocusReason);
}

void ChequeReturnWindow::readLists()
{
    const QString day = m_context.workingDateText();
    for (ChequeMarkGrid *grid : {m_received, m_issued}) {
        ChequeReturns::prepare(*grid->rows(), grid == m_received ? List::Received : List::Issued,
                               day);
        grid->rows()->open();
        // The cursor starts on the first row of each list.
        grid->rows()->first();
    }
}

ChequeMarkGrid *ChequeReturnWindow::shownGrid() const
{
    return m_tabs->currentIndex() == 0 ? m_received : m_issued;
}

ChequeCollection::List ChequeReturnWindow::shownList() const
{
    return m_tabs->currentIndex() == 0 ? List::Received : List::Issued;
}

// A current cheque of zero or below means no usable row, and the request is ignored.
void ChequeReturnWindow::toggleMark(ChequeMarkGrid *grid, ChequeCollection::List list)
{
    const qint64 cheque = grid->currentCheque();
    if (cheque <= 0)
        return;
    // A mark is taken back at any time; a new one only on a cheque still as listed.
    if (!m_marks.isMarked(cheque) &&
        !ChequeReturns::isOutstanding(m_context.booth->db(), cheque, list)) {
        // The grid is requeried so the refused row shows the database as it is now.
        m_context.prompter->warn(ChequeText::NotFound);
        grid->requery();
        return;
    }
    m_marks.toggle(cheque, list, QString());
    grid->marksChanged();
}

void ChequeReturnWindow::ActToggle()
{
    toggleMark(shownGrid(), shownList());
}

void ChequeReturnWindow::ActSearch()
{
    // The received tab searches by CheckNo and the issued tab by TypeBank.
    shownGrid()->sortAndSearch(shownList() == List::Received ? QStringLiteral("CheckNo")
                                                             : QStringLiteral("TypeBank"));
}

// Returns true only when ChequeReturns::write reports written. The booth's ledger is then
// requeried if open, so it shows the new rows.
bool ChequeReturnWindow::writeMarks()
{
    const ChequeReturns::Outcome out = ChequeReturns::write(m_context.booth->db(), m_marks.all());
    if (out.written) {
        if (m_context.booth->ledger && m_context.booth->ledger->isOpen())
            m_context.booth->ledger->requery();
        return true;
    }
    // Changed cheques take precedence: when both lists are non-empty, only the changed ones are
    // reported.
    if (!out.changed.isEmpty()) {
        m_context.prompter->warn(ChequeText::ChangedMeanwhile +
                                 out.changed.join(QStringLiteral("، ")));
        // The marks on cheques no longer listed go; the rest stay for another Yes.
        const QList<ChequeCollection::Mark> kept = m_marks.all();
        // The marks are rebuilt from a copy, keeping only cheques still outstanding in their own
        // list; the lists are then reread.
        m_marks.clear();
        for (const ChequeCollection::Mark &m : kept)
            if (ChequeReturns::isOutstanding(m_context.booth->db(), m.cheque, m.list))
                m_marks.toggle(m.cheque, m.list, QString());
        readLists();
    } else if (!out.badDate.isEmpty()) {
        m_context.prompter->warn(ChequeText::BadDueDate + out.badDate.join(QStringLiteral("، ")));
    }
    return false;
}

void ChequeReturnWindow::reject()
{
    Prompter::Message question;
    question.icon = Prompter::Icon::Information;
    question.title = Prompter::defaultTitle();
    question.text = ChequeText::SaveQuestion;
    question.buttons = Prompter::Yes | Prompter::No | Prompter::Cancel;
    question.defaultButton = Prompter::Cancel;
    const Prompter::Button answer = m_context.prompter->show(question);
    // Cancel, or a Yes whose write fails, leaves the window open with its marks, apart from any
    // marks writeMarks dropped.
    if (answer == Prompter::Cancel || (answer == Prompter::Yes && !writeMarks()))
        return;
    // The marks are cleared only on the way out, so a reopened window starts unmarked.
    m_marks.clear();
    m_received->columnSearch()->close();
    m_issued->columnSearch()->close();
    if (answer == Prompter::Yes)
        QDialog::accept();
    else
        QDialog::reject();
}
