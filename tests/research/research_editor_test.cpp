// The research editor and the windows it opens: saving, closing, the font, the structure view, the statistics and
// the article exclusion.
#include "research_fixture.h"

#include "controls/style_button.h"
#include "database/app_state.h"
#include "platform/text_file.h"
#include "research/frm_edit_research.h"
#include "research/frm_exclude.h"
#include "research/frm_rreport.h"
#include "research/frm_rstructure.h"
#include "research/research_rich_text.h"
#include "research/research_state.h"
#include "shell/window_registry.h"
#include "support/message_answers.h"

#include <QFile>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv::test {
namespace {

// Two body markers, (1) and (2), follow blanks, while the bibliography's markers start their
// lines; the font test relies on that difference, and fillResearchDocument below is passed 2, the
// number of markers the text cites.
const QString kResearch = u"Main Subject: \"Gold\"\n\nII. Research Body\n\nGold rose.  (1) Silver fell.  (2) \n\n"
                          u"III. Biblilography\n\n(1) a.txt\n(2) b.txt\n"_s;

class ResearchEditorTest : public ResearchWindowTest {
protected:
    // Sets up a research of three documents and five table-of-contents slots, then shows the
    // editor and fills it with kResearch in 12 pt Tahoma. Slots 0 and 2 have empty entries, slot 4
    // has an empty index line, and slot 3's index line begins with an empty document; the
    // structure test reads all of these back.
    frmEditResearch *openEditor()
    {
        ResearchState &state = researchState();
        state.ResearchSubject = u"Gold"_s;
        state.ResearchDocuments = { u"/d/a.txt"_s, u"/my docs/b c.txt"_s, u"/d/c.txt"_s };
        state.ResearchSize = 3;
        // Entries and index lines are matched by position: index line n lists the documents of
        // entry n, separated by '|'.
        state.ResearchTocEntries = { {}, u"1. Gold"_s, {}, u"1.1 Gold\tPrice"_s, u"2. Silver"_s };
        state.ResearchTocIndex = { {}, u"/d/a.txt|/my docs/b c.txt|"_s, u"/d/x.txt|"_s, u"|/d/c.txt|"_s, {} };
        // show can return null, so the text is filled only when the editor exists; callers assert
        // on the result.
        frmEditResearch *editor = windows::show<frmEditResearch>();
        if (editor)
            research::fillResearchDocument(*editor->rctResearch->document(), kResearch, QFont(u"Tahoma"_s, 12), 2);
        return editor;
    }
    static void click(QWidget *button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Runs `inspect` on the window W once it shows, then closes it.
    template <class W> static void whenShown(std::function<void(W &)> inspect)
    {
        // Queued with a zero delay so it runs inside the event loop the application-modal window
        // keeps while the click that opened it has not yet returned.
        QTimer::singleShot(0, [inspect] {
            W *window = windows::find<W>();
            ASSERT_TRUE(window);
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
            inspect(*window);
            // Closing through OK lets the opening click return, after which callers check that the
            // window is no longer loaded.
            QTest::mouseClick(window->cmdOK, Qt::LeftButton);
        });
    }
};

// Two saves to one path must leave a single RTF document and none of the older content, so each
// save replaces the file instead of adding to it.
TEST_F(ResearchEditorTest, SavingReplacesTheChosenFileAndThenCloseAsksNothing)
{
    frmEditResearch *editor = openEditor();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->cmdSave->caption(), u"     Save Research"_s);
    EXPECT_EQ(editor->cmdExclude->caption(), u"Exclude Article..."_s);
    EXPECT_TRUE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    screenshot(editor, u"frmEditResearch"_s);

    const QString path = home.writeFile(u"out/research.rtf"_s, "an older file\r\n");
    // One name for each save dialog; the fake takes them in order and answers an empty name once
    // they run out.
    answers.saveNames = { path, path };
    click(editor->cmdSave);
    click(editor->cmdSave);
    const QByteArray bytes = *textfile::readBytes(path);
    EXPECT_EQ(bytes.count("{\\rtf"), 1);
    EXPECT_FALSE(bytes.contains("an older file"));
    EXPECT_TRUE(researchState().ResearchSaved);
    // The editor is back on top after both save dialogs.
    EXPECT_TRUE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // An edit after saving does not count as unsaved work: closing shows no message.
    editor->rctResearch->append(u"edited afterwards"_s);
    const int shown = messagesShown();
    QPointer<frmEditResearch> watched(editor);
    click(editor->cmdResearchAgain);
    EXPECT_EQ(messagesShown(), shown);
    // The research-again command closes and unloads the editor.
    EXPECT_FALSE(windows::find<frmEditResearch>());
}

// Each answer to the close question is tried on a fresh editor; only Cancel keeps the window.
TEST_F(ResearchEditorTest, CloseWithoutSavingAsksFirst)
{
    const struct {
        QString answer;
        bool stays;
    } cases[] = { { u"Cancel"_s, true }, { u"No"_s, false }, { u"Yes"_s, false } };
    for (const auto &c : cases) {
        frmEditResearch *editor = openEditor();
        ASSERT_TRUE(editor);
        answerNextMessage(c.answer);
        // Yes runs the save, whose dialog is cancelled here: the window still closes.
        answers.asked = 0;
        click(editor->cmdResearchAgain);
        // The question is entry 326 of the interface texts, with Yes, No and Cancel in that order.
        EXPECT_EQ(lastMessage().Text, appState().InterfaceText[326]) << c.answer.toStdString();
        EXPECT_EQ(lastMessage().Buttons, QStringList({ u"Yes"_s, u"No"_s, u"Cancel"_s }));
        EXPECT_EQ(windows::find<frmEditResearch>() != nullptr, c.stays) << c.answer.toStdString();
        EXPECT_EQ(answers.asked, c.answer == u"Yes"_s ? 1 : 0);
        // Unloads the editor Cancel kept, so the next case opens a new one.
        unloadAll();
    }
}

// The chosen font must reach body text, markers and bibliography alike; the editor then marks the
// citations again, so only the markers that follow a blank end up bold.
TEST_F(ResearchEditorTest, FontReachesTheWholeTextAndMarksTheCitationsAgain)
{
    frmEditResearch *editor = openEditor();
    ASSERT_TRUE(editor);
    QFont arial(u"Arial"_s);
    arial.setPointSize(10);
    arial.setItalic(true);
    // The fake font dialog returns this font.
    answers.font = arial;
    click(editor->cmdResearchFont);
    // The choice is stored in the application state as well as applied.
    EXPECT_EQ(appState().ResearchFontName, u"Arial"_s);
    QTextDocument *document = editor->rctResearch->document();
    const QString text = document->toPlainText();
    // charFormat gives the format of the character before the cursor, so the cursor goes one past
    // at to read the character at at itself.
    const auto formatAt = [&](qsizetype at) {
        QTextCursor cursor(document);
        cursor.setPosition(int(at) + 1);
        return cursor.charFormat();
    };
    for (const QString &part : { u"Gold rose"_s, u"Silver"_s, u"(1) a.txt"_s }) {
        const QTextCharFormat f = formatAt(text.indexOf(part));
        EXPECT_EQ(f.fontPointSize(), 10) << part.toStdString();
        EXPECT_TRUE(f.fontItalic()) << part.toStdString();
        EXPECT_TRUE(f.fontFamilies().toStringList().contains(u"Arial"_s)) << part.toStdString();
    }
    // This is the body's first marker, which follows two blanks after Gold rose.
    EXPECT_EQ(formatAt(text.indexOf(u"(1) Silver"_s)).fontWeight(), QFont::Bold);
    // The second body marker, just before the paragraph end, is bold too.
    EXPECT_EQ(formatAt(text.indexOf(u"(2) \n"_s)).fontWeight(), QFont::Bold);
    // A marker after a line break stays as it was.
    EXPECT_NE(formatAt(text.indexOf(u"(1) a.txt"_s)).fontWeight(), QFont::Bold);
    // Ordinary body text keeps normal weight after the font change.
    EXPECT_EQ(formatAt(text.indexOf(u"Gold rose"_s)).fontWeight(), QFont::Normal);
}

// The structure view is opened twice to show that reading the stored entries does not change them;
// each opening checks the same tree.
TEST_F(ResearchEditorTest, StructureShowsEntriesWithTheirDocumentsAndKeepsTheStoredEntries)
{
    frmEditResearch *editor = openEditor();
    ASSERT_TRUE(editor);
    for (int opening = 0; opening < 2; ++opening) {
        whenShown<frmRStructure>([&](frmRStructure &view) {
            EXPECT_EQ(view.windowTitle(), u"Research Structure - [Subject: Gold]"_s);
            QTreeWidget *tree = view.TreeView1;
            // Five slots give three rows: slots 0 and 2 have empty entries and are skipped, and so
            // is slot 2's index line.
            ASSERT_EQ(tree->topLevelItemCount(), 3);
            EXPECT_EQ(tree->topLevelItem(0)->text(0), u"1. Gold"_s);
            // A sub-entry is indented by four blanks and its tab is dropped in the view, while the
            // stored entry keeps its tab, as checked after the loop.
            EXPECT_EQ(tree->topLevelItem(1)->text(0), u"    1.1 GoldPrice"_s);
            EXPECT_EQ(tree->topLevelItem(2)->text(0), u"2. Silver"_s);
            ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
            // A document path with blanks in it stays whole as one child.
            EXPECT_EQ(tree->topLevelItem(0)->child(1)->text(0), u"/my docs/b c.txt"_s);
            // An excluded document's empty entry is kept in its place.
            ASSERT_EQ(tree->topLevelItem(1)->childCount(), 2);
            EXPECT_EQ(tree->topLevelItem(1)->child(0)->text(0), QString());
            // An entry with an empty index line has no children.
            EXPECT_EQ(tree->topLevelItem(2)->childCount(), 0);
            // Rows start collapsed, and Expand All opens every entry, the second included.
            EXPECT_FALSE(tree->topLevelItem(0)->isExpanded());
            QTest::mouseClick(view.cmdExpandAll, Qt::LeftButton);
            EXPECT_TRUE(tree->topLevelItem(0)->isExpanded());
            EXPECT_TRUE(tree->topLevelItem(1)->isExpanded());
            if (opening == 0)
                screenshot(&view, u"frmRStructure"_s);
        });
        // Runs the queued inspection while the modal view is open; the view's OK closes and
        // unloads it.
        click(editor->cmdStructure);
        EXPECT_FALSE(windows::find<frmRStructure>());
    }
    EXPECT_EQ(researchState().ResearchTocEntries[3], u"1.1 Gold\tPrice"_s);
    // The editor is back on top once the modal view closes.
    EXPECT_TRUE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// Statistics are computed from the editor's current text, not from the text the research was built
// with.
TEST_F(ResearchEditorTest, StatisticsDescribeTheTextAsItStandsNow)
{
    frmEditResearch *editor = openEditor();
    ASSERT_TRUE(editor);
    // Without the work file, the RTF size row shows 0 KB.
    QFile::remove(research::workFilePath());
    // 15 characters: two blanks give three words, and two full stops give two sentences.
    editor->rctResearch->setPlainText(u"One two. Three."_s);
    whenShown<frmRReport>([&](frmRReport &report) {
        QStringList rows;
        for (int i = 0; i < report.ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *row = report.ListView1->topLevelItem(i);
            // Column 0 of every row is bold.
            EXPECT_TRUE(row->font(0).bold());
            rows.append(row->text(0) + u' ' + row->text(1));
        }
        // Subject and Size come from the research state set in openEditor; each row reads as
        // label, then value.
        EXPECT_EQ(rows,
            QStringList({ u"Research Subject: Gold"_s, u"Chapters: 4"_s, u"Size: 3"_s, u"Length: 15 Characters."_s,
                u"Word Count: 3 Words."_s, u"Sentence Count: 2 Sentences."_s, u"Research Size (RTF): 0 KB"_s }));
        EXPECT_EQ(report.ListView1->headerItem()->text(0), u"Property"_s);
        screenshot(&report, u"frmRReport"_s);
    });
    click(editor->cmdReport);
    EXPECT_FALSE(windows::find<frmRReport>());
}

// Excluded documents are stored as one string in which each path has a blank on each side, so a
// path with blanks in it is kept whole.
TEST_F(ResearchEditorTest, ExclusionStoresTheUntickedDocumentsWhole)
{
    frmEditResearch *editor = openEditor();
    ASSERT_TRUE(editor);
    // Preloads the second document as excluded.
    researchState().ExcludedArticles = u" /my docs/b c.txt "_s;
    click(editor->cmdExclude);
    // While the dialog is open, the editor gives up its always-on-top flag; it gets the flag back
    // once the dialog closes.
    EXPECT_FALSE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    frmExclude *dialog = windows::find<frmExclude>();
    ASSERT_TRUE(dialog);
    // The title counts the research's three documents.
    EXPECT_EQ(dialog->windowTitle(), u"Exclude Article From Research - 3 Articles."_s);
    QTreeWidget *rows = dialog->ListView1;
    ASSERT_EQ(rows->topLevelItemCount(), 3);
    // Column 1 numbers the rows from 1.
    EXPECT_EQ(rows->topLevelItem(1)->text(1), u"2"_s);
    EXPECT_EQ(rows->topLevelItem(0)->checkState(0), Qt::Checked);
    // The preloaded path is found whole despite its blank, so its row starts unticked.
    EXPECT_EQ(rows->topLevelItem(1)->checkState(0), Qt::Unchecked);
    screenshot(dialog, u"frmExclude"_s);

    // Undo gives back the ticks the dialog opened with.
    rows->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    click(dialog->cmdUndo);
    EXPECT_EQ(rows->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(rows->topLevelItem(1)->checkState(0), Qt::Unchecked);

    // Unticking the third row and re-creating appends " /d/c.txt " to the stored string, which
    // leaves two blanks between the entries.
    rows->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
    answerNextMessage(u"OK"_s);
    click(dialog->cmdReCreate);
    EXPECT_EQ(lastMessage().Text, u"Articles excluded successfully, to apply changes create the research again."_s);
    EXPECT_EQ(lastMessage().Heading, u"Exclude Article"_s);
    EXPECT_EQ(researchState().ExcludedArticles, u" /my docs/b c.txt  /d/c.txt "_s);
    EXPECT_FALSE(windows::find<frmExclude>());
    EXPECT_TRUE(editor->windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // Reopened, exactly those two are unticked; Cancel keeps the list.
    dialog = windows::show<frmExclude>();
    EXPECT_EQ(dialog->ListView1->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(dialog->ListView1->topLevelItem(2)->checkState(0), Qt::Unchecked);
    dialog->ListView1->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // Cancel discards the new untick of the first row.
    click(dialog->cmdCancel);
    EXPECT_EQ(researchState().ExcludedArticles, u" /my docs/b c.txt  /d/c.txt "_s);
}

// A single empty document name still gets a row, numbered 1, and with every row ticked,
// re-creating stores an empty exclusion string.
TEST_F(ResearchEditorTest, ExclusionOfAResearchWithoutCitations)
{
    researchState().ResearchDocuments = QStringList(1);
    frmExclude *dialog = windows::show<frmExclude>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->windowTitle(), u"Exclude Article From Research - 1 Articles."_s);
    ASSERT_EQ(dialog->ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(dialog->ListView1->topLevelItem(0)->text(0), QString());
    EXPECT_EQ(dialog->ListView1->topLevelItem(0)->text(1), u"1"_s);
    answerNextMessage(u"OK"_s);
    click(dialog->cmdReCreate);
    EXPECT_EQ(researchState().ExcludedArticles, QString());
}

} // namespace
} // namespace qiv::test
