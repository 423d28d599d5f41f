// The block list "BLACKLIST.TXT" and the alert list "AlertWords.TXT": one word per line, loaded as one text.
#pragma once

#include <QString>
#include <QStringList>

namespace qiv::wordlists {

inline constexpr char16_t kBlockList[] = u"BLACKLIST.TXT";
inline constexpr char16_t kAlertList[] = u"AlertWords.TXT";

// Word lists are edited by hand; a file far larger than any list is read only this far.
inline constexpr qint64 kMaxWordListBytes = 16 * 1024 * 1024;

// The loaded form of a list of lines: each line preceded by one blank and
// taken as it stands ("THE", "AND" give " THE AND"); no lines give "".
QString joinWordList(const QStringList &lines);

// The loaded form of the word list of that name in the program's folder; the
// empty text when the file is missing or unreadable.
QString LoadWordList(const QString &fileName);

} // namespace qiv::wordlists
