// Listing a folder through opendir and readdir.
#include "platform/folder_entries.h"

#include "platform/fault_point.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace qiv::folderentries {

namespace {

struct DirectoryHandle {
    DIR *dir;
    ~DirectoryHandle()
    {
        if (dir)
            ::closedir(dir);
    }
};

bool isFolder(const QByteArray &path, unsigned char type, bool *link)
{
    struct stat status;
    if (type == DT_UNKNOWN) {
        if (::lstat(path.constData(), &status) != 0)
            return false;
        type = S_ISLNK(status.st_mode) ? DT_LNK : S_ISDIR(status.st_mode) ? DT_DIR : DT_REG;
    }
    *link = type == DT_LNK;
    if (type != DT_LNK)
        return type == DT_DIR;
    // A link that loops or leads nowhere is no folder.
    return ::stat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

Listing list(const QString &folder)
{
    Listing listing;
    QByteArray base = QFile::encodeName(folder);
    if (!base.endsWith('/'))
        base += '/';
    const DirectoryHandle handle { faults::pass("list") ? ::opendir(base.constData()) : nullptr };
    if (!handle.dir) {
        listing.error = errno;
        return listing;
    }
    // Tests fail a listing at a chosen entry, or at its end once every entry
    // was read (a last read that fails), through the step "list-next".
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(handle.dir);
        if (!entry) {
            listing.error = errno;
            if (listing.error == 0 && !faults::pass("list-next"))
                listing.error = EIO;
            break;
        }
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        if (!faults::pass("list-next")) {
            listing.error = EIO;
            break;
        }
        Entry out;
        out.name = QFile::decodeName(name);
        out.folder = isFolder(base + name, entry->d_type, &out.link);
        listing.entries.append(std::move(out));
    }
    return listing;
}

} // namespace qiv::folderentries
