// Finding and screening the related words of a result.
#include "search/related_words.h"

#include "database/app_state.h"
#include "database/coding.h"
#include "database/database_files.h"
#include "database/document_info_format.h"
#include "database/document_text.h"
#include "database/opened_database.h"
#include "database/word_document_text.h"
#include "platform/vb.h"
#include "text_engine/block_list.h"
#include "text_engine/keyword_extraction.h"
#include "text_engine/list_strings.h"
#include "text_engine/string_helpers.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace qiv::search {

namespace {

namespace dnf = document_info_format;

// The Keywords field of the listed row's record; nothing when the database
// has no information file or no record for it, an error when it cannot be
// opened or read (never taken for "no record") or is no longer the one listed.
Result<std::optional<QString>> storedKeywords(const QString &db, const DatabaseIdentity &listed, qint64 documentNumber)
{
    // Only a NotFound status (the information file is absent) becomes "no stored keywords"; any
    // other failure is passed up, so RelatedWordList reports it through failure instead of falling
    // back to the document's own words.
    const OpenedDatabase opened(db, listed);
    Result<RecordFile> found = opened.read(dbfiles::Member::Dnf, OpenedDatabase::Missing::NotFound);
    if (!found)
        return found.status().code() == Status::Code::NotFound ? Result<std::optional<QString>>(std::nullopt)
                                                               : found.status();
    RecordFile &file = found.value();
    // An empty optional here makes the caller fall back to the document's own keywords, the same
    // as a database without an information file.
    if (!file.contains(documentNumber))
        return std::optional<QString>();
    const QByteArrayView record = file.fetch(documentNumber);
    // The record's read result is reported apart from fetch, so it is checked before the view is
    // used; a failed read is returned as an error, never as "no record".
    if (!file.readStatus())
        return file.readStatus();
    QString keywords;
    if (!coding::getTrimmedText(record, dnf::kKeywords, dnf::kKeywordsWidth, &keywords))
        return std::optional<QString>();
    // A record whose Keywords field is present but blank still gives an engaged optional, so the
    // caller returns an empty list rather than reading the document.
    return std::optional<QString>(keywords.remove(QChar(0)));
}

// The words of a keyword list ("|word;count|..."), each followed by "|".
QString wordsOfKeywordList(QString list)
{
    // Commas and periods go first, so "Pie," and "Pie" give the same word. Example:
    // "|Apple;3|Pie,;2|a;1|" splits into "", "Apple;3", "Pie;2", "a;1", ""; the parts before ';'
    // that are longer than one letter give "Apple|Pie|".
    list.remove(u',');
    list.remove(u'.');
    QString words;
    for (const QString &entry : list.split(u'|')) {
        const QString word = vb::Trim(entry.section(u';', 0, 0));
        if (word.size() > 1)
            words += word + u'|';
    }
    return words;
}

} // namespace

Result<QString> OwnKeywordList(const QString &path, const QString &blackListWords, const KeepWaiting &keepWaiting)
{
    const QString ext = mdlStrings::GetExtension(path);
    // Extensions are compared exactly, so "HTM" or "TXT" fall through to the empty result at the
    // end.
    const bool page = ext == u"htm" || ext == u"html";
    if (ext == u"txt" || page) {
        const Result<QString> text = mainMdl::ReadTextDocument(path);
        // A read failure is returned as a status, not as empty text, so RelatedWordList can tell
        // "unread" apart from "no words".
        if (!text)
            return text.status();
        return page ? mainMdl::GetTextKeywords(text.value(), blackListWords)
                    : mdlStrings::ExtractKeywords(text.value(), blackListWords);
    }
    if (ext == u"doc") {
        const Result<QString> text = mdlDocuments::ReadWordDocumentText(path, keepWaiting);
        if (!text)
            return text.status();
        return mdlStrings::ExtractKeywords(text.value(), blackListWords);
    }
    if (IsPictureKind(path))
        return mdlStrings::KeywordsFromFileName(path, blackListWords);
    // Any other kind: an empty list with an Ok status.
    return QString();
}

bool RowAllowsActions(const QString &path)
{
    const QString ext = mdlStrings::GetExtension(path);
    return ext == u"txt" || ext == u"doc" || ext == u"htm" || ext == u"html" || ext == u"xml";
}

bool PopupAllowsActions(const QString &path)
{
    // Unlike RowAllowsActions, the extension is lower-cased here, so "TXT" passes; "xml" is not
    // among these kinds.
    const QString ext = vb::LCase(mdlStrings::GetExtension(path));
    return ext == u"txt" || ext == u"html" || ext == u"htm" || ext == u"doc";
}

bool IsPictureKind(const QString &path)
{
    const QString ext = mdlStrings::GetExtension(path);
    return ext == u"jpg" || ext == u"bmp" || ext == u"gif";
}

QString RelatedWordList(const QString &db, const DatabaseIdentity &listed, const QString &path, qint64 documentNumber,
    const AppState &state, const KeepWaiting &keepWaiting, Status *failure, Status *unread)
{
    // Pictures skip the database entirely: their words come only from the file name.
    if (IsPictureKind(path))
        return mdlStrings::GetListKeys(mdlStrings::KeywordsFromFileName(path, state.BlackListWords));
    // The document's own text is read after the database is let go: a
    // conversion or a download may take long.
    const Result<std::optional<QString>> stored = storedKeywords(db, listed, documentNumber);
    // On a database failure the document's own words are not tried in its place.
    if (!stored) {
        if (failure)
            *failure = stored.status();
        return {};
    }
    // Stored keywords are returned as they are, without going through wordsOfKeywordList.
    if (stored.value())
        return *stored.value();
    const Result<QString> own = OwnKeywordList(path, state.BlackListWords, keepWaiting);
    if (!own) {
        if (unread)
            *unread = own.status();
        return {};
    }
    return wordsOfKeywordList(own.value());
}

void FillSeeAlso(SeeAlsoRow &row, const QString &wordList)
{
    // The trailing "|" of the list leaves an empty last entry after the split; it is removed here
    // together with single-blank entries.
    QStringList words = mainMdl::UniqueListItems(mdlStrings::CollapseWhitespace(wordList)).split(u'|');
    words.removeAll(QString());
    words.removeAll(u" "_s);
    // Example: "apple|pie|" fills captions 0 and 1 in proper case and enables them; captions 2 to
    // 17 are blanked and disabled.
    for (int i = 0; i < SeeAlsoRow::kCount; ++i) {
        const bool used = i < words.size();
        row.captions[i] = used ? mdlStrings::ProperCase(words[i]) : QString();
        row.enabled[i] = used;
    }
}

void ScreenSeeAlso(SeeAlsoRow &row, const QString &blackListWords)
{
    const BlockList blocked(blackListWords);
    constexpr int last = SeeAlsoRow::kCount - 1;
    for (int i = 0; i <= last; ++i) {
        const QString &caption = row.captions[i];
        // A disabled button and a caption that neither begins with '-' nor is blocked are kept; an
        // empty caption is never checked against the block list.
        if (!row.enabled[i] || !(caption.startsWith(u'-') || (!caption.isEmpty() && blocked.holdsAsText(caption))))
            continue;
        // Example: enabled captions "A", "-B", "C": at i = 1 they become "A", "C", "C", then
        // button 2 is disabled and blanked, and i = 2 is skipped as disabled.
        for (int j = i; j < last; ++j)
            row.captions[j] = row.captions[j + 1];
        int lastEnabled = last;
        while (lastEnabled > 1 && !row.enabled[lastEnabled])
            --lastEnabled;
        row.enabled[lastEnabled] = false;
        row.captions[lastEnabled].clear();
    }
}

QString SeeAlsoLoadingCaption(const AppState &state)
{
    return state.InterfaceText.value(212) + QStringLiteral("...");
}

} // namespace qiv::search
