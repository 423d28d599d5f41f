// Ending the program and the command-line argument.
#include "shell/program_end.h"

#include "platform/services.h"

#include <QCoreApplication>

namespace qiv::program {

namespace {

// Read through ending(): once set, ShowMessage shows no box and runUntilEnded skips the event
// loop.
bool g_ending = false;

QString &argumentSlot()
{
    static QString argument;
    return argument;
}

} // namespace

void End(int exitCode)
{
    // Set before ending, so code run during the exit already sees it.
    g_ending = true;
    // Without an installed Ender, the event loop's exit is used.
    if (auto ender = services::get<Ender>())
        ender->endProgram(exitCode);
    else
        QCoreApplication::exit(exitCode);
}

bool ending()
{
    return g_ending;
}

void resetEnding()
{
    g_ending = false;
}

QString commandLineArgument()
{
    return argumentSlot();
}

void setCommandLineArgument(const QString &argument)
{
    argumentSlot() = argument;
}

} // namespace qiv::program
