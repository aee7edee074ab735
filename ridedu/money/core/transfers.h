#pragma once

#include "money.h"

#include <QSqlDatabase>
#include <QString>
#include <optional>

// Money moved without an outside person: from one money account to another (two rows on the
// transfer pseudo person), or from one person's account to another's (two rows on the cash box).
// Each pair is written whole or not at all, and is deleted whole.
namespace Transfers
{

inline const QString CashVoucher = QStringLiteral("فيش نقدي");
inline const QString CardReader = QStringLiteral("کارت خوان");
inline const QString NoSource = QStringLiteral("!كد حساب مبدا را مشخص نماييد");
inline const QString NoDestination = QStringLiteral("!كد حساب مقصد را وارد كنيد");
inline const QString NoAmount = QStringLiteral("!مبلغ را وارد كنيد");
inline const QString NoCreditor = QStringLiteral("!كد  بستانکار را مشخص نماييد");
inline const QString NoDebtor = QStringLiteral("!كد بدهکار را وارد كنيد");
inline const QString BadAccount = QStringLiteral("!كد حساب نامعتبر است");
inline const QString BadPerson = QStringLiteral("كد نامعتبر است");
inline const QString CashBuyer = QStringLiteral("!!!!!.امکان ثبت براي کد 12 وجود ندارد");
inline const QString SameAccount = QStringLiteral("!حساب مبدا و مقصد يكي است");
inline const QString SamePerson = QStringLiteral("!بستانکار و بدهکار يك نفر است");
inline const QString Question = QStringLiteral("آيا از صحت اطلاعات اطمينان داريد؟");
inline const QString AccountQuestionTitle = QStringLiteral("ثبت انتقالي حساب ها");
inline const QString PersonQuestionTitle = QStringLiteral("ثبت انتقالي اشخاص");
inline const QString Stored = QStringLiteral(".اطلاعات ثبت شد");
inline const QString NotStored =
    QStringLiteral("!!!.عمليات موفقيت آميز نبود و هيچ سندي ثبت نشد دوباره سعي كنيد");

// The name of a money account or of a person, if the code names one.
std::optional<QString> accountName(const QSqlDatabase &db, int account);
std::optional<QString> personName(const QSqlDatabase &db, int person);

// A withdrawal voucher typed as 1 or 2 names the way the money left.
QString voucher(const QString &typed);
// The comment and the words added after it, within the ledger's 50 characters: the typed part
// gives way first.
QString commentWith(const QString &typed, const QString &suffix);

struct AccountTransfer {
    QString date;
    std::optional<Money> amount;
    QString comment;
    QString outVoucher;
    int from = 0; // 0: none chosen
    int to = 0;
    QString inVoucher;
};

struct PersonTransfer {
    QString date;
    std::optional<Money> amount;
    int creditor = 0; // 0: none chosen
    QString creditorVoucher;
    QString creditorComment;
    int debtor = 0;
    QString debtorVoucher;
    QString debtorComment;
};

enum class Box { None, Date, Amount, From, To, Creditor, Debtor };

struct Refusal {
    QString message;
    Box box = Box::None;
    bool refused() const { return !message.isEmpty(); }
};

// The checks before the question, in the window's order.
Refusal check(const QSqlDatabase &db, const AccountTransfer &transfer);
Refusal check(const QSqlDatabase &db, const PersonTransfer &transfer);

// Both rows in one transaction; false when nothing was written.
bool write(QSqlDatabase db, const AccountTransfer &transfer);
bool write(QSqlDatabase db, const PersonTransfer &transfer);

// Whether a ledger row is one leg of a transfer pair.
bool isLeg(int idPage);
// The other leg of the pair the row belongs to, if it is still there.
std::optional<qint64> partner(const QSqlDatabase &db, qint64 leg);
// Deletes the leg and its partner in one transaction.
bool removePair(QSqlDatabase db, qint64 leg);

} // namespace Transfers
