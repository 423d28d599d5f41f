// The desktop's own opener, through QDesktopServices.
#include "platform/desktop_services.h"

#include "platform/desktop_opener.h"
#include "platform/login_manager_shutdown.h"
#include "platform/services.h"

#include <QDesktopServices>

#include <memory>

namespace qiv {

namespace {

class QtDesktopOpener final : public DesktopOpener {
public:
    // An invalid address is refused before the desktop is asked.
    bool open(const QUrl &url) override { return url.isValid() && QDesktopServices::openUrl(url); }
};

} // namespace

void installDesktopServices()
{
    // Each service is held by a shared pointer in the registry; tests install their fakes in the
    // same way.
    services::install<DesktopOpener>(std::make_shared<QtDesktopOpener>());
    services::install<ShutdownRequest>(std::make_shared<LoginManagerShutdown>());
}

} // namespace qiv
