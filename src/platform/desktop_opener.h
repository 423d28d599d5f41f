// The desktop opener: hands a file, folder, web or mail address to the program the desktop uses for it.
#pragma once

#include <QUrl>

namespace qiv {

// Reached through the service registry (services.h): the program installs
// the desktop's own opener (installDesktopServices, desktop_services.h),
// tests install a fake, so no test ever starts a real program.
//
// Callers build the address with QUrl: QUrl::fromLocalFile for files and
// folders, http(s) addresses as they are, mail links with QUrlQuery so that
// every character is percent-encoded. A caller about to open an executable
// or a desktop-entry file asks the user first (IsRunnableFile).
class DesktopOpener {
public:
    virtual ~DesktopOpener() = default;
    // False when the desktop had no program for it or could not start one.
    virtual bool open(const QUrl &url) = 0;
};

// Whether opening the local file would run it rather than show it: an
// executable file or a ".desktop" entry.
bool IsRunnableFile(const QString &path);

} // namespace qiv
