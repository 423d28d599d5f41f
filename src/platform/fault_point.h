// The steps of a write that must survive an interruption, and of a window's wait, where tests make them fail or act.
#pragma once

#include <functional>

namespace qiv::faults {

// Called with a step's name before each rename, write or deletion of an
// install or an add (and of a build's temporary folder once it ends), before
// an add that has written and synced its members writes its finished state
// ("commit"), before a record file is opened from disk ("open"), before a
// document's text is read ("read"), before a database's lock file is opened
// ("lock"), after a text file written whole
// or appended to is closed ("close"), before a folder is listed
// ("list"), and before a listing takes each entry and before it ends once
// every entry is taken ("list-next"); false makes that step fail as an I/O
// error would (errno EIO). A window's local wait calls it each time it looks
// whether it is over ("wait"), so that a test acts there as a user would in
// the same pass of events; that answer is not asked. Tests set it to stop or fail a chosen step;
// the program never does. A build reads its documents on several threads: a
// hook set while one runs is called from them too.
using Hook = std::function<bool(const char *step)>;

void setHook(Hook hook);

// True when the step may go ahead; sets errno to EIO when it may not.
bool pass(const char *step);

} // namespace qiv::faults
