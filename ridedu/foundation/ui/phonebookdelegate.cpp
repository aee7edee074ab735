/*
 * Builds the editor for each phone book grid cell, chosen by the cell's field name, which is
 * looked up through the model's column list. The group field "Ridedu" gets a combo box of
 * PhoneBook::groups(), which is filled from the cell's text and written back as text. Every other
 * cell gets the default editor, and when that editor is a line edit its length is capped by the
 * width the schema gives for the field.
 */
#include "phonebookdelegate.h"

#include "phonebook.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "yearschema.h"

#include <QComboBox>
#include <QLineEdit>

// The widths are fetched once, with the argument "Tel1", and keyed by field name; createEditor
// matches those keys to columns ignoring case.
PhoneBookDelegate::PhoneBookDelegate(RowSetModel *model, QObject *parent)
    : QStyledItemDelegate(parent), m_model(model),
      m_widths(YearSchema::textWidths(QStringLiteral("Tel1")))
{
}

QWidget *PhoneBookDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                         const QModelIndex &index) const
{
    // For a column outside the list, value() gives a default column whose field is empty.
    const QString field = m_model->columns().value(index.column()).field;
    if (field.compare(QLatin1String("Ridedu"), Qt::CaseInsensitive) == 0) {
        auto *box = new QComboBox(parent);
        box->addItems(PhoneBook::groups());
        return box;
    }
    QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        // The keys are scanned one by one because names compare ignoring case; if several keys
        // match, the last one visited sets the cap.
        for (auto it = m_widths.cbegin(); it != m_widths.cend(); ++it) {
            if (it.key().compare(field, Qt::CaseInsensitive) == 0)
                edit->setMaxLength(it.value());
        }
    }
    return w;
}

void PhoneBookDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        // findText gives -1 when the cell holds no listed group, and qMax turns that into 0, so
        // such a cell shows the first group.
        box->setCurrentIndex(qMax(0, box->findText(index.data(Qt::EditRole).toString())));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void PhoneBookDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                     const QModelIndex &index) const
{
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        model->setData(index, box->currentText());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}
