// The main window's commands that open the building windows, on the real main window.
#include "building/folder_places.h"
#include "building/frm_computer.h"
#include "building/frm_create.h"
#include "building/frm_recover.h"
#include "building/frm_results.h"
#include "building/frm_submit.h"
#include "building/review_window.h"
#include "controls/style_button.h"
#include "support/fake_shutdown_request.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>
#include <QListWidget>
#include <QTreeWidget>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// Each test gets a real main window from the base fixture. The building code's folder places are
// also pointed at the fixture's temporary home, so no window reads or writes the real user
// folders.
class BuildingCommands : public test::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // The provider is saved before it is replaced so that TearDown can put it back. Otherwise
        // later tests would keep a lambda that captures this fixture after the fixture is gone.
        saved = building::folderPlaces();
        // The first two folder places are both the temporary home, and the third is left empty.
        building::folderPlaces() = [this] { return building::FolderPlaces { home.path(), home.path(), {} }; };
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        // The provider is restored after the base teardown, so the main window is already torn
        // down while the temporary folders are still in force.
        building::folderPlaces() = saved;
    }
    std::function<building::FolderPlaces()> saved;
};

TEST_F(BuildingCommands, SubmitSwitchesTheMainCommandsOffUntilItCloses)
{
    frmMain *w = start();
    ASSERT_TRUE(w);
    // Closing the database leaves Submit with nothing to work on. The OK answer is queued before
    // the click because the refusal box opens inside cmdSubmit_Click.
    w->itmClose_Click();
    test::answerNextMessage(u"OK"_s);
    w->cmdSubmit_Click();
    EXPECT_EQ(windows::find<frmSubmit>(), nullptr) << "no database, no submit";
    EXPECT_TRUE(w->cmdSearch->isEnabled()) << "the commands come back after the refusal";

    // This writes a one-document database, /a.txt with the keyword ledger once, and makes it the
    // loaded one, so the second Submit has a database to offer.
    appState().LoadedDatabasePath
        = test::writeDatabase(home.path(), u"Law"_s, { { { u"/a.txt"_s, { { u"ledger"_s, 1 } } } } });
    // The menu action is triggered here, not the button, so the action's path reaches the same
    // command.
    w->itmSubmit->trigger();
    frmSubmit *submit = windows::find<frmSubmit>();
    ASSERT_TRUE(submit);
    EXPECT_FALSE(w->cmdSearch->isEnabled());
    submit->cmdClose_Click();
    EXPECT_TRUE(w->cmdSearch->isEnabled());
}

TEST_F(BuildingCommands, NewComputerAndRecoverOpenTheirWindows)
{
    frmMain *w = start();
    ASSERT_TRUE(w);
    // The wizard hides the main window while it is open, and closing the wizard shows the main
    // window again.
    w->cmdNew_Click();
    frmCreate *wizard = windows::find<frmCreate>();
    ASSERT_TRUE(wizard);
    EXPECT_FALSE(w->isVisible()) << "the wizard takes the main window's place";
    wizard->cmdClose_Click();
    EXPECT_TRUE(w->isVisible());

    w->itmComp->trigger();
    frmComputer *computer = windows::find<frmComputer>();
    ASSERT_TRUE(computer);
    EXPECT_FALSE(w->cmdSearch->isEnabled());
    computer->cmdClose_Click();
    EXPECT_TRUE(w->cmdSearch->isEnabled());

    w->itmRecover->trigger();
    frmRecover *recover = windows::find<frmRecover>();
    ASSERT_TRUE(recover);
    // The recovery window takes its title from the menu action's text with the '&' mnemonic marker
    // removed.
    EXPECT_EQ(recover->windowTitle(), w->itmRecover->text().remove(u'&'));
    EXPECT_TRUE(w->cmdSearch->isEnabled()) << "the main window stays usable";
}

TEST_F(BuildingCommands, ANewDatabaseIsOpenedWhenTheWizardIsDone)
{
    frmMain *w = start();
    ASSERT_TRUE(w);
    const auto savedReview = building::documentReview();
    // The document review provider is swapped for one that returns no review window, so the build
    // runs straight through without stopping for a review.
    building::documentReview() = [] { return static_cast<DocumentReview *>(nullptr); };
    const QString document = home.writeFile(u"texts/harbour.txt"_s, "Ships came into the harbour.\r\n");
    w->itmNew->trigger();
    frmCreate *wizard = windows::find<frmCreate>();
    ASSERT_TRUE(wizard);
    EXPECT_TRUE(wizard->chkOpenNow->isChecked());
    wizard->txtName->setText(u"Harbour"_s);
    wizard->cmdNext_Click();
    // The document is added as a row of lstDocs directly, so no file dialog is needed. The second
    // Next then runs the build.
    new QTreeWidgetItem(wizard->lstDocs, { document });
    wizard->cmdNext_Click();
    building::documentReview() = savedReview;
    // Step 6 is where the wizard lands after the build. Because chkOpenNow was ticked, the new
    // database is already open, at DatabasesFolder + name + "/" + name + ".dta".
    EXPECT_EQ(wizard->CurrentStep, 6);
    EXPECT_EQ(appState().LoadedDatabasePath, appState().DatabasesFolder + u"Harbour/Harbour.dta"_s);
    EXPECT_FALSE(appState().NewDatabaseReady);
    // This third Next ends the wizard and brings the main window back.
    wizard->cmdNext_Click();
    EXPECT_TRUE(w->isVisible());
}

// Filling the new database's keyword list lets events run, and the user may
// close the wizard then: its report is left alone, and the database stays
// open.
TEST_F(BuildingCommands, AWizardClosedWhileItsNewDatabaseOpensEndsQuietly)
{
    frmMain *w = start();
    ASSERT_TRUE(w);
    const auto savedReview = building::documentReview();
    building::documentReview() = [] { return static_cast<DocumentReview *>(nullptr); };
    // A build keeps a document's twenty first keywords: sixteen documents of
    // twenty words of their own give more words than the fill takes at once.
    const QString folder = home.path() + u"/texts"_s;
    for (int d = 0; d < 16; ++d) {
        QString text;
        // Word i is three letters taken from i/676, i/26%26 and i%26, followed by "ly". For
        // example, i = 27 gives "abbly". The indices run from 0 to 319, so all 320 words are
        // distinct.
        for (int i = d * 20; i < d * 20 + 20; ++i)
            text += QChar(u'a' + i / 676) + QString(QChar(u'a' + i / 26 % 26)) + QChar(u'a' + i % 26) + u"ly "_s;
        home.writeFile(u"texts/d%1.txt"_s.arg(d), text.toUtf8());
    }
    // The keyword list shown: the open fills it.
    ASSERT_TRUE(test::chooseComboEntry(w->cmbShow, 0));
    w->itmNew->trigger();
    QPointer<frmCreate> wizard = windows::find<frmCreate>();
    ASSERT_TRUE(wizard);
    wizard->txtName->setText(u"Many"_s);
    wizard->cmdNext_Click();
    // A single row holding the folder with a "*.*" pattern stands for all sixteen files.
    new QTreeWidgetItem(wizard->lstDocs, { folder + u"/*.*"_s });
    // The row is added by hand, so Next is enabled here for the click below to reach it.
    wizard->cmdNext->setEnabled(true);
    const QString dta = appState().DatabasesFolder + u"Many/Many.dta"_s;
    // The action runs once the wizard still exists and the new database is the loaded one, which
    // is while the keyword fill lets events run. The close is followed by a flush of deferred
    // deletes, so the wizard object is really destroyed and the QPointer becomes null.
    test::whenReady(
        w, [&] { return wizard && appState().LoadedDatabasePath == dta; },
        [&] {
            wizard->close();
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        },
        0);
    // The click runs the whole build and open, and the close above happens inside it.
    ASSERT_TRUE(test::clickWidget(wizard->cmdNext));
    building::documentReview() = savedReview;
    EXPECT_TRUE(wizard.isNull());
    EXPECT_EQ(appState().LoadedDatabasePath, dta);
    // More than 256 keywords shown means the fill carried on past its first batch after events had
    // run.
    EXPECT_GT(w->lstKey->count(), 256) << "the fill let events run";
    EXPECT_TRUE(w->isVisible());
}

TEST_F(BuildingCommands, ShutdownAfterFinishingAsksTheLoginManagerAndEnds)
{
    // The fake shutdown request is registered only for this test's scope. It records each kind
    // asked for instead of acting on it.
    auto shutdown = std::make_shared<test::FakeShutdownRequest>();
    services::Scoped<ShutdownRequest> scoped(shutdown);
    frmMain *w = start();
    ASSERT_TRUE(w);
    const auto savedReview = building::documentReview();
    building::documentReview() = [] { return static_cast<DocumentReview *>(nullptr); };
    w->itmNew->trigger();
    frmCreate *wizard = windows::find<frmCreate>();
    ASSERT_TRUE(wizard);
    wizard->txtName->setText(u"Late"_s);
    wizard->chkShutdown->setChecked(true);
    wizard->cmdNext_Click();
    new QTreeWidgetItem(wizard->lstDocs, { home.writeFile(u"late.txt"_s, "Night work.\r\n") });
    wizard->cmdNext_Click();
    building::documentReview() = savedReview;
    // Exactly one request is recorded, and it asks for power off.
    EXPECT_EQ(shutdown->requested, QList<ShutdownRequest::Kind> { ShutdownRequest::Kind::PowerOff });
    // ender counts the application's ends. Exactly one end is expected after the shutdown request.
    EXPECT_EQ(ender->ends, 1);
    EXPECT_TRUE(QFileInfo::exists(appState().DatabasesFolder + u"Late/Late.dta"_s)) << "built before the request";
}

TEST_F(BuildingCommands, ResultsDatabaseTakesTheRowsWhoseFilesExist)
{
    frmMain *w = start();
    ASSERT_TRUE(w);
    w->ListView1->clear();
    // The button is enabled by hand so the test can see the command switch it off when the list is
    // empty.
    w->cmdResultsDatabase->setEnabled(true);
    w->cmdResultsDatabase_Click();
    EXPECT_FALSE(w->cmdResultsDatabase->isEnabled()) << "an empty list";
    EXPECT_EQ(windows::find<frmResults>(), nullptr);

    const QString kept = home.writeFile(u"kept.txt"_s, "x");
    // There are three rows: a file that exists, a file that does not, and a web address.
    for (const QString &path : { kept, home.path() + u"/gone.txt"_s, u"http://example.invalid/a.htm"_s })
        new QTreeWidgetItem(w->ListView1, { path });
    // ResultList holds one number per row in row order, ending with '|'. The missing file's row is
    // dropped together with its 7, while the kept file keeps 5 and the address keeps 9.
    appState().ResultList = u"5|7|9|"_s;
    w->cmdResultsDatabase_Click();
    frmResults *results = windows::find<frmResults>();
    ASSERT_TRUE(results);
    ASSERT_EQ(results->File1->count(), 2);
    EXPECT_EQ(results->File1->item(0)->text(), kept);
    EXPECT_EQ(results->File1->item(0)->data(Qt::UserRole).toDouble(), 5);
    EXPECT_EQ(results->File1->item(1)->data(Qt::UserRole).toDouble(), 9) << "the row's own number";
    EXPECT_FALSE(w->cmdSearch->isEnabled());
}

} // namespace
