// The main window's exit: the question, the settings and the log, the fade-out, a second close, the end.
#include "database/app_state.h"
#include "platform/program_folders.h"
#include "platform/text_file.h"
#include "shell/frm_msgbox.h"
#include "shell/main_window.h"
#include "shell/message_button.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/user_input.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;
using qiv::test::MainWindowFixture;

namespace {

// Both helpers read the fixture home's log and settings files as lines and give an empty list when
// the file is absent, so "nothing written" reads as size zero.
class MainWindowExit : public MainWindowFixture {
protected:
    QStringList logLines() const
    {
        return textfile::readSystemLines(home.home() + u"/Qiv.LOG"_s).value_or(QStringList {});
    }
    QStringList settingsLines() const
    {
        return textfile::readSystemLines(home.home() + u"/Qiv.INI"_s).value_or(QStringList {});
    }
    // A folder the tests create empty to show that every exit, whether answered Yes or No, removes
    // empty database folders.
    QString emptyDatabaseFolder() const { return home.home() + u"/Databases/Empty"_s; }
};

TEST_F(MainWindowExit, ConfirmedExitSavesLogsFadesAndEnds)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    w->cmbSearch->setEditText(u"contract law"_s);
    QDir().mkpath(emptyDatabaseFolder());
    const QString work = folders::workFolder();

    test::answerNextMessage(u"Yes"_s);
    // On the confirmed first close the window refuses to close and stays up while the fade runs,
    // so close() returns false.
    EXPECT_FALSE(w->close()) << "the window stays while it fades out";
    const test::ShownMessage question = test::lastMessage();
    EXPECT_EQ(question.Text, u"Do you really want to exit?"_s);
    EXPECT_EQ(question.Heading, u"Qiv V3"_s);
    EXPECT_EQ(question.Subheading, u"Exit Program"_s);
    EXPECT_EQ(question.Icon, 12);
    EXPECT_EQ(question.Buttons, (QStringList { u"Yes"_s, u"No"_s }));
    const AppState &state = appState();
    EXPECT_TRUE(state.ExitConfirmed);
    EXPECT_TRUE(state.FadeRunning);
    // After Yes the fade is running and no longer armed. The No test expects the reverse pair.
    EXPECT_FALSE(state.FadeOutArmed);
    EXPECT_FALSE(QFileInfo::exists(emptyDatabaseFolder()));

    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].endsWith(u"-------Application Ended."_s));
    const QStringList settings = settingsLines();
    ASSERT_EQ(settings.size(), 26);
    EXPECT_EQ(settings[0], u"[Settings]"_s);
    EXPECT_EQ(settings[6], u"1"_s) << "the scheme applied at the start";
    EXPECT_EQ(settings[7], u"contract law"_s);
    EXPECT_EQ(settings[8], u"e"_s);
    EXPECT_EQ(settings[17], home.home() + u"/Databases/"_s);

    // processUntil pumps the event loop, so the fade timer ticks until the fixture's ender records
    // the end of the program.
    EXPECT_TRUE(test::processUntil([this] { return ender->ends > 0; }));
    EXPECT_EQ(ender->ends, 1);
    // When the fade finishes its level has gone below zero and the timer has stopped.
    EXPECT_LT(state.FadeLevel, 0);
    EXPECT_FALSE(w->tmrFade->isActive());
    // The end leaves the work folder where it was.
    EXPECT_TRUE(QFileInfo(work).isDir());
}

TEST_F(MainWindowExit, SecondCloseDuringTheFadeEndsAtOnce)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    const QString work = folders::workFolder();
    // A file is left in the work folder so that the folder's removal by the second close is not
    // due to its being empty.
    QFile(work + u"/left.tmp"_s).open(QIODevice::WriteOnly);

    test::answerNextMessage(u"Yes"_s);
    EXPECT_FALSE(w->close());
    const int asked = test::messagesShown();
    // The timer is stopped and one tick is run by hand, so the fade level is known exactly (225)
    // rather than depending on timing.
    w->tmrFade->stop();
    w->tmrFade_Timer();
    ASSERT_EQ(appState().FadeLevel, 225);
    // A close during the fade is accepted at once, with no second question. It ends the program a
    // single time and leaves a second log line.
    EXPECT_TRUE(w->close());
    EXPECT_EQ(test::messagesShown(), asked) << "no second question";
    EXPECT_EQ(ender->ends, 1);
    EXPECT_EQ(logLines().size(), 2);
    EXPECT_FALSE(QFileInfo::exists(work));
}

// Hiding the window while the fade runs still lets the timer run out, but the end must not be
// called.
TEST_F(MainWindowExit, FadeEndingWhileHiddenDoesNotEnd)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    test::answerNextMessage(u"Yes"_s);
    EXPECT_FALSE(w->close());
    w->hide();
    EXPECT_TRUE(test::processUntil([w] { return !w->tmrFade->isActive(); }));
    EXPECT_EQ(ender->ends, 0);
}

// The Exit menu item goes down the same path as the close box: it asks, starts the fade and writes
// the log line at once.
TEST_F(MainWindowExit, MenuExitIsTheCloseBox)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    test::answerNextMessage(u"Yes"_s);
    w->itmExit->trigger();
    EXPECT_TRUE(appState().FadeRunning);
    EXPECT_EQ(logLines().size(), 1);
    EXPECT_TRUE(test::processUntil([this] { return ender->ends > 0; }));
}

TEST_F(MainWindowExit, SettingsWrittenAtExitAreReadBackAtTheNextStart)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    AppState &state = appState();
    state.HighlightKeywords = true;
    state.SummaryFontName = u"Tahoma"_s;
    state.SummaryFontSize = 14;
    // -1 is kept as an edge value so the test shows a negative count survives the write and the
    // read.
    state.MaxResults = -1;
    w->cmbSearch->setEditText(u"שלום"_s);
    test::answerNextMessage(u"Yes"_s);
    EXPECT_FALSE(w->close());
    // The bytes are captured right after the first close, before restart() resets the program, to
    // compare with the second exit's file.
    const QByteArray written = [this] {
        QFile file(home.home() + u"/Qiv.INI"_s);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    restart();
    frmMain *again = start();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(appState().HighlightKeywords);
    EXPECT_EQ(appState().SummaryFontSize, 14);
    EXPECT_EQ(appState().MaxResults, -1);
    EXPECT_EQ(appState().LastSearchText, u"שלום"_s);
    // English is checked because the saved language letter is "e".
    EXPECT_TRUE(again->itmEnglish->isChecked());
    // Without a database the saved search is not put back into the box; the
    // user types it again.
    again->cmbSearch->setEditText(appState().LastSearchText);
    test::answerNextMessage(u"Yes"_s);
    EXPECT_FALSE(again->close());
    QFile file(home.home() + u"/Qiv.INI"_s);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), written) << "written back byte for byte";
}

TEST_F(MainWindowExit, AnsweredNoOnlyTidies)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    QDir().mkpath(emptyDatabaseFolder());
    // A database folder holding a file must survive the tidying that removes the empty one.
    home.writeFile(u"home/Databases/Kept/Kept.dta"_s, "x");

    test::answerNextMessage(u"No"_s);
    EXPECT_FALSE(w->close());
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(QFileInfo::exists(emptyDatabaseFolder()));
    EXPECT_TRUE(QFileInfo::exists(home.home() + u"/Databases/Kept/Kept.dta"_s));
    // Answering No writes neither the settings nor the log.
    EXPECT_FALSE(QFileInfo::exists(home.home() + u"/Qiv.INI"_s));
    EXPECT_FALSE(QFileInfo::exists(home.home() + u"/Qiv.LOG"_s));
    const AppState &state = appState();
    EXPECT_FALSE(state.ExitConfirmed);
    EXPECT_FALSE(state.FadeRunning);
    EXPECT_TRUE(state.FadeOutArmed);
    EXPECT_FALSE(w->tmrFade->isActive());
    EXPECT_EQ(ender->ends, 0);

    // Closing the question by its title bar answers No as well.
    test::onNextMessage([](frmMSGBOX &box) { box.close(); });
    EXPECT_FALSE(w->close());
    EXPECT_FALSE(appState().ExitConfirmed);
    EXPECT_TRUE(logLines().isEmpty());
}

// Clicks the first visible button whose caption matches, with a real mouse click at its centre. If
// none matches, it records a failure and closes the box so the waiting question does not keep the
// test blocked.
void clickButton(frmMSGBOX &box, const QString &caption)
{
    for (Message::MessageButton *button : box.visibleButtons())
        if (button->caption() == caption) {
            QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
            return;
        }
    ADD_FAILURE() << "no button " << caption.toStdString();
    box.close();
}

// Alt+F4 once more while the exit question waits: the question answers it.
// No leaves the window on screen and usable (never a program running with no
// window, holding the one-copy lock); Yes ends the program once.
TEST_F(MainWindowExit, ACloseWhileTheQuestionWaitsIsAnsweredByTheQuestion)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    // The QPointer turns null if the window object is destroyed, so checking it after each round
    // shows the window survived.
    const QPointer<frmMain> alive(w);
    const int before = test::messagesShown();
    for (const QString &answer : { u"No"_s, u"Yes"_s }) {
        SCOPED_TRACE(answer.toStdString());
        int questionsDuringWait = 0;
        // Runs while the question is on screen. It sends a second title-bar close, counts the
        // questions shown since the start, then answers.
        test::onNextMessage([&, w](frmMSGBOX &box) {
            test::closeByTitleBar(w);
            questionsDuringWait = test::messagesShown() - before;
            clickButton(box, answer);
        });
        test::closeByTitleBar(w);
        ASSERT_TRUE(alive);
        // The count runs from before both rounds. The No round sees 1 question, and the Yes round
        // sees that one plus its own, 2, so neither close brought up a second question.
        EXPECT_EQ(questionsDuringWait, answer == u"No"_s ? 1 : 2) << "no second question";
        if (answer == u"No"_s) {
            EXPECT_TRUE(w->isVisible());
            ASSERT_TRUE(w->windowHandle());
            EXPECT_TRUE(w->windowHandle()->isVisible());
            EXPECT_EQ(ender->ends, 0);
            EXPECT_FALSE(appState().ExitConfirmed);
            // Typing into the search box shows the window still takes input after No, not just
            // that it is visible.
            test::typeText(w->cmbSearch, u"still here"_s);
            EXPECT_EQ(w->cmbSearch->currentText(), u"still here"_s);
        }
    }
    EXPECT_TRUE(test::processUntil([this] { return ender->ends > 0; }));
    // An extra 50 ms wait gives a late second end the chance to happen, so the count of 1 means
    // the program ended once.
    QTest::qWait(50);
    EXPECT_EQ(ender->ends, 1);
    EXPECT_EQ(logLines().size(), 1);
}

TEST_F(MainWindowExit, HebrewInterfaceAsksInHebrew)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    w->itmHebrew_Click();
    test::answerNextMessage(u"No"_s);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(test::lastMessage().Text, u"האם אתה בטוח שאתה מעוניין לצאת? "_s);
    EXPECT_EQ(test::lastMessage().Subheading, u"יציאה"_s);
    EXPECT_EQ(test::lastMessage().Heading, u"Qiv V3"_s);

    test::answerNextMessage(u"Yes"_s);
    EXPECT_FALSE(w->close());
    EXPECT_EQ(settingsLines().value(8), u"h"_s);
}

} // namespace
