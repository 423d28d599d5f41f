// The main window's connection panel and the menu commands that open the connection and question windows.
#include "connections/connection_pages.h"
#include "connections/frm_connect.h"
#include "connections/frm_doc_con.h"
#include "connections/frm_query.h"
#include "connections/keyword_chain_job.h"
#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/form_load.h"
#include "shell/main_window.h"
#include "shell/message.h"
#include "shell/window_registry.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

// Widgets and menu actions have no common enable call, so the control's runtime type picks one;
// any other QObject is left as it is.
void setEnabled(QObject *control, bool enabled)
{
    if (auto *w = qobject_cast<QWidget *>(control))
        w->setEnabled(enabled);
    else if (auto *a = qobject_cast<QAction *>(control))
        a->setEnabled(enabled);
}

// Reads the state that setEnabled writes; an object that is neither a widget nor an action reads
// as disabled.
bool isEnabled(const QObject *control)
{
    if (auto *w = qobject_cast<const QWidget *>(control))
        return w->isEnabled();
    if (auto *a = qobject_cast<const QAction *>(control))
        return a->isEnabled();
    return false;
}

// The working controls are off while a chain is looked up; afterwards each
// gets back the state it had, so a run without a database switches on
// nothing that needs one.
class PanelLock {
public:
    // Each control's current state is saved before it is switched off, so the destructor returns
    // it to that state rather than to enabled; null entries are skipped.
    explicit PanelLock(const QList<QObject *> &controls)
    {
        for (QObject *control : controls) {
            if (!control)
                continue;
            m_saved.append({ control, isEnabled(control) });
            setEnabled(control, false);
        }
    }
    // The saved pointers are QPointers, so a control destroyed while events ran during the lookup
    // reads as null here and is not touched.
    ~PanelLock()
    {
        for (const auto &[control, enabled] : std::as_const(m_saved))
            if (control)
                setEnabled(control, enabled);
    }
    // A copy would restore the same controls a second time, over any state set after the first
    // restore.
    PanelLock(const PanelLock &) = delete;
    PanelLock &operator=(const PanelLock &) = delete;

private:
    QList<QPair<QPointer<QObject>, bool>> m_saved;
};

// The controls that the lookup turns off; the word, next, back and see-also buttons are not in the
// list, because showPage and the click handler set those themselves.
QList<QObject *> lockedControls(frmMain *w)
{
    QList<QObject *> controls;
    for (QWidget *c : std::initializer_list<QWidget *> { w->cmdNew, w->cmdAddKeyword, w->cmdChain, w->cmdPre,
             w->cmdViewConnection, w->cmdOpen, w->cmdResultsDatabase, w->cmdSubmit, w->cmdDeep, w->cmdCitation,
             w->cmdOpenDat, w->cmdSumm, w->cmdWork, w->cmdSearch, w->cmbSearch, w->txtFirstWord, w->txtSecondWord,
             w->cmbSort, w->ListView1, w->lstKey })
        controls.append(c);
    for (QAction *item : { w->itmTree, w->itmHierarchical, w->itmcCategory, w->itmSummary, w->itmOpen, w->itmOpenF,
             w->itmChain, w->itmClose, w->itmTopicTree, w->itmDataInfo, w->itmDocuments, w->itmEditKeywords,
             w->itmEnglish, w->itmExit, w->itmMassive, w->itmNew, w->itmPre, w->itmSubmit, w->itmSubmitKeyword,
             w->itmSumm, w->itmViewAll, w->itmResearch })
        controls.append(item);
    return controls;
}

// Button i takes caption i and is enabled only when that caption is non-empty; next and back
// follow the page's own flags.
void showPage(frmMain *w, const connections::ConnectionPage &page)
{
    for (int i = 0; i < connections::kWordButtons; ++i) {
        w->cmdCommonWord[size_t(i)]->setCaption(page.captions[size_t(i)]);
        w->cmdCommonWord[size_t(i)]->setEnabled(!page.captions[size_t(i)].isEmpty());
    }
    w->cmdNextCon->setEnabled(page.nextEnabled);
    w->cmdBackCon->setEnabled(page.backEnabled);
}

} // namespace

// Needs text in both word boxes. It clears the panel, locks the controls, reads the chain one
// document per step with events in between, then shows the first page or reports the database
// error.
void frmMain::cmdViewConnection_Click()
{
    const QString first = txtFirstWord->currentText();
    const QString second = txtSecondWord->currentText();
    if (first.isEmpty() || second.isEmpty())
        return;
    AppState &state = appState();
    showPage(this, {});
    for (StyleButton *b : cmdSeeAlso)
        b->setEnabled(false);
    // Paging state restarts at the first page: buttons 0 to kWordButtons - 1.
    state.ConnectionPageEnd = connections::kWordButtons - 1;
    state.ConnectionPageStart = 0;

    // processEvents can run a close of this window, so after every call the handler checks the
    // QPointer and returns before touching members; the lock's destructor still restores whatever
    // controls remain.
    QPointer<frmMain> alive(this);
    Status unread;
    {
        PanelLock lock(lockedControls(this));
        cmdViewConnection->setCaption(formLoad::text(301));
        txtFirstWord->addItem(first);
        txtSecondWord->addItem(second);
        // Lets the new caption and the disabled controls paint before the first read.
        QCoreApplication::processEvents();
        if (!alive)
            return;

        KeywordChainJob job(first, second, state);
        while (job.step()) {
            QCoreApplication::processEvents();
            if (!alive)
                return;
        }
        // The status outlives the lock's scope; it converts to true when the database was read.
        unread = job.status();
        if (unread) {
            // Each shared keyword is followed by "|"; e.g. "war|peace|" becomes "war,peace,"
            // before FirstConnectionPage splits it into pages.
            QString shared = job.sharedKeywords();
            shared.replace(u'|', u',');
            showPage(this, connections::FirstConnectionPage(shared, first, second, state));
            // Only see-also buttons that carry a caption are switched back on.
            for (StyleButton *b : cmdSeeAlso)
                if (!b->caption().isEmpty())
                    b->setEnabled(true);
        }
    }
    // Reached after the lock's scope has closed, so the controls have their earlier states back
    // before either outcome below.
    const QString caption = itmEnglish->isChecked() ? u"Find Connection"_s : u"מצא קשר"_s;
    // A database that cannot be read is said, never shown as no connection.
    if (!unread) {
        cmdViewConnection->setCaption(caption);
        Message::ShowDatabaseError(unread);
        return;
    }
    // Only a successful read reaches these changes; an error leaves the menus as the lock restored
    // them.
    cmdInfo->setEnabled(true);
    itmData->menuAction()->setEnabled(true);
    itmSaveS->setEnabled(true);
    itmExport->menuAction()->setEnabled(true);
    itmOpenS->setEnabled(false);
    cmdViewConnection->setCaption(caption);
}

// Paging works from the range kept in AppState, which each new lookup resets to the first page.
void frmMain::cmdNextCon_Click()
{
    showPage(this, connections::NextConnectionPage(appState()));
}

void frmMain::cmdBackCon_Click()
{
    showPage(this, connections::BackConnectionPage(appState()));
}

// Key code 13 (Enter) in either word box starts the same lookup as the button.
void frmMain::txtFirstWord_KeyPress(int KeyAscii)
{
    if (KeyAscii == 13)
        cmdViewConnection_Click();
}

void frmMain::txtSecondWord_KeyPress(int KeyAscii)
{
    if (KeyAscii == 13)
        cmdViewConnection_Click();
}

void frmMain::itmMassive_Click()
{
    windows::show<frmConnect>();
}

void frmMain::itmDocCon_Click()
{
    windows::show<frmDocCon>();
}

void frmMain::itmQuery_Click()
{
    // The window's own load has run (and may have refused) before the text arrives.
    if (frmQuery *query = windows::show<frmQuery>())
        query->txtQueryKeyword->setText(cmbSearch->currentText());
}

} // namespace qiv
