// The folder chooser: the tree it starts with, opening folders, making one, and the path it returns.
#include "building_window_support.h"

#include "building/choose_folder.h"
#include "building/frm_choose.h"
#include "controls/style_button.h"
#include "support/failing_step.h"
#include "support/user_input.h"

#include <QFileInfo>
#include <QPointer>
#include <QTreeWidget>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// The fixture fills places with a desktop, a documents folder whose sub-folders differ in case, a
// fixed volume with nested folders, and an optical volume marked not ready.
class FolderChooserTest : public test::BuildingWindowsTest {
protected:
    void SetUp() override
    {
        BuildingWindowsTest::SetUp();
        places.desktop = makeFolder(u"Desktop"_s);
        places.documents = makeFolder(u"Documents"_s);
        makeFolder(u"Documents/Notes"_s);
        makeFolder(u"Documents/letters/2024"_s);
        volume = makeFolder(u"vol"_s);
        makeFolder(u"vol/Work/Deep/Deeper"_s);
        makeFolder(u"vol/alpha"_s);
        // The last field is false for the cd volume, and the tests expect such a volume to show no
        // folders.
        places.volumes = {
            { volume, u"Local Disk"_s, building::Volume::Kind::Fixed, true },
            { makeFolder(u"cd"_s), u"Film"_s, building::Volume::Kind::Optical, false },
        };
    }

    // Returns the first-column texts of the node's children in tree order, to compare with an
    // expected listing.
    static QStringList childTexts(const QTreeWidgetItem *node)
    {
        QStringList out;
        for (int i = 0; i < node->childCount(); ++i)
            out.append(node->child(i)->text(0));
        return out;
    }

    // Chooses with the node that select() picks, pressing the named button.
    QString chooseWith(std::function<QTreeWidgetItem *(frmChoose *)> select, const QString &buttonName = u"cmdOK"_s)
    {
        // The callback runs while ChooseFolder waits on the chooser, so the selection and the
        // press happen inside that wait, and ChooseFolder then returns what the window gives.
        whenWaiting([select, buttonName] {
            frmChoose *w = windows::find<frmChoose>();
            ASSERT_TRUE(w && w->isVisible());
            EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "above a topmost caller";
            if (select)
                w->tvFolders->setCurrentItem(select(w));
            // "close" stands for the window's close box, not a button name.
            if (buttonName == u"close")
                w->close();
            else
                w->findChild<StyleButton *>(buttonName)->Click();
        });
        return mdlChooseFolder::ChooseFolder();
    }

    // The first child of the Desktop node, which the tests expect to be My Computer.
    static QTreeWidgetItem *computer(frmChoose *w) { return w->tvFolders->topLevelItem(0)->child(0); }

    // The user opens or closes the node as in any tree, by a double click on it.
    static bool toggle(frmChoose *w, QTreeWidgetItem *node)
    {
        return test::doubleClickItem(w->tvFolders, w->tvFolders->indexFromItem(node));
    }
    // Whether the tree offers the node as one to open (its arrow).
    static bool showsArrow(frmChoose *w, QTreeWidgetItem *node)
    {
        // Asks the model rather than the item's child count, since a node can offer an arrow while
        // none of its children are loaded.
        return w->tvFolders->model()->hasChildren(w->tvFolders->indexFromItem(node));
    }

    // The fixed volume's folder, used to build the expected paths.
    QString volume;
};

TEST_F(FolderChooserTest, TreeStartsAtTheDesktopWithVolumesAndDocuments)
{
    frmChoose *w = windows::load<frmChoose>();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->tvFolders->topLevelItemCount(), 1);
    QTreeWidgetItem *desktop = w->tvFolders->topLevelItem(0);
    EXPECT_EQ(desktop->text(0), u"Desktop"_s);
    EXPECT_EQ(frmChoose::imageKey(desktop), u"desktop"_s);
    EXPECT_TRUE(desktop->isExpanded());
    EXPECT_EQ(childTexts(desktop), QStringList({ u"My Computer"_s, u"Documents"_s }));
    // letters comes before Notes, so the order ignores case.
    EXPECT_EQ(childTexts(desktop->child(1)), QStringList({ u"letters"_s, u"Notes"_s })) << "by name, any case";
    // Only one level below each shown folder is loaded, so letters has no children yet although it
    // holds 2024.
    EXPECT_EQ(desktop->child(1)->child(0)->childCount(), 0) << "one level only until opened";
    QTreeWidgetItem *drives = desktop->child(0);
    // Each volume's text joins its name and path; the optical volume is named by its kind, not by
    // its label Film.
    EXPECT_EQ(childTexts(drives),
        QStringList({ u"Local Disk ("_s + volume + u')', u"CD-ROM Drive ("_s + home.path() + u"/cd)"_s }));
    EXPECT_EQ(frmChoose::imageKey(drives->child(0)), u"harddrive"_s);
    EXPECT_EQ(frmChoose::imageKey(drives->child(1)), u"cdrom"_s);
    EXPECT_EQ(childTexts(drives->child(0)), QStringList({ u"alpha"_s, u"Work"_s }));
    EXPECT_EQ(drives->child(1)->childCount(), 0) << "a volume not ready shows no folders";

    windows::raise(w);
    EXPECT_EQ(w->cmdOK->caption(), u"OK"_s);
    EXPECT_EQ(w->cmdMakeDir->caption(), u"    Make Directory"_s);
    saveArtifact(w, u"folder_chooser.png"_s);
}

TEST_F(FolderChooserTest, OpeningAFolderLoadsOneLevelMoreOnce)
{
    frmChoose *w = windows::load<frmChoose>();
    QTreeWidgetItem *drive = computer(w)->child(0);
    // Opening the drive loads one level below Work, so Deep appears, but Deeper does not until
    // Work is opened.
    drive->setExpanded(true);
    QTreeWidgetItem *work = drive->child(1);
    EXPECT_EQ(childTexts(work), QStringList({ u"Deep"_s }));
    EXPECT_EQ(work->child(0)->childCount(), 0);
    work->setExpanded(true);
    EXPECT_EQ(frmChoose::imageKey(work), u"openfolder"_s);
    EXPECT_EQ(childTexts(work->child(0)), QStringList({ u"Deeper"_s }));
    // Closing and reopening Work and the drive must not list their children a second time.
    work->setExpanded(false);
    work->setExpanded(true);
    drive->setExpanded(false);
    drive->setExpanded(true);
    EXPECT_EQ(childTexts(work), QStringList({ u"Deep"_s })) << "no folder is listed twice";
    EXPECT_EQ(childTexts(work->child(0)), QStringList({ u"Deeper"_s }));
}

TEST_F(FolderChooserTest, ReturnsTheChosenFolderWithATrailingSlash)
{
    // Work comes back as its path plus "/Work/", and the drive as its own path with a slash added.
    EXPECT_EQ(chooseWith([](frmChoose *w) { return computer(w)->child(0)->child(1); }), volume + u"/Work/"_s);
    EXPECT_EQ(chooseWith([](frmChoose *w) { return computer(w)->child(0); }), volume + u'/');
    EXPECT_EQ(chooseWith([](frmChoose *w) { return w->tvFolders->topLevelItem(0)->child(1)->child(1); }),
        places.documents + u"/Notes/"_s);
    // The My Computer node stands for no folder, so choosing it returns an empty string.
    EXPECT_EQ(chooseWith([](frmChoose *w) { return computer(w); }), QString()) << "names no folder";
    frmChoose *w = windows::find<frmChoose>();
    // After OK the window is hidden, not deleted, so the next call reuses it.
    EXPECT_TRUE(w && w->isHidden()) << "kept loaded between uses";
}

TEST_F(FolderChooserTest, CancelAndTheCloseBoxReturnNothingAndKeepTheTree)
{
    auto work = [](frmChoose *w) { return computer(w)->child(0)->child(1); };
    // Cancel returns nothing and sets ChooseFolderCancelled in the application state.
    EXPECT_EQ(chooseWith(work, u"cmdCancel"_s), QString());
    EXPECT_TRUE(appState().ChooseFolderCancelled);
    EXPECT_EQ(chooseWith(work, u"close"_s), QString());

    // Escape in the tree cancels, as in every dialog.
    bool escapeAnswered = false;
    // If Escape did not hide the window, OK is pressed so the wait still ends, and the test then
    // fails on escapeAnswered.
    whenWaiting([&escapeAnswered, work] {
        frmChoose *w = windows::find<frmChoose>();
        ASSERT_TRUE(w && w->isVisible());
        w->tvFolders->setCurrentItem(work(w));
        test::pressKey(w->tvFolders, Qt::Key_Escape);
        escapeAnswered = w->isHidden();
        if (!escapeAnswered)
            w->cmdOK->Click();
    });
    // The flag is cleared first, so only this Escape can set it.
    appState().ChooseFolderCancelled = false;
    EXPECT_EQ(mdlChooseFolder::ChooseFolder(), QString());
    EXPECT_TRUE(escapeAnswered);
    EXPECT_TRUE(appState().ChooseFolderCancelled);
    frmChoose *w = windows::find<frmChoose>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isHidden());
    // Work was the node chosen in each earlier attempt, so pressing OK with no new choice shows
    // that the tree keeps its selection across uses.
    EXPECT_EQ(chooseWith(nullptr), volume + u"/Work/"_s) << "the selection is kept";
}

TEST_F(FolderChooserTest, MakeDirectoryCreatesTheFolderBelowTheSelectedOne)
{
    frmChoose *w = windows::load<frmChoose>();
    QTreeWidgetItem *work = computer(w)->child(0)->child(1);
    w->tvFolders->setCurrentItem(work);
    // Sets the name the input dialog will return when the next cmdMakeDir_Click asks for one.
    answerDialog(u"Made"_s);
    w->cmdMakeDir_Click();
    EXPECT_TRUE(QFileInfo(volume + u"/Work/Made"_s).isDir());
    QTreeWidgetItem *made = w->tvFolders->currentItem();
    // The new folder's node becomes the current one, placed under Work, and its path ends in a
    // slash.
    ASSERT_NE(made, work);
    EXPECT_EQ(made->parent(), work);
    EXPECT_EQ(made->text(0), u"Made"_s);
    EXPECT_EQ(frmChoose::nodePath(made), volume + u"/Work/Made/"_s);
    made->setExpanded(true);
    // A new folder has no children and keeps the closed-folder image even when expanded.
    EXPECT_EQ(made->childCount(), 0);
    EXPECT_EQ(frmChoose::imageKey(made), u"closedfolder"_s);

    // The same name again, a name with a slash, and a node that names no folder.
    for (const QString &name : { u"Made"_s, u"a/b"_s, u"x"_s }) {
        w->tvFolders->setCurrentItem(name == u"x" ? computer(w) : work);
        answerDialog(name);
        test::answerNextMessage(u"Yes"_s);
        w->cmdMakeDir_Click();
        EXPECT_EQ(test::lastMessage().Text, u"Directory already exists!"_s) << name.toStdString();
    }
    // The slashed name made no folder a below Work.
    EXPECT_FALSE(QFileInfo::exists(volume + u"/Work/a"_s));
    // An empty answer to the name prompt makes nothing and shows no message.
    answerDialog(QString());
    const int shown = test::messagesShown();
    w->cmdMakeDir_Click();
    EXPECT_EQ(test::messagesShown(), shown) << "an empty name ends quietly";
}

// A folder whose listing fails is never shown as one without sub-folders:
// it keeps its arrow, and opening it tries again and says why it cannot be
// listed, whole or in part.
TEST_F(FolderChooserTest, AFolderThatCannotBeListedSaysWhyAndIsNeverShownEmpty)
{
    // Zed gives Work a second sub-folder, so a listing that fails after one entry leaves Work
    // listed only in part.
    makeFolder(u"vol/Work/Zed"_s);
    // step is the listing step made to fail, listed is how many children Work keeps after the
    // failure, and subheading is the heading of the message that reports it.
    struct Case {
        const char *step;
        int failAt; // Work's own listing is the first when it is opened
        int listed;
        QString subheading;
    };
    const Case cases[] = {
        { "list", 1, 0, u"Folder Not Listed"_s },
        { "list-next", 2, 1, u"Folder Listed In Part"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.step);
        // Deletes any chooser left by an earlier case, so each case starts from a new tree.
        delete windows::find<frmChoose>();
        frmChoose *w = windows::show<frmChoose>();
        ASSERT_TRUE(w);
        ASSERT_TRUE(toggle(w, computer(w)));
        QTreeWidgetItem *drive = computer(w)->child(0);
        {
            // Opening the drive lists it, then alpha and Work one level ahead.
            const test::FailingStep failing("list", 3);
            // Failing the third listing, which is Work's look-ahead, leaves Work with no children
            // loaded; seen() shows that all three listings ran.
            ASSERT_TRUE(toggle(w, drive));
            ASSERT_EQ(failing.seen(), 3);
        }
        QTreeWidgetItem *work = drive->child(1);
        ASSERT_EQ(work->text(0), u"Work"_s);
        EXPECT_EQ(work->childCount(), 0);
        // Work keeps its arrow with no children, because its listing failed rather than finding
        // nothing.
        EXPECT_TRUE(showsArrow(w, work)) << "shown as a folder without sub-folders";

        const int shown = test::messagesShown();
        // The message is answered OK in advance, and exactly one message must be shown.
        test::answerNextMessage(u"OK"_s);
        {
            const test::FailingStep failing(c.step, c.failAt);
            // "list" at 1 fails Work's own listing outright; "list-next" at 2 fails it after one
            // entry is taken, so one child is kept.
            ASSERT_TRUE(toggle(w, work));
        }
        ASSERT_EQ(test::messagesShown(), shown + 1) << "opened without a word";
        const test::ShownMessage told = test::lastMessage();
        EXPECT_TRUE(told.Text.contains(volume + u"/Work: "_s)) << told.Text.toStdString();
        EXPECT_TRUE(told.Text.contains(u"Input/output error"_s)) << told.Text.toStdString();
        EXPECT_EQ(told.Subheading, c.subheading);
        EXPECT_EQ(work->childCount(), c.listed);
        // Work is left open only when something was listed, so a folder that could not be listed
        // is never shown open and empty.
        EXPECT_EQ(work->isExpanded(), c.listed > 0) << "an open folder showing nothing";
        EXPECT_TRUE(showsArrow(w, work));

        // Once it can be listed, opening it shows all it holds, without a word.
        if (work->isExpanded())
            ASSERT_TRUE(toggle(w, work));
        ASSERT_TRUE(toggle(w, work));
        EXPECT_EQ(test::messagesShown(), shown + 1);
        EXPECT_EQ(childTexts(work), (QStringList { u"Deep"_s, u"Zed"_s }));
        // Reopening lists Deep one level ahead again, which gives it its one child Deeper.
        EXPECT_EQ(work->child(0)->childCount(), 1) << "one level ahead again";
    }
}

// The chooser loads with the start of the program: a folder it cannot list
// then (a desktop folder that is not there) is told of only when the user
// opens it.
TEST_F(FolderChooserTest, AFolderThatCannotBeListedAsTheChooserLoadsIsToldOfWhenOpened)
{
    // The desktop path does not exist, so listing it as the chooser loads fails.
    places.desktop = home.path() + u"/NoDesktop"_s;
    const int shown = test::messagesShown();
    frmChoose *w = windows::load<frmChoose>();
    ASSERT_TRUE(w);
    // Loading shows no message; the failure is told only when the user opens the folder.
    EXPECT_EQ(test::messagesShown(), shown);
    windows::raise(w);
    QTreeWidgetItem *desktop = w->tvFolders->topLevelItem(0);
    ASSERT_TRUE(desktop->isExpanded());
    EXPECT_EQ(childTexts(desktop), QStringList({ u"My Computer"_s, u"Documents"_s }));

    // The desktop starts expanded, so the first toggle closes it and the second opens it, which
    // lists it again and reports the failure.
    ASSERT_TRUE(toggle(w, desktop));
    test::answerNextMessage(u"OK"_s);
    ASSERT_TRUE(toggle(w, desktop));
    EXPECT_EQ(test::messagesShown(), shown + 1);
    EXPECT_EQ(test::lastMessage().Subheading, u"Folder Not Listed"_s);
    EXPECT_TRUE(test::lastMessage().Text.contains(places.desktop + u": "_s)) << test::lastMessage().Text.toStdString();
}

// The chooser may go while it waits: deleted with its owner while the new
// folder's name is asked, or as it answers. Nothing of it is touched after,
// no folder is made, and the choice comes back empty.
TEST_F(FolderChooserTest, AChooserGoneDuringAWaitEndsQuietly)
{
    // The QPointer becomes null once the window is deleted, so the test can check it afterwards.
    QPointer<frmChoose> w = windows::show<frmChoose>();
    ASSERT_TRUE(w);
    w->tvFolders->setCurrentItem(computer(w)->child(0)->child(1));
    // The chooser is deleted while the name dialog is open, with Made set as the answer, so the
    // click must make no folder.
    whileNextDialogOpen([&w] { delete w.data(); });
    answerDialog(u"Made"_s);
    ASSERT_TRUE(test::clickWidget(w->cmdMakeDir));
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(QFileInfo::exists(volume + u"/Work/Made"_s));

    // Here the chooser is deleted right after OK is clicked inside the wait, and ChooseFolder must
    // still return nothing.
    whenWaiting([] {
        frmChoose *chooser = windows::find<frmChoose>();
        ASSERT_TRUE(chooser);
        chooser->tvFolders->setCurrentItem(computer(chooser)->child(0)->child(1));
        ASSERT_TRUE(test::clickWidget(chooser->cmdOK));
        delete chooser;
    });
    EXPECT_EQ(mdlChooseFolder::ChooseFolder(), QString());
    // The deleted chooser is not made again by that call.
    EXPECT_EQ(windows::find<frmChoose>(), nullptr);
}

} // namespace
