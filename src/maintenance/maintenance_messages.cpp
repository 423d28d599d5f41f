// The maintenance dialogs' message table.
#include "maintenance/maintenance_messages.h"

#include "maintenance/shell_link.h"
#include "shell/message.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace qiv::maintenance {
namespace {

// The fields of one message as handed to Message::ShowMessage: the body text, the heading and the
// subheading, plus icon and look codes that tell() passes through unchanged.
struct Text {
    QString text;
    QString heading;
    QString subheading;
    // Entries that give only three strings keep icon 3 and look 1; the success entries give 1 and
    // 1, and several refusal entries give 3 and 0.
    int icon = 3;
    int look = 1;
};

// Picks the text of a note in the language that english selects; notes with only one entry return
// their English text whatever english is.
Text textOf(Note note, bool english)
{
    switch (note) {
    case Note::NoDatabase:
        // The Hebrew text is used only when English is not marked; otherwise control falls into
        // the English-only case below.
        if (!english)
            return { u"נא טען מסד נתונים. "_s, u"מסד נתונים"_s, u"טעינה"_s };
        // Falling through makes NoDatabase in English share the one return of NoDatabaseEnglish.
        [[fallthrough]];
    case Note::NoDatabaseEnglish:
        return { u"Please load database. "_s, u"Database"_s, u"No Database Loaded"_s };
    case Note::UnknownClassification:
        return { u"Unknown type of classification, Cancling operation."_s, u"Add Source"_s, u"Classification"_s, 3, 0 };
    case Note::CategoryAdded:
        return { u"Category added successfully."_s, u"Database Info"_s, u"Add Category"_s, 1, 1 };
    case Note::SourceExists:
        return { u"Source already exist, Cancling operation. "_s, u"Add Source"_s, u"Source already exist"_s, 3, 0 };
    case Note::SourceAdded:
        return { u"Source added successfully."_s, u"Database Info"_s, u"Add Source"_s, 1, 1 };
    case Note::UnknownCategory:
        return { u"Unknown category!"_s, u"Edit Info"_s, u"Unknown Category"_s, 3, 0 };
    case Note::UnknownSource:
        return { u"Unknown source!"_s, u"Edit Info"_s, u"Unknown source"_s, 3, 0 };
    case Note::PathNotFound:
        return { u"Path does not exist. "_s, u"New Path"_s, u"Path Not Found"_s };
    case Note::PathChanged:
        return { u"Path changed successfully!"_s, u"New Path"_s, u"Path Changed Successfully"_s, 1, 1 };
    case Note::PathEmpty:
        return { u"Please enter the new path. "_s, u"New Path"_s, u"No Path Given"_s };
    case Note::PathTooLong:
        return { u"The new path is longer than a database can hold (256 bytes), the old path is kept. "_s,
            u"New Path"_s, u"Path Too Long"_s };
    case Note::FileNotFound:
        return { u"File not found, try loading another file. "_s, u"New Path"_s, u"File Does Not Exist"_s };
    case Note::KeywordNotFoundForRemoval:
        return { u"Old keyword does not exist, and it may not be changed."_s, u"Edit Keyword"_s,
            u"Keyword Does Not Exist"_s };
    case Note::KeywordRemoved:
        return { u"Keyword removed successfully. "_s, u"Edit Keywords"_s, u"Remove Keyword"_s, 1, 1 };
    case Note::KeywordNotFound:
        // KeywordNotFound, KeywordChanged, KeywordTaken, DatabaseChanged and ListChanged each
        // carry both a Hebrew and an English entry, chosen the same way.
        if (!english)
            return { u"מילת המפתח לא קיימת. "_s, u"ערכית מילות מפתח"_s, u"מילת מפתח לא קיימת"_s };
        return { u"Old keyword does not exist. "_s, u"Edit Keywords"_s, u"Keyword Does Not Exist"_s };
    case Note::KeywordChanged:
        if (!english)
            return { u"מילת המפתח שונתה בהצלחה. "_s, u"עריכת מילות מפתח"_s, u"מילת המפתח שונתה"_s, 1, 1 };
        return { u"Keyword changed successfully!"_s, u"Edit Keyword"_s, u"Keyword Changed Successfully"_s, 1, 1 };
    case Note::KeywordTaken:
        if (!english)
            return { u"מילת המפתח כבר קיימת. "_s, u"עריכת מילות מפתח"_s, u"מילת מפתח קיימת"_s };
        return { u"Another keyword already has this text. "_s, u"Edit Keywords"_s, u"Keyword Exists"_s };
    case Note::WriteFailed:
        return { u"The database could not be written, nothing was changed. "_s, u"Database"_s, u"Write Error"_s };
    case Note::DatabaseChanged:
        if (!english)
            return { u"מסד הנתונים השתנה מאז שהמסמכים הוצגו. נא חפש שוב. "_s, u"מסד נתונים"_s, u"מסד הנתונים השתנה"_s };
        return {
            u"The database has changed since these documents were listed, nothing was changed. Please search again. "_s,
            u"Database"_s, u"Database Changed"_s
        };
    case Note::ListChanged:
        if (!english)
            return { u"מסד הנתונים השתנה מאז שהרשימה נקראה. נא פתח את החלון שוב. "_s, u"מסד נתונים"_s,
                u"מסד הנתונים השתנה"_s };
        return {
            u"The database has changed since this list was read, nothing was changed. Please open the list again. "_s,
            u"Database"_s, u"Database Changed"_s
        };
    }
    // Reached only for a value outside the enumerators; it gives empty texts with the default icon
    // 3 and look 1.
    return {};
}

} // namespace

// Shows the note with no reason appended.
int tell(Note note)
{
    return tell(note, QString());
}

// Sorts a failed edit's status. A Stale code means the database is no longer the one listed, so
// the caller's whenChanged note is shown without the status text. Any other code shows WriteFailed
// with the status message on a line after it.
int tellNotWritten(const Status &status, Note whenChanged)
{
    if (status.code() == Status::Code::Stale)
        return tell(whenChanged);
    return tell(Note::WriteFailed, status.message());
}

// Looks the note up in the current language: English unless the Hebrew interface is on.
int tell(Note note, const QString &reason)
{
    const Text t = textOf(note, EnglishMarked());
    // A non-empty reason goes on its own line, joined by CRLF; an empty reason leaves the text as
    // it is, trailing space included.
    const QString text = reason.isEmpty() ? t.text : t.text + u"\r\n"_s + reason;
    // Returns whatever ShowMessage returns; the other numeric and empty arguments are passed as
    // fixed values for every note.
    return Message::ShowMessage(text, 4, t.icon, QString(), 0, 0, t.heading, t.subheading, 0, t.look);
}

} // namespace qiv::maintenance
