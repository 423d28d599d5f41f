// qiv-bench: runs one of the registered subcommands.
#include "bench_commands.h"
#include "fault_seam.h"

#include "platform/allocator_pools.h"
#include "platform/curl_web_fetcher.h"
#include "platform/services.h"

#include <QCoreApplication>

#include <cstdio>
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
    return table.at(name).run(arguments);
}
