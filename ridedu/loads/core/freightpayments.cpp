/*
 * Keeps a row set of its own over the ParDar rows whose IdPage is one load and whose NoPerson is
 * the load-freight code. openFor records the load and its date before selecting, because
 * beforePost stamps every saved row with them. beforePost also fills a blank account with the cash
 * box, fills a blank date with the load date and copies Datec into DateT.
 */
#include "freightpayments.h"

#include "rowset.h"
#include "vocabulary.h"
#include "workingdates.h"

namespace
{
const QString kDatec = QStringLiteral("Datec");
const QString kBed = QStringLiteral("Bed");
const QString kHesabNo = QStringLiteral("HesabNo");

bool isBlankDate(const QVariant &v)
{
    // A null, the vocabulary's empty date, or any text that isEmptyDate accepts all count as no
    // date.
    return v.isNull() || v.toString() == Vocab::Dates::Empty || isEmptyDate(v.toString());
}
} // namespace

FreightPayments::FreightPayments(const QSqlDatabase &db, QObject *parent)
    : QObject(parent),
      m_rows(new RowSet(db, QStringLiteral("ParDar"), QStringLiteral("Auto"), this))
{
    m_rows->addBeforePost([this](RowSet &r) { return beforePost(r); });
}

QString FreightPayments::namePerson()
{
    return QStringLiteral("كرايه و هزينه بار");
}

bool FreightPayments::openFor(const QVariant &idKamiun, const QString &loadDate)
{
    m_load = idKamiun;
    m_loadDate = loadDate;
    m_rows->close();
    m_rows->setSelect(QStringLiteral("select * from ParDar where IdPage = ? and NoPerson = ?"),
                      {idKamiun, Vocab::Code::LoadFreightPerson});
    m_rows->setOrderBy(QStringLiteral("Auto"));
    return m_rows->open();
}

bool FreightPayments::requery()
{
    // Returns false without touching the rows when they are closed or in edit, so a requery never
    // drops a row being typed.
    return m_rows->isOpen() && !m_rows->isEditing() ? m_rows->requery() : false;
}

bool FreightPayments::startFirstRow(Money keraye)
{
    // Only an open, empty set that is not in edit gets the freight row, and a zero freight starts
    // nothing.
    if (!m_rows->isOpen() || !m_rows->isEmpty() || m_rows->isEditing() || keraye.isZero())
        return false;
    if (!m_rows->append())
        return false;
    m_rows->setValue(kBed, keraye.toVariant());
    m_rows->setValue(kHesabNo, Vocab::Code::CashBoxAccount);
    m_rows->setValue(kDatec, m_loadDate);
    return true;
}

void FreightPayments::dateLeft(const QString &workingDate)
{
    if (m_rows->isEditing() && isBlankDate(m_rows->value(kDatec)))
        m_rows->setValue(kDatec, workingDate);
}

bool FreightPayments::beforePost(RowSet &r)
{
    if (r.value(kHesabNo).toString().trimmed().isEmpty())
        r.setValue(kHesabNo, Vocab::Code::CashBoxAccount);
    r.setValue(QStringLiteral("NoPerson"), Vocab::Code::LoadFreightPerson);
    r.setValue(QStringLiteral("IdPage"), m_load);
    r.setValue(QStringLiteral("NamePerson"), namePerson());
    r.setValue(QStringLiteral("TypePar"), Vocab::TypePar::CashPayment);
    // A date still blank at post time falls back to the load date, not the working date that
    // dateLeft uses.
    if (isBlankDate(r.value(kDatec)))
        r.setValue(kDatec, m_loadDate);
    r.setValue(QStringLiteral("DateT"), r.value(kDatec));
    return true;
}
