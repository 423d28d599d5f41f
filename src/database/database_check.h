// The database checker: walks every record file and chain and reports each broken invariant.
#pragma once

#include "database/database_look.h"
#include "database/member_files.h"
#include "database/record_file.h"
#include "platform/status.h"

#include <functional>

#include <QList>
#include <QString>
#include <QStringList>

namespace qiv {

struct CheckFinding {
    enum class Severity {
        Error, // an invariant of the format is broken
        Note, // allowed, but worth knowing (postings no chain reaches after documents were added)
    };
    Severity severity = Severity::Error;
    QString member; // "dta", "wrd", "pth", "DNF", "DTG", "RCS", "CTG", or "stamp"
    qint64 record = 0; // 0: the file as a whole
    QString message;
    bool operator==(const CheckFinding &) const = default;
};

struct CheckReport {
    qint64 documents = 0;
    qint64 words = 0;
    qint64 postings = 0;
    qint64 infoRecords = 0;
    qint64 categories = 0;
    qint64 sources = 0;
    // The first findings in file order (at most kMaxFindings); the counts
    // include those left out.
    QList<CheckFinding> findings;
    qint64 errors = 0;
    qint64 notes = 0;
    // Ok, or the first file that could not be opened or read (also an
    // error finding): the check of that file ended there, so the report
    // says nothing of the rest of it.
    Status unreadable;

    static constexpr qsizetype kMaxFindings = 1000;
    bool isSound() const { return errors == 0; }
};

// Checks the database whose .dta path is given, creating and changing
// nothing: record sizes, record numbers against the numbers records carry,
// every keyword's chain (ends with the last-posting flag, visits only valid
// records, never a record twice or one of another chain, carries the word's
// number, names existing documents), keywords stored twice, the information
// records against the documents, and the category tree's marks. A file that
// cannot be opened or read is an error finding, never a clean report.
CheckReport checkDatabase(const QString &db);

// Opens a member of the database for the check: NotFound where the
// database lacks it.
using ReadMember = std::function<Result<RecordFile>(dbfiles::Member)>;

// The members alone, read through read: their records, chains and counts,
// neither the category tree nor the stamp.
CheckReport checkMembers(const QString &db, const ReadMember &read);

// Whether the members hold together as the check judges them whole (no
// error; notes allowed): what vouches for members no stamp describes.
// Corruption naming the first error, or the read that failed. A database
// found sound is remembered by its look (taken under the same lock as the
// reads), so that openings that find it as it was pay for one check.
Status checkHoldsTogether(const QString &db, const ReadMember &read, const dbfiles::DatabaseLook &look);

// The members as they are, found by one listing, opened for reading without
// settling anything: for code that holds the database's lock already.
ReadMember readAsIs(const QString &db);

// The same judgement of the members as they are (readAsIs), by their look
// now: for code that holds the database's lock already.
Status checkHoldsTogether(const QString &db);

// The report as lines: one per finding ("error wrd 12: ..."), then a summary
// ("documents 3, words 5, postings 9: 0 errors, 1 note").
QStringList formatCheckReport(const CheckReport &report);

// A count of findings as every message about a check says it: "1 error",
// "3 errors", "0 notes".
QString findingCount(qint64 count, CheckFinding::Severity severity);

} // namespace qiv
