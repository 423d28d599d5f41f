// The main window's start-up: first run, a settings file, the command-line database, a second copy, the splash.
#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "controls/twips_geometry.h"
#include "database/app_state.h"
#include "platform/codec.h"
#include "platform/random_source.h"
#include "shell/instance_lock.h"
#include "shell/main_controls.h"
#include "shell/main_window.h"
#include "shell/splash_window.h"
#include "shell/window_registry.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "database/database_files.h"
#include "support/test_database.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QComboBox>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QTextEdit>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;
using qiv::test::MainWindowFixture;

namespace {

// Encodes each line with codec::encodeLine and ends it with a carriage return and line feed, so
// the bytes can be written straight to Qiv.INI. An empty list gives an empty array.
QByteArray settingsBytes(const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += codec::encodeLine(line) + "\r\n";
    return bytes;
}

// Builds a settings file of 26 lines in a fixed order: the header, the database path, then values
// by position. The scheme is at index 6 and the stored search at index 7. The tests below expect
// "Tahoma" and " 12 " at indexes 9 and 10 to come back as the summary font and size 12, "/chosen/"
// at 17 as a databases folder, and " 25 " at 19 as MaxResults 25.
QStringList settingsLines(const QString &database, const QString &search, const QString &scheme = u"2"_s)
{
    return { u"[Settings]"_s, database, u"20"_s, u"1"_s, u"0"_s, u"1"_s, scheme, search, u"e"_s, u"Tahoma"_s, u" 12 "_s,
        u"1"_s, u"0"_s, u"0"_s, u"0"_s, u"1"_s, u"0"_s, u"/chosen/"_s, u""_s, u" 25 "_s, u""_s, u" 0 "_s, u"0"_s,
        u"0"_s, u"0"_s, u"0"_s };
}

// The layout and on-screen checks depend on the offscreen primary screen being 1024 by 768.
// ASSERT_NE stops the test before a null screen would be dereferenced.
TEST(TestPlatform, OffscreenScreenIsTheDesignedSize)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
}

using MainWindowStart = MainWindowFixture;

// No Qiv.INI is written first, so start() takes every default.
TEST_F(MainWindowStart, FirstRunWithoutSettingsFile)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    const AppState &state = appState();
    // ends counts how often the program was ended. It stays 0 when the start carries on, and the
    // tests where the start stops expect 1.
    EXPECT_EQ(ender->ends, 0);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(state.SchemeNumber, u"1"_s);
    EXPECT_TRUE(w->itmScheme1->isChecked());
    EXPECT_FALSE(w->itmDisable->isChecked());
    EXPECT_TRUE(w->itmEnglish->isChecked());
    EXPECT_FALSE(w->itmHebrew->isChecked());
    EXPECT_TRUE(state.LoadedDatabasePath.isEmpty());
    // The default databases folder lies under the home folder and keeps its trailing slash.
    EXPECT_EQ(state.DatabasesFolder, home.home() + u"/Databases/"_s);
    EXPECT_EQ(state.UseMode, u"A"_s);
    EXPECT_TRUE(state.FadeOutArmed);
    EXPECT_EQ(state.MaxResults, 10) << "as a stored 0 gives, so every later run lists as many";
    EXPECT_EQ(state.CategoryFilter, -1);
    EXPECT_EQ(state.ConnectionPageEnd, 9);
    EXPECT_TRUE(state.UseMorphology);
    EXPECT_EQ(state.FilePatterns, u"*.txt"_s);
    EXPECT_EQ(state.ResultsListSize, 8640);

    // The folders and the default word lists, loaded.
    for (const QString folder : { u"/Databases"_s, u"/SearchedDatabases"_s })
        EXPECT_TRUE(QFileInfo(home.home() + folder).isDir()) << folder.toStdString();
    // The black list is a blank-separated string that starts with a blank, so " THE " with blanks
    // on both sides matches only the whole word.
    EXPECT_TRUE(state.BlackListWords.startsWith(u" "_s));
    EXPECT_TRUE(state.BlackListWords.contains(u" THE "_s));
    EXPECT_FALSE(state.AlertWords.isEmpty());

    // The English texts on the window, with the blanks and colons it adds.
    EXPECT_EQ(w->windowTitle(), u"Qiv V3"_s);
    // Entries come from the English language pack by index. Label1 gets a colon appended, cmdNew's
    // caption gets four leading blanks and cmdOpenDat's gets five. Label2 and Label3 take
    // InterfaceText instead.
    const QStringList entries = w->languagePack(language::Language::English)->entries;
    EXPECT_EQ(w->Label1->text(), entries[1] + u":"_s);
    EXPECT_EQ(w->cmdNew->caption(), u"    "_s + entries[9]);
    EXPECT_EQ(w->cmdOpenDat->caption(), u"     "_s + entries[23]);
    EXPECT_EQ(w->ListView1->headerItem()->text(3), entries[74]);
    EXPECT_EQ(w->itmRecover->text(), entries[231]);
    EXPECT_EQ(w->Label2->text(), state.InterfaceText[300] + u":"_s);
    EXPECT_EQ(w->Label3->text(), state.InterfaceText[202]);
    EXPECT_EQ(w->itmCatInDoc->text(), state.InterfaceText[202]);
    EXPECT_EQ(w->mnuHelp->title(), state.InterfaceText[329]);
    // cmbSort lists 6 orders with Relevance selected, while cmbShow lists 3 choices with the third
    // (index 2) selected.
    EXPECT_EQ(w->cmbSort->count(), 6);
    EXPECT_EQ(w->cmbSort->itemText(0), u"Relevance"_s);
    EXPECT_EQ(w->cmbSort->currentIndex(), 0);
    EXPECT_EQ(w->cmbShow->count(), 3);
    EXPECT_EQ(w->cmbShow->currentIndex(), 2);
    EXPECT_EQ(w->cmbShow->itemText(2), state.InterfaceText[199]);

    // No database: the working commands stay as the layout has them.
    for (StyleButton *b : { w->cmdSearch, w->cmdOpen, w->cmdSubmit, w->cmdWork, w->cmdInfo, w->cmdViewConnection })
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // With no database only cmdNew is offered; Close stays disabled and the pop-up, get-list and
    // language menus stay hidden.
    EXPECT_TRUE(w->cmdNew->isEnabled());
    EXPECT_FALSE(w->itmClose->isEnabled());
    EXPECT_FALSE(w->mnuitemPop->menuAction()->isVisible());
    EXPECT_FALSE(w->itmGetList->isVisible());
    EXPECT_FALSE(w->mnuLanguage->menuAction()->isVisible());

    // Nothing is written until the exit.
    EXPECT_FALSE(QFileInfo::exists(home.home() + u"/Qiv.INI"_s));
    // Neither the settings file nor the log exists right after the start; both are left for the
    // exit.
    EXPECT_FALSE(QFileInfo::exists(home.home() + u"/Qiv.LOG"_s));
}

// Positions are compared in twips, not pixels, so the checks follow the designed numbers whatever
// the pixel scale.
TEST_F(MainWindowStart, LayoutFollowsTheDesignedNumbers)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    // Wraps qiv::twipsRect so each check below reads as one comparison of rectangles.
    const auto twips = [](const QWidget *widget) { return qiv::twipsRect(widget); };
    // adjusted(-50,-50,50,50) means the frame reaches 50 twips past the list on every side, so it
    // is 100 twips wider and 100 taller. SkinButton4 frames cmbShow by 25 twips per side.
    EXPECT_EQ(twips(w->SkinButton2), twips(w->ListView1).adjusted(-50, -50, 50, 50));
    EXPECT_EQ(twips(w->SkinButton4), twips(w->cmbShow).adjusted(-25, -25, 25, 25));
    EXPECT_EQ(twips(w->txtBorder3), twips(w->cmbSort).adjusted(-50, -50, 50, 50));
    // cmbShow sits 580 twips above lstKey and Label4 250 twips above it.
    EXPECT_EQ(twips(w->cmbShow).top(), twips(w->lstKey).top() - 580);
    EXPECT_EQ(twips(w->Label4).top(), twips(w->lstKey).top() - 250);
    // cmdSearch is placed from the middle of cmbSearch less 50. For example, a top of 1000 and a
    // height of 400 give 1000 + 200 - 50 = 1150.
    EXPECT_EQ(twips(w->cmdSearch).top(), twips(w->cmbSearch).top() + twips(w->cmbSearch).height() / 2 - 50);
    // Consecutive cmdSeeAlso buttons step down by a 360-twip button plus a 50-twip gap, 410 twips
    // in all.
    EXPECT_EQ(twips(w->cmdSeeAlso[9]).top(), twips(w->cmdSeeAlso[8]).top() + 360 + 50);
    EXPECT_EQ(twips(w->lblDoc), QRect(150, 6450, 11550, 370));
    EXPECT_EQ(twips(w->cmdCloseKeyword).top(), twips(w->lstPrivate).top());
    // The three views share lstKey's rectangle exactly, stacked in one place. The casts give the
    // initializer list a single element type.
    for (QWidget *view : { static_cast<QWidget *>(w->lstNames), static_cast<QWidget *>(w->TreeView2),
             static_cast<QWidget *>(w->lstPrivate) })
        EXPECT_EQ(twips(view), twips(w->lstKey));
    // The frame buttons are disabled.
    for (StyleButton *frame : { w->SkinButton1, w->SkinButton2, w->txtBorder })
        EXPECT_FALSE(frame->isEnabled());
    // Every control stays inside the window.
    const QRect client = w->centralWidget()->rect();
    // Only direct children of the central widget are checked, and their geometry is relative to
    // it, which matches client's coordinates.
    for (QWidget *child : w->centralWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(client.contains(child->geometry())) << child->objectName().toStdString();
    // Saves a picture of the window as a test artifact.
    saveArtifact(w, u"main_window.png"_s);
}

TEST_F(MainWindowStart, SettingsFileIsReadLineByLine)
{
    // writeFile's path is relative to the fixture folder, where "home/Qiv.INI" is the file the
    // start reads as home.home() + "/Qiv.INI". The stored database gone.dta is never created.
    home.writeFile(u"home/Qiv.INI"_s, settingsBytes(settingsLines(home.path() + u"/gone.dta"_s, u"query"_s)));
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    const AppState &state = appState();
    EXPECT_EQ(state.SchemeNumber, u"2"_s);
    EXPECT_TRUE(state.HighlightKeywords);
    EXPECT_TRUE(state.PromptSaveSummary);
    EXPECT_EQ(state.SummaryFontName, u"Tahoma"_s);
    // The stored " 12 " carries blanks on both sides and still reads as 12, just as " 25 " below
    // reads as 25.
    EXPECT_EQ(state.SummaryFontSize, 12);
    EXPECT_TRUE(state.SummaryFontBold);
    EXPECT_EQ(state.MaxResults, 25);
    EXPECT_TRUE(state.AutoLoadKeywords);
    // A stored database that is gone is forgotten, and no search is repeated.
    EXPECT_TRUE(state.LoadedDatabasePath.isEmpty());
    EXPECT_EQ(w->windowTitle(), u"Qiv V3"_s);
    EXPECT_FALSE(w->cmdSearch->isEnabled());
    // The stored search "query" is not put back in the search box, since no database opened.
    EXPECT_EQ(w->cmbSearch->currentText(), QString());
    // The stored "/chosen/" folder does not replace the default here, because the database is
    // gone.
    EXPECT_EQ(state.DatabasesFolder, home.home() + u"/Databases/"_s);
}

TEST_F(MainWindowStart, StoredDatabaseOpensWithItsCaptionAndCommands)
{
    test::TestDatabase db;
    db.documents = { { u"/docs/a.txt"_s, { { u"alpha"_s } } } };
    db.treeLines = { u"<Topics>"_s, u"alpha"_s };
    // writeDatabase returns the path of the .dta it wrote, and the settings file stores that path.
    const QString dta = test::writeDatabase(home.home() + u"/Databases"_s, u"Mine"_s, db);
    home.writeFile(u"home/Qiv.INI"_s, settingsBytes(settingsLines(dta, u"alpha"_s)));
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(appState().LoadedDatabasePath, dta);
    // The stored search ran again after the caption named the database.
    EXPECT_EQ(w->windowTitle(), u"Qiv V3 - [Mine.dta] - [Search: \"alpha\"]"_s);
    EXPECT_EQ(w->cmbSearch->currentText(), u"alpha"_s);
    // Exactly one row, because the database has only one document holding "alpha".
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(w->ListView1->topLevelItem(0)->text(0), u"/docs/a.txt"_s);
    for (StyleButton *b : { w->cmdSearch, w->cmdOpen, w->cmdSubmit, w->cmdWork, w->cmdInfo, w->cmdDeep })
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    for (QAction *item : { w->itmClose, w->itmDataInfo, w->itmViewAll, w->itmTopicTree })
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    // Hidden items stay hidden.
    EXPECT_FALSE(w->itmTree->isVisible());
    EXPECT_EQ(appState().DatabasesFolder, home.home() + u"/Databases/"_s);
}

TEST_F(MainWindowStart, StoredDatabaseWithoutCategoryFileKeepsTheStoredFolder)
{
    test::TestDatabase db;
    db.documents = { { u"/docs/a.txt"_s, { { u"alpha"_s } } } };
    const QString dta = test::writeDatabase(home.home() + u"/Databases"_s, u"NoTree"_s, db);
    home.writeFile(u"home/Qiv.INI"_s, settingsBytes(settingsLines(dta, u"alpha"_s)));
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    // With no treeLines the database has no category file. The folder stored at index 17 of the
    // settings lines is then kept, and ResultsListSize is 0 instead of the first run's 8640.
    EXPECT_EQ(appState().DatabasesFolder, u"/chosen/"_s);
    EXPECT_EQ(appState().ResultsListSize, 0);
    EXPECT_EQ(w->windowTitle(), u"Qiv V3 - [NoTree.dta] - [Search: \"alpha\"]"_s);
}

// A category file that is there but cannot be read is said with why at the
// start, never passed over as a database without one.
TEST_F(MainWindowStart, StoredDatabaseWhoseCategoryFileCannotBeReadSaysWhy)
{
    test::TestDatabase db;
    db.documents = { { u"/docs/a.txt"_s, { { u"alpha"_s } } } };
    const QString dta = test::writeDatabase(home.home() + u"/Databases"_s, u"Folder"_s, db);
    // A directory is made where the category file belongs, so reading it fails with the system's
    // "Is a directory" text.
    const QString tree = home.home() + u"/Databases/Folder/Folder.CTG"_s;
    ASSERT_TRUE(QDir().mkpath(tree));
    home.writeFile(u"home/Qiv.INI"_s, settingsBytes(settingsLines(dta, u"alpha"_s)));
    // The message count is taken before the start, and the queued "OK" answers the error box so
    // start() does not block.
    const int before = test::messagesShown();
    test::answerNextMessage(u"OK"_s);
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(test::messagesShown(), before + 1);
    const test::ShownMessage said = test::lastMessage();
    EXPECT_EQ(said.Text, u"Cannot read "_s + tree + u": Is a directory"_s);
    EXPECT_EQ(said.Heading, u"Database Error"_s);
    // Nothing is loaded into the topic tree when the category file fails.
    EXPECT_EQ(w->TreeView2->topLevelItemCount(), 0);
}

TEST_F(MainWindowStart, CommandLineDatabaseNeedsASettingsFile)
{
    test::TestDatabase db;
    db.documents = { { u"/docs/a.txt"_s, { { u"alpha"_s } } } };
    db.treeLines = { u"<Topics>"_s };
    // The same database contents are written twice: once in the databases folder as the stored
    // one, and once at the fixture root as the command-line argument.
    const QString stored = test::writeDatabase(home.home() + u"/Databases"_s, u"Stored"_s, db);
    const QString argument = test::writeDatabase(home.path(), u"Argument"_s, db);

    struct Case {
        bool settingsFile;
        QString argument;
        QString expectedDatabase;
        QString expectedSearch;
    };
    // With a settings file, an existing argument opens with an empty search box. "%1" and a
    // missing file fall back to the stored database and its search "beta". With no settings file
    // even a valid argument opens nothing.
    const Case cases[] = {
        { true, argument, argument, QString() },
        { true, u"%1"_s, stored, u"beta"_s },
        { true, home.path() + u"/missing.dta"_s, stored, u"beta"_s },
        { false, argument, QString(), QString() },
    };
    for (const Case &c : cases) {
        // The settings file is removed at the top of each round, so only the cases that write one
        // have one.
        QFile::remove(home.home() + u"/Qiv.INI"_s);
        if (c.settingsFile)
            home.writeFile(u"home/Qiv.INI"_s, settingsBytes(settingsLines(stored, u"beta"_s)));
        // Sets the argument the next start() reads as its command line.
        program::setCommandLineArgument(c.argument);
        frmMain *w = start();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(appState().LoadedDatabasePath, c.expectedDatabase) << c.argument.toStdString();
        EXPECT_EQ(w->cmbSearch->currentText(), c.expectedSearch) << c.argument.toStdString();
        // Resets the fixture so the next case starts a fresh main window.
        restart();
    }
}

TEST_F(MainWindowStart, SampleDatabasePathsAreFixedAtStart)
{
    test::TestDatabase db;
    // The document path begins with the "[SMPLDIR]" token, which the start is expected to replace.
    db.documents = { { u"[SMPLDIR]/Sample Documents/a.txt"_s, { { u"alpha"_s } } } };
    db.treeLines = { u"<Topics>"_s };
    db.writeInfo = false;
    const QString built = test::writeDatabase(home.path(), u"Sample"_s, db);
    // Every file written beside Sample.dta is copied into the home folder, so the database's
    // companion files travel with it.
    for (const QString &file : QDir(QFileInfo(built).path()).entryList(QDir::Files))
        QFile::copy(QFileInfo(built).path() + u'/' + file, home.home() + u'/' + file);
    // The settings name the database only as "Sample", with no folder or extension. The start
    // resolves it to home.home() + "/Sample.dta".
    home.writeFile(u"home/Qiv.INI"_s, settingsBytes(settingsLines(u"Sample"_s, QString())));
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(appState().LoadedDatabasePath, home.home() + u"/Sample.dta"_s);
    // The Pth member of the database now holds the real home-folder path in place of the token.
    EXPECT_TRUE(test::memberBytes(home.home() + u"/Sample.dta"_s, dbfiles::Member::Pth)
                    .contains((home.home() + u"/Sample Documents/a.txt"_s).toUtf8()));
}

TEST_F(MainWindowStart, StartsOnTheInstalledSampleDatabase)
{
    // The program's folder gets the sample from the installed resources, as on a first start.
    home.writeFile(u"home/Qiv.INI"_s, settingsBytes(settingsLines(u"Sample"_s, QString())));
    // No database is written here; the sample comes from the installed resources.
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(appState().LoadedDatabasePath, home.home() + u"/Sample.dta"_s);
    EXPECT_TRUE(w->cmdSearch->isEnabled());
    // A non-empty keyword list shows the sample database was read, not merely named.
    EXPECT_GT(w->lstKey->count(), 0);
    // The token is gone from the Pth member after the start.
    EXPECT_FALSE(test::memberBytes(home.home() + u"/Sample.dta"_s, dbfiles::Member::Pth).contains("[SMPLDIR]"));
    saveArtifact(w, u"main_window_sample.png"_s);
}

TEST_F(MainWindowStart, ASecondCopyEndsSilently)
{
    // This test holds the lock itself before the window loads, so the window finds another copy
    // running.
    InstanceLock running;
    ASSERT_EQ(running.tryAcquire(), InstanceLock::Outcome::Held);
    // windows::load is called directly and the result is checked with ASSERT_NE: a window object
    // is still returned even though the program ends.
    frmMain *w = windows::load<frmMain>();
    EXPECT_EQ(ender->ends, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    // The fade timer never starts in a copy that ends.
    EXPECT_FALSE(w->tmrFade->isActive());
    // Its work folders were made before it ended; nothing else was written.
    EXPECT_TRUE(QFileInfo(home.home() + u"/Databases"_s).isDir());
    EXPECT_FALSE(QFileInfo::exists(home.home() + u"/Qiv.INI"_s));
}

// A lock file left empty or garbled (a crash, a full disk) names no live
// copy: the program starts as usual and takes the lock over.
TEST_F(MainWindowStart, AnEmptyLockDoesNotEndTheStart)
{
    // An empty lock file is written before the start.
    home.writeFile(u"home/Qiv.lock"_s, QByteArray());
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ender->ends, 0);
    EXPECT_TRUE(w->isVisible());
    InstanceLock second;
    // The start took the lock over: a fresh InstanceLock now reports another copy.
    EXPECT_EQ(second.tryAcquire(), InstanceLock::Outcome::AnotherCopy);
}

TEST_F(MainWindowStart, AGarbledLockDoesNotEndTheStart)
{
    // The lock holds bytes that form no lock.
    home.writeFile(u"home/Qiv.lock"_s, "\x01\xfe not a lock\n\n\n");
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ender->ends, 0);
    EXPECT_TRUE(w->isVisible());
}

// A lock that cannot be written is said in the system's message box; no
// running copy is known, so the program goes on.
TEST_F(MainWindowStart, ALockThatCannotBeWrittenIsSaidAndTheStartGoesOn)
{
    const QString lock = home.home() + u"/Qiv.lock"_s;
    // The directory occupies the lock file's path, so writing the lock fails.
    ASSERT_TRUE(QDir().mkpath(lock)); // in the way of the lock file, and no lock file can replace it
    const int shownBefore = test::messagesShown();
    test::answerNextMessage(u"OK"_s);
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(ender->ends, 0);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(test::messagesShown(), shownBefore + 1);
    const test::ShownMessage shown = test::lastMessage();
    EXPECT_EQ(shown.Text,
        u"Qiv cannot write its lock file "_s + lock
            + u" (an old lock file cannot be replaced), so it cannot make sure that only one copy of it runs."_s);
    EXPECT_EQ(shown.Subheading, u"Lock File Cannot Be Written"_s);
    // The box offers only OK; there is nothing to decide.
    EXPECT_EQ(shown.Buttons, QStringList { u"OK"_s });
}

// A lock that names another computer (a shared program folder) cannot be
// checked from here: the user is asked, naming the lock file and the
// computer, and may start anyway, which takes the lock over; the start never
// ends in silence.
TEST_F(MainWindowStart, ALockOfAnotherComputerIsAskedAboutAndMayBeTakenOver)
{
    const QString lock = home.home() + u"/Qiv.lock"_s;
    // Answering "No" ends the start, while "Yes" goes on and takes the lock.
    const struct {
        const char *answer;
        bool started;
    } cases[] = { { "No", false }, { "Yes", true } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.answer);
        // Each round restarts before writing the lock, because the "Yes" round leaves this copy
        // holding it.
        restart();
        // The lock's third line names the computer "far-away.example.org".
        home.writeFile(u"home/Qiv.lock"_s, "4242\nqiv\nfar-away.example.org\n");
        const int shownBefore = test::messagesShown();
        test::answerNextMessage(QString::fromLatin1(c.answer));
        frmMain *w = start();
        ASSERT_EQ(test::messagesShown(), shownBefore + 1);
        const test::ShownMessage shown = test::lastMessage();
        EXPECT_TRUE(shown.Text.contains(lock)) << shown.Text.toStdString();
        EXPECT_TRUE(shown.Text.contains(u"\"far-away.example.org\""_s)) << shown.Text.toStdString();
        EXPECT_EQ(shown.Buttons, (QStringList { u"Yes"_s, u"No"_s }));
        // The box opens with "No" as its default button.
        EXPECT_EQ(shown.DefaultButton, u"No"_s);
        EXPECT_EQ(ender->ends, c.started ? 0 : 1);
        // start() returns null when the answer ends the program, so w is used only in the "Yes"
        // round.
        ASSERT_EQ(w != nullptr, c.started);
        if (!c.started)
            continue;
        EXPECT_TRUE(w->isVisible());
        InstanceLock second;
        EXPECT_EQ(second.tryAcquire(), InstanceLock::Outcome::AnotherCopy) << "the lock is this copy's now";
    }
}

TEST_F(MainWindowStart, MissingLanguagePackEndsBeforeAnythingIsMade)
{
    // QIV_RESOURCES is pointed at an empty folder, so no language pack can be found.
    QTemporaryDir noResources;
    const QByteArray oldResources = qgetenv("QIV_RESOURCES");
    qputenv("QIV_RESOURCES", noResources.path().toUtf8());
    int boxes = 0;
    QTimer answerer;
    // Each time the timer fires, it clicks No on whatever QMessageBox is modal at that moment. It
    // counts the boxes so the test can check exactly one was shown.
    QObject::connect(&answerer, &QTimer::timeout, &answerer, [&boxes] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            ++boxes;
            box->button(QMessageBox::No)->click();
        }
    });
    // A 1 ms interval lets the timer fire inside the box's own event loop while load() is blocked
    // on it.
    answerer.start(1);
    frmMain *w = windows::load<frmMain>();
    answerer.stop();
    // The variable is restored before any EXPECT, so a failed check cannot leave later tests
    // without resources.
    qputenv("QIV_RESOURCES", oldResources);

    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(ender->ends, 1);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(w->tmrFade->isActive());
    // Unlike a second copy, this start ends before it makes the work folders or writes the black
    // list.
    EXPECT_FALSE(QFileInfo::exists(home.home() + u"/Databases"_s));
    EXPECT_FALSE(QFileInfo::exists(home.home() + u"/BLACKLIST.TXT"_s));
}

TEST_F(MainWindowStart, SplashHandsOverToTheMainWindow)
{
    frmSplash *splash = windows::show<frmSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->lblProgress->text(), u"Please Wait, Qiv V3 Is Loading..."_s);
    EXPECT_EQ(splash->size(), splash->Picture1->size());
    EXPECT_TRUE(splash->Timer1->isActive());
    saveArtifact(splash, u"splash.png"_s);
    // Timer1_Timer is called directly instead of waiting for the timer, to run the hand-over at
    // once.
    splash->Timer1_Timer();
    frmMain *w = windows::find<frmMain>();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(windows::find<frmSplash>(), nullptr);
    // waitForStart reports whether the main window's start finished after the splash let go.
    EXPECT_TRUE(waitForStart(w));
    EXPECT_EQ(ender->ends, 0);
}

} // namespace

namespace {

TEST_F(MainWindowStart, SplashMayShowThePictureOfTheProgramFolder)
{
    // A solid red image is saved as a JPG at the splash's alternative picture path in the program
    // folder.
    QImage red(200, 100, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(frmSplash::alternativePicturePath(), "JPG"));
    // Draws of 0.7 and 0.3 fall on either side of 0.5: only 0.7 shows the red picture.
    for (const double draw : { 0.7, 0.3 }) {
        FixedRandomSource random({ draw });
        frmSplash splash;
        splash.setRandomSource(random);
        // Form_Load is called directly on a splash created on the stack, so nothing is shown on
        // screen.
        splash.Form_Load();
        const QImage shown = splash.Picture1->pixmap().toImage();
        EXPECT_EQ(shown.size(), splash.size()) << "the window keeps the logo's size";
        const QColor centre = shown.pixelColor(shown.rect().center());
        // The colour is tested with margins, not for exact red, since JPG compression can shift
        // the pixel a little.
        EXPECT_EQ(centre.red() > 200 && centre.green() < 60, draw > 0.5) << draw;
        // Each Form_Load takes exactly one value from the random source.
        EXPECT_EQ(random.drawn(), 1);
    }
}

} // namespace

namespace {

TEST_F(MainWindowStart, EveryWorkingControlTheSwitchNamesExists)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    // Every name the main-controls switch uses must match at least one child of the window.
    for (const QString &name : mainMdl::MainControlNames())
        EXPECT_FALSE(w->findChildren<QObject *>(name).isEmpty()) << name.toStdString();
    // The counts are checked because the indexes used below must exist: cmdSeeAlso holds 18
    // buttons and cmdCommonWord holds 10.
    EXPECT_EQ(w->findChildren<StyleButton *>(u"cmdSeeAlso"_s).size(), 18);
    EXPECT_EQ(w->findChildren<StyleButton *>(u"cmdCommonWord"_s).size(), 10);

    // Only cmdSeeAlso[3] gets a caption. After EnableMainControls it is enabled, while
    // cmdSeeAlso[4], left without one, stays disabled.
    w->cmdSeeAlso[3]->setCaption(u"Law"_s);
    // DisableMainControls turns off even cmdNew and Exit.
    mainMdl::DisableMainControls();
    EXPECT_FALSE(w->cmdNew->isEnabled());
    EXPECT_FALSE(w->cmdAddKeyword->isEnabled());
    EXPECT_FALSE(w->itmExit->isEnabled());
    mainMdl::EnableMainControls();
    EXPECT_TRUE(w->cmdNew->isEnabled());
    EXPECT_FALSE(w->cmdAddKeyword->isEnabled()) << "it has no command: never offered";
    EXPECT_TRUE(w->cmdSeeAlso[3]->isEnabled());
    EXPECT_FALSE(w->cmdSeeAlso[4]->isEnabled());
}

} // namespace
