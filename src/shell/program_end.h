// Ending the program at once, as the start-up and the exit do, and what the program was started with.
#pragma once

#include <QString>

namespace qiv::program {

// What ends the program. The program uses the event loop's exit; tests
// install a fake (services::Scoped<program::Ender>) to see that it ended.
class Ender {
public:
    virtual ~Ender() = default;
    virtual void endProgram(int exitCode) = 0;
};

// Ends the program: no close or unload step of any window runs after this.
// Marks the run as ending first, so that handlers still on the stack and
// timers already due do nothing more.
void End(int exitCode = 0);

// True once End() has been called.
bool ending();
// For tests that start the program again in the same process.
void resetEnding();

// The program's one command-line argument (a database's .dta path), or "".
QString commandLineArgument();
void setCommandLineArgument(const QString &argument);

} // namespace qiv::program
