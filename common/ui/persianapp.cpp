#include "persianapp.h"

#include "prompter.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>

void setUpPersianApplication(QApplication &app, const QString &title)
{
    app.setLayoutDirection(Qt::RightToLeft);
    app.setApplicationDisplayName(title);
    Prompter::setDefaultTitle(title);

    // Set explicitly: the platform's default font may have no Persian glyphs at all.
    QFont font = QApplication::font();
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : {QStringLiteral("Vazirmatn"), QStringLiteral("Noto Naskh Arabic"),
                                  QStringLiteral("Noto Sans Arabic")}) {
        if (installed.contains(family)) {
            font.setFamily(family);
            break;
        }
    }
    font.setPointSize(11);
    QApplication::setFont(font);

    // The locale is left alone: QLocale(Persian, Iran) writes Persian digits ("۱٬۲۳۴") while
    // stored amounts and dates are ASCII. Format amounts with an explicit C locale with group
    // separators, not the default locale, which on a booth's Persian Windows is Persian too.
}
