// The creation wizard's build: from the name to the report, refusals, and a stop that leaves the old database.
#include "build_fixtures.h"
#include "building_window_support.h"

#include "building/frm_create.h"
#include "building/review_window.h"
#include "maintenance/frm_info.h"
#include "maintenance/review_window.h"
#include "controls/style_button.h"
#include "database/database_check.h"
#include "database/document_info_record.h"
#include "database/path_record.h"
#include "shell/program_log.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// Fixture with three .txt files and one .doc in the texts folder; the base fixture's *.txt pattern
// keeps the .doc out, so every build here takes three documents.
class WizardBuildTest : public test::BuildingWindowsTest {
protected:
    void SetUp() override
    {
        BuildingWindowsTest::SetUp();
        main.setObjectName(u"frmMain"_s);
        folder = makeFolder(u"texts"_s);
        home.writeFile(u"texts/markets.txt"_s,
            "Markets rose as prices of grain rose. Traders watched prices and markets all day.\r\n");
        home.writeFile(u"texts/courts.txt"_s,
            "The courts heard the case. Judges of the courts wrote about the law and the case.\r\n");
        home.writeFile(
            u"texts/harbour.txt"_s, "Ships came into the harbour. The harbour was full of ships and traders.\r\n");
        home.writeFile(u"texts/notes.doc"_s, "not taken: only text files come from the folder");
        building::documentReview() = [this] { return static_cast<DocumentReview *>(&review); };
    }

    // A wizard at step 2 with the name and the texts folder as its one entry.
    frmCreate *wizardWithDocuments(const QString &name)
    {
        // Opens the wizard, names the database and unticks opening it afterwards, then goes to
        // step 2.
        frmCreate *w = windows::show<frmCreate>();
        w->txtName->setText(name);
        w->chkOpenNow->setChecked(false);
        w->cmdNext_Click();
        // The folder entry is put straight into the list; Next is then enabled by hand, since no
        // add button was used.
        new QTreeWidgetItem(w->lstDocs, { folder + u"/*.*"_s });
        w->cmdNext->setEnabled(true);
        return w;
    }

    QString databaseDta(const QString &name) const
    {
        // DatabasesFolder already ends with a slash in the base fixture, so the name is joined
        // straight on.
        return appState().DatabasesFolder + name + u'/' + name + u".dta"_s;
    }

    static QString lastLogLine()
    {
        // A log that can't be opened gives an empty line, so the caller's comparison fails instead
        // of the test crashing.
        QFile log(programlog::logPath());
        if (!log.open(QIODevice::ReadOnly))
            return QString();
        // Trimmed first, so a final line break doesn't leave an empty last line.
        const QList<QByteArray> lines = log.readAll().trimmed().split('\n');
        return QString::fromUtf8(lines.last()).trimmed();
    }

    // Folders the builds left in the databases' folders (their temporary ones).
    QStringList leftOvers() const
    {
        // Walks the whole databases folder, hidden folders included, and keeps any folder whose
        // path contains "-building-".
        QStringList left;
        for (QDirIterator it(appState().DatabasesFolder, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                 QDirIterator::Subdirectories);
            it.hasNext();)
            if (const QString folder = it.next(); folder.contains(u"-building-"_s))
                left.append(folder);
        return left;
    }

    QWidget main;
    QString folder;
    test::ScriptedReview review;
};

TEST_F(WizardBuildTest, BuildsFromTheNameToTheReport)
{
    ReviewAnswer ok;
    ok.choice = ReviewAnswer::Choice::Ok;
    ok.classification = u"3"_s;
    // One answer, OK with classification 3, for the first review.
    review.answers = { ok };
    frmCreate *w = wizardWithDocuments(u"Law"_s);
    // At the second of three documents the build is mid-way, so this is where its state is
    // checked.
    review.onReview = [&](const ReviewRequest &request) {
        if (request.documentNumber != 2)
            return;
        EXPECT_EQ(w->CurrentStep, 3);
        // The wizard keeps its place above other windows while it builds.
        EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(w->cmdNext->isEnabled());
        EXPECT_FALSE(w->cmdBack->isEnabled());
        EXPECT_EQ(w->lblDatabasePercent->text(), u"66% completed."_s);
        saveArtifact(w, u"create_wizard_building.png"_s);
    };
    // From step 2, one Next runs steps 3 to 5 inside the call and returns at the report, step 6.
    w->cmdNext_Click();

    EXPECT_EQ(w->CurrentStep, 6);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->picStepControls[5]->isVisibleTo(w));
    EXPECT_EQ(w->cmdNext->caption(), u"Finish"_s);
    EXPECT_TRUE(w->cmdNext->isEnabled());
    EXPECT_FALSE(w->cmdBack->isEnabled());
    EXPECT_EQ(w->lblRepName->text(), u"Law"_s);
    EXPECT_EQ(w->lblRepPath->text(), appState().DatabasesFolder + u"Law/Law.wrd"_s);
    // The one entry was a folder pattern, so the report counts no single files and one folder.
    EXPECT_EQ(w->lblRepFiles->text(), u"0"_s);
    EXPECT_EQ(w->lblRepDirs->text(), u"1"_s);
    EXPECT_EQ(w->lblRepTotalDocs->text(), u"3"_s);
    EXPECT_TRUE(w->lblRepSize->text().endsWith(u" KB"_s));
    EXPECT_EQ(w->DocumentCount, 3);
    saveArtifact(w, u"create_wizard_report.png"_s);

    // Each document was reviewed once, in name order, and the first answer kept.
    ASSERT_EQ(review.requests.size(), 3);
    // In name order courts.txt comes before harbour.txt and markets.txt, so it is reviewed first.
    EXPECT_TRUE(review.requests[0].documentPath.endsWith(u"/courts.txt"_s));
    EXPECT_EQ(review.requests[0].caption, u"Document Info: "_s + folder + u"/courts.txt"_s);
    const QString dta = databaseDta(u"Law"_s);
    const CheckReport check = checkDatabase(dta);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    EXPECT_EQ(check.documents, 3);
    // The first record holds the classification of the one scripted answer.
    EXPECT_EQ(test::records<DocumentInfoRecord>(dta, Member::Dnf).first().Classification.trimmed(), u"3"_s);
    EXPECT_FALSE(test::chainOf(dta, u"harbour"_s).isEmpty());
    // The part of the last log line after its "-------" separator reports error 0 with an empty
    // description.
    EXPECT_EQ(lastLogLine().section(u"-------"_s, 1), u"Error Number: 0, Desc.: "_s.trimmed());
    EXPECT_TRUE(leftOvers().isEmpty());

    // Hidden first, so Finish can be seen to show the main window again.
    main.hide();
    w->cmdNext_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmCreate>(), nullptr);
    EXPECT_TRUE(main.isVisible());
}

TEST_F(WizardBuildTest, TheInformationWindowReviewsEachDocument)
{
    // The real review window is used here; the timer below answers it.
    building::documentReview() = maintenance::ReviewWindow;
    appState().SkipAllInfo = false;
    // OK with "Secret" for the first document, Skip All on the second.
    QStringList captions;
    // Polls every 5 ms for a visible, still unanswered review window; it fires while the wizard's
    // build waits in its event loop.
    QTimer answerer;
    answerer.setInterval(5);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        frmInfo *info = windows::find<frmInfo>();
        if (!info || !info->isVisible() || info->answer())
            return;
        captions.append(info->windowTitle());
        // OK with Secret on the first review, Skip All on the second, so the third document is
        // never shown.
        if (captions.size() == 1) {
            info->cmbClassification->setCurrentText(u"Secret"_s);
            info->cmdOK_Click();
        } else {
            info->cmdSkipAll_Click();
        }
    });
    answerer.start();
    frmCreate *w = wizardWithDocuments(u"Law"_s);
    w->cmdNext_Click();
    answerer.stop();
    EXPECT_EQ(w->CurrentStep, 6);
    EXPECT_EQ(captions,
        QStringList(
            { u"Document Info: "_s + folder + u"/courts.txt"_s, u"Document Info: "_s + folder + u"/harbour.txt"_s }));
    const QList<DocumentInfoRecord> infos = test::records<DocumentInfoRecord>(databaseDta(u"Law"_s), Member::Dnf);
    ASSERT_EQ(infos.size(), 3);
    // The Secret chosen above is stored as 3; the second document, skipped, holds 1.
    EXPECT_EQ(infos[0].Classification.trimmed(), u"3"_s);
    EXPECT_EQ(infos[1].Classification.trimmed(), u"1"_s);
    EXPECT_EQ(infos[2].DocumentNumber, 3) << "Skip All: the builder writes the rest itself";
    EXPECT_TRUE(checkDatabase(databaseDta(u"Law"_s)).isSound());
}

// The wizard stays on top of the other windows while it builds; the review
// window its build waits on is owned by it, which keeps it above the wizard
// (the window manager stacks an owned window over its owner), also after a
// click on the wizard.
TEST_F(WizardBuildTest, TheReviewWindowStaysAboveTheWizardItsBuildWaitsOn)
{
    building::documentReview() = maintenance::ReviewWindow;
    appState().SkipAllInfo = false;
    frmCreate *w = wizardWithDocuments(u"Law"_s);
    // Owned means all three: the wizard is its parent, it is a window of its own, and its native
    // window's transient parent is the wizard's.
    const auto ownedByWizard = [w](const frmInfo *info) {
        return info->parentWidget() == w && info->isWindow() && info->windowHandle()
            && info->windowHandle()->transientParent() == w->windowHandle();
    };
    int reviews = 0;
    bool owned = false, ownedAfterClick = false, shownAfterClick = false, onTop = false;
    QTimer answerer;
    answerer.setInterval(5);
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        frmInfo *info = windows::find<frmInfo>();
        if (!info || !info->isVisible() || info->answer())
            return;
        // Checks and the click on the wizard happen only at the first review; Skip All then ends
        // the reviews, so reviews must stay 1.
        if (++reviews == 1) {
            owned = ownedByWizard(info);
            onTop = info->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            // The user clicks on the wizard, beside its buttons.
            test::clickWidget(w->lblDatabasePercent);
            shownAfterClick = info->isVisible();
            ownedAfterClick = ownedByWizard(info);
        }
        test::clickWidget(info->cmdSkipAll);
    });
    answerer.start();
    ASSERT_TRUE(test::clickWidget(w->cmdNext));
    answerer.stop();
    EXPECT_EQ(reviews, 1);
    EXPECT_TRUE(owned);
    EXPECT_TRUE(onTop);
    EXPECT_TRUE(shownAfterClick);
    EXPECT_TRUE(ownedAfterClick);
    EXPECT_EQ(w->CurrentStep, 6);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

TEST_F(WizardBuildTest, StopOrCloseInTheMiddleLeavesTheOldDatabase)
{
    // Once with Stop and once with the close box, each over a freshly written old Law database.
    for (const bool byCloseBox : { false, true }) {
        SCOPED_TRACE(byCloseBox ? "close box" : "Stop");
        appState().SkipAllInfo = false;
        test::TestDatabase old;
        old.documents = { { u"/old/one.txt"_s, { { u"ledger"_s, 2 } } } };
        const QString dta = test::writeDatabase(appState().DatabasesFolder, u"Law"_s, old);
        // Every member's bytes are kept, so the checks after the stop can show that none of them
        // changed.
        QMap<Member, QByteArray> before;
        for (Member m : dbfiles::kAllMembers)
            before[m] = test::memberBytes(dta, m);

        frmCreate *w = wizardWithDocuments(u"Law"_s);
        review.requests.clear();
        bool stayedDuringBuild = false;
        review.onReview = [&](const ReviewRequest &request) {
            if (request.documentNumber != 2)
                return;
            if (byCloseBox)
                w->close();
            else
                w->cmdStop->Click();
            stayedDuringBuild = w->isVisible() && windows::find<frmCreate>() == w;
        };
        // Queued in the order they are asked: the overwrite question, then the stop notice.
        test::answerNextMessage(u"Yes"_s); // overwrite the old database
        test::answerNextMessage(u"OK"_s); // the stop notice
        w->cmdNext_Click();
        EXPECT_TRUE(stayedDuringBuild) << "the window waits for the build to unwind";
        EXPECT_EQ(review.requests.size(), 2) << "the third document is never started";
        EXPECT_EQ(test::lastMessage().Subheading, u"Database Creation Stopped."_s);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(windows::find<frmCreate>(), nullptr);
        // Byte for byte, the old database survives the stopped build.
        for (Member m : dbfiles::kAllMembers)
            EXPECT_EQ(test::memberBytes(dta, m), before[m]) << dbfiles::canonicalExtension(m).toStdString();
        EXPECT_TRUE(leftOvers().isEmpty());
        EXPECT_TRUE(lastLogLine().endsWith(u"Create Operation Stopped."_s));
        review.onReview = nullptr;
    }
}

// Deleted with its owner while a document is reviewed, the wizard's build
// stops as a closed wizard's does, and nothing of the window is touched.
TEST_F(WizardBuildTest, AWizardGoneDuringTheBuildStopsIt)
{
    appState().SkipAllInfo = false;
    // A QPointer, so the test can see the deletion and the callback never deletes twice.
    QPointer<frmCreate> w = wizardWithDocuments(u"Law"_s);
    review.onReview = [&](const ReviewRequest &request) {
        if (request.documentNumber == 2 && w)
            delete w.data();
    };
    test::answerNextMessage(u"OK"_s); // the stop notice
    ASSERT_TRUE(test::clickWidget(w->cmdNext));
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(windows::find<frmCreate>(), nullptr);
    EXPECT_EQ(review.requests.size(), 2) << "the third document is never started";
    EXPECT_EQ(test::lastMessage().Subheading, u"Database Creation Stopped."_s);
    EXPECT_FALSE(QFileInfo::exists(databaseDta(u"Law"_s)));
    EXPECT_TRUE(leftOvers().isEmpty());
}

TEST_F(WizardBuildTest, TheOpenDatabaseIsRefusedAndARenamedBuildTakesEachDocumentOnce)
{
    // The loaded database is Law; the wizard's name is "law", so this refusal ignores case.
    appState().LoadedDatabasePath = databaseDta(u"Law"_s);
    appState().SkipAllInfo = true;
    frmCreate *w = wizardWithDocuments(u"law"_s);
    test::answerNextMessage(u"OK"_s);
    w->cmdNext_Click();
    EXPECT_EQ(test::lastMessage().Text, u"Database in-use, can't overwrite. Please close database first."_s);
    EXPECT_EQ(w->CurrentStep, 1);
    // After the refusal the name is cleared and Next is disabled until a new one is typed.
    EXPECT_EQ(w->txtName->text(), QString());
    EXPECT_FALSE(w->cmdNext->isEnabled());
    EXPECT_FALSE(QFileInfo::exists(databaseDta(u"law"_s)));

    w->txtName->setText(u"Courts"_s);
    // The first Next returns to step 2 with the folder entry still listed; the second builds.
    w->cmdNext_Click();
    w->cmdNext_Click();
    EXPECT_EQ(w->CurrentStep, 6);
    EXPECT_EQ(w->lblRepTotalDocs->text(), u"3"_s);
    EXPECT_EQ(w->lblRepDirs->text(), u"1"_s);
    EXPECT_EQ(checkDatabase(databaseDta(u"Courts"_s)).documents, 3);
}

TEST_F(WizardBuildTest, RefusalsGoBackToTheStepThatCanMendThem)
{
    appState().SkipAllInfo = true;
    // Each case gives the wizard a name and a file pattern, the message answers it needs, the
    // message it must show (empty means unchecked) and the step it must return to.
    struct Case {
        const char *name;
        QString databaseName;
        QString patterns;
        QStringList answers;
        QString message;
        int step;
    };
    const QList<Case> cases {
        { "no documents", u"Law"_s, u"*.wav"_s, { u"OK"_s }, u"There are no documents in the folder. "_s, 2 },
        { "a path for a name", u"a/b"_s, u"*.txt"_s, { u"OK"_s }, QString(), 1 },
        { "overwrite declined", u"Old"_s, u"*.txt"_s, { u"No"_s }, u"Database already exist, overwrite?"_s, 1 },
    };
    // An existing Old database, so the third case is asked whether to overwrite it.
    test::writeDatabase(appState().DatabasesFolder, u"Old"_s, { { { u"/x.txt"_s, { { u"x"_s, 1 } } } } });
    for (const Case &c : cases) {
        appState().FilePatterns = c.patterns;
        frmCreate *w = wizardWithDocuments(c.databaseName);
        for (const QString &answer : c.answers)
            test::answerNextMessage(answer);
        w->cmdNext_Click();
        if (!c.message.isEmpty())
            EXPECT_EQ(test::lastMessage().Text, c.message) << c.name;
        EXPECT_EQ(w->CurrentStep, c.step) << c.name;
        EXPECT_TRUE(w->cmdClose->isEnabled());
        // Each wizard is unloaded, so the next case opens a fresh one.
        windows::unload(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Declining the overwrite keeps Old's single path record.
    EXPECT_EQ(test::records<PathRecord>(databaseDta(u"Old"_s), Member::Pth).size(), 1) << "the declined one is kept";
}

TEST_F(WizardBuildTest, APersonGoesThroughTheSixStepsWithTheMouseAndKeys)
{
    ReviewAnswer ok;
    ok.choice = ReviewAnswer::Choice::Ok;
    review.answers = { ok };
    main.hide();
    frmCreate *w = windows::show<frmCreate>();
    ASSERT_NE(w, nullptr);

    // Step 1: the name, and the label that unticks opening afterwards.
    EXPECT_FALSE(w->cmdNext->isEnabled());
    test::typeText(w->txtName, u"Deeds"_s);
    // Typing the name fills the shown data path under the default folder.
    EXPECT_EQ(w->txtDataPath->text(), u"[Default Database Folder]/Deeds"_s);
    ASSERT_TRUE(test::clickWidget(w->lblOpenAfter));
    EXPECT_FALSE(w->chkOpenNow->isChecked());
    ASSERT_TRUE(test::clickWidget(w->cmdNext));
    ASSERT_EQ(w->CurrentStep, 2);

    // Back and forth keeps what was typed.
    ASSERT_TRUE(test::clickWidget(w->cmdBack));
    EXPECT_EQ(w->CurrentStep, 1);
    EXPECT_EQ(w->txtName->text(), u"Deeds"_s);
    ASSERT_TRUE(test::clickWidget(w->cmdNext));
    ASSERT_EQ(w->CurrentStep, 2);

    // Step 2: two files through the file dialog, one removed again.
    EXPECT_FALSE(w->cmdNext->isEnabled());
    // Each click of the add button takes the next queued dialog answer, one file each time.
    for (const QString name : { u"markets.txt"_s, u"courts.txt"_s, u"harbour.txt"_s }) {
        answerDialog(folder + u'/' + name);
        ASSERT_TRUE(test::clickWidget(w->cmdAddFile));
    }
    ASSERT_EQ(w->lstDocs->topLevelItemCount(), 3);
    // Row 1 is courts.txt, the second file added, which cmdRemove then takes out.
    ASSERT_TRUE(test::clickItem(w->lstDocs, w->lstDocs->model()->index(1, 0)));
    ASSERT_TRUE(test::clickWidget(w->cmdRemove));
    EXPECT_EQ(w->documentEntries(), (QStringList { folder + u"/markets.txt"_s, folder + u"/harbour.txt"_s }));

    // Create: steps 3 to 5 run inside the click and the report follows.
    ASSERT_TRUE(test::clickWidget(w->cmdNext));
    ASSERT_TRUE(test::waitUntil([w] { return w->CurrentStep == 6; }));
    EXPECT_TRUE(w->picStepControls[5]->isVisibleTo(w));
    EXPECT_EQ(w->lblRepName->text(), u"Deeds"_s);
    // Two single files and no folder entry, so both counts read 2.
    EXPECT_EQ(w->lblRepFiles->text(), u"2"_s);
    EXPECT_EQ(w->lblRepTotalDocs->text(), u"2"_s);
    EXPECT_EQ(review.requests.size(), 2);
    const CheckReport check = checkDatabase(databaseDta(u"Deeds"_s));
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    EXPECT_EQ(check.documents, 2);

    // Finish closes the wizard and brings the main window back.
    ASSERT_TRUE(test::clickWidget(w->cmdNext));
    EXPECT_TRUE(test::waitUntil([] { return windows::find<frmCreate>() == nullptr; }));
    EXPECT_TRUE(main.isVisible());
}

} // namespace
