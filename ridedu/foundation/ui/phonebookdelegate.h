#pragma once

#include <QHash>
#include <QStyledItemDelegate>

class RowSetModel;

// Cells of the phone book grid: a text cell takes no more than its column holds, and the
// group cell offers the four groups.
class PhoneBookDelegate : public QStyledItemDelegate
{
public:
    PhoneBookDelegate(RowSetModel *model, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    RowSetModel *m_model;
    QHash<QString, int> m_widths;
};
