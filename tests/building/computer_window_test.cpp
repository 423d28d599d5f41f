// The whole-drive window: its volumes and texts, a build over a folder tree, and a stop or close mid-way.
#include "build_fixtures.h"
#include "building_window_support.h"

#include "building/frm_computer.h"
#include "building/frm_patterns.h"
#include "building/review_window.h"
#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "database/database_check.h"
#include "controls/mod_balloon.h"
#include "platform/program_folders.h"
#include "support/user_input.h"

#include <QDir>
#include <QHelpEvent>
#include <QTest>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// Fixture for the whole-drive window. frmMain holds a cmdSearch button that the tests expect
// disabled while the window is open and enabled again after. The drive folder has a.txt at its top
// and b.txt and c.txt in sub. A second volume is listed as not ready.
class ComputerWindowTest : public test::BuildingWindowsTest {
protected:
    void SetUp() override
    {
        BuildingWindowsTest::SetUp();
        main.setObjectName(u"frmMain"_s);
        mainSearch = new QPushButton(&main);
        mainSearch->setObjectName(u"cmdSearch"_s);
        drive = makeFolder(u"drive"_s);
        // "ships" appears in b.txt and c.txt, which is why the first test expects a chain of two
        // entries for it.
        home.writeFile(u"drive/a.txt"_s, "ledger ledger harbour\r\n");
        home.writeFile(u"drive/sub/b.txt"_s, "harbour ships\r\n");
        home.writeFile(u"drive/sub/c.txt"_s, "ships sails\r\n");
        // The first volume is marked true and the second false; the first test expects drives() to
        // list the drive folder alone.
        places.volumes = { { drive, u"Data"_s, building::Volume::Kind::Fixed, true },
            { makeFolder(u"cd"_s), QString(), building::Volume::Kind::Optical, false } };
        // Every review the build asks for goes to the scripted review, which records the request
        // and runs onReview.
        building::documentReview() = [this] { return static_cast<DocumentReview *>(&review); };
        // With SkipAllInfo off, each of the three documents is reviewed, so the tests can act at
        // document 2.
        appState().SkipAllInfo = false;
    }
    // Where a build of this window puts its data file: ComputerDatabases/<name>/<name>.dta under
    // the program folder.
    static QString dta(const QString &name)
    {
        return folders::programFolder() + u"/ComputerDatabases/"_s + name + u'/' + name + u".dta"_s;
    }

    QWidget main;
    QPushButton *mainSearch = nullptr;
    QString drive;
    test::ScriptedReview review;
};

TEST_F(ComputerWindowTest, BuildsEveryMatchingDocumentOfTheVolumes)
{
    frmComputer *w = windows::show<frmComputer>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->drives(), QStringList({ drive })) << "only the ready volumes";
    EXPECT_EQ(w->Label1->text(), u"Database Name:"_s);
    EXPECT_EQ(w->Label2->text(), u"Creation Progress:"_s);
    EXPECT_EQ(w->lblProgress->text(), u"Total Progress"_s);
    EXPECT_EQ(w->cmdPatterns->caption(), u"File Patterns"_s);
    w->txtDName->setText(u"Everything"_s);
    saveArtifact(w, u"computer_window.png"_s);

    review.onReview = [&](const ReviewRequest &request) {
        if (request.documentNumber == 2)
            saveArtifact(w, u"computer_window_building.png"_s);
    };
    // The click runs the whole build before it returns, so the checks that follow see the finished
    // database.
    w->cmdCreate_Click();
    EXPECT_EQ(w->lblDocs->text(), u"Documents Found: 3"_s);
    EXPECT_FALSE(w->cmdCreate->isEnabled()) << "one build per opening";
    EXPECT_EQ(review.requests.size(), 3);
    const CheckReport check = checkDatabase(dta(u"Everything"_s));
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    EXPECT_EQ(check.documents, 3);
    EXPECT_EQ(test::chainOf(dta(u"Everything"_s), u"ships"_s).size(), 2);
    EXPECT_TRUE(w->isVisible()) << "the window stays open after a build";
}

TEST_F(ComputerWindowTest, StopOrCloseMidWayBuildsNothing)
{
    // Once with Stop and once with the close box, both during the second document's review.
    for (const bool byClose : { false, true }) {
        frmComputer *w = windows::show<frmComputer>();
        ASSERT_TRUE(w);
        w->txtDName->setText(u"Half"_s);
        bool stayed = false;
        review.onReview = [&](const ReviewRequest &request) {
            if (request.documentNumber != 2)
                return;
            if (byClose)
                w->close();
            else
                w->cmdStop->Click();
            // The window must still be visible inside the review: it waits for the build to unwind
            // instead of going at once.
            stayed = w->isVisible();
        };
        w->cmdCreate_Click();
        EXPECT_TRUE(stayed);
        // A stopped build leaves neither the data file nor any entry with "building" in its name.
        EXPECT_FALSE(QFileInfo::exists(dta(u"Half"_s)));
        EXPECT_TRUE(QDir(folders::programFolder() + u"/ComputerDatabases"_s)
                        .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                        .filter(u"building"_s)
                        .isEmpty());
        // Deferred deletions run first, so a window closed by its box is really gone before find
        // looks.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Only the close box removes the window; after Stop it stays open.
        EXPECT_EQ(windows::find<frmComputer>() == nullptr, byClose);
        // Unloads whatever is left, so the next round opens a fresh window.
        windows::unload<frmComputer>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The window may go while one of its commands waits: deleted with its
// owner during a document's review, or closed by its box while the file
// patterns dialog is open. The command ends without touching it, a build it
// no longer shows stops, and the main window's commands come back.
TEST_F(ComputerWindowTest, AWindowGoneDuringAWaitEndsTheCommandQuietly)
{
    for (const bool duringBuild : { true, false }) {
        SCOPED_TRACE(duringBuild ? "deleted during a review" : "closed during the patterns dialog");
        QPointer<frmComputer> w = windows::show<frmComputer>();
        ASSERT_TRUE(w);
        // While the computer window is open, the main window's search stays disabled.
        ASSERT_FALSE(mainSearch->isEnabled());
        w->txtDName->setText(u"Gone"_s);
        // The QPointer check keeps the window from being deleted twice if a later review comes.
        review.onReview = [&](const ReviewRequest &request) {
            if (request.documentNumber == 2 && w)
                delete w.data();
        };
        // In the dialog round, the window is closed beneath the visible patterns dialog, then the
        // dialog's own Close button ends the wait.
        if (!duringBuild)
            test::whenReady(
                &main, [] { return windows::find<frmPatterns>() && windows::find<frmPatterns>()->isVisible(); },
                [&] {
                    closeNow(w);
                    EXPECT_TRUE(w.isNull());
                    ASSERT_TRUE(test::clickWidget(windows::find<frmPatterns>()->cmdClose));
                });
        // The same click starts the build in one round and opens the patterns dialog in the other.
        ASSERT_TRUE(test::clickWidget(duringBuild ? w->cmdCreate : w->cmdPatterns));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(windows::find<frmComputer>(), nullptr);
        EXPECT_EQ(windows::find<frmPatterns>(), nullptr);
        // The stop flag the vanished window raised must not be left set for later builds.
        EXPECT_FALSE(appState().ComputerBuildStop);
        EXPECT_TRUE(mainSearch->isEnabled());
        if (duringBuild)
            EXPECT_FALSE(QFileInfo::exists(dta(u"Gone"_s))) << "the build stops with its window";
        // Cleared so the next round starts without the deleting callback.
        review.onReview = {};
    }
}

} // namespace

TEST_F(ComputerWindowTest, NameBoxBalloonHasItsTitleAndTextAndTheBuildRunsFromTheKeyboardAndMouse)
{
    // Balloons only show with tooltips turned on.
    appState().ShowToolTips = true;
    frmComputer *w = windows::show<frmComputer>();
    ASSERT_TRUE(w);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // The pointer rests on the name box: its balloon shows.
    const BalloonTip *balloon = modBalloon::BalloonTipOf(w->txtDName);
    ASSERT_TRUE(balloon);
    QTest::mouseMove(w->txtDName, w->txtDName->rect().center());
    EXPECT_TRUE(test::waitUntil([balloon] { return balloon->isVisible(); }, 5000));
    // The title is interface text 249 with its accelerator ampersands removed.
    EXPECT_EQ(balloon->title(), QString(appState().InterfaceText.value(249)).remove(u'&'));
    EXPECT_EQ(balloon->title(), u"Database Name"_s);
    EXPECT_EQ(balloon->text(), QString(appState().InterfaceText.value(364)).remove(u'&'));
    EXPECT_NE(balloon->text(), balloon->title());

    ASSERT_TRUE(test::clickWidget(w->txtDName));
    test::typeText(w->txtDName, u"Typed"_s);
    QStringList analysing;
    // Records the analysing label at each review, while the build is between documents.
    review.onReview = [&](const ReviewRequest &) { analysing.append(w->lblAna->text()); };
    ASSERT_TRUE(test::clickWidget(w->cmdCreate));
    EXPECT_FALSE(w->cmdCreate->isEnabled());
    ASSERT_EQ(review.requests.size(), 3);
    EXPECT_TRUE(analysing.contains(u"Analyzing: a.txt"_s)) << analysing.join(u" | "_s).toStdString();
    EXPECT_EQ(checkDatabase(dta(u"Typed"_s)).documents, 3);
}
