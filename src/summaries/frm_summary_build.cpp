// The summary window's load, its rebuild from the hand-over state, and the widening of a sentence.
#include "summaries/frm_summary.h"

#include "controls/block_progress_bar.h"
#include "controls/colour_scheme_block.h"
#include "controls/placed_control.h"
#include "controls/style_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "platform/random_source.h"
#include "platform/vb.h"
#include "shell/dialog_wait.h"
#include "shell/window_registry.h"
#include "summaries/frm_chain.h"
#include "summaries/main_window_links.h"
#include "summaries/summary_edits.h"
#include "summaries/summary_messages.h"
#include "summaries/summary_text.h"
#include "text_engine/highlight_ranges.h"
#include "text_engine/highlighting.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace qiv {

namespace {

// The keyword colour as a number; colourKeyword turns it into a colour through ColourFromNumber.
constexpr quint32 kBlue = 16711680;

// Long reads (a word-processor document converting) keep the window alive;
// once it is closed the read is given up.
KeepWaiting processEvents(const QPointer<frmSummary> &alive)
{
    // The lambda holds its own QPointer, so it can still be called after the window is deleted.
    // Each call runs pending events and then answers false once the window is gone, which tells
    // the read to give up.
    return [alive] {
        QCoreApplication::processEvents();
        return !alive.isNull();
    };
}

// The rows of the chain view, which a chain summary is made of.
QList<summaries::ChainRow> chainViewRows()
{
    // With no chain view open, the list is empty. The rebuild then shows no progress bar and the
    // chain title gets no rows.
    if (frmChain *chain = windows::find<frmChain>())
        return chain->chainRows();
    return {};
}

} // namespace

void frmSummary::Form_Load()
{
    AppState &state = appState();
    windows::makeTopmost(this);
    if (state.LanguageRightToLeft)
        setLayoutDirection(Qt::RightToLeft);

    itmWords->setText(state.InterfaceText.value(164));
    // Paste is enabled only when the clipboard holds text. The menu item and the toolbar button
    // are kept in step.
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    const bool canPaste = clip && clip->hasText();
    itmPaste->setEnabled(canPaste);
    toolbarButton(QStringLiteral("paste"))->setEnabled(canPaste);

    // Show and Hide translation are opposites, so exactly one of them is enabled, and the toolbar
    // button mirrors the same flag.
    itmShowTranslation->setEnabled(!state.AutoShowTranslation);
    itmHideTranslation->setEnabled(state.AutoShowTranslation);
    setTranslationButtonPressed(state.AutoShowTranslation);
    mnuAdvance->setTitle(state.InterfaceText.value(235));
    itmShowTranslation->setText(state.InterfaceText.value(233));
    itmHideTranslation->setText(state.InterfaceText.value(234));

    // Both flags are cleared at each load, so nothing set by an earlier window carries over.
    state.TranslationDismissed = false;
    state.SummaryStop = false;
    itmRightToLeft->setChecked(false);

    if (!state.SummaryFontName.isEmpty())
        applySummaryFont();

    if (summaries::hebrewTicked()) {
        for (QAction *action : findChildren<QAction *>()) {
            // A missing property reads as 0, which leaves the text unchanged. Actions that own a
            // submenu are skipped because the second loop titles their menu.
            const int entry = action->property("InterfaceTextEntry").toInt();
            if (entry > 0 && action->menu() == nullptr)
                action->setText(state.InterfaceText.value(entry));
        }
        for (QMenu *m : findChildren<QMenu *>()) {
            const int entry = m->property("InterfaceTextEntry").toInt();
            if (entry > 0)
                m->setTitle(state.InterfaceText.value(entry));
        }
        setWindowTitle(state.InterfaceText.value(144));
    }

    // A new window starts unsaved, so closing it goes through the save question in promptToSave.
    state.SummarySaved = false;
    // Runs before the scroll bar's geometry is read below, so the border is framed around the
    // bar's current place.
    Form_Resize();
    itmHighlight->setChecked(state.HighlightKeywords);

    const QRect bar = FlatScrollBar1->geometry();
    txtBorder->setGeometry(frameRectAround(bar));
    txtBorder->setEnabled(false);
    txtBorder2->setEnabled(false);

    paintScheme(true);
    // The loaded text becomes the undo history's current state.
    keepCurrentState();
}

int frmSummary::level() const
{
    // SummaryLevel maps the bar's value against its maximum to a level from 1 to 100.
    return summaries::SummaryLevel(FlatScrollBar1->value(), FlatScrollBar1->maximum());
}

QString frmSummary::plainText() const
{
    QString text = txtAbstract->toPlainText();
    // The document gives LF between blocks; commands expect CR LF. For example, "a\nb" becomes
    // "a\r\nb".
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text;
}

void frmSummary::setTextPlain(const QString &text)
{
    QString paragraphs = text;
    // CR LF must be replaced before lone CR. Done the other way, "a\r\nb" would become "a\n\nb",
    // with an empty paragraph in the middle. In this order, "a\r\nb\rc" becomes "a\nb\nc".
    paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    paragraphs.replace(u'\r', u'\n');
    txtAbstract->document()->setPlainText(paragraphs);
}

void frmSummary::applySummaryFont()
{
    const AppState &state = appState();
    // An empty font name or a size of 0 leaves family and size as they are. Bold, italic,
    // underline and strike-out are always set from the state.
    QTextCharFormat format;
    if (!state.SummaryFontName.isEmpty())
        format.setFontFamilies({ state.SummaryFontName });
    if (state.SummaryFontSize > 0)
        format.setFontPointSize(state.SummaryFontSize);
    format.setFontWeight(state.SummaryFontBold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.SummaryFontItalic);
    format.setFontUnderline(state.SummaryFontUnderline);
    format.setFontStrikeOut(state.SummaryFontStrikethrough);
    QTextCursor cursor(txtAbstract->document());
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(format);
    // Merged into the current format as well, so text typed afterwards matches the rest.
    txtAbstract->mergeCurrentCharFormat(format);
}

void frmSummary::colourKeyword()
{
    mdlStrings::HighlightKeywordsRtf(
        *txtAbstract, appState().HighlightWord, mdlStrings::ColourFromNumber(kBlue), false, false);
}

void frmSummary::colourWordsRed(const QStringList &words)
{
    // The places are HighlightKeywordsRtf's; the colour is the caller's red.
    const QString text = txtAbstract->document()->toRawText();
    QTextCharFormat red;
    red.setForeground(QColor(255, 0, 0));
    QTextCursor cursor(txtAbstract->document());
    // The edit block makes all the colouring one step of the document's own undo.
    cursor.beginEditBlock();
    // characterCount includes the document's closing paragraph mark, so the limit is one less.
    // Ranges are clamped to it: in a 10-character text, a range 8..12 becomes 8..10, and one
    // starting at 11 becomes empty and is skipped.
    const int end = txtAbstract->document()->characterCount() - 1;
    for (const QString &word : words) {
        if (word.isEmpty())
            continue;
        for (const mdlStrings::TextRange &range : mdlStrings::KeywordRanges(text, word, false, false).coloured) {
            const int from = int(std::min<qsizetype>(range.start, end));
            const int to = int(std::min<qsizetype>(range.start + range.length, end));
            if (from >= to)
                continue;
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            cursor.mergeCharFormat(red);
        }
    }
    cursor.endEditBlock();
    // The colouring cursor is separate from the box's cursor. This removes any selection the user
    // sees.
    QTextCursor collapsed = txtAbstract->textCursor();
    collapsed.clearSelection();
    txtAbstract->setTextCursor(collapsed);
}

void frmSummary::alignAll(bool right)
{
    QTextCursor cursor(txtAbstract->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    // AlignAbsolute makes "right" mean the right edge, even when the window's layout is
    // right-to-left.
    format.setAlignment(right ? (Qt::AlignRight | Qt::AlignAbsolute) : (Qt::AlignLeft | Qt::AlignAbsolute));
    cursor.mergeBlockFormat(format);
}

void frmSummary::FlatScrollBar1_Change()
{
    AppState &state = appState();
    // Typing after a rebuild starts upright, not in an italic format left over from earlier text.
    QTextCharFormat upright;
    upright.setFontItalic(false);
    txtAbstract->mergeCurrentCharFormat(upright);
    state.SummaryBuilding = true;
    // Citation mode wins over chain mode. The branches below are: a single summary, a chain
    // summary, or citations.
    const bool chain = state.ChainSummary && !state.CitationMode;
    setWindowTitle(chain ? summaries::ChainSummaryTitle(state.SearchKeyword, chainViewRows())
                         : summaries::SummaryTitle(state.SearchKeyword, state.SummarySourcePath));

    // A change that arrives while a rebuild reads a long document: the bar
    // goes back to the value that rebuild uses, which finishes alone.
    if (state.SummaryScrollBusy) {
        // The blocker stops this setValue from emitting valueChanged, so resetting the bar does
        // not start a rebuild of its own.
        const QSignalBlocker quiet(FlatScrollBar1);
        FlatScrollBar1->setValue(int(m_scrollValue));
        return;
    }
    state.SummaryScrollBusy = true;
    // The value this rebuild uses; a change that arrives mid-rebuild is put back to it.
    m_scrollValue = FlatScrollBar1->value();
    QPointer<frmSummary> alive(this);
    // Whatever happens below, later bar changes and edits must work again.
    const auto release = qScopeGuard([&state] {
        state.SummaryScrollBusy = false;
        state.SummaryBuilding = false;
    });

    // The menu's check is copied into the state before building; the final colouring below reads
    // it from there.
    state.HighlightKeywords = itmHighlight->isChecked();
    const int level = this->level();
    const QString levelText = state.InterfaceText.value(148);

    if (!state.ChainSummary && !state.CitationMode) {
        const Result<QString> summary = summaries::SingleSummary(
            state.SummarySourcePath, state.SearchKeyword, level, state, programRandom(), processEvents(alive));
        if (!alive)
            return;
        Label1->setText(summaries::LevelLine(levelText, level));
        // A document that cannot be read is said; the window keeps its text.
        if (summary) {
            setTextPlain(summary.value());
        } else {
            summaries::tellUnreadDocument(state.SummarySourcePath, summary.status());
            if (!alive)
                return;
        }
    } else if (state.ChainSummary && !state.CitationMode) {
        const QList<summaries::ChainRow> rows = chainViewRows();
        if (!rows.isEmpty()) {
            BlockProgressBar1->setMax(int(rows.size()));
            BlockProgressBar1->show();
        }
        summaries::ChainCallbacks callbacks;
        // The bar's maximum is the row count and each finished row sets row+1. With 3 rows the bar
        // reads 1, 2, then 3, which is full.
        callbacks.progress = [this, alive](int row) {
            if (alive)
                BlockProgressBar1->setValue(row + 1);
        };
        callbacks.stopped = [alive] { return alive.isNull(); };
        // Entry 327 with its "%3%" replaced by the missing path.
        callbacks.missing = [&state](const QString &path) {
            QString text = state.InterfaceText.value(327);
            text.replace(QStringLiteral("%3%"), path);
            summaries::showMessage(text, 4, 3, QStringLiteral("File Error"), QStringLiteral("File not exist"));
        };
        callbacks.unread = summaries::tellUnreadDocument;
        const QString text = summaries::ChainSummary(
            rows, state.SearchKeyword, level, state, programRandom(), callbacks, processEvents(alive));
        if (!alive)
            return;
        // Hidden whether or not it was shown, so a chain with no rows leaves no bar behind.
        BlockProgressBar1->hide();
        Label1->setText(summaries::LevelLine(levelText, level));
        setTextPlain(text);
    } else {
        const auto citations
            = summaries::Citations(state.SummarySourcePath, state.SearchKeyword, level, processEvents(alive));
        if (!alive)
            return;
        // A failure means the document was never read. A success with no value leaves the box's
        // text as it was. The "not found" text appears only when the box ends up blank.
        if (!citations) {
            // Not "not found": the document was never read.
            summaries::tellUnreadDocument(state.SummarySourcePath, citations.status());
            if (!alive)
                return;
        } else {
            if (citations.value())
                setTextPlain(*citations.value());
            if (vb::Trim(plainText()).isEmpty())
                setTextPlain(summaries::kKeywordNotFound);
        }
        // If both languages are ticked, the Hebrew title is set last and stays. If neither is
        // ticked, the title set at the top remains.
        if (summaries::englishTicked())
            setWindowTitle(summaries::CitationTitle(state.SearchKeyword, state.SummarySourcePath, false));
        if (summaries::hebrewTicked())
            setWindowTitle(summaries::CitationTitle(state.SearchKeyword, state.SummarySourcePath, true));
        Label1->setText(summaries::LevelLine(levelText, level));
    }

    if (itmFixSpaces->isChecked())
        setTextPlain(summaries::FixExtraSpaces(plainText()));
    // Every branch ends here. Colours and italics left from earlier text, including text kept
    // after a failed read, are reset to black and upright before the keyword and alert words are
    // coloured again.
    QTextCharFormat finish;
    if (state.SummaryFontSize > 0)
        finish.setFontPointSize(state.SummaryFontSize);
    if (!state.SummaryFontName.isEmpty())
        finish.setFontFamilies({ state.SummaryFontName });
    finish.setForeground(Qt::black);
    finish.setFontItalic(false);
    QTextCursor all(txtAbstract->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(finish);
    if (state.HighlightKeywords)
        colourKeyword();
    if (!vb::Trim(state.AlertWords).isEmpty())
        colourWordsRed(vb::Split(vb::Trim(state.AlertWords), u" "));
    if (itmRightToLeft->isChecked())
        alignAll(true);
    txtAbstract->moveCursor(QTextCursor::Start);
    // The rebuilt text becomes the undo history's current state, as a text that is not an edit.
    keepCurrentState();
}

void frmSummary::Expand()
{
    const AppState &state = appState();
    const QString text = plainText();
    // selectedText separates paragraphs with U+2029; it is turned into LF here.
    const QString selection = txtAbstract->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    // Nothing happens when the box is empty, when the level line contains "100", or when the
    // selection is blank.
    if (text.isEmpty() || Label1->text().contains(u"100") || vb::Trim(selection).isEmpty())
        return;
    const QPointer<frmSummary> alive(this);
    const Result<QString> source = summaries::DocumentTextAsIs(state.SummarySourcePath, windows::keepWaitingFor(this));
    // The read can run events, so a window closed meanwhile is left untouched.
    if (!alive)
        return;
    if (!source) {
        summaries::tellUnreadDocument(state.SummarySourcePath, source.status());
        return;
    }
    const auto widened = summaries::ExpandSentence(text, selection, source.value(), Label1->text());
    // When ExpandSentence gives no result, the text stays as it was.
    if (!widened)
        return;
    setTextPlain(*widened);
    // setTextPlain dropped all formats, so the keyword is coloured again when highlighting is on.
    if (state.HighlightKeywords)
        colourKeyword();
}

} // namespace qiv
