// Listing a folder's sub-folders for the whole-drive walk; a path without its extension.
#include "building/drive_walk.h"

#include "building/document_list.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"

#include <algorithm>

namespace qiv::mdlComputer {

QStringList ListSubFolders(const QString &folder, const QString &excludedFolders)
{
    // The listing is made with no file pattern, since only its folders are used here.
    return WithoutExcludedFolders(building::ListFolder(folder, QString()).folders, excludedFolders);
}

QStringList WithoutExcludedFolders(const QStringList &folders, const QString &excludedFolders)
{
    QStringList excluded;
    // Empty entries are dropped because every path contains "", which would leave every folder
    // out.
    for (const QString &entry : vb::Split(excludedFolders, u";"))
        if (!entry.isEmpty())
            excluded.append(vb::LCase(entry));
    QStringList out;
    for (const QString &folder : folders) {
        const QString lower = vb::LCase(folder);
        // This is a substring test on the whole lower-cased path, so the entry "temp" also leaves
        // out "/home/u/Templates".
        const bool skipped
            = std::any_of(excluded.cbegin(), excluded.cend(), [&](const QString &e) { return lower.contains(e); });
        if (!skipped)
            out.append(folder);
    }
    return out;
}

QString RemoveExtension(const QString &path)
{
    // Only the last element's dot counts, so a dot in a folder name is kept. For "/x/Sample.dta"
    // the name has 10 characters and its dot is at 6, so the path keeps 13 - 10 + 6 = 9
    // characters, giving "/x/Sample".
    const QString name = mdlStrings::GetFileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? path : path.left(path.size() - name.size() + dot);
}

} // namespace qiv::mdlComputer
