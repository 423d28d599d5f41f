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

#include <unistd.h>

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

namespace {

// Why standard output's first failed write failed; 0 while none has. stdio
// keeps only that one failed, and empties its buffer: when the failure came
// in a command's last line, the flush at the end has nothing left to fail
// with, and the reason would be lost.
int g_outputFailure = 0;

ssize_t writeOutput(void *, const char *data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(STDOUT_FILENO, data + done, size - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0) {
            if (g_outputFailure == 0)
                g_outputFailure = wrote < 0 ? errno : EIO;
            return -1;
        }
        done += size_t(wrote);
    }
    return ssize_t(done);
}

// Every command writes its answer through standard output as stdio does,
// and the one stream underneath remembers why a write failed: the rule is
// here, not in each command.
void keepOutputFailures()
{
    cookie_io_functions_t io {};
    io.write = writeOutput;
    FILE *output = ::fopencookie(nullptr, "w", io);
    if (!output)
        return; // stdio's own, which names what its last flush meets
    std::setvbuf(output, nullptr, ::isatty(STDOUT_FILENO) ? _IOLBF : _IOFBF, BUFSIZ);
    stdout = output;
}

} // namespace

int main(int argc, char *argv[])
{
    // As the program itself does.
    qiv::platform::limitAllocatorPools();
    QCoreApplication app(argc, argv);
    qiv::bench::installFaultSeam();
    keepOutputFailures();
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
    const int failure = g_outputFailure != 0 ? g_outputFailure : flushed ? 0 : errno;
    if (flushed && !std::ferror(stdout))
        return code;
    std::fprintf(stderr, "qiv-bench %s: its output cannot be written whole: %s\n", qPrintable(name),
        failure == 0 ? "an earlier write of it failed" : std::strerror(failure));
    return 1;
}
