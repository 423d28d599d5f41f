// Starting the program: the splash, and the main window after it.
#pragma once

namespace qiv {

// Shows the splash (which hands over to the main window), runs the event loop
// until the program ends, and returns the exit code. The application object
// must exist.
int runProgram(int argc, char **argv);

} // namespace qiv
