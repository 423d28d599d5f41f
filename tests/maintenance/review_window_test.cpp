// The document review window and the add-source dialog, driven through their controls.
#include "maintenance/frm_add_source.h"
#include "maintenance/frm_info.h"

#include "controls/style_button.h"
#include "database/app_state.h"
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

struct ReviewWindowTest : test::MaintenanceWindowTest {
    void SetUp() override
    {
        MaintenanceWindowTest::SetUp();
        test::TestDatabase building;
        building.documents
            = { { .path = u"/docs/a.txt"_s }, { .path = u"/docs/b.txt"_s }, { .path = u"/docs/c.txt"_s } };
        building.categories = { u"Market"_s, u"Report"_s };
        building.sources = { u"Reuters"_s, u"AP"_s };
        building.writeInfo = false;
        db = test::writeDatabase(home.path(), u"Build"_s, building);
        AppState &state = appState();
        state.CreatePath = db;
        state.CurrentDocKeywords = u"market|report|"_s;
        state.CurrentDocKeywordCounts = u"3|1|"_s;
        state.CurrentDocDates = u"1/1/2004|"_s;
    }

    // What a builder does for document n.
    frmInfo *review(qint64 n)
    {
        frmInfo *info = windows::show<frmInfo>();
        info->ReviewDocument(n, u"/docs/c.txt"_s);
        appState().InfoDone = false;
        info->Timer1_Timer(); // the one-second fill, at once
        return info;
    }

    QString db;
};

TEST_F(ReviewWindowTest, OkWritesTheChoicesAtTheDocumentsNumber)
{
    frmInfo *info = review(3);
    EXPECT_EQ(info->windowTitle(), u"Document Info: /docs/c.txt"_s);
    EXPECT_EQ(info->cmdSkipAll->caption(), u"Skip All"_s);
    EXPECT_EQ(info->chkToday->text(), u"Use Today As Date Arrived"_s);
    EXPECT_EQ(info->sources.combo->count(), 2);
    EXPECT_EQ(info->sources.combo->currentIndex(), -1); // nothing chosen yet
    EXPECT_EQ(info->categories.ids->item(1)->text(), u"2"_s);
    EXPECT_EQ(info->cmbClassification->currentText(), u"Unclassified"_s);
    EXPECT_EQ(info->DTPicker1->value(), 38198); // 30 July 2004 until set
    EXPECT_TRUE(info->windowFlags() & Qt::WindowStaysOnTopHint);
    test::saveScreenshot(info, u"frmInfo"_s);

    info->sources.combo->setCurrentIndex(1);
    info->categories.combo->setCurrentIndex(0);
    info->cmbClassification->setCurrentIndex(2);
    info->DTPicker1->setValue(38000.5);
    click(info->cmdOK);

    EXPECT_TRUE(appState().InfoDone);
    EXPECT_FALSE(appState().SkipAllInfo);
    EXPECT_EQ(windows::find<frmInfo>(), nullptr);
    // Records 1 and 2 belong to the documents before it, whatever they got.
    EXPECT_EQ(test::memberBytes(db, Member::Dnf).size(), 3 * 1286);
    const auto record = DatabaseInfo::ReadDocumentInfo(db, 3).value();
    EXPECT_EQ(record.DocumentNumber, 3);
    EXPECT_EQ(record.SourceId, 2);
    EXPECT_EQ(record.CategoryId, 1);
    EXPECT_EQ(record.DocumentDate, 38000.5);
    EXPECT_EQ(vb::Trim(record.Classification), u"3"_s);
    EXPECT_EQ(vb::Trim(record.KeywordCounts), u"3|1|"_s);
    EXPECT_EQ(vb::Trim(record.Dates), u"1/1/2004|"_s);

    // With no source and no category chosen, OK stores 0 for both.
    click(review(1)->cmdOK);
    EXPECT_EQ(DatabaseInfo::GetDocSourceId(db, 1), 0);
    EXPECT_EQ(DatabaseInfo::GetDocCategoryId(db, 1), 0);
    EXPECT_EQ(DatabaseInfo::GetDocDate(db, 1), 38198);
}

TEST_F(ReviewWindowTest, SkipAndTheCloseBoxWriteTheDefaultRecordAndEndTheWait)
{
    enum How { SkipButton, CloseBox, EscapeKey };
    struct Case {
        How how;
        bool today;
    };
    for (const Case c : { Case { SkipButton, false }, Case { SkipButton, true }, Case { CloseBox, false },
             Case { CloseBox, true }, Case { EscapeKey, false } }) {
        SCOPED_TRACE(int(c.how));
        appState().UseTodayDate = c.today;
        frmInfo *info = review(1);
        EXPECT_EQ(info->chkToday->isChecked(), c.today);
        const double before = vb::Now();
        // The builder waits in a local loop; the answer comes from the window.
        QTimer::singleShot(0, info, [info, c] {
            if (c.how == SkipButton)
                click(info->cmdSkip);
            else if (c.how == CloseBox)
                info->close();
            else
                QTest::keyClick(info, Qt::Key_Escape);
        });
        EXPECT_TRUE(windows::waitUntil([] { return appState().InfoDone; }, info));
        EXPECT_FALSE(appState().SkipAllInfo);

        const auto record = DatabaseInfo::ReadDocumentInfo(db, 1).value();
        EXPECT_EQ(record.DocumentNumber, 1);
        EXPECT_EQ(vb::Trim(record.Classification), u"1"_s);
        EXPECT_EQ(vb::Trim(record.Keywords), u"market|report|"_s);
        EXPECT_EQ(record.KeywordCounts, QString(300, QChar(0)));
        EXPECT_EQ(record.Dates, QString(130, QChar(0)));
        EXPECT_EQ(record.SourceId, 0);
        if (c.today)
            EXPECT_GE(record.DocumentDate, before - 1.0 / 86400);
        else
            EXPECT_EQ(record.DocumentDate, 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ReviewWindowTest, SkipAllWritesNothingAndAnUnknownClassificationKeepsWaiting)
{
    frmInfo *info = review(2);
    info->cmbClassification->setCurrentIndex(-1);
    answerNextMessage(u"OK"_s);
    click(info->cmdOK);
    EXPECT_EQ(lastMessage().Text, u"Unknown type of classification, Cancling operation."_s);
    EXPECT_EQ(lastMessage().Heading, u"Add Source"_s);
    EXPECT_FALSE(appState().InfoDone);
    EXPECT_EQ(windows::find<frmInfo>(), info);

    click(info->cmdSkipAll);
    EXPECT_TRUE(appState().SkipAllInfo);
    EXPECT_TRUE(appState().InfoDone);
    EXPECT_EQ(windows::find<frmInfo>(), nullptr);
    EXPECT_TRUE(test::memberBytes(db, Member::Dnf).isEmpty());
}

TEST_F(ReviewWindowTest, AddedCategoryIsListedAtOnceAndCancelAddsNothing)
{
    frmInfo *info = review(1);
    test::answerNextInputBox(u"  Travel"_s);
    answerNextMessage(u"OK"_s);
    click(info->cmdAddCat);
    EXPECT_EQ(lastMessage().Text, u"Category added successfully."_s);
    EXPECT_EQ(info->categories.combo->itemText(2), u"Travel"_s);
    EXPECT_EQ(info->categories.ids->item(2)->text(), u"3"_s);
    EXPECT_EQ(test::memberBytes(db, Member::Dtg).mid(2 * 68 + 8, 8), "  Travel");

    const int shown = test::messagesShown();
    for (const std::optional<QString> &answer : { std::optional<QString>(), std::optional<QString>(u"   "_s) }) {
        test::answerNextInputBox(answer);
        click(info->cmdAddCat);
    }
    EXPECT_EQ(test::messagesShown(), shown);
    EXPECT_EQ(test::memberBytes(db, Member::Dtg).size(), 3 * 68);
}

TEST_F(ReviewWindowTest, AddSourceFillsTheReviewPickerAndRefusesRepeatsAndUnknownClassifications)
{
    frmInfo *info = review(1);
    click(info->cmdAdd);
    EXPECT_EQ(appState().AddSourceCaller, 1);
    auto *dialog = windows::find<frmAddSource>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), u"Add Source"_s);
    EXPECT_EQ(dialog->cmbClassification->currentIndex(), -1); // nothing preselected
    EXPECT_EQ(dialog->cmbClassification->itemText(3), u"Very Secret"_s);
    test::saveScreenshot(dialog, u"frmAddSource"_s);

    dialog->txtName->setText(u"Wire"_s);
    answerNextMessage(u"OK"_s);
    click(dialog->cmdAdd);
    EXPECT_EQ(lastMessage().Text, u"Unknown type of classification, Cancling operation."_s);

    dialog->txtName->setText(u" Reuters "_s);
    dialog->cmbClassification->setCurrentIndex(3);
    answerNextMessage(u"OK"_s);
    click(dialog->cmdAdd);
    EXPECT_EQ(lastMessage().Text, u"Source already exist, Cancling operation. "_s);
    EXPECT_EQ(windows::find<frmAddSource>(), dialog);
    EXPECT_EQ(dialog->txtName->text(), u" Reuters "_s); // keeps its contents

    dialog->txtName->setText(u"Wire"_s);
    answerNextMessage(u"OK"_s);
    click(dialog->cmdAdd);
    EXPECT_EQ(lastMessage().Text, u"Source added successfully."_s);
    EXPECT_EQ(windows::find<frmAddSource>(), nullptr);
    EXPECT_EQ(info->sources.combo->itemText(2), u"Wire"_s);
    EXPECT_EQ(info->sources.ids->item(2)->text(), u"3"_s);
    EXPECT_EQ(test::memberBytes(db, Member::Rcs).mid(2 * 92 + 68, 1), "4");

    // Closing the review closes a dialog still open.
    click(info->cmdAdd);
    ASSERT_NE(windows::find<frmAddSource>(), nullptr);
    click(info->cmdSkip);
    EXPECT_EQ(windows::find<frmAddSource>(), nullptr);
}

TEST_F(ReviewWindowTest, KeysInThePickersOnlyMoveTheFocus)
{
    frmInfo *info = review(1);
    info->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(info));
    info->categories.combo->setCurrentIndex(0);
    for (QWidget *picker : { static_cast<QWidget *>(info->categories.combo),
             static_cast<QWidget *>(info->cmbClassification), static_cast<QWidget *>(info->DTPicker1) }) {
        picker->setFocus();
        QTest::keyClick(picker, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R);
        EXPECT_EQ(QApplication::focusWidget(), info->Text1) << picker->objectName().toStdString();
    }
    EXPECT_EQ(info->categories.combo->currentIndex(), 0);
    EXPECT_EQ(info->cmbClassification->currentIndex(), 0);
    EXPECT_EQ(info->DTPicker1->value(), 38198);
}

} // namespace
