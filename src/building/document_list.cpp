// Listing folders and their matching files in a fixed order.
#include "building/document_list.h"

#include "building/folder_places.h"
#include "database/document_checks.h"
#include "platform/folder_entries.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"

#include <algorithm>

namespace qiv {

namespace building {

void sortNames(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

namespace {

void addFolders(const QString &folder, QStringList &out)
{
    out.append((folder.endsWith(u'/') ? folder : folder + u'/') + QStringLiteral("*.*"));
    for (const SubFolder &sub : subFolders(folder))
        addFolders(sub.path, out);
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
            QString failure;
            list.documents += mdlComputer::ListMatchingFiles(folder, filePatterns, &failure);
            if (!failure.isEmpty())
                list.leftOut.append(
                    { folder.size() > 1 && folder.endsWith(u'/') ? folder.chopped(1) : folder, failure });
        } else {
            ++list.fileEntries;
            list.documents.append(entry);
        }
    }
    return list;
}

QStringList folderEntriesBelow(const QString &root)
{
    QStringList out;
    addFolders(root, out);
    return out;
}

} // namespace building

namespace mdlComputer {

QStringList ListMatchingFiles(const QString &folder, const QString &filePatterns, QString *failure)
{
    const folderentries::Listing listing = folderentries::list(folder);
    if (listing.error != 0 && failure)
        *failure = documentchecks::readFailedReason(listing.error);
    QStringList names;
    for (const folderentries::Entry &entry : listing.entries)
        if (!entry.folder)
            names.append(entry.name);
    building::sortNames(names);
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    QStringList out;
    for (const QString &name : names) {
        const QString path = base + name;
        if (filePatterns.contains(QStringLiteral("*.") + vb::LCase(mdlStrings::GetExtension(path))))
            out.append(path);
    }
    return out;
}

} // namespace mdlComputer
} // namespace qiv
