// The main window's database commands: open (through the chooser or right after a build), close, new, open result.
#include "shell/main_window.h"

#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "database/category_tree_file.h"
#include "database/member_files.h"
#include "database/opened_database.h"
#include "platform/program_folders.h"
#include "search/search_steps.h"
#include "shell/creation_wizard.h"
#include "shell/dialog_wait.h"
#include "shell/frm_open.h"
#include "shell/message.h"
#include "shell/program_end.h"
#include "shell/sample_database.h"
#include "shell/window_registry.h"
#include "shell/word_lists.h"
#include "text_engine/string_helpers.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QTextEdit>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

enum class Change { Enable, Disable, Keep };

struct CommandState {
    const char16_t *control;
    Change open;
    Change close;
};

// What opening and closing a database do to the commands, by control name.
// itmcCategory and itmDocuments come back only through the main controls
// switch, so a close keeps them off through the next open.
constexpr CommandState kCommandStates[] = {
    { u"cmdOpen", Change::Enable, Change::Disable },
    { u"cmdAddKeyword", Change::Enable, Change::Disable },
    { u"cmdResultsDatabase", Change::Enable, Change::Disable },
    { u"cmdSearch", Change::Enable, Change::Disable },
    { u"cmdDeep", Change::Enable, Change::Disable },
    { u"cmdChain", Change::Enable, Change::Disable },
    { u"cmdSubmit", Change::Enable, Change::Disable },
    { u"cmdSumm", Change::Enable, Change::Disable },
    { u"cmdViewConnection", Change::Enable, Change::Disable },
    { u"cmdCitation", Change::Enable, Change::Disable },
    { u"cmdInfo", Change::Enable, Change::Disable },
    { u"cmdWork", Change::Enable, Change::Disable },
    { u"itmMassive", Change::Enable, Change::Disable },
    { u"itmDocCon", Change::Enable, Change::Disable },
    { u"itmResearch", Change::Enable, Change::Disable },
    { u"itmQuery", Change::Enable, Change::Disable },
    { u"itmSubmit", Change::Enable, Change::Disable },
    { u"itmGetList", Change::Enable, Change::Disable },
    { u"itmSubmitKeyword", Change::Enable, Change::Disable },
    { u"itmChain", Change::Enable, Change::Disable },
    { u"itmClose", Change::Enable, Change::Disable },
    { u"itmDataInfo", Change::Enable, Change::Disable },
    { u"itmHierarchical", Change::Enable, Change::Disable },
    { u"itmTree", Change::Enable, Change::Disable },
    { u"itmViewAll", Change::Enable, Change::Disable },
    { u"itmTopicTree", Change::Enable, Change::Disable },
    { u"itmData", Change::Enable, Change::Keep },
    { u"cmbShow", Change::Enable, Change::Keep },
    { u"TreeView2", Change::Enable, Change::Keep },
    { u"lstKey", Change::Enable, Change::Keep },
    { u"lstNames", Change::Enable, Change::Keep },
    { u"cmbSearch", Change::Enable, Change::Keep },
    { u"cmbSort", Change::Enable, Change::Keep },
    { u"itmcCategory", Change::Keep, Change::Disable },
    { u"itmDocuments", Change::Keep, Change::Disable },
};

void applyCommandStates(frmMain &w, Change CommandState::*column)
{
    for (const CommandState &row : kCommandStates) {
        const Change change = row.*column;
        if (change == Change::Keep)
            continue;
        const QString name = QString::fromUtf16(row.control);
        const bool enabled = change == Change::Enable;
        // A menu is both a widget and the action that stands for it in the menu bar.
        for (QWidget *control : w.findChildren<QWidget *>(name))
            control->setEnabled(enabled);
        for (QAction *item : w.findChildren<QAction *>(name))
            item->setEnabled(enabled);
    }
}

void clearRelatedWords(frmMain &w)
{
    for (StyleButton *b : w.cmdSeeAlso) {
        b->setEnabled(false);
        b->setCaption(QString());
    }
}

// What the window shows of the database it had, forgotten when another is
// opened (from the chooser or right after a build) and when it is closed:
// its results, the results line with their count and suggested keywords,
// its keyword lists and the words typed for it. The trees go by their own
// rules: a close empties them, an open as far as it reads the new tree.
void forgetShownDatabase(frmMain &w)
{
    w.ListView1->clear();
    w.lblDoc->clear();
    search::forgetSuggestions(w);
    w.ForgetKeywords();
    w.cmbSearch->setEditText(QString());
    w.txtFirstWord->setEditText(QString());
    w.txtSecondWord->setEditText(QString());
    clearRelatedWords(w);
}

// Shows the chooser and lets events run until it has answered.
bool ShowOpenDialogAndWait()
{
    appState().OpenDialogDone = false;
    frmOpen *chooser = windows::show<frmOpen>();
    if (!chooser)
        return false;
    windows::waitUntil([] { return appState().OpenDialogDone; }, chooser);
    return true;
}

// Everything the window shows about a database, reset and loaded for the
// database LoadedDatabasePath names.
void showLoadedDatabase(frmMain &w)
{
    QPointer<frmMain> self(&w);
    AppState &state = appState();
    const QString db = state.LoadedDatabasePath;
    // The sample's paths name the program's folder wherever it was opened from.
    if (sample::isSampleDatabase(db))
        (void)sample::fixSamplePaths(db, folders::programFolder());
    // What a cut-short install or add left is settled now; a database that
    // cannot be is said before anything of it is shown.
    if (const Status readable = OpenedDatabase(db).status(); !readable) {
        Message::ShowMessage(readable.message(), 4, 3, QString(), 0, 0, u"Qiv V3"_s, u"Database Error"_s, 0, 0, -1, -1);
        if (!self)
            return;
    }

    forgetShownDatabase(w);
    w.cmbShow_Click();
    if (!self)
        return;

    // A tree that is there but cannot be read is said with why, never taken
    // for a database without one.
    const Result<QStringList> tree = category_tree::readLines(db);
    if (!tree) {
        const bool missing = tree.status().code() == Status::Code::NotFound;
        Message::ShowMessage(missing ? u"Category File Does Not Exist. "_s : tree.status().message(), 4, 3, QString(),
            0, 0, u"Qiv V3"_s, missing ? u"Categories"_s : u"Database Error"_s, 0, 0, -1, -1);
        if (!self)
            return;
        w.TreeView2->clear();
    } else {
        w.TVArticle->clear();
        w.lstPrivate->clear();
        w.TreeView2->clear();
        w.LoadCategoryTree(tree.value());
    }

    applyCommandStates(w, &CommandState::open);
    w.setWindowTitle(u"Qiv V3 - ["_s + mdlStrings::GetFileName(state.LoadedDatabasePath) + u"]"_s);
}

} // namespace

void frmMain::itmOpen_Click()
{
    AppState &state = appState();
    if (state.NewDatabaseReady) {
        state.LoadedDatabasePath = state.CreatePath;
        state.NewDatabaseReady = false;
    } else {
        QPointer<frmMain> self(this);
        if (!ShowOpenDialogAndWait() || !self || program::ending())
            return;
        // A chooser closed with nothing loaded before it leaves nothing to show.
        if (state.OpenDialogCancelled || state.LoadedDatabasePath.isEmpty())
            return;
    }
    showLoadedDatabase(*this);
}

void frmMain::itmClose_Click()
{
    appState().LoadedDatabasePath.clear();
    applyCommandStates(*this, &CommandState::close);
    forgetShownDatabase(*this);
    TVArticle->clear();
    TreeView2->clear();
    lstPrivate->clear();
    setWindowTitle(u"Qiv V3"_s);
}

void frmMain::itmNew_Click()
{
    AppState &state = appState();
    if (QFileInfo(folders::programFolder() + u'/' + QString::fromUtf16(wordlists::kBlockList)).isFile())
        state.BlackListWords = wordlists::LoadWordList(QString::fromUtf16(wordlists::kBlockList));
    // The wizard brings the main window back when it closes; without one the
    // window must stay, or the user would be left with nothing on screen.
    if (!creation::hasWizard())
        return;
    hide();
    if (!creation::showWizard())
        show();
}

void frmMain::itmOpenF_Click()
{
    cmdOpen_Click();
}

} // namespace qiv
