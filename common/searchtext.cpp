/*
 * Folds a copy of the text one UTF-16 unit at a time through a fixed substitution, leaving other
 * characters unchanged. sqlFold only wraps an expression in the fold() call, so both sides fold
 * alike.
 */
#include "searchtext.h"

namespace SearchText
{

QString fold(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u == 0x06CC || u == 0x0649)
            c = QChar(0x064A);
        else if (u == 0x06A9)
            c = QChar(0x0643);
        else if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u >= u'A' && u <= u'Z')
            c = QChar(u + (u'a' - u'A'));
    }
    return out;
}

QString sqlFold(const QString &expression)
{
    return QStringLiteral("fold(") + expression + QLatin1Char(')');
}

} // namespace SearchText
