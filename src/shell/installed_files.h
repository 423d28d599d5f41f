// The files installed with the program that the user keeps a copy of in the program's folder.
#pragma once

#include <QString>
#include <QStringList>

namespace qiv::installed {

// The names, relative to both folders, of the files the program's folder
// gets from the installed resources when it lacks them (the default word
// lists; the sample database joins them).
QStringList programFileNames();

// Copies each of programFileNames() that the program's folder lacks and the
// resources hold; the sample database's files only where the program's
// folder has none of them (a member of the installed one beside the user's
// others would make a database of two). A file the user already has is
// never replaced. Returns the names copied.
QStringList installMissingProgramFiles();

} // namespace qiv::installed
