// Starts Qiv.
#include "platform/allocator_pools.h"
#include "platform/desktop_services.h"
#include "platform/platform_services.h"
#include "shell/message_notifier.h"
#include "shell/program_start.h"

#include <QApplication>

// Starts the application. It limits the allocator pools before the QApplication exists and sets
// the application and organization names; the missing-pack box takes its title from the
// application name. It then installs the platform, desktop and message services and runs the
// program.
int main(int argc, char *argv[])
{
    qiv::platform::limitAllocatorPools();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qiv"));
    QApplication::setOrganizationName(QStringLiteral("Qiv"));
    qiv::installPlatformServices();
    qiv::installDesktopServices();
    qiv::installMessageNotifier();
    return qiv::runProgram(argc, argv);
}
