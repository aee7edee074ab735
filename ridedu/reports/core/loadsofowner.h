#pragma once

#include "money.h"
#include "reportdocument.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class Prompter;

// The printout "چاپ ريز بار": the loads one owner consigned, and optionally the payments made
// to him with what is still owed. Printed from the waybill register (F5) and from the person
// ledger (Ctrl+F11); both build it here.
namespace LoadsOfOwner
{

struct Load {
    QString date;
    QString waybill;
    QString car;
    QString kind;
    double count = 0;
    double gross = 0;
    double net = 0;
    // Sales per net kilogram, not rounded; none for a load without net weight (printed blank).
    std::optional<double> fi;
    Money sales;
    Money costs; // labour and other costs
    Money commission;
    Money freight;
    Money safi;
};

struct Sums {
    double count = 0;
    double gross = 0;
    double net = 0;
    Money freight;
    Money sales;
    Money costs;
    Money commission;
    Money safi;
};

struct Payment {
    int id = 0;
    QString date;
    QString comment;
    Money amount; // bed - bes
};

// What both printouts share.
struct Common {
    QStringList heading; // booth heading
    QString name;        // the owner
    QString printDate;
    QString time;
    ReportFont amountFont;
    QString amountColor;
};

struct Printout {
    ReportDocument loads;
    std::optional<ReportDocument> payments;
};

// The waybills of a condition (SQL text kept by the register, or the statement's loads), by date.
QList<Load> readLoads(const QSqlDatabase &db, const QString &condition,
                      const QVariantList &params = {});
Sums readSums(const QSqlDatabase &db, const QString &condition, const QVariantList &params = {});
// The loads of the statement in TempTable, with the value to bind.
QString statementCondition();
QVariantList statementParams();

// The statement rows other than loads received, in the order shown, and their total.
QList<Payment> readPayments(const QSqlDatabase &db);
Money paymentsSum(const QSqlDatabase &db);

ReportDocument loadsDocument(const QList<Load> &loads, const Sums &sums, const Common &common,
                             const QString &from, const QString &to, bool commission);
ReportDocument paymentsDocument(const QList<Payment> &payments, const Money &sumPar,
                                const Money &safiTotal, const Common &common, const QString &from,
                                const QString &to);

// From the waybill window: the register filtered down to one owner.
struct RegisterRequest {
    QSqlDatabase db;
    QString filter; // the register's filter F
    bool filterRowOn = false;
    int ownerCode = 0; // the current waybill's owner
    QString rangeFrom; // the date-range dialog's boxes as they stand
    QString rangeTo;
    // Shows the date-range dialog and hands back its boxes however it was closed.
    std::function<void(QString &from, QString &to)> askRange;
    Common common;
};
// Nothing when the filter row is off (the clerk is told) or the statement cannot be written.
std::optional<Printout> fromRegister(const RegisterRequest &request, Prompter &prompter);

// From the person ledger: the loads and rows of the statement already in TempTable.
struct StatementRequest {
    QSqlDatabase db;
    QString from; // the window's date boxes
    QString to;
    Common common;
};
Printout fromStatement(const StatementRequest &request, Prompter &prompter);

} // namespace LoadsOfOwner
