// On a real window system, the windows that hold the main window's commands or answer for it stay above it
// when the user clicks the main window: the window manager keeps them there as the main window's own.
#include "building/frm_computer.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "maintenance/frm_edit_info.h"
#include "maintenance/frm_view_info.h"
#include "shell/frm_msgbox.h"
#include "shell/main_window.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/test_database.h"
#include "support/user_input.h"
#include "support/x_windows.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace {

class OwnedWindows : public test::MainWindowFixture {
protected:
    // The next message box is answered by its button with this caption as a
    // person answers it: once the window manager has put it on the screen
    // and made it active. A box answered sooner is one the window manager
    // may frame and place after the program has hidden it, where it takes
    // the next click meant for another window. `shownAs` gets its X window.
    static void answerOnScreen(const QString &caption, std::uint32_t &shownAs)
    {
        test::onNextMessage([caption, &shownAs](frmMSGBOX &box) {
            const QPointer<frmMSGBOX> shown(&box);
            if (!test::x::shownAndActive(shown)) {
                ADD_FAILURE() << "the window manager did not make the message box active";
                if (shown)
                    shown->close();
                return;
            }
            shownAs = test::x::windowOf(shown);
            test::answerMessage(*shown, caption);
        });
    }

    // The user clicks the main window's title bar where no other window of
    // the program covers it, with the mouse the window manager sees; it makes
    // the main window active. Says what the screen held when it did not.
    static testing::AssertionResult clickMainWindow(const QWidget *shown)
    {
        const QPointer<const QWidget> main(shown);
        if (!main)
            return testing::AssertionFailure() << "the main window is gone";
        const QRect frame = main->frameGeometry();
        const int titleBar = main->geometry().top() - frame.top();
        if (titleBar <= 0)
            return testing::AssertionFailure() << "the main window has no title bar on the screen";
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        const auto covered = [&main](QPoint at) {
            for (const QWidget *window : QApplication::topLevelWidgets())
                if (window != main && window->isVisible() && window->frameGeometry().contains(at))
                    return true;
            return false;
        };
        for (int x = frame.left() + 40; x < frame.right() - 80; x += 40) {
            const QPoint at(x, frame.top() + titleBar / 2);
            if (!screen.contains(at) || covered(at))
                continue;
            test::x::click(at);
            if (QTest::qWaitFor([&main] { return main && test::x::activeWindow() == test::x::windowOf(main); }))
                return testing::AssertionSuccess();
            return testing::AssertionFailure() << "a click at (" << at.x() << ", " << at.y()
                                               << ") left active the window " << activeName(main);
        }
        return testing::AssertionFailure() << "no part of the main window's title bar is free to click";
    }

    // The program's window the window manager made active, by its name, for a failure's message.
    static std::string activeName(const QWidget *main)
    {
        const std::uint32_t active = test::x::activeWindow();
        if (main && active == test::x::windowOf(main))
            return "main";
        for (const QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && test::x::windowOf(window) == active)
                return window->objectName().toStdString();
        return active ? "outside the program" : "none";
    }

    static void expectAboveMainWindow(const QWidget *window, const QWidget *main, const char *name)
    {
        EXPECT_EQ(test::x::transientFor(window), test::x::windowOf(main)) << name << ": not the main window's own";
        EXPECT_TRUE(test::x::isStackedAbove(window, main)) << name << ": behind the main window";
    }

    frmMain *startOn(const test::TestDatabase &contents)
    {
        appState().LoadedDatabasePath = test::writeDatabase(home.path() + u"/Databases"_s, u"Law"_s, contents);
        const QPointer<frmMain> main = start();
        if (!main || !test::x::shownAndActive(main))
            return nullptr;
        return main;
    }
};

// Computer Database switches the main window's commands off: the user who
// clicks the main window still sees the window that holds them.
TEST_F(OwnedWindows, ComputerDatabaseStaysAboveTheMainWindowItsShortcutOpened)
{
    const QPointer<frmMain> main = startOn({});
    ASSERT_NE(main, nullptr);
    test::pressShortcut(main, QKeySequence(u"Ctrl+C"_s));
    const QPointer<frmComputer> computer = windows::find<frmComputer>();
    ASSERT_NE(computer, nullptr) << "Ctrl+C opens Computer Database";
    ASSERT_TRUE(test::x::shownAndActive(computer));
    ASSERT_TRUE(main && computer);
    ASSERT_FALSE(main->cmdSearch->isEnabled()) << "the main window's commands are off while it is open";

    ASSERT_TRUE(clickMainWindow(main));
    ASSERT_TRUE(main && computer);
    expectAboveMainWindow(computer, main, "Computer Database");
    EXPECT_FALSE(computer->isModal()) << "the main window still takes the click";
}

// A Save that Edit Info refuses (no category chosen) says why in a message
// box and returns to the editor, which then stays above the main window.
TEST_F(OwnedWindows, EditInfoStaysAboveTheMainWindowAfterARefusedSave)
{
    test::TestDatabase contents;
    contents.documents
        = { { home.writeFile(u"docs/a.txt"_s, "The harbour dues rose. end "), { { u"harbour"_s, 2 } } } };
    const QPointer<frmMain> main = startOn(contents);
    ASSERT_NE(main, nullptr);
    test::typeText(main->cmbSearch, u"harbour"_s);
    test::pressKey(main->cmbSearch, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([main] { return main && main->ListView1->topLevelItemCount() == 1; }));

    ASSERT_TRUE(test::rightClickItem(main->ListView1, main->ListView1->model()->index(0, 0)));
    ASSERT_TRUE(test::choosePopupItem(u"Info"_s));
    ASSERT_TRUE(test::waitUntil([] { return windows::find<frmViewInfo>() != nullptr; }));
    const QPointer<frmViewInfo> viewer = windows::find<frmViewInfo>();
    ASSERT_TRUE(test::x::shownAndActive(viewer));
    ASSERT_TRUE(viewer && test::clickWidget(viewer->cmdEdit));
    const QPointer<frmEditInfo> editor = windows::find<frmEditInfo>();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(test::waitUntil([editor] { return editor && !editor->Timer1->isActive(); }));
    ASSERT_TRUE(test::x::shownAndActive(editor));

    std::uint32_t box = 0;
    answerOnScreen(u"OK"_s, box);
    ASSERT_TRUE(editor && test::clickWidget(editor->cmdSave));
    ASSERT_EQ(test::lastMessage().Subheading, u"Unknown Category"_s) << test::lastMessage().Text.toStdString();
    ASSERT_NE(box, 0u) << "the box was answered on the screen";
    ASSERT_TRUE(editor && windows::find<frmEditInfo>() == editor) << "the editor stays open";
    // The user clicks once the window manager has let the box go and given
    // the editor back its focus.
    ASSERT_TRUE(test::x::goneFromTheScreen(box)) << "the window manager still has the answered box";
    ASSERT_TRUE(test::x::shownAndActive(editor)) << "after the box the active window is " << activeName(main);

    ASSERT_TRUE(clickMainWindow(main));
    ASSERT_TRUE(main && editor);
    expectAboveMainWindow(editor, main, "Edit Info");
}

} // namespace
