#include "ledgergriddelegate.h"

#include "money.h"
#include "workingdates.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLineEdit>

LedgerGridDelegate::LedgerGridDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QWidget *LedgerGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    if (!m_choices.contains(index.column()))
        return QStyledItemDelegate::createEditor(parent, option, index);
    // Editable, so a digit can be typed for a kind and resolved when the cell is left.
    auto *box = new QComboBox(parent);
    box->setEditable(true);
    box->addItems(m_choices.value(index.column()));
    return box;
}

void LedgerGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    const QString text = index.data(Qt::EditRole).toString().trimmed();
    if (auto *box = qobject_cast<QComboBox *>(editor)) {
        box->setEditText(text);
        // A key that opened the cell replaces its text, as in the other grids.
        if (box->lineEdit())
            box->lineEdit()->selectAll();
        return;
    }
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        line->setText(text);
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void LedgerGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                      const QModelIndex &index) const
{
    QString text;
    if (auto *box = qobject_cast<QComboBox *>(editor))
        text = box->currentText();
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        text = line->text();
    else
        return QStyledItemDelegate::setModelData(editor, model, index);
    text = text.trimmed();
    if (m_numeric.contains(index.column()) && !text.isEmpty()) {
        text = normalizeDigits(text).remove(QLatin1Char(','));
        // What is no number is not written: the cell keeps its value.
        if (!Money::parse(text))
            return;
    }
    // An emptied cell is no value, so the save rules see it as missing.
    const QVariant value = text.isEmpty() ? QVariant() : QVariant(text);
    if (model->data(index, Qt::EditRole).toString().trimmed() != text)
        model->setData(index, value, Qt::EditRole);
}

bool LedgerGridDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab) {
            // Tab moves like Enter here, so the last column leads back to the first.
            const Qt::KeyboardModifiers mods =
                k == Qt::Key_Backtab ? Qt::ControlModifier
                : k == Qt::Key_Tab   ? Qt::NoModifier
                                     : key->modifiers();
            auto *editor = qobject_cast<QWidget *>(object);
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit enterPressed(mods);
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}
