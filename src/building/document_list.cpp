// Listing folders and their matching files in a fixed order.
#include "building/document_list.h"

#include "database/document_checks.h"
#include "platform/folder_entries.h"
#include "platform/system_error.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"

#include <algorithm>

namespace qiv {

namespace building {

// Names are compared first without regard to case, and ties are broken by the plain UTF-16
// comparison, so the order is fixed. For example, "B", "a", "A" sorts to "A", "a", "B", because
// 'A' comes before 'a'.
void sortNames(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

namespace {

// "docs" becomes "docs/", while "docs/" and "/" stay as they are.
QString withSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// A folder is named without its closing "/", except "/" itself.
QString folderName(const QString &folder)
{
    // "docs/" becomes "docs", and "/" stays "/" so the root keeps a name.
    return folder.size() > 1 && folder.endsWith(u'/') ? folder.chopped(1) : folder;
}

// The names of a listing's entries a message can hold: a folder may have
// thousands, and the rest are counted.
constexpr qsizetype kNamedEntries = 10;

// Why a folder whose listing failed after entries were read is named.
QString listedInPartReason(QStringList names, int error)
{
    // The names arrive as a copy and are sorted here, so the message names entries in the folder's
    // order. With 13 entries, the first 10 are named, followed by " and 3 more".
    sortNames(names);
    const qsizetype count = names.size();
    QString listed = names.mid(0, kNamedEntries).join(QStringLiteral(", "));
    if (count > kNamedEntries)
        listed += QStringLiteral(" and %1 more").arg(count - kNamedEntries);
    return QStringLiteral("%1 %2 listed (%3) before its listing failed: %4")
        .arg(QString::number(count), count == 1 ? QStringLiteral("entry was") : QStringLiteral("entries were"),
            listed, systemErrorText(error));
}

void listBelow(const QString &folder, const QString &filePatterns, DocumentList &out)
{
    // Every folder visited counts as a folder entry, the root included. The walk is depth-first: a
    // folder's files come first, then each sub-folder with everything below it, before the next
    // sibling.
    ++out.folderEntries;
    const FolderListing listing = ListFolder(folder, filePatterns);
    out.documents += listing.files;
    if (!listing.failure.isEmpty())
        out.unreadFolders.append({ folderName(folder), listing.failure, listing.inPart });
    // Links to folders are only named and never descended into. Their inPart flag keeps its
    // default.
    for (const QString &link : listing.folderLinks)
        out.unreadFolders.append({ link, documentchecks::folderLinkReason() });
    // A folder listed in part still yields the sub-folders it read. A folder that failed with no
    // entries has none, so nothing below it is walked.
    for (const QString &sub : listing.folders)
        listBelow(sub, filePatterns, out);
}

} // namespace

DocumentList FillDocumentList(const QStringList &entries, const QString &filePatterns)
{
    DocumentList list;
    for (const QString &entry : entries) {
        if (entry.contains(QStringLiteral("*.*"))) {
            ++list.folderEntries;
            QString folder = entry;
            folder.remove(QStringLiteral("*.*"));
            const FolderListing listing = ListFolder(folder, filePatterns);
            list.documents += listing.files;
            if (!listing.failure.isEmpty())
                list.unreadFolders.append({ folderName(folder), listing.failure, listing.inPart });
        } else {
            // A file entry is appended unchecked and in list order; the build's checks deal with a
            // missing file later.
            ++list.fileEntries;
            list.documents.append(entry);
        }
    }
    return list;
}

FolderListing ListFolder(const QString &folder, const QString &filePatterns)
{
    FolderListing out;
    const folderentries::Listing listing = folderentries::list(folder);
    QStringList files;
    QStringList folders;
    QStringList links;
    for (const folderentries::Entry &entry : listing.entries)
        (!entry.folder ? files : entry.link ? links : folders).append(entry.name);
    if (listing.error != 0) {
        // The reason is built from every entry read, of all three kinds, before the extension
        // filter drops any.
        out.inPart = !listing.entries.isEmpty();
        out.failure = out.inPart ? listedInPartReason(files + folders + links, listing.error)
                                 : documentchecks::readFailedReason(listing.error);
    }
    sortNames(files);
    sortNames(folders);
    sortNames(links);
    const QString base = withSlash(folder);
    for (const QString &name : files) {
        const QString path = base + name;
        // "Notes.TXT" gives "*.txt", which is found in a pattern string such as "*.txt;*.htm".
        // Sub-folders and links are never filtered by pattern.
        if (filePatterns.contains(QStringLiteral("*.") + vb::LCase(mdlStrings::GetExtension(path))))
            out.files.append(path);
    }
    for (const QString &name : folders)
        out.folders.append(base + name);
    for (const QString &name : links)
        out.folderLinks.append(base + name);
    return out;
}

DocumentList ListDocumentsBelow(const QString &root, const QString &filePatterns)
{
    DocumentList out;
    listBelow(root, filePatterns, out);
    return out;
}

} // namespace building

namespace mdlComputer {

QStringList ListMatchingFiles(const QString &folder, const QString &filePatterns, QString *failure)
{
    building::FolderListing listing = building::ListFolder(folder, filePatterns);
    // The failure text is written even when it is empty, so a caller reusing the string sees ""
    // after a whole listing.
    if (failure)
        *failure = listing.failure;
    return std::move(listing.files);
}

} // namespace mdlComputer
} // namespace qiv
