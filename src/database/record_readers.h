// Finding a document or keyword record and reading keywords by number.
#pragma once

#include "platform/status.h"

#include <QString>

namespace qiv {

// Every reader takes the database as the path of its .dta file and opens its
// file from an OpenedDatabase, as every reader does (a missing file reads as
// an empty one, and is never created). A file that cannot be opened or read gives what an empty file
// gives (0, "", false), and failure, when given, says why: a caller that
// must tell "not there" from "could not read" passes one. Queries are
// compared on what the field can hold (coding::fieldForm), so a path or
// keyword longer than its field is found again.

class OpenedDatabase;

namespace mdlStrings {

// The first .pth record whose trimmed Path equals the trimmed path (exact,
// case-sensitive); 0 when none. The second from a database its caller holds
// open, so that what it reads next at that number is of the same database.
qint64 FindPathRecord(const QString &db, const QString &path, Status *failure = nullptr);
qint64 FindPathRecord(const OpenedDatabase &db, const QString &path, Status *failure = nullptr);

// The first .wrd record whose trimmed Word, with every ",", '"', ";", "-",
// "(", ")", ".", line feed and run of four blanks removed and trimmed again,
// equals the trimmed word (exact); 0 when none. An argument that keeps one of
// those characters never matches.
qint64 FindWordRecord(const QString &db, const QString &word, Status *failure = nullptr);

// A keyword record's trimmed Word as FindWordRecord compares it: every ",",
// '"', ";", "-", "(", ")", ".", line feed and run of four blanks removed,
// then trimmed again.
QString CleanedKeyword(const QString &trimmedWord);

// The trimmed Word of the keyword record; a number below 1 or past the end
// reads the zero record, 20 characters of code 0 (which trimming keeps).
QString ReadWordByNumber(const QString &db, double keywordNumber, Status *failure = nullptr);

// For every item of a "|"-ended list but the last (the empty piece after the
// final "|"): the keyword of the number the item starts with, followed by
// "|". An empty list gives an empty result.
QString WordNumbersToWords(const QString &db, const QString &keywordNumbers, Status *failure = nullptr);

} // namespace mdlStrings

namespace mainMdl {

// Whether some keyword record's Word, trimmed and lower-cased, equals the
// lower-cased word (the word itself is not trimmed: a leading blank never
// matches).
bool KeywordExists(const QString &db, const QString &word, Status *failure = nullptr);

// The trimmed Word of keyword record n (as ReadWordByNumber; any 64-bit n).
QString ReadKeywordRecord(const QString &db, qint64 recordNumber, Status *failure = nullptr);

} // namespace mainMdl

} // namespace qiv
