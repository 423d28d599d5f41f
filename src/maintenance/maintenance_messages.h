// The messages of the maintenance dialogs, shown through the system's message box.
#pragma once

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
};

// Shows the message with an OK button only and waits for the answer.
int tell(Note note);
// The same with the reason the work gave (a failed write's Status) after it.
int tell(Note note, const QString &reason);

} // namespace qiv::maintenance
