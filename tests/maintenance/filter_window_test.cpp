// The search filter dialog, driven through its controls.
#include "maintenance/frm_category.h"

#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/window_registry.h"
#include "support/failing_step.h"
#include "support/message_answers.h"
#include "support/test_database.h"
#include "window_test_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>

using namespace qiv;
using namespace Qt::StringLiterals;
using test::click;

namespace {

// Three categories and two sources. Both filters start at -1, which the pickers show as All.
struct FilterWindowTest : test::MaintenanceWindowTest {
    void SetUp() override
    {
        MaintenanceWindowTest::SetUp();
        test::TestDatabase small;
        small.documents = { { .path = u"/docs/a.txt"_s } };
        small.categories = { u"Market"_s, u"Report"_s, u"Prices"_s };
        small.sources = { u"Reuters"_s, u"AP"_s };
        db = test::writeDatabase(home.path(), u"Small"_s, small);
        AppState &state = appState();
        state.LoadedDatabasePath = db;
        state.CategoryFilter = -1;
        state.SourceFilter = -1;
    }
    QString db;
};

TEST_F(FilterWindowTest, OpensOnTheStoredFilterAndOkStoresTheChoice)
{
    frmCategory *filter = windows::show<frmCategory>();
    EXPECT_EQ(filter->windowTitle(), u"Search Filters:"_s);
    EXPECT_EQ(filter->lblCat->text(), u"Category:"_s);
    EXPECT_EQ(filter->Frame1->title(), u"Date"_s);
    // Four entries: All Categories followed by the three categories.
    EXPECT_EQ(filter->categories.combo->currentText(), u"All Categories"_s);
    EXPECT_EQ(filter->sources.combo->currentText(), u"All Sources"_s);
    EXPECT_EQ(filter->categories.combo->count(), 4);
    EXPECT_FALSE(filter->chkDate->isChecked());
    EXPECT_FALSE(filter->DTPicker1->isEnabled());
    EXPECT_FALSE(filter->Label4->isEnabled());
    EXPECT_EQ(filter->DTPicker1->date(), QDate(1899, 12, 30));
    test::saveScreenshot(filter, u"frmCategory"_s);
    click(filter->cmdOK);
    EXPECT_EQ(windows::find<frmCategory>(), nullptr);
    EXPECT_EQ(appState().CategoryFilter, -1);
    EXPECT_EQ(appState().SourceFilter, -1);
    // OK on an untouched dialog stores -1 for both filters and 0 for the date.
    EXPECT_EQ(appState().DateFilterFrom, 0);

    filter = windows::show<frmCategory>();
    filter->categories.combo->setCurrentIndex(3);
    filter->sources.combo->setCurrentIndex(1);
    filter->chkDate->click();
    EXPECT_TRUE(filter->DTPicker2->isEnabled());
    filter->DTPicker1->setDate({ 2004, 2, 1 });
    filter->DTPicker2->setDate({ 2004, 1, 1 }); // the dialog does not swap them
    click(filter->cmdOK);
    EXPECT_EQ(appState().CategoryFilter, 3);
    EXPECT_EQ(appState().SourceFilter, 1);
    // The stored dates count days from the pickers' zero date seen on first opening. From is the
    // first picker's day count. To, a day 31 days earlier, is stored as its own count plus nearly
    // one day, marking the end of that day, 37987.99999.
    EXPECT_EQ(appState().DateFilterFrom, 38018);
    EXPECT_NEAR(appState().DateFilterTo, 37987.99999, 1e-4);

    // Reopened: the same entries, and a stored range opens ticked so OK keeps it.
    filter = windows::show<frmCategory>();
    // Category index 3 reopens as Prices and source index 1 as Reuters, so the stored numbers are
    // the entries' ids.
    EXPECT_EQ(filter->categories.combo->currentText(), u"Prices"_s);
    EXPECT_EQ(filter->sources.combo->currentText(), u"Reuters"_s);
    EXPECT_TRUE(filter->chkDate->isChecked());
    EXPECT_EQ(filter->DTPicker2->date(), QDate(2004, 1, 1));
    // Unticking the box and closing without OK keeps the stored range. Unticking and pressing OK
    // clears both From and To to 0.
    filter->chkDate->click();
    windows::unload(filter); // as its close box: the stored filter stays
    EXPECT_EQ(appState().DateFilterFrom, 38018);
    filter = windows::show<frmCategory>();
    filter->chkDate->click();
    click(filter->cmdOK);
    EXPECT_EQ(appState().DateFilterFrom, 0);
    EXPECT_EQ(appState().DateFilterTo, 0);
}

TEST_F(FilterWindowTest, StoredIdsAreFoundByIdAndAMissingOneShowsAny)
{
    QByteArray dtg = test::memberBytes(db, dbfiles::Member::Dtg);
    dtg.replace(0, 68, QByteArray(68, '\0')); // record 1 blank: ids 2 and 3 stand at entries 1 and 2
    test::setMemberBytes(db, dbfiles::Member::Dtg, dtg);
    appState().CategoryFilter = 3;
    // Category 3 is found by its id even though it now sits at entry 2. No source has id 9, so the
    // picker shows All and OK stores -1.
    appState().SourceFilter = 9;
    frmCategory *filter = windows::show<frmCategory>();
    EXPECT_EQ(filter->categories.combo->currentText(), u"Prices"_s);
    EXPECT_EQ(filter->sources.combo->currentIndex(), 0);
    click(filter->cmdOK);
    EXPECT_EQ(appState().CategoryFilter, 3);
    EXPECT_EQ(appState().SourceFilter, -1);
}

// Categories or sources that cannot be read are said under "Database
// Error", and the dialog goes with the stored filter as it was: a picker
// missing the stored entry would show "All" for it, and OK would store that.
TEST_F(FilterWindowTest, NamesThatCannotBeReadAreSaidAndTheStoredFilterStays)
{
    appState().CategoryFilter = 3;
    appState().SourceFilter = 2;
    for (int failAt : { 1, 2 }) { // the category file's read, then the source file's
        SCOPED_TRACE(failAt);
        {
            const test::FailingStep failing("pread", failAt);
            test::answerNextMessage(u"OK"_s);
            EXPECT_EQ(windows::show<frmCategory>(), nullptr);
            // The failure is reached exactly at that read, and the dialog is not shown.
            EXPECT_EQ(failing.seen(), failAt);
        }
        EXPECT_EQ(test::lastMessage().Subheading, u"Database Error"_s);
        EXPECT_TRUE(test::lastMessage().Text.contains(u"Input/output error"_s))
            << test::lastMessage().Text.toStdString();
        EXPECT_EQ(windows::find<frmCategory>(), nullptr);
        EXPECT_EQ(appState().CategoryFilter, 3);
        EXPECT_EQ(appState().SourceFilter, 2);
    }
}

TEST_F(FilterWindowTest, EnterInAPickerRunsOkAndClosingShowsTheMainWindowInExpertModeOnly)
{
    // The two modes differ in whether closing shows the main window; only mode A does, as the last
    // check expects.
    for (const QString &mode : { u"A"_s, u"B"_s }) {
        test::MainWindowStub main(true);
        appState().UseMode = mode;
        frmCategory *filter = windows::show<frmCategory>();
        filter->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(filter));
        filter->categories.combo->setFocus();
        // Down does not change the closed picker's choice.
        QTest::keyClick(filter->categories.combo, Qt::Key_Down);
        EXPECT_EQ(filter->categories.combo->currentIndex(), 0); // keys choose nothing
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(windows::find<frmCategory>(), filter); // Enter in the small box is not OK
        filter->categories.combo->setFocus();
        // Return on the picker itself runs OK and closes the dialog.
        QTest::keyClick(filter->categories.combo, Qt::Key_Return);
        EXPECT_EQ(windows::find<frmCategory>(), nullptr);
        EXPECT_EQ(main.window->isVisible(), mode == u"A"_s) << mode.toStdString();
        // Deletions are settled before the next mode's stub and dialog are created.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
