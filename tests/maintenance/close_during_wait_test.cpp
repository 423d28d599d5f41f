// Closing a maintenance window (and the window that opened it) while one of its commands waits on a message box, an
// input box or a file dialog: the command unwinds without touching what is gone, and what it wrote stays written.
#include "maintenance/frm_add_source.h"
#include "maintenance/frm_change_keyword.h"
#include "maintenance/frm_edit_info.h"
#include "maintenance/frm_edit_keywords.h"
#include "maintenance/frm_edit_paths.h"
#include "maintenance/frm_info.h"
#include "maintenance/frm_new_path.h"

#include "controls/style_button.h"
#include "database/app_state.h"
#include "database/database_info.h"
#include "database/record_readers.h"
#include "maintenance/path_edit.h"
#include "shell/frm_msgbox.h"
#include "shell/message_button.h"
#include "shell/window_registry.h"
#include "support/message_answers.h"
#include "support/test_database.h"
#include "support/user_input.h"
#include "window_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include <functional>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// Arms a handler for the next message box. The handler closes the named windows while the box is
// still up, then presses the box's OK button if one is visible, or closes the box otherwise. The
// command that showed the box then resumes with its windows already gone.
void closeDuringMessage(const QStringList &names)
{
    test::onNextMessage([names](frmMSGBOX &box) {
        test::closeWindowsNamed(names);
        for (Message::MessageButton *button : box.visibleButtons())
            if (button->caption() == u"OK"_s) {
                test::clickWidget(button);
                return;
            }
        box.close();
    });
}

// Once a modal dialog of this kind waits, the windows go.
template <class Dialog> void closeDuringDialog(const QStringList &names)
{
    // Waits until the active modal widget is a Dialog, then closes the named windows while that
    // dialog still blocks the command that opened it.
    test::whenReady(
        qApp, [] { return qobject_cast<Dialog *>(QApplication::activeModalWidget()) != nullptr; },
        [names] { test::closeWindowsNamed(names); });
}

// Two documents, one category and one source. The database is set as both LoadedDatabasePath and
// CreatePath.
struct MaintenanceCloseDuringWait : test::MaintenanceWindowTest {
    void SetUp() override
    {
        MaintenanceWindowTest::SetUp();
        test::TestDatabase three;
        three.documents = {
            { .path = u"/docs/a.txt"_s, .keywords = { { u"report"_s, 2 }, { u"ox"_s, 1 } }, .classification = u"3"_s },
            { .path = u"/docs/b.txt"_s, .keywords = { { u"cat"_s, 1 }, { u"summary"_s, 1 } } },
        };
        three.categories = { u"Market"_s };
        three.sources = { u"Reuters"_s };
        db = test::writeDatabase(home.path(), u"Three"_s, three);
        appState().LoadedDatabasePath = db;
        appState().CreatePath = db;
    }
    // Runs pending deferred deletions, so QPointers to closed windows read as null before the
    // checks.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    QString db;
};

TEST_F(MaintenanceCloseDuringWait, TheKeywordEditorsMessages)
{
    QPointer<frmEditKeywords> editor = windows::show<frmEditKeywords>();
    ASSERT_TRUE(editor);
    // Row 1 is the second keyword listed. Removing it shows a success message, and the editor is
    // closed while that message waits.
    editor->lstKeywords->setCurrentRow(1);
    closeDuringMessage({ u"frmEditKeywords"_s });
    test::click(editor->cmdRemove);
    settle();
    // The message still carries its text though the window under it closed, and the editor's
    // QPointer is null once deletions settle.
    EXPECT_EQ(test::lastMessage().Text, u"Keyword removed successfully. "_s);
    EXPECT_TRUE(editor.isNull()) << "the removal's message";

    editor = windows::show<frmEditKeywords>();
    ASSERT_TRUE(editor);
    editor->lstKeywords->setCurrentRow(0);
    test::click(editor->cmdOK);
    QPointer<frmChangeKeyword> dialog = windows::find<frmChangeKeyword>();
    ASSERT_TRUE(dialog);
    dialog->txtNew->setText(u"account"_s);
    // Both the change dialog and the editor it came from are closed while the success message
    // waits.
    closeDuringMessage({ u"frmChangeKeyword"_s, u"frmEditKeywords"_s });
    test::click(dialog->cmdOK);
    settle();
    EXPECT_EQ(test::lastMessage().Text, u"Keyword changed successfully!"_s);
    EXPECT_TRUE(dialog.isNull()) << "the change's message";
    EXPECT_TRUE(editor.isNull()) << "the change's message";
    // Word number 1 is read straight from the database file, so the rename was written before the
    // windows went.
    EXPECT_EQ(mdlStrings::ReadWordByNumber(db, 1), u"account"_s);
}

// The information editor, and the review window that shares its pickers.
TEST_F(MaintenanceCloseDuringWait, TheNewCategoryAndSource)
{
    // Returns either window with its fields filled. frmInfo is filled by running its timer
    // handler. frmEditInfo is first given an id and the listed row.
    const auto open = [this](bool review) -> QWidget * {
        if (review) {
            frmInfo *info = windows::show<frmInfo>();
            info->Timer1_Timer();
            return info;
        }
        frmEditInfo *editor = windows::show<frmEditInfo>();
        editor->lblInfoId->setText(u"1"_s);
        // As the viewer hands it the row it was opened on.
        editor->ListedRow = { DatabaseIdentity::forListing(db), u"/docs/a.txt"_s };
        editor->Timer1_Timer();
        return editor;
    };
    // Only the message runs add a category, each counted in added. The input-box runs, closed
    // before a name is given, add none, and the final count checks this.
    const qint64 categories = DatabaseInfo::CountCategories(db).valueOr(0);
    int added = 0;
    for (const bool review : { false, true }) {
        const QString name = review ? u"frmInfo"_s : u"frmEditInfo"_s;
        // In the input-box case the window closes while the category name is asked. In the message
        // case the box is answered with a new name, and the window closes during the success
        // message.
        for (const bool duringInputBox : { true, false }) {
            const std::string what = name.toStdString() + (duringInputBox ? ", the input box" : ", the message");
            QPointer<QWidget> window = open(review);
            ASSERT_TRUE(window) << what;
            if (duringInputBox) {
                closeDuringDialog<QInputDialog>({ name });
            } else {
                test::answerNextInputBox(u"Travel %1"_s.arg(++added));
                closeDuringMessage({ name });
            }
            test::click(window->findChild<QWidget *>(u"cmdAddCat"_s));
            settle();
            EXPECT_TRUE(window.isNull()) << what;
            // Neither case may leave a source dialog behind.
            EXPECT_EQ(windows::find<frmAddSource>(), nullptr) << what;
        }
        // A source added from the window's dialog, both closed while it tells so.
        QPointer<QWidget> window = open(review);
        ASSERT_TRUE(window);
        test::click(window->findChild<QWidget *>(u"cmdAdd"_s));
        QPointer<frmAddSource> dialog = windows::find<frmAddSource>();
        ASSERT_TRUE(dialog);
        // The name differs per window kind, BBC 0 or BBC 1. Index 0 picks the first classification
        // listed.
        dialog->txtName->setText(u"BBC %1"_s.arg(int(review)));
        dialog->cmbClassification->setCurrentIndex(0);
        closeDuringMessage({ u"frmAddSource"_s, name });
        test::click(dialog->cmdAdd);
        settle();
        EXPECT_EQ(test::lastMessage().Text, u"Source added successfully."_s);
        EXPECT_TRUE(dialog.isNull()) << name.toStdString();
        EXPECT_TRUE(window.isNull()) << name.toStdString();
    }
    EXPECT_EQ(DatabaseInfo::CountCategories(db).valueOr(0), categories + added) << "each category added stays";
}

TEST_F(MaintenanceCloseDuringWait, TheNewPathDialog)
{
    // In the file-dialog run, both windows close while the path dialog's file dialog is up, and no
    // path is written. In the message run, the new path is confirmed and both windows close during
    // the success message.
    for (const bool duringFileDialog : { true, false }) {
        const char *what = duringFileDialog ? "the file dialog" : "the message";
        QPointer<frmEditPaths> editor = windows::show<frmEditPaths>();
        ASSERT_TRUE(editor);
        editor->lstPaths->setCurrentRow(1);
        // Double-clicking row 1 opens frmNewPath on the second path.
        ASSERT_TRUE(test::doubleClickItem(editor->lstPaths, editor->lstPaths->model()->index(1, 0)));
        QPointer<frmNewPath> dialog = windows::find<frmNewPath>();
        ASSERT_TRUE(dialog) << what;
        const QStringList both = { u"frmNewPath"_s, u"frmEditPaths"_s };
        if (duringFileDialog) {
            closeDuringDialog<QFileDialog>(both);
            test::click(dialog->cmdPath);
        } else {
            dialog->txtNew->setText(u"/moved/b.txt"_s);
            closeDuringMessage(both);
            test::click(dialog->cmdOK);
        }
        settle();
        EXPECT_TRUE(dialog.isNull()) << what;
        EXPECT_TRUE(editor.isNull()) << what;
    }
    // Only the message run writes a path, and its write remains after its windows have gone.
    EXPECT_EQ(maintenance::ListPaths(db).valueOr({}).value(1), u"/moved/b.txt"_s);
}

// A dialog closed while its message waits, and opened afresh by the user
// before answering: the command that showed the message ends without
// unloading the fresh dialog, which holds nothing of the closed one's.
TEST_F(MaintenanceCloseDuringWait, ADialogOpenedAgainWhileItsMessageWaitsStays)
{
    // Each case gives the dialog's window name, how to open it with its input filled, how to open
    // a fresh one of the same class, and how to press the button that writes and shows a message.
    const struct {
        const char *what;
        QString name;
        std::function<QWidget *()> open;
        std::function<QWidget *()> openFresh;
        std::function<void(QWidget *)> ask;
    } cases[] = {
        { "the keyword change", u"frmChangeKeyword"_s,
            []() -> QWidget * {
                frmEditKeywords *editor = windows::show<frmEditKeywords>();
                editor->lstKeywords->setCurrentRow(0);
                test::click(editor->cmdOK);
                auto *dialog = windows::find<frmChangeKeyword>();
                if (dialog)
                    dialog->txtNew->setText(u"kitten"_s);
                return dialog;
            },
            [] { return windows::show<frmChangeKeyword>(); },
            [](QWidget *dialog) { test::click(static_cast<frmChangeKeyword *>(dialog)->cmdOK); } },
        { "the new path", u"frmNewPath"_s,
            []() -> QWidget * {
                frmEditPaths *editor = windows::show<frmEditPaths>();
                editor->lstPaths->setCurrentRow(1);
                test::doubleClickItem(editor->lstPaths, editor->lstPaths->model()->index(1, 0));
                auto *dialog = windows::find<frmNewPath>();
                if (dialog)
                    dialog->txtNew->setText(u"/moved/b.txt"_s);
                return dialog;
            },
            [] { return windows::show<frmNewPath>(); },
            [](QWidget *dialog) { test::click(static_cast<frmNewPath *>(dialog)->cmdOK); } },
        { "the new source", u"frmAddSource"_s,
            []() -> QWidget * {
                auto *dialog = windows::show<frmAddSource>();
                dialog->txtName->setText(u"BBC"_s);
                dialog->cmbClassification->setCurrentIndex(0);
                return dialog;
            },
            [] { return windows::show<frmAddSource>(); },
            [](QWidget *dialog) { test::click(static_cast<frmAddSource *>(dialog)->cmdAdd); } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // open returns nullptr when the dialog was not found, and the ASSERT stops the case there.
        const QPointer<QWidget> dialog = c.open();
        ASSERT_TRUE(dialog);
        const int shown = test::messagesShown();
        QPointer<QWidget> fresh;
        // While the message waits, the handler closes the dialog, opens a fresh one of the same
        // class and answers OK. The resumed command must then end without unloading the fresh
        // window.
        test::onNextMessage([&c, &fresh](frmMSGBOX &box) {
            test::closeWindowsNamed({ c.name });
            fresh = c.openFresh();
            test::answerMessage(box, u"OK"_s);
        });
        c.ask(dialog);
        settle();
        // Exactly one message is shown for each case.
        EXPECT_EQ(test::messagesShown(), shown + 1);
        EXPECT_TRUE(dialog.isNull());
        EXPECT_TRUE(fresh) << "the dialog opened while the message waited was unloaded";
        // The fresh dialog is unloaded by hand and its deletion settled, so the next case starts
        // with no such window.
        windows::unload(fresh);
        settle();
    }
}

} // namespace
