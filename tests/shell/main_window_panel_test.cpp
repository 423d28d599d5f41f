// The main window's hover hint and the keyword panel's toggle.
#include "controls/frm_tip.h"
#include "controls/style_button.h"
#include "controls/twips_geometry.h"
#include "database/app_state.h"
#include "shell/hover_hint.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"
#include "support/main_window_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;
using qiv::test::MainWindowFixture;
using qiv::test::processUntil;

namespace {

using HoverHint = MainWindowFixture;

// A hint starts only with tool tips on and hints not blocked. When it does, start() returns true,
// Timer1 runs and the topic is stored; otherwise the topic stays empty.
TEST_F(HoverHint, StartsOnlyWhenWantedAndNotHeldBack)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    AppState &state = appState();
    struct Case {
        bool showToolTips;
        bool blocked;
        bool starts;
    };
    // The three cases: on and unblocked starts; off does not; on but blocked does not.
    for (const Case c : { Case { true, false, true }, Case { false, false, false }, Case { true, true, false } }) {
        // The timer and topic are cleared before each case, so a hint started by the previous case
        // cannot make this one pass.
        w->Timer1->stop();
        state.HintTopic.clear();
        state.ShowToolTips = c.showToolTips;
        state.HintBlocked = c.blocked;
        EXPECT_EQ(hoverHint::start(u"Keywords"_s), c.starts);
        EXPECT_EQ(w->Timer1->isActive(), c.starts);
        EXPECT_EQ(state.HintTopic, c.starts ? u"Keywords"_s : QString());
    }
}

TEST_F(HoverHint, TimerTicksOnceThenStays)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    appState().ShowToolTips = true;
    ASSERT_TRUE(hoverHint::start(u"FirstWord"_s));
    // A hint waits 900 ms before its timer fires.
    EXPECT_EQ(w->Timer1->interval(), 900);
    // Waiting for the tick itself (an event, not a measurement): it switches the timer off.
    ASSERT_TRUE(processUntil([w] { return !w->Timer1->isActive(); }));
    EXPECT_FALSE(w->Timer1->isActive());
}

TEST_F(HoverHint, ResetStopsTheTimerAndTakesTheBalloonAway)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    AppState &state = appState();
    state.ShowToolTips = true;
    ASSERT_TRUE(hoverHint::start(u"SecondWord"_s));
    // The block is set after the start, so reset() is seen clearing it.
    state.HintBlocked = true;
    // A tip window is loaded and shown so reset() must unload it, not just hide it, for find() to
    // return nullptr.
    frmTip *tip = windows::load<frmTip>();
    tip->show();
    ASSERT_TRUE(tip->isVisible());

    hoverHint::reset();
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_FALSE(state.HintBlocked);
    EXPECT_TRUE(state.HintTopic.isEmpty());
    EXPECT_EQ(windows::find<frmTip>(), nullptr);
    // Again, with nothing to cancel.
    hoverHint::reset();
    EXPECT_EQ(windows::find<frmTip>(), nullptr);
}

// Builds a move with no button at local point (2, 2), mapped to global coordinates, and sends it
// synchronously to the widget itself. This runs the widget's own move handling without a real
// pointer or a shown window.
void movePointerOver(QWidget *widget)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), Qt::NoButton, Qt::NoButton,
        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

TEST_F(HoverHint, LabelsStartTheirHintAndTheFrameCancelsIt)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    AppState &state = appState();
    state.ShowToolTips = true;
    const std::pair<QWidget *, QString> labels[] = {
        { w->Label4, u"Keywords"_s },
        { w->lblFirstWord, u"FirstWord"_s },
        { w->lblSecond, u"SecondWord"_s },
    };
    for (const auto &[label, topic] : labels) {
        movePointerOver(label);
        EXPECT_TRUE(w->Timer1->isActive()) << topic.toStdString();
        EXPECT_EQ(state.HintTopic, topic);
        // A move over Frame1 after each label must stop the timer and clear the topic that label
        // set.
        movePointerOver(w->Frame1);
        EXPECT_FALSE(w->Timer1->isActive());
        EXPECT_TRUE(state.HintTopic.isEmpty());
    }
    // With hints off the labels start nothing.
    state.ShowToolTips = false;
    movePointerOver(w->Label4);
    EXPECT_FALSE(w->Timer1->isActive());
}

TEST_F(HoverHint, TheWindowWritesTheResultsLineTheKeywordListItsCaptionAndTheQueryLabelsUnmarkSortBy)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    AppState &state = appState();
    state.ShowToolTips = false;
    // The list's mouse moves arrive on its viewport, so the event is sent there. With hints off,
    // the move still writes the keyword-list line but starts no timer.
    movePointerOver(w->lstKey->viewport());
    EXPECT_EQ(w->lblDoc->toPlainText(), u"List Of Keyword In Database"_s);
    EXPECT_FALSE(w->Timer1->isActive());

    state.ShowToolTips = true;
    movePointerOver(w->lstKey->viewport());
    EXPECT_EQ(state.HintTopic, u"Keywords"_s);
    // The window's background puts the count of results back and cancels the hint.
    movePointerOver(w->centralWidget());
    const QString line = w->lblDoc->toPlainText();
    EXPECT_TRUE(line.startsWith(u"0 "_s)) << line.toStdString();
    EXPECT_TRUE(line.endsWith(u"."_s)) << line.toStdString();
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_TRUE(state.HintTopic.isEmpty());
    // Shown already: a second move leaves a changed line alone.
    w->lblDoc->setPlainText(line + u" kept"_s);
    movePointerOver(w->centralWidget());
    EXPECT_EQ(w->lblDoc->toPlainText(), line + u" kept"_s);

    // Label5 is made bold again before each label, so each of Label1 and lbl2 is shown to clear
    // the bold on its own.
    for (QWidget *label : { static_cast<QWidget *>(w->Label1), static_cast<QWidget *>(w->lbl2) }) {
        QFont bold = w->Label5->font();
        bold.setBold(true);
        w->Label5->setFont(bold);
        movePointerOver(label);
        EXPECT_FALSE(w->Label5->font().bold());
    }
}

class KeywordPanel : public MainWindowFixture {
protected:
    // One snapshot of every width and left edge, in twips, that the panel toggle moves. The
    // defaulted == compares every field and all ten common-word positions, so one equality checks
    // the full restore.
    struct Layout {
        int frame, listView, skin1Visible, skin2, skin3, toggleLeft, second, secondLabel, view, next, back;
        std::array<int, 10> common;
        bool operator==(const Layout &) const = default;
    };
    static Layout layout(const frmMain *w)
    {
        Layout l {};
        l.frame = twipsWidth(w->Frame1);
        l.listView = twipsWidth(w->ListView1);
        l.skin1Visible = !w->SkinButton1->isHidden();
        l.skin2 = twipsWidth(w->SkinButton2);
        l.skin3 = twipsWidth(w->SkinButton3);
        l.toggleLeft = twipsLeft(w->cmdCloseKeyword);
        l.second = twipsLeft(w->txtSecondWord);
        l.secondLabel = twipsLeft(w->lblSecond);
        l.view = twipsLeft(w->cmdViewConnection);
        l.next = twipsLeft(w->cmdNextCon);
        l.back = twipsLeft(w->cmdBackCon);
        for (int i = 0; i < 10; ++i)
            l.common[i] = twipsLeft(w->cmdCommonWord[i]);
        return l;
    }
    // Uses isHidden, the widget's own hidden flag, so the answer does not depend on the window
    // being on screen. True when any of the four views is not hidden.
    static bool panelShown(const frmMain *w)
    {
        return !w->lstKey->isHidden() || !w->lstNames->isHidden() || !w->TreeView2->isHidden()
            || !w->lstPrivate->isHidden();
    }
};

TEST_F(KeywordPanel, ClosingGivesThePanelWidthAndOpeningTakesItBack)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    // With the document categories hidden, the results list takes the freed width too. The next
    // test covers the case where they show.
    w->TVArticle->hide();
    const Layout before = layout(w);
    const int panel = twipsWidth(w->lstKey);

    w->cmdCloseKeyword_Click();
    EXPECT_FALSE(panelShown(w));
    for (QWidget *hidden :
        std::initializer_list<QWidget *> { w->Label2, w->Label4, w->cmbShow, w->SkinButton1, w->SkinButton4 })
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    const Layout closed = layout(w);
    EXPECT_EQ(closed.frame, before.frame + panel);
    EXPECT_EQ(closed.listView, before.listView + panel);
    EXPECT_EQ(closed.skin2, before.skin2 + panel);
    EXPECT_EQ(closed.skin3, before.skin3 + panel);
    // When closed, the toggle's right edge sits where the panel's right edge was: the list's left
    // edge plus the panel width, minus the toggle's own width.
    EXPECT_EQ(closed.toggleLeft, twipsLeft(w->lstKey) + panel - twipsWidth(w->cmdCloseKeyword));
    EXPECT_EQ(w->cmdCloseKeyword->caption(), u"<"_s);
    EXPECT_EQ(w->cmdCloseKeyword->toolTip(), u"Click to open keyword list"_s);
    // The second concept keeps the first one's distance from the frame's other edge.
    EXPECT_EQ(closed.second, closed.frame - twipsLeft(w->txtFirstWord) - twipsWidth(w->txtSecondWord));
    EXPECT_EQ(closed.secondLabel, closed.second);

    w->cmdCloseKeyword_Click();
    const Layout reopened = layout(w);
    EXPECT_EQ(w->cmdCloseKeyword->caption(), u">"_s);
    EXPECT_EQ(w->cmdCloseKeyword->toolTip(), u"Click to close keyword list"_s);
    // Reopening puts the toggle two of its widths plus 120 twips left of the panel's right edge...
    // more exactly, at the list's left edge minus twice its width plus 120. That position matches
    // the start, since the whole layout compares equal.
    EXPECT_EQ(reopened.toggleLeft, twipsLeft(w->lstKey) - 2 * twipsWidth(w->cmdCloseKeyword) + 120);
    // Every width is back exactly; the designed toggle sits where the reopening puts it.
    EXPECT_EQ(reopened, before);
    EXPECT_FALSE(w->Label4->isHidden());
    EXPECT_FALSE(w->cmbShow->isHidden());
    EXPECT_FALSE(w->SkinButton4->isHidden());
}

// With the categories showing, the results list keeps its width; only the frame and the two skin
// buttons grow by the panel width.
TEST_F(KeywordPanel, ResultsListKeepsItsWidthWhileTheDocumentCategoriesShow)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    w->TVArticle->show();
    const Layout before = layout(w);
    const int panel = twipsWidth(w->lstKey);
    w->cmdCloseKeyword_Click();
    const Layout closed = layout(w);
    EXPECT_EQ(closed.listView, before.listView);
    EXPECT_EQ(closed.frame, before.frame + panel);
    EXPECT_EQ(closed.skin2, before.skin2 + panel);
    EXPECT_EQ(closed.skin3, before.skin3 + panel);
    w->cmdCloseKeyword_Click();
    EXPECT_EQ(layout(w), before);
}

TEST_F(KeywordPanel, ReopeningShowsTheChosenViewWhateverWasShownBefore)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    // Index 2 chooses the tree view, and the list shown when the panel closed does not decide what
    // reopening shows.
    w->cmbShow->setCurrentIndex(2);
    // The keyword list was showing when the panel closed.
    w->TreeView2->hide();
    w->lstKey->show();
    w->cmdCloseKeyword_Click();
    w->cmdCloseKeyword_Click();
    EXPECT_FALSE(w->TreeView2->isHidden());
    EXPECT_TRUE(w->lstKey->isHidden());
    EXPECT_TRUE(w->lstNames->isHidden());
    EXPECT_TRUE(w->lstPrivate->isHidden());
}

// Worked numbers: in a frame 9000 wide, the 3000-wide connection button centres at (9000 - 3000) /
// 2 = 3000. Next starts 120 after its right edge, at 6120, and Back ends 120 before its left edge,
// at 2880.
TEST_F(KeywordPanel, ConnectionRowIsCentredAndSpaced)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    // A frame 9000 wide after the shift and a connection button 3000 wide.
    const int panel = twipsWidth(w->lstKey);
    // The frame is set short by the panel width, so closing the panel brings it to exactly 9000.
    setTwipsWidth(w->Frame1, 9000 - panel);
    setTwipsWidth(w->cmdViewConnection, 3000);
    w->cmdCloseKeyword_Click();
    ASSERT_EQ(twipsWidth(w->Frame1), 9000);
    EXPECT_EQ(twipsLeft(w->cmdViewConnection), 3000);
    EXPECT_EQ(twipsLeft(w->cmdNextCon), 6120);
    EXPECT_EQ(twipsLeft(w->cmdBackCon) + twipsWidth(w->cmdBackCon), 2880);
    const int width = twipsWidth(w->cmdCommonWord[0]);
    // Each row of five common-word buttons is centred on the connection button. The middle
    // button's left edge is 3000 + (3000 - width) / 2, and neighbours step by width + 120. Buttons
    // 0 and 5 share a column, as do the others pairwise.
    const int middle = 3000 + (3000 - width) / 2;
    for (int row : { 0, 5 })
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(twipsLeft(w->cmdCommonWord[row + k]), middle + (k - 2) * (width + 120)) << row + k;
}

TEST_F(KeywordPanel, TheToggleButtonsClickRunsTheToggle)
{
    frmMain *w = start();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(panelShown(w));
    // Emitting the button's Click signal must toggle the panel both ways, not just the direct call
    // to the handler.
    Q_EMIT w->cmdCloseKeyword->Click();
    EXPECT_FALSE(panelShown(w));
    Q_EMIT w->cmdCloseKeyword->Click();
    EXPECT_TRUE(panelShown(w));
}

} // namespace
