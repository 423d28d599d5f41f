// What the maintenance windows ask of the main window: its language marks, keyword list and search.
#pragma once

namespace qiv::maintenance {

// Whether the main window's English (Hebrew) language item carries the
// check mark; English when there is no main window.
bool EnglishMarked();
bool HebrewMarked();

// The main window's keyword-list loader, going on after the last word record
// it has read (a list that is complete gains nothing).
void ContinueMainKeywords();
// The same from the first word record, the lists emptied first, so that a
// removed or changed keyword does not keep its old entry.
void ReloadMainKeywords();
// Runs the main window's search for the text of its search box.
void RunMainSearch();
// Empties the main window's search box and its results list.
void ClearMainSearchBox();
void ClearMainResults();
// Shows the main window again (the filter dialog hides it in expert mode).
void ShowMainWindow();

} // namespace qiv::maintenance
