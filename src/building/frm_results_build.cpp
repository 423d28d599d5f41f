// The results-database window's Create: the job run inside the click, and the window's state after it.
#include "building/build_messages.h"
#include "building/frm_results.h"
#include "building/results_database.h"
#include "building/window_parts.h"
#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "platform/program_folders.h"
#include "platform/vb.h"
#include "shell/message.h"
#include "shell/window_registry.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

namespace qiv {

using namespace Qt::StringLiterals;

// Runs the whole build inside the click: it gathers the name, folder and listed documents, wires
// the hooks to this window's bar, label and title, then steps the job and lets events run between
// steps until it ends.
void frmResults::cmdCreate_Click()
{
    // Events run during a build, so a second click could start a nested build; m_building turns it
    // away.
    if (m_building)
        return;
    AppState &state = appState();
    const QString root = folders::programFolder() + u"/SearchedDatabases"_s;
    QDir().mkpath(root);
    ResultsDatabaseInput input;
    input.name = txtPath2->text();
    // Only the folder uses the trimmed name: for a name " Notes ", input.name keeps the spaces and
    // the folder is root + "/Notes".
    input.folder = root + u'/' + vb::Trim(input.name);
    input.sourceDb = state.LoadedDatabasePath;
    input.listed = state.ResultListIdentity;
    for (int i = 0; i < File1->count(); ++i)
        input.documents.append({ File1->item(i)->text(), File1->item(i)->data(Qt::UserRole).toDouble() });
    cmdCreate->setEnabled(false);
    cmdStop->setEnabled(true);

    // Events run throughout the build, so the window can be deleted before it returns; self turns
    // null when that happens.
    QPointer<frmResults> self(this);
    // The same pump runs from the progress hook and between steps.
    const auto letEventsRun = building::eventsStoppingWithout(this, state.ResultsDatabaseStop);
    ResultsDatabaseHooks hooks;
    hooks.progress.progress = [bar = building::countOn(ProgressBar1)](
                                  BuildBar, qint64 value, qint64 maximum, const QString &) { bar(value, maximum); };
    hooks.progress.processEvents = letEventsRun;
    hooks.status = building::textOn(lblAna);
    // The job may set the title after the window has gone, so the lambda checks self first.
    hooks.caption = [self](const QString &text) {
        if (self)
            self->setWindowTitle(text);
    };
    hooks.showMessage = building::showBuildMessage;
    hooks.lookups = databaseLookups(state.BlackListWords);

    m_building = true;
    ResultsDatabaseBuilder job(state, input, hooks);
    // When start fails no step runs, but finish is still called, so the outcome is always known.
    if (job.start())
        while (job.step())
            letEventsRun();
    const ResultsDatabaseOutcome outcome = job.finish();
    // Nothing of the window may be touched; the stop flag is cleared so that the next build does
    // not stop at once.
    if (!self) {
        state.ResultsDatabaseStop = false;
        return;
    }
    m_building = false;
    if (outcome == ResultsDatabaseOutcome::Built) {
        QString done = u"Database created successfully!"_s;
        // Made, but not whole: what could not be read is said.
        if (!job.unreadDocuments().isEmpty())
            done += u"\r\n\r\nThese documents could not be read, so they have no topics in it:\r\n"_s
                + job.unreadDocuments().join(u"\r\n"_s);
        Message::ShowMessage(done, 4, 1, QString(), 0, 0, u"Qiv V3"_s, u"Database Created"_s);
        // The message box lets events run, so self is checked again before unloading.
        if (self)
            windows::unload(this);
        return;
    }
    // Any other outcome leaves the label as the job last set it.
    if (outcome == ResultsDatabaseOutcome::Stopped)
        lblAna->setText(u"Results Database Creation Stopped."_s);
    cmdCreate->setEnabled(true);
    cmdStop->setEnabled(false);
    // A maximum of 1 with value 0 shows an empty bar for the next try.
    ProgressBar1->setMax(1);
    ProgressBar1->setValue(0);
    // A Close asked for during the build takes effect only now that the build has unwound.
    if (m_closeAsked)
        windows::unload(this);
}

} // namespace qiv
