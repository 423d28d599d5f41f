// The file-type patterns dialog: its ticks from FilePatterns and the pattern text Close writes.
#include "building_window_support.h"

#include "building/file_patterns.h"
#include "building/frm_patterns.h"
#include "controls/style_button.h"

#include <QListWidget>
#include <QTest>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

class PatternsDialogTest : public test::BuildingWindowsTest {
protected:
    // Returns each row's check state in list order, true for Checked, so one comparison covers the
    // whole table.
    static QList<bool> ticks(const frmPatterns *w)
    {
        QList<bool> out;
        for (int i = 0; i < w->lstPatterns->count(); ++i)
            out.append(w->lstPatterns->item(i)->checkState() == Qt::Checked);
        return out;
    }
    // Sets a row's check box directly instead of clicking it.
    static void tick(frmPatterns *w, int row, bool on)
    {
        w->lstPatterns->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
};

TEST_F(PatternsDialogTest, OpensWithTheTypesOfFilePatternsTicked)
{
    frmPatterns *w = windows::show<frmPatterns>();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), u"File Patterns"_s);
    EXPECT_EQ(w->cmdCheckAll->caption(), u"Check All"_s);
    ASSERT_EQ(w->lstPatterns->count(), 9);
    EXPECT_EQ(w->lstPatterns->item(0)->text(), u"Plain Text (*.txt)"_s);
    EXPECT_EQ(w->lstPatterns->item(8)->text(), u"MPG Files (*.mpg)"_s);
    // From the FilePatterns value the fixture starts with, only the Plain Text row comes up
    // ticked.
    EXPECT_EQ(ticks(w), QList<bool>({ true, false, false, false, false, false, false, false, false }));
    EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
    // The shown dialog is saved as an image among the test's artifacts.
    saveArtifact(w, u"patterns_dialog.png"_s);
}

TEST_F(PatternsDialogTest, CloseWritesTheTickedTypesInTableOrder)
{
    struct Case {
        const char *name;
        std::function<void(frmPatterns *)> change;
        QString expected;
    };
    // Each case starts from "*.txt" (row 0 ticked). The expected text lists the ticked types'
    // patterns in table order, joined by ';'. So ticking row 5 adds "*.mp3" after "*.txt", and
    // unticking every row gives an empty string.
    const QList<Case> cases {
        { "txt and mp3", [](frmPatterns *w) { tick(w, 5, true); }, u"*.txt;*.mp3"_s },
        { "nothing ticked", [](frmPatterns *w) { w->cmdUncheckAll_Click(); }, QString() },
        { "all", [](frmPatterns *w) { w->cmdCheckAll_Click(); },
            u"*.txt;*.doc;*.bmp;*.jpg;*.gif;*.mp3;*.wav;*.avi;*.mpg"_s },
        { "doc only",
            [](frmPatterns *w) {
                tick(w, 0, false);
                tick(w, 1, true);
            },
            u"*.doc"_s },
    };
    for (const Case &c : cases) {
        appState().FilePatterns = u"*.txt"_s;
        frmPatterns *w = windows::show<frmPatterns>();
        ASSERT_TRUE(w);
        c.change(w);
        // A real mouse click goes through the button's own signal rather than calling the handler.
        QTest::mouseClick(w->cmdClose, Qt::LeftButton);
        EXPECT_EQ(appState().FilePatterns, c.expected) << c.name;
        // Close only schedules the dialog's deletion, so posted deletes are flushed before
        // checking that no dialog is left.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(windows::find<frmPatterns>(), nullptr) << c.name;
    }
}

TEST_F(PatternsDialogTest, ClosingByTheFrameKeepsFilePatterns)
{
    appState().FilePatterns = u"*.gif;*.avi"_s;
    frmPatterns *w = windows::show<frmPatterns>();
    ASSERT_TRUE(w);
    // "*.gif;*.avi" ticks rows 4 and 7.
    EXPECT_EQ(ticks(w), QList<bool>({ false, false, false, false, true, false, false, true, false }));
    w->cmdCheckAll_Click();
    // Closing through the window frame skips the Close command, so even after Check All the stored
    // patterns stay as they were.
    w->close();
    EXPECT_EQ(appState().FilePatterns, u"*.gif;*.avi"_s);
}

TEST_F(PatternsDialogTest, ChooseWaitsUntilTheDialogIsClosed)
{
    // The callback runs once choose has started its wait on the modal dialog. It changes the ticks
    // and presses Close, which lets choose return.
    whenWaiting([] {
        frmPatterns *w = windows::find<frmPatterns>();
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isModal());
        w->cmdUncheckAll_Click();
        // Row 2 is the bitmap type, so the only pattern written is "*.bmp".
        tick(w, 2, true);
        w->cmdClose_Click();
    });
    frmPatterns::choose(true);
    EXPECT_EQ(appState().FilePatterns, u"*.bmp"_s);
}

TEST_F(PatternsDialogTest, PatternTextIsASubstringTest)
{
    // "*.html" names no type of the table; "*.txt" inside a longer pattern still ticks it.
    EXPECT_EQ(building::chosenTypes(u"*.html;*.txts"_s).first(), true);
    // The match is case-sensitive, so "*.TXT" does not tick Plain Text. An empty list of choices
    // gives an empty pattern text.
    EXPECT_EQ(building::chosenTypes(u"*.TXT"_s).first(), false);
    EXPECT_EQ(building::patternsOf({}), QString());
}

} // namespace
