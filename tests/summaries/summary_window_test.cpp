// The summary window through its handlers and controls: levels, citations, highlighting, saving, edits and closing.
#include "summary_test_support.h"

#include "controls/colour_scheme_block.h"
#include "platform/services.h"
#include "summaries/frm_summary.h"
#include "summaries/summary_text.h"
#include "support/fake_desktop_opener.h"
#include "text_engine/rtf_document.h"

#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QUrlQuery>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// A QTextCursor's charFormat is the format of the character before its position, so moving to
// position + 1 reads the colour of the character at position.
QColor colourAt(const QTextEdit *box, int position)
{
    QTextCursor cursor(box->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().foreground().color();
}

class SummaryWindowTest : public test::SummaryWindowsTest {
protected:
    // The source path, keyword and highlight word are set in the shared state before the window is
    // shown. The test then expects the window to build from these values.
    frmSummary *openOn(const QString &path, const QString &keyword)
    {
        AppState &state = appState();
        state.SummarySourcePath = path;
        state.SearchKeyword = keyword;
        state.HighlightWord = keyword;
        return windows::show<frmSummary>();
    }
};

} // namespace

TEST_F(SummaryWindowTest, LoadBuildsNothingAndRebuildsFollowTheBar)
{
    appState().HighlightKeywords = true;
    const QString story = writeDocument(u"story.txt"_s, test::storyText());
    frmSummary *w = openOn(story, u"judge"_s);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), u"frmSummary"_s);
    EXPECT_TRUE(w->txtAbstract->toPlainText().isEmpty());
    // The window opens with an empty box and the bar at 5. The direct handler call below is what
    // builds the first summary, at 5 of 300, which is 1%.
    EXPECT_EQ(w->FlatScrollBar1->value(), 5);
    EXPECT_TRUE(w->itmHighlight->isChecked());

    w->FlatScrollBar1_Change();
    EXPECT_EQ(w->Label1->text(), u"Summary Ratio: 1%"_s);
    EXPECT_EQ(w->windowTitle(), u"Summary - [Keyword: \"judge\"] - [Source: story.txt]"_s);
    const QString short_ = w->txtAbstract->toPlainText();
    EXPECT_TRUE(short_.contains(u"judge"_s)) << short_.toStdString();

    // Setting the value fires the bar's change, and the summary is rebuilt at 300 of 300, which is
    // 100%.
    w->FlatScrollBar1->setValue(300); // the bar's change rebuilds
    EXPECT_EQ(w->Label1->text(), u"Summary Ratio: 100%"_s);
    const QString whole = w->txtAbstract->toPlainText();
    for (const QString &sentence : { u"The harbour town woke early."_s, u"Everyone slept."_s })
        EXPECT_TRUE(whole.contains(sentence)) << sentence.toStdString();
    EXPECT_LE(short_.size(), whole.size());
    EXPECT_TRUE(whole.contains(u"woke early. \n\nFishing"_s)) << "one paragraph per sentence";

    // The keyword stands in blue, the rest in black.
    const qsizetype judge = whole.indexOf(u"judge"_s);
    ASSERT_GE(judge, 0);
    EXPECT_EQ(colourAt(w->txtAbstract, int(judge)), QColor(0, 0, 255));
    // Position 2 lies inside the first word, "The", which contains no keyword.
    EXPECT_EQ(colourAt(w->txtAbstract, 2), QColor(Qt::black));

    EXPECT_FALSE(appState().SummaryBuilding);
    EXPECT_FALSE(appState().SummaryScrollBusy);
    EXPECT_EQ(w->undoHistory().position(), 0) << "a rebuild is not an edit";
    saveArtifact(w, u"summary_window.png"_s);

    // In a colour scheme the window paints its bands again for each new size.
    setSchemeMenuProvider([] { return 1; });
    w->resize(700, 560);
    setSchemeMenuProvider({});
    saveArtifact(w, u"summary_window_scheme1.png"_s);
}

TEST_F(SummaryWindowTest, SchemeStylesItsButtonsAtLoadOnly)
{
    setSchemeMenuProvider([] { return 1; });
    frmSummary *w = windows::show<frmSummary>();
    // The expected style is the one given at load under scheme 1. After the provider switches to
    // 7, a resize must leave it unchanged.
    for (const StyleButton *b : { w->cmdStop, w->txtBorder, w->txtBorder2 })
        EXPECT_EQ(b->buttonStyle(), 10) << b->objectName().toStdString();
    // A resize repaints the bands of the scheme checked now; the buttons keep theirs.
    setSchemeMenuProvider([] { return 7; });
    w->resize(700, 560);
    EXPECT_EQ(w->cmdStop->buttonStyle(), 10);
    setSchemeMenuProvider({});
}

TEST_F(SummaryWindowTest, AlertWordsInRedAndNoHighlightWhenTheItemIsOff)
{
    // The surrounding blanks in the alert list do not stop "harbour" from being matched, and the
    // matched text is shown in red.
    appState().AlertWords = u" harbour "_s;
    frmSummary *w = openOn(writeDocument(u"story.txt"_s, test::storyText()), u"judge"_s);
    w->FlatScrollBar1->setValue(300);
    const QString text = w->txtAbstract->toPlainText();
    EXPECT_EQ(colourAt(w->txtAbstract, int(text.indexOf(u"harbour"_s))), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(w->txtAbstract, int(text.indexOf(u"judge"_s))), QColor(Qt::black));
    EXPECT_FALSE(appState().HighlightKeywords) << "the item's tick is copied into the preference";
}

TEST_F(SummaryWindowTest, CitationsAndTheirTitles)
{
    AppState &state = appState();
    state.CitationMode = true;
    const QString story = writeDocument(u"story.txt"_s, test::storyText());
    frmSummary *w = openOn(story, u"ship"_s);
    // With CitationMode on, a rebuild shows citation blocks instead of sentences.
    w->FlatScrollBar1_Change();
    EXPECT_TRUE(w->txtAbstract->toPlainText().startsWith(u"START OF CITATION, LINE NUMBER: "_s));
    // With no language item ticked the title stays the summary's.
    EXPECT_EQ(w->windowTitle(), u"Summary - [Keyword: \"ship\"] - [Source: story.txt]"_s);

    // The main window is created after the summary window, and the title is expected to change on
    // the next rebuild. The language tick is therefore read at each rebuild, not only at load.
    test::StandInMainWindow main;
    main.tick(u"itmEnglish"_s);
    w->FlatScrollBar1_Change();
    EXPECT_EQ(w->windowTitle(), u"Citation - [Keyword: \"ship\"] - [Source: story.txt]"_s);
    main.tick(u"itmHebrew"_s);
    w->FlatScrollBar1_Change();
    EXPECT_EQ(w->windowTitle(), u"ציטוט - [מילת מפתח: \"ship\"] - [מקור: story.txt]"_s);

    // A markup file has no citations: the text stays; on a fresh window it says so.
    state.SummarySourcePath = writeDocument(u"page.htm"_s, u"<p>The ship.</p>"_s);
    const QString before = w->txtAbstract->toPlainText();
    w->FlatScrollBar1_Change();
    EXPECT_EQ(w->txtAbstract->toPlainText(), before);
    // Processing the deferred deletion makes sure the old window is gone, so show creates a fresh
    // window and does not return the old one.
    windows::unload(w);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmSummary *fresh = windows::show<frmSummary>();
    fresh->FlatScrollBar1_Change();
    EXPECT_EQ(fresh->txtAbstract->toPlainText(), u"Keyword Not Found!"_s);
}

TEST_F(SummaryWindowTest, SavingReplacesTheChosenFileAndReloads)
{
    appState().HighlightKeywords = true;
    frmSummary *w = openOn(writeDocument(u"story.txt"_s, test::storyText()), u"judge"_s);
    w->FlatScrollBar1->setValue(300);
    const QString shown = w->txtAbstract->toPlainText();
    QString target;
    // The chooser is a replaceable static function. The guard puts the platform's chooser back
    // even if an ASSERT below ends the test early.
    const auto platformChooser = frmSummary::saveFileChooser();
    const auto restore = qScopeGuard([&platformChooser] { frmSummary::saveFileChooser() = platformChooser; });
    frmSummary::saveFileChooser() = [&target](QWidget *, const QString &, const QString &) { return target; };

    // Twice under the same name: one document, the second save's.
    target = home.path() + u"/saved.rtf"_s;
    w->itmSave_Click();
    w->itmSave_Click();
    EXPECT_TRUE(appState().SummarySaved);
    QFile rtfFile(target);
    ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
    const QByteArray rtf = rtfFile.readAll();
    // A single "{\rtf" header after two saves to the same name shows that the second save replaced
    // the file instead of appending to it.
    EXPECT_EQ(rtf.count("{\\rtf"), 1);
    QTextDocument reloaded;
    EXPECT_TRUE(rtf::readDocument(rtf, reloaded));
    EXPECT_EQ(reloaded.toPlainText().trimmed(), shown.trimmed());
    QTextCursor judge(&reloaded);
    judge.setPosition(int(reloaded.toPlainText().indexOf(u"judge"_s)) + 1);
    EXPECT_EQ(judge.charFormat().foreground().color(), QColor(0, 0, 255)) << "the colours are kept";

    // ".Txt" is a text file: the plain text, replacing what was there.
    target = home.writeFile(u"saved.Txt"_s, "an older file that is much longer than nothing at all");
    w->itmSave_Click();
    QFile txt(target);
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QByteArray plain = txt.readAll();
    EXPECT_TRUE(plain.startsWith("The harbour town woke early. \r\n\r\nFishing")) << plain.left(60).toStdString();
    EXPECT_FALSE(plain.contains("older file"));

    // A cancelled dialog changes nothing; a file that cannot be written says so.
    appState().SummarySaved = false;
    // An empty name from the chooser counts as a cancelled dialog.
    target.clear();
    w->itmSave_Click();
    EXPECT_FALSE(appState().SummarySaved);
    // The folder does not exist, so the write fails. Exactly one message is expected and the saved
    // flag stays false.
    target = home.path() + u"/no/such/folder/x.rtf"_s;
    const int shownBefore = test::messagesShown();
    w->itmSave_Click();
    EXPECT_EQ(test::messagesShown(), shownBefore + 1);
    EXPECT_FALSE(appState().SummarySaved);
}

TEST_F(SummaryWindowTest, EditsUndoAndRedo)
{
    frmSummary *w = openOn(writeDocument(u"story.txt"_s, test::storyText()), u"judge"_s);
    w->FlatScrollBar1->setValue(300);
    const QString built = w->txtAbstract->toPlainText();
    EXPECT_FALSE(w->itmUndo->isEnabled());

    w->txtAbstract->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->txtAbstract, u"xy"_s);
    // Each typed character is one step in the undo history, so "xy" moves the position from 0 to
    // 2.
    EXPECT_EQ(w->undoHistory().position(), 2);
    EXPECT_TRUE(w->itmUndo->isEnabled());
    EXPECT_TRUE(w->itmRedo->isEnabled());
    EXPECT_FALSE(appState().SummarySaved);

    w->itmUndo_Click();
    w->itmUndo_Click();
    EXPECT_EQ(w->txtAbstract->toPlainText(), built) << "back to the built text, not to an empty box";
    // A third undo has no older step to return to. The text stays as built and Undo becomes
    // disabled.
    w->itmUndo_Click(); // nothing older
    EXPECT_FALSE(w->itmUndo->isEnabled());
    EXPECT_TRUE(w->itmRedo->isEnabled());
    EXPECT_EQ(w->txtAbstract->toPlainText(), built);
    w->itmRedo_Click();
    EXPECT_EQ(w->txtAbstract->toPlainText(), built + u"x"_s);

    // A rebuild after edits records nothing.
    const int position = w->undoHistory().position();
    w->FlatScrollBar1->setValue(200);
    EXPECT_EQ(w->undoHistory().position(), position);

    // Cut and Copy follow the selection.
    w->txtAbstract->selectAll();
    // selectAll makes the selection in code; the release on the viewport imitates the end of a
    // mouse selection, after which Copy is expected to be enabled.
    QTest::mouseRelease(w->txtAbstract->viewport(), Qt::LeftButton);
    EXPECT_TRUE(w->itmCopy->isEnabled());
    w->itmCut_Click();
    EXPECT_FALSE(w->txtAbstract->toPlainText().isEmpty()) << "Cut leaves the text in place";
}

TEST_F(SummaryWindowTest, ClosingAsksOnlyWhileUnsaved)
{
    appState().PromptSaveSummary = true;
    frmSummary *w = openOn(writeDocument(u"story.txt"_s, test::storyText()), u"judge"_s);
    w->FlatScrollBar1_Change();
    // The queued "Cancel" answers the save prompt. The unload fails, and the window stays
    // registered.
    test::answerNextMessage(u"Cancel"_s);
    EXPECT_FALSE(windows::unload(w));
    EXPECT_EQ(test::lastMessage().Text, u"Summary was not saved, save now?"_s);
    EXPECT_EQ(windows::find<frmSummary>(), w);

    appState().SummarySaved = true;
    const int shown = test::messagesShown();
    EXPECT_TRUE(windows::unload(w));
    EXPECT_EQ(test::messagesShown(), shown) << "nothing to ask after a save";
}

TEST_F(SummaryWindowTest, MailAndStatistics)
{
    auto opener = std::make_shared<test::FakeDesktopOpener>();
    // The fake opener is registered only for this test's scope and records each URL the window
    // asks to open.
    services::Scoped<DesktopOpener> scoped(opener);
    const QString path = writeDocument(u"story.txt"_s, test::storyText());
    frmSummary *w = openOn(path, u"judge"_s);
    w->setTextPlain(u"Tom & Jerry ran."_s);
    w->Toolbar1_ButtonClick(u"send"_s);
    ASSERT_EQ(opener->opened.size(), 1);
    const QUrlQuery query(opener->opened.first());
    // The "&" must come back whole after full decoding, so the body is encoded as a single query
    // value.
    EXPECT_EQ(query.queryItemValue(u"body"_s, QUrl::FullyDecoded), u"Tom & Jerry ran."_s);
    EXPECT_EQ(query.queryItemValue(u"subject"_s, QUrl::FullyDecoded), u"Document Summary: story.txt"_s);

    test::answerNextMessage(u"OK"_s);
    w->itmWords_Click();
    // Words are counted between blanks, so "Tom & Jerry ran." has 4: Tom, &, Jerry, ran. The 16
    // characters include the blanks and the full stop.
    EXPECT_TRUE(test::lastMessage().Text.startsWith(u"Words: 4"_s)) << test::lastMessage().Text.toStdString();
    EXPECT_TRUE(test::lastMessage().Text.endsWith(u"Characters: 16"_s));
}

TEST_F(SummaryWindowTest, ExpandAndViewOriginal)
{
    const QString story = writeDocument(u"story.txt"_s, test::storyText());
    frmSummary *w = openOn(story, u"judge"_s);
    w->FlatScrollBar1->setValue(300);
    const QString whole = w->txtAbstract->toPlainText();
    w->txtAbstract->selectAll();
    w->Expand();
    EXPECT_EQ(w->txtAbstract->toPlainText(), whole) << "nothing to widen at 100%";

    w->setTextPlain(u"The harbour town woke early. Rain fell on the old roofs. Everyone slept."_s);
    // The label is set below 100%, unlike the first Expand, which changed nothing at 100%.
    w->Label1->setText(u"Summary Ratio: 30%"_s);
    QTextCursor rain(w->txtAbstract->document());
    rain.setPosition(int(w->txtAbstract->toPlainText().indexOf(u"Rain"_s)));
    rain.movePosition(QTextCursor::EndOfWord, QTextCursor::KeepAnchor);
    w->txtAbstract->setTextCursor(rain);
    // With "Rain" (the 4th sentence of the story) selected, the expected text gains the 3rd and
    // 5th sentences of the source around it, and the other kept sentences stay in place.
    w->Expand();
    EXPECT_EQ(w->txtAbstract->toPlainText().toStdString(),
        "The harbour town woke early. The judge walked to the court. Rain fell on the old roofs. "
        "A ship from the north came in. Everyone slept.. "); // each kept sentence gets its ". "

    w->itmOriginal_Click();
    // The original is the whole source text plus the trailing blank that reading a text file adds.
    EXPECT_EQ(w->txtAbstract->toPlainText().toStdString(), (test::storyText() + u" "_s).toStdString());
}
