// The results-database window: its name from the search box, a build from the listed results, and a stop.
#include "building_window_support.h"

#include "building/frm_results.h"
#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "database/database_check.h"
#include "database/database_identity.h"
#include "platform/program_folders.h"
#include "platform/services.h"
#include "shell/frm_msgbox.h"
#include "support/fake_word_converter.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// The fixture builds a main window named frmMain with a Search button and an editable search box
// holding "markets". It also loads a database "Law" of three documents in which "markets" weighs
// 1, 2 and 3, and records the result list's identity from it.
class ResultsWindowTest : public test::BuildingWindowsTest {
protected:
    void SetUp() override
    {
        BuildingWindowsTest::SetUp();
        main.setObjectName(u"frmMain"_s);
        mainSearch = new QPushButton(&main);
        mainSearch->setObjectName(u"cmdSearch"_s);
        auto *search = new QComboBox(&main);
        search->setObjectName(u"cmbSearch"_s);
        search->setEditable(true);
        // The window takes this text as its database name, so txtPath2 reads "markets".
        search->setEditText(u"markets"_s);
        test::TestDatabase spec;
        for (int i = 1; i <= 3; ++i)
            spec.documents.append({ home.writeFile(u"docs/d%1.txt"_s.arg(i), "Markets and prices.\r\n"),
                { { u"markets"_s, double(i) }, { u"prices"_s, 1 } } });
        appState().LoadedDatabasePath = test::writeDatabase(home.path() + u"/Databases"_s, u"Law"_s, spec);
        // The list identity matches the loaded database, so a build is not refused as changed
        // since listing.
        appState().ResultListIdentity = DatabaseIdentity::forListing(appState().LoadedDatabasePath);
    }

    frmResults *filled()
    {
        frmResults *w = windows::load<frmResults>();
        // Only documents 3 and 1 are listed, in that order, so a built database holds two
        // documents.
        w->addDocument(home.path() + u"/docs/d3.txt"_s, 3);
        w->addDocument(home.path() + u"/docs/d1.txt"_s, 1);
        windows::raise(w);
        return w;
    }

    QWidget main;
    QPushButton *mainSearch = nullptr;
};

TEST_F(ResultsWindowTest, BuildsTheListedResultsUnderTheSearchText)
{
    frmResults *w = filled();
    EXPECT_EQ(w->windowTitle(), u"Results Database"_s);
    EXPECT_EQ(w->txtPath2->text(), u"markets"_s);
    EXPECT_EQ(w->lblAna->text(), u"Click CREATE To Create Database From Search Results."_s);
    EXPECT_EQ(w->cmdCreate->caption(), u"    Create"_s);
    EXPECT_FALSE(w->cmdStop->isEnabled());
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    saveArtifact(w, u"results_window.png"_s);

    // The next message is answered before it appears, because the success box is shown inside the
    // Create click.
    test::answerNextMessage(u"OK"_s);
    w->cmdCreate_Click();
    EXPECT_EQ(test::lastMessage().Text, u"Database created successfully!"_s);
    // Deferred deletions are processed so that the window closed after the success message is
    // really gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmResults>(), nullptr);
    const QString db = folders::programFolder() + u"/SearchedDatabases/markets/markets.dta"_s;
    const CheckReport check = checkDatabase(db);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    EXPECT_EQ(check.documents, 2);
}

// A listed document whose text cannot be converted for its topics goes in
// without them, and the user hears which and why with the success.
TEST_F(ResultsWindowTest, ADocumentThatCannotBeConvertedIsNamedWithTheSuccess)
{
    auto converter = std::make_shared<test::FakeWordConverter>("");
    // The fake converter fails with a corruption status, so the memo's text yields no topics.
    converter->failure = Status::corruption(u"LibreOffice could not convert it"_s);
    const services::Scoped<WordConverter> installed(converter);
    const QString memo = home.writeFile(u"docs/memo.doc"_s, "Root Entry. Markets and prices.");
    test::TestDatabase spec;
    spec.documents = { { memo,
        { { u"markets"_s, 5 }, { u"prices"_s, 4 }, { u"grain"_s, 3 }, { u"courts"_s, 2 }, { u"ships"_s, 1 } } } };
    appState().LoadedDatabasePath = test::writeDatabase(home.path() + u"/Databases"_s, u"Memos"_s, spec);
    appState().ResultListIdentity = DatabaseIdentity::forListing(appState().LoadedDatabasePath);
    frmResults *w = windows::load<frmResults>();
    w->addDocument(memo, 1);
    windows::raise(w);

    const int shown = test::messagesShown();
    test::answerNextMessage(u"OK"_s);
    ASSERT_TRUE(test::clickWidget(w->cmdCreate));
    EXPECT_EQ(converter->conversions, 1);
    // Exactly one message is shown. The list of unreadable documents and the reason for each are
    // appended to the success text.
    EXPECT_EQ(test::messagesShown(), shown + 1);
    const QString said = test::lastMessage().Text;
    EXPECT_TRUE(said.startsWith(u"Database created successfully!"_s)) << said.toStdString();
    EXPECT_TRUE(said.contains(u"These documents could not be read, so they have no topics in it:"_s))
        << said.toStdString();
    EXPECT_TRUE(said.contains(memo + u": its text could not be converted: LibreOffice could not convert it"_s))
        << said.toStdString();
}

TEST_F(ResultsWindowTest, AStopLeavesTheWindowReadyForAnotherTry)
{
    frmResults *w = filled();
    // The Stop click is queued so that it runs as soon as the Create job lets events run.
    QTimer::singleShot(0, w, [w] { w->cmdStop->Click(); });
    w->cmdCreate_Click();
    EXPECT_EQ(w->lblAna->text(), u"Results Database Creation Stopped."_s);
    EXPECT_TRUE(w->cmdCreate->isEnabled());
    EXPECT_FALSE(w->cmdStop->isEnabled());
    // A progress bar maximum of 1 shows that the bar was put back after the stop.
    EXPECT_EQ(w->ProgressBar1->maximum(), 1);
    EXPECT_FALSE(QFileInfo::exists(folders::programFolder() + u"/SearchedDatabases/markets/markets.dta"_s));

    // A name that is no plain folder name is refused before anything is made.
    w->txtPath2->setText(u"../elsewhere"_s);
    test::answerNextMessage(u"OK"_s);
    w->cmdCreate_Click();
    // A refused name is reported under the "Database Name" subheading, and Create stays usable.
    EXPECT_EQ(test::lastMessage().Subheading, u"Database Name"_s);
    EXPECT_TRUE(w->cmdCreate->isEnabled());
}

// The window may go while Create waits: deleted with its owner while the
// job lets events run, or closed by its box while the success is told. The
// command ends without touching it, a job it no longer shows stops, and the
// main window's commands come back.
TEST_F(ResultsWindowTest, AWindowGoneDuringCreateEndsItQuietly)
{
    const QString db = folders::programFolder() + u"/SearchedDatabases/markets/markets.dta"_s;
    for (const bool duringJob : { true, false }) {
        SCOPED_TRACE(duringJob ? "deleted during the job" : "closed during the success message");
        QPointer<frmResults> w = filled();
        // The main window's Search is disabled while the results window is up; it must be enabled
        // again however Create ends.
        ASSERT_FALSE(mainSearch->isEnabled());
        if (duringJob)
            test::whenReady(
                &main, [&w] { return w && w->isBuilding(); }, [&w] { delete w.data(); }, 0);
        else
            test::onNextMessage([&](frmMSGBOX &box) {
                // The window is closed while the success box waits; the box is then closed to let
                // Create return.
                closeNow(w);
                EXPECT_TRUE(w.isNull());
                box.close();
            });
        ASSERT_TRUE(test::clickWidget(w->cmdCreate));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(windows::find<frmResults>(), nullptr);
        EXPECT_FALSE(appState().ResultsDatabaseStop);
        EXPECT_TRUE(mainSearch->isEnabled());
        // A database exists only when the window went during the success message, after the build
        // had finished.
        EXPECT_EQ(QFileInfo::exists(db), !duringJob);
        if (!duringJob)
            EXPECT_TRUE(checkDatabase(db).isSound());
        // No hidden "-building-" staging folder may remain anywhere below SearchedDatabases.
        for (QDirIterator it(folders::programFolder() + u"/SearchedDatabases"_s,
                 QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            it.hasNext();)
            EXPECT_FALSE(it.next().contains(u"-building-"_s));
    }
}

} // namespace
