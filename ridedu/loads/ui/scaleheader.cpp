/*
 * Builds and keeps current the read-only head of the scale window from two row sets: the waybills
 * row set gives the current load's fields, and the line-sums row set feeds the remaining
 * quantities. The constructor lays out one caption and one read-only edit per field in a grid of
 * five pairs per row, and keys the edits by field name. It then connects the row sets' signals to
 * refresh, so a move, reset or changed row of the waybills, or a reset of the sums, fills the
 * boxes again. refresh fills the plain boxes, colours them with colorFor, and fills the "Monde"
 * boxes from WaybillRules::remaining.
 */
#include "scaleheader.h"

#include "money.h"
#include "rowset.h"
#include "scalewindowtext.h"
#include "waybillrules.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace
{
// Pairs a waybill field name with its caption. The caption is held by reference and is read only
// while the constructor builds the label, which copies the text.
struct Box {
    const char *field;
    const QString &caption;
};

// A null value gives empty text, so a missing figure shows blank rather than 0. Whole values get
// no decimals and others get two, with the C locale's dot: 12.0 gives "12" and 12.5 gives "12.50".
QString numberText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    const double d = v.toDouble();
    return QLocale::c().toString(d, 'f', d == qRound64(d) ? 0 : 2);
}
} // namespace

ScaleHeader::ScaleHeader(RowSet *waybills, RowSet *lineSums, QWidget *parent)
    : QGroupBox(parent), m_waybills(waybills), m_sums(lineSums)
{
    setObjectName(QStringLiteral("PanelHeader"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setVerticalSpacing(2);
    // There are fifteen boxes at five per row, so they fill rows 0 to 2 and the buttons go on row
    // 3. The three "Monde" fields come last and take the last three places of row 2.
    const Box boxes[] = {
        {"NoBarname", ScaleWindowText::HNoBarname},   {"NameSaheb", ScaleWindowText::HNameSaheb},
        {"IdPage", ScaleWindowText::HIdPage},         {"NoMachin", ScaleWindowText::HNoMachin},
        {"DateR", ScaleWindowText::HDateR},           {"Comment", ScaleWindowText::HComment},
        {"Tedad", ScaleWindowText::HTedad},           {"WeighC", ScaleWindowText::HWeighC},
        {"WeighM", ScaleWindowText::HWeighM},         {"Fi", ScaleWindowText::HFi},
        {"TypeKAla", ScaleWindowText::HTypeKAla},     {"IdKamiun", ScaleWindowText::HIdKamiun},
        {"MondeTedad", ScaleWindowText::HLeftPieces}, {"MondeZ", ScaleWindowText::HLeftGross},
        {"MondeK", ScaleWindowText::HLeftNet},
    };
    int i = 0;
    for (const Box &b : boxes) {
        const QString field = QString::fromLatin1(b.field);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("Edit") + field);
        edit->setReadOnly(true);
        // Only the two long text fields get 170 pixels; every other box gets 80.
        edit->setMinimumWidth(
            field == QLatin1String("NameSaheb") || field == QLatin1String("Comment") ? 170 : 80);
        auto *label = new QLabel(b.caption, this);
        label->setBuddy(edit);
        // Each pair takes two grid columns, with the caption on the even column and the edit on
        // the odd one. For example, i = 7 gives row 1, with the caption at column 4 and the edit
        // at column 5.
        const int row = i / 5, col = (i % 5) * 2;
        grid->addWidget(label, row, col);
        grid->addWidget(edit, row, col + 1);
        // The remaining-quantity boxes are styled here and are skipped by refresh's text and
        // colour loops. Their text comes from WaybillRules::remaining, and the stylesheet sets
        // their look instead of the palette.
        if (field.startsWith(QLatin1String("Monde"))) {
            edit->setStyleSheet(
                QStringLiteral("QLineEdit { background: #b8f0b8; font-weight: bold }"));
            m_left << edit;
        }
        // The key is also the column name that refresh reads from the waybills row set.
        m_boxes.insert(field, edit);
        ++i;
    }
    auto *buttons = new QHBoxLayout;
    m_firstButton = new QPushButton(ScaleWindowText::FirstLoad, this);
    m_priorButton = new QPushButton(ScaleWindowText::PriorLoad, this);
    m_nextButton = new QPushButton(ScaleWindowText::NextLoad, this);
    m_lastButton = new QPushButton(ScaleWindowText::LastLoad, this);
    // The buttons never take focus, so clicking one moves between loads without taking the
    // keyboard focus from the widget that had it.
    for (QPushButton *b : {m_firstButton, m_priorButton, m_nextButton, m_lastButton}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    // The button row spans all ten grid columns under the three rows of boxes.
    grid->addLayout(buttons, 3, 0, 1, 10);
    connect(waybills, &RowSet::currentChanged, this, &ScaleHeader::refresh);
    connect(waybills, &RowSet::reset, this, &ScaleHeader::refresh);
    connect(waybills, &RowSet::rowChanged, this, &ScaleHeader::refresh);
    connect(lineSums, &RowSet::reset, this, &ScaleHeader::refresh);
    // Fills the boxes once now, because the row sets may already hold a current load before any
    // signal arrives.
    refresh();
}

QColor ScaleHeader::colorFor(const QVariant &sumForosh, const QVariant &komisiunCost)
{
    // A zero sale gives black whatever the commission holds.
    if (Money::fromVariant(sumForosh).isZero())
        return Qt::black;
    const Money k = Money::fromVariant(komisiunCost);
    if (k.isZero())
        return QColor(Qt::green).darker(110); // lime
    return k.isNegative() ? QColor(Qt::red) : QColor(Qt::blue);
}

void ScaleHeader::refresh()
{
    // Without an open row set and a current row, every box is cleared, the remaining boxes are
    // filled from a default Remaining, and the colour is black.
    const bool has = m_waybills->isOpen() && m_waybills->currentIndex() >= 0;
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) {
        if (it.key().startsWith(QLatin1String("Monde")))
            continue;
        const QVariant v = has ? m_waybills->value(it.key()) : QVariant();
        // Tedad and the Weigh fields go through numberText, Fi is formatted as money, and any
        // other field shows its trimmed text.
        const bool number =
            it.key() == QLatin1String("Tedad") || it.key().startsWith(QLatin1String("Weigh"));
        it.value()->setText(number ? numberText(v)
                            : it.key() == QLatin1String("Fi")
                                ? (v.isNull() ? QString() : Money::fromVariant(v).format())
                                : v.toString().trimmed());
        // Moves the cursor back to the start so a long value shows from its beginning.
        it.value()->setCursorPosition(0);
    }
    m_color = has ? colorFor(m_waybills->value(QStringLiteral("SumForosh")),
                             m_waybills->value(QStringLiteral("KomisiunCost")))
                  : QColor(Qt::black);
    for (auto it = m_boxes.begin(); it != m_boxes.end(); ++it) {
        if (it.key().startsWith(QLatin1String("Monde")))
            continue;
        // Only the palette's text colour changes, and only on the non-Monde boxes.
        QPalette p = it.value()->palette();
        p.setColor(QPalette::Text, m_color);
        it.value()->setPalette(p);
    }
    // The sums keep their default values unless there is a current load and the sums row set is
    // open and not empty. In that case t, Z and K are read from the sums row set's current row.
    WaybillRules::LineSums sums;
    if (has && m_sums->isOpen() && m_sums->count() > 0) {
        sums.t = m_sums->number(QStringLiteral("t"));
        sums.z = m_sums->number(QStringLiteral("Z"));
        sums.k = m_sums->number(QStringLiteral("K"));
    }
    const WaybillRules::Remaining left =
        has ? WaybillRules::remaining(sums, m_waybills->value(QStringLiteral("Tedad")),
                                      m_waybills->value(QStringLiteral("WeighC")),
                                      m_waybills->value(QStringLiteral("WeighM")))
            : WaybillRules::Remaining{};
    // A null remaining value shows as an empty box, because numberText returns empty text for
    // null.
    m_boxes.value(QStringLiteral("MondeTedad"))->setText(numberText(left.pieces));
    m_boxes.value(QStringLiteral("MondeZ"))->setText(numberText(left.gross));
    m_boxes.value(QStringLiteral("MondeK"))->setText(numberText(left.net));
}
