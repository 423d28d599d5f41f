// On a real window system with a screen lower than the main window and the research editor, each opens with its
// title bar on the screen. (The window manager draws the frame only once a window is on the screen.)
#include "controls/style_button.h"
#include "database/app_state.h"
#include "research/frm_disclaimer.h"
#include "research/frm_edit_research.h"
#include "research/frm_tree.h"
#include "shell/main_window.h"
#include "shell/splash_window.h"
#include "support/main_window_fixture.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace {

class TallWindows : public test::MainWindowFixture {
protected:
    // Once the window manager has framed the window: its frame starts inside
    // the available area, whose height it exceeds.
    static void expectTitleBarOnScreen(QWidget *window, const char *name)
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << name;
        ASSERT_TRUE(QTest::qWaitFor([window] { return window->frameGeometry() != window->geometry(); })) << name;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        EXPECT_GT(frame.height(), area.height()) << name;
        EXPECT_GE(frame.top(), area.top()) << name << ": its title bar above the screen";
        EXPECT_GE(frame.left(), area.left()) << name;
    }
};

TEST_F(TallWindows, OpenWithTheirTitleBarsOnTheScreen)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1024, 600));
    test::TestDatabase contents;
    contents.documents
        = { { home.writeFile(u"docs/a.txt"_s, "The harbour dues rose. end "), { { u"harbour"_s, 2 } } } };
    appState().LoadedDatabasePath = test::writeDatabase(home.path() + u"/Databases"_s, u"Law"_s, contents);
    appState().UseMode = u"A"_s;

    // The program starts: the splash, then the main window.
    windows::show<frmSplash>();
    QPointer<frmMain> main;
    ASSERT_TRUE(test::processUntil([&main] {
        main = windows::find<frmMain>();
        return main && main->isVisible();
    }));
    expectTitleBarOnScreen(main, "frmMain");
    ASSERT_TRUE(waitForStart(main));

    // A research: the notice, the wizard, and its Finish opens the editor.
    ASSERT_TRUE(test::chooseMenuAction(main->itmResearch));
    frmDISCLAIMER *notice = windows::find<frmDISCLAIMER>();
    ASSERT_TRUE(notice);
    ASSERT_TRUE(test::clickWidget(notice->cmdAGREE));
    frmTree *wizard = windows::find<frmTree>();
    ASSERT_TRUE(wizard);
    wizard->SetStep(4);
    ASSERT_TRUE(test::clickWidget(wizard->cmdNext));
    frmEditResearch *editor = windows::find<frmEditResearch>();
    ASSERT_TRUE(editor);
    expectTitleBarOnScreen(editor, "frmEditResearch");
}

} // namespace
