// The submit window's Submit: the list expanded, each document appended in turn, and the outcome told.
#include "building/build_progress.h"
#include "building/document_list.h"
#include "building/frm_submit.h"
#include "building/review_window.h"
#include "building/skipped_documents.h"
#include "building/submit_documents.h"
#include "controls/block_progress_bar.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "platform/vb.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "text_engine/string_helpers.h"

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QPointer>

#include <optional>

namespace qiv {

using namespace Qt::StringLiterals;

namespace {

// What the user must know of the documents that did go in: those cut at the
// size cap, and those whose text Qiv cannot read; "" when there is nothing.
QString notesOn(const SubmitDocuments &job)
{
    QStringList notes;
    if (!job.cut().isEmpty())
        notes.append(building::skippedDocumentsText({}, job.cut()));
    if (!job.unread().isEmpty())
        notes.append(building::unreadDocumentsText(job.unread()));
    return notes.join(u"\r\n\r\n"_s);
}

// A failed document is never reported as submitted: the user learns which
// documents are not in the database and why, and which folders could not be
// read whole. When only folders could not be read whole, every document
// listed went in. A database that could not be reached stopped the submit:
// its reason is said once, and the documents it left out follow.
void tellFailures(const SubmitDocuments &job, const QList<building::Skipped> &unlisted)
{
    const QStringList notReached = job.notReached();
    const qint64 notSubmitted = job.failures().size() + notReached.size();
    const bool allSubmitted = notSubmitted == 0;
    QString text = allSubmitted
        ? QString::number(job.count()) + u" of "_s + QString::number(job.count()) + u" documents were submitted."_s
        : QString::number(notSubmitted) + u" of "_s + QString::number(job.count())
            + u" documents could not be submitted:"_s;
    for (const SubmitDocuments::Failure &failure : job.failures())
        text += u"\r\n"_s + failure.path + u" ("_s + failure.reason + u')';
    if (!job.stoppedBy()) {
        if (!job.failures().isEmpty())
            text += u"\r\n"_s;
        text += u"\r\nThe database could not be reached, so the submit stopped:\r\n"_s + job.stoppedBy().message()
            + u"\r\nThese documents were not submitted:\r\n"_s + notReached.join(u"\r\n"_s);
    }
    if (!job.cut().isEmpty())
        text += u"\r\n\r\n"_s + building::skippedDocumentsText({}, job.cut());
    if (!unlisted.isEmpty())
        text += u"\r\n\r\n"_s + building::skippedFoldersText(unlisted);
    if (!job.unread().isEmpty())
        text += u"\r\n\r\n"_s + building::unreadDocumentsText(job.unread());
    Message::ShowMessage(text, 4, 3, u"Qiv V3"_s, 0, 1, u"Submit"_s,
        allSubmitted ? u"Documents Left Out"_s : u"Documents Not Submitted"_s);
}

// A document stored without keywords is in the database but no search finds
// it: that is no success to report alone.
void tellUnread(const SubmitDocuments &job)
{
    const QString text = QString::number(job.unread().size()) + u" of "_s + QString::number(job.count())
        + u" documents were submitted without text.\r\n\r\n"_s + notesOn(job);
    Message::ShowMessage(text, 4, 3, u"Qiv V3"_s, 0, 1, u"Submit"_s, u"Documents Without Text"_s);
}

} // namespace

void frmSubmit::cmdSubmit_Click()
{
    if (m_submitting)
        return;
    AppState &state = appState();
    const QStringList &text = state.InterfaceText;
    cmdStop->setEnabled(true);
    cmdSubmit->setEnabled(false);
    state.SkipAllInfo = false;
    state.SubmitStop = false;
    const building::DocumentList list = building::FillDocumentList(entries(), state.FilePatterns);
    const QStringList &documents = list.documents;
    lstFiles->clear();
    lstFiles->addItems(documents);
    const qint64 count = documents.size();
    const qint64 scale = submitScale(count);
    ProgressBar1->setMax(qint32(onScale(count, scale)));

    QPointer<frmSubmit> self(this);
    // Each review window stays above this window, which waits on it.
    std::optional<building::ReviewAbove> reviewAbove;
    DocumentReview *review = building::documentReview()();
    if (review)
        review = &reviewAbove.emplace(review, this, state.SubmitStop);
    SubmitDocuments job(state, state.LoadedDatabasePath, documents, review, [] {
        QCoreApplication::processEvents();
        return true;
    });
    m_submitting = true;
    while (job.hasNext()) {
        // Gone with its owner: nothing of the window may be touched.
        if (!self)
            return;
        if (state.SubmitStop) {
            m_submitting = false;
            stopPath(job.done());
            if (self && m_closeAsked)
                windows::unload(this);
            return;
        }
        const qint64 i = job.done() + 1;
        ProgressBar1->setValue(qint32(onScale(i, scale)));
        lblAna->setText(analysingLabel(text.value(143), job.next()));
        lblProgress->setText(vb::Str(double(i - 1)) + u" done out of "_s + QString::number(count));
        QCoreApplication::processEvents();
        job.step();
    }
    if (!self)
        return;
    m_submitting = false;
    // The report speaks of the whole list: the counter says so too.
    lblProgress->setText(vb::Str(double(job.done())) + u" done out of "_s + QString::number(count));
    if (!job.failures().isEmpty() || !job.stoppedBy() || !list.unreadFolders.isEmpty())
        tellFailures(job, list.unreadFolders);
    else if (!job.unread().isEmpty())
        tellUnread(job);
    else if (job.cut().isEmpty())
        Message::ShowMessage(u"Documents submitted successfully!"_s, 4, 1, u"Qiv V3"_s, 0, 0, u"Submit"_s,
            u"Documents Submitted Successfully!"_s);
    else
        Message::ShowMessage(u"Documents submitted successfully!\r\n\r\n"_s + notesOn(job), 4, 1, u"Qiv V3"_s, 0, 1,
            u"Submit"_s, u"Documents Submitted Successfully!"_s);
    // The message box lets events run: the window may have been closed meanwhile.
    if (self)
        windows::unload(this);
}

} // namespace qiv
