// The documents a build takes: folder entries expanded into the files of the chosen types.
#pragma once

#include "building/skipped_documents.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qiv {

namespace mdlComputer {

// The entries directly in folder, other than folders, whose extension,
// lower-cased after "*.", occurs in filePatterns (a text search: "*.htm"
// also takes "*.h"), by name without regard to case. A list rather than
// paths joined by "|": a name may hold "|". Every such name is listed, one
// that is not valid UTF-8, a pipe or a device too, so that the build's
// checks name it rather than drop it. A folder that cannot be listed to its
// end gives the names read before the failure, and *failure (when given)
// says why, as "it cannot be read: ...".
QStringList ListMatchingFiles(const QString &folder, const QString &filePatterns, QString *failure = nullptr);

} // namespace mdlComputer

namespace building {

// The wizard's file list: a folder entry (a folder path, "/", "*.*") gives
// the matching files directly in that folder; a file entry is taken as it is,
// whatever its type. A folder that cannot be listed is named in leftOut, for
// the build's report.
struct DocumentList {
    QStringList documents;
    QList<Skipped> leftOut;
    qint64 fileEntries = 0;
    qint64 folderEntries = 0;
};
DocumentList FillDocumentList(const QStringList &entries, const QString &filePatterns);

// A folder entry for root and for every folder below it: root first, then
// each sub-folder followed by its own sub-folders, by name without regard to
// case. Links to folders are not followed. A folder that cannot be listed
// still gets its entry, so that the build names it.
QStringList folderEntriesBelow(const QString &root);

// Names in the order the folder lists them: without regard to case, and
// exactly where two names differ only in case.
void sortNames(QStringList &names);

} // namespace building
} // namespace qiv
