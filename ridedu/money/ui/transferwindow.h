#pragma once

#include "cashpagepickers.h"
#include "money.h"
#include "transfers.h"
#include "windowcontext.h"

#include <QDialog>
#include <functional>
#include <optional>

class DateEdit;
class QGridLayout;
class QLineEdit;
class QPushButton;

// What the two transfer windows share: a date and an amount typed first, code boxes that show
// the name of what they name, and the store that checks, asks once and writes the pair whole.
class TransferWindow : public QDialog
{
    Q_OBJECT
public:
    // Fresh boxes with the cursor on the date, shown modally.
    void openNew();
    // Checks, asks and writes; the window closes after a write, failed or not.
    void store();

    // The account and person pickers; tests put prepared answers in their place.
    CashPagePickers pickers;

    DateEdit *m_dateBox = nullptr;
    QLineEdit *m_amountBox = nullptr;
    QPushButton *m_storeButton = nullptr;

protected:
    TransferWindow(const WindowContext &context, const QString &title, QWidget *parent);

    struct CodeBox {
        QLineEdit *code = nullptr;
        QLineEdit *name = nullptr; // read-only
        int value() const;
    };
    // A code box and the name beside it. Leaving it empty opens `pick`; a typed code that `name`
    // cannot find shows `unknown`, and is cleared when `clearUnknown`.
    CodeBox addCodeBox(int digits, std::function<std::optional<QString>(int)> name,
                       std::function<std::optional<int>()> pick, const QString &unknown,
                       bool clearUnknown);
    QLineEdit *addTextBox(int maxLength);
    // One caption and its box, with what stands beside it, on the next row of the grid.
    void addRow(QGridLayout *grid, const QString &caption, QWidget *box, QWidget *beside = nullptr);
    // Enter and Tab go through the boxes in this order, whatever the layout made of it.
    void setEntryOrder(const QList<QWidget *> &boxes);
    // Lays the boxes out under their captions and adds the buttons; call once, boxes in order.
    void finish(QGridLayout *boxes);

    virtual void clearBoxes() = 0;
    virtual Transfers::Refusal check() const = 0;
    virtual bool write() = 0;
    virtual QString questionTitle() const = 0;
    // The code box a refusal names; the date and amount are the base's.
    virtual QWidget *codeBoxFor(Transfers::Box box) const = 0;

    QString date() const;
    std::optional<Money> amount() const;

    WindowContext m_context;

private:
    QWidget *boxFor(Transfers::Box box) const;
    void codeLeft(CodeBox box, const std::function<std::optional<QString>(int)> &name,
                  const std::function<std::optional<int>()> &pick, const QString &unknown,
                  bool clearUnknown);
};
