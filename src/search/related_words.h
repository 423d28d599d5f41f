// The related words of a result (the row of See Also buttons) and which actions a result's kind allows.
#pragma once

#include "database/database_identity.h"
#include "platform/keep_waiting.h"
#include "platform/status.h"

#include <QString>

#include <array>

namespace qiv {
struct AppState;
}

namespace qiv::search {

// The row click enables Summary, Citation and Open for the extensions
// "txt", "doc", "htm", "html" and "xml" exactly (mdlStrings::GetExtension,
// letter case kept: "TXT" is another kind).
bool RowAllowsActions(const QString &path);
// The pop-up menu's Open, Summary and Citation: the lower-cased extension
// is "txt", "html", "htm" or "doc".
bool PopupAllowsActions(const QString &path);
// A picture for the result commands: the extension is exactly "jpg", "bmp"
// or "gif".
bool IsPictureKind(const QString &path);

// The words of a result, each followed by "|": the Keywords of its
// information record; when the database has no information record for it,
// the document's own keywords by kind ("txt" and "doc" extracted, "htm" and
// "html" the keywords of the page, pictures the words of the file name,
// other kinds none). For a picture ("jpg", "bmp", "gif") always the words of
// its file name. The row was listed from the database as `listed` names it:
// once it has changed (OpenedDatabase), its record is not read and the
// document's own words are not taken in its place. When the information
// file cannot be opened or read, or the database has changed, none, and
// failure, when given, says why. When the document's own text cannot be
// read (OwnKeywordList), none, and unread, when given, says why.
QString RelatedWordList(const QString &db, const DatabaseIdentity &listed, const QString &path, qint64 documentNumber,
    const AppState &state, const KeepWaiting &keepWaiting = {}, Status *failure = nullptr, Status *unread = nullptr);

// A result's keyword list taken from the document itself, by the exact
// extension: "txt" and "doc" extracted (mdlStrings::ExtractKeywords), "htm"
// and "html" the keywords of the page (mainMdl::GetTextKeywords), a picture
// (IsPictureKind) the words of its file name, any other kind none. Or why
// its text cannot be read (a file that cannot be, a conversion that failed;
// Cancelled when keepWaiting stopped it): never the words of nothing.
Result<QString> OwnKeywordList(const QString &path, const QString &blackListWords, const KeepWaiting &keepWaiting = {});

// The caption the related-word buttons carry while a row's words load
// ("Please wait..." in English); readers of the captions skip it.
QString SeeAlsoLoadingCaption(const AppState &state);

// The eighteen related-word buttons: captions and enabled states.
struct SeeAlsoRow {
    static constexpr int kCount = 18;
    std::array<QString, kCount> captions;
    std::array<bool, kCount> enabled {};
};

// Whitespace collapsed, each word once: the first eighteen words in proper
// case on enabled buttons; the buttons after the last word disabled and
// blank.
void FillSeeAlso(SeeAlsoRow &row, const QString &wordList);

// Takes out the words found in the block list's text (a part of a longer
// entry too) and those beginning with "-": for
// each position in turn, when its button is enabled and its word is one of
// those, the captions after it move one place forward and the last enabled
// button (searching from the end down to the second) is disabled and
// blanked; the scan goes on at the next position, so a word that moved into
// the freed place is not examined again.
void ScreenSeeAlso(SeeAlsoRow &row, const QString &blackListWords);

} // namespace qiv::search
