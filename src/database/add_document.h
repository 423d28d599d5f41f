// Adding one document to an existing database: path, information, topics, and its postings linked into the chains.
#pragma once

#include "platform/keep_waiting.h"
#include "platform/status.h"

#include <QString>

namespace qiv {

struct AppState;
class DocumentReview;

namespace mainMdl {

// What a failed add was stopped by. The document: it cannot be read, or its
// path or keywords cannot be stored; another document may well go in. The
// database: its folder, its lock or its member files cannot be reached or
// written (a disk that was pulled, a lock held by another program, a
// journal that cannot be settled); no document can go in until it can.
enum class AddFailure { Document, Database };

// Appends the document at path to the database whose .dta path is db, as
// document D = the first free path record: its path record; its information
// record at record D (from the review window's answer, or the default record
// while state.SkipAllInfo is set or when no window is given; Skip All writes
// the default record for this document too); with buildTopics and at least
// seven keywords its topics; then one posting per keyword, each written
// whole before the chain is relinked to it (a new head, a place by count, or
// a new keyword record for a word the index does not know), so a failure
// never leaves a broken chain. Sets state.CreatePath to db and the
// CurrentDoc members to the document's. The same file added twice gets two
// numbers. An IoError when a record file cannot be opened or written.
// A document that goes in without text (Qiv reads no text of its kind, its
// conversion failed, or its text gives no keyword) is added without keywords, and *withoutText (when
// given) says why; it is left empty otherwise. A failed add sets *failedOn
// (when given) to what stopped it.
Status AddDocumentToDatabase(const QString &db, const QString &path, bool buildTopics, AppState &state,
    DocumentReview *review, const KeepWaiting &keepWaiting = {}, QString *withoutText = nullptr,
    AddFailure *failedOn = nullptr);

} // namespace mainMdl
} // namespace qiv
