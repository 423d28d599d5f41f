// qiv_make_sample: builds the sample database from the sample documents at build time.
#include "building/categoriser.h"
#include "building/database_builder.h"
#include "database/app_state.h"
#include "database/document_review.h"
#include "database/member_files.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "shell/word_lists.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace qiv;

namespace {

// Each sample document gets a date of its own (one a month through 2025, in
// build order), so the date column, the date sort and the date filter have
// something to show; fixed dates keep the build reproducible.
class SampleDates : public DocumentReview {
public:
    ReviewAnswer reviewDocument(const ReviewRequest &request) override
    {
        ReviewAnswer answer;
        answer.choice = ReviewAnswer::Choice::Ok;
        const int month = int((request.documentNumber - 1) % 12) + 1;
        answer.documentDate = vb::ToOleDate(QDateTime(QDate(2025, month, 15), QTime(0, 0)));
        return answer;
    }
};

bool copyReplacing(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

} // namespace

// usage: qiv_make_sample OUT_FOLDER BLOCKLIST DOCUMENT...
// The documents are built under the paths "[SMPLDIR]/name", so the path
// records carry the placeholder that the program replaces by the folder it
// copies the documents to, and a file name's words never include the folder
// the build ran in. OUT_FOLDER receives Sample.dta and its siblings and a
// copy of each document.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.size() < 3) {
        std::fprintf(stderr, "usage: qiv_make_sample OUT_FOLDER BLOCKLIST DOCUMENT...\n");
        return 2;
    }
    const QString out = QFileInfo(arguments[0]).absoluteFilePath();
    QTemporaryDir work;
    if (!work.isValid() || !QDir().mkpath(out) || !QDir(work.path()).mkpath(QStringLiteral("[SMPLDIR]"))) {
        std::fprintf(stderr, "qiv_make_sample: cannot make the work folders\n");
        return 1;
    }

    AppState state;
    mainMdl::InitFixedTables(state);
    SampleDates dates;
    const auto blocked = textfile::readSystemLines(arguments[1]);
    if (!blocked) {
        std::fprintf(stderr, "qiv_make_sample: cannot read %s\n", qPrintable(arguments[1]));
        return 1;
    }
    state.BlackListWords = wordlists::joinWordList(*blocked);

    BuildInput input;
    input.name = QStringLiteral("Sample");
    input.folder = work.path() + QStringLiteral("/database");
    for (const QString &document : arguments.mid(2)) {
        const QString name = QFileInfo(document).fileName();
        if (!copyReplacing(document, work.path() + QStringLiteral("/[SMPLDIR]/") + name)
            || !copyReplacing(document, out + u'/' + name)) {
            std::fprintf(stderr, "qiv_make_sample: cannot copy %s\n", qPrintable(document));
            return 1;
        }
        input.documents.append(QStringLiteral("[SMPLDIR]/") + name);
        ++input.fileEntries;
    }
    // The documents are read by these relative paths.
    QDir::setCurrent(work.path());

    BuildHooks hooks;
    hooks.showMessage = [](const BuildMessage &message) {
        std::fprintf(stderr, "qiv_make_sample: %s\n", qPrintable(message.text));
        return 3;
    };
    hooks.appendLog = [](const QString &) {};
    hooks.review = &dates;
    hooks.lookups = databaseLookups(state.BlackListWords);
    DatabaseBuilder builder(state, input, hooks);
    if (builder.run() != BuildOutcome::Built)
        return 1;

    const QString built = input.folder + QStringLiteral("/Sample.dta");
    const Result<QStringList> members = dbfiles::databaseFiles(built);
    if (!members) {
        std::fprintf(stderr, "qiv_make_sample: %s\n", qPrintable(members.status().message()));
        return 1;
    }
    for (const QString &member : members.value())
        if (!copyReplacing(member, out + u'/' + QFileInfo(member).fileName())) {
            std::fprintf(stderr, "qiv_make_sample: cannot copy %s\n", qPrintable(member));
            return 1;
        }
    return 0;
}
