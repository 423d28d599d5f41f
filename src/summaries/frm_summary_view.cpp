// The summary window's View and pop-up commands: font, colouring, statistics, direction, searching and the translation
// window.
#include "summaries/frm_summary.h"

#include "controls/style_button.h"
#include "database/app_state.h"
#include "platform/random_source.h"
#include "platform/vb.h"
#include "shell/dialog_wait.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "summaries/frm_translate.h"
#include "summaries/known_keywords.h"
#include "summaries/main_window_links.h"
#include "summaries/summary_edits.h"
#include "summaries/summary_messages.h"
#include "summaries/summary_text.h"
#include "text_engine/block_list.h"
#include "text_engine/highlighting.h"
#include "text_engine/string_helpers.h"
#include "text_engine/summarize.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTextEdit>

#include <cmath>

namespace qiv {

using namespace Qt::StringLiterals;

// Applies the chosen font to the whole text and to the format for new typing. It recolours
// keywords if highlighting is on and stores the choice as the summary font preference.
void frmSummary::itmFont_Click()
{
    AppState &state = appState();
    const QTextCharFormat current = txtAbstract->textCursor().charFormat();
    QFont initial = current.font();
    bool ok = false;
    // The dialog lets events run: the window may be closed meanwhile.
    const QPointer<frmSummary> alive(this);
    const QFont chosen = fontChooser()(this, initial, &ok);
    // A cancelled dialog, or a window closed while the dialog was open, leaves both the text and
    // the preferences unchanged.
    if (!ok || !alive)
        return;
    QTextCharFormat format;
    format.setFontFamilies({ chosen.family() });
    format.setFontWeight(chosen.bold() ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chosen.italic());
    // A font sized in pixels reports a point size of -1, so the size is merged only when it is
    // positive.
    if (chosen.pointSizeF() > 0)
        format.setFontPointSize(chosen.pointSizeF());
    format.setFontUnderline(chosen.underline());
    format.setFontStrikeOut(chosen.strikeOut());
    QTextCursor all(txtAbstract->document());
    all.select(QTextCursor::Document);
    // mergeCharFormat changes only the properties set in format and keeps the rest, such as
    // colours.
    all.mergeCharFormat(format);
    txtAbstract->mergeCurrentCharFormat(format);
    if (state.HighlightKeywords)
        colourKeyword();
    state.SummaryFontName = chosen.family();
    state.SummaryFontSize = int(std::lround(chosen.pointSizeF()));
    state.SummaryFontBold = chosen.bold();
    state.SummaryFontItalic = chosen.italic();
    state.SummaryFontUnderline = chosen.underline();
    state.SummaryFontStrikethrough = chosen.strikeOut();
}

// Clears all colours and rebuilds the text from its plain form, which drops every remaining
// format. It then reapplies the summary font and recolours keywords only if the tick is now on.
void frmSummary::itmHighlight_Click()
{
    AppState &state = appState();
    mdlStrings::ResetRichText(*txtAbstract, Qt::black, 0);
    // The action has toggled its own tick; the preference follows it.
    state.HighlightKeywords = itmHighlight->isChecked();
    setTextPlain(vb::Trim(plainText() + u" "_s));
    applySummaryFont();
    if (state.HighlightKeywords)
        colourKeyword();
}

// Makes the selected text the highlight word and recolours. Without a selection nothing changes.
void frmSummary::itmHighlightSel_Click()
{
    AppState &state = appState();
    const QString selected = txtAbstract->textCursor().selectedText();
    if (selected.isEmpty())
        return;
    state.HighlightWord = selected;
    // The text is reset through its plain form, dropping earlier colours, before the new word is
    // coloured.
    setTextPlain(plainText() + u" "_s);
    applySummaryFont();
    colourKeyword();
}

// Colours red each topic word that the loaded database knows as a keyword and the block list does
// not hold. The Stop button is shown and the scroll bar disabled for the run. Events are processed
// before each word, so Stop can set SummaryStop and end the loop early.
void frmSummary::itmHyperlinks_Click()
{
    AppState &state = appState();
    cmdStop->show();
    FlatScrollBar1->setEnabled(false);
    setTextPlain(plainText() + u" "_s);
    applySummaryFont();
    const QStringList words = summaries::TopicWordList(plainText());
    // All words are checked in one scan of the word file before any colouring starts.
    const Result<QList<bool>> known = summaries::KnownKeywords(state.LoadedDatabasePath, words);
    QPointer<frmSummary> alive(this);
    // Keywords that cannot be told from other words colour none.
    if (!known) {
        Message::ShowDatabaseError(known.status());
        // The error message lets events run, so the window may have been closed meanwhile.
        if (!alive)
            return;
    }
    const BlockList blocked(state.BlackListWords);
    // After a lookup error nothing is coloured, but the text has still been reset and the Stop
    // button is still hidden at the end.
    const qsizetype colourable = known ? words.size() : 0;
    for (qsizetype i = 0; i < colourable && !state.SummaryStop; ++i) {
        QCoreApplication::processEvents();
        if (!alive)
            return;
        if (!words[i].isEmpty() && known.value()[i] && !blocked.holdsAsText(words[i]))
            colourWordsRed({ words[i] });
    }
    FlatScrollBar1->setEnabled(true);
    cmdStop->hide();
    // The flag is cleared for the next run, whether or not Stop ended this one.
    state.SummaryStop = false;
}

void frmSummary::cmdStop_Click()
{
    appState().SummaryStop = true;
}

// Shows the word count and the character count, each put into its interface text in place of %N%.
// The character count is the plain text's length, including spaces and line breaks.
void frmSummary::itmWords_Click()
{
    const AppState &state = appState();
    const QString text = plainText();
    QString counts = state.InterfaceText.value(365);
    counts.replace(u"%N%"_s, QString::number(mdlStrings::WordCount(text)));
    QString characters = state.InterfaceText.value(366);
    characters.replace(u"%N%"_s, QString::number(text.size()));
    const QString title = state.InterfaceText.value(164);
    summaries::showMessage(counts + u"\r\n"_s + characters, 4, 1, title, title);
}

void frmSummary::itmRightToLeft_Click()
{
    // The action's tick decides the direction. The cursor then goes to the start so the view shows
    // the text from its beginning.
    alignAll(itmRightToLeft->isChecked());
    txtAbstract->moveCursor(QTextCursor::Start);
}

// Summarizes the source document around the selected text, used as the keyword, and replaces the
// box's text with the result. A selection longer than 15 characters asks first, and an answer of 4
// ends the command.
void frmSummary::itmSummPop_Click()
{
    AppState &state = appState();
    const QString selected = txtAbstract->textCursor().selectedText();
    QPointer<frmSummary> alive(this);
    if (selected.size() > 15
        && summaries::showMessage(u"Keyword too big, continue?\r\nNote that the summarize may include errors."_s, 6, 2,
               u"Summarize"_s, u"Keyword Too Big"_s)
            == 4)
        return;
    if (!alive)
        return;
    state.SearchKeyword = vb::Trim(selected);
    // The keyword also becomes the highlight word, so colourKeyword marks it in the summary.
    state.HighlightWord = state.SearchKeyword;
    const std::optional<QString> source = sourceText(&summaries::DocumentTextAsIs);
    // An unreadable source, or a window closed during the read, ends the command with the old text
    // in place.
    if (!source)
        return;
    setTextPlain(
        Summarize::SummarizeText(*source, 10, state.SearchKeyword, QString(), true, state, programRandom()));
    if (state.HighlightKeywords)
        colourKeyword();
    const bool english = summaries::englishTicked();
    const bool hebrew = summaries::hebrewTicked();
    // The title changes only with English or Hebrew ticked. Citation mode picks the citation
    // title; otherwise the quick-summary title is used.
    if (!state.CitationMode && (english || hebrew))
        setWindowTitle(summaries::QuickSummaryTitle(state.SearchKeyword, state.SummarySourcePath, hebrew));
    if (state.CitationMode && (english || hebrew))
        setWindowTitle(summaries::CitationTitle(state.SearchKeyword, state.SummarySourcePath, hebrew));
    applySummaryFont();
    FlatScrollBar1_Change();
}

// Runs the main window's search for the trimmed selection and then unloads this window. The
// guarded pointer is passed, and it is null if the window was closed during the search.
void frmSummary::itmSearch_Click()
{
    const QString selected = vb::Trim(txtAbstract->textCursor().selectedText());
    // The search lets events run: the window may be closed meanwhile.
    const QPointer<frmSummary> alive(this);
    summaries::runSearch(selected);
    windows::unload(alive);
}

void frmSummary::itmShowTranslation_Click()
{
    // Clears the dismissal, so pointer moves may show the translation window again.
    appState().TranslationDismissed = false;
    itmHideTranslation->setEnabled(true);
    windows::show<frmTranslate>();
}

void frmSummary::itmHideTranslation_Click()
{
    // Marks the translation dismissed, so pointer moves no longer bring the window up until Show
    // is chosen.
    appState().TranslationDismissed = true;
    itmHideTranslation->setEnabled(false);
    itmShowTranslation->setEnabled(true);
    windows::unload<frmTranslate>();
}

void frmSummary::setTranslationButtonPressed(bool pressed)
{
    // The toolbar may lack the button, and a missing one is skipped.
    if (QAction *button = toolbarButton(u"encoding"_s))
        button->setChecked(pressed);
}

// Reads the summary's source document with the given reader, which may keep the user waiting.
// Nothing is returned if the window closed during the read. Nothing is returned either if the read
// failed, and then the user has already been told why.
std::optional<QString> frmSummary::sourceText(
    Result<QString> (*read)(const QString &path, const KeepWaiting &keepWaiting))
{
    const QString path = appState().SummarySourcePath;
    const QPointer<frmSummary> alive(this);
    const Result<QString> text = read(path, windows::keepWaitingFor(this));
    if (!alive)
        return std::nullopt;
    if (!text) {
        summaries::tellUnreadDocument(path, text.status());
        return std::nullopt;
    }
    return text.value();
}

} // namespace qiv
