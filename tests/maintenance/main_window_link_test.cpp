// The main window's maintenance commands, and what the maintenance windows do to the main window.
#include "maintenance/frm_category.h"
#include "maintenance/frm_edit_keywords.h"
#include "maintenance/frm_edit_paths.h"

#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"
#include "support/message_answers.h"
#include "support/test_database.h"
#include "support/failing_step.h"
#include "support/user_input.h"
#include "window_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QTreeWidget>

#include <memory>

using namespace qiv;
using namespace Qt::StringLiterals;
using test::click;

namespace {

// Each test gets a one-document database, UseMode "A" and a real main window, with English checked
// and shown. The tests trigger its menu actions and then check which maintenance window opened and
// what became of the main window's own controls.
struct MainWindowLinkTest : test::MaintenanceWindowTest {
    void SetUp() override
    {
        MaintenanceWindowTest::SetUp();
        test::TestDatabase small;
        small.documents = { { .path = u"/docs/a.txt"_s, .keywords = { { u"report"_s, 1 }, { u"summary"_s, 1 } } } };
        appState().LoadedDatabasePath = test::writeDatabase(home.path(), u"Small"_s, small);
        appState().UseMode = u"A"_s;
        main = std::make_unique<frmMain>();
        main->itmEnglish->setChecked(true);
        main->show();
    }
    void TearDown() override
    {
        MaintenanceWindowTest::TearDown();
        main.reset();
    }
    std::unique_ptr<frmMain> main;
};

TEST_F(MainWindowLinkTest, TheFilterCommandHidesTheMainWindowUntilTheDialogCloses)
{
    // The filter command is enabled by hand, as it is with a database open.
    main->itmcCategory->setEnabled(true);
    main->itmcCategory->trigger();
    EXPECT_FALSE(main->isVisible());
    frmCategory *filter = windows::find<frmCategory>();
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->isVisible());
    // OK with nothing chosen shows the main window again and leaves the filter at -1.
    click(filter->cmdOK);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(appState().CategoryFilter, -1);
}

TEST_F(MainWindowLinkTest, ThePathsEditorsOkEmptiesTheSearchBoxAndTheResults)
{
    // The search box and results are filled first, so the check can see that OK empties both.
    main->cmbSearch->setEditText(u"report"_s);
    new QTreeWidgetItem(main->ListView1, { u"/docs/a.txt"_s });
    main->itmDocuments->setEnabled(true);
    main->itmDocuments->trigger();
    frmEditPaths *editor = windows::find<frmEditPaths>();
    ASSERT_NE(editor, nullptr);
    click(editor->cmdOK);
    EXPECT_EQ(windows::find<frmEditPaths>(), nullptr);
    EXPECT_EQ(main->cmbSearch->currentText(), u""_s);
    EXPECT_EQ(main->ListView1->topLevelItemCount(), 0);
}

TEST_F(MainWindowLinkTest, ClosingTheKeywordEditorReadsTheKeywordListAgainFromTheStart)
{
    // These entries come from no database, so they can only vanish if closing the editor rebuilds
    // both lists from the start.
    main->lstKey->addItem(u"stale"_s);
    main->lstNames->addItem(u"Stale"_s);
    main->itmEditKeywords->setEnabled(true);
    main->itmEditKeywords->trigger();
    frmEditKeywords *editor = windows::find<frmEditKeywords>();
    ASSERT_NE(editor, nullptr);
    editor->close(); // its close box
    EXPECT_TRUE(main->lstKey->findItems(u"stale"_s, Qt::MatchExactly).isEmpty());
    EXPECT_TRUE(main->lstNames->findItems(u"Stale"_s, Qt::MatchExactly).isEmpty());
}

} // namespace

namespace {

// The menu commands whose windows open on a list read from the database: a
// list that cannot be read is said under "Database Error", and the window
// does not stay with the part read passing for all of it.
TEST_F(MainWindowLinkTest, AWindowWhoseListCannotBeReadSaysWhyAndDoesNotStay)
{
    // The filter command as the program leaves it with a database open; the
    // two editors' commands are hidden in the shipped menus, shown here.
    main->itmcCategory->setEnabled(true);
    main->itmDocuments->setVisible(true);
    main->mnuKeywords->menuAction()->setVisible(true);
    // A second database with a category, a source and a keyword replaces the fixture's, so each
    // window has a list to read.
    test::TestDatabase named;
    named.categories = { u"Reports"_s };
    named.sources = { u"Press"_s };
    named.documents = { { .path = u"/docs/a.txt"_s, .keywords = { { u"report"_s, 1 } }, .categoryId = 1 } };
    appState().LoadedDatabasePath = test::writeDatabase(home.path(), u"Named"_s, named);
    const struct {
        const char *command;
        QAction *item;
        std::function<QWidget *()> window;
    } cases[] = {
        { "Edit Paths", main->itmDocuments, [] { return windows::find<frmEditPaths>(); } },
        { "Edit Keywords", main->itmEditKeywords, [] { return windows::find<frmEditKeywords>(); } },
        { "Change Search Filters", main->itmcCategory, [] { return windows::find<frmCategory>(); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        // Messages are counted per case to prove that each failing command shows exactly one.
        const int shown = test::messagesShown();
        {
            // One read fails while the command opens its window.
            const test::FailingStep failing("pread", 1);
            test::answerNextMessage(u"OK"_s);
            ASSERT_TRUE(test::chooseMenuAction(c.item));
        }
        EXPECT_EQ(test::messagesShown(), shown + 1);
        EXPECT_EQ(test::lastMessage().Subheading, u"Database Error"_s);
        EXPECT_TRUE(test::lastMessage().Text.contains(u"Input/output error"_s))
            << test::lastMessage().Text.toStdString();
        // The window has gone rather than stay with a partial list.
        EXPECT_EQ(c.window(), nullptr);
        // The filter command hides the main window, so it is shown again before the next command.
        main->show();
    }
}

} // namespace
