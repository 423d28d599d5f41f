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
// says why, as ListFolder's failure.
QStringList ListMatchingFiles(const QString &folder, const QString &filePatterns, QString *failure = nullptr);

} // namespace mdlComputer

namespace building {

// The wizard's file list: a folder entry (a folder path, "/", "*.*") gives
// the matching files directly in that folder; a file entry is taken as it is,
// whatever its type. A folder that cannot be listed whole (and a link to a
// folder, which a walk does not follow) is named in unreadFolders, for the
// build's report: one listed in part gives the documents it listed.
struct DocumentList {
    QStringList documents;
    QList<Skipped> unreadFolders;
    qint64 fileEntries = 0;
    qint64 folderEntries = 0;
};
DocumentList FillDocumentList(const QStringList &entries, const QString &filePatterns);

// One folder read once, for a walk: its matching files (as
// ListMatchingFiles), its sub-folders and the links to folders in it, each
// by name without regard to case, and why it could not be listed to its end
// (what was read before the failure is kept).
struct FolderListing {
    QStringList files;
    QStringList folders;
    QStringList folderLinks;
    // "" when listed whole; "it cannot be read: ..." when no entry was read;
    // for a folder listed in part (inPart), which entries were listed before
    // the listing failed and why it failed.
    QString failure;
    bool inPart = false;
};
FolderListing ListFolder(const QString &folder, const QString &filePatterns);

// What the wizard's list makes of a folder entry for root and one for every
// folder below it: the matching files of root, then of each sub-folder
// followed by its own sub-folders, by name without regard to case, each
// folder listed once. Links to folders are not followed (one may lead to "/"
// or back up the tree) and are named in unreadFolders, with a folder that
// cannot be listed, whose sub-folders are then lost with it, and a folder
// listed in part, whose listed files and sub-folders are taken.
DocumentList ListDocumentsBelow(const QString &root, const QString &filePatterns);

// Names in the order the folder lists them: without regard to case, and
// exactly where two names differ only in case.
void sortNames(QStringList &names);

} // namespace building
} // namespace qiv
