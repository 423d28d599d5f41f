// The summary window's File and Edit commands: save, original text, print, mail, clipboard, fixing and regrouping.
#include "summaries/frm_summary.h"

#include "database/app_state.h"
#include "database/database_info.h"
#include "database/member_files.h"
#include "database/opened_database.h"
#include "database/record_readers.h"
#include "platform/codec.h"
#include "platform/desktop_opener.h"
#include "platform/services.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "shell/dialog_wait.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "summaries/frm_chain.h"
#include "summaries/main_window_links.h"
#include "summaries/summary_edits.h"
#include "summaries/summary_messages.h"
#include "summaries/summary_text.h"
#include "text_engine/highlighting.h"
#include "text_engine/keyword_extraction.h"
#include "text_engine/list_strings.h"
#include "text_engine/rtf_document.h"
#include "text_engine/sentences.h"
#include "text_engine/string_helpers.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QPointer>
#include <QPrinter>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace qiv {

using namespace Qt::StringLiterals;

void frmSummary::itmSave_Click()
{
    AppState &state = appState();
    const QPointer<frmSummary> alive(this);
    const QString chosen
        = saveFileChooser()(this, state.GeneralOutputFolder, u"Text Files (*.txt);;Rich Text Files (*.RTF)"_s);
    // The dialog can run events, so the window may be gone by the time it returns.
    if (chosen.isEmpty() || !alive)
        return;
    // The chosen file is replaced (the dialog asked first), never appended to.
    QByteArray bytes;
    // The extension is compared in upper case, so ".txt" and ".Txt" both write plain text. Any
    // other name, including one with no extension, writes RTF. Both forms end with CR LF.
    if (vb::UCase(mdlStrings::GetExtension(chosen)) == u"TXT")
        bytes = codec::encodeLine(plainText() + u"\r\n"_s);
    else
        bytes = rtf::writeDocument(*txtAbstract->document()) + "\r\n";
    // On failure SummarySaved stays as it was, so closing still asks to save.
    if (!textfile::writeAtomically(chosen, bytes)) {
        summaries::showMessage(
            u"The summary could not be saved in "_s + chosen + u"."_s, 4, 3, u"Summary"_s, u"Save Summary"_s);
        return;
    }
    state.SummarySaved = true;
}

bool frmSummary::promptToSave()
{
    const AppState &state = appState();
    // With prompting off, or a text already saved, the window closes without asking.
    if (!state.PromptSaveSummary || state.SummarySaved)
        return true;
    const bool hebrew = summaries::hebrewTicked();
    const bool citation = state.CitationMode;
    QString text, heading, subheading;
    if (!hebrew && !citation) {
        text = u"Summary was not saved, save now?"_s, heading = u"Summary"_s, subheading = u"Save Summary"_s;
    } else if (!hebrew) {
        text = u"Citation was not saved, save now?"_s, heading = u"Citation"_s, subheading = u"Save Citation"_s;
    } else if (!citation) {
        text = u"?הסיכום לא נשמר, לשמור כעת"_s, heading = u"סיכום"_s, subheading = u"שמירת סיכום"_s;
    } else {
        text = u"?הציטוט לא נשמר, לשמור כעת"_s, heading = u"ציטוט"_s, subheading = u"שמירת ציטוט"_s;
    }
    QPointer<frmSummary> alive(this);
    const int answer = summaries::showMessage(text, 7, 4, heading, subheading);
    // Answer 0 keeps the window open. Answer 3 saves first. Any other answer closes without
    // saving.
    if (answer == 0 || !alive)
        return false;
    if (answer == 3)
        itmSave_Click();
    // The save dialog lets events run too: a window gone meanwhile goes on with nothing.
    return !alive.isNull();
}

bool frmSummary::Form_QueryUnload()
{
    const bool close = promptToSave();
    // The chain view lives only for the summary window's rebuilds.
    if (frmChain *chain = windows::find<frmChain>())
        windows::unload(chain);
    return close;
}

void frmSummary::itmOriginal_Click()
{
    AppState &state = appState();
    // The reset happens before the save question, so it stays even if the question is cancelled.
    mdlStrings::ResetRichText(*txtAbstract, Qt::black, state.SummaryFontSize);
    if (!promptToSave())
        return;
    QPointer<frmSummary> alive(this);
    if (!state.ChainSummary) {
        const std::optional<QString> original = sourceText(&summaries::DocumentTextAsIs);
        // No value means the document could not be read or the window went while it was read. In
        // both cases this returns without touching the window.
        if (!original)
            return;
        setTextPlain(*original);
    } else {
        QList<summaries::ChainRow> rows;
        if (frmChain *chain = windows::find<frmChain>())
            rows = chain->chainRows();
        summaries::ChainCallbacks callbacks;
        callbacks.missing = [](const QString &path) {
            summaries::showMessage(u"File: "_s + path + u" does not exist, so it will be ignored in the summary. "_s, 4,
                3, u"File Error"_s, u"File not exist"_s);
        };
        callbacks.stopped = [alive] { return alive.isNull(); };
        callbacks.unread = summaries::tellUnreadDocument;
        const QString text = summaries::ChainOriginal(rows, callbacks, windows::keepWaitingFor(this));
        if (!alive)
            return;
        setTextPlain(text);
    }
    if (itmRightToLeft->isChecked())
        alignAll(true);
    if (itmFixSpaces->isChecked())
        setTextPlain(summaries::FixExtraSpaces(plainText()));
}

void frmSummary::itmCopyClip_Click()
{
    // The whole text is copied, with CR LF between paragraphs.
    QApplication::clipboard()->setText(plainText());
}

void frmSummary::itmPrint_Click()
{
    QPrinter printer;
    // The dialog lets events run: the window may be closed meanwhile.
    const QPointer<frmSummary> alive(this);
    if (!printChooser()(this, &printer) || !alive)
        return;
    const QTextCursor selection = txtAbstract->textCursor();
    // A selection is copied into a separate document, and only that part is printed.
    if (selection.hasSelection()) {
        QTextDocument part;
        QTextCursor(&part).insertFragment(selection.selection());
        part.print(&printer);
    } else {
        txtAbstract->document()->print(&printer);
    }
}

void frmSummary::itmSetup_Click()
{
    QPrinter printer;
    printChooser()(this, &printer);
}

void frmSummary::itmClose_Click()
{
    windows::unload(this);
}

void frmSummary::itmFixSpaces_Click()
{
    const AppState &state = appState();
    // Colours and size are reset even when the item is unchecked; spaces are fixed only when it is
    // checked.
    QTextCharFormat plain;
    if (state.SummaryFontSize > 0)
        plain.setFontPointSize(state.SummaryFontSize);
    plain.setForeground(Qt::black);
    QTextCursor all(txtAbstract->document());
    all.select(QTextCursor::Document);
    all.mergeCharFormat(plain);
    if (itmFixSpaces->isChecked())
        setTextPlain(summaries::FixExtraSpaces(plainText()));
}

void frmSummary::itmRearrange_Click()
{
    const AppState &state = appState();
    mdlStrings::ResetRichText(*txtAbstract, Qt::black, state.SummaryFontSize);
    // Regrouping nothing would empty the window: the text stays as it was.
    const std::optional<QString> text = sourceText(&summaries::DocumentTextByKind);
    if (!text)
        return;
    const QString sentences = mdlStrings::NormalizePunctuation(*text);
    const QString db = state.LoadedDatabasePath;
    QStringList topics;
    // A source named TEMP001.TXT, in any case, is never looked up in the database; its topics come
    // from the text itself.
    const bool fromClipboard = vb::UCase(mdlStrings::GetFileName(state.SummarySourcePath)) == u"TEMP001.TXT";
    if (!fromClipboard && !db.isEmpty()) {
        Status read;
        {
            // The number found for the path is read under the same reader
            // lock: a database put in place between would give it to another
            // document.
            const OpenedDatabase opened(db);
            read = opened.status();
            // Without the Dnf member, topics stay empty and read stays successful, so the
            // sentences are regrouped with no topics.
            if (read && opened.has(dbfiles::Member::Dnf)) {
                const qint64 document = mdlStrings::FindPathRecord(opened, state.SummarySourcePath, &read);
                if (read)
                    topics = vb::Split(DatabaseInfo::GetDocKeywords(opened, double(document), &read), u"|");
            }
        }
        // Topics that could not be read are said, and the text stays as it was.
        if (!read) {
            Message::ShowDatabaseError(read);
            return;
        }
    } else {
        // Keywords are drawn from the text itself, leaving out the black-listed words, and split
        // at "|".
        topics
            = vb::Split(mdlStrings::GetListKeys(mdlStrings::ExtractKeywords(text.value(), state.BlackListWords)), u"|");
    }
    const QString grouped = summaries::RearrangeByTopics(sentences, topics, state.BlackListWords);
    setTextPlain(grouped);
    // setTextPlain dropped the formats, so the summary font is applied again.
    applySummaryFont();
}

void frmSummary::itmExpand_Click()
{
    Expand();
}

void frmSummary::itmPopExpand_Click()
{
    Expand();
}

void frmSummary::itmCut_Click()
{
    // As the old window did: the selection goes to the clipboard and stays.
    const QString selected = txtAbstract->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    if (!selected.isEmpty())
        QApplication::clipboard()->setText(selected);
}

void frmSummary::itmCopy_Click()
{
    const QString selected = txtAbstract->textCursor().selectedText().replace(QChar::ParagraphSeparator, u'\n');
    if (!selected.isEmpty())
        QApplication::clipboard()->setText(selected);
    // Paste is enabled even when nothing was selected and the clipboard was left unchanged.
    itmPaste->setEnabled(true);
    toolbarButton(u"paste"_s)->setEnabled(true);
}

void frmSummary::itmPaste_Click()
{
    // Inserted as plain text at the box's cursor, so any formatting on the clipboard is dropped.
    txtAbstract->insertPlainText(QApplication::clipboard()->text());
}

void frmSummary::itmSelectAll_Click()
{
    txtAbstract->selectAll();
}

void frmSummary::mailSummary()
{
    // When no DesktopOpener is registered, nothing happens.
    if (auto opener = services::get<DesktopOpener>())
        opener->open(summaries::SummaryMailUrl(appState().SummarySourcePath, plainText()));
}

void frmSummary::Toolbar1_ButtonClick(const QString &key)
{
    // Each key is compared in turn; a key not listed does nothing.
    if (key == u"save")
        itmSave_Click();
    if (key == u"original")
        itmOriginal_Click();
    if (key == u"send")
        mailSummary();
    if (key == u"print")
        itmPrint_Click();
    if (key == u"cut")
        itmCut_Click();
    if (key == u"copy")
        itmCopy_Click();
    if (key == u"paste")
        itmPaste_Click();
    if (key == u"undo")
        itmUndo_Click();
    if (key == u"redo")
        itmRedo_Click();
    if (key == u"font")
        itmFont_Click();
    if (key == u"pie")
        itmWords_Click();
    if (key == u"encoding") {
        // The button's check state after the click chooses between Show and Hide.
        if (toolbarButton(key)->isChecked())
            itmShowTranslation_Click();
        else
            itmHideTranslation_Click();
    }
}

} // namespace qiv
