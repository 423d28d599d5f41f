// The recovery window: choosing the backup set and the destination, a recovery, a stop and a failure.
#include "building_window_support.h"

#include "building/frm_recover.h"
#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "database/database_check.h"
#include "shell/frm_msgbox.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// The fixture gives the windows a main widget named frmMain that holds an itmRecover action, and
// it makes a backup set in backups/ from a two-document database.
class RecoverWindowTest : public test::BuildingWindowsTest {
protected:
    void SetUp() override
    {
        BuildingWindowsTest::SetUp();
        main.setObjectName(u"frmMain"_s);
        // The recovery window's title is expected to match this action's text without its '&'.
        auto *item = new QAction(u"&Recover Database From Backup"_s, &main);
        item->setObjectName(u"itmRecover"_s);
        test::TestDatabase spec;
        spec.documents = { { u"/d/a.txt"_s, { { u"market"_s, 3 }, { u"prices"_s, 2 } } },
            { u"/d/b.txt"_s, { { u"court"_s, 2 }, { u"market"_s, 1 } } } };
        const QString db = test::writeDatabase(home.path() + u"/made"_s, u"Law"_s, spec);
        QDir().mkpath(home.path() + u"/backups"_s);
        backup = home.path() + u"/backups/LawBAK.dta"_s;
        // chopped(3) drops "dta" from LawBAK.dta, so each database member is copied as LawBAK plus
        // its own extension. That makes four files in all.
        for (auto [member, ext] : { std::pair { Member::Dta, "dta" }, std::pair { Member::Wrd, "wrd" },
                 std::pair { Member::Pth, "pth" }, std::pair { Member::Dnf, "dnf" } })
            QFile::copy(dbfiles::memberPath(db, member), backup.chopped(3) + QLatin1String(ext));
    }

    // Shows the window, queues the backup path for the next file dialog and presses the
    // backup-file button. This leaves a window with both paths filled and Recover enabled.
    frmRecover *readyWindow()
    {
        frmRecover *w = windows::show<frmRecover>();
        answerDialog(backup);
        w->cmdPath_Click();
        return w;
    }

    QWidget main;
    QString backup;
};

TEST_F(RecoverWindowTest, ChoosingTheSetProposesItsDestination)
{
    frmRecover *w = windows::show<frmRecover>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u"Recover Database From Backup"_s);
    EXPECT_EQ(w->lblAna->text(), u"Please provide backup file for recovery operation."_s);
    EXPECT_EQ(w->Label1->text(), u"Backup File:"_s);
    EXPECT_FALSE(w->cmdRecover->isEnabled());
    EXPECT_FALSE(w->cmdStop->isEnabled());
    // The border box sits 3 pixels outside the file name box on every side.
    EXPECT_EQ(w->txtBorder->geometry(), w->txtFileName->geometry().adjusted(-3, -3, 3, 3)) << "50 twips around";

    // Three paths are refused: a word file has the wrong extension, an upper-case ".DTA" is not a
    // backup name, and a name without BAK is not a backup set. Each refusal leaves the file name
    // box empty.
    const QList<QPair<QString, QString>> refused { { home.path() + u"/LawBAK.wrd"_s, u"Unknown format."_s },
        { home.path() + u"/LawBAK.DTA"_s, u"The following file is not a backup file."_s },
        { home.path() + u"/law.dta"_s, u"The following file is not a backup file."_s } };
    for (const auto &[path, message] : refused) {
        answerDialog(path);
        test::answerNextMessage(u"OK"_s);
        w->cmdPath_Click();
        EXPECT_EQ(test::lastMessage().Text, message) << path.toStdString();
        EXPECT_EQ(test::lastMessage().Subheading, u"Backup File"_s);
        EXPECT_EQ(w->txtFileName->text(), QString());
    }
    // A destination first: Recover waits for the backup set too.
    answerDialog(home.path() + u"/restored/Law.dta"_s);
    // A destination chosen alone does not enable Recover.
    w->cmdDestPath_Click();
    EXPECT_FALSE(w->cmdRecover->isEnabled());
    answerDialog(backup);
    w->cmdPath_Click();
    // Choosing the set replaces the earlier destination with the one proposed from the set, which
    // is LawBAK.dta renamed Law.dta in the same folder.
    EXPECT_EQ(w->txtDestination->text(), home.path() + u"/backups/Law.dta"_s);
    EXPECT_EQ(w->lblAna->text(), u"Now your ready for recovery."_s);
    EXPECT_TRUE(w->cmdRecover->isEnabled());
    saveArtifact(w, u"recover_window.png"_s);
}

TEST_F(RecoverWindowTest, RecoversAndCloses)
{
    frmRecover *w = readyWindow();
    // The OK answer is queued for the success box that opens inside cmdRecover_Click.
    test::answerNextMessage(u"OK"_s);
    w->cmdRecover_Click();
    EXPECT_EQ(test::lastMessage().Text, u"Database recovered successfully!"_s);
    // The window deletes itself after a success. Flushing the deferred deletes makes that visible
    // to find.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmRecover>(), nullptr);
    const QString destination = home.path() + u"/backups/Law.dta"_s;
    EXPECT_TRUE(checkDatabase(destination).isSound());
    // The category file (Dtg) exists because recovery rebuilds categories.
    EXPECT_TRUE(QFileInfo::exists(dbfiles::memberPath(destination, Member::Dtg)));
    EXPECT_EQ(appState().CreatePath, destination);
}

TEST_F(RecoverWindowTest, AStopOrAFailureEmptiesTheWindowForAnotherTry)
{
    frmRecover *w = readyWindow();
    // Stop is pressed as soon as the recovery lets the window's events run.
    QTimer::singleShot(0, w, [w] { w->cmdStop->Click(); });
    // The zero-delay timer fires on the first event processing inside the recovery, so Stop lands
    // mid-run.
    w->cmdRecover_Click();
    EXPECT_EQ(w->lblAna->text(), u"Database Recovery Stopped."_s);
    EXPECT_EQ(w->txtFileName->text(), QString());
    EXPECT_EQ(w->txtDestination->text(), QString());
    EXPECT_FALSE(w->cmdRecover->isEnabled());
    EXPECT_FALSE(w->cmdStop->isEnabled());
    EXPECT_TRUE(w->cmdPath->isEnabled());
    // The progress bar is reset to a maximum of 1.
    EXPECT_EQ(w->ProgressBar1->maximum(), 1);
    EXPECT_FALSE(appState().RecoverStop);
    EXPECT_FALSE(QFileInfo::exists(home.path() + u"/backups/Law.dta"_s));

    // Without its information file the set fails, which drives the second attempt to a failure.
    QFile::remove(backup.chopped(3) + u"dnf"_s);
    answerDialog(backup);
    w->cmdPath_Click();
    test::answerNextMessage(u"OK"_s);
    w->cmdRecover_Click();
    EXPECT_TRUE(test::lastMessage().Text.startsWith(u"The database could not be recovered: "_s));
    EXPECT_TRUE(w->cmdPath->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(home.path() + u"/backups/Law.dta"_s));
}

// The window may go during any wait of its commands: deleted with its owner
// while a file dialog is open or the recovery lets events run, or closed by
// its box while the outcome is told. The command ends without touching it,
// a recovery it no longer shows stops, and the stop request is lowered.
TEST_F(RecoverWindowTest, AWindowGoneDuringAWaitEndsTheCommandQuietly)
{
    // Each case removes the window during a different wait. The command is then expected to return
    // without touching the window, with the stop flag lowered, and a destination left only by the
    // success case.
    enum class Wait { BackupDialog, DestinationDialog, Recovery, SuccessMessage, FailureMessage };
    const struct {
        const char *what;
        Wait wait;
        bool recovered;
    } cases[] = {
        { "deleted during the backup file dialog", Wait::BackupDialog, false },
        { "deleted during the destination dialog", Wait::DestinationDialog, false },
        { "deleted during the recovery", Wait::Recovery, false },
        { "closed during the success message", Wait::SuccessMessage, true },
        { "closed during the failure message", Wait::FailureMessage, false },
    };
    const QString destination = home.path() + u"/backups/Law.dta"_s;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QPointer<frmRecover> w = windows::show<frmRecover>();
        ASSERT_TRUE(w);
        // Recover is the command pressed, except in the two dialog cases, where it is the button
        // that opens that dialog.
        StyleButton *command = w->cmdRecover;
        if (c.wait == Wait::BackupDialog || c.wait == Wait::DestinationDialog) {
            command = c.wait == Wait::BackupDialog ? w->cmdPath : w->cmdDestPath;
            // The window is deleted while the file dialog is open, and the dialog still returns a
            // path afterwards.
            whileNextDialogOpen([&w] { delete w.data(); });
            answerDialog(c.wait == Wait::BackupDialog ? backup : destination);
        } else {
            answerDialog(backup);
            ASSERT_TRUE(test::clickWidget(w->cmdPath));
            // The information file is removed after the set was accepted, so the recovery itself
            // fails.
            if (c.wait == Wait::FailureMessage)
                QFile::remove(backup.chopped(3) + u"dnf"_s);
        }
        // The window is deleted as soon as it reports a recovery in progress.
        if (c.wait == Wait::Recovery)
            test::whenReady(
                &main, [&w] { return w && w->isRecovering(); }, [&w] { delete w.data(); }, 0);
        // While the outcome box is shown, the window is closed at once and must be gone before the
        // box itself is closed.
        if (c.wait == Wait::SuccessMessage || c.wait == Wait::FailureMessage)
            test::onNextMessage([&](frmMSGBOX &box) {
                closeNow(w);
                EXPECT_TRUE(w.isNull());
                box.close();
            });
        ASSERT_TRUE(test::clickWidget(command));
        // The deletions that were only posted are flushed before the window's absence is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(windows::find<frmRecover>(), nullptr);
        EXPECT_FALSE(appState().RecoverStop);
        EXPECT_EQ(QFileInfo::exists(destination), c.recovered);
        // A successful case leaves a database at the destination. Its members are removed so the
        // next case starts with no destination.
        if (c.recovered) {
            EXPECT_TRUE(checkDatabase(destination).isSound());
            const QStringList members = dbfiles::existingMembers(destination).valueOr({});
            for (const QString &member : members)
                QFile::remove(member);
        }
    }
}

} // namespace
