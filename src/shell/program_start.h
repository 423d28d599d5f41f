// Starting the program: the splash, and the main window after it.
#pragma once

namespace qiv {

// Shows the splash (which hands over to the main window), runs the event loop
// until the program ends, and returns the exit code. The application object
// must exist.
int runProgram(int argc, char **argv);

// The event loop of the program from its start to its end (program::End),
// then every window deleted; the exit code. Tests that end the program as a
// user does run the program through it.
int runUntilEnded();

} // namespace qiv
