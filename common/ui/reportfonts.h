#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>

// Fonts and colours of the seven printouts, kept in "Kol.dbg" in the DBG folder in the grid
// layout format, one record per printout named by its title.
class ReportFonts
{
public:
    enum Printout {
        TotalReport,
        PeopleReport,
        CashSale,
        PrintF6,
        PeopleBalance,
        Letterhead,
        LoadsPrint,
        PrintoutCount
    };

    ReportFonts();

    // False (and nothing changed) when the file is missing or unreadable.
    bool load(const QString &dbgFolder);
    bool save(const QString &dbgFolder) const;

    QFont font(int index) const;
    QColor color(int index) const;
    void set(int index, const QFont &font, const QColor &color);

    static QStringList titles();
    static QString fileName() { return QStringLiteral("Kol.dbg"); }
    static QFont defaultFont();
    static QColor defaultColor() { return Qt::black; }

private:
    QList<QFont> m_fonts;
    QList<QColor> m_colors;
};
