#pragma once

#include "chequefonts.h"
#include "fontchooser.h"

#include <QDialog>
#include <QHash>
#include <functional>

class Prompter;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class RowSet;
struct WindowContext;

// The cheque layout editor: the distances of the six printed texts and the cheque's size for
// the current row of a cheque-book list over `CheckPrint`, the six fonts common to all cheque
// books (Check.Dbg), and a preview of one cheque placed as the printout places it.
class ChequeLayoutWindow : public QDialog
{
    Q_OBJECT
public:
    explicit ChequeLayoutWindow(const WindowContext &context, QWidget *parent = nullptr);

    // Reloads the six fonts from Check.Dbg in that folder (the DBG folder by default).
    void setDbgFolder(const QString &folder);
    void setFontChooser(FontChooser chooser) { m_chooseFont = std::move(chooser); }
    // F5 prints as the cheque printing window does; without a command it is disabled.
    void setPrintCommand(std::function<void()> print);

    // Before showing: the cheque book is the current row of `layouts` (which the editor edits
    // and, on saving, posts); `texts` are the six texts to preview, in ChequeGeometry order.
    void prepare(RowSet *layouts, const QStringList &texts);

    QLineEdit *horizontalBox(int text) const { return m_horizontal[text]; }
    QLineEdit *topBox(int text) const { return m_top[text]; }
    QPushButton *fontButton(int text) const { return m_fontButtons[text]; }
    QLabel *previewText(int text) const { return m_previewTexts[text]; }

    QLineEdit *m_layoutNameBox = nullptr;
    QComboBox *m_fieldCombo = nullptr;
    QLineEdit *m_paperWidthBox = nullptr;  // "عرض چك"
    QLineEdit *m_paperLengthBox = nullptr; // "طول چك"
    QFrame *m_chequePreview = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
    QAction *m_saveAction = nullptr;  // F2
    QAction *m_printAction = nullptr; // F5
    QAction *m_closeAction = nullptr; // Esc

public slots:
    void reject() override;

private:
    QWidget *buildDistances();
    QLineEdit *numberBox(const QString &field, QWidget *parent);
    void boxLeft(QLineEdit *box);
    void placePreview();
    void chooseFont(int text);
    void save();
    void discard();

    Prompter &m_prompter;
    RowSet *m_rows = nullptr;
    QString m_dbgFolder;
    FontChooser m_chooseFont;
    std::function<void()> m_print;
    QLineEdit *m_horizontal[6] = {};
    QLineEdit *m_top[6] = {};
    QPushButton *m_fontButtons[6] = {};
    QLabel *m_previewTexts[6] = {};
    // Millimetres last applied to the preview, by column name.
    QHash<QString, int> m_applied;
    bool m_loading = false;
};
