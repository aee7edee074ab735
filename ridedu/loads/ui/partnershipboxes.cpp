/*
 * Ties line edits to fields of the current row of a row set in both directions. Typing writes the
 * parsed text into the field at once, and refresh() writes every field back out as display text.
 * display() and parse() convert by kind, so money, whole numbers and decimals show and read back
 * in one form.
 */
#include "partnershipboxes.h"

#include "boxrefill.h"
#include "money.h"
#include "rowset.h"
#include "workingdates.h"

#include <QLineEdit>
#include <QLocale>

PartnershipBoxes::PartnershipBoxes(RowSet *rows, QObject *parent) : QObject(parent), m_rows(rows) {}

void PartnershipBoxes::bind(QLineEdit *box, const QString &field, Kind kind)
{
    m_bindings.append({box, field, kind});
    // Boxes that are not text read left to right and sit at the right edge, whatever the window's
    // direction.
    if (kind != Kind::Text) {
        box->setLayoutDirection(Qt::LeftToRight);
        box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    }
    connect(box, &QLineEdit::textEdited, this, [this, field, kind](const QString &text) {
        // textEdited fires only on typing, not on setText, so refresh() never writes the shown
        // text back; when there is no current row, the typed text is dropped.
        if (m_rows->currentIndex() >= 0)
            m_rows->setValue(field, parse(text, kind));
    });
}

QLineEdit *PartnershipBoxes::box(const QString &field) const
{
    for (const Binding &b : m_bindings)
        if (b.field == field)
            return b.box;
    return nullptr;
}

void PartnershipBoxes::refresh()
{
    const bool has = m_rows->isOpen() && m_rows->currentIndex() >= 0;
    for (const Binding &b : std::as_const(m_bindings)) {
        // When the set is closed or has no current row, every box is emptied.
        const QString text = has ? display(m_rows->value(b.field), b.kind) : QString();
        if (b.kind == Kind::Text)
            BoxRefill::refill(b.box, text);
        else
            b.box->setText(text);
    }
}

QString PartnershipBoxes::display(const QVariant &value, Kind kind)
{
    if (value.isNull())
        return QString();
    switch (kind) {
    case Kind::Money:
    case Kind::Whole:
        return Money::fromVariant(value).format();
    case Kind::Number: {
        // Four decimals in the C locale, then trailing zeros and a bare point are cut: 12.5000
        // becomes 12.5 and 3.0000 becomes 3.
        QString s = QLocale::c().toString(value.toDouble(), 'f', 4);
        while (s.contains(QLatin1Char('.')) &&
               (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.'))))
            s.chop(1);
        return s;
    }
    case Kind::Text:
        return BoxRefill::withoutTrailingBlanks(value.toString());
    case Kind::Date:
        break;
    }
    // Dates show as the stored text, trimmed.
    return value.toString().trimmed();
}

QVariant PartnershipBoxes::parse(const QString &text, Kind kind)
{
    const QString t = normalizeDigits(text).trimmed();
    // A blank box stores the typed text for text and date fields, and null for numeric ones, so
    // clearing a number empties its field.
    if (t.isEmpty())
        return kind == Kind::Text || kind == Kind::Date ? QVariant(text) : QVariant();
    switch (kind) {
    case Kind::Money: {
        const auto m = Money::parse(t);
        return m ? m->toVariant() : QVariant();
    }
    case Kind::Whole: {
        const auto m = Money::parse(t);
        // Whole figures are read as money, then rounded half to even.
        return m ? m->roundedHalfEven().toVariant() : QVariant();
    }
    case Kind::Number: {
        bool ok = false;
        // Commas are removed first, so 1,250.5 reads as 1250.5; text that still fails to parse is
        // stored as null.
        const double d = QString(t).remove(QLatin1Char(',')).toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    case Kind::Text:
    case Kind::Date:
        break;
    }
    // Text and dates keep the typed text untrimmed, not the trimmed copy used for the checks.
    return text;
}
