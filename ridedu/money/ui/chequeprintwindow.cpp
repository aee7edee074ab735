/*
 * Collects a cheque's date, payee and amount, shows the date and amount in Persian words, and
 * prints the texts at positions stored for each cheque book. Each box checks only itself when the
 * focus leaves it. print and openLayout run composeChecked, which checks all three boxes through
 * compose and puts the focus on the box named in a refusal. Printing measures each text in its
 * stored font. place then turns the texts and widths into a Printout for the current book row, and
 * m_preview takes it; by default m_preview opens a print preview painted text by text.
 */
#include "chequeprintwindow.h"

#include "boothdata.h"
#include "chequefonts.h"
#include "chequelayoutwindow.h"
#include "dateedit.h"
#include "enternavigation.h"
#include "gridrowsync.h"
#include "keyboardlayout.h"
#include "leavewatcher.h"
#include "numbervalidator.h"
#include "paths.h"
#include "persianwords.h"
#include "prompter.h"
#include "reportpreview.h"
#include "rowset.h"
#include "rowsetmodel.h"
#include "windowkeys.h"
#include "workingdates.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

using namespace ChequePrintTexts;

namespace
{
// Shown when the book list has no current row.
const QString kNoBook = QStringLiteral("!لطفا دسته چك را انتخاب كنيد");

// The fonts are read from the dbg folder on every call, so fonts stored there while the window is
// open are used at the next print or paint.
ChequeFonts storedFonts()
{
    ChequeFonts fonts;
    fonts.load(Paths::dbgFolder());
    return fonts;
}
} // namespace

ChequePrintWindow::ChequePrintWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("ChequePrintWindow"));
    setWindowTitle(QStringLiteral("چاپ چك"));
    setLayoutDirection(Qt::RightToLeft);
    // print hands its Printout to m_preview rather than to showPreview directly; this lambda makes
    // showPreview the default.
    m_preview = [this](const Printout &printout) { showPreview(printout); };

    m_dateBox = new DateEdit(this);
    m_payeeBox = new QLineEdit(this);
    m_amountBox = new QLineEdit(this);
    m_amountBox->setValidator(new NumberValidator({}, m_amountBox));
    m_dateWords = new QLabel(this);
    m_amountWords = new QLabel(this);
    LeaveWatcher::watch(m_dateBox, [this] { dateLeft(); });
    LeaveWatcher::watch(m_amountBox, [this] { amountLeft(); });
    LeaveWatcher::watch(m_payeeBox, [this] { payeeLeft(); });

    // The books are keyed by Autoid and ordered by IdSort descending, so the book with the highest
    // IdSort is listed first.
    m_books = new RowSet(m_context.booth->db(), QStringLiteral("CheckPrint"),
                         QStringLiteral("Autoid"), this);
    m_books->setOrderBy(QStringLiteral("IdSort Desc"));
    m_books->setPrompter(m_context.prompter);
    m_books->open();
    auto *model = new RowSetModel(m_books, this);
    model->setColumns({{QStringLiteral("NameCheck"), QStringLiteral("عنوان دسته چك"),
                        RowSetModel::Kind::Text}});
    m_bookList = new QTableView(this);
    m_bookList->setModel(model);
    m_bookList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_bookList->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_bookList->verticalHeader()->hide();
    m_bookList->horizontalHeader()->setStretchLastSection(true);
    new GridRowSync(m_bookList, m_books);

    auto *boxes = new QGridLayout;
    const QList<QPair<QString, QWidget *>> rows = {
        {QStringLiteral("تـاريـخ چـك : "), m_dateBox},
        {QStringLiteral("شـــرح : "), m_payeeBox},
        {QStringLiteral("مـبـلـغ چـك : "), m_amountBox}};
    // The amount row has no key, so its hint is empty.
    const QStringList hints = {QStringLiteral("F1 تاريخ روز"), QStringLiteral("F2 حامل"), QString()};
    for (int i = 0; i < rows.size(); ++i) {
        boxes->addWidget(new QLabel(rows[i].first, this), i, 0);
        boxes->addWidget(rows[i].second, i, 1);
        boxes->addWidget(new QLabel(hints[i], this), i, 2);
    }
    // The two word labels span all three columns below the boxes.
    boxes->addWidget(m_dateWords, 3, 0, 1, 3);
    boxes->addWidget(m_amountWords, 4, 0, 1, 3);
    auto *upper = new QHBoxLayout;
    upper->addLayout(boxes, 2);
    upper->addWidget(m_bookList, 1);

    auto *exitButton = new QPushButton(QStringLiteral("خـروج"), this);
    auto *printButton = new QPushButton(QStringLiteral("چاپ"), this);
    auto *layoutButton = new QPushButton(QStringLiteral("تنظيم چك"), this);
    connect(exitButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(printButton, &QPushButton::clicked, this, &ChequePrintWindow::print);
    connect(layoutButton, &QPushButton::clicked, this, &ChequePrintWindow::openLayout);
    auto *buttons = new QHBoxLayout;
    // A click on a button leaves the box without its leaving check: the buttons run the whole
    // check themselves, and closing needs none.
    for (QPushButton *b : {exitButton, printButton, layoutButton}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    // Date, payee, amount, as the boxes stand; each box checks only itself when left, and
    // printing checks all three.
    setTabOrder(m_dateBox, m_payeeBox);
    setTabOrder(m_payeeBox, m_amountBox);
    setTabOrder(m_amountBox, m_bookList);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    for (const QString &panel : {QStringLiteral(" خروج  Esc"), QStringLiteral("چـاپ  F5"),
                                 QStringLiteral("تاريخ روز  F1"), QStringLiteral("حـامل F2"),
                                 QStringLiteral("تنظيم چك  F8")})
        status->addWidget(new QLabel(panel, status), 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(upper);
    layout->addLayout(buttons);
    layout->addWidget(status);

    addWindowKey(this, "ActToday", QKeySequence(Qt::Key_F1),
                 [this] { m_dateBox->setDateText(tNdate()); });
    addWindowKey(this, "ActBearer", QKeySequence(Qt::Key_F2),
                 [this] { m_payeeBox->setText(QStringLiteral("حـامـل")); });
    addWindowKey(this, "ActPrint", QKeySequence(Qt::Key_F5), [this] { print(); });
    addWindowKey(this, "ActLayout", QKeySequence(Qt::Key_F8), [this] { openLayout(); });
    addWindowKey(this, "ActExit", QKeySequence(Qt::ALT | Qt::Key_X), [this] { reject(); });
    EnterNavigation::install(this);
    selectPersianKeyboard();
}

void ChequePrintWindow::clearBoxes()
{
    m_dateBox->clearDate();
    m_payeeBox->clear();
    m_amountBox->clear();
    m_dateWords->clear();
    m_amountWords->clear();
    // The date box comes first in the box order, so the clerk starts there.
    m_dateBox->setFocus(Qt::OtherFocusReason);
}

void ChequePrintWindow::fill(const QString &date, Money amount, const QString &payee)
{
    m_dateBox->setDateText(date);
    // The box shows the amount rounded half-even, while the words below are built from the amount
    // as passed in.
    m_amountBox->setText(amount.roundedHalfEven().toString());
    m_payeeBox->setText(payee);
    // The words come from dateText() read back from the box, so they follow what the box made of
    // the date, not the raw argument.
    m_dateWords->setText(PersianWords::date(m_dateBox->dateText()).text);
    m_amountWords->setText(amountWords(amount) + Rial);
    m_dateBox->setFocus(Qt::OtherFocusReason);
}

void ChequePrintWindow::openFromMenu()
{
    clearBoxes();
    // The boxes are cleared before each exec, so a window opened from the menu never shows the
    // previous cheque's values.
    exec();
}

void ChequePrintWindow::openForPayment(const QString &date, Money amount, const QString &payee)
{
    fill(date, amount, payee);
    exec();
}

void ChequePrintWindow::dateLeft()
{
    // An empty date is refused and the focus is held on the box. A bad day or month is only
    // reported, and its words are still shown.
    if (m_dateBox->isEmptyDate()) {
        m_context.prompter->inform(EnterDate);
        m_dateBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    const PersianWords::DateWords words = PersianWords::date(m_dateBox->dateText());
    if (words.badDay)
        m_context.prompter->inform(PersianWords::BadDay);
    if (words.badMonth)
        m_context.prompter->inform(PersianWords::BadMonth);
    m_dateWords->setText(words.text);
}

void ChequePrintWindow::amountLeft()
{
    // checkAmount returns either a refusal, which holds the focus on the box, or the words to
    // show.
    const AmountCheck check = checkAmount(m_amountBox->text());
    if (!check.refusal.isEmpty()) {
        m_context.prompter->inform(check.refusal);
        m_amountBox->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_amountWords->setText(check.words);
}

void ChequePrintWindow::payeeLeft()
{
    // Text of only whitespace counts as empty.
    if (!m_payeeBox->text().trimmed().isEmpty())
        return;
    m_context.prompter->inform(EnterPayee);
    m_payeeBox->setFocus(Qt::OtherFocusReason);
}

bool ChequePrintWindow::refuseAt(const Composed &composed)
{
    if (composed.refusal.isEmpty())
        return false;
    m_context.prompter->inform(composed.refusal);
    // Box::Date and Box::Amount pick those boxes; every other value of composed.box lands on the
    // payee box.
    QWidget *box = composed.box == Box::Date     ? static_cast<QWidget *>(m_dateBox)
                   : composed.box == Box::Amount ? m_amountBox
                                                 : m_payeeBox;
    box->setFocus(Qt::OtherFocusReason);
    return true;
}

Composed ChequePrintWindow::composeChecked()
{
    const QString typed = m_amountBox->text().trimmed();
    std::optional<Money> amount;
    // An empty box passes no amount at all, so compose can tell a missing amount from unreadable
    // text.
    if (!typed.isEmpty())
        amount = Money::parse(typed).value_or(Money::fromRials(-1)); // unreadable: refused
    const Composed composed = compose(m_dateBox->dateText(), amount, m_payeeBox->text());
    // refuseAt's result is not used here, because callers test composed.refusal themselves.
    refuseAt(composed);
    return composed;
}

void ChequePrintWindow::print()
{
    const Composed composed = composeChecked();
    if (!composed.refusal.isEmpty())
        return;
    // The focus moves to the book list before the book check, so when no book is current the clerk
    // is already on the list to pick one.
    m_bookList->setFocus(Qt::OtherFocusReason);
    if (m_books->currentIndex() < 0) {
        m_context.prompter->inform(kNoBook);
        return;
    }
    const ChequeFonts fonts = storedFonts();
    QList<int> widths;
    // widths[i] is the advance of texts[i] in font i, so the i-th stored font belongs to the i-th
    // composed text, and place receives both lists in the same order.
    for (int i = 0; i < composed.texts.size(); ++i)
        widths << QFontMetrics(fonts.font(i)).horizontalAdvance(composed.texts.at(i));
    m_preview(place(*m_books, composed.texts, widths));
}

void ChequePrintWindow::openLayout()
{
    const Composed composed = composeChecked();
    if (!composed.refusal.isEmpty())
        return;
    ChequeLayoutWindow editor(m_context, this);
    // The editor prints through this window's print(), which reads the boxes and the current book
    // again at that moment.
    editor.setPrintCommand([this] { print(); });
    editor.prepare(m_books, composed.texts);
    editor.exec();
    // The book rows are read again from CheckPrint after the editor, which was handed this same
    // row set.
    m_books->requery();
}

void ChequePrintWindow::paint(QPrinter *printer, const Printout &printout)
{
    const ChequeFonts fonts = storedFonts();
    QPainter painter(printer);
    // Positions are in units of 1/96 inch, scaled to the printer: at 600 dpi the scale is 6.25, so
    // x = 100 prints at 625 device pixels.
    const qreal scale = printer->resolution() / 96.0;
    for (int i = 0; i < printout.texts.size(); ++i) {
        const Placed &p = printout.texts.at(i);
        painter.setFont(fonts.font(i));
        const QFontMetricsF metrics(painter.font(), printer);
        // drawText places text by its baseline, so the ascent is added to put the top of the text
        // at y. chequeTop moves every text down to where the cheque sits on the page.
        painter.drawText(
            QPointF(p.x * scale, (printout.chequeTop + p.y) * scale + metrics.ascent()), p.text);
    }
}

void ChequePrintWindow::showPreview(const Printout &printout)
{
    std::unique_ptr<QPrintPreviewDialog> dialog(
        ReportPreview::createDialog(printout.document, this));
    // The cheque is placed text by text, not in bands: paint it here instead.
    QObject::disconnect(dialog.get(), &QPrintPreviewDialog::paintRequested, nullptr, nullptr);
    // The lambda keeps its own copy of printout and captures no this, so every repaint of the
    // preview draws the same placed texts.
    connect(dialog.get(), &QPrintPreviewDialog::paintRequested, this,
            [printout](QPrinter *printer) { paint(printer, printout); });
    // The unique_ptr deletes the dialog once exec returns.
    dialog->exec();
}
