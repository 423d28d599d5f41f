// The documents a build takes: folder entries expanded into the files of the chosen types.
#pragma once

#include <QString>
#include <QStringList>

namespace qiv {

namespace mdlComputer {

// The files directly in folder whose extension, lower-cased after "*.",
// occurs in filePatterns (a text search: "*.htm" also takes "*.h"), each
// followed by "|", by name without regard to case. A folder that cannot be
// listed gives nothing.
QString ListMatchingFiles(const QString &folder, const QString &filePatterns);

} // namespace mdlComputer

namespace building {

// The wizard's file list: a folder entry (a folder path, "/", "*.*") gives
// the matching files directly in that folder; a file entry is taken as it is,
// whatever its type.
struct DocumentList {
    QStringList documents;
    qint64 fileEntries = 0;
    qint64 folderEntries = 0;
};
DocumentList FillDocumentList(const QStringList &entries, const QString &filePatterns);

// A folder entry for root and for every folder below it: root first, then
// each sub-folder followed by its own sub-folders, by name without regard to
// case. Links to folders are not followed.
QStringList folderEntriesBelow(const QString &root);

// Names in the order the folder lists them: without regard to case, and
// exactly where two names differ only in case.
void sortNames(QStringList &names);

} // namespace building
} // namespace qiv
