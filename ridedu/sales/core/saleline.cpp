/*
 * Gives every SaleLine blank and numeric reads over value(), and backs RowSetLine with its row
 * set's current row; text that does not parse reads as 0.
 */
#include "saleline.h"

#include "rowset.h"

bool SaleLine::isBlank(const QString &field) const
{
    const QVariant v = value(field);
    return v.isNull() || v.toString().trimmed().isEmpty();
}

double SaleLine::number(const QString &field) const
{
    return value(field).toString().trimmed().toDouble();
}

QVariant RowSetLine::value(const QString &field) const
{
    return m_rows.value(field);
}

void RowSetLine::setValue(const QString &field, const QVariant &value)
{
    m_rows.setValue(field, value);
}
