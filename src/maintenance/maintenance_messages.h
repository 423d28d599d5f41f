// The messages of the maintenance dialogs, shown through the system's message box.
#pragma once

#include "platform/status.h"

#include <QString>

namespace qiv::maintenance {

enum class Note {
    NoDatabase, // English or Hebrew by the language menu
    NoDatabaseEnglish, // the path dialog's, English only
    UnknownClassification,
    CategoryAdded,
    SourceExists,
    SourceAdded,
    UnknownCategory,
    UnknownSource,
    PathNotFound,
    PathChanged,
    PathEmpty,
    PathTooLong,
    FileNotFound,
    KeywordNotFoundForRemoval,
    KeywordRemoved,
    KeywordNotFound, // English or Hebrew
    KeywordChanged, // English or Hebrew
    KeywordTaken, // English or Hebrew
    WriteFailed,
    DatabaseChanged, // since the results' rows were listed
    ListChanged, // since an editor's own list was read
};

// Shows the message with an OK button only and waits for the answer.
int tell(Note note);
// The same with the reason the work gave (a failed write's Status) after it.
int tell(Note note, const QString &reason);
// An edit that wrote nothing: whenChanged when the database is no longer the
// one listed (a Stale status), else the write failure with its reason.
int tellNotWritten(const Status &status, Note whenChanged);

} // namespace qiv::maintenance
