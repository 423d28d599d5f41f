// The preferences window: its options in and out of the application-wide state, the block list, the word-list editor.
#include "controls/colour_scheme_block.h"
#include "controls/frm_tip.h"
#include "controls/mod_balloon.h"
#include "controls/style_button.h"
#include "controls/twips_geometry.h"
#include "database/app_state.h"
#include "platform/codec.h"
#include "shell/frm_pereferences.h"
#include "shell/hover_hint.h"
#include "shell/main_window.h"
#include "shell/preference_values.h"
#include "shell/scheme_commands.h"
#include "shell/window_registry.h"
#include "support/fake_editor_launcher.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace qiv;
using qiv::test::MainWindowFixture;

namespace {

// Each test starts the main window with the base fixture's start(), opens the window through
// open() and clicks buttons with press(). The program's editor launcher is swapped for a fake that
// records which files it was asked to open and what it answers.
class Preferences : public MainWindowFixture {
protected:
    // Calls the main window's menu handler directly rather than choosing the menu item, then asks
    // the window registry for the preferences window. Tests treat a null result as "no window
    // open".
    frmPereferences *open(frmMain *w)
    {
        w->itmPre_Click();
        return windows::find<frmPereferences>();
    }
    // Emits the button's Click signal itself, so the button's handler runs without any mouse event
    // reaching the widget.
    static void press(StyleButton *button) { Q_EMIT button->Click(); }

    // Held by shared pointer so the test can set answer and read edited on the same object that
    // the scoped registration below hands to the program.
    std::shared_ptr<test::FakeEditorLauncher> editor = std::make_shared<test::FakeEditorLauncher>();
    // Declared after editor, so it is built from an already made launcher and is destroyed before
    // it.
    services::Scoped<EditorLauncher> scopedEditor { editor };
};

TEST_F(Preferences, OpensWithTheStateAndTheLanguageTexts)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    AppState &state = appState();
    // The options mix true and false, so a check box wired to the wrong field is likely to show
    // the wrong state.
    state.PromptSaveSummary = true;
    state.ShowToolTips = false;
    state.AutoShowTranslation = true;
    state.HighlightKeywords = true;
    state.UseMorphology = false;
    state.DatabasesFolder = u"/data/dbs/"_s;
    state.GeneralOutputFolder = u"/data/out"_s;
    // As the program runs: windows follow the main window's scheme item.
    schemes::installSchemeMenuProvider();
    frmPereferences *p = open(w);
    // Cleared at once, so the scheme provider serves only this opening and does not outlive the
    // test.
    setSchemeMenuProvider(nullptr);
    ASSERT_NE(p, nullptr);

    EXPECT_TRUE(p->chkSave->isChecked());
    EXPECT_FALSE(p->chkToolTips->isChecked());
    EXPECT_TRUE(p->chkAutoShowTranslate->isChecked());
    EXPECT_TRUE(p->chkHighlight->isChecked());
    EXPECT_FALSE(p->chkMorpho->isChecked());
    EXPECT_EQ(p->txtOutputDatabase->text(), u"/data/dbs/"_s);
    EXPECT_EQ(p->txtGeneralOutput->text(), u"/data/out"_s);
    // Both word-list boxes show files in the home folder, and the folder path is not edited
    // separately.
    EXPECT_EQ(p->txtWords->text(), home.home() + u"/BLACKLIST.TXT"_s);
    EXPECT_EQ(p->txtAlert->text(), home.home() + u"/AlertWords.TXT"_s);
    // This option stays off screen but keeps its value; see the OK test below.
    EXPECT_TRUE(p->chkAutoLoad->isHidden());

    EXPECT_EQ(p->windowTitle(), u"Preferences"_s);
    EXPECT_EQ(p->TabStrip1->tabText(3), u"Output Folders"_s);
    EXPECT_EQ(p->fraGeneral->title(), u"General"_s);
    EXPECT_EQ(p->Label5->text(), u"New Database:"_s);
    EXPECT_EQ(p->cmdApply->caption(), u"Apply"_s);
    EXPECT_EQ(p->chkMorpho->text(), u"Enable morphologic engine"_s);
    EXPECT_TRUE(p->windowFlags() & Qt::WindowStaysOnTopHint);
    // The border buttons sit 50 twips round their boxes and take no clicks.
    EXPECT_FALSE(p->SkinButton1->isEnabled());
    // For example, an output box at (1000, 500) in twips, 2000 wide and 300 high, gives a border
    // button at (950, 450) that is 2100 wide and 400 high.
    EXPECT_EQ(twipsRect(p->SkinButton1), twipsRect(p->txtOutputDatabase).adjusted(-50, -50, 50, 50));

    // One frame at a time, the selected tab's.
    QGroupBox *const frames[] = { p->fraGeneral, p->fraSummary, p->fraSearch, p->fraOutput };
    // The tabs are visited out of order, so a frame shown by the previous tab must be hidden again
    // on every switch.
    for (int tab : { 0, 3, 1 }) {
        p->TabStrip1->setCurrentIndex(tab);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(frames[i]->isHidden(), i != tab) << tab << i;
    }
    // Screenshots of the General and Output tabs are saved for inspection and are not compared.
    p->TabStrip1->setCurrentIndex(0);
    saveArtifact(p, u"preferences.png"_s);
    p->TabStrip1->setCurrentIndex(3);
    saveArtifact(p, u"preferences-output.png"_s);
}

TEST_F(Preferences, OkWritesTheOptionsCancelLeavesThem)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    AppState &state = appState();
    state.ShowToolTips = true;
    // ShowToolTips starts true, so unchecking it later is a real change. AutoLoadKeywords is set
    // true to show that OK keeps a value that has no visible box.
    state.AutoLoadKeywords = true;
    // A copy of the state as it stood, to compare against after Cancel.
    const AppState before = state;

    frmPereferences *p = open(w);
    p->chkSave->setChecked(!before.PromptSaveSummary);
    p->chkHighlight->setChecked(!before.HighlightKeywords);
    p->txtOutputDatabase->setText(u"/elsewhere"_s);
    // Cancel both closes the window, so the registry no longer finds it, and writes none of the
    // three edits.
    press(p->cmdCancel);
    EXPECT_EQ(windows::find<frmPereferences>(), nullptr);
    EXPECT_EQ(state.PromptSaveSummary, before.PromptSaveSummary);
    EXPECT_EQ(state.HighlightKeywords, before.HighlightKeywords);
    EXPECT_EQ(state.DatabasesFolder, before.DatabasesFolder);

    // Cancel closed the window, so a fresh one is opened and reads the state again.
    p = open(w);
    ASSERT_NE(p, nullptr);
    p->chkSave->setChecked(true);
    p->chkToolTips->setChecked(false);
    p->chkAutoShowTranslate->setChecked(true);
    p->chkHighlight->setChecked(true);
    p->chkMorpho->setChecked(false);
    p->txtOutputDatabase->setText(u"/elsewhere"_s);
    p->txtGeneralOutput->setText(u"/out/"_s);
    press(p->cmdOK);
    EXPECT_EQ(windows::find<frmPereferences>(), nullptr);
    EXPECT_TRUE(state.PromptSaveSummary);
    EXPECT_FALSE(state.ShowToolTips);
    EXPECT_TRUE(state.AutoShowTranslation);
    EXPECT_TRUE(state.HighlightKeywords);
    EXPECT_FALSE(state.UseMorphology);
    // The new-database folder gains a trailing separator on the way in: "/elsewhere" becomes
    // "/elsewhere/". The general output folder is stored as typed.
    EXPECT_EQ(state.DatabasesFolder, u"/elsewhere/"_s);
    EXPECT_EQ(state.GeneralOutputFolder, u"/out/"_s);
    // The hidden keyword option goes back as it came.
    EXPECT_TRUE(state.AutoLoadKeywords);
}

// Goes through the real menu action, a real click and a real key press instead of open() and
// press(). The click toggles the tool-tip box, so a leaking change would show in ShowToolTips.
TEST_F(Preferences, EscapeCancelsAsInEveryDialog)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    const AppState before = appState();
    ASSERT_TRUE(test::chooseMenuAction(w->itmPre));
    frmPereferences *p = windows::find<frmPereferences>();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(test::clickWidget(p->chkToolTips));
    test::pressKey(p->chkToolTips, Qt::Key_Escape);
    // Runs posted deletions, so a window whose deletion was only scheduled is gone before the
    // registry is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmPereferences>(), nullptr);
    EXPECT_EQ(appState().ShowToolTips, before.ShowToolTips);
}

TEST_F(Preferences, ApplyKeepsTheWindowAndItsValuesSurviveCancel)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    frmPereferences *p = open(w);
    p->chkHighlight->setChecked(true);
    p->txtGeneralOutput->setText(u"/applied"_s);
    // Apply writes the state but keeps the window open with Apply disabled until something else
    // enables it again.
    press(p->cmdApply);
    EXPECT_FALSE(p->cmdApply->isEnabled());
    EXPECT_EQ(windows::find<frmPereferences>(), p);
    EXPECT_TRUE(appState().HighlightKeywords);
    // Cancel after Apply does not roll back what Apply already wrote.
    press(p->cmdCancel);
    EXPECT_TRUE(appState().HighlightKeywords);
    EXPECT_EQ(appState().GeneralOutputFolder, u"/applied"_s);
    // A new opening has its Apply again.
    p = open(w);
    EXPECT_TRUE(p->cmdApply->isEnabled());
}

TEST_F(Preferences, OkRenewsTheMainWindowsBalloonTips)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    // The five main-window controls whose balloon tips follow the tool-tip option.
    QWidget *const tipped[] = { w->cmbShow, w->ListView1, w->TVArticle, w->lstPrivate, w->TreeView2 };
    appState().ShowToolTips = true;
    frmPereferences *p = open(w);
    p->chkToolTips->setChecked(false);
    // OK with tool tips off removes every one of these tips. Turning them back on restores them,
    // with the combo's text taken from interface text 358.
    press(p->cmdOK);
    for (QWidget *c : tipped)
        EXPECT_TRUE(modBalloon::BalloonTipOf(c).isNull()) << c->objectName().toStdString();
    p = open(w);
    p->chkToolTips->setChecked(true);
    press(p->cmdOK);
    for (QWidget *c : tipped)
        EXPECT_FALSE(modBalloon::BalloonTipOf(c).isNull()) << c->objectName().toStdString();
    EXPECT_EQ(modBalloon::BalloonTipOf(w->cmbShow)->text(), appState().InterfaceText.value(358));
}

TEST_F(Preferences, OkAndApplyReadTheBlockListAgain)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    // For example, the file "alpha\r\nbeta\r\n" loads as " alpha beta": each line is preceded by a
    // blank. Rewriting the file between Apply and OK shows that each button reads it again.
    home.writeFile(u"home/BLACKLIST.TXT"_s, "alpha\r\nbeta\r\n");
    frmPereferences *p = open(w);
    press(p->cmdApply);
    EXPECT_EQ(appState().BlackListWords, u" alpha beta"_s);
    home.writeFile(u"home/BLACKLIST.TXT"_s, "gamma");
    press(p->cmdOK);
    EXPECT_EQ(appState().BlackListWords, u" gamma"_s);
}

// Only a non-empty databases folder gains a "/", even a relative one: "relative name" becomes
// "relative name/". The output folder is never changed.
TEST(PreferenceValues, NewDatabaseFolderEndsWithASeparator)
{
    struct Case {
        QString databases, output, databasesAfter, outputAfter;
    };
    const Case cases[] = {
        { u"/data/dbs"_s, u"/out"_s, u"/data/dbs/"_s, u"/out"_s },
        { u"/data/dbs/"_s, u"/out/"_s, u"/data/dbs/"_s, u"/out/"_s },
        { u""_s, u""_s, u""_s, u""_s },
        { u"relative name"_s, u"not checked"_s, u"relative name/"_s, u"not checked"_s },
    };
    for (const Case &c : cases) {
        AppState state;
        preferences::Values v;
        v.DatabasesFolder = c.databases;
        v.GeneralOutputFolder = c.output;
        preferences::applyTo(v, state);
        EXPECT_EQ(state.DatabasesFolder, c.databasesAfter);
        EXPECT_EQ(state.GeneralOutputFolder, c.outputAfter);
    }
}

TEST(PreferenceValues, BlockListReadAgainLineByLine)
{
    test::TempHome home;
    struct Case {
        std::optional<QByteArray> file;
        QString words;
    };
    const Case cases[] = {
        { QByteArray("w1\r\nw2\r\n"), u" w1 w2"_s },
        { QByteArray(""), u""_s },
        { QByteArray("w1\r\n\r\nw2"), u" w1  w2"_s },
        { codec::encodeLine(u"שלום"_s) + "\nend", u" שלום end"_s },
        // No file: the list in force stays.
        { std::nullopt, u" kept"_s },
    };
    for (const Case &c : cases) {
        // Removing the file first stops the previous case's file from standing in for the case
        // without a file.
        QFile::remove(preferences::blockListPath());
        if (c.file)
            home.writeFile(u"home/BLACKLIST.TXT"_s, *c.file);
        AppState state;
        // The list starts as " kept", so the missing-file case can show the old list surviving.
        // reloadBlockList returns false only in that case; an empty file returns true and empties
        // the list.
        state.BlackListWords = u" kept"_s;
        EXPECT_EQ(preferences::reloadBlockList(state), c.file.has_value());
        EXPECT_EQ(state.BlackListWords, c.words);
    }
}

TEST_F(Preferences, WordListsAreEditedAfterTheQuestionAndTheNotice)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    frmPereferences *p = open(w);
    struct Case {
        StyleButton *button;
        QString file;
        QString subheading;
        QString questionStart;
    };
    const Case cases[] = {
        { p->cmdEdit, home.home() + u"/BLACKLIST.TXT"_s, u"Edit Black List"_s,
            u"Editing The Black List May Cause Unwanted Answers In The Search, Continue?\r\nNote that"_s },
        { p->cmdEditAlert, home.home() + u"/AlertWords.TXT"_s, u"Edit Alert List"_s,
            u"Editing The Alert List May Cause Unwanted Summaries, Continue?"_s },
    };
    for (const Case &c : cases) {
        // Cleared so each case sees only the files its own button opened.
        editor->edited.clear();
        // No: one box, no editor.
        const int shown = test::messagesShown();
        // The answer is queued before the press because the box is answered while the button's
        // handler waits on it.
        test::answerNextMessage(u"No"_s);
        press(c.button);
        EXPECT_EQ(test::messagesShown(), shown + 1);
        // The box shows the line break as its own; the words around it are what count.
        EXPECT_TRUE(test::lastMessage().Text.remove(u'\r').startsWith(QString(c.questionStart).remove(u'\r')));
        EXPECT_EQ(test::lastMessage().Heading, u"Preference"_s);
        EXPECT_EQ(test::lastMessage().Subheading, c.subheading);
        EXPECT_TRUE(editor->edited.isEmpty());

        // Yes: the notice, then the editor on the list the program reads.
        test::answerNextMessage(u"Yes"_s);
        test::answerNextMessage(u"OK"_s);
        press(c.button);
        // Three boxes in all since the baseline: the refused question, the accepted question and
        // the notice.
        EXPECT_EQ(test::messagesShown(), shown + 3);
        EXPECT_EQ(test::lastMessage().Text, u"Notice That Every New Word Must Start In A New Line!"_s);
        EXPECT_EQ(test::lastMessage().Subheading, c.subheading);
        EXPECT_EQ(editor->edited, QStringList { c.file });
    }
}

TEST_F(Preferences, EditorThatCannotStartIsReportedAndTheWindowStays)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    frmPereferences *p = open(w);
    // The fake launcher reports failure, so a third box, the error report, needs its own queued
    // OK.
    editor->answer = false;
    // The alert list is deleted so the last check can see it created again before the editor is
    // called.
    QFile::remove(home.home() + u"/AlertWords.TXT"_s);
    test::answerNextMessage(u"Yes"_s);
    test::answerNextMessage(u"OK"_s);
    test::answerNextMessage(u"OK"_s);
    press(p->cmdEditAlert);
    EXPECT_TRUE(test::lastMessage().Text.contains(home.home() + u"/AlertWords.TXT"_s));
    EXPECT_EQ(windows::find<frmPereferences>(), p);
    // A deleted list comes back empty for the editor to open.
    EXPECT_TRUE(QFileInfo(home.home() + u"/AlertWords.TXT"_s).isFile());
}

TEST_F(Preferences, TheMainWindowsHintNeverStaysOverTheWindow)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    AppState &state = appState();
    state.ShowToolTips = true;
    // A fatal assertion inside this lambda returns only from the lambda, not from the test.
    const auto armHint = [w, &state] {
        ASSERT_TRUE(hoverHint::start(u"Keywords"_s));
        state.HintBlocked = true;
        windows::load<frmTip>()->show();
    };
    // The first case checks that merely opening the window stops the hint timer, unblocks hints,
    // clears the topic and closes the tip window.
    armHint();
    frmPereferences *p = open(w);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_FALSE(state.HintBlocked);
    EXPECT_TRUE(state.HintTopic.isEmpty());
    EXPECT_EQ(windows::find<frmTip>(), nullptr);

    armHint();
    // A synthetic move at (5, 5) in the window's own coordinates, with the matching global point.
    // sendEvent delivers it at once, so the checks below see its effect.
    QMouseEvent move(
        QEvent::MouseMove, QPointF(5, 5), p->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(p, &move);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(windows::find<frmTip>(), nullptr);
}

} // namespace
