// The options the preferences window edits, and how they go back into the application-wide state.
#pragma once

#include <QString>

namespace qiv {
struct AppState;
}

namespace qiv::preferences {

// What the window's boxes hold.
struct Values {
    bool HighlightKeywords = false;
    bool ShowToolTips = false;
    bool PromptSaveSummary = false;
    bool AutoShowTranslation = false;
    bool UseMorphology = false;
    bool AutoLoadKeywords = false;
    QString DatabasesFolder;
    QString GeneralOutputFolder;
};

Values fromState(const AppState &state);

// Copies the values into the state. The new-database folder gets a trailing
// "/" when it has text and none; the general output folder stays exactly as
// typed. Nothing else is checked: any text is a folder.
void applyTo(const Values &values, AppState &state);

// The two word lists in the program's folder, under the names the program
// reads them by.
QString blockListPath();
QString alertListPath();

// Reads the block list again when its file exists (each line after one
// blank); a missing file leaves the list in force. Returns whether it read.
bool reloadBlockList(AppState &state);

} // namespace qiv::preferences
