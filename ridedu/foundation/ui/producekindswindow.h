#pragma once

#include "windowcontext.h"

#include <QDialog>

class ColumnSearch;
class ProduceKindRules;
class QStatusBar;
class QTableView;
class QToolBar;
class RowSet;
class RowSetModel;

// The produce kinds: an editable list that is also the kinds picker of the other windows.
// Enter on a row picks it (result 12, the kind stays current in BoothData::produceKinds); Esc
// closes without picking (result 14).
class ProduceKindsWindow : public QDialog
{
    Q_OBJECT
public:
    enum Result { Picked = 12, Closed = 14 };

    explicit ProduceKindsWindow(const WindowContext &context, QWidget *parent = nullptr);

    QTableView *m_grid = nullptr;
    QToolBar *m_toolBar = nullptr;
    QStatusBar *m_statusBar = nullptr;
    ColumnSearch *search() const { return m_search; }

public slots:
    void done(int result) override;
    void reject() override { done(Closed); }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void buildActions();
    int nameColumn() const;
    void moveToNextColumn();
    void enterPressed();
    void searchOpened(int column);
    void searched(int column, const QString &text, QChar lastTyped);
    void reopenFull();

    void ActNew();
    void ActSave();
    void ActCancel();
    void ActRefresh();
    void ActEdit();
    void ActSearch();
    void ActFirst();
    void ActLast();
    void ActPrior();
    void ActNext();

    WindowContext m_context;
    RowSet *m_rows;
    ProduceKindRules *m_rules;
    RowSetModel *m_model = nullptr;
    ColumnSearch *m_search = nullptr;
};
