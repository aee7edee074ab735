/*
 * Runs pdftotext on a PDF and normalises its output so a test can match it. It also finds figures
 * in such text that were shortened with an ellipsis.
 */
#include "pdftext.h"

#include "money.h"

#include <QProcess>
#include <QRegularExpression>

namespace PdfText
{

QString extract(const QString &pdfPath, QString *error)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath, QStringLiteral("-")});
    // A run fails when it doesn't finish within two minutes, crashes or exits non-zero; an empty
    // string is then returned.
    if (!tool.waitForFinished(120000) || tool.exitStatus() != QProcess::NormalExit ||
        tool.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("pdftotext failed: ") + tool.errorString() +
                     QString::fromUtf8(tool.readAllStandardError());
        return QString();
    }
    QString text = Money::withoutDirectionMarks(QString::fromUtf8(tool.readAllStandardOutput()));
    text.replace(QChar(0x00A0), QLatin1Char(' '));
    return text;
}

QStringList cutFigures(const QString &text)
{
    // Matches digits followed by "…" or "...", as in "1,234,…", or an ellipsis followed by digits,
    // as in "…/12".
    static const QRegularExpression cut(
        QStringLiteral("[0-9][0-9,./]*(?:\\x{2026}|\\.\\.\\.)|(?:\\x{2026}|\\.\\.\\.)[0-9,./]+"));
    QStringList found;
    for (auto it = cut.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

} // namespace PdfText
