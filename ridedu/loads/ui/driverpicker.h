#pragma once

#include <QDialog>

class QListWidget;

// The list of drivers already written on waybills, to choose one by keyboard.
class DriverPicker : public QDialog
{
    Q_OBJECT
public:
    DriverPicker(const QStringList &names, const QString &title, QWidget *parent = nullptr);
    QString chosen() const;
    QListWidget *list() const { return m_list; }

private:
    QListWidget *m_list;
};
