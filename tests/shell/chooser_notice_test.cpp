// On a real window system, a notice raised while the database chooser opens takes the keyboard: the user's keys
// answer it, never the chooser under it, and once answered it leaves the chooser's list to the user.
#include "controls/style_button.h"
#include "database/app_state.h"
#include "platform/fault_point.h"
#include "shell/database_list_view.h"
#include "shell/frm_msgbox.h"
#include "shell/frm_open.h"
#include "shell/main_window.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/user_input.h"
#include "support/x_windows.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace {

using ChooserNotice = test::MainWindowFixture;

// Database > Open lists the databases, and a folder that may hold some
// cannot be listed: the chooser tells the user, in a box that shows as the
// chooser opens. The user presses Return or Escape at once, where the window
// system sends keys: the box answers (Escape answers it too, and leaves the
// chooser open), the window manager lets it go, and the chooser is the
// active window again, its list there for the user, who then cancels it.
TEST_F(ChooserNotice, ANoticeRaisedWhileTheChooserOpensTakesTheKeyboard)
{
    const QPointer<frmMain> main = start();
    ASSERT_TRUE(main && test::x::shownAndActive(main));

    const Qt::Key keys[] = { Qt::Key_Return, Qt::Key_Escape };
    for (const Qt::Key key : keys) {
        SCOPED_TRACE(key == Qt::Key_Return ? "Return" : "Escape");
        // Every folder listing fails, as on a disk that has gone bad, until the box shows.
        faults::setHook([](const char *step) { return std::strcmp(step, "list") != 0; });
        const int shown = test::messagesShown();
        bool keyboard = false; // the box was active, its default button focused, when the key went
        bool answered = false;
        bool boxDone = false;
        std::uint32_t boxWindow = 0;
        test::onNextMessage([&](frmMSGBOX &box) {
            faults::setHook({});
            const QPointer<frmMSGBOX> notice(&box);
            QWidget *const button = box.Command1[box.defaultButton()];
            keyboard = test::x::keepsTheKeyboard(notice, button);
            boxWindow = test::x::windowOf(notice);
            EXPECT_TRUE(test::x::pressKey(key)) << "the server's keyboard has no such key";
            answered = QTest::qWaitFor([&] { return !notice || notice->Answered; });
            if (notice && !answered)
                notice->close();
            boxDone = true;
        });
        bool chooserStayed = false;
        bool boxLeft = false;
        bool chooserActive = false;
        // Once the box's wait is over, in the chooser's.
        test::whenReady(
            main, [&] { return boxDone; },
            [&] {
                const QPointer<frmOpen> chooser = windows::find<frmOpen>();
                chooserStayed = chooser && chooser->isVisible();
                boxLeft = test::x::goneFromTheScreen(boxWindow);
                chooserActive = chooser && test::x::shownAndActive(chooser);
                if (chooser)
                    test::clickWidget(chooser->cmdCancel);
            });
        ASSERT_TRUE(test::chooseMenuAction(main->itmOpen));
        ASSERT_TRUE(test::processUntil([] { return windows::find<frmOpen>() == nullptr; }));

        EXPECT_EQ(test::messagesShown(), shown + 1);
        faults::setHook({});
        EXPECT_EQ(test::lastMessage().Subheading, u"Databases Not Listed"_s) << test::lastMessage().Text.toStdString();
        EXPECT_TRUE(keyboard) << "the box was not the active window with its button focused";
        EXPECT_TRUE(answered) << "the key did not answer the box";
        EXPECT_TRUE(chooserStayed) << "the key went to the chooser under the box";
        EXPECT_TRUE(boxLeft) << "the answered box is still on the screen";
        EXPECT_TRUE(chooserActive) << "the chooser is not the active window after the box";
        EXPECT_TRUE(appState().OpenDialogCancelled);
        ASSERT_TRUE(main);
    }
}

} // namespace
