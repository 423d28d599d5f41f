// The information viewer and editor, driven through their controls.
#include "maintenance/frm_add_source.h"
#include "maintenance/frm_edit_info.h"
#include "maintenance/frm_view_info.h"

#include "controls/style_button.h"
#include "database/app_state.h"
#include "database/database_info.h"
#include "platform/vb.h"
#include "shell/window_registry.h"
#include "support/failing_step.h"
#include "support/message_answers.h"
#include "support/test_database.h"
#include "support/user_input.h"
#include "window_test_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;
using test::answerNextMessage;
using test::click;
using test::lastMessage;

namespace {

struct InfoWindowsTest : test::MaintenanceWindowTest {
    void SetUp() override
    {
        MaintenanceWindowTest::SetUp();
        test::TestDatabase small;
        small.documents = {
            { .path = u"/docs/a.txt"_s,
                .keywords = { { u"market"_s, 3 } },
                .categoryId = 3,
                .sourceId = 2,
                .date = 38000.5,
                .classification = u"3"_s,
                .dates = u"1/1/2004|"_s,
                .topics = u"<Market>|"_s },
            { .path = u"/docs/b.txt"_s, .classification = u"x"_s },
        };
        // Two categories of one name: only the id tells them apart.
        small.categories = { u"Market"_s, u"Report"_s, u"Market"_s };
        small.sources = { u"Reuters"_s, u"AP"_s };
        db = test::writeDatabase(home.path(), u"Small"_s, small);
        appState().LoadedDatabasePath = db;
    }

    // The editor as the viewer's Edit opens it on the row of document n,
    // listed from the database as it is now.
    frmEditInfo *editorFor(qint64 n)
    {
        // The window is shown before the id and row are set, and Timer1_Timer is then called
        // directly, so the record is read at once instead of a second later. ListedRow carries
        // this database's identity as listed now, so a save is checked against the database the
        // record was read from.
        frmEditInfo *editor = windows::show<frmEditInfo>();
        editor->lblInfoId->setText(QString::number(n));
        // Document 1 is a.txt and any other number gets b.txt, which covers the two documents
        // SetUp writes.
        editor->ListedRow = { DatabaseIdentity::forListing(db), n == 1 ? u"/docs/a.txt"_s : u"/docs/b.txt"_s };
        editor->Timer1_Timer();
        return editor;
    }

    // The path of the database SetUp writes, used to list it and to compare its member bytes
    // before and after.
    QString db;
};

TEST_F(InfoWindowsTest, ViewerShowsTheRecordAndEditOpensTheEditorOnIt)
{
    // The viewer is filled while only loaded and shown afterwards, so FillFor does not need a
    // visible window.
    frmViewInfo *viewer = windows::load<frmViewInfo>();
    viewer->FillFor(1, u"/docs/a.txt"_s, DatabaseIdentity::forListing(db));
    windows::show<frmViewInfo>();
    EXPECT_EQ(viewer->windowTitle(), u"View Info About: a.txt"_s);
    // Source id 2 is the second source in list order, and category 3 is the second "Market", not
    // the first.
    EXPECT_EQ(viewer->txtSource->currentText(), u"AP"_s);
    EXPECT_EQ(viewer->txtCategory->currentText(), u"Market"_s);
    // The stored code "3" is shown by its name, not as the code.
    EXPECT_EQ(viewer->txtClassification->text(), u"Secret"_s);
    EXPECT_EQ(viewer->DTPicker1->value(), 38000.5);
    EXPECT_EQ(viewer->cmdEdit->caption(), u"Edit"_s);
    test::saveScreenshot(viewer, u"frmViewInfo"_s);

    // The same viewer is filled again for document 2: with no source it says "None", and a
    // classification that is no number shows as empty.
    viewer->FillFor(2, u"/docs/b.txt"_s, DatabaseIdentity::forListing(db));
    EXPECT_EQ(viewer->txtSource->currentText(), u"None"_s);
    EXPECT_EQ(viewer->txtClassification->text(), u""_s);

    // Edit takes the document last filled, number 2, closes the viewer and opens the editor on it.
    click(viewer->cmdEdit);
    EXPECT_EQ(windows::find<frmViewInfo>(), nullptr);
    frmEditInfo *editor = windows::find<frmEditInfo>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->lblInfoId->text(), u"2"_s);
    EXPECT_EQ(editor->windowTitle(), u"Edit Info: b.txt"_s) << "the caption names its document";
    EXPECT_TRUE(editor->Timer1->isActive()); // reads the record a second after it loads
}

// A record that cannot be read is said under "Database Error": the viewer
// shows no blank fields as if they were stored, and the editor goes before
// its empty fields could be saved over the record.
TEST_F(InfoWindowsTest, ARecordThatCannotBeReadIsSaidAndNeverSavedOver)
{
    // This snapshot of the information member lets the last check prove that the failed read wrote
    // nothing.
    const QByteArray before = test::memberBytes(db, Member::Dnf);
    frmEditInfo *editor = editorFor(1);
    {
        // Undo reads the record again, and that read fails.
        const test::FailingStep failing("pread", 1);
        // The error box is answered before the click, so its modal message does not stop the test.
        answerNextMessage(u"OK"_s);
        click(editor->cmdUndo);
    }
    EXPECT_EQ(lastMessage().Subheading, u"Database Error"_s);
    // The editor has closed itself after the error, so its empty fields cannot be saved.
    EXPECT_EQ(windows::find<frmEditInfo>(), nullptr);
    EXPECT_EQ(test::memberBytes(db, Member::Dnf), before);

    frmViewInfo *viewer = windows::load<frmViewInfo>();
    const DatabaseIdentity listed = DatabaseIdentity::forListing(db);
    {
        const test::FailingStep failing("pread", 1);
        answerNextMessage(u"OK"_s);
        viewer->FillFor(1, u"/docs/a.txt"_s, listed);
    }
    EXPECT_EQ(lastMessage().Subheading, u"Database Error"_s);
    // The message keeps the system's reason for the failure, not a generic one.
    EXPECT_TRUE(lastMessage().Text.contains(u"Input/output error"_s)) << lastMessage().Text.toStdString();
}

TEST_F(InfoWindowsTest, SaveWithoutChangesKeepsTheRecordAndChangesRewriteOnlyTheirFields)
{
    const QByteArray before = test::memberBytes(db, Member::Dnf);
    // The count of messages shown, kept to prove that a save confirms nothing.
    const int shown = test::messagesShown();
    frmEditInfo *editor = editorFor(1);
    // The caption ends after the colon because editorFor names no document, unlike the viewer's
    // Edit, which gave "Edit Info: b.txt".
    EXPECT_EQ(editor->windowTitle(), u"Edit Info:"_s);
    EXPECT_EQ(editor->categories.combo->currentIndex(), 2); // category 3, not the first "Market"
    EXPECT_EQ(editor->sources.combo->currentText(), u"AP"_s);
    EXPECT_EQ(editor->cmbClassification->currentText(), u"Secret"_s);
    EXPECT_EQ(editor->DTPicker1->value(), 38000.5);
    test::saveScreenshot(editor, u"frmEditInfo"_s);
    // Saving the unchanged fields leaves every byte of the member as it was.
    click(editor->cmdSave);
    EXPECT_EQ(windows::find<frmEditInfo>(), nullptr);
    EXPECT_EQ(test::memberBytes(db, Member::Dnf), before);

    editor = editorFor(1);
    // Combo index 1 is category id 2. Classification index 3 is stored as code "4", as checked
    // below.
    editor->categories.combo->setCurrentIndex(1);
    editor->cmbClassification->setCurrentIndex(3);
    editor->sources.combo->setCurrentIndex(-1); // no source chosen: the stored one stays
    click(editor->cmdSave);
    const QByteArray after = test::memberBytes(db, Member::Dnf);
    EXPECT_EQ(after.mid(56), before.mid(56)); // keywords, counts, dates, topics and record 2
    // The category is rewritten, while the source keeps its stored id 2 because no source was
    // chosen.
    EXPECT_EQ(DatabaseInfo::GetDocCategoryId(db, 1), 2);
    EXPECT_EQ(DatabaseInfo::GetDocSourceId(db, 1), 2);
    EXPECT_EQ(vb::Trim(DatabaseInfo::GetDocClassification(db, 1)), u"4"_s);
    EXPECT_EQ(test::messagesShown(), shown); // no message confirms a save
}

TEST_F(InfoWindowsTest, SaveRefusesWhatTheRecordCannotHold)
{
    // No category, and a classification that is no number: both must be chosen.
    frmEditInfo *editor = editorFor(2);
    // Document 2 has no category and the classification "x", so neither combo has anything
    // selected.
    EXPECT_EQ(editor->categories.combo->currentIndex(), -1);
    EXPECT_EQ(editor->cmbClassification->currentIndex(), -1);
    const QByteArray before = test::memberBytes(db, Member::Dnf);
    // Each refusal shows one message, answered ahead so the click returns.
    answerNextMessage(u"OK"_s);
    click(editor->cmdSave);
    EXPECT_EQ(lastMessage().Text, u"Unknown category!"_s);
    // Once a category is chosen, the save stops at the classification instead.
    editor->categories.combo->setCurrentIndex(0);
    answerNextMessage(u"OK"_s);
    click(editor->cmdSave);
    EXPECT_EQ(lastMessage().Text, u"Unknown type of classification, Cancling operation."_s);
    EXPECT_EQ(test::memberBytes(db, Member::Dnf), before);
    // The editor stays open after refusing, so a choice can still be made.
    EXPECT_EQ(windows::find<frmEditInfo>(), editor);

    // Undo never clears a choice the record holds nothing for.
    click(editor->cmdUndo);
    EXPECT_EQ(editor->categories.combo->currentIndex(), 0);
}

TEST_F(InfoWindowsTest, ADocumentWithoutARecordGetsOneAtItsNumber)
{
    // The information file ends after document 1.
    test::setMemberBytes(db, Member::Dnf, test::memberBytes(db, Member::Dnf).left(1286));
    // With the member cut after one record, document 2 has nothing to read.
    frmEditInfo *editor = editorFor(2);
    EXPECT_EQ(editor->DTPicker1->value(), 38198); // nothing read: the picker's own date
    editor->categories.combo->setCurrentIndex(1);
    editor->cmbClassification->setCurrentIndex(0);
    click(editor->cmdSave);
    // The save writes a new record at number 2: its number and category are set, its keywords are
    // 300 nul characters, and the member grows to exactly two 1286-byte records.
    const auto record = DatabaseInfo::ReadDocumentInfo(db, 2).value();
    EXPECT_EQ(record.DocumentNumber, 2);
    EXPECT_EQ(record.CategoryId, 2);
    EXPECT_EQ(record.Keywords, QString(300, QChar(0)));
    EXPECT_EQ(test::memberBytes(db, Member::Dnf).size(), 2 * 1286);
}

TEST_F(InfoWindowsTest, TheHebrewListIsSavedByItsCodes)
{
    // With this stub the editor and viewer show their Hebrew texts, as the checks below show.
    test::MainWindowStub main(false);
    frmEditInfo *editor = editorFor(1);
    EXPECT_EQ(editor->cmbClassification->itemText(3), u"סודי ביותר"_s);
    EXPECT_EQ(editor->cmbClassification->currentText(), u"סודי"_s);
    // Choosing by index stores the same code as in English: index 3 is saved as "4".
    editor->cmbClassification->setCurrentIndex(3);
    click(editor->cmdSave);
    EXPECT_EQ(vb::Trim(DatabaseInfo::GetDocClassification(db, 1)), u"4"_s);

    frmViewInfo *viewer = windows::show<frmViewInfo>();
    viewer->FillFor(1, u"/docs/a.txt"_s, DatabaseIdentity::forListing(db));
    EXPECT_EQ(viewer->windowTitle(), u"מידע על: a.txt"_s);
    // The viewer reads code 4 back and shows its Hebrew name under a Hebrew caption.
    EXPECT_EQ(viewer->txtClassification->text(), u"סודי בהחלט"_s);
}

TEST_F(InfoWindowsTest, AddedCategoryAndSourceCanBeChosenAtOnceAndCancelClosesBoth)
{
    frmEditInfo *editor = editorFor(1);
    test::answerNextInputBox(u"Travel"_s);
    answerNextMessage(u"OK"_s);
    click(editor->cmdAddCat);
    // The added category gets id 4, the next after the three in SetUp, and can be chosen without
    // reopening the editor.
    EXPECT_EQ(editor->categories.ids->item(3)->text(), u"4"_s);

    click(editor->cmdAdd);
    EXPECT_EQ(appState().AddSourceCaller, 2);
    auto *dialog = windows::find<frmAddSource>();
    ASSERT_NE(dialog, nullptr);
    appState().CreatePath.clear(); // the dialog works on the loaded database
    dialog->txtName->setText(u"BBC"_s);
    dialog->cmbClassification->setCurrentIndex(0);
    answerNextMessage(u"OK"_s);
    click(dialog->cmdAdd);
    // The new source is listed at once after the two stored ones, and the save below stores it as
    // id 3.
    EXPECT_EQ(editor->sources.combo->itemText(2), u"BBC"_s);
    // The dialog has set CreatePath to the loaded database it added to.
    EXPECT_EQ(appState().CreatePath, db);

    editor->categories.combo->setCurrentIndex(3);
    editor->sources.combo->setCurrentIndex(2);
    click(editor->cmdSave);
    EXPECT_EQ(DatabaseInfo::GetDocCategoryId(db, 1), 4);
    EXPECT_EQ(DatabaseInfo::GetDocSourceId(db, 1), 3);

    // Escape in the dialog's name box closes it, as in every dialog.
    editor = editorFor(1);
    click(editor->cmdAdd);
    dialog = windows::find<frmAddSource>();
    ASSERT_NE(dialog, nullptr);
    test::typeText(dialog->txtName, u"Unwanted"_s);
    test::pressKey(dialog->txtName, Qt::Key_Escape);
    EXPECT_EQ(windows::find<frmAddSource>(), nullptr);
    // Escape adds nothing typed in the name box.
    EXPECT_EQ(editor->sources.combo->findText(u"Unwanted"_s), -1);

    click(editor->cmdAdd);
    ASSERT_NE(windows::find<frmAddSource>(), nullptr);
    // Cancel on the editor closes the open add-source dialog as well as the editor.
    click(editor->cmdCancel);
    EXPECT_EQ(windows::find<frmAddSource>(), nullptr);
    EXPECT_EQ(windows::find<frmEditInfo>(), nullptr);
}

} // namespace
