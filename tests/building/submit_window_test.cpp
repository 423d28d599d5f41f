// The submit window: its entries, the submit with its progress, a stop, a failure, and closing mid-way.
#include "build_fixtures.h"
#include "building_window_support.h"

#include "building/frm_choose.h"
#include "building/frm_patterns.h"
#include "building/frm_submit.h"
#include "building/review_window.h"
#include "shell/frm_msgbox.h"
#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "database/database_check.h"
#include "database/database_lock.h"
#include "platform/fault_point.h"
#include "shell/main_controls.h"
#include "platform/services.h"
#include "support/fake_word_converter.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

#include <cstring>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// Each test starts with a database named Law that holds one document, plus one single file and a
// folder named many on disk. Every document review goes to the scripted review, which records a
// ReviewRequest and calls onReview, so a test can act in the middle of a submit.
class SubmitWindowTest : public test::BuildingWindowsTest {
protected:
    void SetUp() override
    {
        BuildingWindowsTest::SetUp();
        main.setObjectName(u"frmMain"_s);
        // The main-controls tests read this button to see whether the main window's commands came
        // back after a job.
        mainSearch = new QPushButton(&main);
        mainSearch->setObjectName(u"cmdSearch"_s);
        test::TestDatabase spec;
        // The existing document takes number 1, so the submitted ones are numbered from 2. Its
        // ledger count of 3 becomes the first link of the ledger chain that
        // SubmitAppendsEveryDocumentAndKeepsTheChains checks.
        spec.documents = { { u"/old/ledger.txt"_s, { { u"ledger"_s, 3 }, { u"harbour"_s, 1 } } } };
        db = test::writeDatabase(home.path() + u"/Databases"_s, u"Law"_s, spec);
        appState().LoadedDatabasePath = db;
        single
            = home.writeFile(u"one/harbour.txt"_s, "The harbour was full of ships. Ships came into the harbour.\r\n");
        // Only a.txt and b.txt are submitted from this folder, so a submit with both entries
        // handles three documents: harbour.txt as number 2, a.txt as 3 and b.txt as 4.
        folder = makeFolder(u"many"_s);
        home.writeFile(u"many/a.txt"_s, "Ledger entries for the harbour dues and the ledger totals.\r\n");
        home.writeFile(u"many/b.txt"_s, "Market prices and market traders.\r\n");
        home.writeFile(u"many/c.doc"_s, "a document the text pattern leaves out");
        places.desktop = makeFolder(u"Desktop"_s);
        places.documents = makeFolder(u"Documents"_s);
        // The home folder is given as the only volume, so the chooser's tree has folder many under
        // it.
        places.volumes = { { home.path(), u"Home"_s, building::Volume::Kind::Fixed, true } };
        // The lambda returns the fixture's review, so every review in these tests is recorded in
        // review.requests.
        building::documentReview() = [this] { return static_cast<DocumentReview *>(&review); };
        appState().SkipAllInfo = false;
    }

    // A submit window with the single file and the folder as entries.
    frmSubmit *withEntries()
    {
        // Entry order matters: the single file is row 0 and the folder is row 1, and the tests
        // index rows that way.
        frmSubmit *w = windows::show<frmSubmit>();
        EXPECT_TRUE(w);
        answerDialog(single);
        w->cmdAddFile_Click();
        // The callback runs while cmdAddFolder_Click waits on the chooser. The window must not sit
        // above the chooser then, and it gets its stay-on-top flag back once the chooser closes.
        whenWaiting([w] {
            EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) << "never above the chooser";
            frmChoose *chooser = windows::find<frmChoose>();
            ASSERT_TRUE(chooser);
            // Three levels below the tree's top is the item whose children are the home folder's
            // subfolders. The loop selects the one named many.
            QTreeWidgetItem *drive = chooser->tvFolders->topLevelItem(0)->child(0)->child(0);
            for (int i = 0; i < drive->childCount(); ++i)
                if (drive->child(i)->text(0) == u"many")
                    chooser->tvFolders->setCurrentItem(drive->child(i));
            chooser->cmdOK_Click();
        });
        w->cmdAddFolder_Click();
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        return w;
    }

    QWidget main;
    QPushButton *mainSearch = nullptr;
    QString db;
    QString single;
    QString folder;
    test::ScriptedReview review;
};

TEST_F(SubmitWindowTest, EntriesShowTheirSizeAndKind)
{
    frmSubmit *w = withEntries();
    EXPECT_EQ(w->windowTitle(), u"Submit New Documents"_s);
    EXPECT_EQ(w->cmdSubmit->caption(), u" Submit"_s);
    EXPECT_EQ(w->cmdPatterns->caption(), u"File Patterns..."_s);
    EXPECT_TRUE(w->cmdSubmit->isEnabled());
    EXPECT_FALSE(w->cmdStop->isEnabled());
    EXPECT_TRUE(w->cmdRemove->isEnabled());
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 2);
    QTreeWidgetItem *file = w->ListView1->topLevelItem(0);
    EXPECT_EQ(file->text(1), QString::number(QFileInfo(single).size()) + u" Bytes"_s);
    EXPECT_EQ(file->text(2), u"File"_s);
    QTreeWidgetItem *entry = w->ListView1->topLevelItem(1);
    EXPECT_EQ(entry->text(0), folder + u"/*.*"_s);
    EXPECT_EQ(entry->text(1), QString());
    EXPECT_EQ(entry->text(2), u"Folder"_s);
    saveArtifact(w, u"submit_window.png"_s);

    // If the dialog answers with a file that does not exist, the user gets a message and the list
    // keeps its two rows.
    answerDialog(home.path() + u"/gone.txt"_s);
    test::answerNextMessage(u"OK"_s);
    w->cmdAddFile_Click();
    EXPECT_EQ(test::lastMessage().Text, u"File not found, try loading another file. "_s);
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 2);

    // The patterns dialog is not modal; Submit waits for it.
    whenWaiting([w] {
        frmPatterns *patterns = windows::find<frmPatterns>();
        ASSERT_TRUE(patterns);
        EXPECT_FALSE(patterns->isModal());
        EXPECT_FALSE(w->cmdSubmit->isEnabled());
        patterns->cmdClose_Click();
    });
    w->cmdPatterns_Click();
    EXPECT_TRUE(w->cmdSubmit->isEnabled());

    // Row 0 is removed twice, which empties the list, and Remove is disabled once nothing is left
    // to remove.
    for (int i = 0; i < 2; ++i) {
        w->ListView1->setCurrentItem(w->ListView1->topLevelItem(0));
        w->cmdRemove_Click();
    }
    EXPECT_FALSE(w->cmdRemove->isEnabled());
}

TEST_F(SubmitWindowTest, SubmitAppendsEveryDocumentAndKeepsTheChains)
{
    frmSubmit *w = withEntries();
    QStringList progress;
    // The counter is read once per review and once more when the report shows, so three documents
    // give four texts, from 0 to 3 done.
    review.onReview = [&](const ReviewRequest &) { progress.append(w->lblProgress->text()); };
    // The report is read with the window's counter beside it.
    const QPointer<frmSubmit> window(w);
    test::onNextMessage([&](frmMSGBOX &box) {
        ASSERT_TRUE(window);
        progress.append(window->lblProgress->text());
        for (Message::MessageButton *button : box.visibleButtons())
            if (button->caption() == u"OK"_s)
                QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    });
    ASSERT_TRUE(test::clickWidget(w->cmdSubmit));
    EXPECT_EQ(progress,
        QStringList({ u" 0 done out of 3"_s, u" 1 done out of 3"_s, u" 2 done out of 3"_s, u" 3 done out of 3"_s }));
    EXPECT_EQ(test::lastMessage().Text, u"Documents submitted successfully!"_s);
    // The window's deletion is deferred, so posted deletions are flushed before checking that it
    // is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmSubmit>(), nullptr);

    const CheckReport check = checkDatabase(db);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    EXPECT_EQ(check.documents, 4);
    ASSERT_EQ(review.requests.size(), 3);
    // The first request is number 2, after the one document already in the database.
    EXPECT_EQ(review.requests[0].documentNumber, 2);
    EXPECT_EQ(review.requests[2].documentPath, folder + u"/b.txt"_s);
    const QList<QPair<qint64, double>> ledger = test::chainOf(db, u"ledger"_s);
    // The ledger chain is checked as document number and count: document 1 holds ledger 3 times,
    // and document 3, a.txt, holds it twice.
    EXPECT_EQ(ledger.first(), (QPair<qint64, double> { 1, 3 }));
    EXPECT_TRUE(ledger.contains(QPair<qint64, double> { 3, 2 }));
}

TEST_F(SubmitWindowTest, TheStatusLineSeparatesTheLabelFromTheFileName)
{
    frmSubmit *w = withEntries();
    QStringList analysing;
    // The status label joins the label and the bare file name, without the folder, as in
    // Analyzing: a.txt.
    review.onReview = [&](const ReviewRequest &) { analysing.append(w->lblAna->text()); };
    test::answerNextMessage(u"OK"_s);
    ASSERT_TRUE(test::clickWidget(w->cmdSubmit));
    EXPECT_EQ(analysing, QStringList({ u"Analyzing: harbour.txt"_s, u"Analyzing: a.txt"_s, u"Analyzing: b.txt"_s }));
    EXPECT_EQ(test::lastMessage().Text, u"Documents submitted successfully!"_s);
}

TEST_F(SubmitWindowTest, StopAfterTheDocumentBeingAppendedKeepsTheList)
{
    frmSubmit *w = withEntries();
    // Stop is pressed while document 3, a.txt, is reviewed. That document is still added, so the
    // report counts 2 files and the database holds 3 documents. The list, the buttons and both
    // labels go back to how they were before the submit.
    review.onReview = [&](const ReviewRequest &request) {
        if (request.documentNumber == 3)
            w->cmdStop->Click();
    };
    test::answerNextMessage(u"OK"_s);
    w->cmdSubmit_Click();
    EXPECT_EQ(
        test::lastMessage().Text, u"Submit operation stopped!\n\nNote that 2 files have been already submitted."_s);
    EXPECT_EQ(test::lastMessage().Subheading, u"Operation Stopped"_s);
    EXPECT_EQ(windows::find<frmSubmit>(), w);
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 2);
    EXPECT_TRUE(w->cmdSubmit->isEnabled());
    EXPECT_FALSE(w->cmdStop->isEnabled());
    EXPECT_EQ(w->lblAna->text(), u"Analyzing"_s);
    EXPECT_EQ(w->lblProgress->text(), u"Total Progress"_s);
    EXPECT_EQ(checkDatabase(db).documents, 3);
}

TEST_F(SubmitWindowTest, ClosingMidWayStopsFirstAndGivesTheCommandsBack)
{
    frmSubmit *w = withEntries();
    bool stayed = false;
    // Closing during the review of document 2 does not close the window at once: it stops the job
    // first. The window goes only after the job ends, leaving the first document and the one being
    // added.
    review.onReview = [&](const ReviewRequest &request) {
        if (request.documentNumber != 2)
            return;
        w->close();
        stayed = w->isVisible();
    };
    test::answerNextMessage(u"OK"_s);
    w->cmdSubmit_Click();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(test::lastMessage().Subheading, u"Operation Stopped"_s);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmSubmit>(), nullptr);
    EXPECT_EQ(checkDatabase(db).documents, 2);
    EXPECT_TRUE(checkDatabase(db).isSound());
}

// The window may go while the job waits: deleted by its owner during a
// document's review, or closed while the stop is told. The command unwinds
// without touching it, what was submitted stays sound, and the main
// window's commands come back.
TEST_F(SubmitWindowTest, AWindowGoneDuringTheJobEndsItQuietly)
{
    // Both cases run with one fixture, so the window, the main controls and the review hook are
    // set up again in each pass.
    const struct {
        const char *what;
        bool duringStopMessage;
    } cases[] = { { "deleted during a review", false }, { "closed during the stop message", true } };
    for (const auto &c : cases) {
        QPointer<frmSubmit> w = withEntries();
        ASSERT_TRUE(w);
        // The main controls are disabled here so the test can see that the job brings them back.
        mainMdl::DisableMainControls(); // as the main window's Submit does
        review.onReview = [&](const ReviewRequest &request) {
            // Once the window is gone, later reviews do nothing.
            if (request.documentNumber != 3 || !w)
                return;
            if (c.duringStopMessage)
                QTest::mouseClick(w->cmdStop, Qt::LeftButton, {}, w->cmdStop->rect().center());
            else
                delete w.data();
        };
        if (c.duringStopMessage)
            test::onNextMessage([&](frmMSGBOX &box) {
                w->close();
                QCoreApplication::processEvents();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                EXPECT_TRUE(w.isNull()) << c.what;
                box.close();
            });
        QTest::mouseClick(w->cmdSubmit, Qt::LeftButton, {}, w->cmdSubmit->rect().center());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull()) << c.what;
        EXPECT_EQ(windows::find<frmSubmit>(), nullptr) << c.what;
        EXPECT_TRUE(checkDatabase(db).isSound()) << c.what;
        EXPECT_TRUE(mainSearch->isEnabled()) << c.what;
        // The hook captures this pass's pointer, so it is cleared before the next pass.
        review.onReview = {};
    }
}

TEST_F(SubmitWindowTest, AFailedAddIsNeverReportedAsSubmitted)
{
    frmSubmit *w = withEntries();
    QFile::remove(dbfiles::memberPath(db, Member::Pth));
    // A folder at the path file's place cannot be opened as a file, so every add fails and the
    // report says 3 of 3 were not submitted.
    QDir().mkdir(dbfiles::memberPath(db, Member::Pth)); // a path file that cannot be opened
    test::answerNextMessage(u"OK"_s);
    w->cmdSubmit_Click();
    EXPECT_TRUE(test::lastMessage().Text.startsWith(u"3 of 3 documents could not be submitted:"_s))
        << test::lastMessage().Text.toStdString();
    EXPECT_EQ(test::lastMessage().Subheading, u"Documents Not Submitted"_s);
}

// The disk the database is on is pulled while the second document is
// reviewed: its lock cannot be taken any more. The submit stops there,
// without reviewing or trying the third, and its box says the reason once
// and names each document that was not submitted once. The first document
// stays in the database.
TEST_F(SubmitWindowTest, ADatabaseOutOfReachStopsTheSubmitAndIsSaidOnce)
{
    frmSubmit *w = withEntries();
    bool pulled = false;
    int lockTakes = 0;
    // Until pulled is set, every fault step succeeds. After that each lock step fails and is
    // counted, so lockTakes shows how many documents were still tried.
    faults::setHook([&](const char *step) {
        if (!pulled || std::strcmp(step, "lock") != 0)
            return true;
        ++lockTakes;
        return false;
    });
    // The guard clears the hook even if an assertion below ends the test early.
    const auto unhook = qScopeGuard([] { faults::setHook({}); });
    // pulled is set during the review of document 3, a.txt, the second document of this submit.
    // Its append then meets the failed lock.
    review.onReview = [&](const ReviewRequest &request) { pulled = pulled || request.documentNumber == 3; };
    test::answerNextMessage(u"OK"_s);
    ASSERT_TRUE(test::clickWidget(w->cmdSubmit));
    EXPECT_EQ(lockTakes, 1) << "no document is tried after the one that met it";
    EXPECT_EQ(review.requests.size(), 2);
    // The hook is cleared before checkDatabase so the check can take the lock.
    faults::setHook({});

    const test::ShownMessage told = test::lastMessage();
    const QString a = folder + u"/a.txt"_s;
    const QString b = folder + u"/b.txt"_s;
    // The expected text gives the reason once, then a.txt and b.txt once each. a.txt met the lock
    // and b.txt was never tried, so 2 of 3 were not submitted.
    const QString reason = u"Cannot lock "_s + dbfiles::lockFilePath(db) + u": Input/output error"_s;
    EXPECT_EQ(told.Text.toStdString(),
        (u"2 of 3 documents could not be submitted:\nThe database could not be reached, so the submit stopped:\n"_s
            + reason + u"\nThese documents were not submitted:\n"_s + a + u"\n"_s + b)
            .toStdString());
    EXPECT_EQ(told.Subheading, u"Documents Not Submitted"_s);
    const CheckReport check = checkDatabase(db);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    EXPECT_EQ(check.documents, 2) << "the document submitted before stays";
}

// A folder that can no longer be read is named, and the documents that were
// listed are reported as submitted, not as failures.
TEST_F(SubmitWindowTest, AFolderThatCannotBeReadIsNamedAndTheListedDocumentsAreSubmitted)
{
    frmSubmit *w = withEntries();
    // The folder is deleted after it was listed, so only the single file can be submitted and the
    // folder is named as unreadable.
    ASSERT_TRUE(QDir(folder).removeRecursively());
    test::answerNextMessage(u"OK"_s);
    ASSERT_TRUE(test::clickWidget(w->cmdSubmit));

    const test::ShownMessage told = test::lastMessage();
    EXPECT_TRUE(told.Text.startsWith(u"1 of 1 documents were submitted."_s)) << told.Text.toStdString();
    EXPECT_TRUE(told.Text.contains(u"These folders were left out of the database:"_s)) << told.Text.toStdString();
    EXPECT_FALSE(told.Text.contains(u"These documents were left out"_s)) << "a folder is no document";
    EXPECT_TRUE(told.Text.contains(folder + u": it cannot be read"_s)) << told.Text.toStdString();
    EXPECT_EQ(told.Subheading, u"Documents Left Out"_s);
    const CheckReport check = checkDatabase(db);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    EXPECT_EQ(check.documents, 2) << "the single document is in the database";
}

// Qiv reads no ".docx": such a document goes in without a keyword, and the
// user learns it from the report and the log, never from "successfully" alone.
TEST_F(SubmitWindowTest, ADocumentWhoseTextQivCannotReadIsNamedNotReportedAsASuccess)
{
    // Added first, then the text file. Only the .docx is named in the report and in Qiv.LOG in the
    // home folder, while both are added to the database.
    const QString docx = home.writeFile(u"one/report.docx"_s, QByteArray("PK\x03\x04 word/document.xml"));
    frmSubmit *w = windows::show<frmSubmit>();
    ASSERT_TRUE(w);
    answerDialog(docx);
    ASSERT_TRUE(test::clickWidget(w->cmdAddFile));
    answerDialog(single);
    ASSERT_TRUE(test::clickWidget(w->cmdAddFile));
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 2);
    test::answerNextMessage(u"OK"_s);
    ASSERT_TRUE(test::clickWidget(w->cmdSubmit));

    const test::ShownMessage told = test::lastMessage();
    EXPECT_FALSE(told.Text.contains(u"successfully"_s)) << told.Text.toStdString();
    EXPECT_TRUE(told.Text.startsWith(u"1 of 2 documents were submitted without text."_s)) << told.Text.toStdString();
    EXPECT_TRUE(told.Text.contains(u"no text that Qiv can read"_s)) << told.Text.toStdString();
    EXPECT_TRUE(told.Text.contains(docx)) << told.Text.toStdString();
    EXPECT_FALSE(told.Text.contains(single)) << "the text document is read";
    EXPECT_EQ(told.Subheading, u"Documents Without Text"_s);
    QFile log(home.home() + u"/Qiv.LOG"_s);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(u"Document without text: "_s + docx + u": it has no text"_s));

    const CheckReport check = checkDatabase(db);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    EXPECT_EQ(check.documents, 3) << "both are in the database";
}

// A word-processor document whose converted text gives no keyword (random
// bytes become single characters and runs without a blank) goes in, but no search finds it: the
// user is told which and why, never "successfully" alone. The short text
// document beside it is read and stays unnamed.
TEST_F(SubmitWindowTest, ADocumentWhoseTextGivesNoKeywordIsNamedNotReportedAsASuccess)
{
    // The scoped service uses the fake converter for this test only. It gives back the
    // random-bytes export as the .doc's text, which yields no keyword.
    const services::Scoped<WordConverter> converter { std::make_shared<test::FakeWordConverter>(
        test::randomBytesExport()) };
    const QString noise = home.writeFile(u"one/noise.doc"_s, QByteArray("\xd0\xcf\x11\xe0 random bytes"));
    // A one-word text file is still read, so it is not named in the report.
    const QString note = home.writeFile(u"one/note.txt"_s, "Harbour");
    frmSubmit *w = windows::show<frmSubmit>();
    ASSERT_TRUE(w);
    for (const QString &path : { noise, note }) {
        answerDialog(path);
        ASSERT_TRUE(test::clickWidget(w->cmdAddFile));
    }
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 2);
    test::answerNextMessage(u"OK"_s);
    ASSERT_TRUE(test::clickWidget(w->cmdSubmit));

    const test::ShownMessage told = test::lastMessage();
    EXPECT_FALSE(told.Text.contains(u"successfully"_s)) << told.Text.toStdString();
    EXPECT_TRUE(told.Text.startsWith(u"1 of 2 documents were submitted without text."_s)) << told.Text.toStdString();
    EXPECT_TRUE(told.Text.contains(noise + u": its text gives no keyword"_s))
        << told.Text.toStdString();
    EXPECT_FALSE(told.Text.contains(note)) << "the text document is read";
    EXPECT_EQ(told.Subheading, u"Documents Without Text"_s);
    const CheckReport check = checkDatabase(db);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    EXPECT_EQ(check.documents, 3) << "both are in the database";
}

TEST_F(SubmitWindowTest, WithoutADatabaseTheWindowRefuses)
{
    // With no database path, the window does not open and a message asks for a database.
    appState().LoadedDatabasePath.clear();
    test::answerNextMessage(u"OK"_s);
    EXPECT_EQ(windows::show<frmSubmit>(), nullptr);
    EXPECT_EQ(test::lastMessage().Text, u"Please load database. "_s);
}

} // namespace
