// Walking a database's files and chains to report every broken invariant.
#include "database/database_check.h"

#include "database/category_format.h"
#include "database/category_record.h"
#include "database/category_tree_file.h"
#include "database/coding.h"
#include "database/database_files.h"
#include "database/database_stamp.h"
#include "database/document_info_record.h"
#include "database/member_files.h"
#include "database/members_vouched.h"
#include "database/opened_database.h"
#include "database/path_record.h"
#include "database/posting_chain.h"
#include "database/source_record.h"
#include "database/word_record.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"

#include <QHash>
#include <QMutex>
#include <QSet>

#include <algorithm>

#include <optional>
#include <vector>

namespace qiv {
namespace {

using dbfiles::Member;
using Severity = CheckFinding::Severity;

// The member's canonical extension labels its findings.
QString memberName(Member m)
{
    return dbfiles::canonicalExtension(m);
}

// A double as vb::CStr writes it, for the numbers quoted in findings.
QString number(double value)
{
    return vb::CStr(value);
}

// Each of members() and run() moves m_report out, so one Checker gives one report. The free
// functions build a fresh one for every check.
class Checker {
public:
    Checker(const QString &db, const ReadMember &read)
        : m_db(db)
        , m_read(read)
    {
    }

    // The members alone: their records, chains and counts.
    CheckReport members()
    {
        checkMembers();
        return std::move(m_report);
    }

    // The whole database: the members, the category tree and the stamp.
    CheckReport run()
    {
        // Every member is opened and read under the reader lock: all of one
        // database, which no other program changes meanwhile. What vouches
        // for the members is the check's to say, not to ask first.
        const OpenedDatabase opened(
            m_db, OpenedDatabase::Lock::Reader, dbfiles::kLockWaitMs, OpenedDatabase::Vouching::Skipped);
        // When the database cannot be opened, that failure is reported against the .dta file and
        // nothing else is checked.
        if (!opened) {
            unreadable(Member::Dta, opened.status());
            return std::move(m_report);
        }
        // Every member read from here on goes through the opened database. The lambda refers to
        // the local opened, so it is only good while run() is still running.
        m_read = [&opened](Member m) { return opened.read(m, OpenedDatabase::Missing::NotFound); };
        checkMembers();
        checkTree(category_tree::readLines(m_db));
        checkStamp();
        return std::move(m_report);
    }

private:
    void checkMembers()
    {
        // The path, word and posting files are required, so a missing one is an error. The
        // information file is required only when there are documents. The category and source
        // files may be missing without a finding.
        std::optional<RecordFile> pth = open(Member::Pth, true);
        std::optional<RecordFile> wrd = open(Member::Wrd, true);
        std::optional<RecordFile> dta = open(Member::Dta, true);
        // A database with documents has their information records: a file
        // system can lose the file while the others stay.
        std::optional<RecordFile> dnf = open(Member::Dnf, pth && pth->recordCount() > 0);
        std::optional<RecordFile> dtg = open(Member::Dtg, false);
        std::optional<RecordFile> rcs = open(Member::Rcs, false);
        // An absent file counts 0. m_documentsKnown tells an absent path file apart from an empty
        // one.
        m_report.documents = pth ? pth->recordCount() : 0;
        m_documentsKnown = pth.has_value();
        m_report.words = wrd ? wrd->recordCount() : 0;
        m_report.postings = dta ? dta->recordCount() : 0;
        m_report.infoRecords = dnf ? dnf->recordCount() : 0;
        m_report.categories = dtg ? dtg->recordCount() : 0;
        m_report.sources = rcs ? rcs->recordCount() : 0;

        // The counts above must be set first: checkChain, checkInfo and checkReference hold record
        // numbers against them.
        if (pth)
            checkPaths(*pth);
        if (wrd && dta)
            checkWords(*wrd, *dta);
        if (dnf)
            checkInfo(*dnf);
        if (dtg)
            checkNumbered<CategoryRecord>(*dtg, Member::Dtg, [](const CategoryRecord &r) { return r.CategoryId; });
        if (rcs)
            checkNumbered<SourceRecord>(*rcs, Member::Rcs, [](const SourceRecord &r) { return r.SourceId; });
    }

private:
    void add(Severity severity, Member m, qint64 record, const QString &message)
    {
        add(severity, memberName(m), record, message);
    }
    // Every finding is counted, but only the first kMaxFindings are kept; formatCheckReport says
    // how many more there were.
    void add(Severity severity, const QString &file, qint64 record, const QString &message)
    {
        (severity == Severity::Error ? m_report.errors : m_report.notes) += 1;
        if (m_report.findings.size() < CheckReport::kMaxFindings)
            m_report.findings.append({ severity, file, record, message });
    }
    // Readers take a damaged stamp for none and read on, so only the check
    // says it; a stamp that shows a half add or files of different moments
    // is what refuses every reader.
    void checkStamp()
    {
        // An unreadable or damaged stamp is an error on "stamp", record 0.
        const Result<dbfiles::StampFile> stamp = dbfiles::readStamp(m_db);
        if (!stamp) {
            add(Severity::Error, QStringLiteral("stamp"), 0, stamp.status().message());
            return;
        }
        // A member that cannot be read is named by the member's own check.
        const Result<dbfiles::Vouching> vouching = dbfiles::vouchFor(m_db);
        // Only the two verdicts that refuse readers are findings here. A vouching that fails, or
        // that names another reason, adds nothing.
        if (vouching && (vouching.value().by == dbfiles::Vouch::HalfAdd || vouching.value().by == dbfiles::Vouch::Moments))
            add(Severity::Error, QStringLiteral("stamp"), 0, vouching.value().why);
    }
    void error(Member m, qint64 record, const QString &message) { add(Severity::Error, m, record, message); }
    void note(Member m, qint64 record, const QString &message) { add(Severity::Note, m, record, message); }
    // A file that could not be opened or read: what the check would say past
    // the failure says nothing of the file, so the caller ends that part.
    void unreadable(Member m, const Status &why)
    {
        // m_report.unreadable keeps the first failure: once it is not ok, later failures leave it
        // as it is.
        error(m, 0, why.message());
        if (m_report.unreadable)
            m_report.unreadable = why;
    }

    // Gives the file only when it opened and its size is known. A missing file is an error only
    // when required; any other failure is reported as unreadable.
    std::optional<RecordFile> open(Member m, bool required)
    {
        Result<RecordFile> found = m_read(m);
        const Status s = found.status();
        if (s.code() == Status::Code::NotFound) {
            if (required)
                error(m, 0, QStringLiteral("the file is missing"));
            return std::nullopt;
        }
        if (!s.isOk()) {
            unreadable(m, s);
            return std::nullopt;
        }
        RecordFile &file = found.value();
        const Result<qint64> size = file.byteSize();
        if (!size) {
            unreadable(m, size.status());
            return std::nullopt;
        }
        // For a record length of 100 and a size of 1050, extra is 50. The file is still returned
        // and checked.
        const qint64 extra = size.value() % file.recordLength();
        if (extra != 0)
            error(m, 0, QStringLiteral("ends in a partial record of %1 bytes").arg(extra));
        return std::move(file);
    }

    void checkPaths(RecordFile &pth)
    {
        // The callback returns true to keep the scan going; a record that cannot be decoded is an
        // error, and the scan moves on.
        scanned(pth, Member::Pth, [&](qint64 n, QByteArrayView bytes) {
            PathRecord r;
            if (!r.decodeFrom(bytes)) {
                error(Member::Pth, n, QStringLiteral("the record cannot be read"));
                return true;
            }
            // Record n must carry its own number n.
            if (r.DocumentNumber != double(n))
                error(Member::Pth, n, QStringLiteral("DocumentNumber is %1").arg(number(r.DocumentNumber)));
            if (vb::Trim(r.Path).isEmpty())
                note(Member::Pth, n, QStringLiteral("the path is blank"));
            // No path holds a zero byte, and the field is padded with
            // blanks: a zero there is a torn write, or stale bytes a file
            // system left past the file's old end.
            if (const qsizetype zero = r.Path.indexOf(QChar(0)); zero >= 0)
                error(Member::Pth, n,
                    QStringLiteral("the path holds a zero byte at %1: the record is torn, or holds stale bytes")
                        .arg(zero + 1));
            return true;
        });
    }

    void checkWords(RecordFile &wrd, RecordFile &dta)
    {
        // The word whose chain first reached each posting.
        std::vector<qint64> owner(size_t(dta.recordCount() + 1), 0);
        QHash<QString, qint64> storedWords;
        bool chainsRead = true;
        // A word record that cannot be decoded is passed over with no finding, and its chain is
        // not followed.
        const bool wordsRead = scanned(wrd, Member::Wrd, [&](qint64 n, QByteArrayView bytes) {
            WordRecord r;
            if (!r.decodeFrom(bytes))
                return true;
            if (r.WordNumber != double(n))
                error(Member::Wrd, n, QStringLiteral("WordNumber is %1").arg(number(r.WordNumber)));
            const QString word = vb::Trim(r.Word);
            // Compared as a lookup compares them: a lookup sees only the
            // first of two records that read alike, so the second one's
            // documents are lost, whether or not its word was cut.
            if (!word.isEmpty()) {
                // The key is lowercased, so "Apple" after "apple" is an error that names the
                // earlier record.
                const QString key = vb::LCase(word);
                if (const auto first = storedWords.constFind(key); first != storedWords.constEnd())
                    error(Member::Wrd, n,
                        QStringLiteral("the keyword \"%1\" is stored already in record %2").arg(word).arg(*first));
                else
                    storedWords.insert(key, n);
            }
            // Returning the chain's result stops the word scan at the first failed read of the
            // posting file.
            chainsRead = checkChain(dta, n, r.FirstPosting, owner);
            return chainsRead;
        });
        // Postings past a failed read were never looked at.
        if (!wordsRead || !chainsRead)
            return;
        qint64 unreached = 0;
        // With 5 postings and chains that reach 1, 2 and 4, unreached is 2.
        for (size_t i = 1; i < owner.size(); ++i)
            unreached += owner[i] == 0;
        if (unreached > 0)
            note(Member::Dta, 0, QStringLiteral("%1 postings are reached by no chain").arg(unreached));
    }

    // False when a read of the posting file failed.
    bool checkChain(RecordFile &dta, qint64 word, double firstPosting, std::vector<qint64> &owner)
    {
        QSet<qint64> documents;
        // PostingChain yields each posting from firstPosting on, with its record number, which
        // indexes owner.
        PostingChain chain(dta, firstPosting);
        while (chain.next()) {
            const PostingRecord &p = chain.posting();
            const qint64 n = chain.recordNumber();
            // A posting shared by two chains is an error; owner keeps the first word that reached
            // it.
            if (owner[size_t(n)] != 0)
                error(Member::Dta, n,
                    QStringLiteral("the posting is in the chains of words %1 and %2").arg(owner[size_t(n)]).arg(word));
            else
                owner[size_t(n)] = word;
            if (p.WordNumber != double(word))
                error(Member::Dta, n,
                    QStringLiteral("WordNumber is %1 in the chain of word %2").arg(number(p.WordNumber)).arg(word));
            // A document number is sound only when it is whole and in 1..documents. For example,
            // 3.5 rounds to 4, and 4.0 is not 3.5, so it names no document.
            const qint64 document = coding::recordNumberOf(p.DocumentNumber);
            const bool named = double(document) == p.DocumentNumber && document >= 1 && document <= m_report.documents;
            // Without the path file there is no count to hold a number against.
            if (m_documentsKnown && !named)
                error(Member::Dta, n,
                    QStringLiteral("DocumentNumber %1 names no document").arg(number(p.DocumentNumber)));
            else if (documents.contains(document))
                note(Member::Dta, n,
                    QStringLiteral("document %1 stands twice in the chain of word %2").arg(document).arg(word));
            documents.insert(document);
            // IsLast may only be 0 or the last flag.
            if (p.IsLast != 0 && p.IsLast != posting_format::kLastFlag)
                error(Member::Dta, n, QStringLiteral("IsLast is %1").arg(p.IsLast));
        }
        // A failed read ends this word's check and tells the scan to stop.
        if (Status read = chain.readStatus(); !read) {
            unreadable(Member::Dta, read);
            return false;
        }
        // No steps means FirstPosting led to no posting at all. Otherwise a damaged chain is
        // reported with the steps taken, the record where it stopped and why it ended.
        if (chain.steps() == 0)
            error(Member::Wrd, word, QStringLiteral("FirstPosting %1 is not a posting").arg(number(firstPosting)));
        else if (chain.damaged())
            error(Member::Wrd, word,
                QStringLiteral("the chain ends without the last flag after %1 postings at record %2: %3")
                    .arg(chain.steps())
                    .arg(chain.recordNumber())
                    .arg(chainEndName(chain.end())));
        return true;
    }

    void checkInfo(RecordFile &dnf)
    {
        // An empty information file is not held against the document count; nor is any count when
        // the path file was not read.
        if (m_documentsKnown && dnf.recordCount() != 0 && dnf.recordCount() != m_report.documents)
            error(Member::Dnf, 0,
                QStringLiteral("%1 information records for %2 documents")
                    .arg(dnf.recordCount())
                    .arg(m_report.documents));
        // Record decode failures here add no finding; each record's number and its two references
        // are checked.
        scanned(dnf, Member::Dnf, [&](qint64 n, QByteArrayView bytes) {
            DocumentInfoRecord r;
            if (!r.decodeFrom(bytes))
                return true;
            if (r.DocumentNumber != double(n))
                error(Member::Dnf, n, QStringLiteral("DocumentNumber is %1").arg(number(r.DocumentNumber)));
            checkReference(n, QStringLiteral("CategoryId"), r.CategoryId, category_format::kMaxId, m_report.categories);
            checkReference(n, QStringLiteral("SourceId"), r.SourceId, source_format::kMaxId, m_report.sources);
            return true;
        });
    }

    // Id 0 means none. Any other id must lie in 1..maxId, and the record it rounds to must exist:
    // with 3 records, id 4 is an error.
    void checkReference(qint64 n, const QString &field, double id, qint64 maxId, qint64 count)
    {
        if (id == 0)
            return;
        if (!(id >= 1 && id <= double(maxId)) || coding::recordNumberOf(id) > count)
            error(Member::Dnf, n, QStringLiteral("%1 %2 names no record").arg(field, number(id)));
    }

    // Scans the whole file; false, with the failure a finding, when a read failed.
    template <class Visit> bool scanned(RecordFile &file, Member m, Visit &&visit)
    {
        // Every scan starts at record 1 and runs until the callback returns false or a read fails.
        if (Status read = file.scan(1, std::forward<Visit>(visit)); !read) {
            unreadable(m, read);
            return false;
        }
        return true;
    }

    // Each record whose id, read as a double, differs from its record number is an error. Records
    // that cannot be decoded add nothing.
    template <class Record, class Id> void checkNumbered(RecordFile &file, Member m, Id id)
    {
        scanned(file, m, [&](qint64 n, QByteArrayView bytes) {
            Record r;
            if (r.decodeFrom(bytes) && id(r) != double(n))
                error(m, n, QStringLiteral("the id is %1").arg(number(id(r))));
            return true;
        });
    }

    void checkTree(const Result<QStringList> &lines)
    {
        // A missing category tree is only a note.
        if (lines.status().code() == Status::Code::NotFound) {
            note(Member::Ctg, 0, QStringLiteral("there is no category tree"));
            return;
        }
        if (!lines) {
            unreadable(Member::Ctg, lines.status());
            return;
        }
        for (qsizetype i = 0; i < lines.value().size(); ++i) {
            const QString &line = lines.value().at(i);
            // A line of level d must be at least 2d characters long and end in d ">" marks: a line
            // of level 2 needs 4 characters or more and must end in ">>".
            const int d = category_tree::level(line);
            if (d > 0 && (line.size() < 2 * d || !line.endsWith(QString(d, u'>'))))
                note(Member::Ctg, i + 1, QStringLiteral("the line's marks do not balance"));
        }
    }

    QString m_db;
    ReadMember m_read;
    CheckReport m_report;
    bool m_documentsKnown = false; // the path file was read, so its count is the documents
};

} // namespace

CheckReport checkDatabase(const QString &db)
{
    // A path that names no database gives one error, and no file is opened.
    if (!dbfiles::namesDatabase(db)) {
        CheckReport report;
        report.errors = 1;
        report.findings.append({ Severity::Error, memberName(Member::Dta), 0, QStringLiteral("no database path") });
        return report;
    }
    // The empty reader is replaced inside run() by one over the opened database.
    return Checker(db, {}).run();
}

CheckReport checkMembers(const QString &db, const ReadMember &read)
{
    return Checker(db, read).members();
}

namespace {

// The members a check found whole, by how they looked then: a reader that
// cannot give them a stamp (one of another user, a folder it may not write)
// pays for the check once while nothing changes.
QMutex g_soundMutex;
// Each database's last sound look is kept here. Every access shown takes g_soundMutex.
QHash<QString, dbfiles::DatabaseLook> &soundLooks()
{
    static QHash<QString, dbfiles::DatabaseLook> looks;
    return looks;
}

} // namespace

// A database whose look equals the one last found sound passes without a check. The lock is
// released during the check, so two threads may check the same database at once. Only a sound
// result is remembered.
Status checkHoldsTogether(const QString &db, const ReadMember &read, const dbfiles::DatabaseLook &look)
{
    {
        const QMutexLocker lock(&g_soundMutex);
        const auto known = soundLooks().constFind(db);
        if (known != soundLooks().constEnd() && *known == look)
            return Status::ok();
    }
    const CheckReport report = checkMembers(db, read);
    // A failed read is returned as it is, rather than as corruption.
    if (!report.unreadable)
        return report.unreadable;
    if (!report.isSound()) {
        // The message comes from the first kept Error, as ".dta record 12: IsLast is 5 (3 errors
        // in all)". When no Error is among the kept findings, the message is only the count.
        const auto first = std::find_if(report.findings.cbegin(), report.findings.cend(),
            [](const CheckFinding &f) { return f.severity == Severity::Error; });
        QString where = first == report.findings.cend() ? QString() : u'.' + first->member;
        if (first != report.findings.cend() && first->record > 0)
            where += QStringLiteral(" record %1").arg(first->record);
        return Status::corruption(QStringLiteral("%1%2 (%3 in all)")
                                      .arg(where.isEmpty() ? QString() : where + QStringLiteral(": "),
                                          first == report.findings.cend() ? QString() : first->message,
                                          findingCount(report.errors, Severity::Error)));
    }
    const QMutexLocker lock(&g_soundMutex);
    soundLooks().insert(db, look);
    return Status::ok();
}

ReadMember readAsIs(const QString &db)
{
    const Result<dbfiles::FoundMembers> found = dbfiles::findMembers(db);
    // The members are found once, when readAsIs is called. Every call of the returned reader opens
    // a new RecordFile over the path found then.
    return [db, found](Member m) -> Result<RecordFile> {
        if (!found)
            return found.status();
        if (!found.value().has(m))
            return Status::notFound(QStringLiteral("%1 does not exist")
                                        .arg(mdlStrings::ChangeExtension(db, dbfiles::canonicalExtension(m))));
        RecordFile file(found.value().of(m), dbfiles::recordLength(m));
        if (Status opened = file.open(RecordFile::Access::ReadExisting); !opened)
            return opened;
        return file;
    };
}

// The look is taken first, so the remembered sound look can be compared with how the database is
// now.
Status checkHoldsTogether(const QString &db)
{
    const Result<dbfiles::DatabaseLook> look = dbfiles::lookAtDatabase(db);
    if (!look)
        return look.status();
    return checkHoldsTogether(db, readAsIs(db), look.value());
}

QStringList formatCheckReport(const CheckReport &report)
{
    QStringList lines;
    for (const CheckFinding &f : report.findings) {
        QString where = f.member;
        if (f.record > 0)
            where += u' ' + QString::number(f.record);
        lines.append(QStringLiteral("%1 %2: %3")
                         .arg(f.severity == Severity::Error ? QStringLiteral("error") : QStringLiteral("note"), where,
                             f.message));
    }
    const qint64 shown = report.findings.size();
    // Findings beyond the kept ones are counted in one line.
    if (report.errors + report.notes > shown)
        lines.append(QStringLiteral("... and %1 more findings").arg(report.errors + report.notes - shown));
    lines.append(QStringLiteral("documents %1, words %2, postings %3: %4, %5")
                     .arg(report.documents)
                     .arg(report.words)
                     .arg(report.postings)
                     .arg(findingCount(report.errors, Severity::Error), findingCount(report.notes, Severity::Note)));
    return lines;
}

QString findingCount(qint64 count, CheckFinding::Severity severity)
{
    const QLatin1StringView word(severity == CheckFinding::Severity::Error ? "error" : "note");
    // 1 gives "1 error", and 2 gives "2 notes".
    return QStringLiteral("%1 %2%3").arg(count).arg(word).arg(count == 1 ? "" : "s");
}

} // namespace qiv
