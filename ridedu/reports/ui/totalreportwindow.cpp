/*
 * Shows a modal list of balances as of a date. The constructor reads the working date's figures
 * into m_rows, and leaving the date box rereads them for the date typed there, once that date
 * passes CheckDate. F6 runs m_rows through the filter built from the boxes, keeps the result in
 * m_listed and fills the grid and the sum label from it. The F5 and F8 printouts use m_listed, so
 * they print the list as last shown, while Ctrl+F12 works on all of m_rows for the chosen group.
 * Fonts come from the main window's ReportFonts when one was set, otherwise from a copy this
 * window loads itself.
 */
#include "totalreportwindow.h"

#include "balanceslist.h"
#include "boothdata.h"
#include "boothsettings.h"
#include "columnfit.h"
#include "dateedit.h"
#include "enternavigation.h"
#include "leavewatcher.h"
#include "paths.h"
#include "personslistreport.h"
#include "prompter.h"
#include "reportdocument.h"
#include "reportfonts.h"
#include "reportpreview.h"
#include "totalreportprint.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

using TotalReport::Row;

TotalReportWindow::TotalReportWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("TotalReportWindow"));
    setWindowTitle(QStringLiteral("گــزارش كــل"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    // chooseListFont returns at once if a caller empties this chooser.
    chooseFont = fontDialogChooser();
    // These are defaults; setPreview and setPrinter replace them, and every printout of the window
    // goes through these two members.
    m_preview = [this](const ReportDocument &doc) { ReportPreview::show(doc, this); };
    m_printer = [this](const ReportDocument &doc) {
        ReportPreview::printDirect(doc, m_context.prompter);
    };
    buildControls();
    EnterNavigation::install(this);

    addWindowKey(this, "ActShow", QKeySequence(Qt::Key_F6), [this] { showList(); });
    addWindowKey(this, "ActPrint", QKeySequence(Qt::Key_F5), [this] { printPreview(); });
    addWindowKey(this, "ActPrintDirect", QKeySequence(Qt::Key_F8), [this] { printDirect(); });
    addWindowKey(this, "ActShares", QKeySequence(Qt::CTRL | Qt::Key_F12),
                 [this] { printSharesAndLoans(); });
    addWindowKey(this, "ActCalculator", QKeySequence(Qt::Key_F7), [this] {
        if (m_context.openCalculator)
            m_context.openCalculator();
    });

    // F6 before the date box was ever left lists the figures of the working date.
    read(m_context.workingDateText());
    // With the focus starting here, leaving this box is the first thing that can reread the
    // figures.
    m_dateBox->setFocus();
}

void TotalReportWindow::buildControls()
{
    m_dateBox = new DateEdit(this);
    // The box also loses the focus as the window closes: nothing is read then.
    LeaveWatcher::watch(m_dateBox, [this] {
        if (isVisible())
            dateLeft();
    });
    m_side = new QComboBox(this);
    m_side->addItems(TotalReport::sideTexts());
    m_kind = new QComboBox(this);
    m_kind->addItems(TotalReport::kindTexts());
    m_group = new QComboBox(this);
    // The groups come from the database, with the all-groups entry added last and selected, so the
    // first listing is not narrowed to one group.
    m_group->addItems(BalancesList::groups(m_context.booth->db()));
    m_group->addItem(TotalReport::AllGroups);
    m_group->setCurrentText(TotalReport::AllGroups);
    m_compare = new QComboBox(this);
    // The box is editable, so filter() takes whatever text stands in it, typed or chosen.
    m_compare->setEditable(true);
    m_compare->addItems(TotalReport::compareTexts());
    m_compare->setEditText(QStringLiteral("بيشتر از "));
    m_amount = new QLineEdit(this);
    m_amount->setLayoutDirection(Qt::LeftToRight);
    m_showSum = new QCheckBox(QStringLiteral("نمايش جمع در چاپ"), this);
    m_showSum->setChecked(true);
    m_byLastDate = new QCheckBox(QStringLiteral("نمايش بر اساس تاريخ آخرين بردگي"), this);
    m_overLimit = new QCheckBox(QStringLiteral("بيشتر از سقف اعتبار"), this);

    auto *boxes = new QGridLayout;
    int row = 0;
    // Puts the caption in column 0 and the widget in column 1 of the current row, then advances
    // the shared row counter.
    auto add = [&](const QString &caption, QWidget *w) {
        boxes->addWidget(new QLabel(caption, this), row, 0);
        boxes->addWidget(w, row++, 1);
    };
    add(QStringLiteral("گزارش تا تاريخ :  "), m_dateBox);
    add(QStringLiteral(" :  وضـعـيـت حـسـاب"), m_side);
    add(QStringLiteral(" :  نــوع اشـخـاص"), m_kind);
    add(QStringLiteral(" : گــــروه"), m_group);
    // This caption takes a row of its own; the caption, compare box and amount box go on the next
    // row across both columns.
    boxes->addWidget(new QLabel(QStringLiteral(" :  وضعيت مانده"), this), row++, 0);
    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(new QLabel(QStringLiteral("مانده حساب "), this));
    amountRow->addWidget(m_compare);
    amountRow->addWidget(m_amount);
    boxes->addLayout(amountRow, row++, 0, 1, 2);
    boxes->addWidget(m_showSum, row++, 0, 1, 2);
    boxes->addWidget(m_byLastDate, row++, 0, 1, 2);
    boxes->addWidget(m_overLimit, row++, 0, 1, 2);

    auto *buttons = new QHBoxLayout;
    auto button = [&](const char *name, const QString &caption, std::function<void()> run) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Keeps Enter in the boxes from pressing a button of the dialog.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, std::move(run));
        buttons->addWidget(b);
        return b;
    };
    button("BtnShow", QStringLiteral("نمايش(F6)"), [this] { showList(); });
    button("BtnPrint", QStringLiteral("چـاپ (F5)"), [this] { printPreview(); });
    button("BtnPrintDirect", QStringLiteral("چـاپ مستقيم (F8)"), [this] { printDirect(); });
    button("BtnFont", QStringLiteral("؟"), [this] { chooseListFont(); })->setFixedWidth(28);
    button("BtnClose", QStringLiteral("خـروج"), [this] { reject(); });

    // Seven columns, one for each of the seven texts that showList writes per row.
    m_model = new QStandardItemModel(0, 7, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("رديف"), QStringLiteral("كــد"),
                                        QStringLiteral("نـــــــام"), QStringLiteral("نــــوع"),
                                        QStringLiteral("جمع بدهكاري"),
                                        QStringLiteral("جمع بستانكاري"), QStringLiteral("مانده")});
    m_grid = new QTableView(this);
    m_grid->setModel(m_model);
    m_grid->verticalHeader()->hide(); // the list numbers its own rows
    ColumnFit::install(m_grid);       // a clipped balance reads as another balance
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    m_sum = new QLabel(this);
    auto *sumRow = new QHBoxLayout;
    sumRow->addStretch(1);
    sumRow->addWidget(new QLabel(QStringLiteral("جــمــع------>>"), this));
    sumRow->addWidget(m_sum);

    auto *top = new QHBoxLayout;
    top->addLayout(boxes);
    top->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(m_grid, 1);
    layout->addLayout(sumRow);
    resize(860, 640);
}

bool TotalReportWindow::read(const QString &date)
{
    QList<Row> rows;
    // On failure m_rows and m_date keep the previous figures, so F6 still lists the last date
    // read.
    if (!TotalReport::compute(m_context.booth->db(), date, &rows)) {
        // A sum out of range; database errors have already reached the program's handler.
        if (m_context.prompter)
            m_context.prompter->error(QStringLiteral("مبلغ بيش از حد مجاز است"));
        return false;
    }
    m_rows = rows;
    m_date = date;
    return true;
}

void TotalReportWindow::dateLeft()
{
    // An empty box is filled with the working date first, so an empty box is always checked and
    // read as that date.
    if (m_dateBox->isEmptyDate())
        m_dateBox->setDateText(m_context.workingDateText());
    // A date that is none would count rows by a meaningless text comparison.
    if (m_context.prompter && CheckDate(m_dateBox->dateText(), *m_context.prompter) != 4) {
        m_dateBox->setFocus();
        return;
    }
    // The list keeps what it shows until F6.
    read(m_dateBox->dateText());
}

TotalReport::Filter TotalReportWindow::filter() const
{
    TotalReport::Filter f;
    f.side = m_side->currentText();
    f.kind = m_kind->currentText();
    f.group = m_group->currentText();
    f.compare = m_compare->currentText();
    // An amount that does not parse becomes a default-constructed Money instead of stopping the
    // listing.
    f.amount = Money::parse(m_amount->text()).value_or(Money());
    f.overLimit = m_overLimit->isChecked();
    f.byLastDate = m_byLastDate->isChecked();
    return f;
}

void TotalReportWindow::showList()
{
    // Each F6 replaces both the listed rows and the whole grid, so nothing from an earlier filter
    // stays.
    m_listed = TotalReport::shown(m_rows, filter());
    m_model->removeRows(0, m_model->rowCount());
    int n = 0;
    // n numbers the listed rows from 1 because the grid's own row header is hidden.
    for (const Row &r : m_listed) {
        QList<QStandardItem *> items;
        for (const QString &text : {QString::number(++n), QString::number(r.code), r.shownName(),
                                    r.kind, r.bed.format(), r.bes.format(), r.balance.format()})
            items << new QStandardItem(text);
        // Columns 4 to 6 hold the three amounts and get their own alignment.
        for (int c : {4, 5, 6})
            items[c]->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_model->appendRow(items);
    }
    // On an overflowing total the rows stay listed, the error is shown, and the sum label is left
    // empty rather than showing a wrong figure.
    const Money total = TotalReport::sum(m_listed);
    if (total.isOverflow() && m_context.prompter)
        m_context.prompter->error(QStringLiteral("مبلغ بيش از حد مجاز است"));
    m_sum->setText(total.isOverflow() ? QString() : total.format());
    m_grid->setFocus();
}

ReportDocument TotalReportWindow::printout(bool preview) const
{
    TotalReportPrint::Options o;
    const QString date = m_dateBox->dateText();
    // The weekday is the report date's own, not the computer's.
    o.dateLabel = preview ? TotalReportPrint::weekdayOf(date) + date : date;
    o.time = QTime::currentTime().toString(QStringLiteral("hh:mm"));
    o.showSum = m_showSum->isChecked();
    o.showLastDate = m_byLastDate->isChecked();
    // fonts() may load and keep m_ownFonts on first use, hence the const_cast in this const
    // method.
    const QFont f = const_cast<TotalReportWindow *>(this)->fonts().font(ReportFonts::TotalReport);
    // A font sized in pixels reports a point size of -1, which is passed on as 0.
    o.font = ReportFont{f.family(), f.pointSizeF() > 0 ? f.pointSizeF() : 0, f.bold()};
    ReportDocument doc = TotalReportPrint::list(m_listed, o);
    // The booth settings are loaded anew for each printout, so a heading changed elsewhere shows
    // up here.
    doc.titleBand.heading = PersonsListReport::boothHeading(BoothSettings::load());
    return doc;
}

void TotalReportWindow::printPreview()
{
    m_preview(printout(true));
    // Closing the preview closes the report too.
    reject();
}

void TotalReportWindow::printDirect()
{
    // Unlike the preview, a direct print leaves the window open.
    m_printer(printout(false));
}

void TotalReportWindow::printSharesAndLoans()
{
    // Works on every row read, not on the F6 list, and only the group box narrows it; the date
    // printed is the working date, not the date box.
    ReportDocument doc = TotalReportPrint::sharesAndLoans(
        TotalReport::sharesAndLoans(m_rows, m_group->currentText()), m_context.workingDateText());
    doc.titleBand.heading = PersonsListReport::boothHeading(BoothSettings::load());
    m_preview(doc);
}

ReportFonts &TotalReportWindow::fonts()
{
    // Fonts set by the main window always take precedence; the window's own copy is loaded only
    // when none was set.
    if (m_reportFonts)
        return *m_reportFonts;
    if (!m_ownFonts) {
        m_ownFonts = new ReportFonts;
        m_ownFonts->load(Paths::dbgFolder());
        // The window's own fonts have no parent, so they are deleted when the window is destroyed.
        connect(this, &QObject::destroyed, [f = m_ownFonts] { delete f; });
    }
    return *m_ownFonts;
}

void TotalReportWindow::chooseListFont()
{
    if (!chooseFont)
        return;
    // An empty result means the choice was cancelled: nothing is changed or saved.
    const std::optional<QFont> font = chooseFont(fonts().font(ReportFonts::TotalReport), this);
    if (!font)
        return;
    // Only the font changes; the colour already held for this printout is kept.
    fonts().set(ReportFonts::TotalReport, *font, fonts().color(ReportFonts::TotalReport));
    // When the main window's fonts are in use, it is those that change and are saved.
    fonts().save(Paths::dbgFolder());
}
