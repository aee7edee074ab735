/*
 * Shows and records the cash paid out for the freight and other costs of the current waybill, in a
 * keyboard-driven grid of payment rows held by FreightPayments. prepare() reads the current
 * waybill of the booth's register, fills the two header figures and opens the payment rows for its
 * IdKamiun and DateR. showForCurrent() runs prepare() and exec(), then requeries the shared
 * ledger. Enter in the grid moves between columns through moveColumn(), both from the event filter
 * and from the delegate's enterPressed signal, and Down on the last row appends a row. Every
 * toolbar action first commits an open cell editor, so the row set sees what was typed.
 */
#include "freightwindow.h"

#include "boothdata.h"
#include "columnfit.h"
#include "freightpayments.h"
#include "gridcelldelegate.h"
#include "gridrowsync.h"
#include "prompter.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "windowkeys.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{
// Fields the window refers to by name: the date column, whose leaving fills a blank date, and the
// comment column, where the cursor lands when the window is activated.
const QString kDatec = QStringLiteral("Datec");
const QString kComment = QStringLiteral("Comment");
} // namespace

// The payments object is parented to the window, so it lives as long as the window does. Its rows
// feed the model, the delegate and GridRowSync below.
FreightWindow::FreightWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context),
      m_payments(new FreightPayments(context.booth->db(), this))
{
    setObjectName(QStringLiteral("FreightWindow"));
    setWindowTitle(QStringLiteral("پرداخت كرايه و ساير هزينه ها"));
    setLayoutDirection(Qt::RightToLeft);
    resize(640, 380);
    m_payments->rows()->setPrompter(context.prompter);

    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto *header = new QHBoxLayout;
    m_freightLabel = new QLabel(this);
    m_freightLabel->setObjectName(QStringLiteral("freightLabel"));
    m_otherCostsLabel = new QLabel(this);
    m_otherCostsLabel->setObjectName(QStringLiteral("otherCostsLabel"));
    for (QLabel *figure : {m_freightLabel, m_otherCostsLabel}) {
        figure->setFrameShape(QFrame::Panel);
        figure->setFrameShadow(QFrame::Sunken);
        figure->setMinimumWidth(130);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
    }
    header->addWidget(new QLabel(QStringLiteral("كرايه بار"), this));
    header->addWidget(m_freightLabel);
    header->addSpacing(24);
    header->addWidget(new QLabel(QStringLiteral(" ساير هزينه ها"), this));
    header->addWidget(m_otherCostsLabel);
    header->addStretch();

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setProperty("ownEnter", true);
    m_model = new RowSetModel(m_payments->rows(), this);
    using K = RowSetModel::Kind;
    // Four columns in this order. moveColumn counts positions 0 to 3 from them, so adding a column
    // changes where Enter wraps.
    m_model->setColumns({{kDatec, QStringLiteral("تاريخ"), K::Date, true},
                         {QStringLiteral("Bed"), QStringLiteral("مبلغ"), K::Money, true},
                         {QStringLiteral("HesabNo"), QStringLiteral("كد حساب"), K::Number, true},
                         {kComment, QStringLiteral("توضيحات"), K::Text, true}});
    m_grid->setModel(m_model);
    ColumnFit::install(m_grid);
    auto *delegate = new GridCellDelegate(m_grid);
    delegate->setDateField(kDatec);
    delegate->setNumeric(QStringLiteral("Bed"));
    delegate->setNumeric(QStringLiteral("HesabNo"));
    delegate->setPrompter(m_context.prompter);
    delegate->setMaxLength(kComment, 50);
    m_grid->setItemDelegate(delegate);
    // Enter pressed inside an open editor reaches moveColumn through the delegate, while Enter on
    // a cell with no editor comes through eventFilter; both give the same move.
    connect(delegate, &GridCellDelegate::enterPressed, this, &FreightWindow::moveColumn);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::DoubleClicked);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Only the first three columns get a width; the comment column takes what is left through the
    // stretched last section.
    const int widths[] = {90, 130, 80};
    for (int c = 0; c < 3; ++c)
        m_grid->setColumnWidth(c, widths[c]);
    m_grid->installEventFilter(this);
    new GridRowSync(m_grid, m_payments->rows());
    // Leaving the date column of a row being typed fills a blank date.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                // Any move out of the Datec column counts, to whatever column and by key or mouse.
                // A move between rows within the same column does not.
                if (before.isValid() && now.column() != before.column() &&
                    m_model->columns().value(before.column()).field == kDatec)
                    m_payments->dateLeft(workingDate());
            });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_toolBar);
    layout->addLayout(header);
    layout->addWidget(m_grid, 1);
    buildActions();
}

// The context's working date text wins; when it is empty, the booth's own working date is used.
QString FreightWindow::workingDate() const
{
    const QString date = m_context.workingDateText();
    return date.isEmpty() ? m_context.booth->workingDate() : date;
}

void FreightWindow::buildActions()
{
    // Each entry becomes a window shortcut and a toolbar button with its caption. ActNew is added
    // after the loop, so Insert works but has no button.
    const struct {
        const char *name;
        QString caption;
        QKeySequence key;
        void (FreightWindow::*run)();
    } keys[] = {
        {"ActSave", QStringLiteral("ثبت"), QKeySequence(Qt::Key_F2), &FreightWindow::actSave},
        {"ActCancel", QStringLiteral("انصراف"), QKeySequence(Qt::CTRL | Qt::Key_Q),
         &FreightWindow::actCancel},
        {"ActRefresh", QStringLiteral("بازسازي"), QKeySequence(Qt::Key_F5),
         &FreightWindow::actRefresh},
        {"ActDelete", QStringLiteral("حذف"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
         &FreightWindow::actDelete},
        {"ActExit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape), &FreightWindow::reject},
    };
    for (const auto &k : keys) {
        // run is captured by value for each entry, so each lambda calls its own member.
        QAction *a = addWindowKey(this, k.name, k.key, [this, run = k.run] { (this->*run)(); });
        a->setText(k.caption);
        m_toolBar->addAction(a);
    }
    addWindowKey(this, "ActNew", QKeySequence(Qt::Key_Insert), [this] { actNew(); });
}

// Fails without touching the labels when the register is closed or has no current row. m_keraye
// keeps the raw value so that event() can later pass it to startFirstRow; the result is that of
// openFor.
bool FreightWindow::prepare()
{
    RowSet *waybill = m_context.booth->waybills;
    if (!waybill->isOpen() || waybill->currentIndex() < 0)
        return false;
    m_keraye = waybill->value(QStringLiteral("Keraye"));
    m_freightLabel->setText(Money::fromVariant(m_keraye).format());
    m_otherCostsLabel->setText(waybill->money(QStringLiteral("AnotherCost")).format());
    return m_payments->openFor(waybill->value(QStringLiteral("IdKamiun")),
                               waybill->text(QStringLiteral("DateR")));
}

int FreightWindow::showForCurrent()
{
    // When prepare() fails, Rejected is returned without the window ever being shown.
    if (!prepare())
        return Rejected;
    const int result = exec();
    // The shared ledger shows what was paid here.
    if (!m_context.booth->ledger->isEditing())
        m_context.booth->ledger->requery();
    return result;
}

void FreightWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Rows are read again on every show, not only when prepare() opened them.
    m_payments->requery();
}

bool FreightWindow::event(QEvent *event)
{
    // The base class handles the event first and its verdict is returned; the code below only adds
    // work.
    const bool handled = QDialog::event(event);
    // WindowActivate arrives each time the window becomes active again, not only on the first
    // show, so startFirstRow and the jump to Comment run on every activation.
    if (event->type() == QEvent::WindowActivate && m_payments->rows()->isOpen()) {
        m_payments->startFirstRow(Money::fromVariant(m_keraye));
        m_grid->setFocus(Qt::ActiveWindowFocusReason);
        goToColumn(kComment);
    }
    return handled;
}

void FreightWindow::goToColumn(const QString &field)
{
    const int row = m_payments->rows()->currentIndex();
    const int column = m_model->columnOf(field);
    // Does nothing when there is no current row or when the field is not among the model's
    // columns.
    if (row >= 0 && column >= 0)
        m_grid->setCurrentIndex(m_model->index(row, column));
}

bool FreightWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Only keys delivered to the grid itself pass through here; a key typed into an open editor
    // goes to the editor instead.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            moveColumn(key->modifiers());
            // Returning true keeps QTableView from acting on Enter itself.
            return true;
        }
        RowSet *rows = m_payments->rows();
        // Plain Down on an empty grid or on the last row appends instead of stopping. With any
        // modifier, or on an earlier row, the grid moves as usual.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier &&
            (rows->isEmpty() || rows->currentIndex() == rows->count() - 1)) {
            actNew();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Example with the four columns (last = 3): at column 1 with no modifier the cursor goes to 2, and
// at column 3 it wraps to 0. Shift goes to 0 from anywhere; Ctrl at 2 goes to 1 and at 0 stays at
// 0. The last-column test comes before Ctrl, so Ctrl at 3 gives 0. Alt is not tested, so Alt+Enter
// moves like plain Enter.
void FreightWindow::moveColumn(Qt::KeyboardModifiers modifiers)
{
    const QModelIndex at = m_grid->currentIndex();
    if (!at.isValid())
        return;
    const int last = m_model->columnCount() - 1;
    int column = at.column() + 1;
    if (modifiers & Qt::ShiftModifier || at.column() == last)
        column = 0;
    else if (modifiers & Qt::ControlModifier)
        column = qMax(0, at.column() - 1);
    m_grid->setCurrentIndex(m_model->index(at.row(), column));
    // Focus goes back to the grid, away from any editor that sent the key.
    m_grid->setFocus(Qt::OtherFocusReason);
}

void FreightWindow::commitCell()
{
    // Writes an open cell editor into the model, so the action that follows works on the text as
    // typed.
    GridCellDelegate::commitOpenEditor(m_grid);
}

void FreightWindow::actSave()
{
    commitCell();
    m_payments->rows()->post();
}

void FreightWindow::actCancel()
{
    commitCell();
    m_payments->rows()->cancel();
}

void FreightWindow::actRefresh()
{
    commitCell();
    // A row being typed is saved first, as moving off it would.
    if (m_payments->rows()->isEditing() && !m_payments->rows()->post())
        return;
    m_payments->requery();
}

void FreightWindow::actDelete()
{
    commitCell();
    m_payments->rows()->remove();
}

void FreightWindow::actNew()
{
    commitCell();
    RowSet *rows = m_payments->rows();
    // Nothing happens on a closed row set or when append refuses; a new row starts at the date
    // column.
    if (rows->isOpen() && rows->append())
        goToColumn(kDatec);
}

void FreightWindow::reject()
{
    commitCell();
    // Escape reaches this method through ActExit. While a row is still being typed, the window
    // stays open after the message.
    if (m_payments->rows()->isEditing()) {
        m_context.prompter->inform(QStringLiteral("!ابتدا اطلاعات اين رديف را ثبت كنيد"));
        return;
    }
    QDialog::reject();
}
