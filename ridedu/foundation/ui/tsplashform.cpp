/*
 * Builds a frameless right-to-left splash dialog that shows the program title, a version line and
 * the active database name above a progress bar, which startup code fills through advance. When
 * the work is done, becomeAboutBox turns the same dialog into an ordinary closable dialog with a
 * confirm button in place of the bar. m_about makes sure that change happens only once.
 */
#include "tsplashform.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TSplashForm::TSplashForm(const QString &dbName, QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("درباره برنامه"));
    auto *title = new QLabel(QStringLiteral("ريدو: حسابداري حجره ميدان ميوه و تره بار"), this);
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    auto *lines = new QLabel(QStringLiteral("دفتر بارنامه ها، پاي باسكول، دريافت و پرداخت، چك ها "
                                            "و گزارش ها\nنسخه %1")
                                 .arg(QApplication::applicationVersion()),
                             this);
    lines->setAlignment(Qt::AlignCenter);
    LDBName = new QLabel(dbName, this);
    LDBName->setObjectName(QStringLiteral("LDBName"));
    LDBName->setAlignment(Qt::AlignCenter);
    P = new QProgressBar(this);
    P->setObjectName(QStringLiteral("P"));
    P->setRange(0, 200);
    P->setValue(0);
    P->setTextVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(lines);
    layout->addWidget(new QLabel(QStringLiteral("سال مالي فعال:"), this), 0, Qt::AlignCenter);
    layout->addWidget(LDBName);
    layout->addWidget(P);
    setMinimumWidth(460);
    setStyleSheet(QStringLiteral("TSplashForm { border: 2px solid #2e7d32; background: #f6fbf3; }"));
}

void TSplashForm::advance(int by)
{
    // Clamps at the bar's maximum, so with the range 0 to 200 a value of 190 advanced by 20 shows
    // 200 and never goes past the range.
    P->setValue(qMin(P->maximum(), P->value() + by));
    // Lets the bar repaint while the caller's work holds the event loop, but drops keyboard and
    // mouse input so nothing can be clicked during startup.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TSplashForm::becomeAboutBox()
{
    if (m_about)
        return;
    m_about = true;
    // setWindowFlags leaves a widget hidden, so the dialog is hidden here and the caller has to
    // show it again after this call.
    hide();
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    P->hide();
    auto *ok = new QPushButton(QStringLiteral("تائيد"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout()->addWidget(ok);
    resize(width(), height() + 20);
}
