// The messages of the maintenance dialogs, shown through the system's message box.
#pragma once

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

} // namespace qiv::maintenance
