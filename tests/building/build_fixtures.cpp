// Shared pieces of the building tests.
#include "build_fixtures.h"

#include "database/category_record.h"
#include "database/database_files.h"
#include "database/document_info_record.h"
#include "database/path_record.h"
#include "database/posting_chain.h"
#include "database/word_record.h"
#include "maintenance/categories_sources.h"
#include "platform/vb.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qiv::test {

ReviewAnswer ScriptedReview::reviewDocument(const ReviewRequest &request)
{
    // The request is recorded before onReview runs, so a hook that inspects or adds to the
    // database still finds the call counted in requests.
    requests.append(request);
    if (onReview)
        onReview(request);
    // Answers are consumed front to back, one per call; once the list is empty, every later call
    // gets a default-constructed ReviewAnswer.
    return answers.isEmpty() ? ReviewAnswer {} : answers.takeFirst();
}

bool addFromReview(const ReviewRequest &request, const QStringList &sources, const QStringList &categories)
{
    // One listing identity is computed up front and shared by every AddSource and AddCategory call
    // below.
    const DatabaseIdentity listed = DatabaseIdentity::forListing(request.databasePath);
    for (const QString &name : sources) {
        const Result<maintenance::AddedSource> added = maintenance::AddSource(request.databasePath, listed, name, QStringLiteral("1"));
        // A failed Result and any outcome other than Added both count as failure; the loop stops
        // there, and sources added before it stay in the database.
        if (!added || added.value().outcome != maintenance::AddedSource::Outcome::Added)
            return false;
    }
    for (const QString &name : categories)
        if (!maintenance::AddCategory(request.databasePath, listed, name))
            return false;
    return true;
}

template <class Record> QList<Record> records(const QString &db, dbfiles::Member member)
{
    QList<Record> out;
    RecordFile file = dbfiles::recordFile(db, member);
    // A file that cannot be opened yields an empty list, the same as a member with no records.
    if (!file.open(RecordFile::Access::ReadExisting).isOk())
        return out;
    // Record numbers start at 1 and run through recordCount() inclusive.
    for (qint64 n = 1; n <= file.recordCount(); ++n)
        out.append(file.read<Record>(n));
    return out;
}

// Explicit instantiations let the tests link against this definition; only these five record types
// are available.
template QList<PathRecord> records<PathRecord>(const QString &, dbfiles::Member);
template QList<WordRecord> records<WordRecord>(const QString &, dbfiles::Member);
template QList<PostingRecord> records<PostingRecord>(const QString &, dbfiles::Member);
template QList<DocumentInfoRecord> records<DocumentInfoRecord>(const QString &, dbfiles::Member);
template QList<CategoryRecord> records<CategoryRecord>(const QString &, dbfiles::Member);

QList<QPair<qint64, double>> chainOf(const QString &db, const QString &word)
{
    QList<QPair<qint64, double>> out;
    // All word records are read before the posting file opens; a failure at either step gives an
    // empty result.
    const QList<WordRecord> words = records<WordRecord>(db, dbfiles::Member::Wrd);
    RecordFile dta = dbfiles::recordFile(db, dbfiles::Member::Dta);
    if (!dta.open(RecordFile::Access::ReadExisting).isOk())
        return out;
    for (const WordRecord &w : words) {
        // The stored word is trimmed and lowercased, but the query is only lowercased, so a query
        // with surrounding blanks matches nothing.
        if (vb::LCase(vb::Trim(w.Word)) != vb::LCase(word))
            continue;
        // The chain starts at the word's FirstPosting and yields postings until next() returns
        // false.
        for (PostingChain chain(dta, w.FirstPosting); chain.next();)
            out.append({ qint64(chain.posting().DocumentNumber), chain.posting().Count });
        // Only the first matching word record is walked.
        break;
    }
    return out;
}

QStringList storedWords(const QString &db)
{
    QStringList out;
    for (const WordRecord &w : records<WordRecord>(db, dbfiles::Member::Wrd))
        out.append(vb::Trim(w.Word));
    return out;
}

QList<OddEntry> makeOddEntries(const QString &folder)
{
    // Paths are built as raw bytes and created with POSIX calls, so a name that is not valid UTF-8
    // can be made.
    const QByteArray base = QFile::encodeName(folder) + '/';
    const auto write = [&](const QByteArray &name) {
        // Each regular file gets the same 19 bytes; a failed open is ignored.
        const int fd = ::open((base + name).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            (void)!::write(fd, "market court market", 19);
            ::close(fd);
        }
    };
    write("a|b.txt");
    write("c;d.txt");
    write("caf\xe9.txt");
    (void)!::symlink("gone.txt", (base + "dangling.txt").constData());
    (void)!::symlink("/dev/null", (base + "device.txt").constData());
    (void)!::symlink("loop.txt", (base + "loop.txt").constData());
    (void)!::mkfifo((base + "pipe.txt").constData(), 0644);
    const QString list = QStringLiteral("its path holds \"|\" or \";\", which the list format cannot hold");
    const QString notRegular = QStringLiteral("it is not a regular file");
    // decodeName turns the raw bytes back into the QString a directory listing of the folder would
    // give.
    const auto path = [&](const char *name) { return QFile::decodeName(base + name); };
    return { { path("a|b.txt"), list }, { path("c;d.txt"), list },
        { path("caf\xe9.txt"), QStringLiteral("its name is not valid UTF-8") },
        { path("dangling.txt"), QStringLiteral("it cannot be found") }, { path("device.txt"), notRegular },
        { path("loop.txt"), QStringLiteral("it is a link that loops") }, { path("pipe.txt"), notRegular } };
}

QByteArray randomBytesExport()
{
    const QString singles = QStringLiteral("#ŃꞈnߠឥȦΗ൤Ж꩖᠒ꜵⳬꛉᦿହꫩ៴ァð");
    const QString runs[] = { QStringLiteral("靛큉睋"), QStringLiteral("诰ퟀ둥揾"), QStringLiteral("伒什끌숮") };
    QString text;
    // Two rounds write each single twice, each followed by a blank: run 0, then the singles, then
    // run 1, then the singles again. Run 2 comes last with no blank after it.
    for (int round = 0; round < 2; ++round) {
        text += runs[round] + u' ';
        for (const QChar c : singles)
            text += c + QStringLiteral(" ");
    }
    text += runs[2];
    // The text is wrapped in a pre element of a minimal page and returned as UTF-8 bytes.
    return QStringLiteral("<html><body><pre>%1</pre></body></html>").arg(text).toUtf8();
}

} // namespace qiv::test
