/*
 * A frameless splash dialog shows a title, a version line, the given database name and a progress
 * bar out of 200. advance fills the bar during start-up work. becomeAboutBox turns the same window
 * into an ordinary dialog with an OK button and no bar, and it acts only once.
 */
#include "splashwindow.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

SplashWindow::SplashWindow(const QString &dbName, QWidget *parent)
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
    m_yearLabel = new QLabel(dbName, this);
    m_yearLabel->setObjectName(QStringLiteral("yearLabel"));
    m_yearLabel->setAlignment(Qt::AlignCenter);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progress"));
    // advance clamps at this maximum, so steps that add up to more than 200 leave the bar full.
    m_progress->setRange(0, 200);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(lines);
    layout->addWidget(new QLabel(QStringLiteral("سال مالي فعال:"), this), 0, Qt::AlignCenter);
    layout->addWidget(m_yearLabel);
    layout->addWidget(m_progress);
    setMinimumWidth(460);
    setStyleSheet(
        QStringLiteral("SplashWindow { border: 2px solid #2e7d32; background: #f6fbf3; }"));
}

void SplashWindow::advance(int by)
{
    m_progress->setValue(qMin(m_progress->maximum(), m_progress->value() + by));
    // The bar repaints while the caller's work keeps the GUI thread busy. User input is left out,
    // so clicks are not handled in the middle of start-up.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SplashWindow::becomeAboutBox()
{
    // A second call does nothing, so only one OK button is ever added.
    if (m_about)
        return;
    m_about = true;
    // New window flags leave the window hidden, so the caller has to show it again.
    hide();
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    m_progress->hide();
    auto *ok = new QPushButton(QStringLiteral("تائيد"), this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout()->addWidget(ok);
    // The height grows by 20 pixels to make room for the button.
    resize(width(), height() + 20);
}
