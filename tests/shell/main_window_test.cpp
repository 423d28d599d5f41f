#include "shell/main_window.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace qiv;

TEST(TestPlatform, OffscreenScreenIsTheDesignedSize)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
}

TEST(MainWindow, ShowsWithItsObjectName)
{
    frmMain window;
    window.show();
    EXPECT_EQ(window.objectName(), QStringLiteral("frmMain"));
    EXPECT_TRUE(window.isVisible());
}
