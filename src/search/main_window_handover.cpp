// The result commands that hand the list to another window: the chain view, the document's information and the
// article summary.
#include "shell/main_window.h"

#include "database/app_state.h"
#include "maintenance/frm_view_info.h"
#include "platform/random_source.h"
#include "platform/vb.h"
#include "search/result_items.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "summaries/frm_chain.h"
#include "summaries/frm_summary.h"
#include "summaries/main_window_links.h"
#include "summaries/summary_text.h"
#include "text_engine/highlighting.h"
#include "text_engine/sentences.h"
#include "text_engine/string_helpers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextEdit>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// Colour number handed to ColourFromNumber for the keywords highlighted in an article summary.
constexpr quint32 kBlue = 16711680;
// The summary level that SingleSummary is given for an article summary.
constexpr int kArticleSummaryLevel = 10;

// Quotes the trimmed keyword and keeps only the source's file name: keyword " tax " from
// ".../b.txt" gives Summary - [Keyword: "tax"] - [Source: b.txt], with the same parts in Hebrew
// otherwise.
QString articleSummaryTitle(const QString &keyword, const QString &sourcePath, bool english)
{
    const QString quoted = u"\""_s + vb::Trim(keyword) + u"\""_s;
    const QString file = mdlStrings::GetFileName(sourcePath);
    return english ? u"Summary - [Keyword: "_s + quoted + u"] - [Source: "_s + file + u"]"_s
                   : u"סיכום - [מילת מפתח: "_s + quoted + u"] - [מקור: "_s + file + u"]"_s;
}

} // namespace

// Any open chain view is unloaded first, so the new one holds only this list's rows. With no rows,
// nothing is unloaded.
void frmMain::cmdChain_Click()
{
    const int rows = ListView1->topLevelItemCount();
    if (rows == 0)
        return;
    windows::unload<frmChain>();
    // show may return null, and then no rows are passed on.
    frmChain *chain = windows::show<frmChain>();
    if (!chain)
        return;
    // Each row goes whole, its date value with it, so the view sorts its dates as the list does.
    for (int i = 0; i < rows; ++i)
        chain->addResult(search::ResultRowOf(ListView1->topLevelItem(i)));
}

void frmMain::itmChain_Click()
{
    cmdChain_Click();
}

// A single result is selected for the user, so Info works on a one-row list without a click.
void frmMain::itmInfo_Click()
{
    if (ListView1->topLevelItemCount() == 1)
        search::SelectResult(ListView1, 0);
    const QTreeWidgetItem *row = search::SelectedResult(ListView1);
    if (!row)
        return;
    // Held by a QPointer because FillFor can show a message box whose events may delete the view.
    const QPointer<frmViewInfo> view = windows::load<frmViewInfo>();
    if (!view)
        return;
    const AppState &state = appState();
    const bool filled = view->FillFor(
        search::DocumentNumberOf(ListView1, row, state.ResultList), row->text(0), state.ResultListIdentity);
    // Its message box let events run.
    if (!view)
        return;
    // The view is raised only when FillFor filled it; otherwise it is unloaded rather than left
    // empty.
    if (filled)
        windows::raise(view);
    else
        windows::unload(view);
}

// Needs a selected result and a current topic. The topic's text becomes the keyword and the
// highlight word, and the row's first column becomes the source path.
void frmMain::itmSummArticle_Click()
{
    const QTreeWidgetItem *row = search::SelectedResult(ListView1);
    const QTreeWidgetItem *topic = TVArticle->currentItem();
    if (TVArticle->topLevelItemCount() == 0 || ListView1->topLevelItemCount() == 0 || !row || !topic)
        return;
    AppState &state = appState();
    state.SummarySourcePath = row->text(0);
    state.SearchKeyword = topic->text(0);
    state.HighlightWord = state.SearchKeyword;
    state.ChainSummary = false;

    frmSummary *summary = windows::load<frmSummary>();
    if (!summary)
        return;
    // The callback lets events run and tells SingleSummary to go on only while the summary window
    // still exists.
    const QPointer<frmSummary> alive(summary);
    const Result<QString> summarised = summaries::SingleSummary(
        state.SummarySourcePath, state.SearchKeyword, kArticleSummaryLevel, state, programRandom(), [alive] {
            QCoreApplication::processEvents();
            return !alive.isNull();
        });
    if (!alive)
        return;
    // No summary of a document that cannot be read: the window that would
    // show it goes, and the box says why.
    if (!summarised) {
        windows::unload(alive.data());
        Message::ShowUnreadDocument(state.SummarySourcePath, summarised.status());
        return;
    }
    const QString text = mdlStrings::NormalizePunctuation(summarised.value());
    // SummaryBuilding stays true while the text, font and highlighting are applied, and goes false
    // before the title is set.
    state.SummaryBuilding = true;
    summary->setTextPlain(text);
    windows::raise(summary);
    // An empty font name or a size of zero or less leaves the document's own value. Weight,
    // italic, underline and strikeout are set every time.
    QTextCharFormat font;
    if (!state.SummaryFontName.isEmpty())
        font.setFontFamilies({ state.SummaryFontName });
    font.setFontWeight(state.SummaryFontBold ? QFont::Bold : QFont::Normal);
    font.setFontItalic(state.SummaryFontItalic);
    if (state.SummaryFontSize > 0)
        font.setFontPointSize(state.SummaryFontSize);
    font.setFontUnderline(state.SummaryFontUnderline);
    font.setFontStrikeOut(state.SummaryFontStrikethrough);
    // mergeCharFormat over the whole document changes only the properties set in font and keeps
    // the rest of each character's format.
    QTextCursor all(summary->txtAbstract->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(font);
    if (state.HighlightKeywords)
        mdlStrings::HighlightKeywordsRtf(
            *summary->txtAbstract, state.SearchKeyword, mdlStrings::ColourFromNumber(kBlue), false, false);
    // Called after the font and highlighting are applied, so the state it keeps includes them.
    summary->keepCurrentState();
    state.SummaryBuilding = false;
    summary->setWindowTitle(
        articleSummaryTitle(state.SearchKeyword, state.SummarySourcePath, summaries::englishTicked()));
    // Raised once more, after its title is set.
    windows::raise(summary);
}

} // namespace qiv
