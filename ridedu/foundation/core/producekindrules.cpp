/*
 * Adds a before-save check to the produce kinds row set. A new kind has its name trimmed and is
 * dropped when the name is empty. While duplicate questions are on, the name is also compared with
 * the stored names through a LIKE query, and the clerk is asked whether to keep it. The rules are
 * a QObject child of the row set and are found again by object name, so install() attaches at most
 * one set of rules to a row set, and they are destroyed with it.
 */
#include "producekindrules.h"

#include "prompter.h"
#include "rowset.h"
#include "searchtext.h"
#include "sqlexec.h"

#include <QSqlQuery>

namespace
{
// of() looks among the row set's direct children for this object name.
const char *const kObjectName = "ProduceKindRules";

// The typed name is a bound value; only its wildcards need escaping for LIKE.
QString likeContains(QString v)
{
    // The backslash is doubled first so that the escapes added after it are not doubled again:
    // 50%_a becomes %50\%\_a%.
    v.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    v.replace(QLatin1Char('%'), QLatin1String("\\%"));
    v.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + v + QLatin1Char('%');
}
} // namespace

ProduceKindRules::ProduceKindRules(RowSet *kala, Prompter &prompter)
    : QObject(kala), m_rows(kala), m_prompter(prompter)
{
    setObjectName(QString::fromLatin1(kObjectName));
    kala->addBeforePost([this](RowSet &rows) { return beforePost(rows); });
}

ProduceKindRules *ProduceKindRules::install(RowSet *kala, Prompter &prompter)
{
    if (ProduceKindRules *existing = of(kala))
        return existing;
    return new ProduceKindRules(kala, prompter);
}

ProduceKindRules *ProduceKindRules::of(const RowSet *kala)
{
    // A null row set gives null.
    return kala ? kala->findChild<ProduceKindRules *>(QString::fromLatin1(kObjectName),
                                                      Qt::FindDirectChildrenOnly)
                : nullptr;
}

std::optional<QString> ProduceKindRules::containingName(const QString &name) const
{
    bool ok = false;
    // Stored names are folded by the database's fold() and the typed name by SearchText::fold, so
    // both sides compare in the same form. The lowest CodeKala wins. If the query fails there is
    // no match, and the kind is saved without a question.
    QSqlQuery q = SqlExec(m_rows->database())
                      .select(QStringLiteral("select Name from Kala where fold(Name) like ? "
                                             "ESCAPE '\\' order by CodeKala limit 1"),
                              {likeContains(SearchText::fold(name))}, &ok);
    if (ok && q.next())
        return q.value(0).toString().trimmed();
    return std::nullopt;
}

QString ProduceKindRules::duplicateQuestion(const QString &foundName)
{
    return QStringLiteral("قبلا جنسي با نام  ((") + foundName +
           QStringLiteral(" )) ثبت شده آيا مايل به ثبت اين جنس نيز هستيد؟");
}

bool ProduceKindRules::beforePost(RowSet &rows)
{
    // Edits of kinds already stored pass unchecked.
    if (rows.state() != RowSet::State::Insert)
        return true;
    const QString name = rows.text(QStringLiteral("Name")).trimmed();
    if (name.isEmpty()) {
        // A kind without a name is of no use to any list; it is dropped, not stored.
        rows.cancel();
        return false;
    }
    // The trimmed name is written back only when it differs from the stored one.
    if (rows.value(QStringLiteral("Name")).toString() != name)
        rows.setValue(QStringLiteral("Name"), name);
    if (!m_askDuplicates)
        return true;
    const std::optional<QString> found = containingName(name);
    if (!found)
        return true;
    const Prompter::Button answer = m_prompter.show(
        {Prompter::Icon::Warning, Prompter::defaultTitle(), duplicateQuestion(*found),
         Prompter::Yes | Prompter::No | Prompter::Cancel, Prompter::Yes});
    // Yes saves the row. No drops the new row. Cancel refuses the save and leaves the row open for
    // editing.
    if (answer == Prompter::Yes)
        return true;
    if (answer == Prompter::No)
        rows.cancel();
    return false;
}
