// The database chooser over the three roots and the sample: the listing, the views, open, Load Other, remove, cancel.
#include "controls/style_button.h"
#include "database/app_state.h"
#include "platform/vb.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"
#include "support/failing_step.h"
#include "support/message_answers.h"
#include "support/user_input.h"
#include "database_roots_fixture.h"
#include "shell/frm_msgbox.h"

#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

using Chooser = test::DatabaseRootsFixture;

// Drives the frmOpen database chooser over the folder laid out by DatabaseRootsFixture, checking
// its rows, captions, view selector, opening, Load Other, removal and cancelling. Each test shows
// the chooser through showChooser and acts on it by calling its handlers or by simulated clicks
// and keys. It then reads the outcome from AppState: OpenDialogDone, OpenDialogCancelled and
// LoadedDatabasePath. Message boxes are answered ahead of time with answerNextMessage and
// inspected afterwards with lastMessage and messagesShown. The chooser unloads itself after
// opening or cancelling, so tests wait for that with chooserGone before showing it again.
frmOpen *showChooser()
{
    appState().OpenDialogDone = false;
    return windows::show<frmOpen>();
}

// Lets the chooser's unloading finish.
bool chooserGone()
{
    // Processes events until the chooser is no longer registered, and returns false if it never
    // goes.
    return test::processUntil([] { return windows::find<frmOpen>() == nullptr; });
}

QString createdText(const QString &dta)
{
    // The Created column is the dta's modification time, turned into an OLE date and formatted as
    // a general date.
    return vb::GeneralDate(vb::ToOleDate(QFileInfo(dta).lastModified()));
}

TEST_F(Chooser, ListsEveryRootAndTheSampleWithTheirColumns)
{
    frmOpen *chooser = showChooser();
    ASSERT_NE(chooser, nullptr);
    QStringList rows;
    for (int r = 0; r < chooser->ListView1->rowCount(); ++r) {
        const auto *model = chooser->ListView1->model();
        // Each row reads as root number and name, then the Created and document count columns
        // separated by bars.
        rows.append(u"%1 %2|%3|%4"_s.arg(chooser->ListView1->row(r)->data(frmOpen::kRootRole).toInt())
                        .arg(model->item(r, 0)->text(), model->item(r, 1)->text(), model->item(r, 2)->text()));
    }
    // Rows follow root order with names sorted within a root, and the sample comes last with empty
    // date and count columns.
    EXPECT_EQ(rows,
        (QStringList { u"1 Alpha|"_s + createdText(alpha) + u"|3"_s, u"1 NoTree|"_s + createdText(noTree) + u"|1"_s,
            u"2 Alpha|"_s + createdText(searchedAlpha) + u"|2"_s, u"3 Gamma|"_s + createdText(gamma) + u"|4"_s,
            u"0 Sample Database||"_s }));

    const AppState &state = appState();
    EXPECT_FALSE(state.OpenDialogCancelled);
    EXPECT_TRUE(chooser->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(chooser->windowTitle(), u"Open Database"_s);
    EXPECT_EQ(chooser->Label1->text(), state.InterfaceText[188]);
    EXPECT_EQ(chooser->Label2->text(), state.InterfaceText[87] + u":"_s);
    // Captions come from InterfaceText by index, some padded with leading spaces.
    EXPECT_EQ(chooser->cmdOK->caption(), u"      "_s + state.InterfaceText[105]);
    EXPECT_EQ(chooser->cmdRemove->caption(), u"      "_s + state.InterfaceText[242]);
    EXPECT_EQ(chooser->cmdOther->caption(), u"   "_s + state.InterfaceText[228]);
    EXPECT_EQ(chooser->cmdCancel->caption(), state.InterfaceText[91]);
    EXPECT_EQ(chooser->cmbView->count(), 4);
    // The chooser opens in Small Icons, the third of the four entries.
    EXPECT_EQ(chooser->cmbView->currentText(), u"Small Icons"_s);
    EXPECT_EQ(chooser->ListView1->view(), DatabaseListView::View::SmallIcons);

    // Screenshots of the report and icon views are saved as artifacts; they check nothing.
    chooser->cmbView->setCurrentIndex(0);
    chooser->cmbView_Click();
    chooser->ListView1->selectRow(0);
    saveArtifact(chooser, u"frm_open.png"_s);
    chooser->cmbView->setCurrentIndex(3);
    chooser->cmbView_Click();
    saveArtifact(chooser, u"frm_open_icons.png"_s);
}

TEST_F(Chooser, TheViewSelectorSwitchesBetweenTheFourViews)
{
    frmOpen *chooser = showChooser();
    ASSERT_NE(chooser, nullptr);
    DatabaseListView *list = chooser->ListView1;
    using View = DatabaseListView::View;
    // Combo index 0 is Report, 1 List, 2 Small Icons and 3 Icons; the picks end on Small Icons.
    const std::pair<int, View> picks[]
        = { { 0, View::Report }, { 1, View::List }, { 3, View::Icons }, { 2, View::SmallIcons } };
    for (const auto &[index, view] : picks) {
        chooser->cmbView->setCurrentIndex(index);
        chooser->cmbView_Click();
        EXPECT_EQ(list->view(), view) << index;
    }
    // Clicking again with the same entry keeps Small Icons, which is the icon view with 16 by 16
    // icons.
    chooser->cmbView_Click();
    EXPECT_EQ(list->currentWidget(), list->iconView());
    EXPECT_EQ(list->iconView()->iconSize(), QSize(16, 16));

    // Typing in the selector: an entry's name switches, anything else changes nothing.
    chooser->cmbView->setEditText(u"Report"_s);
    EXPECT_EQ(list->currentWidget(), list->reportView());
    chooser->cmbView->setEditText(u"Icons"_s);
    EXPECT_EQ(list->iconView()->viewMode(), QListView::IconMode);
    // Tiles is not an entry, so the view stays Icons from the previous typed name.
    chooser->cmbView->setEditText(u"Tiles"_s);
    EXPECT_EQ(list->view(), View::Icons);
}

// A folder that cannot be listed may hold databases: the chooser lists the
// rest and says which folder it could not list and why, never showing a list
// that quietly lacks them.
TEST_F(Chooser, AFolderThatCannotBeListedIsSaid)
{
    // Each case fails one listing step and gives the folder the message must name and the rows
    // that must remain.
    const struct {
        const char *folder;
        int listing; // the pass of the step "list" that fails: the first root's, then its folders by name
        QString path;
        QStringList rowsLeft;
    } cases[] = {
        { "the first root", 1, home.home() + u"/Databases"_s, { u"2 Alpha"_s, u"3 Gamma"_s, u"0 Sample Database"_s } },
        { "a database's folder", 2, home.home() + u"/Databases/Alpha"_s,
            { u"1 NoTree"_s, u"2 Alpha"_s, u"3 Gamma"_s, u"0 Sample Database"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder);
        const int shown = test::messagesShown();
        test::answerNextMessage(u"OK"_s);
        frmOpen *chooser = nullptr;
        {
            // The failure is in force only while the chooser is shown and lists its folders;
            // leaving the scope ends it before the checks.
            const test::FailingStep failing("list", c.listing);
            chooser = showChooser();
        }
        ASSERT_NE(chooser, nullptr);
        // The message comes after the chooser is shown, so the test waits for it and then checks
        // that exactly one appeared.
        ASSERT_TRUE(test::waitUntil([&] { return test::messagesShown() > shown; }));
        EXPECT_EQ(test::messagesShown(), shown + 1);
        const test::ShownMessage said = test::lastMessage();
        EXPECT_EQ(said.Subheading, u"Databases Not Listed"_s);
        EXPECT_TRUE(said.Text.contains(u"Cannot list the folder "_s + c.path + u": Input/output error"_s))
            << said.Text.toStdString();
        QStringList rows;
        for (int r = 0; r < chooser->ListView1->rowCount(); ++r)
            rows.append(u"%1 %2"_s.arg(chooser->ListView1->row(r)->data(frmOpen::kRootRole).toInt())
                            .arg(chooser->ListView1->row(r)->text()));
        // Failing the first root drops both of its databases, while failing Alpha's folder drops
        // only that Alpha; the other roots and the sample stay listed.
        EXPECT_EQ(rows, c.rowsLeft);
        // The chooser is unloaded and awaited so the next case lists afresh.
        windows::unload<frmOpen>();
        ASSERT_TRUE(chooserGone());
    }
}

TEST_F(Chooser, MissingPartsAreAskedAboutAndOnlyYesLoads)
{
    struct Case {
        const char *name;
        std::function<void()> answer;
        bool loads;
    };
    // Escape in the message box counts as a refusal, like No and Cancel.
    const Case cases[] = {
        { "Yes", [] { test::answerNextMessage(u"Yes"_s); }, true },
        { "No", [] { test::answerNextMessage(u"No"_s); }, false },
        { "Cancel", [] { test::answerNextMessage(u"Cancel"_s); }, false },
        { "Escape", [] { test::onNextMessage([](frmMSGBOX &box) { QTest::keyClick(&box, Qt::Key_Escape); }); }, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Gamma is set as loaded so that a refused load can be seen leaving the path unchanged.
        appState().LoadedDatabasePath = gamma;
        frmOpen *chooser = showChooser();
        ASSERT_NE(chooser, nullptr);
        chooser->ListView1->selectRow(rowOf(chooser, u"NoTree"_s, 1));
        c.answer();
        chooser->cmdOK_Click();
        const test::ShownMessage asked = test::lastMessage();
        EXPECT_EQ(asked.Text, u"Some parts of this database are missing, Continue loading?"_s);
        EXPECT_EQ(asked.Heading, u"Load Database"_s);
        EXPECT_EQ(asked.Subheading, u"Missing Parts"_s);
        EXPECT_EQ(asked.Buttons, (QStringList { u"Yes"_s, u"No"_s, u"Cancel"_s }));
        // Only Yes loads NoTree and closes the chooser. Any other answer keeps the chooser open
        // with gamma still loaded, and no answer counts as cancelling the chooser.
        EXPECT_EQ(appState().OpenDialogDone, c.loads);
        EXPECT_EQ(appState().LoadedDatabasePath, c.loads ? noTree : gamma);
        EXPECT_FALSE(appState().OpenDialogCancelled);
        if (c.loads)
            EXPECT_TRUE(chooserGone());
        else
            EXPECT_EQ(windows::find<frmOpen>(), chooser);
        windows::unload<frmOpen>();
        ASSERT_TRUE(chooserGone());
    }
}

TEST_F(Chooser, CompleteDatabasesAndTheSampleOpenWithoutAQuestion)
{
    const int before = test::messagesShown();
    struct Case {
        QString text;
        int root;
        QString path;
    };
    // The two Alpha rows are told apart by root, and the sample row opens Sample.dta in the
    // program folder.
    const Case cases[] = {
        { u"Alpha"_s, 2, searchedAlpha },
        { u"Alpha"_s, 1, alpha },
        { u"Gamma"_s, 3, gamma },
        { u"Sample Database"_s, 0, home.home() + u"/Sample.dta"_s },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        frmOpen *chooser = showChooser();
        ASSERT_NE(chooser, nullptr);
        chooser->ListView1->selectRow(rowOf(chooser, c.text, c.root));
        // Enter in the list opens the selected row as OK does.
        QTest::keyClick(chooser->ListView1->currentWidget(), Qt::Key_Return);
        EXPECT_TRUE(appState().OpenDialogDone);
        EXPECT_FALSE(appState().OpenDialogCancelled);
        EXPECT_EQ(appState().LoadedDatabasePath, c.path);
        ASSERT_TRUE(chooserGone());
    }
    // No message was shown for any of these databases.
    EXPECT_EQ(test::messagesShown(), before);
}

TEST_F(Chooser, WithNothingSelectedTheCommandsDoNothing)
{
    frmOpen *chooser = showChooser();
    ASSERT_NE(chooser, nullptr);
    const int before = test::messagesShown();
    // Double click, OK, the Enter key code 13 and Remove are all tried with no row selected.
    chooser->ListView1_DblClick();
    chooser->cmdOK_Click();
    chooser->ListView1_KeyPress(13);
    chooser->cmdRemove_Click();
    EXPECT_FALSE(appState().OpenDialogDone);
    EXPECT_EQ(test::messagesShown(), before);
    EXPECT_EQ(windows::find<frmOpen>(), chooser);
    // All five rows, four databases and the sample, are still listed.
    EXPECT_EQ(chooser->ListView1->rowCount(), 5);
}

TEST_F(Chooser, LoadOtherTakesOnlyDtaFiles)
{
    // The file dialog hook is replaced by a lambda that returns offered and records the starting
    // folder; the saved hook is put back at the end.
    frmOpen::FileChooser saved = frmOpen::openFileChooser();
    QString offered;
    QString folderAsked;
    frmOpen::openFileChooser() = [&](QWidget *, const QString &folder, const QString &) {
        folderAsked = folder;
        return offered;
    };

    frmOpen *chooser = showChooser();
    ASSERT_NE(chooser, nullptr);
    const int before = test::messagesShown();
    offered.clear(); // the user cancels the file dialog
    chooser->cmdOther_Click();
    EXPECT_EQ(test::messagesShown(), before);
    // The dialog starts in the databases folder from AppState.
    EXPECT_EQ(folderAsked, appState().DatabasesFolder);

    offered = u"/elsewhere/notes.txt"_s;
    chooser->cmdOther_Click();
    // A file without the dta extension is refused with a message, and the chooser stays open.
    EXPECT_EQ(test::lastMessage().Text, u"Unknown format."_s);
    EXPECT_EQ(test::lastMessage().Heading, u"Open Database"_s);
    EXPECT_EQ(test::lastMessage().Subheading, u"Load Other"_s);
    EXPECT_FALSE(appState().OpenDialogDone);
    EXPECT_EQ(windows::find<frmOpen>(), chooser);

    // The capital extension counts; the file's siblings are not looked at.
    offered = u"/elsewhere/Archive.DTA"_s;
    chooser->cmdOther_Click();
    EXPECT_TRUE(appState().OpenDialogDone);
    EXPECT_FALSE(appState().OpenDialogCancelled);
    EXPECT_EQ(appState().LoadedDatabasePath, offered);
    // The chosen file also goes into the main window's common dialog file name.
    EXPECT_EQ(main->CommonDialog1.FileName, offered);
    EXPECT_TRUE(chooserGone());
    frmOpen::openFileChooser() = saved;
}

TEST_F(Chooser, RemovingAsksAndDeletesOnlyThatDatabasesFiles)
{
    // A user's file and a backup dta are added to Alpha's folder before the chooser lists it.
    home.writeFile(u"home/Databases/Alpha/notes.txt"_s, "mine");
    home.writeFile(u"home/Databases/Alpha/AlphaBAK.dta"_s, "backup");
    frmOpen *chooser = showChooser();
    ASSERT_NE(chooser, nullptr);
    const QString folder = QFileInfo(alpha).path();
    // The file list before any removal, used to show that No and Cancel leave every file in place.
    const QStringList files = QDir(folder).entryList(QDir::Files);

    for (const QString &answer : { u"No"_s, u"Cancel"_s }) {
        chooser->ListView1->selectRow(rowOf(chooser, u"Alpha"_s, 1));
        test::answerNextMessage(answer);
        chooser->cmdRemove_Click();
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), files) << answer.toStdString();
    }
    const test::ShownMessage asked = test::lastMessage();
    // The question ends with the database's name, then a space and a question mark.
    EXPECT_TRUE(asked.Text.startsWith(u"Are you sure you wish to remove the database: "_s));
    EXPECT_TRUE(asked.Text.endsWith(u"Alpha ?"_s));
    EXPECT_EQ(asked.Heading, u"Open Database"_s);
    EXPECT_EQ(asked.Subheading, u"Delete Database"_s);

    // Switching to Report first shows that removal resets the view to Small Icons when the list is
    // read again.
    chooser->cmbView->setCurrentIndex(0);
    chooser->cmbView_Click();
    chooser->ListView1->selectRow(rowOf(chooser, u"Alpha"_s, 1));
    test::answerNextMessage(u"Yes"_s);
    chooser->cmdRemove_Click();
    // Only notes.txt is left: the backup dta went with the database.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList { u"notes.txt"_s });
    EXPECT_TRUE(QFileInfo(searchedAlpha).isFile());
    // The list is read again and shows small icons once more.
    EXPECT_EQ(rowOf(chooser, u"Alpha"_s, 1), -1);
    EXPECT_NE(rowOf(chooser, u"Alpha"_s, 2), -1);
    EXPECT_EQ(chooser->ListView1->view(), DatabaseListView::View::SmallIcons);
    EXPECT_EQ(chooser->cmbView->currentText(), u"Small Icons"_s);
    EXPECT_FALSE(appState().OpenDialogDone);
}

TEST_F(Chooser, TheLoadedDatabaseAndTheSampleAreNotRemoved)
{
    // Another spelling of the loaded database's path.
    appState().LoadedDatabasePath = home.home() + u"/ComputerDatabases/./Gamma//gamma.dta"_s;
    // The loaded path differs in case, dot segments and doubled slashes, and still counts as
    // Gamma.
    frmOpen *chooser = showChooser();
    ASSERT_NE(chooser, nullptr);
    chooser->ListView1->selectRow(rowOf(chooser, u"Gamma"_s, 3));
    // Two answers are queued: Yes to the confirmation, then OK to the in-use message that follows.
    test::answerNextMessage(u"Yes"_s);
    test::answerNextMessage(u"OK"_s);
    chooser->cmdRemove_Click();
    EXPECT_EQ(test::lastMessage().Text, u"Cant't remove database, currently in use."_s);
    EXPECT_EQ(test::lastMessage().Subheading, u"Database In Use"_s);
    // Gamma's dta and its path member both remain.
    EXPECT_TRUE(QFileInfo(gamma).isFile());
    EXPECT_TRUE(QFileInfo(dbfiles::memberPath(gamma, Member::Pth)).isFile());

    const int before = test::messagesShown();
    chooser->ListView1->selectRow(rowOf(chooser, u"Sample Database"_s, 0));
    // Remove on the sample row does nothing and asks nothing.
    chooser->cmdRemove_Click();
    EXPECT_EQ(test::messagesShown(), before);
    EXPECT_TRUE(QFileInfo(home.home() + u"/Sample.dta"_s).isFile());
}

TEST_F(Chooser, EnterOpensTheRowWithTheFocusMarkBeforeAnyIsSelected)
{
    // No database is loaded, so the opened path can only come from the row.
    appState().LoadedDatabasePath.clear();
    frmOpen *chooser = showChooser();
    ASSERT_NE(chooser, nullptr);
    QAbstractItemView *list = qobject_cast<QAbstractItemView *>(chooser->ListView1->currentWidget());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(chooser->ListView1->selectedRow(), -1);
    // The path expected to open is read from the first row's kPathRole data.
    const QString first = chooser->ListView1->row(0)->data(frmOpen::kPathRole).toString();
    // The list takes the focus as Tab gives it: its first row gets the focus
    // mark, and nothing is selected yet.
    list->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_EQ(list->currentIndex().row(), 0);
    ASSERT_EQ(chooser->ListView1->selectedRow(), -1);
    // Enter opens the row holding the focus mark even though no row is selected.
    test::pressKey(list, Qt::Key_Return);
    EXPECT_TRUE(chooserGone());
    EXPECT_TRUE(appState().OpenDialogDone);
    EXPECT_FALSE(appState().OpenDialogCancelled);
    EXPECT_EQ(appState().LoadedDatabasePath, first);
}

TEST_F(Chooser, CancelTheCloseBoxAndEscapeAllCancel)
{
    // The Cancel button, closing the window and Escape in the list are each tried on a chooser
    // with Alpha selected.
    const std::pair<const char *, std::function<void(frmOpen *)>> ways[] = {
        { "Cancel", [](frmOpen *c) { c->cmdCancel_Click(); } },
        { "CloseBox", [](frmOpen *c) { c->close(); } },
        { "Escape", [](frmOpen *c) { QTest::keyClick(c->ListView1->currentWidget(), Qt::Key_Escape); } },
    };
    for (const auto &[name, cancel] : ways) {
        SCOPED_TRACE(name);
        appState().LoadedDatabasePath = gamma;
        frmOpen *chooser = showChooser();
        ASSERT_NE(chooser, nullptr);
        chooser->ListView1->selectRow(rowOf(chooser, u"Alpha"_s, 1));
        cancel(chooser);
        // Cancelling also sets OpenDialogDone, and OpenDialogCancelled tells it apart from an
        // open; the loaded path stays gamma.
        EXPECT_TRUE(appState().OpenDialogDone);
        EXPECT_TRUE(appState().OpenDialogCancelled);
        EXPECT_EQ(appState().LoadedDatabasePath, gamma);
        ASSERT_TRUE(chooserGone());
    }
}

// The row's item in the view the chooser shows now.
QModelIndex shownItem(frmOpen *chooser, int row)
{
    // The index of column 0 of the row in the chooser's model, which the click helpers are given.
    return chooser->ListView1->model()->index(row, 0);
}

QAbstractItemView *shownView(frmOpen *chooser)
{
    // The view widget shown now, or null if it is not an item view.
    return qobject_cast<QAbstractItemView *>(chooser->ListView1->currentWidget());
}

// Names of the combo entries by index, used only in trace messages.
const char *const kViewNames[] = { "Report", "List", "Small Icons", "Icons" };

TEST_F(Chooser, InEveryViewAClickedDatabaseOpensByButtonDoubleClickOrEnter)
{
    enum class Way { Button, DoubleClick, Enter };
    for (int view = 0; view < 4; ++view) {
        for (const Way way : { Way::Button, Way::DoubleClick, Way::Enter }) {
            SCOPED_TRACE(std::string(kViewNames[view]) + " way " + std::to_string(int(way)));
            appState().LoadedDatabasePath.clear();
            frmOpen *chooser = showChooser();
            ASSERT_NE(chooser, nullptr);
            // The chooser opens in Small Icons; the user picks the view from its box.
            if (view != 2)
                ASSERT_TRUE(test::chooseComboEntry(chooser->cmbView, view));
            // The view's enum value equals its combo index.
            ASSERT_EQ(int(chooser->ListView1->view()), view);
            const QModelIndex gammaItem = shownItem(chooser, rowOf(chooser, u"Gamma"_s, 3));
            switch (way) {
            case Way::Button:
                // Button means click Gamma's item, then OK; DoubleClick means double click the
                // item; Enter means click the item and press Return.
                ASSERT_TRUE(test::clickItem(shownView(chooser), gammaItem));
                ASSERT_TRUE(test::clickWidget(chooser->cmdOK));
                break;
            case Way::DoubleClick:
                ASSERT_TRUE(test::doubleClickItem(shownView(chooser), gammaItem));
                break;
            case Way::Enter:
                ASSERT_TRUE(test::clickItem(shownView(chooser), gammaItem));
                test::pressKey(shownView(chooser), Qt::Key_Return);
                break;
            }
            EXPECT_TRUE(chooserGone());
            EXPECT_TRUE(appState().OpenDialogDone);
            EXPECT_FALSE(appState().OpenDialogCancelled);
            EXPECT_EQ(appState().LoadedDatabasePath, gamma);
            // If the chooser did not close, it is unloaded so the next pass starts with a fresh
            // one.
            if (windows::find<frmOpen>()) {
                windows::unload<frmOpen>();
                ASSERT_TRUE(chooserGone());
            }
        }
    }
}

TEST_F(Chooser, InEveryViewAClickedDatabaseIsRemovedByTheRemoveButton)
{
    // One database for each view, all in the first root.
    QStringList made;
    // Spare0 to Spare3 each hold one document, one per view, so each pass removes a different
    // database.
    for (int view = 0; view < 4; ++view)
        made.append(
            test::writeDatabase(home.home() + u"/Databases"_s, u"Spare%1"_s.arg(view), test::documentsDatabase(1)));
    for (int view = 0; view < 4; ++view) {
        SCOPED_TRACE(kViewNames[view]);
        frmOpen *chooser = showChooser();
        ASSERT_NE(chooser, nullptr);
        if (view != 2)
            ASSERT_TRUE(test::chooseComboEntry(chooser->cmbView, view));
        const int row = rowOf(chooser, u"Spare%1"_s.arg(view), 1);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(test::clickItem(shownView(chooser), shownItem(chooser, row)));
        test::answerNextMessage(u"Yes"_s);
        ASSERT_TRUE(test::clickWidget(chooser->cmdRemove));
        // The confirmation names the database of the clicked row.
        EXPECT_TRUE(test::lastMessage().Text.endsWith(u"Spare%1 ?"_s.arg(view)));
        EXPECT_FALSE(QFileInfo(made[view]).exists());
        EXPECT_EQ(rowOf(chooser, u"Spare%1"_s.arg(view), 1), -1);
        // The other databases of the first root stay listed.
        EXPECT_NE(rowOf(chooser, u"Alpha"_s, 1), -1);
        windows::unload<frmOpen>();
        ASSERT_TRUE(chooserGone());
    }
}

} // namespace
