// The database checker: walks every record file and chain and reports each broken invariant.
#pragma once

#include "platform/status.h"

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

// The report as lines: one per finding ("error wrd 12: ..."), then a summary
// ("documents 3, words 5, postings 9: 0 errors, 1 note").
QStringList formatCheckReport(const CheckReport &report);

// A count of findings as every message about a check says it: "1 error",
// "3 errors", "0 notes".
QString findingCount(qint64 count, CheckFinding::Severity severity);

} // namespace qiv
