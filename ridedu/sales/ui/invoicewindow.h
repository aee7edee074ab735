#pragma once

#include "invoicedraft.h"
#include "salelineentry.h"
#include "windowcontext.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <memory>

class DateEdit;
class FiguresPanel;
class InvoiceLinesModel;
class QCheckBox;
class SaleEntryOptions;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class SaleGridNavigator;

// The sales-invoice window "ثبت فاکتور فروش": one buyer's purchase of several produces from
// several loads as one numbered invoice. The header (buyer, date, remark) is stamped on every
// line; the lines are held in memory while they are typed, each checked by the scale register's
// rules when it is finished, and the whole invoice is written in one short transaction when it
// is saved (F2, F5, the save-and-close button, Esc, or a move to another number). The cancel
// button discards it.
class InvoiceWindow : public QDialog
{
    Q_OBJECT
public:
    explicit InvoiceWindow(const WindowContext &context, QWidget *parent = nullptr);
    ~InvoiceWindow() override;

    // Prepares a new invoice, as the main menu opens the window.
    void startNew();

    // "Waybills"; "Exit" ends the program after the invoice is dropped.
    void setAction(const QString &id, std::function<void()> run);
    void setLoadPicker(std::function<QVariant()> pick);
    void setBuyerPicker(std::function<std::pair<QVariant, QString>()> pick);
    void setProducePicker(std::function<std::pair<QVariant, QString>()> pick);

    QAction *action(const QString &objectName) const;
    const InvoiceDraft &draft() const { return m_draft; }
    SaleLineEntry &entry() { return *m_entry; }
    int nextFree() const { return m_nextFree; }

    QLineEdit *m_numberBox = nullptr;
    QLineEdit *m_buyerBox = nullptr;
    QLabel *m_nameLabel = nullptr;
    DateEdit *m_dateBox = nullptr;
    QLineEdit *m_remarkBox = nullptr;
    QTableView *m_grid = nullptr;
    SaleEntryOptions *m_options = nullptr;
    QPushButton *m_saveContinueButton = nullptr;
    QPushButton *m_savePrintButton = nullptr;
    QPushButton *m_saveCloseButton = nullptr;
    QPushButton *m_cancelButton = nullptr;

public slots:
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildHeader(QWidget *box);
    void buildGrid();
    void buildButtons(QWidget *box);
    void buildActions();
    void optionsChanged();
    void updateTotals();
    void commitCell();

    // Header boxes, when left; false keeps the cursor in the box.
    bool numberLeft();
    bool buyerLeft();
    bool dateLeft();
    void showNumber(int number);
    void toNewLine();

    // The line being typed: checked by the save rules, nothing kept in the database.
    bool finishLine(bool saving = false);
    bool appendLine();
    // Nothing typed in it beyond what a new line starts with.
    bool isFresh(const QVariantMap &fields) const;
    // Writes the whole invoice; false leaves everything on screen.
    bool store();
    bool storeIfChanged();
    void print(int number);

    void actSaveContinue();
    void actSavePrint();
    void actSaveClose();
    void actAbandon();
    void actPickLoad();
    void actPriorNumber();
    void actNextNumber();
    void actFirstLine();
    void actLastLine();
    void actNew();
    void actDelete();
    void actCancelLine();
    void actRefresh();
    void actBalance();
    void actCalculator();

    WindowContext m_context;
    InvoiceDraft m_draft;
    std::unique_ptr<SaleLineEntry> m_entry;
    InvoiceLinesModel *m_model = nullptr;
    SaleGridNavigator *m_navigator = nullptr;
    int m_nextFree = 1;
    int m_shownNumber = 1;
    bool m_closing = false;
    QVariantMap m_freshFields; // what the last new line started with
    FiguresPanel *m_totals = nullptr;
    QHash<QString, std::function<void()>> m_runs;
    std::function<QVariant()> m_pickLoad;
    std::function<std::pair<QVariant, QString>()> m_pickBuyer;
    std::function<std::pair<QVariant, QString>()> m_pickProduce;
};
