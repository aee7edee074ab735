#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

class RowSet;

// One sale line while it is typed: the current row of the daily-sales row set, or an invoice
// line held in memory. The column rules read and fill it through this.
class SaleLine
{
public:
    virtual ~SaleLine() = default;
    virtual QVariant value(const QString &field) const = 0;
    virtual void setValue(const QString &field, const QVariant &value) = 0;

    bool isBlank(const QString &field) const;
    double number(const QString &field) const;
};

class RowSetLine : public SaleLine
{
public:
    explicit RowSetLine(RowSet &rows) : m_rows(rows) {}
    QVariant value(const QString &field) const override;
    void setValue(const QString &field, const QVariant &value) override;

private:
    RowSet &m_rows;
};

class MapLine : public SaleLine
{
public:
    explicit MapLine(QVariantMap &fields) : m_fields(fields) {}
    QVariant value(const QString &field) const override { return m_fields.value(field); }
    void setValue(const QString &field, const QVariant &value) override
    {
        m_fields.insert(field, value);
    }

private:
    QVariantMap &m_fields;
};
