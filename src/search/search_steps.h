// Steps the main window's search, deep search and result commands share: the command sets they switch, the hover reset,
// the results line.
#pragma once

#include "platform/status.h"
#include "shell/dialog_wait.h"

#include <QPointer>
#include <QString>
#include <QStringList>

namespace qiv {
class frmMain;
}

namespace qiv::search {

using windows::letEventsRun;

// The commands a keyword search switches off while it fills the results.
void disableForSearch(frmMain &w);
// Switches on again what the keyword search switched off (cmdResultsDatabase
// only when rows exist), and cmdAddKeyword.
void enableAfterSearch(frmMain &w);

// The commands the deep search switches off for its scan, and on again.
void disableForDeepSearch(frmMain &w);
void enableAfterDeepSearch(frmMain &w);

// The related-word buttons and the connection buttons blank and off.
void blankRelatedWords(frmMain &w);

// Every command that fills the results list again calls it first: the
// preview of the row clicked before (its related words, Categories In
// Document) goes, and the first click on any row of the new list fills it
// again, whichever place was clicked last.
void forgetClickedRow(frmMain &w);
void blankConnectionButtons(frmMain &w);

// The suggestion entries emptied and hidden: a database opened or closed
// has no look-alike keywords yet, and the results line of its next deep
// search names none of the database before.
void forgetSuggestions(frmMain &w);

// "Qiv V3 - [<database file>] - [Search: "<keyword>"]" and the form with
// " - Retrieving..." after it.
QString searchCaption(const QString &db, const QString &keyword, bool retrieving);
// What a search caption adds when the results count cut the list: " - [First
// n Results Only]" for the n rows listed; "" when nothing was cut.
QString cutCaption(bool cut, qint64 listed);

// The message every command that needs a database shows when none is
// loaded: "Please load database. " under "Database" / "No Database Loaded".
void tellNoDatabase();

// The message the deep search shows after its list when documents could not
// be opened or read ("path: why" each): they were not searched.
void tellUnreadDocuments(const QStringList &unread);

// The results line under the list: the number of rows, the marker and the
// suggestion entries' captions (suggestions.h), plain black.
void writeResultsLine(frmMain &w);
// Whether the results line is what lblDoc shows now.
bool resultsLineShown(const frmMain &w);

} // namespace qiv::search
