// The keyword panel's lists filled from the word file, one record at a time, resumable where it stopped.
#pragma once

#include "database/database_identity.h"
#include "database/record_file.h"

#include <QString>

namespace qiv::search {

// Which list of the keyword panel a word goes to.
enum class PanelList {
    None, // one character or less: neither list
    Keywords, // written in lower case: lstKey
    Names, // with capitals: lstNames
};

// A keyword as the panel shows it: trimmed, then every "@", "#", "^", "&",
// "*", "(", ")", "[", "]", "{", "}", "!", "$", "'", ";", ".", ",", "/",
// "<", ">", "--", tab and "--" again removed, in this order.
QString PanelKeyword(const QString &word);
PanelList PanelListOf(const QString &panelKeyword);

// Reads the keyword records after the last one read. Usage (a window):
//   KeywordFillJob job(db, state.KeywordListRecord, state.KeywordListIdentity);
//   state.KeywordListIdentity = job.identity();
//   QString word; PanelList list;
//   while (job.step(&word, &list)) { state.KeywordListRecord = job.lastRecord(); add(word, list); ... }
// The word file is opened from an OpenedDatabase and read with its lock let
// go: the records read are all of the file opened, whatever another program
// puts in its place meanwhile.
class KeywordFillJob {
public:
    // db is the .dta path; nothing is read unless it names an existing file
    // and its word file exists. A fill that resumes (lastRecordRead above 0)
    // goes on only in the database the records before were read from, as
    // listed names it: once it has changed, status() is Stale and nothing is
    // read, so that the lists never join two word files.
    KeywordFillJob(const QString &db, qint64 lastRecordRead, const DatabaseIdentity &listed);

    // The database the records are read from (a default identity when
    // nothing is read).
    const DatabaseIdentity &identity() const { return m_identity; }

    // Reads the next record; false at the end of the file. The word comes
    // back as the panel shows it, with the list it belongs to.
    bool step(QString *word, PanelList *list);
    // The number of the last record read.
    qint64 lastRecord() const { return m_last; }
    // Why the word file could not be opened or a record read; the fill then
    // stops before that record, so the next fill starts again at it.
    const Status &status() const { return m_status; }

private:
    RecordFile m_words;
    DatabaseIdentity m_identity;
    Status m_status;
    bool m_open = false;
    qint64 m_last = 0;
};

} // namespace qiv::search
