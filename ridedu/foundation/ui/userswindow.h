#pragma once

#include <QDialog>

class Prompter;
class QAction;
class QCheckBox;
class QLineEdit;
class QToolBar;
class RowSet;
struct WindowContext;

// The users window: who may log in and which users are restricted, over the shared row set of
// `Pas`. The password box never shows a stored password; what is typed there replaces it.
class UsersWindow : public QDialog
{
    Q_OBJECT
public:
    explicit UsersWindow(const WindowContext &context, QWidget *parent = nullptr);

    // The `Pas` Id of the user who logged in: their row is made current at each activation,
    // and a restricted user sees only that row.
    void setCurrentUserId(int id) { m_currentUserId = id; }
    bool restrictedView() const { return m_restricted; }

    QLineEdit *m_nameBox = nullptr;
    QLineEdit *m_passwordBox = nullptr;
    QCheckBox *m_canEditCheck = nullptr;
    QToolBar *m_toolBar = nullptr;  // new, save, cancel, previous, next
    QToolBar *m_closeBar = nullptr; // close
    QAction *m_newAction = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_cancelAction = nullptr;
    QAction *m_priorAction = nullptr;
    QAction *m_nextAction = nullptr;
    QAction *m_closeAction = nullptr;
    QAction *m_restrictAction = nullptr; // F5

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void buildUi();
    void loadBoxes();
    void startEdit();
    bool saveRow();
    void newRow();
    void cancelRow();
    void step(bool forward);
    void flipRestricted();
    void showCurrentUser();
    void applyRestriction();

    RowSet *m_pas;
    Prompter &m_prompter;
    int m_currentUserId = 0;
    bool m_restricted = true; // until the current user's row says otherwise
    bool m_loading = false;
};
