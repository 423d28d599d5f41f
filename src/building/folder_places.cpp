// Reading the desktop and documents folders and the mounted volumes, and listing a folder's sub-folders.
#include "building/folder_places.h"

#include "building/document_list.h"
#include "text_engine/string_helpers.h"

#include <QDir>
#include <QSet>
#include <QStandardPaths>
#include <QStorageInfo>

#include <algorithm>

namespace qiv::building {

using namespace Qt::StringLiterals;

namespace {

// File systems that hold no user's documents.
bool isPseudoFileSystem(const QByteArray &type)
{
    // Types are compared whole, so only the two fuse types named here are left out, and other fuse
    // mounts such as fuse.sshfs stay.
    static const QSet<QByteArray> pseudo { "proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "cgroup", "cgroup2",
        "securityfs", "debugfs", "tracefs", "fusectl", "configfs", "mqueue", "hugetlbfs", "pstore", "bpf", "autofs",
        "binfmt_misc", "efivarfs", "ramfs", "nsfs", "rpc_pipefs", "overlay", "squashfs", "fuse.portal",
        "fuse.gvfsd-fuse" };
    return pseudo.contains(type);
}

Volume::Kind kindOf(const QStorageInfo &storage)
{
    const QByteArray type = storage.fileSystemType();
    // The file system type is tested before the mount path, so an nfs volume mounted under /mnt is
    // Network, not Removable. Anything else that is not under a media or mnt path is Fixed, and
    // Other is never returned here.
    if (type == "iso9660" || type == "udf")
        return Volume::Kind::Optical;
    if (type.startsWith("nfs") || type == "cifs" || type == "smb3" || type == "fuse.sshfs")
        return Volume::Kind::Network;
    const QString root = storage.rootPath();
    if (root.startsWith(u"/media/"_s) || root.startsWith(u"/run/media/"_s) || root.startsWith(u"/mnt/"_s))
        return Volume::Kind::Removable;
    return Volume::Kind::Fixed;
}

} // namespace

FolderPlaces systemFolderPlaces()
{
    FolderPlaces places;
    places.desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    places.documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes()) {
        // Invalid entries are skipped along with pseudo file systems; a volume that is valid but
        // not ready is still listed, with ready false.
        if (!storage.isValid() || isPseudoFileSystem(storage.fileSystemType()))
            continue;
        places.volumes.append({ storage.rootPath(), storage.name(), kindOf(storage), storage.isReady() });
    }
    // "/" is a prefix of every other mount point, so this plain comparison puts the root first.
    std::sort(
        places.volumes.begin(), places.volumes.end(), [](const Volume &a, const Volume &b) { return a.root < b.root; });
    return places;
}

std::function<FolderPlaces()> &folderPlaces()
{
    // The std::function is set once to systemFolderPlaces and returned by reference, so assigning
    // through it changes what every later caller gets.
    static std::function<FolderPlaces()> places = systemFolderPlaces;
    return places;
}

SubFolders subFolders(const QString &folder)
{
    // No file pattern: the listing's files are not wanted, only its folders.
    const FolderListing listing = ListFolder(folder, QString());
    SubFolders out;
    out.failure = listing.failure;
    out.inPart = listing.inPart;
    out.folders.reserve(listing.folders.size());
    for (const QString &path : listing.folders)
        out.folders.append({ mdlStrings::GetFileName(path), path });
    return out;
}

QStringList mountPoints()
{
    QStringList out;
    // Unlike systemFolderPlaces, this keeps pseudo file systems and invalid entries too, so a walk
    // can tell when it crosses any mount point.
    for (const QStorageInfo &storage : QStorageInfo::mountedVolumes())
        out.append(storage.rootPath());
    return out;
}

} // namespace qiv::building
