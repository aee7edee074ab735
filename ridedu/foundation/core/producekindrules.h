#pragma once

#include <QObject>
#include <QString>
#include <optional>

class Prompter;
class RowSet;

// Save rules of the produce kinds (`Kala`). A new kind typed in the kinds window is compared
// with the stored names first, so the same fruit is not entered twice under two codes.
class ProduceKindRules : public QObject
{
    Q_OBJECT
public:
    // Hangs the rules on the kinds row set once; later calls return the installed rules.
    static ProduceKindRules *install(RowSet *kala, Prompter &prompter);
    static ProduceKindRules *of(const RowSet *kala);

    // True while the kinds window is showing: only kinds entered there get the question.
    void setAskDuplicates(bool on) { m_askDuplicates = on; }
    bool askDuplicates() const { return m_askDuplicates; }

    // The first stored name that contains the given name, if any.
    std::optional<QString> containingName(const QString &name) const;
    static QString duplicateQuestion(const QString &foundName);

private:
    ProduceKindRules(RowSet *kala, Prompter &prompter);
    bool beforePost(RowSet &rows);

    RowSet *m_rows;
    Prompter &m_prompter;
    bool m_askDuplicates = false;
};
