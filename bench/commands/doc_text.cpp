// qiv-bench doctext: the text of documents by kind, with the time each took, through the real services.
#include "bench_commands.h"

#include "database/app_state.h"
#include "database/document_kind.h"
#include "database/document_text.h"
#include "platform/platform_services.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

// One line per path: kind, characters and time; a document that cannot be
// read is "unread" there, named with why on the error stream ("unread: path:
// why"), and the exit code is 3.
int run(const QStringList &arguments)
{
    const bool show = !arguments.isEmpty() && arguments.first() == u"--show";
    const QStringList paths = show ? arguments.mid(1) : arguments;
    if (paths.isEmpty()) {
        std::fprintf(stderr, "usage: qiv-bench doctext [--show] PATH...\n");
        return 2;
    }
    qiv::installPlatformServices();
    const qiv::AppState state;
    bool unread = false;
    for (const QString &path : paths) {
        QElapsedTimer clock;
        clock.start();
        const qiv::Result<QString> text = qiv::mainMdl::ReadDocumentTextByType(path, state);
        if (!text) {
            std::printf("%s\tkind=%s\tunread\tms=%lld\n", qPrintable(path), qPrintable(qiv::mainMdl::GetFileKind(path)),
                static_cast<long long>(clock.elapsed()));
            std::fprintf(stderr, "unread: %s\n", qPrintable(qiv::mainMdl::UnreadDocumentLine(path, text.status())));
            unread = true;
            continue;
        }
        std::printf("%s\tkind=%s\tchars=%lld\tms=%lld\n", qPrintable(path), qPrintable(qiv::mainMdl::GetFileKind(path)),
            static_cast<long long>(text.value().size()), static_cast<long long>(clock.elapsed()));
        if (show)
            std::printf("%s\n", text.value().toUtf8().constData());
    }
    return unread ? 3 : 0;
}

const bool registered = qiv::bench::registerCommand(QStringLiteral("doctext"), QStringLiteral("[--show] PATH..."), run);

} // namespace
