#pragma once

#include <QApplication>
#include <QtTest>

// The booth's screen, 1366×768, for tests of what fits on it. The offscreen platform is
// given a screen of that size before the application starts (its own is 800×600).
namespace BoothScreen
{
constexpr int Width = 1366;
constexpr int Height = 768;
void use();
} // namespace BoothScreen

// QTEST_MAIN on the booth's screen.
#define BOOTH_SCREEN_TEST_MAIN(TestObject)                                                          \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        BoothScreen::use();                                                                        \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
