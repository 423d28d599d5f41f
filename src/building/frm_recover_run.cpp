// The recovery window's Recover: the job run inside the click, and the window's state after it.
#include "building/build_messages.h"
#include "building/frm_recover.h"
#include "building/recovery.h"
#include "building/window_parts.h"
#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/message.h"
#include "shell/window_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace qiv {

using namespace Qt::StringLiterals;

void frmRecover::cmdRecover_Click()
{
    // A second click while the job is running does nothing.
    if (m_recovering)
        return;
    AppState &state = appState();
    // The paths are read before the run, so edits made during it do not reach this recovery.
    const RecoveryInput input { txtFileName->text(), txtDestination->text() };
    cmdRecover->setEnabled(false);
    cmdPath->setEnabled(false);
    cmdDestPath->setEnabled(false);
    cmdStop->setEnabled(true);

    QPointer<frmRecover> self(this);
    RecoveryHooks hooks;
    // Only the value and the maximum reach the bar; the bar kind and the text are ignored.
    hooks.progress.progress = [bar = building::countOn(ProgressBar1)](
                                  BuildBar, qint64 value, qint64 maximum, const QString &) { bar(value, maximum); };
    hooks.progress.processEvents = building::eventsStoppingWithout(this, state.RecoverStop);
    hooks.status = building::textOn(lblAna);
    hooks.showMessage = building::showBuildMessage;
    hooks.lookups = databaseLookups(state.BlackListWords);

    // Set for the length of the run so that closeEvent defers a close instead of closing.
    m_recovering = true;
    const RecoveryResult result = RecoverDatabase(state, input, hooks);
    // If the window was destroyed during the run, only the stop flag is cleared and no member is
    // touched.
    if (!self) {
        state.RecoverStop = false;
        return;
    }
    m_recovering = false;
    switch (result.outcome) {
    case RecoveryOutcome::Recovered:
        Message::ShowMessage(
            u"Database recovered successfully!"_s, 4, 1, QString(), 0, 0, u"Qiv V3"_s, u"Database Recovered"_s);
        // The window is checked again after the message before it is unloaded.
        if (self)
            windows::unload(this);
        return;
    case RecoveryOutcome::Stopped:
        resetAfter(u"Database Recovery Stopped."_s);
        break;
    case RecoveryOutcome::Failed:
        // A failure is told, and the window is ready for another try.
        Message::ShowMessage(u"The database could not be recovered: "_s + result.failure.message(), 4, 3, QString(), 0,
            0, u"Recover Database"_s, u"Recovery Failed"_s);
        // The same check is made after the failure message, before the window is reset.
        if (!self)
            return;
        resetAfter(state.InterfaceText.value(296));
        break;
    case RecoveryOutcome::Declined:
    case RecoveryOutcome::InUse:
    case RecoveryOutcome::InvalidName:
        // Recover waits for a path to be chosen again.
        cmdPath->setEnabled(true);
        cmdDestPath->setEnabled(true);
        cmdStop->setEnabled(false);
        break;
    }
    // A close asked for during the run is carried out now; the Recovered case has already
    // returned.
    if (m_closeAsked)
        windows::unload(this);
}

} // namespace qiv
