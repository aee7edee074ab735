#pragma once

#include <QFont>
#include <QList>

// Fonts of the six texts printed on a cheque, common to every cheque book, kept in
// "Check.Dbg" in the DBG folder in the grid layout format, one record per text.
class ChequeFonts
{
public:
    ChequeFonts();

    // False (and nothing changed) when the file is missing or unreadable.
    bool load(const QString &dbgFolder);
    bool save(const QString &dbgFolder) const;

    // Indexed by ChequeGeometry::Text.
    QFont font(int text) const;
    void set(int text, const QFont &font);

    static QString fileName() { return QStringLiteral("Check.Dbg"); }
    static QFont defaultFont();

private:
    QList<QFont> m_fonts;
};
