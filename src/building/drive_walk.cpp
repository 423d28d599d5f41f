// Listing a folder's sub-folders for the whole-drive walk; a path without its extension.
#include "building/drive_walk.h"

#include "building/folder_places.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"

namespace qiv::mdlComputer {

QStringList ListSubFolders(const QString &folder, const QString &excludedFolders)
{
    QStringList excluded;
    for (const QString &entry : vb::Split(excludedFolders, u";"))
        if (!entry.isEmpty())
            excluded.append(vb::LCase(entry));
    QStringList out;
    for (const building::SubFolder &sub : building::subFolders(folder)) {
        const QString lower = vb::LCase(sub.path);
        const bool skipped
            = std::any_of(excluded.cbegin(), excluded.cend(), [&](const QString &e) { return lower.contains(e); });
        if (!skipped)
            out.append(sub.path);
    }
    return out;
}

QString RemoveExtension(const QString &path)
{
    const QString name = mdlStrings::GetFileName(path);
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? path : path.left(path.size() - name.size() + dot);
}

} // namespace qiv::mdlComputer
