// The preferences' values and the block list they read again.
#include "shell/preference_values.h"

#include "database/app_state.h"
#include "platform/program_folders.h"
#include "platform/text_file.h"
#include "shell/word_lists.h"

#include <QFileInfo>

namespace qiv::preferences {

Values fromState(const AppState &state)
{
    Values v;
    v.HighlightKeywords = state.HighlightKeywords;
    v.ShowToolTips = state.ShowToolTips;
    v.PromptSaveSummary = state.PromptSaveSummary;
    v.AutoShowTranslation = state.AutoShowTranslation;
    v.UseMorphology = state.UseMorphology;
    v.AutoLoadKeywords = state.AutoLoadKeywords;
    v.DatabasesFolder = state.DatabasesFolder;
    v.GeneralOutputFolder = state.GeneralOutputFolder;
    return v;
}

void applyTo(const Values &values, AppState &state)
{
    state.HighlightKeywords = values.HighlightKeywords;
    state.ShowToolTips = values.ShowToolTips;
    state.PromptSaveSummary = values.PromptSaveSummary;
    state.AutoShowTranslation = values.AutoShowTranslation;
    state.UseMorphology = values.UseMorphology;
    state.AutoLoadKeywords = values.AutoLoadKeywords;
    state.DatabasesFolder = values.DatabasesFolder;
    state.GeneralOutputFolder = values.GeneralOutputFolder;
    // New databases are made by appending their name to this folder.
    if (!state.DatabasesFolder.isEmpty() && !state.DatabasesFolder.endsWith(u'/'))
        state.DatabasesFolder += u'/';
}

QString blockListPath()
{
    return folders::programFolder() + u'/' + QString::fromUtf16(wordlists::kBlockList);
}

QString alertListPath()
{
    return folders::programFolder() + u'/' + QString::fromUtf16(wordlists::kAlertList);
}

bool reloadBlockList(AppState &state)
{
    const QString path = blockListPath();
    if (!QFileInfo(path).isFile())
        return false;
    // A list that cannot be read now (taken away meanwhile, no permission)
    // leaves the one in force rather than emptying it.
    const auto lines = textfile::readSystemLines(path, wordlists::kMaxWordListBytes);
    if (!lines)
        return false;
    state.BlackListWords = wordlists::joinWordList(*lines);
    return true;
}

} // namespace qiv::preferences
