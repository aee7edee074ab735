/*
 * Lets the cashier mark issued and received cheques, due by a chosen date, as collected, and
 * stores all the marks together when the window is left. Each tab has its own RowSet, MarkedModel
 * and table, and both models share m_marks. A marked row is therefore drawn with the state and
 * collection date it will get before anything is written. Toggling a row records the cheque id
 * with its list and date in m_marks, and its cheque number in m_numbers. When storing, cheques
 * reported as changed elsewhere are matched back by number and dropped. prepare resets the marks,
 * the dates and both lists before exec.
 */
#include "chequecollectionwindow.h"

#include "boothdata.h"
#include "collectiondatedialog.h"
#include "columnfit.h"
#include "columnsearch.h"
#include "dateedit.h"
#include "gridlayoutstore.h"
#include "gridrowsync.h"
#include "prompter.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "vocabulary.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QCheckBox>
#include <QColor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace
{
// These are field names looked up in the row sets. Auto holds the cheque id that the marks are
// keyed on.
const QString kAuto = QStringLiteral("Auto");
const QString kCheckNo = QStringLiteral("CheckNo");
const QString kPass = QStringLiteral("Pass");
const QString kDateVosol = QStringLiteral("DateVosol");
const QString kStoreQuestion = QStringLiteral("آيا مايليد تغييرات ثبت گردد؟");
const QString kChangedElsewhere =
    QStringLiteral("!اين چك ها در اين فاصله تغيير كرده اند و هيچ تغييري ثبت نشد: ");

// A marked row shows the state and date it will be stored with, in the marked colours.
class MarkedModel : public RowSetModel
{
public:
    // m_marks refers to the window's marks and is not a copy, so a toggle shows at the next
    // repaint. The model must not outlive the window.
    MarkedModel(RowSet *rows, const ChequeCollection::Marks &marks, QObject *parent)
        : RowSetModel(rows, parent), m_marks(marks)
    {
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const qint64 cheque = rowSet()->valueAt(index.row(), kAuto).toLongLong();
        // Only marked cheques differ here. Every other role and every unmarked row falls through
        // to the base model.
        if (index.isValid() && m_marks.isMarked(cheque)) {
            if (role == Qt::BackgroundRole)
                return QColor(60, 175, 196);
            if (role == Qt::ForegroundRole)
                return QColor(Qt::red);
            const QString field = columns().value(index.column()).field;
            // The Pass and DateVosol cells show what the mark will store, for example the date
            // chosen in the dialog, instead of the stored values.
            if (role == Qt::DisplayRole && field == kPass)
                return Vocab::Pass::Cleared;
            if (role == Qt::DisplayRole && field == kDateVosol)
                return m_marks.dateOf(cheque);
        }
        return RowSetModel::data(index, role);
    }
    // Marks change outside the model's data, so the whole row is reported as changed to repaint
    // its colours and its two shown cells.
    void rowRedrawn(int row) { emit dataChanged(index(row, 0), index(row, columnCount() - 1)); }

private:
    const ChequeCollection::Marks &m_marks;
};
} // namespace

ChequeCollectionWindow::ChequeCollectionWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("ChequeCollectionWindow"));
    setWindowTitle(QStringLiteral("پنجره وصول چك ها"));
    setLayoutDirection(Qt::RightToLeft);
    resize(1300, 620); // every column the cashier reads, inside a 1366×768 screen

    // Tab 0 holds issued cheques and tab 1 received ones. shown() indexes m_tabs by the tab
    // widget's current index, so this order must match the addTab order below.
    m_tabs[0].list = List::Issued;
    m_tabs[1].list = List::Received;
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->addTab(buildTab(m_tabs[0], QStringLiteral("جمع چك هاي پرداختي----->")),
                        QStringLiteral("چك هاي پرداختي"));
    m_tabWidget->addTab(buildTab(m_tabs[1], QStringLiteral("جمع چك هاي دريافتي----->")),
                        QStringLiteral("چك هاي دريافتي"));
    // Each search box belongs to one grid, so switching tabs closes both of them.
    connect(m_tabWidget, &QTabWidget::currentChanged, this, [this] {
        for (Tab &tab : m_tabs)
            tab.search->close();
    });

    m_dueBox = new DateEdit(this);
    m_dueBox->setObjectName(QStringLiteral("dueBox"));
    // Leaving the due date reads both lists again for the new date.
    connect(m_dueBox, &DateEdit::dateLeft, this, &ChequeCollectionWindow::dueDateLeft);
    m_dayLabel = new QLabel(this);
    m_byWorkingDate = new QCheckBox(QStringLiteral("ثبت تاريخ وصول بر اساس تاريخ روز"), this);
    m_byChequeDate = new QCheckBox(QStringLiteral("ثبت خودکار تاريخ وصول بر اساس تاريخ چک"), this);
    // boxTicked makes the two boxes exclude each other and shows the mark-all button only while
    // one of them is ticked.
    for (QCheckBox *box : {m_byWorkingDate, m_byChequeDate})
        connect(box, &QCheckBox::clicked, this, [this, box] { boxTicked(box); });
    m_markAllButton = new QPushButton(QStringLiteral("وصول/عدم وصول همه چک ها"), this);
    m_markAllButton->hide();
    m_markButton = new QPushButton(QStringLiteral("وصولي"), this);
    m_markButton->setToolTip(QStringLiteral("فعال و غير فعال كردن رديف مورد نظر"));
    auto *searchButton = new QPushButton(QStringLiteral("جستجو"), this);
    auto *exitButton = new QPushButton(QStringLiteral("خروج"), this);
    // With auto-default off, Enter does not press one of these buttons.
    for (QPushButton *b : {m_markAllButton, m_markButton, searchButton, exitButton})
        b->setAutoDefault(false);
    connect(m_markAllButton, &QPushButton::clicked, this, &ChequeCollectionWindow::ActMarkAll);
    connect(m_markButton, &QPushButton::clicked, this, &ChequeCollectionWindow::ActMark);
    connect(searchButton, &QPushButton::clicked, this, &ChequeCollectionWindow::ActSearch);
    connect(exitButton, &QPushButton::clicked, this, &ChequeCollectionWindow::reject);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("نمايش چك ها تا تاريخ : "), this));
    top->addWidget(m_dueBox);
    top->addStretch(1);
    top->addWidget(m_dayLabel);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_byWorkingDate);
    boxes->addWidget(m_byChequeDate);
    boxes->addWidget(m_markAllButton);
    boxes->addStretch(1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {m_markButton, searchButton, exitButton})
        buttons->addWidget(b);
    buttons->addStretch(1);

    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    for (const QString &panel : {QStringLiteral("وصول چك  Space"), QStringLiteral("جستجوي چك   F3"),
                                 QStringLiteral("خروج Esc")})
        m_statusBar->addWidget(new QLabel(panel, m_statusBar), 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(boxes);
    layout->addWidget(m_tabWidget, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_statusBar);

    addWindowKeys<ChequeCollectionWindow>(
        this, {{"ActSearch", QKeySequence(Qt::Key_F3), &ChequeCollectionWindow::ActSearch},
               {"ActCalculator", QKeySequence(Qt::Key_F7), &ChequeCollectionWindow::ActCalculator},
               {"ActFirst", QKeySequence(Qt::CTRL | Qt::Key_Home), &ChequeCollectionWindow::ActFirst},
               {"ActLast", QKeySequence(Qt::CTRL | Qt::Key_End), &ChequeCollectionWindow::ActLast},
               {"ActPageUp", QKeySequence(Qt::Key_PageUp), &ChequeCollectionWindow::ActPageUp},
               {"ActPageDown", QKeySequence(Qt::Key_PageDown), &ChequeCollectionWindow::ActPageDown},
               {"ActRefresh", QKeySequence(Qt::CTRL | Qt::Key_R), &ChequeCollectionWindow::ActRefresh}});
}

QWidget *ChequeCollectionWindow::buildTab(Tab &tab, const QString &totalCaption)
{
    auto *page = new QWidget(this);
    // Each tab has its own row set on the booth database, while both models share the window's
    // m_marks.
    tab.rows = new RowSet(m_context.booth->db(), this);
    tab.model = new MarkedModel(tab.rows, m_marks, this);
    using K = RowSetModel::Kind;
    const bool issued = tab.list == List::Issued;
    const RowSetModel::Column account{QStringLiteral("NameHesab"),
                                      issued ? QStringLiteral("از حـسـاب")
                                             : QStringLiteral("واگذار شده به"),
                                      K::Text};
    const RowSetModel::Column accountCode{QStringLiteral("HesabNo"), QStringLiteral("كد حساب"),
                                          K::Number};
    QList<RowSetModel::Column> columns = {
        {QStringLiteral("Radif"), QStringLiteral("رديف"), K::Number},
        {QStringLiteral("Datec"), QStringLiteral("تاريخ"), K::Date},
        {QStringLiteral("NoPerson"), QStringLiteral("كد شخص"), K::Number},
        {QStringLiteral("NamePerson"), QStringLiteral("نام شخص"), K::Text},
        {issued ? QStringLiteral("Bed") : QStringLiteral("Bes"), QStringLiteral("مبلغ"), K::Money},
        {QStringLiteral("DateCheck"), QStringLiteral("تاريخ چك"), K::Date},
        {kCheckNo, QStringLiteral("شماره چك"), K::Text},
        // The state and collection date the marks will store, so a marked row shows them;
        // beside the cheque, where the cashier looks, not past the window's edge.
        {kPass, QStringLiteral("وضعيت"), K::Text},
        {kDateVosol, QStringLiteral("تاريخ وصول"), K::Date}};
    const QList<RowSetModel::Column> bank = {
        {QStringLiteral("TypeBank"), QStringLiteral("نام بانك"), K::Text},
        {QStringLiteral("NameBank"), QStringLiteral("شعبه"), K::Text}};
    // An issued list shows the paying account before the bank. A received list shows the bank
    // before the account the cheque was assigned to.
    if (issued)
        columns << account << accountCode << bank;
    else
        columns << bank << account << accountCode;
    columns << RowSetModel::Column{QStringLiteral("Comment"), QStringLiteral("توضيحات"), K::Text};
    tab.model->setColumns(columns);

    tab.grid = new QTableView(page);
    tab.grid->setObjectName(issued ? QStringLiteral("issuedGrid") : QStringLiteral("receivedGrid"));
    tab.grid->setModel(tab.model);
    auto *delegate = new GridColumnStyleDelegate(tab.grid);
    delegate->setKeepRowColours(true);
    tab.grid->setItemDelegate(delegate);
    ColumnFit::install(tab.grid);
    tab.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tab.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    tab.grid->setSelectionMode(QAbstractItemView::SingleSelection);
    tab.grid->verticalHeader()->hide();
    // The window watches this grid's keys so it can catch Space for marking.
    tab.grid->installEventFilter(this);
    new GridRowSync(tab.grid, tab.rows);

    tab.search = new ColumnSearch(tab.grid);
    RowSet *rows = tab.rows;
    RowSetModel *model = tab.model;
    // Opening a search on a column orders the list by that column's field, so the search walks the
    // rows in that order. A column without a field is left unchanged.
    connect(tab.search, &ColumnSearch::opened, this, [rows, model](int column) {
        const QString field = model->columns().value(column).field;
        if (field.isEmpty())
            return;
        // The filter wraps the list's own order, so this order replaces it.
        rows->setFilter(QStringLiteral("Auto Is Not Null"));
        rows->setOrderBy(field);
        rows->requery();
    });
    connect(tab.search, &ColumnSearch::searched, this,
            [rows, model](int column, const QString &text) {
                const QString field = model->columns().value(column).field;
                // Empty text or a column without a field leaves the cursor where it is.
                if (!field.isEmpty() && !text.isEmpty())
                    rows->locate(field, text, RowSet::Prefix);
            });
    QTableView *grid = tab.grid;
    // Closing the search gives focus back to its grid, so Space and the arrow keys act on it
    // again.
    connect(tab.search, &ColumnSearch::closed, this, [grid] { grid->setFocus(); });

    tab.total = new QLabel(page);
    auto *totals = new QHBoxLayout;
    totals->addStretch(1);
    totals->addWidget(new QLabel(totalCaption, page));
    totals->addWidget(tab.total);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(tab.grid, 1);
    layout->addLayout(totals);
    return page;
}

void ChequeCollectionWindow::prepare()
{
    // The marks, the cheque numbers and the changed flag are reset on each opening, so marks from
    // an earlier session are not stored.
    m_marks.clear();
    m_numbers.clear();
    m_changed = false;
    m_dueBox->setDateText(m_context.workingDateText());
    m_dayLabel->setText(QStringLiteral("تاريخ روز :") + m_context.workingDateText());
    // Both boxes start unticked and the mark-all button hidden, matching boxTicked's rule that the
    // button shows only while a box is ticked.
    m_byWorkingDate->setChecked(false);
    m_byChequeDate->setChecked(false);
    m_markAllButton->hide();
    readLists();
    m_tabWidget->setCurrentIndex(0);
    m_tabs[0].grid->setFocus(Qt::OtherFocusReason);
}

void ChequeCollectionWindow::openFromMenu()
{
    prepare();
    exec();
}

void ChequeCollectionWindow::readLists()
{
    const QString dueBy = m_dueBox->dateText();
    // Received first, then issued, then the totals, as the booth has always read them.
    for (Tab *tab : {&m_tabs[1], &m_tabs[0]}) {
        // The filter and order left by a search are cleared, so the query set by
        // ChequeCollection::prepare applies again.
        tab->rows->setFilter(QString());
        tab->rows->setOrderBy(QString());
        ChequeCollection::prepare(*tab->rows, tab->list, dueBy);
        // A list that is already open is queried again; otherwise it is opened, which happens on
        // the first call.
        tab->rows->isOpen() ? tab->rows->requery() : tab->rows->open();
    }
    // Totals come from the database for the same due date, not from the marks, so they do not
    // change while rows are marked.
    for (Tab *tab : {&m_tabs[1], &m_tabs[0]})
        tab->total->setText(
            ChequeCollection::total(m_context.booth->db(), tab->list, dueBy).format());
}

bool ChequeCollectionWindow::toggleRow(Tab &tab, int row)
{
    // An out-of-range row, such as -1 on an empty list, counts as done so ActMarkAll carries on.
    if (row < 0 || row >= tab.rows->count())
        return true;
    // The flag is set before any date is asked, so even a cancelled dialog makes reject ask
    // whether to store.
    m_changed = true;
    const qint64 cheque = tab.rows->valueAt(row, kAuto).toLongLong();
    QString date;
    // A date is needed only when marking; unmarking passes an empty date. The working date wins
    // when its box is ticked. The cheque's own date is used only for received cheques, and
    // otherwise the dialog asks.
    if (!m_marks.isMarked(cheque)) {
        if (m_byWorkingDate->isChecked()) {
            date = m_context.workingDateText();
        } else if (tab.list == List::Received && m_byChequeDate->isChecked()) {
            date = tab.rows->valueAt(row, QStringLiteral("DateCheck")).toString();
        } else {
            CollectionDateDialog dialog(m_context, this);
            const std::optional<QString> chosen = dialog.ask();
            // Cancelling the dialog returns false, which stops ActMarkAll at this row.
            if (!chosen)
                return false;
            date = *chosen;
        }
        // The trimmed number is kept because a failed write names cheques by number, and this map
        // links those numbers back to the ids.
        m_numbers.insert(cheque, tab.rows->valueAt(row, kCheckNo).toString().trimmed());
    }
    m_marks.toggle(cheque, tab.list, date);
    static_cast<MarkedModel *>(tab.model)->rowRedrawn(row);
    return true;
}

ChequeCollectionWindow::Tab &ChequeCollectionWindow::shown()
{
    return m_tabs[m_tabWidget->currentIndex()];
}

void ChequeCollectionWindow::ActMark()
{
    Tab &tab = shown();
    toggleRow(tab, tab.rows->currentIndex());
}

void ChequeCollectionWindow::ActMarkAll()
{
    Tab &tab = shown();
    // Each row in turn becomes current, so every asked date belongs to the highlighted cheque.
    // Already marked rows are unmarked, and a cancelled dialog stops the loop with the earlier
    // rows still toggled.
    tab.grid->setFocus(Qt::OtherFocusReason);
    tab.rows->first();
    for (int row = 0; row < tab.rows->count(); ++row) {
        tab.rows->setCurrentIndex(row);
        if (!toggleRow(tab, row))
            return;
    }
}

void ChequeCollectionWindow::boxTicked(QCheckBox *box)
{
    // At most one box stays ticked. Unticking the ticked box leaves both unticked and hides the
    // mark-all button.
    QCheckBox *other = box == m_byWorkingDate ? m_byChequeDate : m_byWorkingDate;
    if (box->isChecked())
        other->setChecked(false);
    m_markAllButton->setVisible(m_byWorkingDate->isChecked() || m_byChequeDate->isChecked());
    m_tabWidget->setFocus(Qt::OtherFocusReason);
}

void ChequeCollectionWindow::dueDateLeft()
{
    // An emptied date falls back to the working date before the lists are read again.
    if (m_dueBox->isEmptyDate())
        m_dueBox->setDateText(m_context.workingDateText());
    readLists();
}

bool ChequeCollectionWindow::writeMarks()
{
    // The marks of both lists are written in one call.
    const ChequeCollection::Outcome outcome =
        ChequeCollection::write(m_context.booth->db(), m_marks.all());
    if (!outcome.changed.isEmpty()) {
        // Those marks can never be written: drop them and show the lists as they now are.
        const QList<ChequeCollection::Mark> marks = m_marks.all();
        // Marks are matched by cheque number, so every marked cheque with a listed number is
        // dropped. Toggling a marked cheque unmarks it, while the other marks stay for a later
        // try.
        for (const ChequeCollection::Mark &m : marks)
            if (outcome.changed.contains(m_numbers.value(m.cheque)))
                m_marks.toggle(m.cheque, m.list, m.date);
        m_context.prompter->warn(kChangedElsewhere + outcome.changed.join(QStringLiteral("، ")));
        readLists();
        return false;
    }
    // A write that fails without naming any cheques keeps every mark, so the user can try again.
    if (!outcome.written)
        return false;
    m_marks.clear();
    m_numbers.clear();
    if (m_context.booth->ledger->isOpen())
        m_context.booth->ledger->requery();
    return true;
}

void ChequeCollectionWindow::reject()
{
    if (m_changed) {
        // Yes stores the marks and closes only if the write succeeds, and No closes without
        // storing. Any other answer, or a failed write, keeps the window open with the flag set
        // again.
        m_changed = false;
        Prompter::Message question;
        question.icon = Prompter::Icon::Information;
        question.title = Prompter::defaultTitle();
        question.text = kStoreQuestion;
        question.buttons = Prompter::Yes | Prompter::No | Prompter::Cancel;
        question.defaultButton = Prompter::Cancel;
        const Prompter::Button answer = m_context.prompter->show(question);
        if (answer == Prompter::Yes && !writeMarks()) {
            m_changed = true;
            return;
        }
        if (answer != Prompter::Yes && answer != Prompter::No) {
            m_changed = true;
            return;
        }
    }
    // Marks are dropped on every close that gets this far.
    m_marks.clear();
    m_numbers.clear();
    QDialog::reject();
}

void ChequeCollectionWindow::ActSearch()
{
    Tab &tab = shown();
    // F3 lists every row ordered by cheque number, moves to the first row and opens the search on
    // that column with an empty box.
    const int column = tab.model->columnOf(kCheckNo);
    tab.rows->setFilter(QStringLiteral("Auto Is Not Null"));
    tab.rows->setOrderBy(kCheckNo);
    tab.rows->requery();
    tab.rows->first();
    tab.search->open(column);
    tab.search->box()->clear();
}

void ChequeCollectionWindow::ActCalculator()
{
    if (m_context.openCalculator)
        m_context.openCalculator();
}

void ChequeCollectionWindow::ActFirst()
{
    // These keys move the received list's cursor, whichever tab is shown.
    m_tabs[index(List::Received)].rows->first();
}

void ChequeCollectionWindow::ActLast()
{
    m_tabs[index(List::Received)].rows->last();
}

void ChequeCollectionWindow::ActPageUp()
{
    RowSet *rows = m_tabs[index(List::Received)].rows;
    // A page is ten rows, stopping at the first row; for example, from row 4 PageUp goes to row 0.
    rows->setCurrentIndex(qMax(0, rows->currentIndex() - 10));
}

void ChequeCollectionWindow::ActPageDown()
{
    RowSet *rows = m_tabs[index(List::Received)].rows;
    // The move stops at the last row; with 25 rows, PageDown from row 20 goes to row 24.
    rows->setCurrentIndex(qMin(rows->count() - 1, rows->currentIndex() + 10));
}

void ChequeCollectionWindow::ActRefresh()
{
    m_tabs[index(List::Received)].rows->requery();
}

bool ChequeCollectionWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Space on either grid toggles that grid's current row and is consumed there, so the table
    // does not also act on it. Other keys and other objects pass to the base filter.
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Space) {
        for (Tab &tab : m_tabs)
            if (watched == tab.grid) {
                toggleRow(tab, tab.rows->currentIndex());
                return true;
            }
    }
    return QDialog::eventFilter(watched, event);
}
