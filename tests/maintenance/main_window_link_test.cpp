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
#include "window_test_support.h"

#include <QAction>
#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>

#include <memory>

using namespace qiv;
using namespace Qt::StringLiterals;
using test::click;

namespace {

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
    main->itmcCategory->setEnabled(true);
    main->itmcCategory->trigger();
    EXPECT_FALSE(main->isVisible());
    frmCategory *filter = windows::find<frmCategory>();
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->isVisible());
    click(filter->cmdOK);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(appState().CategoryFilter, -1);
}

TEST_F(MainWindowLinkTest, ThePathsEditorsOkEmptiesTheSearchBoxAndTheResults)
{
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
