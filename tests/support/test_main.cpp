// Test main: the offscreen platform with a 1024x768 screen (or a private X server), then GoogleTest.
#include <gtest/gtest.h>

#ifdef QIV_TEST_GUI
#include "support/message_answers.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

#ifdef QIV_TEST_X_SCREEN
#include "support/x_display.h"

#include <cstdio>
#endif

int main(int argc, char **argv)
{
#ifdef QIV_TEST_X_SCREEN
    // A real window system, for what the offscreen platform cannot show.
    qiv::test::XDisplay display;
    if (const QString why = display.start(QIV_TEST_X_SCREEN); !why.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
#else
    // Set here rather than by ctest alone, so that a test binary run by hand
    // or by test discovery behaves the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QIV_TEST_SCREEN_CONFIG);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
#ifdef QIV_TEST_X_SCREEN
    if (!display.waitForWindowManager()) {
        std::fprintf(stderr, "the window manager framed no window\n");
        return 1;
    }
#endif
    TestApplication::setApplicationName(QStringLiteral("QivTest"));
#ifdef QIV_TEST_GUI
    qiv::test::installMessageBoxGuard();
#endif
    return RUN_ALL_TESTS();
}
