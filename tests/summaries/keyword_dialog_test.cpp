// The keyword dialog: its captions by mode, the related words, the keyword it hands on, and the missing file.
#include "summary_test_support.h"

#include "summaries/frm_keyword.h"
#include "summaries/frm_summary.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// Stands in for the main window. The dialog reads its search box, its related-word buttons and its
// selected row.
class KeywordDialogTest : public test::SummaryWindowsTest {
protected:
    test::StandInMainWindow main;
};

} // namespace

TEST_F(KeywordDialogTest, CaptionsByModeAndTheSearchBoxText)
{
    AppState &state = appState();
    state.SearchKeyword = u"stored keyword"_s;
    main.cmbSearch->setEditText(u"typed search"_s);
    frmKeyword *summary = windows::show<frmKeyword>();
    ASSERT_TRUE(summary);
    EXPECT_EQ(summary->objectName(), u"frmKeyword"_s);
    // The dialog starts from the typed search text, not from the stored SearchKeyword.
    EXPECT_EQ(summary->txtKeyword->currentText(), u"typed search"_s);
    EXPECT_EQ(summary->cmdSummarize->caption(), u"Summarize"_s);
    EXPECT_FALSE(summary->cmdBlank->isHidden());
    EXPECT_EQ(summary->Label1->text(), u"Keyword:"_s);
    saveArtifact(summary, u"keyword_dialog.png"_s);
    windows::unload(summary);

    // In citation mode the blank-summary button is hidden. The Summarize button's caption comes
    // from interface text 186.
    state.CitationMode = true;
    frmKeyword *citation = windows::show<frmKeyword>();
    EXPECT_TRUE(citation->cmdBlank->isHidden());
    EXPECT_EQ(citation->cmdSummarize->caption(), state.InterfaceText.value(186));
}

TEST_F(KeywordDialogTest, RelatedWordsAreListedOnceWhenTheyAppear)
{
    main.cmbSearch->setEditText(u"harbour"_s);
    // The caption the related-word buttons carry while they load.
    main.cmdSeeAlso[0]->setCaption(appState().InterfaceText.value(212) + u"..."_s);
    frmKeyword *w = windows::show<frmKeyword>();
    // While a button still shows the loading caption, the timer adds nothing and keeps running.
    w->Timer1_Timer();
    EXPECT_EQ(w->txtKeyword->count(), 0);
    EXPECT_TRUE(w->Timer1->isActive()) << "it keeps trying";

    main.cmdSeeAlso[0]->setCaption(u" ship "_s);
    main.cmdSeeAlso[3]->setCaption(u"judge"_s);
    // Once real captions appear, the timer adds the two non-empty ones trimmed (" ship " becomes
    // "ship") and then stops. The caption set afterwards is therefore never listed.
    w->Timer1_Timer();
    EXPECT_EQ(w->txtKeyword->count(), 2);
    EXPECT_EQ(w->txtKeyword->itemText(0), u"ship"_s);
    EXPECT_EQ(w->txtKeyword->currentText(), u"harbour"_s) << "the typed keyword stays";
    EXPECT_FALSE(w->Timer1->isActive());
    main.cmdSeeAlso[5]->setCaption(u"later"_s);
    w->Timer1_Timer();
    EXPECT_EQ(w->txtKeyword->count(), 2);
}

TEST_F(KeywordDialogTest, SummarisesTheSelectedResultAroundTheCleanedKeyword)
{
    AppState &state = appState();
    state.HighlightKeywords = true;
    const QString story = writeDocument(u"story.txt"_s, test::storyText());
    main.selectRow(story);
    frmKeyword *w = windows::show<frmKeyword>();
    // Return hands on "judge, court." without its punctuation, as "judge court", for both the
    // keyword and the highlight.
    w->txtKeyword->setEditText(u"judge, court."_s);
    QTest::keyClick(w->txtKeyword->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(state.SearchKeyword, u"judge court"_s);
    EXPECT_EQ(state.HighlightWord, u"judge court"_s);
    EXPECT_EQ(state.SummarySourcePath, story);
    EXPECT_FALSE(state.ChainSummary);
    EXPECT_FALSE(state.SummaryBuilding);
    // The dialog unloads itself with deleteLater, so posted deletions must run before the find can
    // return null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmKeyword>(), nullptr) << "the dialog unloads itself";
    frmSummary *summary = windows::find<frmSummary>();
    ASSERT_TRUE(summary);
    EXPECT_TRUE(summary->txtAbstract->toPlainText().contains(u"judge"_s));
    // A new summary starts with an empty undo history.
    EXPECT_FALSE(summary->itmUndo->isEnabled());
    EXPECT_EQ(summary->undoHistory().position(), 0);
}

TEST_F(KeywordDialogTest, MissingFileAndEscape)
{
    // The selected row names a file that does not exist.
    main.selectRow(home.path() + u"/moved.txt"_s);
    frmKeyword *w = windows::show<frmKeyword>();
    test::answerNextMessage(u"OK"_s);
    // The queued OK answers the "File not found" box, so no summary opens and SummaryBuilding goes
    // back down.
    w->cmdSummarize_Click();
    EXPECT_EQ(test::lastMessage().Text, u"File not found, try another file."_s);
    EXPECT_EQ(test::lastMessage().Heading, u"Summary Keyword"_s);
    EXPECT_EQ(windows::find<frmSummary>(), nullptr);
    EXPECT_FALSE(appState().SummaryBuilding);

    frmKeyword *again = windows::show<frmKeyword>();
    // Escape closes the dialog without building a summary.
    QTest::keyClick(again->txtKeyword->lineEdit(), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmKeyword>(), nullptr);
    EXPECT_EQ(windows::find<frmSummary>(), nullptr);
}

TEST_F(KeywordDialogTest, BlankSummaryButtonDropsTheKeyword)
{
    const QString story = writeDocument(u"story.txt"_s, test::storyText());
    main.selectRow(story);
    main.cmbSearch->setEditText(u"judge"_s);
    frmKeyword *w = windows::show<frmKeyword>();
    // The blank button clears the search keyword, yet the summary still shows text.
    w->cmdBlank_Click();
    EXPECT_EQ(appState().SearchKeyword, QString());
    ASSERT_TRUE(windows::find<frmSummary>());
    EXPECT_FALSE(windows::find<frmSummary>()->txtAbstract->toPlainText().isEmpty());
}
