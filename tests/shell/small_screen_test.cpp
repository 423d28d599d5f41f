// On a screen smaller than the designed window both ways the start shows the resolution message and ends.
#include "database/app_state.h"
#include "shell/main_window.h"
#include "support/main_window_fixture.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace {

using SmallScreen = test::MainWindowFixture;

TEST_F(SmallScreen, StartShowsTheMessageAndEndsWithoutWriting)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(800, 600));
    frmMain *w = windows::load<frmMain>();
    ASSERT_NE(w, nullptr);
    windows::raise(w);
    EXPECT_TRUE(test::processUntil([this] { return ender->ends > 0; }));
    EXPECT_EQ(ender->ends, 1);
    EXPECT_FALSE(w->tmrFade->isActive());
    EXPECT_FALSE(QFileInfo::exists(home.home() + u"/Qiv.INI"_s));
    EXPECT_FALSE(QFileInfo::exists(home.home() + u"/Qiv.LOG"_s));
}

} // namespace
