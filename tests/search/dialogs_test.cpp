// The results count dialog and the similar-keyword chooser on their own.
#include "controls/colour_scheme_block.h"
#include "controls/style_button.h"
#include "search/frm_results_to_show.h"
#include "search/frm_similar_keys.h"
#include "search_window_fixture.h"
#include "support/user_input.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

using Dialogs = test::SearchWindowTest;

// The "Other..." question answered with the given text.
class AnswerCount {
public:
    // AnswerCount saves the current "Other..." asker and swaps in one that checks the question
    // text and returns the fixed answer; the destructor puts the saved asker back, so each scoped
    // block gets its own answer and nothing carries over to later blocks or tests.
    explicit AnswerCount(QString answer)
    {
        m_previous = frmResultsToShow::countAsker();
        frmResultsToShow::countAsker() = [answer](QWidget *, const QString &question) {
            EXPECT_EQ(question, u"How many results to show:"_s);
            return answer;
        };
    }
    ~AnswerCount() { frmResultsToShow::countAsker() = m_previous; }

private:
    std::function<QString(QWidget *, const QString &)> m_previous;
};

// Selects the entry by its text, then calls the click handler directly so the dialog reacts as it
// would to a user's pick; findText gives -1 for an entry that is not there, and that clears the
// selection.
void choose(frmResultsToShow *d, const QString &entry)
{
    d->cmbNum->setCurrentIndex(d->cmbNum->findText(entry));
    d->cmbNum_Click();
}

TEST_F(Dialogs, ResultsCountOpensOnTheCurrentValue)
{
    AppState &state = appState();
    const struct {
        double max;
        QString selected;
        int count;
    } cases[] = { { 20, u"20"_s, 10 }, { -1, u"All"_s, 10 }, { 25, u"25"_s, 11 } };
    for (const auto &c : cases) {
        state.MaxResults = c.max;
        frmResultsToShow *d = windows::show<frmResultsToShow>();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->cmbNum->currentText(), c.selected);
        EXPECT_EQ(d->cmbNum->count(), c.count);
        EXPECT_EQ(d->windowTitle(), u"Results To Show..."_s);
        EXPECT_EQ(d->Label1->text(), u"Number of results to show:"_s);
        // Cancel closes the window and leaves MaxResults as it was on every pass.
        d->cmdCancel_Click();
        EXPECT_EQ(windows::find<frmResultsToShow>(), nullptr);
        EXPECT_EQ(state.MaxResults, c.max);
    }
}

// "Other..." picked from the list with the keyboard, and the window closed
// while its question waits: the answer is dropped, nothing of the window
// touched.
TEST_F(Dialogs, ResultsCountClosedWhileOtherIsAsked)
{
    const auto previous = frmResultsToShow::countAsker();
    // The asker closes the dialog itself while its question is open, as a user would, so the "70"
    // it returns must reach nothing of the window.
    frmResultsToShow::countAsker() = [](QWidget *, const QString &) {
        test::closeWindowsNamedWhileADialogWaits({ u"frmResultsToShow"_s });
        return u"70"_s;
    };
    const QPointer<frmResultsToShow> d = windows::show<frmResultsToShow>();
    ASSERT_NE(d, nullptr);
    d->cmbNum->setFocus();
    const int other = d->cmbNum->findText(u"Other..."_s);
    ASSERT_GE(other, 0);
    // Moves down with the keyboard until "Other..." is reached; the QPointer turns null once the
    // window is deleted, which also ends the loop.
    while (d && d->cmbNum->currentIndex() < other) {
        QTest::keyClick(d->cmbNum, Qt::Key_Down);
        QCoreApplication::processEvents();
    }
    frmResultsToShow::countAsker() = previous;
    // The window is only destroyed when its pending deferred deletes run, so d is checked after
    // this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(d.isNull());
}

TEST_F(Dialogs, ResultsCountKeepsItsDesignedLookUnderAScheme)
{
    frmResultsToShow *plain = windows::show<frmResultsToShow>();
    ASSERT_NE(plain, nullptr);
    // The button style the form has with no scheme, compared below with the one it gets while
    // scheme 1 is offered.
    const int designed = plain->cmdOK->buttonStyle();
    plain->cmdCancel_Click();
    // The provider offers scheme 1 only while the second window is created and is cleared right
    // after, so no other window or test sees it.
    setSchemeMenuProvider([] { return 1; });
    frmResultsToShow *d = windows::show<frmResultsToShow>();
    setSchemeMenuProvider({});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->cmdOK->buttonStyle(), designed);
    EXPECT_NE(designed, 10); // scheme 1's style
    d->cmdCancel_Click();
}

TEST_F(Dialogs, ResultsCountAnswers)
{
    AppState &state = appState();
    state.MaxResults = 10;
    frmResultsToShow *d = windows::show<frmResultsToShow>();
    ASSERT_NE(d, nullptr);
    // Zero and negative answers are refused with a three-button message; each pass has its own
    // AnswerCount, so the asker is restored before the next one.
    for (const QString &wrong : { u"0"_s, u"-5"_s }) {
        AnswerCount answer(wrong);
        choose(d, u"Other..."_s);
        EXPECT_EQ(test::lastMessage().Text, u"Number must be more then zero!"_s);
        EXPECT_EQ(test::lastMessage().Buttons.size(), 3);
    }
    {
        // A non-numeric answer shows no message and adds no entry, so the count stays at 10.
        AnswerCount answer(u"abc"_s);
        const int shown = test::messagesShown();
        choose(d, u"Other..."_s);
        EXPECT_EQ(test::messagesShown(), shown);
        EXPECT_EQ(d->cmbNum->count(), 10);
    }
    // "Other..." is still selected after the bad answer, so OK refuses it and the window stays
    // open.
    d->cmdOK_Click();
    EXPECT_EQ(test::lastMessage().Text, u"'Other' can't be selected, please check other value!"_s);
    ASSERT_NE(windows::find<frmResultsToShow>(), nullptr);
    {
        // A valid 35 is added to the list and selected, which makes 11 entries.
        AnswerCount answer(u"35"_s);
        choose(d, u"Other..."_s);
    }
    EXPECT_EQ(d->cmbNum->currentText(), u"35"_s);
    EXPECT_EQ(d->cmbNum->count(), 11);
    saveArtifact(d, u"search_results_to_show.png"_s);
    d->cmdOK_Click();
    EXPECT_EQ(state.MaxResults, 35);
    EXPECT_EQ(windows::find<frmResultsToShow>(), nullptr);

    // Reopening shows the stored 35, and choosing "All" stores -1.
    d = windows::show<frmResultsToShow>();
    EXPECT_EQ(d->cmbNum->currentText(), u"35"_s);
    choose(d, u"All"_s);
    d->cmdOK_Click();
    EXPECT_EQ(state.MaxResults, -1);
}

TEST_F(Dialogs, ChooserAnswersEveryItem)
{
    AppState &state = appState();
    // Each call unloads any open chooser first, so it starts fresh with a and c ticked and b not.
    const auto open = [] {
        windows::unload<frmSimilarKeys>();
        frmSimilarKeys *chooser = windows::show<frmSimilarKeys>();
        chooser->addWord(u"a"_s, true);
        chooser->addWord(u"b"_s, false);
        chooser->addWord(u"c"_s, true);
        return chooser;
    };
    frmSimilarKeys *shown = open();
    shown->lblTitle->setText(state.InterfaceText[367].replace(u"%S%"_s, u"'a'"_s));
    shown->Label2->setText(state.InterfaceText[368]);
    saveArtifact(shown, u"search_similar_keys.png"_s);
    shown->cmdOK_Click();
    // The answer has a 1 or 0 for each item, in order, each followed by "|": a, b and c give
    // "1|0|1|".
    EXPECT_EQ(state.SimilarKeysAnswer, u"1|0|1|"_s);
    EXPECT_TRUE(state.SimilarKeysDone);
    EXPECT_FALSE(state.SimilarKeysCancelled);
    // Loading empties the answer; Escape answers as Cancel.
    frmSimilarKeys *chooser = open();
    EXPECT_FALSE(state.SimilarKeysDone);
    EXPECT_TRUE(state.SimilarKeysAnswer.isEmpty());
    EXPECT_EQ(chooser->cmdOK->caption(), state.InterfaceText[76]);
    // Escape answers 0 for every item whatever is ticked, marks the chooser cancelled and closes
    // it.
    QTest::keyClick(chooser->List1, Qt::Key_Escape);
    EXPECT_EQ(state.SimilarKeysAnswer, u"0|0|0|"_s);
    EXPECT_TRUE(state.SimilarKeysCancelled);
    EXPECT_EQ(windows::find<frmSimilarKeys>(), nullptr);
    // An empty list answers nothing.
    windows::show<frmSimilarKeys>()->cmdOK_Click();
    EXPECT_TRUE(state.SimilarKeysAnswer.isEmpty());
}

} // namespace
