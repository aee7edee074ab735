/*
 * Cleans text before it is stored. Control characters are stripped, and a before-post rule on a
 * row set cuts each modified string to its column width from the year schema. The clerk is warned
 * once per save with the narrowest width that was cut to.
 */
#include "textentry.h"

#include "prompter.h"
#include "rowset.h"
#include "yearschema.h"

#include <QHash>

namespace TextEntry
{

QString clean(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control)
            out.append(c);
    }
    return out;
}

QString cutMessage(int width)
{
    return QStringLiteral("!متن وارد شده از اندازه ستون بلندتر بود و به %1 حرف كوتاه شد")
        .arg(width);
}

void install(RowSet *rows, Prompter &prompter)
{
    QHash<QString, int> widths;
    // Schema names are stored lowercased and fields are looked up lowercased, so a difference in
    // case never hides a width.
    const QHash<QString, int> schema = YearSchema::textWidths(rows->table());
    for (auto it = schema.cbegin(); it != schema.cend(); ++it)
        widths.insert(it.key().toLower(), it.value());
    // A person's name copied onto a row is cut to the row's column without a word, as it
    // always was: the clerk typed it into the persons register, whole, not here.
    static const QStringList copiedNames{QStringLiteral("namesaheb"), QStringLiteral("namekharidar"),
                                         QStringLiteral("nameperson")};
    rows->addBeforePost([widths, &prompter](RowSet &r) {
        int cutTo = 0;
        for (const QString &field : r.fields()) {
            const QVariant v = r.value(field);
            if (!r.isModified(field) || v.typeId() != QMetaType::QString)
                continue;
            QString text = clean(v.toString());
            const int width = widths.value(field.toLower());
            // A width of 0, as for a column absent from the schema, means no cut; with width 5,
            // "abcdefg" is stored as "abcde".
            if (width > 0 && text.size() > width) {
                text.truncate(width);
                if (!copiedNames.contains(field.toLower()))
                    cutTo = cutTo == 0 ? width : qMin(cutTo, width);
            }
            if (text != v.toString())
                r.setValue(field, text);
        }
        if (cutTo > 0)
            prompter.warn(cutMessage(cutTo));
        return true;
    });
}

} // namespace TextEntry
