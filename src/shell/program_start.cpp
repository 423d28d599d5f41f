// Starting the program and tidying up after its event loop.
#include "shell/program_start.h"

#include "shell/main_images.h"
#include "shell/program_end.h"
#include "shell/scheme_commands.h"
#include "shell/splash_window.h"
#include "shell/window_registry.h"

#include <QApplication>

namespace qiv {

int runProgram(int argc, char **argv)
{
    // The program ends through its main window's exit, never because its
    // last visible window closed (the splash closes while the main window is
    // still hidden behind the mode chooser).
    QApplication::setQuitOnLastWindowClosed(false);
    mainimages::useInstalledIconTheme();
    schemes::installSchemeMenuProvider();
    Q_UNUSED(argc);
    Q_UNUSED(argv);
    program::setCommandLineArgument(QCoreApplication::arguments().value(1));
    windows::show<frmSplash>();
    return runUntilEnded();
}

int runUntilEnded()
{
    const int code = program::ending() ? 0 : QApplication::exec();
    // Windows are not closed at the end (no question, no saving); deleting
    // them releases the main window's one-copy lock.
    windows::deleteAll();
    return code;
}

} // namespace qiv
