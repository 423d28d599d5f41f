// The document review window and the add-source dialog, driven through their controls.
#include "maintenance/frm_add_source.h"
#include "maintenance/frm_info.h"
#include "maintenance/review_window.h"

#include "controls/style_button.h"
#include "database/app_state.h"
#include "database/add_document.h"
#include "database/database_info.h"
#include "platform/vb.h"
#include "shell/dialog_wait.h"
#include "shell/window_registry.h"
#include "support/message_answers.h"
#include "support/test_database.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimer>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;
using test::answerNextMessage;
using test::click;
using test::lastMessage;

namespace {

// Each test gets a database of three documents and two categories and two sources, but no
// information records, plus the current document's keywords, counts and dates in the application
// state.
struct ReviewWindowTest : test::MaintenanceWindowTest {
    void SetUp() override
    {
        MaintenanceWindowTest::SetUp();
        test::TestDatabase building;
        building.documents
            = { { .path = u"/docs/a.txt"_s }, { .path = u"/docs/b.txt"_s }, { .path = u"/docs/c.txt"_s } };
        building.categories = { u"Market"_s, u"Report"_s };
        building.sources = { u"Reuters"_s, u"AP"_s };
        // No Dnf records are written, so a test can show that the window itself writes none.
        building.writeInfo = false;
        db = test::writeDatabase(home.path(), u"Build"_s, building);
        AppState &state = appState();
        state.CreatePath = db;
        state.CurrentDocKeywords = u"market|report|"_s;
        state.CurrentDocKeywordCounts = u"3|1|"_s;
        // Pipe-separated lists: one count for each keyword.
        state.CurrentDocDates = u"1/1/2004|"_s;
    }

    // The window as a review shows it, filled at once rather than a second later.
    frmInfo *review()
    {
        // Cleared so that a test can tell whether this window answered.
        answered.reset();
        frmInfo *info = windows::show<frmInfo>();
        QObject::connect(info, &frmInfo::Answered, info, [this](const ReviewAnswer &a) { answered = a; });
        // Reset so that an answer is seen to set it.
        appState().InfoDone = false;
        info->Timer1_Timer();
        return info;
    }

    QString db;
    std::optional<ReviewAnswer> answered;
};

TEST_F(ReviewWindowTest, OkAnswersWithTheChoices)
{
    frmInfo *info = review();
    EXPECT_EQ(info->windowTitle(), u"Document Info"_s);
    EXPECT_EQ(info->cmdSkipAll->caption(), u"Skip All"_s);
    EXPECT_EQ(info->chkToday->text(), u"Use Today As Date Arrived"_s);
    // Two sources are listed and none is chosen.
    EXPECT_EQ(info->sources.combo->count(), 2);
    EXPECT_EQ(info->sources.combo->currentIndex(), -1); // nothing chosen yet
    // The ids list runs alongside the combo box: entry 1 carries id 2.
    EXPECT_EQ(info->categories.ids->item(1)->text(), u"2"_s);
    EXPECT_EQ(info->cmbClassification->currentText(), u"Unclassified"_s);
    EXPECT_EQ(info->DTPicker1->value(), 38198); // 30 July 2004 until set
    EXPECT_TRUE(info->windowFlags() & Qt::WindowStaysOnTopHint);
    test::saveScreenshot(info, u"frmInfo"_s);

    // Source entry 1 is id 2, category entry 0 is id 1, and classification entry 2 is code 3.
    info->sources.combo->setCurrentIndex(1);
    info->categories.combo->setCurrentIndex(0);
    info->cmbClassification->setCurrentIndex(2);
    info->DTPicker1->setValue(38000.5);
    click(info->cmdOK);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->choice, ReviewAnswer::Choice::Ok);
    EXPECT_EQ(answered->sourceId, 2);
    EXPECT_EQ(answered->categoryId, 1);
    EXPECT_EQ(answered->classification, u"3"_s);
    EXPECT_EQ(answered->documentDate, 38000.5);
    EXPECT_TRUE(appState().InfoDone);
    EXPECT_FALSE(appState().SkipAllInfo);
    // Answering closes the window and drops it from the registry.
    EXPECT_EQ(windows::find<frmInfo>(), nullptr);
    EXPECT_TRUE(test::memberBytes(db, Member::Dnf).isEmpty()); // the builder writes the record

    // With no source and no category chosen, OK gives 0 for both.
    click(review()->cmdOK);
    // With nothing picked, the answer holds 0 for both ids and the picker's default date.
    EXPECT_EQ(answered->sourceId, 0);
    EXPECT_EQ(answered->categoryId, 0);
    EXPECT_EQ(answered->documentDate, 38198);
}

TEST_F(ReviewWindowTest, SkipTheCloseBoxAndEscapeAnswerSkipAndEndTheBuildersWait)
{
    enum How { SkipButton, CloseBox, EscapeKey };
    // Each of the three ways of leaving must give Skip.
    for (const How how : { SkipButton, CloseBox, EscapeKey }) {
        SCOPED_TRACE(int(how));
        // reviewDocument does not return until it gets an answer, so the action is registered to
        // run once the window is shown.
        test::whenShown<frmInfo>([how](frmInfo *info) {
            if (how == SkipButton)
                click(info->cmdSkip);
            else if (how == CloseBox)
                info->close();
            else
                QTest::keyClick(info, Qt::Key_Escape);
        });
        // Document 3 of the database, with its path and the title to show.
        const ReviewAnswer answer
            = maintenance::ReviewWindow()->reviewDocument({ db, 3, u"/docs/c.txt"_s, u"Document Info: /docs/c.txt"_s });
        EXPECT_EQ(answer.choice, ReviewAnswer::Choice::Skip);
        EXPECT_TRUE(appState().InfoDone);
        EXPECT_FALSE(appState().SkipAllInfo);
        const frmInfo *left = windows::find<frmInfo>(); // forgotten once events run
        EXPECT_TRUE(!left || !left->isVisible());
        // Runs deferred deletions so that the next round starts with no window left over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ReviewWindowTest, SkipAllAnswersOnceAndAnUnknownClassificationKeepsWaiting)
{
    frmInfo *info = review();
    // With no classification chosen, OK cannot map to a code.
    info->cmbClassification->setCurrentIndex(-1);
    // The next message box is answered in advance so the click does not block.
    answerNextMessage(u"OK"_s);
    click(info->cmdOK);
    EXPECT_EQ(lastMessage().Text, u"Unknown type of classification, Cancling operation."_s);
    // The box carries the heading Add Source even in the review window.
    EXPECT_EQ(lastMessage().Heading, u"Add Source"_s);
    EXPECT_FALSE(answered);
    EXPECT_FALSE(appState().InfoDone);
    // No answer is given and the window stays open, waiting.
    EXPECT_EQ(windows::find<frmInfo>(), info);

    click(info->cmdSkipAll);
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->choice, ReviewAnswer::Choice::SkipAll);
    EXPECT_TRUE(appState().SkipAllInfo);
    EXPECT_TRUE(appState().InfoDone);
    EXPECT_EQ(windows::find<frmInfo>(), nullptr);
}

TEST_F(ReviewWindowTest, AddedDocumentsGetTheirRecordsAtTheirOwnNumbers)
{
    // Two documents with their records already; each add is the next number.
    test::TestDatabase two;
    // Two documents with their information records already written, because writeInfo keeps its
    // default.
    two.documents = { { .path = u"/docs/a.txt"_s }, { .path = u"/docs/b.txt"_s } };
    two.categories = { u"Market"_s, u"Report"_s };
    two.sources = { u"Reuters"_s };
    const QString target = test::writeDatabase(home.path(), u"Two"_s, two);
    // The text repeats market and report, so that report ends up among the keywords.
    const QString document = home.writeFile(
        u"docs/market.txt"_s, "Market report: market prices rose as market traders read the report on market prices. ");
    const QByteArray firstTwo = test::memberBytes(target, Member::Dnf);

    // The window is shown by the add rather than by review(), so the handler fills the pickers
    // itself before choosing category id 2, source id 1, classification code 4 and day 38000.
    test::whenShown<frmInfo>([document](frmInfo *info) {
        EXPECT_EQ(info->windowTitle(), u"Document Info: "_s + document);
        info->Timer1_Timer();
        info->categories.combo->setCurrentIndex(1);
        info->sources.combo->setCurrentIndex(0);
        info->cmbClassification->setCurrentIndex(3);
        info->DTPicker1->setValue(38000);
        click(info->cmdOK);
    });
    const Status added
        = mainMdl::AddDocumentToDatabase(target, document, false, appState(), maintenance::ReviewWindow());
    ASSERT_TRUE(added.isOk()) << added.message().toStdString();
    // The added document is number 3, and its record sits at slot 3.
    auto record = DatabaseInfo::ReadDocumentInfo(target, 3).value();
    EXPECT_EQ(record.DocumentNumber, 3);
    EXPECT_EQ(record.CategoryId, 2);
    EXPECT_EQ(record.SourceId, 1);
    EXPECT_EQ(vb::Trim(record.Classification), u"4"_s);
    EXPECT_EQ(record.DocumentDate, 38000);
    EXPECT_TRUE(vb::Trim(record.Keywords).contains(u"|report|"_s)) << vb::Trim(record.Keywords).toStdString();
    EXPECT_FALSE(vb::Trim(record.KeywordCounts).isEmpty());
    // The first two records are untouched.
    EXPECT_EQ(test::memberBytes(target, Member::Dnf).left(2 * 1286), firstTwo);

    // Skip All: this document gets the default record and the next shows no window.
    test::whenShown<frmInfo>([](frmInfo *info) { click(info->cmdSkipAll); });
    // Skip All on document 4 gives it the default record.
    ASSERT_TRUE(mainMdl::AddDocumentToDatabase(target, document, false, appState(), maintenance::ReviewWindow()));
    EXPECT_TRUE(appState().SkipAllInfo);
    // With SkipAllInfo set, document 5 is added with no window shown.
    ASSERT_TRUE(mainMdl::AddDocumentToDatabase(target, document, false, appState(), maintenance::ReviewWindow()));
    // Both skipped documents get classification 1 and category 0.
    for (qint64 n : { 4, 5 }) {
        record = DatabaseInfo::ReadDocumentInfo(target, double(n)).value();
        EXPECT_EQ(record.DocumentNumber, n);
        EXPECT_EQ(vb::Trim(record.Classification), u"1"_s);
        EXPECT_EQ(record.CategoryId, 0);
    }
    // One 1286-byte record for each of the five documents.
    EXPECT_EQ(test::memberBytes(target, Member::Dnf).size(), 5 * 1286);
}

TEST_F(ReviewWindowTest, AddedCategoryIsListedAtOnceAndCancelAddsNothing)
{
    frmInfo *info = review();
    // The input box is answered with leading spaces.
    test::answerNextInputBox(u"  Travel"_s);
    answerNextMessage(u"OK"_s);
    click(info->cmdAddCat);
    EXPECT_EQ(lastMessage().Text, u"Category added successfully."_s);
    // The picker lists the trimmed name at entry 2, with id 3.
    EXPECT_EQ(info->categories.combo->itemText(2), u"Travel"_s);
    EXPECT_EQ(info->categories.ids->item(2)->text(), u"3"_s);
    // The third category record stores the name as typed, spaces included.
    EXPECT_EQ(test::memberBytes(db, Member::Dtg).mid(2 * 68 + 8, 8), "  Travel");

    const int shown = test::messagesShown();
    // A cancelled input box and an all-blank answer are each tried once.
    for (const std::optional<QString> &answer : { std::optional<QString>(), std::optional<QString>(u"   "_s) }) {
        test::answerNextInputBox(answer);
        click(info->cmdAddCat);
    }
    // Neither one shows a message.
    EXPECT_EQ(test::messagesShown(), shown);
    // Still three 68-byte category records.
    EXPECT_EQ(test::memberBytes(db, Member::Dtg).size(), 3 * 68);
}

TEST_F(ReviewWindowTest, AddSourceFillsTheReviewPickerAndRefusesRepeatsAndUnknownClassifications)
{
    frmInfo *info = review();
    click(info->cmdAdd);
    // The dialog records that the review window opened it.
    EXPECT_EQ(appState().AddSourceCaller, 1);
    auto *dialog = windows::find<frmAddSource>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), u"Add Source"_s);
    EXPECT_EQ(dialog->cmbClassification->currentIndex(), -1); // nothing preselected
    // Entry 3 is the Source set's word for code 4.
    EXPECT_EQ(dialog->cmbClassification->itemText(3), u"Very Secret"_s);
    test::saveScreenshot(dialog, u"frmAddSource"_s);

    dialog->txtName->setText(u"Wire"_s);
    answerNextMessage(u"OK"_s);
    // A name with no classification chosen is refused.
    click(dialog->cmdAdd);
    EXPECT_EQ(lastMessage().Text, u"Unknown type of classification, Cancling operation."_s);

    // The name is trimmed before it is compared, so it matches the stored Reuters.
    dialog->txtName->setText(u" Reuters "_s);
    dialog->cmbClassification->setCurrentIndex(3);
    answerNextMessage(u"OK"_s);
    click(dialog->cmdAdd);
    EXPECT_EQ(lastMessage().Text, u"Source already exist, Cancling operation. "_s);
    // A refused add leaves the dialog open.
    EXPECT_EQ(windows::find<frmAddSource>(), dialog);
    EXPECT_EQ(dialog->txtName->text(), u" Reuters "_s); // keeps its contents

    dialog->txtName->setText(u"Wire"_s);
    answerNextMessage(u"OK"_s);
    click(dialog->cmdAdd);
    EXPECT_EQ(lastMessage().Text, u"Source added successfully."_s);
    EXPECT_EQ(windows::find<frmAddSource>(), nullptr);
    // The review picker gets the new source at entry 2, with id 3.
    EXPECT_EQ(info->sources.combo->itemText(2), u"Wire"_s);
    EXPECT_EQ(info->sources.ids->item(2)->text(), u"3"_s);
    // The third source record, at byte 68, holds code 4 for the Very Secret choice.
    EXPECT_EQ(test::memberBytes(db, Member::Rcs).mid(2 * 92 + 68, 1), "4");

    // Closing the review closes a dialog still open.
    click(info->cmdAdd);
    ASSERT_NE(windows::find<frmAddSource>(), nullptr);
    // Skip closes the review, and the open dialog closes with it.
    click(info->cmdSkip);
    EXPECT_EQ(windows::find<frmAddSource>(), nullptr);
}

TEST_F(ReviewWindowTest, KeysInThePickersOnlyMoveTheFocus)
{
    frmInfo *info = review();
    info->activateWindow();
    // Focus moves only within the active window, so the test waits for it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(info));
    info->categories.combo->setCurrentIndex(0);
    for (QWidget *picker : { static_cast<QWidget *>(info->categories.combo),
             static_cast<QWidget *>(info->cmbClassification), static_cast<QWidget *>(info->DTPicker1) }) {
        picker->setFocus();
        // Down and then R are pressed in each picker in turn.
        QTest::keyClick(picker, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
        // Each picker passes the focus on to Text1 instead of taking the keys.
        EXPECT_EQ(QApplication::focusWidget(), info->Text1) << picker->objectName().toStdString();
    }
    // None of the keys changed a value: category entry 0, classification entry 0 and the default
    // date are all unchanged.
    EXPECT_EQ(info->categories.combo->currentIndex(), 0);
    EXPECT_EQ(info->cmbClassification->currentIndex(), 0);
    EXPECT_EQ(info->DTPicker1->value(), 38198);
}

} // namespace
