/*
 * Lists driver names and reports the one highlighted when the dialog is accepted.
 */
#include "driverpicker.h"

#include <QListWidget>
#include <QVBoxLayout>

DriverPicker::DriverPicker(const QStringList &names, const QString &title, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListDrivers"));
    m_list->addItems(names);
    // The first name starts highlighted, so Enter alone picks it.
    m_list->setCurrentRow(0);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    // Enter or a double click chooses; Esc closes without a choice.
    connect(m_list, &QListWidget::itemActivated, this, &QDialog::accept);
    resize(260, 320);
}

QString DriverPicker::chosen() const
{
    // Empty when the list has no items.
    return m_list->currentItem() ? m_list->currentItem()->text() : QString();
}
