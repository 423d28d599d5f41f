// The paths editor and path dialog, the keyword editor and change dialog, driven through their controls.
#include "maintenance/frm_change_keyword.h"
#include "maintenance/frm_edit_keywords.h"
#include "maintenance/frm_edit_paths.h"
#include "maintenance/frm_new_path.h"

#include "controls/colour_scheme_block.h"
#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "database/record_readers.h"
#include "maintenance/path_edit.h"
#include "shell/window_registry.h"
#include "support/failing_step.h"
#include "support/message_answers.h"
#include "support/test_database.h"
#include "window_test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;
using test::answerNextMessage;
using test::click;
using test::lastMessage;

namespace {

// Three documents whose keywords include a hyphenated word and a Hebrew word. The database is
// loaded for every test.
struct EditorWindowsTest : test::MaintenanceWindowTest {
    void SetUp() override
    {
        MaintenanceWindowTest::SetUp();
        test::TestDatabase three;
        three.documents = {
            { .path = u"/docs/a.txt"_s, .keywords = { { u"report"_s, 2 }, { u"e-mail"_s, 1 }, { u"ox"_s, 1 } } },
            { .path = u"/docs/b.txt"_s, .keywords = { { u"report"_s, 1 }, { u"cat"_s, 1 } } },
            { .path = u"/docs/c.txt"_s, .keywords = { { u"שלום"_s, 1 }, { u"summary"_s, 1 } } },
        };
        db = test::writeDatabase(home.path(), u"Three"_s, three);
        appState().LoadedDatabasePath = db;
    }

    // Selects the row, then clicks and double-clicks the centre of its item on the list's
    // viewport. This drives the list's own double-click handling, which opens the path dialog.
    void doubleClickPath(frmEditPaths *editor, int row)
    {
        QListWidget *list = editor->lstPaths;
        list->setCurrentRow(row);
        const QRect place = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }

    // Collects the list's item texts in order, for comparing whole lists.
    QStringList entries(QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts.append(list->item(i)->text());
        return texts;
    }

    QString db;
};

TEST_F(EditorWindowsTest, BothEditorsRefuseWithoutADatabase)
{
    // With no loaded database, each editor shows the load-database message and returns null, and
    // no window stays loaded.
    appState().LoadedDatabasePath.clear();
    answerNextMessage(u"OK"_s);
    EXPECT_EQ(windows::show<frmEditPaths>(), nullptr);
    EXPECT_EQ(lastMessage().Text, u"Please load database. "_s);
    EXPECT_EQ(lastMessage().Subheading, u"No Database Loaded"_s);
    EXPECT_EQ(lastMessage().Icon, 3);
    EXPECT_EQ(lastMessage().ButtonLook, 1);
    answerNextMessage(u"OK"_s);
    EXPECT_EQ(windows::show<frmEditKeywords>(), nullptr);
    EXPECT_EQ(lastMessage().Text, u"Please load database. "_s);
    EXPECT_EQ(lastMessage().ButtonLook, 1);
    EXPECT_TRUE(windows::loadedWindows().isEmpty());
}

// Paths that cannot be read are said under "Database Error", and the editor
// goes: the paths read before the failure would pass for all of them.
TEST_F(EditorWindowsTest, PathsThatCannotBeReadAreSaidAndTheEditorGoes)
{
    {
        // The first pread is made to fail while the editor reads the paths. The editor must not
        // open, and seen() confirms the failing read was reached once.
        const test::FailingStep failing("pread", 1);
        answerNextMessage(u"OK"_s);
        EXPECT_EQ(windows::show<frmEditPaths>(), nullptr);
        EXPECT_EQ(failing.seen(), 1);
    }
    EXPECT_EQ(lastMessage().Subheading, u"Database Error"_s);
    EXPECT_TRUE(lastMessage().Text.contains(u"Input/output error"_s)) << lastMessage().Text.toStdString();
    EXPECT_EQ(lastMessage().ButtonLook, 1);
    EXPECT_EQ(windows::find<frmEditPaths>(), nullptr);

    // With the failure gone, the same editor opens with all three paths.
    frmEditPaths *editor = windows::show<frmEditPaths>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(entries(editor->lstPaths), (QStringList { u"/docs/a.txt"_s, u"/docs/b.txt"_s, u"/docs/c.txt"_s }));
}

TEST_F(EditorWindowsTest, APathChangedThroughTheDialogRewritesItsRecordOnly)
{
    frmEditPaths *editor = windows::show<frmEditPaths>();
    EXPECT_EQ(editor->windowTitle(), u"Edit Paths"_s);
    EXPECT_EQ(entries(editor->lstPaths), (QStringList { u"/docs/a.txt"_s, u"/docs/b.txt"_s, u"/docs/c.txt"_s }));
    // The border frame surrounds the list by 3 pixels on every side.
    EXPECT_EQ(editor->txtBorder2->geometry(), editor->lstPaths->geometry().adjusted(-3, -3, 3, 3));
    test::saveScreenshot(editor, u"frmEditPaths"_s);

    doubleClickPath(editor, 1);
    frmNewPath *dialog = windows::find<frmNewPath>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtOld->text(), u"/docs/b.txt"_s);
    EXPECT_EQ(dialog->txtNew->text(), u"/docs/b.txt"_s);
    EXPECT_EQ(dialog->windowTitle(), u"Specify New Path"_s);
    test::saveScreenshot(dialog, u"frmNewPath"_s);

    // Keeps the path member's bytes from before the change, to check which record gets rewritten.
    const QByteArray before = test::memberBytes(db, Member::Pth);
    dialog->txtNew->setText(u"/moved/b.txt"_s);
    answerNextMessage(u"OK"_s);
    click(dialog->cmdOK);
    EXPECT_EQ(lastMessage().Text, u"Path changed successfully!"_s);
    EXPECT_EQ(windows::find<frmNewPath>(), nullptr);
    EXPECT_EQ(maintenance::ListPaths(db).valueOr({}).value(1), u"/moved/b.txt"_s);
    const QByteArray after = test::memberBytes(db, Member::Pth);
    // These checks treat the path member as 264-byte records. The first record and everything from
    // the third on are unchanged, so only record 1, bytes 264 to 527, was rewritten.
    EXPECT_EQ(after.left(264), before.left(264));
    EXPECT_EQ(after.mid(2 * 264), before.mid(2 * 264));
    EXPECT_EQ(editor->lstPaths->item(1)->text(), u"/docs/b.txt"_s); // shown until the editor opens again

    // The old path, changed meanwhile, is no longer found.
    doubleClickPath(editor, 1);
    // The dialog opens on the list's stale text /docs/b.txt, which the file no longer holds. OK
    // reports the missing path, closes the dialog and writes nothing.
    answerNextMessage(u"OK"_s);
    click(windows::find<frmNewPath>()->cmdOK);
    EXPECT_EQ(lastMessage().Text, u"Path does not exist. "_s);
    EXPECT_EQ(windows::find<frmNewPath>(), nullptr);
    EXPECT_EQ(test::memberBytes(db, Member::Pth), after);

    // A blank new path would lose the document: refused, the dialog stays.
    doubleClickPath(editor, 0);
    dialog = windows::find<frmNewPath>();
    // A new path of whitespace only counts as blank.
    dialog->txtNew->setText(u"  "_s);
    answerNextMessage(u"OK"_s);
    click(dialog->cmdOK);
    EXPECT_EQ(lastMessage().Subheading, u"No Path Given"_s);
    EXPECT_EQ(windows::find<frmNewPath>(), dialog);
    EXPECT_EQ(test::memberBytes(db, Member::Pth), after);
}

// A path longer than the field would be stored cut and lead nowhere: refused, the old path kept, the dialog stays.
TEST_F(EditorWindowsTest, ANewPathLongerThanTheFieldIsRefused)
{
    frmEditPaths *editor = windows::show<frmEditPaths>();
    doubleClickPath(editor, 1);
    frmNewPath *dialog = windows::find<frmNewPath>();
    ASSERT_NE(dialog, nullptr);
    const QByteArray before = test::memberBytes(db, Member::Pth);
    dialog->txtNew->clear();
    // Types the 261-character path key by key into the field, the way a user would.
    QTest::keyClicks(dialog->txtNew, u"/moved/"_s + QString(250, u'x') + u".txt"_s);
    answerNextMessage(u"OK"_s);
    click(dialog->cmdOK);
    EXPECT_EQ(lastMessage().Subheading, u"Path Too Long"_s);
    EXPECT_EQ(windows::find<frmNewPath>(), dialog);
    // The path member is unchanged byte for byte.
    EXPECT_EQ(test::memberBytes(db, Member::Pth), before);
}

TEST_F(EditorWindowsTest, BrowsingPutsAnExistingFileIntoTheNewPathBox)
{
    const QString file = home.writeFile(u"moved/b.txt"_s, "text");
    // The dialog is loaded and its fields are filled before it is shown, standing alone without
    // the paths editor.
    frmNewPath *dialog = windows::load<frmNewPath>();
    dialog->txtOld->setText(u"/docs/b.txt"_s);
    dialog->txtNew->setText(u"/docs/b.txt"_s);
    windows::show<frmNewPath>();
    const int shown = test::messagesShown();

    // A cancelled file dialog leaves the new path as it was and shows no message.
    test::answerNextFileDialog(std::nullopt);
    click(dialog->cmdPath);
    EXPECT_EQ(dialog->txtNew->text(), u"/docs/b.txt"_s);
    EXPECT_EQ(test::messagesShown(), shown);

    // A chosen file that does not exist is refused with a message, and the box keeps its value.
    test::answerNextFileDialog(home.path() + u"/moved/none.txt"_s);
    answerNextMessage(u"OK"_s);
    click(dialog->cmdPath);
    EXPECT_EQ(lastMessage().Text, u"File not found, try loading another file. "_s);
    EXPECT_EQ(dialog->txtNew->text(), u"/docs/b.txt"_s);

    test::answerNextFileDialog(file);
    click(dialog->cmdPath);
    EXPECT_EQ(dialog->txtNew->text(), file);

    // With the loaded database cleared, OK refuses and the dialog stays open.
    appState().LoadedDatabasePath.clear();
    answerNextMessage(u"OK"_s);
    click(dialog->cmdOK);
    EXPECT_EQ(lastMessage().Text, u"Please load database. "_s);
    EXPECT_EQ(windows::find<frmNewPath>(), dialog);
}

TEST_F(EditorWindowsTest, RemovingAKeywordBlanksItsRecordAndRefillsTheList)
{
    frmEditKeywords *editor = windows::show<frmEditKeywords>();
    EXPECT_EQ(editor->windowTitle(), u"Edit Keywords"_s);
    EXPECT_EQ(editor->cmdRemove->caption(), u"Remove Keyword"_s);
    // Four keywords are listed at first, with e-mail shown as email. After one removal, the Hebrew
    // keyword appears among the four shown.
    EXPECT_EQ(entries(editor->lstKeywords), (QStringList { u"report"_s, u"email"_s, u"cat"_s, u"summary"_s }));
    test::saveScreenshot(editor, u"frmEditKeywords"_s);

    const int shown = test::messagesShown();
    click(editor->cmdRemove); // nothing chosen: nothing happens
    EXPECT_EQ(test::messagesShown(), shown);

    editor->lstKeywords->setCurrentRow(1);
    answerNextMessage(u"OK"_s);
    click(editor->cmdRemove);
    EXPECT_EQ(lastMessage().Text, u"Keyword removed successfully. "_s);
    // Bytes 44 to 63 of the word member, the field the removed word held, are spaces, so the
    // record is blanked in place.
    EXPECT_EQ(test::memberBytes(db, Member::Wrd).mid(36 + 8, 20), QByteArray(20, ' '));
    EXPECT_EQ(entries(editor->lstKeywords), (QStringList { u"report"_s, u"cat"_s, u"שלום"_s, u"summary"_s }));

    editor->lstKeywords->setCurrentRow(0); // the first keyword goes like any other
    answerNextMessage(u"OK"_s);
    click(editor->cmdRemove);
    // FindWordRecord returns 0 once report can no longer be found.
    EXPECT_EQ(mdlStrings::FindWordRecord(db, u"report"_s), 0);
}

TEST_F(EditorWindowsTest, ChangingAKeywordClosesBothWindowsAndRefusalsKeepTheDialog)
{
    frmEditKeywords *editor = windows::show<frmEditKeywords>();
    editor->lstKeywords->setCurrentRow(0);
    click(editor->cmdOK);
    frmChangeKeyword *dialog = windows::find<frmChangeKeyword>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->txtOld->text(), u"report"_s);
    EXPECT_EQ(dialog->txtNew->text(), u"report"_s);
    EXPECT_EQ(dialog->windowTitle(), u"Change Keyword"_s);
    test::saveScreenshot(dialog, u"frmChangeKeyword"_s);

    // Renaming to a keyword that already exists is refused with Keyword Exists. An old keyword
    // that is not in the file is refused too, and the dialog stays both times.
    dialog->txtNew->setText(u"summary"_s);
    answerNextMessage(u"OK"_s);
    click(dialog->cmdOK);
    EXPECT_EQ(lastMessage().Subheading, u"Keyword Exists"_s);
    dialog->txtOld->setText(u"zebra"_s);
    answerNextMessage(u"OK"_s);
    click(dialog->cmdOK);
    EXPECT_EQ(lastMessage().Text, u"Old keyword does not exist. "_s);
    EXPECT_EQ(windows::find<frmChangeKeyword>(), dialog);
    // The refusals leave word number 1 unchanged.
    EXPECT_EQ(mdlStrings::ReadWordByNumber(db, 1), u"report"_s);

    dialog->txtOld->setText(u"report"_s);
    dialog->txtNew->setText(u"account"_s);
    answerNextMessage(u"OK"_s);
    click(dialog->cmdOK);
    EXPECT_EQ(lastMessage().Text, u"Keyword changed successfully!"_s);
    EXPECT_EQ(mdlStrings::ReadWordByNumber(db, 1), u"account"_s);
    EXPECT_EQ(windows::find<frmChangeKeyword>(), nullptr);
    // A successful change closes the dialog and the editor it came from.
    EXPECT_EQ(windows::find<frmEditKeywords>(), nullptr);
}

TEST_F(EditorWindowsTest, TheHebrewKeywordEditorReadsRightToLeft)
{
    // With the stub main window built with false, the editor comes up with the Hebrew texts the
    // checks below expect.
    test::MainWindowStub main(false);
    frmEditKeywords *editor = windows::show<frmEditKeywords>();
    EXPECT_EQ(editor->windowTitle(), u"ערוך מילות מפתח"_s);
    EXPECT_EQ(editor->cmdClose->caption(), u"סגור"_s);
    EXPECT_EQ(editor->layoutDirection(), Qt::RightToLeft);
    EXPECT_TRUE(editor->Label2->alignment() & Qt::AlignRight);
    // Mirrored: the close button stands where OK stood.
    EXPECT_EQ(editor->cmdClose->x(), editor->width() - editor->cmdClose->width() - 3870 / 15);
    EXPECT_EQ(editor->cmdOK->x() + editor->cmdOK->width(), editor->width() - 240 / 15);
    test::saveScreenshot(editor, u"frmEditKeywords_hebrew"_s);
}

TEST_F(EditorWindowsTest, TheEditorsFollowTheColourScheme)
{
    // The provider reports scheme 1 only while the two windows load, and is then cleared. The
    // controls keep the look they took when loaded.
    setSchemeMenuProvider([] { return 1; });
    frmEditPaths *editor = windows::show<frmEditPaths>();
    frmNewPath *dialog = windows::show<frmNewPath>();
    setSchemeMenuProvider({});
    EXPECT_EQ(editor->cmdOK->buttonType(), 3);
    EXPECT_EQ(editor->txtBorder2->colorScheme(), 3);
    EXPECT_EQ(dialog->cmdOK->buttonStyle(), 10);
    EXPECT_EQ(dialog->txtBorder->buttonStyle(), 10);
    test::saveScreenshot(editor, u"frmEditPaths_scheme1"_s);
    test::saveScreenshot(dialog, u"frmNewPath_scheme1"_s);
}

} // namespace
