// Starts Qiv.
#include "platform/platform_services.h"
#include "shell/main_window.h"
#include "shell/scheme_commands.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Qiv"));
    QApplication::setOrganizationName(QStringLiteral("Qiv"));
    qiv::installPlatformServices();
    qiv::schemes::installSchemeMenuProvider();
    qiv::frmMain window;
    window.show();
    return app.exec();
}
