// The editor launcher: opens a file for editing in the user's own editor, never running it.
#pragma once

#include <QString>

namespace qiv {

// Reached through the service registry (services.h): the program installs
// the real one (installPlatformServices), tests install a fake, so no test
// ever starts an editor. The caller does not wait for the editor; what the
// user saves there is read again by whoever reads the file next.
class EditorLauncher {
public:
    virtual ~EditorLauncher() = default;
    // False when no editor could be started for the file.
    virtual bool edit(const QString &path) = 0;
};

} // namespace qiv
