// The interface-language commands on the main window: the check marks, the captions, the boxes.
#include "controls/mod_balloon.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/main_window.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/user_input.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;
using qiv::language::Language;
using qiv::test::MainWindowFixture;

namespace {

using MainWindowLanguage = MainWindowFixture;

TEST_F(MainWindowLanguage, EachCommandLeavesExactlyItsOwnMark)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    const QList<std::pair<void (frmMain::*)(), QAction *>> commands = {
        { &frmMain::itmHebrew_Click, w->itmHebrew },
        { &frmMain::itmFrench_Click, w->itmFrench },
        { &frmMain::itmDutch_Click, w->itmDutch },
        { &frmMain::itmItalian_Click, w->itmItalian },
        { &frmMain::itmEnglish_Click, w->itmEnglish },
    };
    const QString englishLabel = w->Label1->text();
    for (const auto &[command, item] : commands) {
        (w->*command)();
        for (QAction *language : { w->itmEnglish, w->itmHebrew, w->itmFrench, w->itmDutch, w->itmItalian })
            EXPECT_EQ(language->isChecked(), language == item) << language->objectName().toStdString();
        // Only the English pack is ever loaded: the other commands change nothing else.
        EXPECT_EQ(w->Label1->text(), englishLabel);
    }
    // From the menu, the item's own flip of its mark does not get in the way.
    w->itmFrench->trigger();
    EXPECT_TRUE(w->itmFrench->isChecked());
    EXPECT_FALSE(w->itmEnglish->isChecked());
    w->itmEnglish->trigger();
    EXPECT_TRUE(w->itmEnglish->isChecked());
    EXPECT_FALSE(w->itmFrench->isChecked());
}

TEST_F(MainWindowLanguage, EnglishWritesEveryMainWindowTextAgain)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    const QStringList e = w->languagePack(Language::English)->entries;
    // Overwrite a sample of the targets, hidden menus among them, then switch.
    w->lbl2->setText(u"x"_s);
    w->cmdDeep->setCaption(u"x"_s);
    w->mnuLanguage->setTitle(u"x"_s);
    w->itmSubmitKeyword->setText(u"x"_s);
    w->Frame1->setTitle(u"x"_s);
    w->ListView1->headerItem()->setText(0, u"x"_s);
    w->itmSearchCat->setText(u"x"_s);
    w->cmbSort->clear();
    w->itmEnglish_Click();

    EXPECT_EQ(w->lbl2->text(), e[0]);
    EXPECT_EQ(w->Label5->text(), e[2] + u":"_s);
    EXPECT_EQ(w->cmdDeep->caption(), u"      "_s + e[21]);
    EXPECT_EQ(w->cmdInfo->caption(), u"  "_s + e[20]);
    EXPECT_EQ(w->cmdSubmit->caption(), u" "_s + e[13]);
    EXPECT_EQ(w->cmdWork->caption(), e[16]);
    EXPECT_EQ(w->mnuLanguage->title(), e[64]);
    EXPECT_EQ(w->itmSubmitKeyword->text(), e[58]);
    EXPECT_EQ(w->itmScheme9->text(), e[56]);
    EXPECT_EQ(w->mnuSuggestions->title(), e[66]);
    EXPECT_EQ(w->itmNew2->title(), e[42]);
    EXPECT_EQ(w->Frame1->title(), e[70]);
    EXPECT_EQ(w->ListView1->headerItem()->text(0), e[71]);
    EXPECT_EQ(w->itmSearchCat->text(), e[309]);
    EXPECT_EQ(w->itmExplore->text(), e[230]);

    // The closing steps, from the texts just stored.
    const QStringList &t = appState().InterfaceText;
    EXPECT_EQ(w->cmdResultsDatabase->caption(), t[306]);
    EXPECT_EQ(w->itmNew->text(), t[297]);
    EXPECT_EQ(w->itmRes->text(), t[251]);
    EXPECT_EQ(w->itmHelpFile->title(), t[329]);
    EXPECT_EQ(w->mnuAbout->text(), t[227]);
    EXPECT_EQ(w->cmbSort->count(), 6);
    EXPECT_EQ(w->cmbSort->itemText(5), u"Name"_s);
    EXPECT_EQ(w->cmbShow->itemText(0), t[200]);
    EXPECT_EQ(w->cmbShow->currentIndex(), 2);
    // State and visibility are not captions: they stay as they were.
    EXPECT_FALSE(w->mnuLanguage->menuAction()->isVisible());
    EXPECT_FALSE(w->itmSubmitKeyword->isVisible());
}

// The start applies the language pack after the keyword panel's view is
// chosen: the panel's heading names the view the Show box shows, at the first
// start and after a restart alike.
TEST_F(MainWindowLanguage, TheKeywordPanelsHeadingNamesTheViewOfTheShowBox)
{
    for (const bool restarted : { false, true }) {
        SCOPED_TRACE(restarted ? "after a restart" : "first start");
        frmMain *w = start();
        ASSERT_NE(w, nullptr);
        const QStringList &t = appState().InterfaceText;
        EXPECT_EQ(w->cmbShow->currentText(), t[199]);
        EXPECT_EQ(w->Label4->text(), t[199]);
        EXPECT_TRUE(w->TreeView2->isVisible());
        EXPECT_FALSE(w->lstKey->isVisible());
        ASSERT_TRUE(test::chooseComboEntry(w->cmbShow, 0));
        EXPECT_EQ(w->Label4->text(), t[198]);
        EXPECT_TRUE(w->lstKey->isVisible());
        test::answerNextMessage(u"Yes"_s);
        ASSERT_TRUE(test::chooseMenuAction(w->itmExit));
        restart();
    }
}

TEST_F(MainWindowLanguage, UnknownLanguageLetterLeavesTheLayoutTexts)
{
    QByteArray settings;
    for (const char *line : { "[Settings]", "", "20", "0", "0", "0", "1", "", "x" })
        settings += QByteArray(line) + "\r\n";
    home.writeFile(u"home/Qiv.INI"_s, settings);
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Label2->text(), u"Show:"_s);
    EXPECT_EQ(w->cmbShow->itemText(0), u"All"_s);
    // The interface texts of the other windows are English all the same.
    EXPECT_FALSE(appState().InterfaceText[300].isEmpty());
}

} // namespace

namespace {

TEST_F(MainWindowLanguage, BalloonTipsFollowTheToolTipSetting)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    QWidget *const controls[] = { w->cmbShow, w->ListView1, w->TVArticle, w->lstPrivate, w->TreeView2 };
    for (QWidget *control : controls)
        EXPECT_TRUE(modBalloon::BalloonTipOf(control).isNull()) << "the start has tool tips off";

    AppState &state = appState();
    state.ShowToolTips = true;
    w->itmEnglish_Click();
    w->itmEnglish_Click();
    for (int i = 0; i < 5; ++i) {
        const modBalloon::BalloonHandle balloon = modBalloon::BalloonTipOf(controls[i]);
        ASSERT_FALSE(balloon.isNull()) << i;
        EXPECT_EQ(balloon->text(), state.InterfaceText[358 + i]);
        EXPECT_EQ(balloon->title(), state.InterfaceText[371 + i]);
        EXPECT_EQ(controls[i]->findChildren<BalloonTip *>().size(), 1) << "one balloon per control";
    }

    // A title's "&" is gone from the balloon and from the table.
    state.InterfaceText[371] = u"Sh&ow"_s;
    w->renewBalloonTips();
    EXPECT_EQ(modBalloon::BalloonTipOf(w->cmbShow)->title(), u"Show"_s);
    EXPECT_EQ(state.InterfaceText[371], u"Show"_s);

    state.ShowToolTips = false;
    state.InterfaceText[372] = u"Res&ults"_s;
    w->renewBalloonTips();
    for (QWidget *control : controls)
        EXPECT_TRUE(modBalloon::BalloonTipOf(control).isNull());
    EXPECT_EQ(state.InterfaceText[372], u"Res&ults"_s);
}

} // namespace
