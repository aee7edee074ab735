#pragma once

#include <QObject>
#include <QString>

// The working date typed at login and changed with F12: the one place every window reads it.
class WorkingDate : public QObject
{
    Q_OBJECT
public:
    explicit WorkingDate(QObject *parent = nullptr) : QObject(parent) {}
    QString text() const { return m_text; }
    void set(const QString &text)
    {
        if (text == m_text)
            return;
        m_text = text;
        emit changed(m_text);
    }

signals:
    void changed(const QString &text);

private:
    QString m_text;
};
