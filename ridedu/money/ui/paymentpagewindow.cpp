/*
 * Fills the cash page window's settings for payments to one person and answers its per-row hooks:
 * leaving the amount, taking a kind, leaving the cheque date and taking an account. Taking the
 * passed-on cheque kind asks the cheque picker for a received cheque that is not linked on another
 * row. It then copies that cheque's fields into the row and records the link with setSpentCheque;
 * choosing another kind later drops the link. The print cheque button and F5 hand the current
 * cheque payment to printChequeWith.
 */
#include "paymentpagewindow.h"

#include "chequeprintwindow.h"

#include <QTableView>

#include "boothdata.h"
#include "cashdesktext.h"
#include "cashpagetext.h"
#include "chequespending.h"
#include "money.h"
#include "prompter.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "workingdates.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlQuery>

namespace
{
using Kind = CashPageRows::Kind;
namespace T = Vocab::TypePar;
const QString kTypePar = QStringLiteral("TypePar");
const QString kBed = QStringLiteral("Bed");
const QString kCheckNo = QStringLiteral("CheckNo");
const QString kDateCheck = QStringLiteral("DateCheck");
const QString kDateVosol = QStringLiteral("DateVosol");

QList<CashPageRows::Column> paymentColumns()
{
    // The first column has no field name, so it is bound to no stored value.
    return {{QString(), QStringLiteral("رديف"), Kind::Number},
            {QStringLiteral("Comment"), QStringLiteral("شــــرح ( توضيحات)"), Kind::Text},
            {kTypePar, QStringLiteral("نوع پرداختي"), Kind::Text},
            {kBed, QStringLiteral("مبلغ پرداختي"), Kind::Money},
            {kDateCheck, QStringLiteral("تاريخ چك/سند"), Kind::Date},
            {kCheckNo, QStringLiteral("شماره چك/سند"), Kind::Text},
            {QStringLiteral("HesabNo"), QStringLiteral("كد حساب"), Kind::Number},
            {QStringLiteral("TypeBank"), QStringLiteral("نام بانك"), Kind::Text},
            {QStringLiteral("NameBank"), QStringLiteral("نام شعبه"), Kind::Text},
            {QStringLiteral("DateT"), QStringLiteral("تاريخ تسويه"), Kind::Date}};
}
} // namespace

PaymentPageWindow::PaymentPageWindow(const WindowContext &context, QWidget *parent)
    : CashPageWindow(context,
                     {CashEntryCells::Grid::PaymentPage,
                      CashPageText::PaymentTitle,
                      kBed,
                      QStringLiteral("Bes"),
                      paymentColumns(),
                      CashPageText::PaymentStatus,
                      {LedgerKindPicker::CashPayment, LedgerKindPicker::TransferPayment,
                       LedgerKindPicker::ChequePayment, LedgerKindPicker::ChequeSpent,
                       LedgerKindPicker::Sundry},
                      CashDeskText::InvalidPaymentKind,
                      CashDeskText::InvalidPaymentKind,
                      QString(),
                      true,
                      false,
                      CashDeskText::ContinuePayments,
                      CashDeskText::ContinuePaymentsTitle,
                      QString::fromLatin1(kLayoutFile)},
                     parent)
{
    setObjectName(QStringLiteral("PaymentPageWindow"));
    setModal(false);
    m_printChequeButton = new QPushButton(CashPageText::PrintChequeButton, this);
    m_printChequeButton->setAutoDefault(false);
    m_printChequeButton->setFocusPolicy(Qt::NoFocus);
    // The button is inserted before the last two items of the button row. It never takes focus
    // from the grid, and it does not become the default button for Enter.
    m_buttonRow->insertWidget(m_buttonRow->count() - 2, m_printChequeButton);
    connect(m_printChequeButton, &QPushButton::clicked, this, &PaymentPageWindow::ActPrintCheque);
    addKey("ActPrintCheque", QKeySequence(Qt::Key_F5), [this] { ActPrintCheque(); });
    printChequeWith = [this](const QString &date, Money amount, const QString &payee) {
        ChequePrintWindow print(m_context, this);
        print.openForPayment(date, amount, payee);
    };
}

void PaymentPageWindow::openFromMenu()
{
    if (!isVisible())
        startPage();
    show();
    raise();
    activateWindow();
}

CashPageWindow::Move PaymentPageWindow::leaveAmount(int row)
{
    const QString kind = rows()->text(row, kTypePar);
    const bool paid = !Money::fromVariant(rows()->value(row, kBed)).isZero();
    // A nonzero cash or sundry amount ends the row, and the move goes to the comment column of the
    // next row. Other kinds, or a zero amount, return the default move.
    if (paid && (kind == T::CashPayment || kind == T::Sundry))
        return {Move::NextRow, commentColumn()};
    // A cheque payment with no number gets the next own cheque number when nextOwnChequeNumber
    // returns one; a number already typed is never replaced.
    if (kind == T::ChequePayment && rows()->isBlank(row, kCheckNo)) {
        // A number that is no number leaves the cell as it is.
        if (const auto next = CashEntryCells::nextOwnChequeNumber(m_context.booth->db(),
                                                                  CashEntryCells::Grid::PaymentPage))
            rows()->setValue(row, kCheckNo, *next);
    }
    return {};
}

CashPageWindow::Move PaymentPageWindow::kindTaken(int row)
{
    CashPageRows *page = rows();
    if (page->text(row, kTypePar) != T::ChequeSpent) {
        // Changing the kind away from a passed-on cheque drops the link and clears DateVosol, so
        // the cheque no longer counts as taken by this row.
        if (page->spentCheque(row) != 0) { // no longer passes the cheque on
            page->setSpentCheque(row, 0);
            page->setValue(row, kDateVosol, QVariant());
        }
        return {};
    }
    // A row that is already linked keeps its cheque, so leaving the kind cell again does not ask
    // anew.
    if (page->spentCheque(row) != 0)
        return {};
    // This collects the cheques linked on the other rows. For example, rows 0 and 2 linked to 17
    // and 23 give {17, 23}; picking 23 for this row warns, clears the kind and returns Stay.
    QSet<qint64> taken;
    for (int r = 0; r < page->rowCount(); ++r)
        if (r != row && page->spentCheque(r) != 0)
            taken.insert(page->spentCheque(r));
    // With no cheque picker set, the result is 0, which is handled like a cancelled choice.
    const qint64 cheque = pickers.cheque ? pickers.cheque(Vocab::Dates::None, taken) : 0;
    if (cheque != 0 && taken.contains(cheque))
        m_context.prompter->warn(CashDeskText::ChequeTaken);
    if (cheque == 0 || taken.contains(cheque)) {
        page->setValue(row, kTypePar, QVariant());
        return {Move::Stay};
    }
    // The cheque's own values fill the row's cells before the link is recorded.
    const QVariantMap fields = ChequeSpending::paymentFields(m_context.booth->db(), cheque);
    for (auto it = fields.begin(); it != fields.end(); ++it)
        page->setValue(row, it.key(), it.value());
    page->setSpentCheque(row, cheque);
    return {};
}

void PaymentPageWindow::chequeDateLeft(int row)
{
    if (rows()->text(row, kTypePar) != T::TransferPayment)
        return;
    // A transfer is dated the page's day, unless the date was blanked on purpose.
    const QVariant typed = rows()->value(row, kDateCheck);
    // A null date, or any date text, is replaced by the page's date; only text that isEmptyDate
    // accepts stays as typed.
    if (typed.isNull() || !isEmptyDate(typed.toString()))
        rows()->setValue(row, kDateCheck, dateText());
}

void PaymentPageWindow::accountTaken(int row, int account)
{
    // A cheque passed on keeps the bank it was drawn on.
    if (rows()->text(row, kTypePar) == T::ChequeSpent)
        return;
    // The account's bank and branch names fill TypeBank and NameBank, cut to 25 and 15 characters.
    // An account that is not found leaves both cells unchanged.
    QSqlQuery q = SqlExec(m_context.booth->db())
                      .select(QStringLiteral("Select NameBank, NameSh From Hesab Where HesabNo = ?"),
                              {account});
    if (!q.next())
        return;
    auto text = [](const QVariant &v, int width) {
        const QString t = v.toString().trimmed().left(width);
        // A blank name is stored as null rather than as an empty text.
        return t.isEmpty() ? QVariant() : QVariant(t);
    };
    rows()->setValue(row, QStringLiteral("TypeBank"), text(q.value(0), 25));
    rows()->setValue(row, QStringLiteral("NameBank"), text(q.value(1), 15));
}

QString PaymentPageWindow::refusedPerson(int code) const
{
    // Only the load freight person is refused on this page, with FreightNotOnPage; every other
    // code gets an empty text.
    return code == Vocab::Code::LoadFreightPerson ? CashDeskText::FreightNotOnPage : QString();
}

void PaymentPageWindow::ActPrintCheque()
{
    if (!isCurrentRowOfKind(T::ChequePayment) || !printChequeWith)
        return;
    const int row = m_grid->currentIndex().row();
    // The payee is the page's person, not a name taken from the row, followed by the row's
    // comment.
    const QString payee = personName() + QLatin1Char(' ') + rows()->text(row, QStringLiteral("Comment"));
    printChequeWith(rows()->text(row, QStringLiteral("DateCheck")),
                Money::fromVariant(rows()->value(row, kBed)), payee.trimmed());
}
