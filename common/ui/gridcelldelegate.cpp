/*
 * Builds and manages cell editors for the grids, choosing each by the field name the model gives
 * for the column under GridFieldRole. A field with choices gets an editable combo; a numeric field
 * gets a line edit checked by a NumberValidator; any other field gets the base editor with a
 * length limit and a date mask where the field-keyed tables ask for them. setModelData normalizes
 * and filters the text before writing it, and updateEditorGeometry widens number editors.
 * eventFilter screens paste and minus keys, and makes Enter, Tab and, in some windows, Esc commit
 * and close the editor; Enter and Tab also emit enterPressed so the grid can move.
 */
#include "gridcelldelegate.h"

#include "figuretext.h"
#include "gridcelltext.h"
#include "money.h"
#include "prompter.h"
#include "workingdates.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>

GridCellDelegate::GridCellDelegate(QTableView *view) : GridColumnStyleDelegate(view) {}

QString GridCellDelegate::fieldOf(const QModelIndex &index)
{
    // The field is read from the column's header data, so every row of a column gets the same kind
    // of editor.
    return index.model()->headerData(index.column(), Qt::Horizontal, GridFieldRole).toString();
}

void GridCellDelegate::commitOpenEditor(QTableView *view)
{
    // Only the current cell's editor is committed; when none is open, nothing is emitted. The pair
    // of signals is the same one the key handling emits: write the data, then close.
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
    // Choices are checked before numbers, so a field in both tables gets a combo.
    if (m_choices.contains(field)) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->addItems(m_choices.value(field));
        if (m_lengths.contains(field))
            combo->lineEdit()->setMaxLength(m_lengths.value(field));
        return combo;
    }
    if (m_numeric.contains(field)) {
        auto *line = new QLineEdit(parent);
        // The validator is parented to the line edit, so it is deleted with it.
        line->setValidator(new NumberValidator(m_numeric.value(field), line));
        // Pasting goes through the keys, where a text that is no number is refused aloud.
        line->setContextMenuPolicy(Qt::NoContextMenu);
        line->setAcceptDrops(false);
        // The property marks the editor for pasteAllowed, minusAllowed and updateEditorGeometry.
        line->setProperty("numberCell", true);
        return line;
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
        // Trimmed, so padding in the stored text does not reach the combo's text.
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
    // Only combo and line edit text is handled here; any other editor is left to the base
    // delegate.
    if (auto *combo = qobject_cast<QComboBox *>(editor))
        text = combo->currentText();
    else if (auto *line = qobject_cast<QLineEdit *>(editor))
        text = line->text();
    else
        return GridColumnStyleDelegate::setModelData(editor, model, index);
    const QString field = fieldOf(index);
    QVariant value = text;
    if (m_numeric.contains(field)) {
        // After the digits are normalized, the Arabic decimal separator becomes '.', and Arabic
        // thousands separators and commas are dropped, so "1,250.5" becomes "1250.5".
        text = normalizeDigits(text.trimmed())
                   .replace(QChar(0x066B), QLatin1Char('.'))
                   .remove(QChar(0x066C))
                   .remove(QLatin1Char(','));
        // What is no number is not written: the cell keeps its value.
        if (!text.isEmpty() && !Money::parse(text))
            return;
        // An emptied number cell is written as a null value.
        value = text.isEmpty() ? QVariant() : QVariant(text);
    } else if (!m_dates.contains(field) && text.trimmed().isEmpty()) {
        value = QVariant(); // an emptied cell is no value, so the rules see it as missing
    }
    // An editor closed without a change leaves the line alone (no edit is begun).
    const QVariant old = model->data(index, Qt::EditRole);
    // The comparison uses nullness and trimmed text, so "5 " written over "5" counts as unchanged.
    if (old.isNull() == value.isNull() && old.toString().trimmed() == value.toString().trimmed())
        return;
    model->setData(index, value, Qt::EditRole);
}

void GridCellDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                            const QModelIndex &index) const
{
    GridColumnStyleDelegate::updateEditorGeometry(editor, option, index);
    auto *line = qobject_cast<QLineEdit *>(editor);
    // Number columns read left-aligned in these right-to-left grids.
    const bool number =
        line && (line->property("numberCell").toBool() ||
                 (index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask) ==
                     Qt::AlignLeft);
    if (!number)
        return;
    const QMargins margins = line->textMargins() + line->contentsMargins();
    // The room needed is the widest amount's advance, plus the text and contents margins on both
    // sides, plus 12 pixels.
    const int needed = line->fontMetrics().horizontalAdvance(FigureText::widestAmount()) +
                       margins.left() + margins.right() + 12;
    QRect rect = editor->geometry();
    if (rect.width() >= needed)
        return;
    // It grows over the next cells in the reading direction, inside the grid's viewport.
    const int room = editor->parentWidget() ? editor->parentWidget()->width() : needed;
    // Never wider than the viewport, and never narrower than the cell already gives.
    const int width = qMin(needed, qMax(rect.width(), room));
    // Right to left, the editor grows leftward by moving its left edge, held at 0; if that clamp
    // left it short, the width is set, which extends it to the right.
    if (option.direction == Qt::RightToLeft)
        rect.setLeft(qMax(0, rect.right() + 1 - width));
    else
        rect.setWidth(width);
    if (option.direction == Qt::RightToLeft && rect.width() < width)
        rect.setWidth(width);
    editor->setGeometry(rect);
}

bool GridCellDelegate::pasteAllowed(QObject *editor) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    if (!line || !line->property("numberCell").toBool())
        return true;
    // The clipboard text is trimmed before the check; an editor without a NumberValidator accepts
    // any paste.
    const auto *rule = qobject_cast<const NumberValidator *>(line->validator());
    const QString pasted = QGuiApplication::clipboard()->text().trimmed();
    if (!rule || rule->accepts(pasted))
        return true;
    // Without a prompter, the paste is refused silently.
    if (m_prompter)
        m_prompter->warn(GridCellText::PasteNotNumber);
    return false;
}

// A weight or count below zero is refused at the key, with a word, not silently.
bool GridCellDelegate::minusAllowed(QObject *editor) const
{
    auto *line = qobject_cast<QLineEdit *>(editor);
    const auto *rule = line ? qobject_cast<const NumberValidator *>(line->validator()) : nullptr;
    // The key passes unless the editor is a number cell whose rule forbids negatives.
    if (!rule || !line->property("numberCell").toBool() || rule->rule().negative)
        return true;
    if (m_prompter)
        m_prompter->warn(GridCellText::NoNegative);
    return false;
}

bool GridCellDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->matches(QKeySequence::Paste) && !pasteAllowed(object))
            return true;
        // Both the ASCII hyphen and the Unicode minus sign U+2212 count as a minus.
        if ((key->text() == QLatin1String("-") || key->text() == QString(QChar(0x2212))) &&
            !minusAllowed(object))
            return true;
        const int k = key->key();
        // Where Esc closes a window that asks about what was typed, the cell's text is kept
        // and the key goes on to the window.
        if (k == Qt::Key_Escape && parent() && parent()->property("escapeKeepsCell").toBool()) {
            auto *editor = qobject_cast<QWidget *>(object);
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            // Returning false lets Esc go on to the window after the editor has closed.
            return false;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab || k == Qt::Key_Backtab) {
            // Tab moves like Enter, Shift+Tab like Ctrl+Enter.
            const Qt::KeyboardModifiers mods = k == Qt::Key_Backtab ? Qt::ControlModifier
                                               : k == Qt::Key_Tab   ? Qt::NoModifier
                                                                    : key->modifiers();
            auto *editor = qobject_cast<QWidget *>(object);
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            emit enterPressed(mods);
            // Consumed, so neither the editor nor the view acts on the key, and the view makes no
            // Tab move of its own.
            return true;
        }
    }
    // Any other event goes to the base delegate's filter.
    return GridColumnStyleDelegate::eventFilter(object, event);
}
