/*
 * Freight-payment dialog for the current waybill row. It shows that row's Keraye and AnotherCost
 * above a grid of FreightPayments rows opened for its IdKamiun and DateR. showForCurrent() is the
 * entry point: prepare() reads the waybill row, exec() runs the dialog, and afterwards the shared
 * ADOTbParDar row set is requeried unless it is being edited. On each activation, FreightPayments
 * may start a first row from Keraye, and the cursor goes to the comment column. Enter moves across
 * columns, Down on the last row appends, and Escape is refused while a row is unsaved.
 */
#include "tfrmkeraye.h"

#include "freightpayments.h"
#include "gridcelldelegate.h"
#include "gridrowsync.h"
#include "prompter.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "tdm.h"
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
// These field names are shared by the delegate setup, the date-left hook and goToColumn().
const QString kDatec = QStringLiteral("Datec");
const QString kComment = QStringLiteral("Comment");
} // namespace

TFrmKeraye::TFrmKeraye(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_payments(new FreightPayments(context.dm->db(), this))
{
    setObjectName(QStringLiteral("FrmKeraye"));
    setWindowTitle(QStringLiteral("پرداخت كرايه و ساير هزينه ها"));
    setLayoutDirection(Qt::RightToLeft);
    resize(640, 380);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto *header = new QHBoxLayout;
    LabelKeraye = new QLabel(this);
    LabelKeraye->setObjectName(QStringLiteral("LabelKeraye"));
    LabelAnotherCost = new QLabel(this);
    LabelAnotherCost->setObjectName(QStringLiteral("LabelAnotherCost"));
    for (QLabel *figure : {LabelKeraye, LabelAnotherCost}) {
        figure->setFrameShape(QFrame::Panel);
        figure->setFrameShadow(QFrame::Sunken);
        figure->setMinimumWidth(130);
        figure->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
    }
    header->addWidget(new QLabel(QStringLiteral("كرايه بار"), this));
    header->addWidget(LabelKeraye);
    header->addSpacing(24);
    header->addWidget(new QLabel(QStringLiteral(" ساير هزينه ها"), this));
    header->addWidget(LabelAnotherCost);
    header->addStretch();

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setProperty("ownEnter", true);
    m_model = new RowSetModel(m_payments->rows(), this);
    using K = RowSetModel::Kind;
    m_model->setColumns({{kDatec, QStringLiteral("تاريخ"), K::Date, true},
                         {QStringLiteral("Bed"), QStringLiteral("مبلغ"), K::Money, true},
                         {QStringLiteral("HesabNo"), QStringLiteral("كد حساب"), K::Number, true},
                         {kComment, QStringLiteral("توضيحات"), K::Text, true}});
    DBGrid1->setModel(m_model);
    auto *delegate = new GridCellDelegate(DBGrid1);
    // Datec gets the date editor, Bed and HesabNo accept only numbers, and a comment is at most 50
    // characters.
    delegate->setDateField(kDatec);
    delegate->setNumeric(QStringLiteral("Bed"));
    delegate->setNumeric(QStringLiteral("HesabNo"));
    delegate->setMaxLength(kComment, 50);
    DBGrid1->setItemDelegate(delegate);
    connect(delegate, &GridCellDelegate::enterPressed, this, &TFrmKeraye::moveColumn);
    DBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::DoubleClicked);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Only the first three columns get fixed widths; the comment column stretches to fill the
    // rest.
    const int widths[] = {90, 130, 80};
    for (int c = 0; c < 3; ++c)
        DBGrid1->setColumnWidth(c, widths[c]);
    DBGrid1->installEventFilter(this);
    new GridRowSync(DBGrid1, m_payments->rows());
    // Leaving the date column of a row being typed fills a blank date.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                // This fires only on a column change out of Datec. For example, moving from Datec
                // to Bed in the same row calls dateLeft() with the working date, while moving up
                // or down within Datec does not.
                if (before.isValid() && now.column() != before.column() &&
                    m_model->columns().value(before.column()).field == kDatec)
                    m_payments->dateLeft(workingDate());
            });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ToolBar1);
    layout->addLayout(header);
    layout->addWidget(DBGrid1, 1);
    buildActions();
}

QString TFrmKeraye::workingDate() const
{
    // The context's working date text is used; when it is empty, dm's working date is used
    // instead.
    const QString date = m_context.workingDateText();
    return date.isEmpty() ? m_context.dm->workingDate() : date;
}

void TFrmKeraye::buildActions()
{
    const struct {
        const char *name;
        QString caption;
        QKeySequence key;
        void (TFrmKeraye::*run)();
    } keys[] = {
        {"ActSave", QStringLiteral("ثبت"), QKeySequence(Qt::Key_F2), &TFrmKeraye::actSave},
        {"ActCancel", QStringLiteral("انصراف"), QKeySequence(Qt::CTRL | Qt::Key_Q),
         &TFrmKeraye::actCancel},
        {"ActRefresh", QStringLiteral("بازسازي"), QKeySequence(Qt::Key_F5),
         &TFrmKeraye::actRefresh},
        {"ActDelete", QStringLiteral("حذف"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
         &TFrmKeraye::actDelete},
        {"ActExit", QStringLiteral("خروج"), QKeySequence(Qt::Key_Escape), &TFrmKeraye::reject},
    };
    for (const auto &k : keys) {
        // The lambda calls the table's member pointer on this dialog. The returned action gets the
        // caption and a toolbar button.
        QAction *a = addWindowKey(this, k.name, k.key, [this, run = k.run] { (this->*run)(); });
        a->setText(k.caption);
        ToolBar1->addAction(a);
    }
    // New has only its Insert key, with no caption or toolbar button.
    addWindowKey(this, "ActNew", QKeySequence(Qt::Key_Insert), [this] { actNew(); });
}

bool TFrmKeraye::prepare()
{
    RowSet *waybill = m_context.dm->ADOTbBarnameh;
    // Returns false when the waybill row set is closed or has no current row. Keraye is kept in
    // m_keraye so later activations can seed a first payment row.
    if (!waybill->isOpen() || waybill->currentIndex() < 0)
        return false;
    m_keraye = waybill->value(QStringLiteral("Keraye"));
    LabelKeraye->setText(Money::fromVariant(m_keraye).format());
    LabelAnotherCost->setText(waybill->money(QStringLiteral("AnotherCost")).format());
    return m_payments->openFor(waybill->value(QStringLiteral("IdKamiun")),
                               waybill->text(QStringLiteral("DateR")));
}

int TFrmKeraye::showForCurrent()
{
    // When prepare() fails, the dialog is not shown and the result is Rejected.
    if (!prepare())
        return Rejected;
    const int result = exec();
    // The shared ledger shows what was paid here.
    if (!m_context.dm->ADOTbParDar->isEditing())
        m_context.dm->ADOTbParDar->requery();
    return result;
}

void TFrmKeraye::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Payments are reloaded each time the dialog is shown.
    m_payments->requery();
}

bool TFrmKeraye::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // The base class handles the event first, and the first-row step runs only on activation with
    // the payments open.
    if (event->type() == QEvent::WindowActivate && m_payments->rows()->isOpen()) {
        m_payments->startFirstRow(Money::fromVariant(m_keraye));
        DBGrid1->setFocus(Qt::ActiveWindowFocusReason);
        goToColumn(kComment);
    }
    return handled;
}

void TFrmKeraye::goToColumn(const QString &field)
{
    const int row = m_payments->rows()->currentIndex();
    const int column = m_model->columnOf(field);
    // Does nothing when there is no current row or the field has no column.
    if (row >= 0 && column >= 0)
        DBGrid1->setCurrentIndex(m_model->index(row, column));
}

bool TFrmKeraye::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            moveColumn(key->modifiers());
            return true;
        }
        RowSet *rows = m_payments->rows();
        // A plain Down arrow on an empty grid, or on the last row, appends instead of moving. For
        // example, with 3 rows and the current row at index 2, actNew() is called.
        if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier &&
            (rows->isEmpty() || rows->currentIndex() == rows->count() - 1)) {
            actNew();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmKeraye::moveColumn(Qt::KeyboardModifiers modifiers)
{
    const QModelIndex at = DBGrid1->currentIndex();
    if (!at.isValid())
        return;
    const int last = m_model->columnCount() - 1;
    int column = at.column() + 1;
    // Enter moves to the next column. From the last column, or with Shift held, it goes back to
    // column 0, and Ctrl moves back one column, stopping at 0. For example, with 4 columns, Enter
    // in column 3 goes to 0.
    if (modifiers & Qt::ShiftModifier || at.column() == last)
        column = 0;
    else if (modifiers & Qt::ControlModifier)
        column = qMax(0, at.column() - 1);
    DBGrid1->setCurrentIndex(m_model->index(at.row(), column));
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TFrmKeraye::commitCell()
{
    GridCellDelegate::commitOpenEditor(DBGrid1);
}

void TFrmKeraye::actSave()
{
    commitCell();
    m_payments->rows()->post();
}

void TFrmKeraye::actCancel()
{
    commitCell();
    m_payments->rows()->cancel();
}

void TFrmKeraye::actRefresh()
{
    commitCell();
    // A row being typed is saved first, as moving off it would.
    if (m_payments->rows()->isEditing() && !m_payments->rows()->post())
        return;
    m_payments->requery();
}

void TFrmKeraye::actDelete()
{
    commitCell();
    // The open editor is committed before the current payment row is removed.
    m_payments->rows()->remove();
}

void TFrmKeraye::actNew()
{
    commitCell();
    RowSet *rows = m_payments->rows();
    // Appending needs an open row set; the new row starts in the date column.
    if (rows->isOpen() && rows->append())
        goToColumn(kDatec);
}

void TFrmKeraye::reject()
{
    commitCell();
    // The open cell is committed first, so a value just typed counts as unsaved and blocks closing
    // with a message.
    if (m_payments->rows()->isEditing()) {
        m_context.prompter->inform(QStringLiteral("!ابتدا اطلاعات اين رديف را ثبت كنيد"));
        return;
    }
    QDialog::reject();
}
