// The research wizard and its disclaimer offscreen: the steps from subject to finished research, the topic tree's
// commands, the font, and closing or switching while a job runs.
#include "research_fixture.h"

#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "research/frm_disclaimer.h"
#include "research/frm_edit_research.h"
#include "research/frm_tree.h"
#include "research/main_window_link.h"
#include "research/research_rich_text.h"
#include "research/research_state.h"
#include "research/topic_tree_nodes.h"
#include "shell/window_registry.h"
#include "platform/services.h"
#include "support/fake_word_converter.h"
#include "support/message_answers.h"
#include "support/shown_whole.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;

namespace qiv::test {
namespace {

// Returns the first item, in pre-order, whose first column equals text, or null.
QTreeWidgetItem *node(QTreeWidget *tree, const QString &text)
{
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->text(0) == text)
            return *it;
    return nullptr;
}

void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

class ResearchWizardTest : public ResearchWindowTest { };

// Walks the wizard from its settings through the topic tree to the finished research, then hands
// the text to the editor.
TEST_F(ResearchWizardTest, FromSubjectToFinishedResearchInTheEditor)
{
    loadSolarDatabase();
    StandInMainWindow main;
    // The wizard takes its subject from the main window's search box.
    main.cmbSearch->setEditText(u"solar"_s);
    frmTree *wizard = windows::show<frmTree>();
    ASSERT_TRUE(wizard);
    EXPECT_EQ(wizard->txtSubject->text(), u"solar"_s);
    EXPECT_EQ(wizard->txtFont->text(), u"12pt. Tahoma"_s);
    EXPECT_EQ(wizard->windowTitle(), u"Create a research - [Step 1:    Research Settings]"_s);
    // On step 1, Back is off and Next is on.
    EXPECT_FALSE(wizard->cmdBack->isEnabled());
    EXPECT_TRUE(wizard->cmdNext->isEnabled());
    screenshot(wizard, u"frmTree_settings"_s);

    // At the full ratio the summaries are the sentences themselves.
    wizard->FlatScrollBar1->setValue(100);
    EXPECT_EQ(wizard->FlatScrollBar1->toolTip(), u"100%"_s);
    click(wizard->cmdNext);
    ASSERT_EQ(wizard->currentStep(), 2);
    EXPECT_EQ(wizard->windowTitle(), u"Create a research - [Step 2:    Topic Tree]"_s);
    QTreeWidgetItem *panel = node(wizard->TreeView1, u"Panel"_s);
    ASSERT_TRUE(panel);
    EXPECT_EQ(wizard->TreeView1->topLevelItem(0)->text(0), u"Solar"_s);
    // Solar, the subject, is a root of the tree.
    EXPECT_FALSE(node(wizard->TreeView1, u"Solar"_s)->parent());
    screenshot(wizard, u"frmTree_topics"_s);

    // Ticking Panel ticks its root as well.
    panel->setCheckState(0, Qt::Checked);
    EXPECT_EQ(wizard->TreeView1->topLevelItem(0)->checkState(0), Qt::Checked);
    // Next from the topic tree runs the build through step 3 and lands on the finished step 4,
    // where Next reads Finish and Back is off.
    click(wizard->cmdNext);
    ASSERT_EQ(wizard->currentStep(), 4);
    EXPECT_EQ(wizard->cmdNext->caption(), u"Finish"_s);
    EXPECT_FALSE(wizard->cmdBack->isEnabled());
    EXPECT_EQ(wizard->windowTitle(), u"Research - [Keyword: \"Solar\"] - 4 Items."_s);
    EXPECT_EQ(wizard->lblRepMainSubject->text(), u"solar"_s);
    EXPECT_EQ(wizard->lblRepRelated->text(), u"1"_s);
    // Gamma lacks panel, so only alpha and beta enter the research, as citations (1) and (2).
    EXPECT_EQ(researchState().ResearchSize, 2);
    EXPECT_EQ(researchState().ResearchDocuments, QStringList({ documents[0], documents[1] }));
    const QString text = wizard->rctWork->toPlainText();
    EXPECT_TRUE(text.startsWith(u"Main Subject: \"Solar\"\n\nI. Table Of Contents\n\n1. Panel\n"_s))
        << text.toStdString();
    EXPECT_TRUE(text.contains(u"1. solar -> Panel\n\nSolar panel prices fell."_s));
    EXPECT_TRUE(text.endsWith(u"III. Biblilography\n\n(1) alpha.txt\n(2) beta.txt\n"_s));
    // Building writes the work file.
    EXPECT_TRUE(QFileInfo::exists(research::workFilePath()));
    screenshot(wizard, u"frmTree_finished"_s);

    // Finish hides the wizard but keeps it loaded, and the editor opens with the same text and a
    // title naming the keyword as typed.
    click(wizard->cmdNext);
    EXPECT_FALSE(wizard->isVisible());
    EXPECT_EQ(windows::find<frmTree>(), wizard);
    frmEditResearch *editor = windows::find<frmEditResearch>();
    ASSERT_TRUE(editor);
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->windowTitle(), u"Research - [Keyword: solar]"_s);
    EXPECT_EQ(editor->rctResearch->toPlainText(), text);
}

// A document of the topic whose text cannot be had gives the research
// nothing, and is named once the research is made: never taken for a
// document without the topic.
TEST_F(ResearchWizardTest, ADocumentThatCannotBeConvertedIsNamedAndTheOthersAreCited)
{
    // The converter fails every conversion, so memo.doc gives no text.
    auto converter = std::make_shared<FakeWordConverter>("");
    converter->failure = Status::corruption(u"LibreOffice could not convert it"_s);
    const services::Scoped<WordConverter> installed(converter);
    const QString alpha = home.writeFile(u"docs/alpha.txt"_s, "Solar panel prices fell. The panel output rose. ");
    const QString memo = home.writeFile(u"docs/memo.doc"_s, "Root Entry Solar panel prices fell.");
    TestDatabase db;
    // Both documents have solar and panel, so the topic tree finds each.
    db.documents = { { memo, { { u"solar"_s }, { u"panel"_s } } }, { alpha, { { u"solar"_s }, { u"panel"_s } } } };
    appState().LoadedDatabasePath = writeDatabase(home.path(), u"Energy"_s, db);
    StandInMainWindow main;
    main.cmbSearch->setEditText(u"solar"_s);
    frmTree *wizard = windows::show<frmTree>();
    ASSERT_TRUE(wizard);
    wizard->FlatScrollBar1->setValue(100);
    click(wizard->cmdNext);
    ASSERT_EQ(wizard->currentStep(), 2);
    QTreeWidgetItem *panel = node(wizard->TreeView1, u"Panel"_s);
    ASSERT_TRUE(panel);
    panel->setCheckState(0, Qt::Checked);

    const int shown = messagesShown();
    // The message about unread documents is answered OK.
    answerNextMessage(u"OK"_s);
    click(wizard->cmdNext);
    EXPECT_EQ(converter->conversions, 1) << "read once, however many topics find it";
    ASSERT_EQ(wizard->currentStep(), 4);
    // The message names memo.doc with the converter's reason.
    test::expectDocumentsNotRead(shown, u"These documents could not be read, so the research does not cite them:"_s,
        memo, u"its text could not be converted: LibreOffice could not convert it"_s, alpha);
    // Only alpha is cited, so the bibliography has one line.
    EXPECT_EQ(researchState().ResearchDocuments, QStringList { alpha });
    EXPECT_TRUE(wizard->rctWork->toPlainText().endsWith(u"III. Biblilography\n\n(1) alpha.txt\n"_s))
        << wizard->rctWork->toPlainText().toStdString();
}

// Ticks climb to the root but never fall: ticking a leaf ticks each ancestor, while unticking a
// node leaves its ancestors and descendants as they are.
TEST_F(ResearchWizardTest, TickingClimbsToTheRootAndClickingNamesThePath)
{
    frmTree *wizard = windows::show<frmTree>();
    ASSERT_TRUE(wizard);
    auto *root = new QTreeWidgetItem(wizard->TreeView1, { u"Solar energy"_s });
    auto *alpha = new QTreeWidgetItem(root, { u"Alpha"_s });
    auto *beta = new QTreeWidgetItem(alpha, { u"Beta"_s });
    auto *gamma = new QTreeWidgetItem(beta, { u"Gamma"_s });
    auto *digits = new QTreeWidgetItem(alpha, { u"42nd"_s });
    auto *under = new QTreeWidgetItem(digits, { u"Delta"_s });
    for (QTreeWidgetItem *item : { root, alpha, beta, gamma, digits, under }) {
        // Every node gets a check box and starts unticked.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }

    gamma->setCheckState(0, Qt::Checked);
    for (QTreeWidgetItem *item : { root, alpha, beta, gamma })
        EXPECT_EQ(item->checkState(0), Qt::Checked) << item->text(0).toStdString();
    gamma->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(beta->checkState(0), Qt::Checked);
    EXPECT_EQ(root->checkState(0), Qt::Checked);
    // Unticking the root leaves Alpha ticked.
    root->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(alpha->checkState(0), Qt::Checked);

    // Uncheck and Check All reach every node, however deep.
    click(wizard->cmdUncheck);
    for (QTreeWidgetItemIterator it(wizard->TreeView1); *it; ++it)
        EXPECT_EQ((*it)->checkState(0), Qt::Unchecked);
    click(wizard->cmdCheckAll);
    for (QTreeWidgetItemIterator it(wizard->TreeView1); *it; ++it)
        EXPECT_EQ((*it)->checkState(0), Qt::Checked);

    wizard->TreeView1->setCurrentItem(beta);
    wizard->TreeView1_Click();
    // The title lists the path from the root to the clicked node.
    EXPECT_EQ(wizard->windowTitle(), u"You Are Here: Solar energy -> Alpha -> Beta"_s);
    // An ancestor that does not begin with a Latin letter is left out; the clicked node never.
    wizard->TreeView1->setCurrentItem(under);
    wizard->TreeView1_Click();
    EXPECT_EQ(wizard->windowTitle(), u"You Are Here: Solar energy -> Alpha -> Delta"_s);
    wizard->TreeView1->setCurrentItem(digits);
    wizard->TreeView1_Click();
    EXPECT_EQ(wizard->windowTitle(), u"You Are Here: Solar energy -> Alpha -> 42nd"_s);
}

// When the font dialog is answered, the font is stored and txtFont shows its size, face and
// weight; when it is cancelled, nothing changes.
TEST_F(ResearchWizardTest, SettingsCommandsFontAndEmptySubject)
{
    frmTree *wizard = windows::show<frmTree>();
    ASSERT_TRUE(wizard);
    answers.font = QFont(u"Arial"_s, 10, QFont::Bold);
    click(wizard->cmdFont);
    // Exactly one font dialog was asked.
    EXPECT_EQ(answers.asked, 1);
    EXPECT_EQ(wizard->txtFont->text(), u"10 pt. Arial"_s);
    EXPECT_TRUE(wizard->txtFont->font().bold());
    EXPECT_EQ(appState().ResearchFontName, u"Arial"_s);
    EXPECT_TRUE(wizard->isVisible());
    // A cancelled dialog changes nothing.
    answers.font.reset();
    click(wizard->cmdFont);
    // The size stays at 10 from the first choice.
    EXPECT_EQ(appState().ResearchFontSize, 10);

    // The ratio's tooltip follows the scroll bar as a percentage.
    wizard->FlatScrollBar1->setValue(35);
    EXPECT_EQ(wizard->FlatScrollBar1->toolTip(), u"35%"_s);
    // Clicking the label toggles the check box beside it.
    QTest::mouseClick(wizard->lblConnect, Qt::LeftButton);
    EXPECT_TRUE(wizard->chkConnect->isChecked());
    QTest::mouseClick(wizard->lblConnect, Qt::LeftButton);
    EXPECT_FALSE(wizard->chkConnect->isChecked());

    wizard->txtSubject->setText(u"x"_s);
    wizard->txtSubject->clear();
    // An emptied subject turns Next off, and any text turns it back on.
    EXPECT_FALSE(wizard->cmdNext->isEnabled());
    wizard->txtSubject->setText(u"x"_s);
    EXPECT_TRUE(wizard->cmdNext->isEnabled());
    // A one-character subject retrieves nothing and builds nothing: step 3 stays on its waiting panel.
    click(wizard->cmdNext);
    EXPECT_EQ(wizard->TreeView1->topLevelItemCount(), 0);
    click(wizard->cmdNext);
    // With nothing to build, the wizard stays on step 3, and that step's panel, third in
    // picStepControls, is shown.
    EXPECT_EQ(wizard->currentStep(), 3);
    EXPECT_TRUE(wizard->picStepControls[2]->isVisible());
}

// The close click is queued so it arrives while the retrieval started by Next still runs; the
// wizard must end the job and then be deleted.
TEST_F(ResearchWizardTest, ClosingWhileTheTreeIsRetrievedEndsTheJobFirst)
{
    loadSolarDatabase();
    frmTree *wizard = windows::show<frmTree>();
    ASSERT_TRUE(wizard);
    wizard->txtSubject->setText(u"solar"_s);
    QPointer<frmTree> watched(wizard);
    bool closedDuringJob = false;
    // Fires from the event processing that the running job allows, before the Next click returns.
    QTimer::singleShot(0, wizard, [&] {
        closedDuringJob = wizard->jobRunning();
        click(wizard->cmdClose);
    });
    click(wizard->cmdNext);
    EXPECT_TRUE(closedDuringJob);
    // Deletion is deferred, so the test waits until the guarded pointer clears.
    ASSERT_TRUE(test::waitUntil([&] { return watched.isNull(); }));
    EXPECT_FALSE(windows::find<frmTree>());
}

// Right after the inner Next, the wizard still reads step 2; when the outer click returns, it is
// on step 4 and no job runs.
TEST_F(ResearchWizardTest, NextDuringTheRetrievalBuildsFromTheTreeSoFar)
{
    loadSolarDatabase();
    frmTree *wizard = windows::show<frmTree>();
    ASSERT_TRUE(wizard);
    wizard->txtSubject->setText(u"solar"_s);
    QTimer::singleShot(0, wizard, [&] {
        ASSERT_TRUE(wizard->jobRunning());
        click(wizard->cmdNext);
        EXPECT_EQ(wizard->currentStep(), 2);
    });
    click(wizard->cmdNext);
    EXPECT_EQ(wizard->currentStep(), 4);
    EXPECT_FALSE(wizard->jobRunning());
}

// The wizard at the topic tree of "solar", "Panel" ticked, the ratio full.
frmTree *wizardAtTheTopics()
{
    // Returns null when the wizard cannot be shown; a missing Panel node is left to the caller's
    // step checks.
    frmTree *wizard = windows::show<frmTree>();
    if (!wizard)
        return nullptr;
    wizard->txtSubject->setText(u"solar"_s);
    wizard->FlatScrollBar1->setValue(100);
    clickWidget(wizard->cmdNext);
    if (QTreeWidgetItem *panel = node(wizard->TreeView1, u"Panel"_s))
        panel->setCheckState(0, Qt::Checked);
    return wizard;
}

// Checks for step 4, two cited documents, a filled research size label and the Panel chapter.
void expectTheFinishedSolarResearch(frmTree *wizard)
{
    EXPECT_EQ(wizard->currentStep(), 4);
    EXPECT_EQ(researchState().ResearchSize, 2);
    // The label reading only " KB." would mean no size was put in.
    EXPECT_NE(wizard->lblRepResearchSize->text(), u" KB."_s);
    EXPECT_TRUE(wizard->rctWork->toPlainText().contains(u"1. solar -> Panel"_s));
}

// While the build runs on step 3, both buttons are off; clicks sent then are counted, and the
// build still ends on the finished research.
TEST_F(ResearchWizardTest, NextAndBackWaitForTheBuild)
{
    loadSolarDatabase();
    frmTree *wizard = wizardAtTheTopics();
    ASSERT_TRUE(wizard);
    ASSERT_EQ(wizard->currentStep(), 2);
    bool offWhileBuilding = false;
    int clicks = 0;
    whenReady(
        wizard, [wizard] { return wizard->jobRunning() && wizard->currentStep() == 3; },
        [&] {
            offWhileBuilding = !wizard->cmdNext->isEnabled() && !wizard->cmdBack->isEnabled();
            // Next, Back, then Next again, each through clickWidget, whose result is counted.
            for (StyleButton *button : { wizard->cmdNext, wizard->cmdBack, wizard->cmdNext })
                clicks += clickWidget(button) ? 1 : 0;
        },
        0);
    clickWidget(wizard->cmdNext);
    EXPECT_EQ(clicks, 3);
    EXPECT_TRUE(offWhileBuilding);
    expectTheFinishedSolarResearch(wizard);
}

// Asking for step 4 while the build runs stops it: the wizard stays on step 3 with a message and
// both buttons on, and Next builds again.
TEST_F(ResearchWizardTest, AStoppedBuildSaysSoAndNextBuildsAgain)
{
    loadSolarDatabase();
    frmTree *wizard = wizardAtTheTopics();
    ASSERT_TRUE(wizard);
    // The step switch asked for the finished step while the build runs: the
    // build stops, and there is no finished research to show.
    whenReady(
        wizard, [wizard] { return wizard->jobRunning() && wizard->currentStep() == 3; },
        [wizard] { wizard->SetStep(4); }, 0);
    clickWidget(wizard->cmdNext);
    ASSERT_FALSE(wizard->jobRunning());
    EXPECT_EQ(wizard->currentStep(), 3);
    EXPECT_EQ(wizard->Label9->text(), u"The research was stopped before it was finished."_s);
    EXPECT_TRUE(wizard->cmdNext->isEnabled());
    EXPECT_TRUE(wizard->cmdBack->isEnabled());
    screenshot(wizard, u"frmTree_stopped"_s);

    clickWidget(wizard->cmdNext);
    expectTheFinishedSolarResearch(wizard);
}

// The desktop's font may be wider than the one the layout's twips were drawn
// for: the steps' captions, the highlighted one in bold, still show whole.
TEST_F(ResearchWizardTest, StepCaptionsShowWholeInTheDesktopsFont)
{
    // A 10 pt desktop font is held for this test.
    const DesktopFont desktop(10);
    frmTree *wizard = windows::show<frmTree>();
    ASSERT_TRUE(wizard);
    // Each step caption must fit whole in its label.
    for (const QLabel *label : wizard->lblStep)
        EXPECT_TRUE(showsWhole(label)) << label->text().toStdString();
    EXPECT_EQ(wizard->lblSelectedItem->text(), u"Step 1:    Research Settings"_s);
    EXPECT_TRUE(showsWhole(wizard->lblSelectedItem));
    wizard->txtSubject->setText(u"solar"_s);
    // On step 2 the highlighted caption changes and must still fit.
    clickWidget(wizard->cmdNext);
    ASSERT_EQ(wizard->currentStep(), 2);
    EXPECT_TRUE(showsWhole(wizard->lblSelectedItem)) << wizard->lblSelectedItem->text().toStdString();
    screenshot(wizard, u"frmTree_desktop_font"_s);
}

// Agreeing discards any existing wizard, even a hidden one on step 4, and shows a fresh one at
// step 1; disagreeing only closes the notice.
TEST_F(ResearchWizardTest, DisclaimerAgreeingGivesAFreshWizard)
{
    frmDISCLAIMER *notice = windows::show<frmDISCLAIMER>();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->windowTitle(), u"DISCLAIMER"_s);
    EXPECT_EQ(notice->cmdAGREE->caption(), u"I Agree"_s);
    EXPECT_TRUE(notice->rctDISCLAIMER->toPlainText().endsWith(u"ON YOUR OWN RESPONSIBILITY."_s));
    screenshot(notice, u"frmDISCLAIMER"_s);

    frmTree *old = windows::show<frmTree>();
    old->txtSubject->setText(u"old subject"_s);
    old->SetStep(4);
    old->hide();
    QPointer<frmTree> oldWatch(old);
    click(notice->cmdAGREE);
    frmTree *fresh = windows::find<frmTree>();
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, old);
    EXPECT_EQ(fresh->currentStep(), 1);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_FALSE(windows::find<frmDISCLAIMER>());

    notice = windows::show<frmDISCLAIMER>();
    // Disagree leaves the fresh wizard in place.
    click(notice->cmdDisAgree);
    EXPECT_FALSE(windows::find<frmDISCLAIMER>());
    EXPECT_EQ(windows::find<frmTree>(), fresh);
}

// Agreeing while the old wizard's job runs shows a fresh wizard once the old one is deleted.
TEST_F(ResearchWizardTest, AgreeingWhileTheWizardWorksGivesAFreshOneOnceTheOldHasGone)
{
    loadSolarDatabase();
    frmTree *old = windows::show<frmTree>();
    ASSERT_TRUE(old);
    old->txtSubject->setText(u"solar"_s);
    QPointer<frmTree> oldWatch(old);
    bool agreedDuringJob = false;
    // Queued so it runs while the retrieval that Next starts is in progress.
    QTimer::singleShot(0, old, [&] {
        agreedDuringJob = old->jobRunning();
        frmDISCLAIMER *notice = windows::show<frmDISCLAIMER>();
        ASSERT_TRUE(notice);
        click(notice->cmdAGREE);
    });
    click(old->cmdNext);
    EXPECT_TRUE(agreedDuringJob);
    // Events are processed, the deferred deletion is sent, and events are processed again, so the
    // old wizard is gone and the fresh one shown before the checks.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(oldWatch.isNull());
    frmTree *fresh = windows::find<frmTree>();
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->currentStep(), 1);
    EXPECT_TRUE(fresh->isVisible());
    EXPECT_FALSE(windows::find<frmDISCLAIMER>());
}

// The research command does nothing while cmdWork is off and opens the notice when it is on; the
// tree command opens the wizard directly and raises a hidden one unchanged.
TEST_F(ResearchWizardTest, MainWindowCommandsOpenTheNoticeTheWizardOrNothing)
{
    StandInMainWindow main;
    main.window.cmdWork->setEnabled(false);
    main.window.itmResearch_Click();
    EXPECT_FALSE(windows::find<frmDISCLAIMER>());
    main.window.cmdWork->setEnabled(true);
    main.window.itmResearch_Click();
    EXPECT_TRUE(windows::find<frmDISCLAIMER>());
    // Closes the notice before the tree command is tried.
    unloadAll();

    main.window.itmTree_Click();
    frmTree *wizard = windows::find<frmTree>();
    ASSERT_TRUE(wizard);
    wizard->SetStep(4);
    wizard->hide();
    // A hidden wizard comes back as it was.
    main.window.itmTree_Click();
    EXPECT_EQ(windows::find<frmTree>(), wizard);
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->currentStep(), 4);
}

// Under use mode B, the task page is shown again when the wizard finishes and when it closes.
TEST_F(ResearchWizardTest, OutsideTheExpertModeTheTaskPageComesBack)
{
    int taskPageShown = 0;
    // The shower is a global hook, so it is cleared at the end.
    research::setSimpleTaskPageShower([&] { ++taskPageShown; });
    appState().UseMode = u"B"_s;
    frmTree *wizard = windows::show<frmTree>();
    ASSERT_TRUE(wizard);
    // Jumping to step 4 lets Finish run without a build.
    wizard->SetStep(4);
    click(wizard->cmdNext);
    EXPECT_EQ(taskPageShown, 1);
    EXPECT_TRUE(windows::find<frmEditResearch>());
    EXPECT_FALSE(wizard->isVisible());

    taskPageShown = 0;
    windows::raise(wizard);
    click(wizard->cmdClose);
    // Closing shows the task page again.
    EXPECT_GE(taskPageShown, 1);
    EXPECT_FALSE(windows::find<frmTree>());
    research::setSimpleTaskPageShower({});
}

// topicTreeNodes lists the nodes in pre-order, each with the index of its parent in that list, or
// -1 at the top, and marks as ticked only the nodes whose check state is Checked.
TEST_F(ResearchWizardTest, TopicNodesCarryTheirParentsIndexInTreeOrder)
{
    QTreeWidget tree;
    auto *root = new QTreeWidgetItem(&tree, QStringList { u"Solar"_s });
    auto *panel = new QTreeWidgetItem(root, QStringList { u"Panel"_s });
    auto *cell = new QTreeWidgetItem(panel, QStringList { u"Cell"_s });
    auto *wind = new QTreeWidgetItem(root, QStringList { u"Wind"_s });
    new QTreeWidgetItem(cell, QStringList { u"Silicon"_s });
    new QTreeWidgetItem(wind, QStringList { u"Turbine"_s });
    new QTreeWidgetItem(&tree, QStringList { u"Loose"_s });
    // Wind is ticked and Cell explicitly unticked; the other nodes have no check state set and
    // read as unticked too.
    wind->setCheckState(0, Qt::Checked);
    cell->setCheckState(0, Qt::Unchecked);

    const research::TopicTreeNodes read = research::topicTreeNodes(tree);
    struct Expected {
        QString text;
        int parent;
        bool ticked;
    };
    // Turbine's parent is 4, Wind's place in pre-order, which comes after Solar's whole Panel
    // branch.
    const QList<Expected> expected { { u"Solar"_s, -1, false }, { u"Panel"_s, 0, false }, { u"Cell"_s, 1, false },
        { u"Silicon"_s, 2, false }, { u"Wind"_s, 0, true }, { u"Turbine"_s, 4, false }, { u"Loose"_s, -1, false } };
    ASSERT_EQ(read.nodes.size(), expected.size());
    ASSERT_EQ(read.items.size(), expected.size());
    for (qsizetype n = 0; n < expected.size(); ++n) {
        SCOPED_TRACE(expected[n].text.toStdString());
        EXPECT_EQ(read.items[n]->text(0), expected[n].text);
        EXPECT_EQ(read.nodes[n].text, expected[n].text);
        EXPECT_EQ(read.nodes[n].parent, expected[n].parent);
        EXPECT_EQ(read.nodes[n].ticked, expected[n].ticked);
    }
}

} // namespace
} // namespace qiv::test
