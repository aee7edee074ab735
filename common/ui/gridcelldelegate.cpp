#include "gridcelldelegate.h"

#include "money.h"
#include "workingdates.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

GridCellDelegate::GridCellDelegate(QTableView *view) : GridColumnStyleDelegate(view) {}

QString GridCellDelegate::fieldOf(const QModelIndex &index)
{
    return index.model()->headerData(index.column(), Qt::Horizontal, GridFieldRole).toString();
}

void GridCellDelegate::commitOpenEditor(QTableView *view)
{
    if (QWidget *editor = view->indexWidget(view->currentIndex())) {
        QAbstractItemDelegate *delegate = view->itemDelegate();
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

QWidget *GridCellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    const QString field = fieldOf(index);
    if (m_choices.contains(field)) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->addItems(m_choices.value(field));
        if (m_lengths.contains(field))
            combo->lineEdit()->setMaxLength(m_lengths.value(field));
        return combo;
    }
    QWidget *editor = GridColumnStyleDelegate::createEditor(parent, option, index);
    if (auto *line = qobject_cast<QLineEdit *>(editor)) {
        if (m_lengths.contains(field))
            line->setMaxLength(m_lengths.value(field));
        if (m_dates.contains(field))
            line->setInputMask(QStringLiteral("##/##/##"));
    }
    return editor;
}

void GridCellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        combo->setEditText(index.data(Qt::EditRole).toString().trimmed());
        // A key that opened the cell replaces its text, as in a plain cell.
        if (combo->lineEdit())
            combo->lineEdit()->selectAll();
        return;
    }
    GridColumnStyleDelegate::setEditorData(editor, index);
}

void GridCellDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                    const QModelIndex &index) const
{
    QString text;
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        text = combo->currentText();
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        text = line->text();
    else
        return GridColumnStyleDelegate::setModelData(editor, model, index);
    const QString field = fieldOf(index);
    QVariant value = text;
    if (m_numeric.contains(field)) {
        text = normalizeDigits(text.trimmed()).remove(QLatin1Char(','));
        // What is no number is not written: the cell keeps its value.
        if (!text.isEmpty() && !Money::parse(text))
            return;
        value = text.isEmpty() ? QVariant() : QVariant(text);
    } else if (!m_dates.contains(field) && text.trimmed().isEmpty()) {
        value = QVariant(); // an emptied cell is no value, so the rules see it as missing
    }
    // An editor closed without a change leaves the line alone (no edit is begun).
    const QVariant old = model->data(index, Qt::EditRole);
    if (old.isNull() == value.isNull() && old.toString().trimmed() == value.toString().trimmed())
        return;
    model->setData(index, value, Qt::EditRole);
}

bool GridCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int k = key->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab) {
            // Tab moves like Enter, Shift+Tab like Ctrl+Enter.
            const Qt::KeyboardModifiers mods = k == Qt::Key_Backtab ? Qt::ControlModifier
                                               : k == Qt::Key_Tab   ? Qt::NoModifier
                                                                    : key->modifiers();
            auto *editor = qobject_cast<QWidget *>(object);
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit enterPressed(mods);
            return true;
        }
    }
    return GridColumnStyleDelegate::eventFilter(object, event);
}
