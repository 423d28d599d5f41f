// On a screen smaller than the designed window both ways the start shows the resolution message and ends.
#include "database/app_state.h"
#include "shell/main_window.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace {

using SmallScreen = test::MainWindowFixture;

TEST_F(SmallScreen, StartShowsTheMessageAndEndsWithoutWriting)
{
    // The test needs an 800 by 600 primary screen, set up by the test environment; on any other
    // size it stops here.
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(800, 600));
    frmMain *w = windows::load<frmMain>();
    ASSERT_NE(w, nullptr);
    // The answer is set up before the start, so the message box is closed without a user.
    test::answerNextMessage(u"OK"_s);
    windows::raise(w);
    // The fixture's ender counts how often the program is told to end; the test waits until that
    // has happened.
    EXPECT_TRUE(test::processUntil([this] { return ender->ends > 0; }));
    EXPECT_EQ(ender->ends, 1);
    const test::ShownMessage shown = test::lastMessage();
    EXPECT_EQ(shown.Text, u"Qiv is best shown in 1024x768 resolution. Please set this resolution and try again."_s);
    EXPECT_EQ(shown.Caption, u"Resolution"_s);
    EXPECT_EQ(shown.Heading, u"Resolution"_s);
    EXPECT_EQ(shown.Subheading, QString());
    EXPECT_EQ(shown.Icon, 3);
    EXPECT_EQ(shown.Buttons, QStringList { u"OK"_s });
    EXPECT_EQ(test::messagesShown(), 1) << "the box's own closing does not ask again";
    // The fade-in timer never starts, so the window is never faded in.
    EXPECT_FALSE(w->tmrFade->isActive());
    // Ending at this point writes neither the settings file nor the log.
    EXPECT_FALSE(QFileInfo::exists(home.home() + u"/Qiv.INI"_s));
    EXPECT_FALSE(QFileInfo::exists(home.home() + u"/Qiv.LOG"_s));
}

} // namespace
