// The application-wide state: what windows and jobs hand to each other for the whole run.
#pragma once

#include "database/database_identity.h"

#include <QString>
#include <QStringList>

namespace qiv {

// Member names follow the old program's variables so that each can be traced
// to its writers and readers. Dates are kept as day numbers (days since
// 1899-12-30 with the time as fraction), as the record files store them.
struct AppState {
    // The database in use.
    QString LoadedDatabasePath;
    QString CreatePath;
    bool NewDatabaseReady = false;
    double KeywordListRecord = 0;
    // The database the keyword panel's lists were read from so far: a fill
    // resumes at KeywordListRecord only while it is still that one.
    DatabaseIdentity KeywordListIdentity;

    // Options kept in the settings file.
    bool HighlightKeywords = false;
    bool ShowToolTips = false;
    bool PromptSaveSummary = false;
    QString SchemeNumber;
    QString LastSearchText;
    QString SummaryFontName;
    int SummaryFontSize = 0;
    bool SummaryFontBold = false;
    bool SummaryFontItalic = false;
    bool SummaryFontUnderline = false;
    bool SummaryFontStrikethrough = false;
    bool AutoLoadKeywords = true;
    bool AutoShowTranslation = false;
    QString DatabasesFolder;
    QString GeneralOutputFolder;
    double MaxResults = 0;
    QString ResearchFontName;
    int ResearchFontSize = 0;
    bool ResearchFontBold = false;
    bool ResearchFontItalic = false;
    bool ResearchFontUnderline = false;
    bool ResearchFontStrikethrough = false;
    bool UseMorphology = false;

    // Word lists and fixed tables.
    QString BlackListWords;
    QString AlertWords;
    QStringList WordPrefixes;
    QString MonthNames;
    QString FilePatterns;

    // Search state.
    double CategoryFilter = 0;
    double SourceFilter = 0;
    double DateFilterFrom = 0;
    double DateFilterTo = 0;
    QString SearchHitList;
    QString ResultList;
    // The database the rows of ResultList were listed from, as it was then:
    // an edit of a row's record is refused once it has changed.
    DatabaseIdentity ResultListIdentity;
    bool SearchRunning = false;
    QString SimilarKeysAnswer;
    QString ConnectionChain;
    int ConnectionPageStart = 0;
    int ConnectionPageEnd = 0;

    // The summary window's hand-over: what it shows and how (the callers
    // set these, every rebuild reads them again).
    QString SearchKeyword;
    QString SummarySourcePath;
    QString HighlightWord;
    bool CitationMode = false;
    bool ChainSummary = false;
    bool SummaryBuilding = false;
    bool SummarySaved = false;
    // Used by the summary and translation windows alone.
    bool SummaryStop = false;
    bool SummaryScrollBusy = false;
    bool TranslationDismissed = false;
    QString DictionaryPath;

    // The document being added.
    QString CurrentDocKeywords;
    QString CurrentDocKeywordCounts;
    QString CurrentDocDates;
    bool SkipAllInfo = false;
    bool InfoDone = false;
    bool UseTodayDate = false;
    // Which window opened the add-source dialog: 1 the document review, 2 the
    // information editor.
    int AddSourceCaller = 0;

    // Building.
    bool CreateStop = false;
    QString CategoryNameList;

    // Dialog hand-over.
    bool OpenDialogDone = false;
    bool OpenDialogCancelled = false;
    int MessageAnswer = 0;

    // Window and run state.
    QString UseMode;
    bool ExitConfirmed = false;
    int FadeLevel = 0;
    bool FadeRunning = false;
    bool FadeOutArmed = false;
    double ResultsListSize = 0;
    QString HintTopic;
    bool HintBlocked = false;

    // The search commands' guards and the results pane's flags.
    bool SearchEntered = false;
    bool SimilarKeysDone = false;
    bool SimilarKeysCancelled = false;
    bool KeywordFillStop = false;
    bool ItemClickBusy = false;
    double LastClickedItem = 0;
    bool SeeAlsoReady = false;
    bool ItemClickFlag = false;

    // The building windows: the folder chooser's answer, each job's stop
    // request, and the whole-drive walk's folders to skip and queue length.
    bool ChooseFolderDone = false;
    bool ChooseFolderCancelled = false;
    bool ComputerBuildStop = false;
    bool RecoverStop = false;
    bool ResultsDatabaseStop = false;
    bool SubmitStop = false;
    QString ExcludedFolders;
    qint64 ComputerRecordCounter = 0;

    // Interface texts of the current language, by entry number from 0.
    QStringList InterfaceText = QStringList(kInterfaceTextCount);
    bool LanguageRightToLeft = false;

    static constexpr int kInterfaceTextCount = 395;
};

// The one instance of the running program. Tests reset it with
// `appState() = AppState{}`.
AppState &appState();

namespace mainMdl {

// The 73 word prefixes, in table order ("dis" and "un" stand twice).
QStringList PrefixTable();
// "August September ... July " (each name followed by one blank).
QString MonthNameText();
// Puts the two fixed tables, the start filters and the start file pattern
// into the state, as the start-up does.
void InitFixedTables(AppState &state);

} // namespace mainMdl
} // namespace qiv
