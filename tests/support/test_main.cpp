// Test main: the offscreen platform with a 1024x768 screen, then GoogleTest.
#include <gtest/gtest.h>

#ifdef QIV_TEST_GUI
#include "support/message_answers.h"

#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char **argv)
{
    // Set here rather than by ctest alone, so that a test binary run by hand
    // or by test discovery behaves the same.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" QIV_TEST_SCREEN_CONFIG);
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    TestApplication::setApplicationName(QStringLiteral("QivTest"));
#ifdef QIV_TEST_GUI
    qiv::test::installMessageBoxGuard();
#endif
    return RUN_ALL_TESTS();
}
