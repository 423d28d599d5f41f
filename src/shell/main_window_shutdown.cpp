// How the program ends through its main window: tidying, the exit question, the settings, the log and the fade-out.
#include "shell/main_window.h"

#include "database/app_state.h"
#include "platform/program_folders.h"
#include "shell/database_folders.h"
#include "shell/program_end.h"
#include "shell/program_log.h"
#include "shell/settings_file.h"

#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

constexpr int kAnswerNo = 4;

} // namespace

settings::WindowSettings frmMain::windowSettings() const
{
    settings::WindowSettings window;
    const auto schemes = schemeItems();
    for (int n = 1; n <= 9; ++n) {
        if (schemes[n - 1]->isChecked()) {
            window.schemeNumber = QString::number(n);
            break;
        }
    }
    window.searchText = cmbSearch->currentText();
    if (itmHebrew->isChecked())
        window.languageLetter = u"h"_s;
    else if (itmEnglish->isChecked())
        window.languageLetter = u"e"_s;
    else if (itmItalian->isChecked())
        window.languageLetter = u"i"_s;
    else if (itmFrench->isChecked())
        window.languageLetter = u"f"_s;
    else if (itmDutch->isChecked())
        window.languageLetter = u"s"_s;
    return window;
}

void frmMain::Form_QueryUnload(bool &cancel)
{
    AppState &state = appState();
    dbfolders::removeEmptyDatabaseFolders(state.DatabasesFolder, folders::programFolder());
    if (!state.FadeRunning) {
        // A close requested while the question is open waits for its answer.
        if (m_askingExit) {
            cancel = true;
            return;
        }
        // A close of the window's frame that comes while the question waits
        // (the title bar or Alt+F4 once more) is kept from the frame: arriving
        // during this close, it would be taken for accepted and the frame
        // destroyed, leaving the program running with no window.
        m_askingExit = true;
        const QPointer<QWindow> frame = windowHandle();
        if (frame)
            frame->installEventFilter(this);
        const int answer = askExitQuestion();
        if (frame)
            frame->removeEventFilter(this);
        m_askingExit = false;
        if (program::ending())
            return;
        if (answer == kAnswerNo) {
            cancel = true;
            return;
        }
        state.ExitConfirmed = true;
    }
    settings::SettingsFile().save(state, windowSettings());
    programlog::AppendLogLine(u"Application Ended.");
    if (state.FadeOutArmed) {
        state.FadeOutArmed = false;
        state.FadeLevel = 240;
        state.FadeRunning = true;
    }
    if (state.FadeLevel == 240) {
        applyFadeLevel(255);
        tmrFade->start();
        cancel = true;
    }
}

void frmMain::Form_Unload()
{
    dbfolders::removeWorkFolder(folders::workFolder());
    endProgram();
}

void frmMain::CloseWindow()
{
    close();
}

void frmMain::itmExit_Click()
{
    CloseWindow();
}

void frmMain::endProgram()
{
    tmrFade->stop();
    Timer1->stop();
    Timer2->stop();
    program::End();
}

} // namespace qiv
