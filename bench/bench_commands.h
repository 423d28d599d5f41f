// The subcommand table of qiv-bench: each command file registers itself here.
#pragma once

#include <QStringList>

#include <functional>
#include <map>

namespace qiv::bench {

// Runs with the arguments after the command name; returns the exit code.
using Command = std::function<int(const QStringList &arguments)>;

struct CommandInfo {
    QString usage;
    Command run;
};

std::map<QString, CommandInfo> &commands();

// Declared at namespace scope in a command's file:
//   static const bool registered = qiv::bench::registerCommand("lookup", "DB.dta WORD", run);
bool registerCommand(const QString &name, const QString &usage, Command run);

// The program's web fetcher (libcurl) for the commands that read documents as
// the program does: a web page in a database is fetched, and one that will
// not come is named as unread. No word-processor converter is installed.
void installWebFetcher();

} // namespace qiv::bench
