// A notice raised as the program starts takes the keyboard: whatever windows the start shows and activates around it,
// the user's Return, Escape or Space answers it, never a button of the main window or the mode chooser under it.
// Built twice: offscreen, and on an X server with a window manager of its own, where the keys go through the server.
#include "building/frm_create.h"
#include "controls/style_button.h"
#include "database/add_journal_check.h"
#include "database/app_state.h"
#include "platform/services.h"
#include "platform/user_notifier.h"
#include "shell/frm_msgbox.h"
#include "shell/main_window.h"
#include "shell/message_notifier.h"
#include "simple_mode/frm_use_mode.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/test_database.h"
#ifdef QIV_TEST_X_SCREEN
#include "support/x_windows.h"
#endif

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace {

#ifdef QIV_TEST_X_SCREEN
bool hasTheKeyboard(const QWidget *window, const QWidget *focus)
{
    return test::x::keepsTheKeyboard(window, focus);
}

// A key made by the server's test extension: it goes where the keyboard's focus is.
bool pressKey(Qt::Key key)
{
    return test::x::pressKey(key);
}
#else
bool hasTheKeyboard(const QWidget *window, const QWidget *focus)
{
    return QTest::qWaitFor([window, focus] {
        return QApplication::activeWindow() == window && QApplication::focusWidget() == focus;
    });
}

// The key goes where the platform sends a person's: to the focus widget of the active window.
bool pressKey(Qt::Key key)
{
    QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    if (!to)
        return false;
    QTest::keyClick(to, key);
    return true;
}
#endif

using StartupNotice = test::MainWindowFixture;

// A database whose reader finds an add's journal of another history, set to
// be opened by the next start, with no mode chosen yet.
void leaveADatabaseWithAForeignJournal(const test::TempHome &home, quint64 history)
{
    test::TestDatabase contents;
    contents.documents = { { .path = u"/a"_s, .keywords = { { u"river"_s } } } };
    const QString db = test::writeDatabase(home.home() + u"/Databases"_s, u"Law"_s, contents);
    home.writeFile(u"home/Databases/Law/.Law.add"_s,
        dbfiles::journalHeader(dbfiles::AddStates::drawn({ { history, 0, 1 }, {} }), {}));
    appState().LoadedDatabasePath = db;
}

// The notice is up and the start has gone on behind it: the main window
// faded in and hid behind the mode chooser.
bool startWentOnBehind()
{
    return test::processUntil([] {
        const frmUseMode *chooser = windows::find<frmUseMode>();
        return appState().FadeLevel > 255 && chooser && chooser->isVisible();
    });
}

// The program starts on a database beside which lies an add's journal of
// another history, with no mode chosen yet. As the main window opens the
// database its reader sets the journal aside and tells the user, while the
// start goes on: the main window fades in and is shown, and the mode
// chooser comes. The user then presses a key.
TEST_F(StartupNotice, ANoticeRaisedAsTheMainWindowOpensItsDatabaseTakesTheKeyboard)
{
    services::Scoped<UserNotifier> notifier(makeMessageNotifier());
    const struct {
        const char *what;
        Qt::Key key;
    } keys[] = { { "Return", Qt::Key_Return }, { "Escape", Qt::Key_Escape }, { "Space", Qt::Key_Space } };
    quint64 history = 4242;
    for (const auto &k : keys) {
        SCOPED_TRACE(k.what);
        restart();
        leaveADatabaseWithAForeignJournal(home, ++history);

        const int shown = test::messagesShown();
        bool startWentOn = false;
        bool keyboard = false; // the notice was active, its default button focused, when the key went
        bool pressed = false;
        bool answered = false;
        test::onNextMessage([&](frmMSGBOX &box) {
            const QPointer<frmMSGBOX> notice(&box);
            startWentOn = startWentOnBehind();
            keyboard = notice && hasTheKeyboard(notice, notice->Command1[notice->defaultButton()]);
            pressed = pressKey(k.key);
            answered = QTest::qWaitFor([&notice] { return !notice || notice->Answered; });
            if (notice && !answered)
                notice->close();
        });
        const QPointer<frmMain> main = startAtModeChooser();
        ASSERT_TRUE(main);

        EXPECT_EQ(test::messagesShown(), shown + 1);
        EXPECT_EQ(test::lastMessage().Subheading, u"Add not finished"_s) << test::lastMessage().Text.toStdString();
        EXPECT_TRUE(startWentOn) << "the mode chooser did not come while the notice waited";
        EXPECT_TRUE(pressed) << "there was no key to press, or no window to press it in";
        EXPECT_TRUE(keyboard) << "the notice was not the active window with its button focused";
        EXPECT_TRUE(answered) << "the key did not answer the notice";
        EXPECT_EQ(windows::find<frmCreate>(), nullptr) << "the key pressed the main window's New Database";
        // Once answered, the start is where it would be without the notice:
        // the mode chooser waits for the user.
        const QPointer<frmUseMode> chooser = windows::find<frmUseMode>();
        ASSERT_TRUE(chooser);
        EXPECT_TRUE(QTest::qWaitFor([&chooser] { return chooser && QApplication::activeWindow() == chooser; }))
            << "the mode chooser is not the active window after the notice";
        EXPECT_TRUE(appState().UseMode.isEmpty()) << "a key chose a mode";
    }
}

#ifndef QIV_TEST_X_SCREEN
// The window system may give the keyboard to the main window as it shows
// behind the notice, just as the user types; the main window then hides
// behind the mode chooser, and the key comes to its focused New Database
// while it is hidden. A hidden window takes no key: the notice answers it.
TEST_F(StartupNotice, AKeyThatReachesTheHiddenMainWindowAnswersTheNotice)
{
    services::Scoped<UserNotifier> notifier(makeMessageNotifier());
    restart();
    leaveADatabaseWithAForeignJournal(home, 777);
    bool startWentOn = false;
    bool mainHidden = false;
    bool answered = false;
    test::onNextMessage([&](frmMSGBOX &box) {
        const QPointer<frmMSGBOX> notice(&box);
        startWentOn = startWentOnBehind();
        const QPointer<frmMain> main = windows::find<frmMain>();
        mainHidden = main && !main->isVisible();
        if (mainHidden) {
            main->cmdNew->setFocus();
            QTest::keyClick(main->cmdNew, Qt::Key_Space);
            answered = QTest::qWaitFor([&notice] { return !notice || notice->Answered; });
        }
        if (notice && !answered)
            notice->close();
    });
    ASSERT_TRUE(startAtModeChooser());
    EXPECT_TRUE(startWentOn) << "the mode chooser did not come while the notice waited";
    ASSERT_TRUE(mainHidden) << "the main window was not hidden behind the mode chooser";
    EXPECT_TRUE(answered) << "the key did not answer the notice";
    EXPECT_EQ(windows::find<frmCreate>(), nullptr) << "the key pressed the hidden main window's New Database";
}

#endif

} // namespace
