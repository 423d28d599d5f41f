// The whole-drive window's build: the job run inside Create, its progress shown in the window's frame.
#include "building/build_messages.h"
#include "building/folder_places.h"
#include "building/frm_computer.h"
#include "building/review_window.h"
#include "building/whole_drive_builder.h"
#include "building/window_parts.h"
#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "platform/program_folders.h"
#include "platform/vb.h"
#include "shell/window_registry.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <optional>

namespace qiv {

using namespace Qt::StringLiterals;

// m_building guards against a second build starting from events run during the first. Each
// database goes under the program folder's ComputerDatabases folder, which mkpath creates when it
// is absent.
void frmComputer::cmdCreate_Click()
{
    if (m_building)
        return;
    AppState &state = appState();
    const QString root = folders::programFolder() + u"/ComputerDatabases"_s;
    QDir().mkpath(root);
    WholeDriveInput input;
    input.roots = drives();
    input.name = txtDName->text();
    // The database folder is the root plus the trimmed name. For example, a name of "  Work "
    // gives root + "/Work".
    input.folder = root + u'/' + vb::Trim(input.name);
    input.otherMounts = building::mountPoints();

    // The job lets events run, which may delete this window. Hooks that touch the window therefore
    // check self first.
    QPointer<frmComputer> self(this);
    WholeDriveHooks hooks;
    hooks.status.bar = building::countOn(ProgressBar1);
    hooks.status.progress = building::textOn(lblProgress);
    hooks.status.analysing = building::textOn(lblAna);
    hooks.status.found = building::textOn(lblDocs);
    hooks.status.caption = [self](const QString &text) {
        if (self)
            self->setWindowTitle(text);
    };
    const auto letEventsRun = building::eventsStoppingWithout(this, state.ComputerBuildStop);
    hooks.status.events = letEventsRun;
    hooks.showMessage = building::showBuildMessage;
    // Each review window stays above this window, which waits on it.
    std::optional<building::ReviewAbove> reviewAbove;
    if (DocumentReview *review = building::documentReview()())
        hooks.review = &reviewAbove.emplace(review, this, state.ComputerBuildStop);

    // m_building is set before the job starts so that a close arriving during the build is
    // deferred. Create goes off only when start succeeded, and it is not re-enabled below. finish
    // runs whether or not the job started.
    m_building = true;
    WholeDriveBuilder job(state, input, hooks);
    const bool started = job.start();
    if (started)
        cmdCreate->setEnabled(false);
    if (started)
        while (job.step())
            letEventsRun();
    job.finish();
    // When the window was deleted during the build, the stop flag is cleared and nothing of the
    // window is touched.
    if (!self) {
        state.ComputerBuildStop = false;
        return;
    }
    m_building = false;
    // A close asked for during the build is carried out now that the job has finished.
    if (m_closeAsked)
        windows::unload(this);
}

} // namespace qiv
