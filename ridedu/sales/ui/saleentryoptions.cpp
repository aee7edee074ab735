/*
 * Builds a row of four checkboxes and a combo of return columns that sit over a sales grid, and
 * emits changed whenever any of them is touched. Nothing reaches the line entry or the navigator
 * until applyTo copies the current state. applyTo sets the three load and produce flags in the
 * SaleLineEntry options, and passes the return-column switch and number to the navigator when one
 * is given.
 */
#include "saleentryoptions.h"

#include "salegridnavigator.h"
#include "salelineentry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>

SaleEntryOptions::SaleEntryOptions(bool searchLoad, int returnColumn, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    m_searchLoad = new QCheckBox(QStringLiteral("جستجوي بار"), this);
    m_autoLoad = new QCheckBox(QStringLiteral("ثبت خودکار شماره بار"), this);
    m_produceByLoad = new QCheckBox(QStringLiteral("ثبت كد ميوه مطابق بار"), this);
    m_returnColumn = new QCheckBox(QStringLiteral("ستون برگشت"), this);
    m_returnAt = new QComboBox(this);
    // The combo offers columns 5 to 14. A returnColumn outside that range matches no item, so
    // setCurrentText leaves the first entry, 5, selected.
    for (int n = 5; n <= 14; ++n)
        m_returnAt->addItem(QString::number(n));
    m_returnAt->setCurrentText(QString::number(returnColumn));
    m_searchLoad->setChecked(searchLoad);
    // Auto-fill of the load and produce-by-load always start on, whatever the caller passes. The
    // return column always starts off.
    m_autoLoad->setChecked(true);
    m_produceByLoad->setChecked(true);
    // The choices never take the cursor from the grid.
    for (QCheckBox *c : {m_searchLoad, m_autoLoad, m_produceByLoad, m_returnColumn}) {
        c->setFocusPolicy(Qt::NoFocus);
        row->addWidget(c);
        connect(c, &QCheckBox::toggled, this, &SaleEntryOptions::changed);
    }
    m_returnAt->setFocusPolicy(Qt::NoFocus);
    row->addWidget(m_returnAt);
    connect(m_returnAt, &QComboBox::currentTextChanged, this, &SaleEntryOptions::changed);
    row->addStretch();
}

void SaleEntryOptions::applyTo(SaleLineEntry &entry, SaleGridNavigator *navigator) const
{
    SaleLineEntry::Options &o = entry.options();
    o.searchLoad = m_searchLoad->isChecked();
    o.autoLoad = m_autoLoad->isChecked();
    o.produceByLoad = m_produceByLoad->isChecked();
    if (navigator)
        navigator->setReturnColumn(m_returnColumn->isChecked(), m_returnAt->currentText().toInt());
}
