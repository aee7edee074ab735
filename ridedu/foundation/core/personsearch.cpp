/*
 * Builds the SQL conditions for the persons list filters and decides what a keystroke in the
 * search box asks the list to do. listCondition and nameCondition give condition text that combine
 * joins, and kindForNew picks the kind a new row starts with. onTyped turns the box text and the
 * typed digits into a Step for the window to carry out.
 */
#include "personsearch.h"

#include "searchtext.h"
#include "sqlquote.h"
#include "vocabulary.h"
#include "workingdates.h"

#include <optional>

namespace PersonSearch
{

QString listCondition(ListFilter filter)
{
    const QString buyer = SqlQuote::text(Vocab::MoFo::Buyer);
    const QString owner = SqlQuote::text(Vocab::MoFo::Owner);
    switch (filter) {
    case ListFilter::Buyers:
        return QStringLiteral("MoFo=") + buyer;
    case ListFilter::Owners:
        return QStringLiteral("MoFo=") + owner;
    // coalesce makes a null MoFo compare as an empty string; without it a null row would fail both
    // comparisons and drop out of the list.
    case ListFilter::Others:
        // A person with no kind is neither buyer nor owner, so it belongs here.
        return QStringLiteral("coalesce(MoFo,'')<>%1 And coalesce(MoFo,'')<>%2").arg(buyer, owner);
    case ListFilter::All:
        break;
    }
    return QString();
}

QString nameCondition(const QString &typed)
{
    // Both the column and the typed text are folded, so the match ignores whatever differences
    // fold removes.
    return SearchText::sqlFold(QStringLiteral("NameFamily")) + QStringLiteral(" like ") +
           SqlQuote::containsPattern(SearchText::fold(typed)) +
           SqlQuote::likeEscape();
}

QString combine(const QString &first, const QString &second)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    // Each side is parenthesized so that an "or" inside either condition cannot bind across the
    // "and".
    return QLatin1Char('(') + first + QStringLiteral(") and (") + second + QLatin1Char(')');
}

QString kindForNew(ListFilter filter)
{
    // Every filter other than Owners starts a new person as a buyer.
    return filter == ListFilter::Owners ? Vocab::MoFo::Owner : Vocab::MoFo::Buyer;
}

namespace
{
// A code typed as digits; none when it is not a number or too long to be one.
std::optional<qint64> codeOf(const QString &text)
{
    const QString digits = normalizeDigits(text.trimmed());
    // The nine-digit limit keeps the value within the int range of a person code.
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return digits.toLongLong();
}
} // namespace

Step onTyped(bool nameColumn, const QString &text, QChar typedChar, const QString &typedDigits)
{
    Step step;
    // A digit keystroke jumps by all the digits typed so far: typing 1 then 2 jumps to code 12.
    // Anything else leaves the step as None.
    if (!typedChar.isNull() && typedChar.isDigit()) {
        if (const auto code = codeOf(typedDigits)) {
            step.kind = Step::Kind::JumpToCode;
            step.code = *code;
        }
        return step;
    }
    if (text.isEmpty()) {
        step.kind = Step::Kind::ShowAll;
        return step;
    }
    if (!nameColumn) {
        step.kind = Step::Kind::JumpToPrefix;
        step.text = text;
        return step;
    }
    // In the name column, text made only of digits is taken as a code rather than a name.
    if (const auto code = codeOf(text)) {
        step.kind = Step::Kind::JumpToCode;
        step.code = *code;
        return step;
    }
    step.kind = Step::Kind::FilterByName;
    step.text = text;
    return step;
}

} // namespace PersonSearch
