// The suggested keywords of a search and the line under the results list that counts the results and offers them.
#pragma once

#include <QString>
#include <QStringList>

namespace qiv::search {

// The captions of the five suggestion entries (index 0 is entry 1) from the
// blank-separated list of look-alike keywords (mainMdl::FindSimilarWords):
// with six words or more, the second to the sixth in proper case; with
// fewer, the words as they are. An empty caption hides its entry.
QStringList SuggestionCaptions(const QString &similarWords);

// InterfaceText(294), ". " and InterfaceText(295): the part of the line that
// tells it is already shown.
QString SuggestionMarker(const QStringList &interfaceText);

// The count, a blank, the marker and ": ", then each caption that is not
// empty in proper case followed by ", "; the final ", " (or ": " when none
// is listed) becomes ".". 12 rows with apple and apples:
// "12 <294>. <295>: Apple, Apples."
QString SuggestionLine(qint64 rowCount, const QStringList &interfaceText, const QStringList &captions);

} // namespace qiv::search
