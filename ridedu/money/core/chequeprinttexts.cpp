/*
 * Turns the typed date, amount and payee of a cheque into the six printable texts, then places
 * them on a landscape page. checkAmount and checkFilled give the early refusals as the boxes are
 * left. compose repeats the checks in the order date, amount, payee and builds every text from one
 * amount rounded half-even, so the words and the digits cannot disagree. place reads the cheque
 * book's measurements from the current row of a RowSet and positions each text through
 * ChequeGeometry.
 */
#include "chequeprinttexts.h"

#include "cashdesktext.h"
#include "chequegeometry.h"
#include "persianwords.h"
#include "rowset.h"

namespace ChequePrintTexts
{
namespace
{
const QString kStars = QStringLiteral("/********");
// A4 landscape with no top or bottom margin: 210 mm at 96 dots an inch.
constexpr int kPageHeight = 794;

// Only refusal and box are set; texts stays empty and amount keeps its default, so callers can
// test refusal.isEmpty().
Composed refused(const QString &message, Box box)
{
    Composed c;
    c.refusal = message;
    c.box = box;
    return c;
}

// Only the length and positions 0, 1, 3, 4, 6 and 7 are tested, so "02/07/15" passes and "2/07/15"
// fails on length; positions 2 and 5 are never examined.
bool allDigits(const QString &date)
{
    if (date.size() != 8)
        return false;
    for (int i : {0, 1, 3, 4, 6, 7})
        if (!date.at(i).isDigit())
            return false;
    return true;
}
} // namespace

QString amountWords(Money amount)
{
    // Half-even rounding sends an exact half to the even neighbour, so both this label and compose
    // round the same way.
    const Money whole = amount.roundedHalfEven();
    // An empty string here is what compose turns into WrongAmount.
    if (whole.isOverflow() || whole.isNegative())
        return QString();
    return PersianWords::number(whole.units() / Money::kUnitsPerRial);
}

AmountCheck checkAmount(const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {EnterAmount, {}};
    const std::optional<Money> amount = Money::parse(text);
    // The size test comes before the sign test, so a parsed positive amount over the limit gets
    // TooManyDigits, while a negative one, whose quotient is below the limit, falls through to
    // WrongAmount.
    if (amount && !amount->isOverflow()
        && amount->roundedHalfEven().units() / Money::kUnitsPerRial > PersianWords::kLargestInWords)
        return {TooManyDigits, {}};
    if (!amount || amount->isOverflow() || amount->isNegative())
        return {WrongAmount, {}};
    // An empty refusal is the success signal; the words carry the Rial suffix, as on the cheque.
    return {{}, amountWords(*amount) + Rial};
}

Composed checkFilled(const QString &date, const QString &amount, const QString &payee)
{
    // Slashes and spaces are stripped first, so a box holding only its date mask counts as empty.
    if (date.trimmed().remove(QLatin1Char('/')).trimmed().isEmpty())
        return refused(EnterDate, Box::Date);
    if (amount.trimmed().isEmpty())
        return refused(EnterAmount, Box::Amount);
    if (payee.trimmed().isEmpty())
        return refused(EnterPayee, Box::Payee);
    // A default Composed, with an empty refusal and Box::None, means all three boxes hold
    // something.
    return {};
}

Composed compose(const QString &date, std::optional<Money> amount, const QString &payee)
{
    if (date.trimmed().remove(QLatin1Char('/')).trimmed().isEmpty())
        return refused(EnterDate, Box::Date);
    if (!allDigits(date))
        return refused(CashDeskText::BadChequeDate, Box::Date);
    const PersianWords::DateWords dateWords = PersianWords::date(date);
    if (dateWords.badDay)
        return refused(PersianWords::BadDay, Box::Date);
    if (dateWords.badMonth)
        return refused(PersianWords::BadMonth, Box::Date);
    if (!amount)
        return refused(EnterAmount, Box::Amount);
    const Money whole = amount->roundedHalfEven();
    if (whole.isOverflow() || whole.isNegative())
        return refused(WrongAmount, Box::Amount);
    // The same limit as checkAmount, applied to the already rounded value.
    if (whole.units() / Money::kUnitsPerRial > PersianWords::kLargestInWords)
        return refused(TooManyDigits, Box::Amount);
    const QString words = amountWords(whole);
    if (words.isEmpty())
        return refused(WrongAmount, Box::Amount);
    if (payee.trimmed().isEmpty())
        return refused(EnterPayee, Box::Payee);

    Composed c;
    c.amount = whole;
    const QString digits = whole.format();
    // The order must match ChequeGeometry's Text indices, because place pairs texts.value(i) with
    // Text(i): raw date, date in words, amount words, payee, then the digits twice.
    c.texts = {date,
               dateWords.text,
               words + Rial + kStars,
               payee + kStars,
               QStringLiteral("*****/") + digits,
               digits + QLatin1Char('R')};
    return c;
}

Printout place(const RowSet &layouts, const QStringList &texts, const QList<int> &widths)
{
    using namespace ChequeGeometry;
    Printout out;
    out.document.page.orientation = ReportDocument::Orientation::Landscape;
    out.document.page.marginTop = 0;
    out.document.page.marginBottom = 0;
    out.document.footer.pageNumbers = false;
    out.document.titleBand.title = Title + layouts.text(QStringLiteral("NameCheck"));
    const int widthMm = layouts.integer(QStringLiteral("WPaper"));
    out.chequeWidth = dots(widthMm);
    out.chequeHeight = dots(layouts.integer(QStringLiteral("HPaper")));
    // Sized first, then centred on the page.
    out.chequeTop = qMax(0, (kPageHeight - out.chequeHeight) / 2);
    for (int i = 0; i < TextCount; ++i) {
        const auto text = Text(i);
        Placed p;
        // QList::value returns an empty string, and widths.value(i) returns 0, when the lists are
        // shorter than TextCount.
        p.text = texts.value(i);
        p.x = textLeft(text, layouts.integer(horizontalField(text)), widthMm, widths.value(i));
        p.y = textTop(layouts.integer(topField(text)));
        out.texts << p;
    }
    return out;
}

} // namespace ChequePrintTexts
