// qiv-bench: runs one of the registered subcommands.
#include "bench_commands.h"
#include "fault_seam.h"

#include "platform/allocator_pools.h"
#include "platform/curl_web_fetcher.h"
#include "platform/services.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace qiv::bench {

std::map<QString, CommandInfo> &commands()
{
    static std::map<QString, CommandInfo> table;
    return table;
}

bool registerCommand(const QString &name, const QString &usage, Command run)
{
    commands()[name] = CommandInfo{usage, std::move(run)};
    return true;
}

void installWebFetcher()
{
    services::install<WebFetcher>(std::make_shared<CurlWebFetcher>());
}

} // namespace qiv::bench

int main(int argc, char *argv[])
{
    // As the program itself does.
    qiv::platform::limitAllocatorPools();
    QCoreApplication app(argc, argv);
    qiv::bench::installFaultSeam();
    QStringList arguments = QCoreApplication::arguments().mid(1);
    const auto &table = qiv::bench::commands();
    if (arguments.isEmpty() || !table.count(arguments.first())) {
        std::fprintf(stderr, "usage: qiv-bench COMMAND ARGUMENTS\n");
        for (const auto &[name, info] : table)
            std::fprintf(stderr, "  qiv-bench %s %s\n", qPrintable(name), qPrintable(info.usage));
        return 2;
    }
    const QString name = arguments.takeFirst();
    const int code = table.at(name).run(arguments);
    // A command's answer is its output, which later checks read: output that
    // could not be written whole fails the command, whatever it found.
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0;
    const int failure = errno;
    if (flushed && !std::ferror(stdout))
        return code;
    std::fprintf(stderr, "qiv-bench %s: its output cannot be written whole: %s\n", qPrintable(name),
        flushed || failure == 0 ? "an earlier write of it failed" : std::strerror(failure));
    return 1;
}
