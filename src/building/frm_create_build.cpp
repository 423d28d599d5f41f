// The creation wizard's build: the document list expanded, the builder run inside step 3, and what follows it.
#include "building/build_messages.h"
#include "building/database_builder.h"
#include "building/document_list.h"
#include "building/frm_create.h"
#include "building/review_window.h"
#include "building/window_parts.h"
#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "database/document_review.h"
#include "platform/vb.h"
#include "shell/cls_exit_windows.h"
#include "shell/main_window.h"
#include "shell/main_menu_state.h"
#include "shell/program_end.h"
#include "shell/program_log.h"
#include "shell/window_registry.h"
#include "text_engine/string_helpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include <optional>

namespace qiv {

using namespace Qt::StringLiterals;

void frmCreate::FillDocumentList()
{
    const building::DocumentList list = building::FillDocumentList(documentEntries(), appState().FilePatterns);
    File1->clear();
    File1->addItems(list.documents);
    FileEntryCount = double(list.fileEntries);
    FolderEntryCount = double(list.folderEntries);
    DocumentCount = double(list.documents.size());
    UnreadFolders = list.unreadFolders;
}

void frmCreate::CreateDatabase()
{
    if (m_building)
        return;
    AppState &state = appState();
    FillDocumentList();
    BuildInput input;
    for (int i = 0; i < File1->count(); ++i)
        input.documents.append(File1->item(i)->text());
    input.name = txtName->text();
    input.folder = state.DatabasesFolder + vb::Trim(input.name);
    input.fileEntries = qint64(FileEntryCount);
    input.folderEntries = qint64(FolderEntryCount);
    input.unreadFolders = UnreadFolders;

    QPointer<frmCreate> self(this);
    BuildHooks hooks;
    hooks.progress.setStep = [self](int n) {
        if (self)
            self->SetStep(n);
    };
    hooks.progress.progress = [self](BuildBar bar, qint64 value, qint64 maximum, const QString &label) {
        if (!self)
            return;
        BlockProgressBar *shown = bar == BuildBar::Database ? self->ProgressDatabase
            : bar == BuildBar::Categories                   ? self->ProgressCategories
                                                            : self->ProgressDocCats;
        QLabel *percent = bar == BuildBar::Database ? self->lblDatabasePercent
            : bar == BuildBar::Categories           ? self->lblCategoriesPercent
                                                    : self->lblCategorizingDocs;
        building::showCount(shown, value, maximum);
        if (!label.isEmpty())
            percent->setText(label);
        if (bar == BuildBar::DocumentCategories)
            self->cmdClose->setCaption(appState().InterfaceText.value(75));
    };
    hooks.progress.processEvents = [] { QCoreApplication::processEvents(); };
    // Gone while events ran (deleted with its owner), the wizard can neither
    // show nor stop its build: it stops as a closed one does.
    hooks.windowClosed = [self] { return !self; };
    hooks.showMessage = building::showBuildMessage;
    DocumentReview *review = building::documentReview() ? building::documentReview()() : nullptr;
    // The wizard stays above the user's other windows while it builds; each
    // review window stays above the wizard.
    std::optional<building::ReviewAbove> reviewAbove;
    if (review)
        hooks.review = &reviewAbove.emplace(review, this, state.CreateStop);
    hooks.lookups = databaseLookups(state.BlackListWords);

    windows::makeTopmost(this);
    m_building = true;
    DatabaseBuilder job(state, input, hooks);
    const BuildOutcome outcome = job.run();
    if (!self)
        return;
    m_building = false;
    switch (outcome) {
    case BuildOutcome::Built:
        break;
    case BuildOutcome::Stopped:
        windows::unload(this);
        return;
    case BuildOutcome::InUse:
        txtName->clear();
        SetStep(1);
        break;
    case BuildOutcome::NoDocuments:
    case BuildOutcome::Failed:
        SetStep(2);
        break;
    case BuildOutcome::Declined:
    case BuildOutcome::InvalidName:
    case BuildOutcome::Running:
        // Back to the name, which the user can change; the step itself
        // would leave every button but Close off.
        SetStep(1);
        break;
    }
    if (outcome != BuildOutcome::Built) {
        if (m_closeAsked)
            windows::unload(this);
        return;
    }
    finishBuild(job.report());
}

void frmCreate::finishBuild(const BuildReport &report)
{
    AppState &state = appState();
    (void)programlog::AppendLogLine(u"Error Number: 0, Desc.: "_s);
    // A wizard closed while its build finished leaves the new database
    // closed and the computer running.
    if (!m_closeAsked && chkShutdown->isChecked()) {
        clsExitWindows().ExitWindows(1);
        program::End();
        return;
    }
    if (!m_closeAsked && chkOpenNow->isChecked()) {
        state.CreatePath = mdlStrings::ChangeExtension(report.path, u"dta"_s);
        state.NewDatabaseReady = true;
        QPointer<frmCreate> self(this);
        if (auto *main = qobject_cast<frmMain *>(windows::mainWindow()))
            main->itmOpen_Click();
        // The open lets events run while it fills the keyword list.
        if (!self)
            return;
    }
    for (int i = 0; i < 3; ++i)
        QApplication::beep();
    txtDataPath->setText(report.path);
    lblRepFinished->setText(vb::LongTime(report.finished));
    lblRepName->setText(report.name);
    lblRepPath->setText(report.path);
    lblRepStarted->setText(vb::LongTime(report.started));
    lblRepFiles->setText(QString::number(report.fileEntries));
    lblRepDirs->setText(QString::number(report.folderEntries));
    lblRepTotalDocs->setText(QString::number(report.documents));
    lblRepSize->setText(report.sizeText);
    SetStep(6);
    if (m_closeAsked)
        windows::unload(this);
}

} // namespace qiv
