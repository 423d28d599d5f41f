// Where the folder chooser starts: the desktop, the documents folder and the mounted volumes, and listing sub-folders.
#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace qiv::building {

struct Volume {
    enum class Kind { Fixed, Removable, Optical, Network, Other };
    QString root; // its mount point, as "/" or "/media/usb"
    QString label; // the volume's name; empty when it has none
    Kind kind = Kind::Fixed;
    bool ready = true;
};

struct FolderPlaces {
    QString desktop;
    QString documents;
    QList<Volume> volumes;
};

// The user's desktop and documents folders and the mounted volumes that hold
// files (pseudo file systems such as proc, sysfs or tmpfs left out), the
// root first, then by mount point.
FolderPlaces systemFolderPlaces();

// What the chooser and the whole-drive window ask; tests put their own
// folders in its place.
std::function<FolderPlaces()> &folderPlaces();

struct SubFolder {
    QString name;
    QString path;
};
struct SubFolders {
    QList<SubFolder> folders;
    // "" when the folder was listed whole; else why not, as a build names a
    // folder it could not list (listed in part: the folders read before the
    // failure are in `folders`).
    QString failure;
    bool inPart = false;
};
// The folder's direct sub-folders by name without regard to case (links to
// folders not followed), and why it could not be listed whole.
SubFolders subFolders(const QString &folder);

// The mount points of every mounted file system, for walks that must stay on
// the volume they started on.
QStringList mountPoints();

} // namespace qiv::building
