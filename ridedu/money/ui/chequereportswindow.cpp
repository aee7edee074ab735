/*
 * Builds the cheque report dialog and keeps its lists current. The top two rows hold the date
 * range, the state choice, the sort order, the account filter and the buttons; below them sit five
 * ChequeMarkGrid tabs and four total labels. Leaving the to-date, clicking a state or activating
 * an account runs refresh. refresh recomputes the totals through ChequeReports::total and reopens
 * the first four grids after ChequeReports::prepare sets each one up from currentParams. A sort
 * click only re-prepares grids that are already open, the fifth grid is filled by readLeaves from
 * its own box, and print refreshes before handing the first or second list to m_preview.
 */
#include "chequereportswindow.h"

#include "boothdata.h"
#include "chequemarkgrid.h"
#include "columnfit.h"
#include "gridcsv.h"
#include "dateedit.h"
#include "enternavigation.h"
#include "leavewatcher.h"
#include "reportpreview.h"
#include "rowset.h"
#include "sqlexec.h"
#include "vocabulary.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTime>
#include <QVBoxLayout>

using namespace ChequeReports;

namespace
{
using K = RowSetModel::Kind;
// Shown in the account box while nothing is picked (index -1), which is its state after
// fillAccounts and after clear.
const QString kAccountCaption = QStringLiteral("عنوان حساب");

// The kind defaults to Text, so only number, date and money columns need to name theirs.
RowSetModel::Column col(const char *field, const QString &title, K kind = K::Text)
{
    return {QString::fromLatin1(field), title, kind};
}

// Indexed like the tabs in buildTabs: 0 to 3 are the four cheque lists, and any other index (in
// practice 4) is the leaves list. Every cheque list starts with the Radif column.
QList<RowSetModel::Column> columnsOf(int tab)
{
    const auto radif = col("Radif", QStringLiteral("رديف"), K::Number);
    switch (tab) {
    case 0:
        return {radif,
                col("NoPerson", QStringLiteral("کد شخص"), K::Number),
                col("NamePerson", QStringLiteral("نــام شخص")),
                col("Datec", QStringLiteral("تاريخ دريافت"), K::Date),
                col("Bes", QStringLiteral("مبلغ چك"), K::Money),
                col("NameHesab", QStringLiteral("نـــام حساب")),
                col("DateCheck", QStringLiteral("تاريخ چك"), K::Date),
                col("CheckNo", QStringLiteral("شماره چك")),
                col("TypeBank", QStringLiteral("نام بانك")),
                col("NameBank", QStringLiteral("نام شعبه")),
                col("Comment", QStringLiteral("توضيحات"))};
    case 1:
        return {radif,
                col("NoPerson", QStringLiteral("کد شخص"), K::Number),
                col("NamePerson", QStringLiteral("نــام شخص")),
                col("Datec", QStringLiteral("تاريخ پرداخت"), K::Date),
                col("Bed", QStringLiteral("مبلغ چك"), K::Money),
                col("HesabNo", QStringLiteral("كد حساب"), K::Number),
                col("NameHesab", QStringLiteral("نـــام حساب")),
                col("DateCheck", QStringLiteral("تاريخ چك"), K::Date),
                col("CheckNo", QStringLiteral("شماره چك")),
                col("Comment", QStringLiteral("توضيحات"))};
    case 2:
        return {radif,
                col("NoPerson", QStringLiteral("كـد"), K::Number),
                col("NamePerson", QStringLiteral("نــام شخص")),
                col("Datec", QStringLiteral("تاريخ دريافت"), K::Date),
                col("Bes", QStringLiteral("مبلغ چك"), K::Money),
                col("DateCheck", QStringLiteral("تاريخ چك"), K::Date),
                col("CheckNo", QStringLiteral("شماره چك")),
                col("TypeBank", QStringLiteral("نام بانك")),
                col("NameBank", QStringLiteral("نام شعبه")),
                col("SpendDate", QStringLiteral("تاريخ خرج"), K::Date),
                col("Payee", QStringLiteral("نام گيرنده")),
                col("PayeeCode", QStringLiteral("كـد"), K::Number),
                col("Comment", QStringLiteral("توضيحات"))};
    case 3:
        return {radif,
                col("NoPerson", QStringLiteral("كد شخص"), K::Number),
                col("NamePerson", QStringLiteral("نام شخص")),
                col("Datec", QStringLiteral("تاريخ دريافت"), K::Date),
                col("Bes", QStringLiteral("مبلغ"), K::Money),
                col("DateCheck", QStringLiteral("تاريخ چك"), K::Date),
                col("CheckNo", QStringLiteral("شماره چك")),
                col("TypeBank", QStringLiteral("نام بانك")),
                col("NameBank", QStringLiteral("نام شعبه")),
                col("NameHesab", QStringLiteral("واگذار شده به حساب")),
                col("Comment", QStringLiteral("توضيحات"))};
    // The leaves list has no Radif column but carries Pass, which buildTabs reads to colour each
    // row.
    default:
        return {col("Datec", QStringLiteral("تاريخ پرداخت"), K::Date),
                col("NoPerson", QStringLiteral("كد شخص"), K::Number),
                col("NamePerson", QStringLiteral("نام گيرنده")),
                col("DateCheck", QStringLiteral("تاريخ چك"), K::Date),
                col("Bed", QStringLiteral("مبلغ"), K::Money),
                col("CheckNo", QStringLiteral("شماره چك")),
                col("Pass", QStringLiteral("وضعيت پاس")),
                col("DateVosol", QStringLiteral("تاريخ وصول/برگشت"), K::Date),
                col("Comment", QStringLiteral("توضيحات")),
                col("NameHesab", QStringLiteral("عنوان حساب"))};
    }
}

// Each button's group id is its position in items, so checkedId() gives the item index. The first
// item starts checked, so checkedId() is 0 rather than -1 right after building.
void addChoices(QButtonGroup *group, QHBoxLayout *line, const QString &caption,
                const QStringList &items)
{
    line->addWidget(new QLabel(caption));
    for (int i = 0; i < items.size(); ++i) {
        auto *b = new QRadioButton(items.at(i));
        group->addButton(b, i);
        b->setChecked(i == 0);
        line->addWidget(b);
    }
    line->addSpacing(16);
}
} // namespace

ChequeReportsWindow::ChequeReportsWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("ChequeReportsWindow"));
    setWindowTitle(QStringLiteral("گزارشات چک هاي دريافتي و پرداختي وخرج شده و برگشتي"));
    setLayoutDirection(Qt::RightToLeft);
    // Default output for print; setPreview replaces it without touching anything else.
    m_preview = [this](const ReportDocument &doc) { ReportPreview::show(doc, this); };
    // buildControls must run first: it creates the dialog's QVBoxLayout, which buildTabs fetches
    // with static_cast and appends the tabs and totals to.
    buildControls();
    buildTabs();
    addWindowKey(this, "ActPrint", QKeySequence(Qt::Key_F5), [this] { print(); });
    addWindowKey(this, "ActSearch", QKeySequence(Qt::Key_F3), [this] { searchNumbers(); });
    EnterNavigation::install(this);
    resize(1200, 700);
    m_fromBox->setFocus();
}

void ChequeReportsWindow::buildControls()
{
    m_fromBox = new DateEdit(this);
    m_toBox = new DateEdit(this);
    // Leaving a filled from-date overwrites the to-date with the working date; an empty from-date
    // leaves the to-date as it is. In both cases focus moves to the to-date, and leaving that box
    // then runs refresh.
    LeaveWatcher::watch(m_fromBox, [this] {
        if (!m_fromBox->isEmptyDate())
            m_toBox->setDateText(m_context.workingDateText());
        m_toBox->setFocus(Qt::OtherFocusReason);
    });
    LeaveWatcher::watch(m_toBox, [this] { refresh(); });
    m_stateChoice = new QButtonGroup(this);
    m_orderChoice = new QButtonGroup(this);
    m_byAccount = new QCheckBox(QStringLiteral("به تفكيك حساب"), this);
    m_accountBox = new QComboBox(this);
    m_accountBox->setPlaceholderText(kAccountCaption);
    m_accountBox->setMinimumContentsLength(16);

    auto *dates = new QHBoxLayout;
    dates->addWidget(new QLabel(QStringLiteral("از تـاريـخ : "), this));
    dates->addWidget(m_fromBox);
    dates->addWidget(new QLabel(QStringLiteral("تـا تـاريخ : "), this));
    dates->addWidget(m_toBox);
    dates->addSpacing(16);
    addChoices(m_stateChoice, dates, QStringLiteral("نوع چـك : "),
               {QStringLiteral("درجريان وصول"), QStringLiteral("وصول شده")});
    dates->addStretch(1);
    auto *second = new QHBoxLayout;
    addChoices(m_orderChoice, second, QStringLiteral("نحوه مرتب سازي : "),
               {QStringLiteral("بر اساس تاريخ چك"), QStringLiteral("بر اساس مبلغ چك")});
    second->addWidget(m_byAccount);
    second->addWidget(m_accountBox);
    second->addStretch(1);
    // The buttons are neither auto-default nor focusable, so Enter in a date box is not taken as a
    // click and focus stays in the boxes.
    for (const auto &[caption, run] :
         {std::pair<QString, std::function<void()>>{QStringLiteral("جستجو (F3)"),
                                                    [this] { searchNumbers(); }},
          {QStringLiteral("چـاپ(F5)"), [this] { print(); }},
          {QStringLiteral("خروج"), [this] { reject(); }}}) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, run);
        second->addWidget(b);
    }
    // The state is part of Params, so a state click reloads everything, whereas an order click
    // only re-sorts what is already loaded.
    connect(m_stateChoice, &QButtonGroup::idClicked, this, [this] { refresh(); });
    connect(m_orderChoice, &QButtonGroup::idClicked, this, [this] { sort(); });
    // Checking only loads the accounts, and nothing reloads until one is activated. Unchecking
    // clears the box without a refresh, so the lists keep the old account filter until the next
    // refresh.
    connect(m_byAccount, &QCheckBox::toggled, this, [this](bool on) {
        if (on) {
            fillAccounts();
            m_accountBox->setFocus();
        } else {
            m_accountBox->clear();
        }
    });
    connect(m_accountBox, &QComboBox::activated, this, [this] {
        if (m_byAccount->isChecked())
            refresh();
    });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(dates);
    layout->addLayout(second);
}

// Keeps accounts whose TypeHesab is Vocab::TypeHesab::Bank, showing the trimmed NameHesab with
// HesabNo as item data for currentParams. Setting index -1 leaves no account picked.
void ChequeReportsWindow::fillAccounts()
{
    m_accountBox->clear();
    QSqlQuery q = SqlExec(m_context.booth->db())
                      .select(QStringLiteral("Select HesabNo, NameHesab From Hesab Where "
                                             "TypeHesab = ? Order By CodeHesab, HesabNo"),
                              {Vocab::TypeHesab::Bank});
    while (q.next())
        m_accountBox->addItem(q.value(1).toString().trimmed(), q.value(0));
    m_accountBox->setCurrentIndex(-1);
}

void ChequeReportsWindow::buildTabs()
{
    m_tabs = new QTabWidget(this);
    const QStringList captions{QStringLiteral("چک هاي دريافتي"), QStringLiteral("چک هاي پرداختي"),
                               QStringLiteral("چك ها خرج شده"), QStringLiteral("چك هاي برگشتي"),
                               QStringLiteral("استعلام برگه هاي دسته چک")};
    // m_grids keeps the grids in caption order; refresh, sort, searchNumbers and readLeaves all
    // address them by that index.
    for (int t = 0; t < captions.size(); ++t) {
        auto *grid = new ChequeMarkGrid(m_context.booth->db(), columnsOf(t), this);
        ColumnFit::install(grid);
        GridCsv::install(grid, m_context.prompter, captions.at(t));
        m_grids << grid;
        // The first four grids become tabs directly. The fifth, the leaves list, gets row colours
        // and a page with its own prompt box.
        if (t < 4) {
            m_tabs->addTab(grid, captions.at(t));
            continue;
        }
        // A trimmed Pass equal to Vocab::Pass::Cleared gives blue and Returned gives red; the
        // invalid QColor returned otherwise keeps the grid's default text colour.
        grid->setTextColour([](const RowSet &rows, int row) {
            const QString pass = rows.valueAt(row, QStringLiteral("Pass")).toString().trimmed();
            if (pass == Vocab::Pass::Cleared)
                return QColor(Qt::blue);
            if (pass == Vocab::Pass::Returned)
                return QColor(Qt::red);
            return QColor();
        });
        auto *page = new QWidget(this);
        auto *pageLayout = new QVBoxLayout(page);
        auto *prompt = new QHBoxLayout;
        prompt->addWidget(new QLabel(
            QStringLiteral("لطفا چند رقم ابتداي سريال دسته چك را وارد كنيد---> "), page));
        // m_leavesBox exists only once this fifth pass has run, and refresh reads it, so the
        // caption list must keep five entries.
        m_leavesBox = new QLineEdit(page);
        m_leavesBox->setMaxLength(20);
        prompt->addWidget(m_leavesBox);
        prompt->addStretch(1);
        pageLayout->addLayout(prompt);
        pageLayout->addWidget(grid, 1);
        const int index = m_tabs->addTab(page, captions.at(t));
        m_tabs->setTabToolTip(index, QStringLiteral("بررسي برگه هاي دسته چك"));
        // Every edit reloads the leaves list at once; readLeaves returns focus to the box so
        // typing can go on.
        connect(m_leavesBox, &QLineEdit::textEdited, this, [this] { readLeaves(); });
        LeaveWatcher::watch(m_leavesBox, [this] {
            if (!m_leavesBox->text().trimmed().isEmpty())
                readLeaves();
        });
    }
    auto *totals = new QHBoxLayout;
    // m_totals receives its labels in this caption order, which totalOrder in refresh follows.
    for (const QString &caption :
         {QStringLiteral("جمع چك هاي پرداختي : "), QStringLiteral("جمع چك هاي دريافتي  : "),
          QStringLiteral("جمع چك هاي خرج شده : "), QStringLiteral("جمع چك هاي بـرگـشـتـي : ")}) {
        totals->addWidget(new QLabel(caption, this));
        auto *value = new QLabel(this);
        m_totals << value;
        totals->addWidget(value);
        totals->addSpacing(24);
    }
    totals->addStretch(1);
    // This relies on buildControls having already set a QVBoxLayout on the dialog.
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    layout->addWidget(m_tabs, 1);
    layout->addLayout(totals);
}

Params ChequeReportsWindow::currentParams() const
{
    // The account is the picked HesabNo only while the filter is checked and an entry is selected;
    // otherwise it is -1. For example, checked with index -1 still gives -1.
    const int account = m_byAccount->isChecked() && m_accountBox->currentIndex() >= 0
                            ? m_accountBox->currentData().toInt()
                            : -1;
    // qMax turns a checkedId() of -1 (no button checked) into 0, the first state.
    return params(m_fromBox->dateText(), m_toBox->dateText(), account,
                  State(qMax(0, m_stateChoice->checkedId())));
}

void ChequeReportsWindow::refresh()
{
    const Params p = currentParams();
    const QSqlDatabase db = m_context.booth->db();
    const Tab tabs[] = {Tab::Received, Tab::Issued, Tab::PassedOn, Tab::Returned};
    // The totals read in the order the labels show them: issued, received, passed on, returned.
    const Tab totalOrder[] = {Tab::Issued, Tab::Received, Tab::PassedOn, Tab::Returned};
    // The totals are read from the database on their own and do not depend on the grids' rows.
    for (int i = 0; i < 4; ++i)
        m_totals.at(i)->setText(total(db, totalOrder[i], p).format());
    // Id 1 is the second order button; any other id, including -1, sorts the first way.
    const bool byAmount = m_orderChoice->checkedId() == 1;
    for (int t = 0; t < 4; ++t) {
        prepare(*m_grids.at(t)->rows(), tabs[t], p, byAmount);
        m_grids.at(t)->rows()->open();
    }
    // An empty leaves box leaves the leaves list as it was; otherwise it is reread.
    if (!m_leavesBox->text().trimmed().isEmpty())
        readLeaves();
    m_tabs->setFocus();
}

// Grids never opened are skipped, so choosing an order before the first refresh reads nothing.
// Open grids are re-prepared and requeried rather than reopened, and the leaves grid is never
// touched.
void ChequeReportsWindow::sort()
{
    const Params p = currentParams();
    const bool byAmount = m_orderChoice->checkedId() == 1;
    const Tab tabs[] = {Tab::Received, Tab::Issued, Tab::PassedOn, Tab::Returned};
    for (int t = 0; t < 4; ++t) {
        if (!m_grids.at(t)->rows()->isOpen())
            continue;
        prepare(*m_grids.at(t)->rows(), tabs[t], p, byAmount);
        m_grids.at(t)->requery();
    }
}

void ChequeReportsWindow::readLeaves()
{
    ChequeMarkGrid *leaves = m_grids.at(4);
    // The box text goes to prepareLeaves untrimmed.
    prepareLeaves(*leaves->rows(), m_leavesBox->text());
    leaves->rows()->open();
    m_leavesBox->setFocus();
}

void ChequeReportsWindow::searchNumbers()
{
    const int tab = m_tabs->currentIndex();
    // Works only on the four cheque tabs, and only once they have been loaded; on the leaves tab,
    // or before any refresh, F3 does nothing.
    if (tab < 0 || tab > 3 || !m_grids.at(tab)->rows()->isOpen())
        return;
    m_grids.at(tab)->setFocus();
    m_grids.at(tab)->sortAndSearch(QStringLiteral("CheckNo"));
}

void ChequeReportsWindow::print()
{
    // Refreshing first makes the printed rows and total match the boxes as they are now. Tabs
    // other than the first two still get that refresh and then return.
    refresh();
    const int tab = m_tabs->currentIndex();
    if (tab != 0 && tab != 1)
        return;
    PrintHeading heading;
    heading.state = m_stateChoice->checkedButton()->text();
    heading.order = m_orderChoice->checkedButton()->text();
    heading.from = m_fromBox->dateText();
    heading.to = m_toBox->dateText();
    heading.workingDate = m_context.workingDateText();
    heading.time = QTime::currentTime().toString(QStringLiteral("HH:mm"));
    const Tab which = tab == 0 ? Tab::Received : Tab::Issued;
    // The total is read again from the database with the same Params rather than taken from the
    // label.
    m_preview(printout(which, *m_grids.at(tab)->rows(),
                       total(m_context.booth->db(), which, currentParams()), heading));
}
