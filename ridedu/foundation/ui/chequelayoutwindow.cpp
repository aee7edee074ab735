/*
 * Edits one cheque book's layout: each text's horizontal and top distance and the cheque's two
 * paper sizes, plus one font per text shared by every book. Each distance or size box carries a
 * "field" property that names the column it edits in the current row of a RowSet. Leaving a box
 * writes its value to the row and to m_applied, and placePreview sizes the preview frame and
 * places each label from m_applied through ChequeGeometry. prepare must run before showing. save
 * stores the fonts, posts the row and accepts; cancelling or answering No cancels the row edit and
 * reloads the stored fonts.
 */
#include "chequelayoutwindow.h"

#include "chequegeometry.h"
#include "enternavigation.h"
#include "leavewatcher.h"
#include "paths.h"
#include "prompter.h"
#include "rowset.h"
#include "windowcontext.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace ChequeGeometry;

namespace
{
const QString kEnterValue = QStringLiteral(".لطفا مقدار مورد نظر را وارد نماييد");
const QString kSaveCaption = QStringLiteral("تنظيمات چك");
const QString kSaveQuestion = QStringLiteral("آيا مايليد تغييرات مورد نظر ثبت گردد؟");
// Column names of the paper sizes; placePreview takes the frame's width from kWidth and its height
// from kHeight.
const QString kWidth = QStringLiteral("WPaper");
const QString kHeight = QStringLiteral("HPaper");

// One entry per text: its group caption and the label of its horizontal distance box, which
// differs between texts.
struct TextGroup {
    QString title;
    QString horizontal;
};
// In ChequeGeometry order; the captions read right to left as the booth knows them.
const TextGroup kGroups[TextCount] = {
    {QStringLiteral(" : تاريخ عددي"), QStringLiteral("فاصله از راست:")},
    {QStringLiteral(" : تاريخ به حروف"), QStringLiteral("فاصله از راست:")},
    {QStringLiteral(" : مبلغ به حروف"), QStringLiteral("فاصله از راست:")},
    {QStringLiteral("  : (شرح (در وجه"), QStringLiteral("فاصله از راست:")},
    {QStringLiteral(" : مبلغ به عدد"), QStringLiteral("فاصله از چپ:")},
    {QStringLiteral(" : (مبلغ چاپي بزرگ (پرفراژ"), QStringLiteral("فاصله از چپ")},
};
} // namespace

ChequeLayoutWindow::ChequeLayoutWindow(const WindowContext &context, QWidget *parent)
    : QDialog(parent), m_prompter(*context.prompter), m_chooseFont(fontDialogChooser())
{
    setWindowTitle(QStringLiteral("پنجره تنظيمات چاپ چك"));
    setLayoutDirection(Qt::RightToLeft);

    m_layoutNameBox = new QLineEdit(this);
    m_layoutNameBox->setObjectName(QStringLiteral("layoutNameBox"));
    m_layoutNameBox->setMaxLength(50);
    m_fieldCombo = new QComboBox(this);
    m_fieldCombo->setObjectName(QStringLiteral("fieldCombo"));
    // Priorities 1 to 20, each item carrying its number as data, so the stored IdSort value is
    // matched with findData rather than by index.
    for (int i = 1; i <= 20; ++i)
        m_fieldCombo->addItem(QString::number(i), i);
    auto *title = new QHBoxLayout;
    title->addWidget(new QLabel(QStringLiteral("عنوان دسته چك : "), this));
    title->addWidget(m_layoutNameBox, 1);
    title->addWidget(new QLabel(QStringLiteral("اولويت نمايش"), this));
    title->addWidget(m_fieldCombo);

    m_saveButton = new QPushButton(QStringLiteral("ثــبـــت"), this);
    m_saveButton->setObjectName(QStringLiteral("saveButton"));
    m_cancelButton = new QPushButton(QStringLiteral("انــصــراف"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    // Not auto-default, so Enter does not press them as the dialog's default button.
    for (QPushButton *b : {m_saveButton, m_cancelButton})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);

    // No parent here; the scroll area takes the frame over through setWidget.
    m_chequePreview = new QFrame;
    m_chequePreview->setObjectName(QStringLiteral("chequePreview"));
    m_chequePreview->setFrameShape(QFrame::Box);
    m_chequePreview->setAutoFillBackground(true);
    m_chequePreview->setBackgroundRole(QPalette::Base);
    for (int i = 0; i < TextCount; ++i) {
        m_previewTexts[i] = new QLabel(m_chequePreview);
        m_previewTexts[i]->setObjectName(QStringLiteral("Preview") + name(Text(i)));
    }
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(m_chequePreview);
    scroll->setAlignment(Qt::AlignRight | Qt::AlignTop); // the cheque lies against the right edge
    // Room for a usual cheque book (170 x 80 mm) without scrolling.
    scroll->setMinimumSize(dots(170) + 40, dots(80) + 30);

    auto *status = new QStatusBar(this);
    status->setSizeGripEnabled(false);
    for (const QString &panel :
         {QStringLiteral(" خروج  Esc"), QStringLiteral("ثــبــت  F2"), QStringLiteral("چـاپ  F5")})
        status->addWidget(new QLabel(panel, status), 1);

    auto *main = new QVBoxLayout(this);
    main->addLayout(title);
    main->addWidget(buildDistances());
    main->addLayout(buttons);
    main->addWidget(scroll, 1);
    main->addWidget(status);

    struct Command {
        QAction **action;
        const char *name;
        QKeySequence key;
        std::function<void()> run;
    };
    // Each entry's pointer is where its created QAction is stored, so the public action members
    // point to the window-wide shortcuts.
    const Command commands[] = {
        {&m_saveAction, "saveAction", QKeySequence(Qt::Key_F2), [this] { save(); }},
        {&m_printAction, "printAction", QKeySequence(Qt::Key_F5),
         [this] {
             if (m_print)
                 m_print();
         }},
        {&m_closeAction, "closeAction", QKeySequence(Qt::Key_Escape), [this] { reject(); }},
    };
    for (const Command &c : commands) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(c.name));
        action->setShortcut(c.key);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, c.run);
        addAction(action);
        *c.action = action;
    }
    m_printAction->setEnabled(false);

    connect(m_saveButton, &QPushButton::clicked, this, &ChequeLayoutWindow::save);
    connect(m_cancelButton, &QPushButton::clicked, this, &ChequeLayoutWindow::reject);
    // Only the clerk's own changes reach the row: textEdited and activated are not raised by
    // setText or setCurrentIndex, and m_loading also shuts them out while prepare fills the
    // window.
    connect(m_layoutNameBox, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_rows && !m_loading)
            m_rows->setValue(QStringLiteral("NameCheck"), text);
    });
    connect(m_fieldCombo, &QComboBox::activated, this, [this](int index) {
        if (m_rows && !m_loading)
            m_rows->setValue(QStringLiteral("IdSort"), m_fieldCombo->itemData(index));
    });
    EnterNavigation::install(this);
    // The stored fonts are loaded at once, so the preview has them even before prepare.
    setDbgFolder(Paths::dbgFolder());
}

QWidget *ChequeLayoutWindow::buildDistances()
{
    auto *all = new QGroupBox(QStringLiteral("تنظيمات فاصله ها و اندازه چك :   "), this);
    auto *grid = new QGridLayout(all);
    QWidget *previous = m_fieldCombo;
    for (int i = 0; i < TextCount; ++i) {
        auto *group = new QGroupBox(kGroups[i].title, all);
        m_horizontal[i] = numberBox(horizontalField(Text(i)), group);
        m_top[i] = numberBox(topField(Text(i)), group);
        m_fontButtons[i] = new QPushButton(QStringLiteral("تـغـيـيـر فـونـت"), group);
        m_fontButtons[i]->setObjectName(QStringLiteral("BtnFont") + name(Text(i)));
        m_fontButtons[i]->setAutoDefault(false);
        connect(m_fontButtons[i], &QPushButton::clicked, this, [this, i] { chooseFont(i); });
        auto *form = new QFormLayout(group);
        form->addRow(kGroups[i].horizontal, m_horizontal[i]);
        form->addRow(QStringLiteral("فاصله از بالا:"), m_top[i]);
        form->addRow(QString(), m_fontButtons[i]);
        // Groups fill a grid three wide: texts 0 to 2 on row 0 and 3 to 5 on row 1. The size group
        // spans all of row 2.
        grid->addWidget(group, i / 3, i % 3);
        for (QWidget *w :
             {static_cast<QWidget *>(m_horizontal[i]), static_cast<QWidget *>(m_top[i]),
              static_cast<QWidget *>(m_fontButtons[i])}) {
            // Tab runs from the priority combo through each group's horizontal box, top box and
            // font button, then into the two size boxes.
            setTabOrder(previous, w);
            previous = w;
        }
    }
    auto *size = new QGroupBox(QStringLiteral(" : اندازه چك"), all);
    m_paperWidthBox = numberBox(kHeight, size);
    m_paperLengthBox = numberBox(kWidth, size);
    auto *form = new QFormLayout(size);
    form->addRow(QStringLiteral("عرض چك : "), m_paperWidthBox);
    form->addRow(QStringLiteral("طول چك :  "), m_paperLengthBox);
    grid->addWidget(size, 2, 0, 1, 3);
    setTabOrder(m_layoutNameBox, m_fieldCombo);
    setTabOrder(previous, m_paperWidthBox);
    setTabOrder(m_paperWidthBox, m_paperLengthBox);
    return all;
}

QLineEdit *ChequeLayoutWindow::numberBox(const QString &field, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("DBEdit") + field);
    // The property names the row column this box edits. prepare finds every box by it, and boxLeft
    // uses it to write the value back.
    box->setProperty("field", field);
    // Whole millimetres only: anything else cannot be typed.
    box->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), box));
    box->setMaximumWidth(90);
    // Leaving the box runs boxLeft, which checks the value and applies it.
    LeaveWatcher::watch(box, [this, box] { boxLeft(box); });
    return box;
}

void ChequeLayoutWindow::setDbgFolder(const QString &folder)
{
    m_dbgFolder = folder;
    ChequeFonts fonts;
    // A failed load keeps the defaults, so without Check.Dbg every text is previewed in the
    // default font.
    fonts.load(m_dbgFolder);
    for (int i = 0; i < TextCount; ++i)
        m_previewTexts[i]->setFont(fonts.font(i));
    placePreview();
}

void ChequeLayoutWindow::setPrintCommand(std::function<void()> print)
{
    m_print = std::move(print);
    m_printAction->setEnabled(bool(m_print));
}

void ChequeLayoutWindow::prepare(RowSet *layouts, const QStringList &texts)
{
    m_rows = layouts;
    m_loading = true;
    for (int i = 0; i < TextCount; ++i)
        m_previewTexts[i]->setText(texts.value(i));
    // With no row set or no current row, every box comes up empty. The combo also shows no item,
    // since findData of 0 gives -1.
    const bool hasRow = m_rows && m_rows->currentIndex() >= 0;
    auto value = [this, hasRow](const QString &field) {
        return hasRow ? m_rows->value(field) : QVariant();
    };
    m_layoutNameBox->setText(hasRow ? m_rows->text(QStringLiteral("NameCheck")) : QString());
    m_fieldCombo->setCurrentIndex(m_fieldCombo->findData(value(QStringLiteral("IdSort")).toInt()));
    // m_applied is rebuilt from the row. A null value leaves its box empty and its field out of
    // m_applied, so placePreview reads 0 for it.
    m_applied.clear();
    for (QLineEdit *box : findChildren<QLineEdit *>()) {
        const QString field = box->property("field").toString();
        // Line edits without a field property, such as the layout name box, are skipped.
        if (field.isEmpty())
            continue;
        const QVariant v = value(field);
        box->setText(v.isNull() ? QString() : QString::number(v.toInt()));
        if (!v.isNull())
            m_applied.insert(field, v.toInt());
    }
    m_loading = false;
    placePreview();
    m_layoutNameBox->setFocus(Qt::OtherFocusReason);
}

void ChequeLayoutWindow::boxLeft(QLineEdit *box)
{
    // Ignored while hidden, since boxes can lose focus as the window closes.
    if (!isVisible())
        return;
    const QString text = box->text().trimmed();
    // An empty box is refused: after a warning, focus returns to it, and neither the row nor the
    // preview changes.
    if (text.isEmpty()) {
        m_prompter.warn(kEnterValue);
        box->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString field = box->property("field").toString();
    const int millimetres = text.toInt();
    // setValue is called only when the stored value is null or differs, so leaving an unchanged
    // box leaves the row alone. The preview takes the value even when there is no current row.
    if (m_rows && m_rows->currentIndex() >= 0 &&
        (m_rows->value(field).isNull() || m_rows->integer(field) != millimetres))
        m_rows->setValue(field, millimetres);
    m_applied.insert(field, millimetres);
    placePreview();
}

void ChequeLayoutWindow::placePreview()
{
    // Missing fields count as 0, and the frame is never smaller than 1 by 1. For example, WPaper
    // 170 and HPaper 80 make the frame dots(170) by dots(80).
    const int width = m_applied.value(kWidth, 0);
    m_chequePreview->setFixedSize(qMax(dots(width), 1), qMax(dots(m_applied.value(kHeight, 0)), 1));
    for (int i = 0; i < TextCount; ++i) {
        QLabel *label = m_previewTexts[i];
        label->adjustSize(); // sized to its content, as printed
        // The horizontal position is textLeft of the text's distance, the cheque width and the
        // label's width, less chequeLeft of the width. adjustSize runs first so that the width
        // passed in is the text's own.
        const int left =
            textLeft(Text(i), m_applied.value(horizontalField(Text(i)), 0), width, label->width()) -
            chequeLeft(width);
        label->move(left, textTop(m_applied.value(topField(Text(i)), 0)));
    }
}

void ChequeLayoutWindow::chooseFont(int text)
{
    // A cancelled chooser changes nothing. A chosen font lives only on the preview label until
    // save writes it to Check.Dbg.
    const std::optional<QFont> font = m_chooseFont(m_previewTexts[text]->font(), this);
    if (!font)
        return;
    m_previewTexts[text]->setFont(*font);
    placePreview();
}

void ChequeLayoutWindow::save()
{
    Prompter::Message question;
    question.icon = Prompter::Icon::Information;
    question.title = kSaveCaption;
    question.text = kSaveQuestion;
    question.buttons = Prompter::Yes | Prompter::No | Prompter::Cancel;
    question.defaultButton = Prompter::Yes;
    // Yes saves and closes, No discards and closes, and Cancel or any other answer leaves the
    // window open with its edits.
    switch (m_prompter.show(question)) {
    case Prompter::Yes: {
        ChequeFonts fonts;
        for (int i = 0; i < TextCount; ++i)
            fonts.set(i, m_previewTexts[i]->font());
        // The fonts are written before the post, so a refused post keeps the window open with the
        // fonts already stored.
        fonts.save(m_dbgFolder);
        if (m_rows && m_rows->isEditing() && !m_rows->post())
            return; // the row stays being edited and the editor open
        accept();
        break;
    }
    case Prompter::No:
        discard();
        // QDialog::reject is called directly because this class's reject would discard a second
        // time.
        QDialog::reject();
        break;
    default:
        break;
    }
}

void ChequeLayoutWindow::reject()
{
    discard();
    QDialog::reject();
}

void ChequeLayoutWindow::discard()
{
    // Closing without saving leaves the cheque book and the fonts as stored.
    if (m_rows && m_rows->isEditing())
        m_rows->cancel();
    // Reloading from the folder undoes every font chosen since the last save.
    setDbgFolder(m_dbgFolder);
}
