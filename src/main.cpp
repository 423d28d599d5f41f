// Starts Qiv.
#include "platform/platform_services.h"
#include "shell/program_start.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qiv"));
    QApplication::setOrganizationName(QStringLiteral("Qiv"));
    qiv::installPlatformServices();
    return qiv::runProgram(argc, argv);
}
