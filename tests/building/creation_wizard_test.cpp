// The creation wizard's pages: the name and path, the document list, the steps and their buttons.
#include "building_window_support.h"

#include "building/frm_choose.h"
#include "building/frm_create.h"
#include "building/frm_patterns.h"
#include "controls/style_button.h"
#include "shell/frm_msgbox.h"
#include "shell/message_button.h"
#include "support/shown_whole.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <QTreeWidget>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

class CreationWizardTest : public test::BuildingWindowsTest {
protected:
    // Builds a home with Desktop and Documents folders and a volume folder, vol, that holds one
    // subfolder, texts, with a.txt and b.txt; the places list that one volume as a fixed disk
    // named Disk.
    void SetUp() override
    {
        BuildingWindowsTest::SetUp();
        main.setObjectName(u"frmMain"_s);
        places.desktop = makeFolder(u"Desktop"_s);
        places.documents = makeFolder(u"Documents"_s);
        // The empty list makes vol with no files of its own, so its only entry is the texts folder
        // made next.
        volume = makeFolder(u"vol"_s, {});
        makeFolder(u"vol/texts"_s, { u"a.txt"_s, u"b.txt"_s });
        places.volumes = { { volume, u"Disk"_s, building::Volume::Kind::Fixed, true } };
    }

    frmCreate *open()
    {
        // EXPECT_TRUE rather than ASSERT_TRUE, because a gtest ASSERT can only be used in a
        // function that returns void.
        frmCreate *w = windows::show<frmCreate>();
        EXPECT_TRUE(w);
        return w;
    }

    // The visible panel's index, -1 when none or several show.
    static int shownPanel(const frmCreate *w)
    {
        // Starts at -1; the first visible panel sets its index, and any later visible panel finds
        // shown no longer -1 and sets -2, which then stays. Example: panels 0 and 3 visible give
        // 0, then -2.
        int shown = -1;
        // isVisibleTo asks whether each of the six panels would show with the wizard shown, so the
        // check works even when the wizard is not on screen.
        for (int i = 0; i < 6; ++i)
            if (w->picStepControls[i]->isVisibleTo(const_cast<frmCreate *>(w)))
                shown = shown == -1 ? i : -2;
        return shown;
    }

    QWidget main;
    QString volume;
};

TEST_F(CreationWizardTest, OpensAtTheSettingsWithOpenAfterTicked)
{
    frmCreate *w = open();
    // CurrentStep counts from 1 while panels count from 0, so step 1 shows panel 0.
    EXPECT_EQ(w->CurrentStep, 1);
    EXPECT_EQ(shownPanel(w), 0);
    EXPECT_EQ(w->windowTitle(), u"Create New Database - [Step 1:    Database Settings]"_s);
    EXPECT_EQ(w->lblSelectedItem->text(), u"Step 1:    Database Settings"_s);
    EXPECT_EQ(w->lblOpenAfter->text(), u"Open the database after finishing."_s);
    EXPECT_EQ(w->lblShutdown->text(), u"Shutdown computer after finishing."_s);
    EXPECT_TRUE(w->chkOpenNow->isChecked());
    EXPECT_FALSE(w->chkShutdown->isChecked());
    EXPECT_FALSE(w->cmdBack->isEnabled());
    EXPECT_FALSE(w->cmdNext->isEnabled());
    EXPECT_FALSE(w->cmdRemove->isEnabled());
    EXPECT_EQ(w->cmdNext->caption(), u"Next"_s);
    EXPECT_EQ(w->cmdNext->captionAlign(), 1);
    EXPECT_EQ(w->cmdBack->captionAlign(), 2);
    EXPECT_EQ(appState().SchemeNumber, u"0"_s);
    // Filled in only so the saved image shows a name in the box.
    w->txtName->setText(u"Reports"_s);
    saveArtifact(w, u"create_wizard_step1.png"_s);

    // The labels beside the boxes tick and untick them.
    QTest::mouseClick(w->lblOpenAfter, Qt::LeftButton);
    // Each label click flips its box: open-after goes from ticked to unticked, shutdown from
    // unticked to ticked.
    QTest::mouseClick(w->lblShutdown, Qt::LeftButton);
    EXPECT_FALSE(w->chkOpenNow->isChecked());
    EXPECT_TRUE(w->chkShutdown->isChecked());
}

// The desktop's font may be wider than the one the layout's twips were drawn
// for: the steps' captions and the document buttons still show whole.
TEST_F(CreationWizardTest, CaptionsShowWholeInTheDesktopsFont)
{
    // The wider desktop font stays in force until the test ends, so the wizard is opened and laid
    // out with it.
    const test::DesktopFont desktop(10);
    frmCreate *w = open();
    test::typeText(w->txtName, u"Law"_s);
    // ASSERT, since the caption checks below only mean something on step 2.
    ASSERT_TRUE(test::clickWidget(w->cmdNext));
    ASSERT_EQ(w->CurrentStep, 2);
    for (const QLabel *label : w->lblStep)
        EXPECT_TRUE(test::showsWhole(label)) << label->text().toStdString();
    EXPECT_TRUE(test::showsWhole(w->lblSelectedItem)) << w->lblSelectedItem->text().toStdString();
    for (const StyleButton *button : { w->cmdAddFile, w->cmdAddFolder, w->cmdRemove, w->cmdPatterns })
        EXPECT_TRUE(test::showsWhole(button)) << button->caption().toStdString();
    saveArtifact(w, u"create_wizard_desktop_font.png"_s);
}

TEST_F(CreationWizardTest, NameFillsThePathAndBothEnableNext)
{
    frmCreate *w = open();
    QTest::keyClicks(w->txtName, u"Law"_s);
    // Typing a name fills the path box with the default folder placeholder followed by that name.
    EXPECT_EQ(w->txtDataPath->text(), u"[Default Database Folder]/Law"_s);
    EXPECT_TRUE(w->cmdNext->isEnabled());
    w->txtDataPath->clear();
    EXPECT_FALSE(w->cmdNext->isEnabled()) << "an empty path box with a name";
    // Queues the path that the next file dialog returns.
    answerDialog(home.path() + u"/chosen.dta"_s);
    w->cmdBrowsePath_Click();
    EXPECT_EQ(w->txtDataPath->text(), home.path() + u"/chosen.dta"_s);
    EXPECT_TRUE(w->cmdNext->isEnabled());
    w->txtName->clear();
    // Clearing the name empties the path too, even when the path came from browsing.
    EXPECT_EQ(w->txtDataPath->text(), QString());
    EXPECT_FALSE(w->cmdNext->isEnabled());
}

TEST_F(CreationWizardTest, BrowsingToAnExistingFileAsksBeforeTakingIt)
{
    frmCreate *w = open();
    w->txtName->setText(u"Law"_s);
    const QString existing = home.writeFile(u"Old.dta"_s, "x");
    // No: the dialog comes again; Cancel there keeps the box as it was.
    answerDialog(existing);
    test::answerNextMessage(u"No"_s);
    answerDialog(std::nullopt);
    w->cmdBrowsePath_Click();
    EXPECT_EQ(test::lastMessage().Text, u"The file already exists, do you wish to replace to existing file?"_s);
    // Two dialog titles show that the No answer opened the path dialog a second time.
    EXPECT_EQ(dialogTitles.size(), 2);
    EXPECT_EQ(w->txtDataPath->text(), u"[Default Database Folder]/Law"_s);
    // Cancel on the question keeps it too; Yes takes the file.
    answerDialog(existing);
    test::answerNextMessage(u"Cancel"_s);
    w->cmdBrowsePath_Click();
    EXPECT_EQ(w->txtDataPath->text(), u"[Default Database Folder]/Law"_s);
    answerDialog(existing);
    test::answerNextMessage(u"Yes"_s);
    w->cmdBrowsePath_Click();
    EXPECT_EQ(w->txtDataPath->text(), existing);
}

TEST_F(CreationWizardTest, DocumentListTakesFilesAndFoldersAndRemovesThem)
{
    frmCreate *w = open();
    w->txtName->setText(u"Law"_s);
    // Calls the slot directly; the typed name already enables Next.
    w->cmdNext_Click();
    EXPECT_EQ(w->CurrentStep, 2);
    EXPECT_EQ(shownPanel(w), 1);
    EXPECT_EQ(w->cmdNext->caption(), u"Create"_s);
    // Only step 2 shows Next in bold with the Create caption; going back to step 1 restores the
    // plain Next, as checked at the end.
    EXPECT_TRUE(w->cmdNext->font().bold());
    EXPECT_TRUE(w->cmdBack->isEnabled());
    EXPECT_FALSE(w->cmdNext->isEnabled()) << "no documents yet";

    answerDialog(std::nullopt);
    w->cmdAddFile_Click();
    // A nullopt answer means a cancelled dialog.
    EXPECT_EQ(w->lstDocs->topLevelItemCount(), 0) << "a cancelled dialog adds nothing";
    answerDialog(volume + u"/texts/a.txt"_s);
    w->cmdAddFile_Click();
    whenWaiting([] {
        frmChoose *chooser = windows::find<frmChoose>();
        ASSERT_TRUE(chooser);
        QTreeWidgetItem *drive = chooser->tvFolders->topLevelItem(0)->child(0)->child(0);
        chooser->tvFolders->setCurrentItem(drive->child(0));
        chooser->cmdOK_Click();
    });
    w->cmdAddFolder_Click();
    answerDialog(volume + u"/texts/a.txt"_s);
    w->cmdAddFile_Click();
    // Entries keep the order they were added in.
    EXPECT_EQ(w->documentEntries(),
        QStringList({ volume + u"/texts/a.txt"_s, volume + u"/texts/*.*"_s, volume + u"/texts/a.txt"_s }))
        << "the same file twice is listed twice";
    EXPECT_TRUE(w->cmdNext->isEnabled());
    EXPECT_TRUE(w->cmdRemove->isEnabled());
    saveArtifact(w, u"create_wizard_step2.png"_s);

    // Both the selection and the current item are cleared, so cmdRemove has nothing to act on.
    w->lstDocs->clearSelection();
    w->lstDocs->setCurrentItem(nullptr);
    w->cmdRemove_Click();
    EXPECT_EQ(w->lstDocs->topLevelItemCount(), 3) << "nothing selected, nothing removed";
    for (int i = 0; i < 3; ++i) {
        // Removing the top item three times empties the list.
        w->lstDocs->setCurrentItem(w->lstDocs->topLevelItem(0));
        w->cmdRemove_Click();
    }
    EXPECT_EQ(w->lstDocs->topLevelItemCount(), 0);
    EXPECT_FALSE(w->cmdNext->isEnabled());
    EXPECT_FALSE(w->cmdRemove->isEnabled());

    w->cmdBack_Click();
    EXPECT_EQ(w->CurrentStep, 1);
    EXPECT_EQ(shownPanel(w), 0);
    EXPECT_EQ(w->cmdNext->caption(), u"Next"_s);
    EXPECT_FALSE(w->cmdNext->font().bold());
    // Next is enabled again because step 1 still has its name and path.
    EXPECT_TRUE(w->cmdNext->isEnabled());
}

TEST_F(CreationWizardTest, CloseShowsTheMainWindowAgain)
{
    // Hiding main first is what lets the last check show that closing brings it back.
    main.hide();
    frmCreate *w = open();
    w->cmdClose_Click();
    // Runs pending deleteLater calls, so the closed wizard is really destroyed before find looks
    // for it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmCreate>(), nullptr);
    EXPECT_TRUE(main.isVisible());
    EXPECT_TRUE(appState().CreateStop);
}

// The wizard may be closed by its box while a command waits for the path
// dialog, the question about an existing file, the file dialog, the folder
// chooser or the patterns dialog. The command ends without touching it,
// adds nothing, and the main window comes back.
TEST_F(CreationWizardTest, ClosedWhileACommandWaitsTheCommandEndsQuietly)
{
    enum class Wait { PathDialog, ReplaceQuestion, FileDialog, FolderChooser, PatternsDialog };
    const struct {
        const char *what;
        Wait wait;
    } cases[] = {
        { "the path dialog", Wait::PathDialog },
        { "the question about an existing file", Wait::ReplaceQuestion },
        { "the file dialog", Wait::FileDialog },
        { "the folder chooser", Wait::FolderChooser },
        { "the patterns dialog", Wait::PatternsDialog },
    };
    const QString existing = home.writeFile(u"Old.dta"_s, "x");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        main.hide();
        // The QPointer turns null when the wizard is destroyed, which closeWizard and the checks
        // after the command rely on.
        QPointer<frmCreate> w = open();
        ASSERT_TRUE(w);
        test::typeText(w->txtName, u"Law"_s);
        // The path dialog and the replace question belong to step 1; the other three commands are
        // on step 2.
        const bool onStep2 = c.wait != Wait::PathDialog && c.wait != Wait::ReplaceQuestion;
        if (onStep2)
            ASSERT_TRUE(test::clickWidget(w->cmdNext));
        // Captures w by reference, so after closeNow it tests the same pointer the loop checks
        // later.
        const auto closeWizard = [&w] {
            closeNow(w);
            EXPECT_TRUE(w.isNull());
        };
        StyleButton *command = nullptr;
        switch (c.wait) {
        case Wait::PathDialog:
        case Wait::ReplaceQuestion:
            command = w->cmdBrowsePath;
            // A new file name only opens the dialog, while the existing file also raises the
            // replace question.
            answerDialog(c.wait == Wait::PathDialog ? home.path() + u"/New.dta"_s : existing);
            if (c.wait == Wait::PathDialog)
                whileNextDialogOpen(closeWizard);
            else
                test::onNextMessage([closeWizard](frmMSGBOX &box) {
                    closeWizard();
                    // After the wizard is gone, Yes is still clicked so the command goes on with a
                    // reply that would take the file.
                    for (Message::MessageButton *button : box.visibleButtons())
                        if (button->caption() == u"Yes")
                            ASSERT_TRUE(test::clickWidget(button));
                });
            break;
        case Wait::FileDialog:
            command = w->cmdAddFile;
            answerDialog(volume + u"/texts/a.txt"_s);
            whileNextDialogOpen(closeWizard);
            break;
        case Wait::FolderChooser:
            command = w->cmdAddFolder;
            // Waits, polling on main, until the chooser is both created and visible before closing
            // the wizard under it.
            test::whenReady(
                &main, [] { return windows::find<frmChoose>() && windows::find<frmChoose>()->isVisible(); },
                [closeWizard] {
                    closeWizard();
                    frmChoose *chooser = windows::find<frmChoose>();
                    // Picks the drive item and presses OK, so the command returns with a folder it
                    // must not add.
                    chooser->tvFolders->setCurrentItem(chooser->tvFolders->topLevelItem(0)->child(0)->child(0));
                    ASSERT_TRUE(test::clickWidget(chooser->cmdOK));
                });
            break;
        case Wait::PatternsDialog:
            command = w->cmdPatterns;
            test::whenReady(
                &main, [] { return windows::find<frmPatterns>() && windows::find<frmPatterns>()->isVisible(); },
                [closeWizard] {
                    closeWizard();
                    ASSERT_TRUE(test::clickWidget(windows::find<frmPatterns>()->cmdClose));
                });
            break;
        }
        // Starts the command; the hook registered above runs while the command waits, closes the
        // wizard and answers.
        ASSERT_TRUE(test::clickWidget(command));
        // Flushes deferred deletes before checking that no wizard is left and main is visible
        // again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(windows::find<frmCreate>(), nullptr);
        EXPECT_TRUE(main.isVisible());
    }
}

} // namespace
