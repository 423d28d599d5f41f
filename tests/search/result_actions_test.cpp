// The commands on a result: open, summary, citation, the double-click and pop-up menu, the chain and the article
// summary.
#include "maintenance/frm_new_path.h"
#include "maintenance/frm_view_info.h"
#include "search_window_fixture.h"
#include "shell/frm_picture.h"
#include "summaries/frm_chain.h"
#include "summaries/frm_keyword.h"
#include "summaries/frm_summary.h"
#include "support/fake_word_converter.h"
#include "support/user_input.h"

#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// Harbour text with "harbour" in several sentences, so a summary around that keyword has lines to
// pick; the conversion fixture below also wraps it in HTML as the converted text.
const QByteArray kHarbour = "The harbour opened in spring. Ships came from the north. The harbour master counted "
                            "them. Fish were sold on the quay. Storms closed the harbour in winter. The town grew. ";
// A short text with no "harbour"; Open on its row is checked for "The farmer sold milk.", a
// sentence only this document holds.
const QByteArray kFarm = "The farm had cows. The farmer sold milk. Rain came late. ";

// Loads seven documents and searches "town". Only five of them hold that keyword, with weights 5
// down to 1, so the rows come in a fixed order: 0 harbour.txt, 1 farm.txt, 2 view.jpg, 3 the web
// address, 4 page.htm. Every selectRow index below relies on that order.
class ResultActions : public test::SearchWindowTest {
protected:
    void SetUp() override
    {
        SearchWindowTest::SetUp();
        // If the base set-up failed there is no window to load into, so stop before touching it.
        if (HasFatalFailure())
            return;
        appState().UseMorphology = false;
        test::TestDatabase contents;
        contents.categories = { u"Sea"_s };
        contents.sources = { u"Gazette"_s };
        // moved.txt is named under docs but never written, so its row points at a missing file.
        // tune.MP3 keeps its capitals to check the sound case. The harbour topics give the article
        // tree two top-level entries, Harbour and Coal.
        contents.documents = {
            { .path = document(u"harbour.txt"_s, kHarbour),
                .keywords = { { u"town"_s, 5 }, { u"harbour"_s, 4 } },
                .categoryId = 1,
                .sourceId = 1,
                .topics = u"<Harbour>|Ships|<Coal>|"_s },
            { .path = document(u"farm.txt"_s, kFarm), .keywords = { { u"town"_s, 4 } } },
            { .path = picture(u"view.jpg"_s), .keywords = { { u"town"_s, 3 } } },
            { .path = u"http://example.org/town.htm"_s, .keywords = { { u"town"_s, 2 } } },
            { .path = document(u"page.htm"_s, "<p>town</p>"), .keywords = { { u"town"_s, 1 } } },
            { .path = docs + u"moved.txt"_s, .keywords = { { u"moved"_s, 1 } } },
            { .path = document(u"tune.MP3"_s, "x"), .keywords = { { u"tune"_s, 1 } } },
        };
        load(contents);
        search(u"town"_s);
        // moved.txt and tune.MP3 carry other keywords, so seven documents yield five rows.
        ASSERT_EQ(w->ListView1->topLevelItemCount(), 5);
    }

    // The one summary window if it exists, else null; several cases expect null after an action
    // that must not summarise.
    frmSummary *summary() const { return windows::find<frmSummary>(); }

    // Writes a real 40 by 30 JPEG, so the viewer can decode it and viewer() can check that its
    // picture is not null.
    QString picture(const QString &name) const
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = docs + name;
        QDir().mkpath(docs);
        // EXPECT rather than ASSERT, because this helper returns a value and a fatal assertion
        // cannot stop it.
        EXPECT_TRUE(image.save(path, "JPG"));
        return path;
    }

    // The picture the viewer shows, and its caption; "" when it is not open.
    std::pair<QString, QString> viewer() const
    {
        // A viewer that exists but is hidden counts as closed, so both parts of the pair come back
        // empty.
        const frmPicture *shown = windows::find<frmPicture>();
        if (!shown || !shown->isVisible())
            return {};
        EXPECT_FALSE(shown->picture().isNull());
        return { shown->lblPicturePath->text(), shown->windowTitle() };
    }
};

TEST_F(ResultActions, OpenShowsTheWholeDocument)
{
    AppState &state = appState();
    // A citation flag left on must not turn Open into a citation; Open still shows the whole
    // document.
    state.CitationMode = true; // left from an earlier citation
    selectRow(1);
    w->cmdOpen_Click();
    frmSummary *s = summary();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->windowTitle(), u"Document - [farm.txt]"_s);
    EXPECT_TRUE(s->plainText().contains(u"The farmer sold milk."_s)) << s->plainText().toStdString();
    // A whole document gets neither the scroll bar nor the summary-only menu items. Each item is
    // named on failure through its object name.
    EXPECT_FALSE(s->FlatScrollBar1->isEnabled());
    for (QAction *item :
        { s->itmExpand, s->itmPopExpand, s->itmHighlight, s->itmRearrange, s->itmOriginal, s->itmHyperlinks })
        EXPECT_FALSE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_TRUE(state.SummarySaved);
    EXPECT_EQ(state.SummarySourcePath, docs + u"farm.txt"_s);
    EXPECT_TRUE(state.HighlightWord.isEmpty());

    // Another document while the bar already stands at its end is still read.
    selectRow(0);
    // The summary window is still open from the first Open. The pop-up Open reuses it, so the same
    // pointer s now shows the harbour text, and no text document reaches the desktop opener.
    w->itmpopOpen_Click();
    EXPECT_EQ(s->windowTitle(), u"Document - [harbour.txt]"_s);
    EXPECT_TRUE(s->plainText().contains(u"Storms closed the harbour in winter."_s));
    EXPECT_TRUE(opener->opened.isEmpty());
}

TEST_F(ResultActions, OpenHandsWebPagesToTheDesktopAndPicturesToTheViewer)
{
    selectRow(3); // the web address
    // The web address and the page on disk both go to the desktop opener, in the order they were
    // opened; neither opens a summary.
    w->cmdOpen_Click();
    selectRow(4); // a page on disk
    w->cmdOpen_Click();
    EXPECT_EQ(opener->opened,
        (QList<QUrl> { QUrl(u"http://example.org/town.htm"_s), QUrl::fromLocalFile(docs + u"page.htm"_s) }));
    selectRow(2); // a picture
    w->cmdOpen_Click();
    EXPECT_EQ(viewer().first, docs + u"view.jpg"_s);
    EXPECT_EQ(summary(), nullptr);
    // Closes the viewer so that the empty viewer() result further down reflects the command just
    // given.
    windows::unload<frmPicture>();

    // Nothing selected among several rows: nothing happens.
    w->ListView1->clearSelection();
    // With five rows and none selected, Open does nothing: the opener still holds two entries and
    // no viewer appears.
    w->cmdOpen_Click();
    EXPECT_EQ(opener->opened.size(), 2);
    EXPECT_EQ(viewer().first, QString());

    // No database: the picture still shows, a document does not.
    appState().LoadedDatabasePath.clear();
    selectRow(2);
    w->cmdOpen_Click();
    EXPECT_EQ(viewer().first, docs + u"view.jpg"_s);
    selectRow(1);
    w->cmdOpen_Click();
    EXPECT_EQ(test::lastMessage().Text, u"Please Load Database!"_s);
    EXPECT_EQ(summary(), nullptr);

    // A web address has no file to summarise or cite: both open it.
    opener->opened.clear();
    selectRow(3);
    // Summary and citation each hand the web address to the opener, so it appears twice and no
    // keyword dialog opens.
    w->cmdSumm_Click();
    w->cmdCitation_Click();
    EXPECT_EQ(opener->opened, (QList<QUrl> { QUrl(u"http://example.org/town.htm"_s), QUrl(u"http://example.org/town.htm"_s) }));
    EXPECT_EQ(windows::find<frmKeyword>(), nullptr);
}

TEST_F(ResultActions, AProgramIsRunOnlyWhenTheUserSaysSo)
{
    // A file named as sound but holding a shell line and the owner's execute bit. The row's first
    // column is overwritten with its path, so double-click and Default act on it.
    const QString script = document(u"run.mp3"_s, "#!/bin/sh\n");
    QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner);
    search(u"tune"_s);
    w->ListView1->topLevelItem(0)->setText(0, script);
    selectRow(0);
    test::answerNextMessage(u"No"_s);
    // Answering No to the question that names the file leaves the opener untouched; only the Yes
    // further down hands the file over.
    w->ListView1_DblClick();
    EXPECT_TRUE(test::lastMessage().Text.contains(u"run.mp3"_s));
    EXPECT_TRUE(opener->opened.isEmpty());
    test::answerNextMessage(u"Yes"_s);
    w->itmpopDefault_Click();
    EXPECT_EQ(opener->opened, QList<QUrl> { QUrl::fromLocalFile(script) });
}

TEST_F(ResultActions, MovedFileAsksForANewPath)
{
    search(u"moved"_s);
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 1);
    // Through the buttons, as the user presses them.
    for (StyleButton *button : { w->cmdOpen, w->cmdSumm, w->cmdCitation }) {
        test::answerNextMessage(u"No"_s);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        // The message text is compared character for character as the window shows it.
        EXPECT_EQ(test::lastMessage().Text, u"File dose not exist, do you want to specify a new path?"_s);
        EXPECT_EQ(test::lastMessage().Heading, u"Filename Error"_s);
        EXPECT_EQ(windows::find<frmKeyword>(), nullptr);
        EXPECT_EQ(summary(), nullptr);
    }
}

TEST_F(ResultActions, YesOpensThePathDialog)
{
    search(u"moved"_s);
    test::answerNextMessage(u"Yes"_s);
    // Yes opens the new-path dialog, with both of its fields filled with the old path so the user
    // edits from it.
    w->cmdSumm_Click();
    frmNewPath *dialog = windows::find<frmNewPath>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->txtOld->text(), docs + u"moved.txt"_s);
    EXPECT_EQ(dialog->txtNew->text(), docs + u"moved.txt"_s);
}

TEST_F(ResultActions, InformationOfTheSelectedDocument)
{
    selectRow(0);
    w->itmInfo_Click();
    frmViewInfo *info = windows::find<frmViewInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isVisible());
    // Row 0 is the first document written, so its id is 1; source 1 and category 1 show by name.
    EXPECT_EQ(info->lblInfoId->text(), u"1"_s);
    EXPECT_EQ(info->windowTitle(), u"View Info About: harbour.txt"_s);
    EXPECT_EQ(info->txtSource->currentText(), u"Gazette"_s);
    EXPECT_EQ(info->txtCategory->currentText(), u"Sea"_s);
    windows::unload(info);
    // With one row and nothing selected, that row.
    search(u"moved"_s);
    w->ListView1->clearSelection();
    w->itmInfo_Click();
    info = windows::find<frmViewInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->lblInfoId->text(), u"6"_s);
}

TEST_F(ResultActions, SummaryAndCitationAskForTheKeyword)
{
    AppState &state = appState();
    selectRow(0);
    // Citation shows the keyword dialog without its blank button and sets CitationMode; the chain
    // flag stays off.
    w->cmdCitation_Click();
    frmKeyword *dialog = windows::find<frmKeyword>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(dialog->cmdBlank->isHidden());
    EXPECT_TRUE(state.CitationMode);
    EXPECT_FALSE(state.ChainSummary);

    // Summary reuses the dialog with the blank button shown, turns CitationMode back off, and
    // blocks the whole application while it is open.
    w->itmSumm_Click();
    dialog = windows::find<frmKeyword>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->cmdBlank->isHidden());
    EXPECT_FALSE(state.CitationMode);
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);

    // The dialog opens the summary window on the selected result.
    dialog->txtKeyword->setEditText(u"harbour"_s);
    // Summarize acts on the row still selected, row 0, so the summary comes from harbour.txt.
    dialog->cmdSummarize_Click();
    frmSummary *s = summary();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(s->plainText().contains(u"harbour"_s));
    EXPECT_EQ(state.SummarySourcePath, docs + u"harbour.txt"_s);

    // A picture shows in the viewer; the citation names it.
    selectRow(2);
    w->cmdSumm_Click();
    EXPECT_EQ(viewer().first, docs + u"view.jpg"_s);
    // Citation and double-click on a picture both use the viewer, each with its own caption: ": "
    // for the citation and " - " for the double-click.
    w->cmdCitation_Click();
    EXPECT_EQ(viewer().second, u"Qiv Picture Viewer: view.jpg"_s);
    w->ListView1_DblClick();
    EXPECT_EQ(viewer().second, u"Qiv Picture Viewer - view.jpg"_s);
    EXPECT_TRUE(opener->opened.isEmpty());
}

TEST_F(ResultActions, DoubleClickAndPopUpMenu)
{
    // A text document: its summary, through the keyword dialog.
    selectRow(0);
    // A text document's double-click goes to the keyword dialog as a summary, not a citation. The
    // dialog is closed so the web-address check sees none.
    w->ListView1_DblClick();
    ASSERT_NE(windows::find<frmKeyword>(), nullptr);
    EXPECT_FALSE(appState().CitationMode);
    windows::unload<frmKeyword>();
    // A web address whose path ends in ".htm" is opened, not summarised.
    selectRow(3);
    w->ListView1_DblClick();
    EXPECT_EQ(opener->opened, QList<QUrl> { QUrl(u"http://example.org/town.htm"_s) });
    EXPECT_EQ(windows::find<frmKeyword>(), nullptr);

    // The pop-up menu by kind.
    selectRow(2);
    // Brings up the pop-up menu for the selected picture. Only Default, Info and External Info are
    // offered; the three reading commands are not.
    w->ListView1_MouseDown(2, 0, 0, 0);
    EXPECT_TRUE(w->mnuitemPop->isVisible());
    EXPECT_FALSE(w->itmpopOpen->isEnabled() || w->itmpopSumm->isEnabled() || w->itmpopCitate->isEnabled());
    EXPECT_TRUE(w->itmpopDefault->isEnabled() && w->itmpopInfo->isEnabled() && w->itmpopExternalInfo->isEnabled());
    w->mnuitemPop->hide();
    selectRow(0);
    // On a text the three reading commands come back, and External Info goes.
    w->ListView1_MouseDown(2, 0, 0, 0);
    EXPECT_TRUE(w->itmpopOpen->isEnabled() && w->itmpopSumm->isEnabled() && w->itmpopCitate->isEnabled());
    EXPECT_FALSE(w->itmpopExternalInfo->isEnabled());
    w->mnuitemPop->hide();
    w->ListView1->clearSelection();
    EXPECT_FALSE(w->IsListviewSelected());
    // With nothing selected the menu does not appear at all.
    w->ListView1_MouseDown(2, 0, 0, 0);
    EXPECT_FALSE(w->mnuitemPop->isVisible());

    // Sound in capitals still goes to the desktop.
    search(u"tune"_s);
    selectRow(0);
    // Unlike the related-word checks on ".TXT", an upper-case ".MP3" still counts as sound here
    // and goes to the opener.
    w->ListView1_DblClick();
    EXPECT_EQ(opener->opened.last(), QUrl::fromLocalFile(docs + u"tune.MP3"_s));
}

TEST_F(ResultActions, ChainCopiesEveryRow)
{
    // Chain copies all five rows with their four columns; row 0's second column shows the source
    // name "Gazette". Every chain row starts unchecked.
    w->itmChain_Click();
    frmChain *chain = windows::find<frmChain>();
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->lstSol->topLevelItemCount(), 5);
    for (int i = 0; i < 5; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(chain->lstSol->topLevelItem(i)->text(c), w->ListView1->topLevelItem(i)->text(c));
    EXPECT_EQ(chain->lstSol->topLevelItem(0)->text(1), u"Gazette"_s);
    for (const summaries::ChainRow &row : chain->chainRows())
        EXPECT_FALSE(row.Checked);
}

TEST_F(ResultActions, ArticleSummaryAroundATopic)
{
    AppState &state = appState();
    // Clicking row 0 fills the article tree from harbour.txt's topics; the Harbour entry comes
    // first and Coal second.
    clickRow(0);
    ASSERT_EQ(w->TVArticle->topLevelItemCount(), 2);
    // A topic the text holds: the summary around it.
    w->TVArticle->setCurrentItem(w->TVArticle->topLevelItem(0));
    // A topic the text holds: the summary uses it as keyword, names it in the title, and sets it
    // as the highlight word.
    w->itmSummArticle_Click();
    frmSummary *s = summary();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), u"Summary - [Keyword: \"Harbour\"] - [Source: harbour.txt]"_s);
    EXPECT_TRUE(s->plainText().contains(u"harbour"_s));
    EXPECT_EQ(state.HighlightWord, u"Harbour"_s);
    // A topic the text never mentions: a summary of the whole document
    // without keyword; no font name set keeps the text's own font.
    state.SummaryFontName.clear();
    w->TVArticle->setCurrentItem(w->TVArticle->topLevelItem(1));
    // Triggered through the action, as the menu does, rather than by calling the slot.
    w->itmSummArticle->trigger();
    QTextCursor first(s->txtAbstract->document());
    first.setPosition(1);
    const QStringList families = first.charFormat().fontFamilies().toStringList();
    EXPECT_FALSE(families.contains(QString()));
    EXPECT_EQ(s->windowTitle(), u"Summary - [Keyword: \"Coal\"] - [Source: harbour.txt]"_s);
    EXPECT_FALSE(vb::Trim(s->plainText()).isEmpty());
    // The build flag is cleared once the whole-document summary is done.
    EXPECT_FALSE(state.SummaryBuilding);
}

// A word-processor result, so Open goes through the installed converter. The fake converter
// returns the harbour text as HTML and runs duringNextConversion partway through. converter is
// declared before scopedConverter because members are built in that order and the scope installs
// the pointer.
class OpenDuringConversion : public test::SearchWindowTest {
protected:
    void SetUp() override
    {
        SearchWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        test::TestDatabase contents;
        contents.documents = { { .path = document(u"report.doc"_s, "word processor bytes"),
            .keywords = { { u"harbour"_s, 2 } } } };
        load(contents);
        search(u"harbour"_s);
        ASSERT_EQ(w->ListView1->topLevelItemCount(), 1);
    }
    std::shared_ptr<test::FakeWordConverter> converter
        = std::make_shared<test::FakeWordConverter>(QByteArray("<html><body><p>") + kHarbour + "</p></body></html>");
    services::Scoped<WordConverter> scopedConverter { converter };
};

TEST_F(OpenDuringConversion, ClosingTheSummaryOrBothWindowsEndsTheOpenQuietly)
{
    // Runs twice: first only the summary is closed mid-conversion, then the main window is deleted
    // as well.
    for (const bool mainToo : { false, true }) {
        AppState &state = appState();
        QPointer<frmMain> window(w);
        converter->duringNextConversion = [this, mainToo] {
            QPointer<frmSummary> shown = windows::find<frmSummary>();
            ASSERT_TRUE(shown);
            shown->close();
            QCoreApplication::processEvents();
            // close() only posts the deletion, so deferred deletes are flushed before checking
            // that the summary is gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(shown.isNull());
            if (mainToo)
                delete w;
        };
        selectRow(0);
        QTest::mouseClick(w->cmdOpen, Qt::LeftButton, {}, w->cmdOpen->rect().center());
        // After the click returns, the window is gone only in the second pass. No summary is left
        // and both busy flags are cleared.
        EXPECT_EQ(window.isNull(), mainToo);
        EXPECT_EQ(windows::find<frmSummary>(), nullptr);
        EXPECT_FALSE(state.SummaryBuilding);
        EXPECT_FALSE(state.SummaryScrollBusy);
    }
}

// A result whose word-processor document cannot be converted, asked for
// where the main window reads a document's text: its Open button, the
// summary of one of its topics, and its related words (read from the
// document itself when the database keeps no information records). Each
// says why; none shows the document's bytes or nothing without a word.
class UnconvertibleResult : public test::SearchWindowTest {
protected:
    void SetUp() override
    {
        SearchWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        appState().UseMorphology = false;
        // Every conversion fails with this status; its message ends up at the end of the expected
        // notice in why.
        converter->failure = Status::corruption(u"LibreOffice could not convert it"_s);
        // The bytes hold "Root Entry", which expectToldWhy checks never reaches a summary.
        memo = document(u"memo.doc"_s, QByteArray("\xd0\xcf\x11\xe0 Root Entry. The harbour opened."));
        why = u"The document "_s + memo
            + u" cannot be read: its text could not be converted: "
              u"LibreOffice could not convert it"_s;
    }

    // The database as given, the memo found and its row clicked; whether
    // that one click showed a box.
    void listAndClick(test::TestDatabase contents, const QString &name)
    {
        // contents is taken by value so its documents can be replaced with the memo alone. Its
        // topics give the article tree an entry to summarise.
        contents.documents = { { .path = memo, .keywords = { { u"harbour"_s, 2 } }, .topics = u"<Harbour>|Ships|"_s } };
        load(contents, name);
        search(u"harbour"_s);
        ASSERT_EQ(names(), QStringList { u"memo.doc"_s });
        // The click also gathers the related words. Without information records those are read
        // from the memo itself, which can raise the notice.
        ASSERT_TRUE(test::clickItem(w->ListView1, w->ListView1->model()->index(0, 0)));
    }

    void expectToldWhy(int shownBefore) const
    {
        // Exactly one new box, with this heading and the exact text, and no build left running.
        EXPECT_EQ(test::messagesShown(), shownBefore + 1);
        EXPECT_EQ(test::lastMessage().Heading, u"Document Error"_s);
        EXPECT_EQ(test::lastMessage().Text, why);
        const frmSummary *summary = windows::find<frmSummary>();
        EXPECT_FALSE(summary && summary->plainText().contains(u"Root Entry"_s));
        EXPECT_FALSE(appState().SummaryBuilding);
    }

    std::shared_ptr<test::FakeWordConverter> converter = std::make_shared<test::FakeWordConverter>(QByteArray());
    services::Scoped<WordConverter> scopedConverter { converter };
    QString memo;
    QString why;
};

TEST_F(UnconvertibleResult, OpenTheTopicsSummaryAndTheRelatedWordsSayWhy)
{
    // With records, the buttons come from the stored keyword, capitalised, with no conversion and
    // so no box.
    ASSERT_NO_FATAL_FAILURE(listAndClick({}, u"Stored"_s));
    EXPECT_EQ(w->cmdSeeAlso[0]->caption(), u"Harbour"_s) << "the stored words need no conversion";

    int shown = test::messagesShown();
    test::answerNextMessage(u"OK"_s);
    ASSERT_TRUE(test::clickWidget(w->cmdOpen));
    expectToldWhy(shown);
    windows::unload<frmSummary>();

    ASSERT_GT(w->TVArticle->topLevelItemCount(), 0);
    // Double-clicking the topic selects it for the summary item chosen next.
    ASSERT_TRUE(test::doubleClickItem(w->TVArticle, w->TVArticle->model()->index(0, 0)));
    shown = test::messagesShown();
    test::answerNextMessage(u"OK"_s);
    ASSERT_TRUE(test::chooseMenuAction(w->itmSummArticle));
    expectToldWhy(shown);
    // A summary closed after the failure is only queued for deletion, so deferred deletes are
    // flushed before checking that none remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(windows::find<frmSummary>(), nullptr) << "no summary of a document that cannot be read";

    test::TestDatabase withoutRecords;
    withoutRecords.writeInfo = false;
    shown = test::messagesShown();
    // The answer is queued before the click, because in this database the click itself reads the
    // memo.
    test::answerNextMessage(u"OK"_s);
    ASSERT_NO_FATAL_FAILURE(listAndClick(withoutRecords, u"Own"_s));
    expectToldWhy(shown);
    EXPECT_FALSE(w->cmdSeeAlso[0]->isEnabled());
    // After the failed read, none of the click's progress flags stay set.
    EXPECT_FALSE(appState().ItemClickBusy || appState().SeeAlsoReady || appState().ItemClickFlag);
}

// The rows as the user reaches them: the pointer on an item, the keys, the pop-up menu.
QModelIndex rowItem(const frmMain *w, int row)
{
    // Column 0 of the row, the index the click helpers take.
    return w->ListView1->model()->index(row, 0);
}

TEST_F(ResultActions, ClicksKeysAndThePopUpMenuActOnTheRowUnderThePointer)
{
    // A click previews the row: its topics in the article tree.
    ASSERT_TRUE(test::clickItem(w->ListView1, rowItem(w, 0)));
    // LastClickedItem counts from 1 here: row 0 gives 1, and row 1 after Down gives 2.
    EXPECT_EQ(appState().LastClickedItem, 1);
    EXPECT_EQ(w->TVArticle->topLevelItemCount(), 2);

    // The arrow keys move the preview along.
    test::pressKey(w->ListView1, Qt::Key_Down);
    EXPECT_EQ(search::SelectedResultIndex(w->ListView1), 1);
    EXPECT_EQ(appState().LastClickedItem, 2);
    test::pressKey(w->ListView1, Qt::Key_Up);
    EXPECT_EQ(search::SelectedResultIndex(w->ListView1), 0);
    EXPECT_EQ(w->TVArticle->topLevelItemCount(), 2);

    // A right click on the picture offers only what suits a picture, and its
    // item hands the file to its own program.
    ASSERT_TRUE(test::rightClickItem(w->ListView1, rowItem(w, 2)));
    // The right click moves the selection to the picture row before the menu opens, so the menu
    // acts on that row.
    ASSERT_EQ(test::openPopup(), w->mnuitemPop);
    EXPECT_EQ(search::SelectedResultIndex(w->ListView1), 2);
    EXPECT_FALSE(w->itmpopOpen->isEnabled());
    ASSERT_TRUE(test::chooseMenuAction(w->itmpopDefault));
    // Default hands the file over and closes the menu; the check waits for the menu to hide.
    EXPECT_TRUE(test::waitUntil([this] { return !w->mnuitemPop->isVisible(); }));
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened.last(), QUrl::fromLocalFile(docs + u"view.jpg"_s));

    // Open from the menu on a text shows the whole document.
    ASSERT_TRUE(test::rightClickItem(w->ListView1, rowItem(w, 1)));
    // The item is chosen by its caption. The wait allows the summary window to appear after the
    // menu closes.
    ASSERT_TRUE(test::choosePopupItem(u"Open"_s));
    ASSERT_TRUE(test::waitUntil([this] { return summary() && summary()->isVisible(); }));
    EXPECT_EQ(summary()->windowTitle(), u"Document - [farm.txt]"_s);
    windows::unload<frmSummary>();

    // A double click on a text asks for the summary's keyword; on a web
    // address it opens the page.
    ASSERT_TRUE(test::doubleClickItem(w->ListView1, rowItem(w, 0)));
    EXPECT_TRUE(test::waitUntil([] { return windows::find<frmKeyword>() != nullptr; }));
    windows::unload<frmKeyword>();
    // The web address is opened on the desktop rather than summarised.
    ASSERT_TRUE(test::doubleClickItem(w->ListView1, rowItem(w, 3)));
    EXPECT_EQ(opener->opened.last(), QUrl(u"http://example.org/town.htm"_s));
}

} // namespace
