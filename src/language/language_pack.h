// A language pack: its plain text cut into entries, checked and transformed for use.
#pragma once

#include "platform/status.h"

#include <QString>
#include <QStringList>
#include <QStringView>

namespace qiv::language {

// The five language commands; each reads its own pack.
enum class Language { English, Spanish, French, Hebrew, Italian };

inline constexpr QStringView kEntrySeparator = u" | ";

// How many entries the language's command reads, from entry 0: 395 for
// English, Spanish and French, 391 for Hebrew, 394 for Italian.
int entriesRead(Language language);

// "Qiv TransEnglish.RTF" and its sisters; only the English pack ships.
QString packFileName(Language language);

// Every " | " separates, left to right; nothing is trimmed. An empty text has
// no entries, a text without a separator is one entry. With a limit, only the
// first `limit` entries are cut (the rest of the text is never copied).
QStringList cutEntries(QStringView plainText, qsizetype limit = -1);

// Entry k as the language commands use it: double quotes removed from the
// main window's entries (0 to 74), "%NL%" made CR LF in the balloon texts
// (330 to 364), every other entry as it stands.
QString transformEntry(int k, QString entry);

// The right-to-left entry (289) says so only when it is exactly "1".
bool rightToLeftFromEntry(QStringView entry);

inline constexpr int kRightToLeftEntry = 289;

// A pack fit to apply: exactly entriesRead(language) entries, each already
// transformed (entry 289 stays as the pack has it).
struct LanguagePack {
    Language language = Language::English;
    QStringList entries;
};

// Cuts, checks and transforms a pack's plain text. A pack with fewer entries
// than its language reads is refused whole (Corruption), so that nothing of it
// is ever half applied; an empty text is NotFound. Entries after the last one
// read are dropped.
Result<LanguagePack> packFromText(QStringView plainText, Language language);

} // namespace qiv::language
