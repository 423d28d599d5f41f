// qiv-bench build FOLDER DB.dta [BLOCKLIST]: the wizard's build of a folder tree, without review, timed.
#include "bench_commands.h"

#include "building/database_builder.h"
#include "building/document_list.h"
#include "database/app_state.h"
#include "platform/text_file.h"
#include "shell/word_lists.h"

#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>

namespace {

// The document list is what the wizard makes of one folder entry for FOLDER
// and one for each folder below it, with the usual document types. The
// database goes where DB.dta says: its files are named after DB.dta and
// land in DB.dta's folder, replacing an older database of that name there.
// An optional block list file (one word per line) is loaded as the program
// loads BLACKLIST.TXT.
int run(const QStringList &arguments)
{
    if (arguments.size() < 2 || arguments.size() > 3) {
        std::fprintf(stderr, "usage: qiv-bench build FOLDER DB.dta [BLOCKLIST]\n");
        return 2;
    }
    QElapsedTimer timer;
    timer.start();

    qiv::AppState state;
    qiv::mainMdl::InitFixedTables(state);
    state.FilePatterns = QStringLiteral("*.txt;*.htm;*.html;*.xml;*.doc");
    state.SkipAllInfo = true;
    if (arguments.size() == 3) {
        const auto lines = qiv::textfile::readSystemLines(arguments[2]);
        if (!lines) {
            std::fprintf(stderr, "cannot read the block list %s\n", qPrintable(arguments[2]));
            return 1;
        }
        state.BlackListWords = qiv::wordlists::joinWordList(*lines);
    }

    const qiv::building::DocumentList list
        = qiv::building::ListDocumentsBelow(QFileInfo(arguments[0]).absoluteFilePath(), state.FilePatterns);
    const QFileInfo target(arguments[1]);
    qiv::BuildInput input;
    input.documents = list.documents;
    input.name = target.completeBaseName();
    input.folder = target.absolutePath();
    input.fileEntries = list.fileEntries;
    input.folderEntries = list.folderEntries;
    input.unreadFolders = list.unreadFolders;

    qiv::BuildHooks hooks;
    hooks.showMessage = [](const qiv::BuildMessage &message) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(message.subheading), qPrintable(message.text));
        return 3; // overwrite: yes
    };
    hooks.appendLog = [](const QString &event) { std::fprintf(stderr, "%s\n", qPrintable(event)); };
    // Where the time goes: the wizard steps mark the end of the documents (4),
    // of the category tree (5) and of the whole build (6).
    hooks.progress.setStep = [&timer](int step) {
        std::fprintf(stderr, "step %d after %.3f s\n", step, double(timer.nsecsElapsed()) / 1e9);
    };
    hooks.lookups = qiv::databaseLookups(state.BlackListWords);

    qiv::DatabaseBuilder builder(state, input, hooks);
    if (builder.run() != qiv::BuildOutcome::Built)
        return 1;
    const qiv::BuildReport &report = builder.report();
    std::printf("documents %lld\nkeywords %lld\npostings %lld\nseconds %.3f\n", report.documents, report.keywords,
        report.postings, double(timer.nsecsElapsed()) / 1e9);
    return 0;
}

[[maybe_unused]] const bool registered
    = qiv::bench::registerCommand(QStringLiteral("build"), QStringLiteral("FOLDER DB.dta [BLOCKLIST]"), run);

} // namespace
