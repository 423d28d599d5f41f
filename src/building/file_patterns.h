// The file types a folder contributes to a database, and the pattern text that names the chosen ones.
#pragma once

#include <QList>
#include <QString>

namespace qiv::building {

struct FileType {
    QString entry; // as the patterns dialog lists it
    QString extension;
};

// The nine types the patterns dialog offers, in its order.
const QList<FileType> &fileTypes();

// Whether each type is chosen in the pattern text: "*." and its extension
// occur in it (a plain text search, letter case kept).
QList<bool> chosenTypes(const QString &filePatterns);

// The pattern text of the ticked types, in table order: "*.txt;*.mp3", ""
// for none. ticks is read by position; missing positions are unticked.
QString patternsOf(const QList<bool> &ticks);

} // namespace qiv::building
