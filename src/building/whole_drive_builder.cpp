// The whole-drive build: the walk, the documents, and the sorted index moved into place.
#include "building/build_progress.h"
#include "building/whole_drive_builder.h"

#include "building/database_name.h"
#include "building/document_list.h"
#include "building/drive_walk.h"
#include "building/drive_words.h"
#include "database/app_state.h"
#include "database/document_analysis.h"
#include "database/document_checks.h"
#include "database/document_review.h"
#include "database/member_files.h"
#include "database/path_record.h"
#include "database/record_appender.h"
#include "platform/vb.h"
#include "shell/program_log.h"
#include "text_engine/block_list.h"
#include "text_engine/date_finding.h"
#include "text_engine/string_helpers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace qiv {

using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// Folder names are told apart by letter case here: "Notes" and "notes" are
// two folders, and each is walked.
QString folderKey(const QString &folder)
{
    // Only cleaned, never case-folded: "/data//Notes/" and "/data/Notes" give one key,
    // "/data/notes" another.
    return QDir::cleanPath(folder);
}

} // namespace

WholeDriveBuilder::WholeDriveBuilder(AppState &state, WholeDriveInput input, WholeDriveHooks hooks)
    : m_state(state)
    , m_input(std::move(input))
    , m_hooks(std::move(hooks))
    , m_name(vb::Trim(m_input.name))
{
}

WholeDriveBuilder::~WholeDriveBuilder() = default;

int WholeDriveBuilder::ask(const BuildMessage &message) const
{
    // With no showMessage hook every question is answered 4; at the overwrite question that is not
    // 3, so an existing database is then kept.
    return m_hooks.showMessage ? m_hooks.showMessage(message) : 4;
}

double WholeDriveBuilder::now() const
{
    return m_hooks.now ? m_hooks.now() : vb::Now();
}

void WholeDriveBuilder::say(const std::function<void(const QString &)> &label, const QString &text) const
{
    if (label)
        label(text);
}

bool WholeDriveBuilder::stopRequested() const
{
    return m_state.ComputerBuildStop;
}

bool WholeDriveBuilder::start()
{
    // A second call starts nothing again: it only tells whether the build is still running.
    if (m_started)
        return m_outcome == WholeDriveOutcome::Running;
    m_started = true;
    // Cleared before anything else, so a stop flag left from an earlier build does not end this
    // one at its first step.
    m_state.ComputerBuildStop = false;
    if (!building::isPlainDatabaseName(m_name)) {
        ask({ u"Please give the database a plain name: no \"/\", \"\\\" or control characters, and not \".\" or "
              u"\"..\"."_s,
            u"Computer Database"_s, u"Database Name"_s, {}, 4, 3, 0 });
        m_outcome = WholeDriveOutcome::InvalidName;
        return false;
    }
    const QString targetDta = QDir(m_input.folder).filePath(m_name + u".dta"_s);
    // Absolute paths are compared, so a relative and an absolute spelling of the loaded database
    // are both refused.
    if (!m_state.LoadedDatabasePath.isEmpty()
        && QFileInfo(m_state.LoadedDatabasePath).absoluteFilePath() == QFileInfo(targetDta).absoluteFilePath()) {
        ask({ u"Database in-use, can't overwrite. Please close database first."_s, u"Computer Database"_s,
            u"Database In-Use"_s, {}, 4, 2, 0 });
        m_outcome = WholeDriveOutcome::InUse;
        return false;
    }
    const Result<QStringList> existing = dbfiles::existingMembers(targetDta);
    if (!existing) {
        fail(existing.status());
        return false;
    }
    // Asked only when members already exist; any answer but 3 declines, and nothing has been
    // staged yet, so the old database is untouched.
    if (!existing.value().isEmpty()
        && ask({ u"Database already exists, Overwrite?"_s, u"Computer Database"_s, u"Database Already Exists"_s, {}, 6,
               2, 0 })
            != 3) {
        m_outcome = WholeDriveOutcome::Declined;
        return false;
    }
    // Staging comes after every question, so a refused, in-use or declined build leaves no hidden
    // folder behind.
    if (Status staged = m_staged.create(m_input.folder, m_name); !staged) {
        fail(staged);
        return false;
    }
    // During the build CreatePath names the staged .dta, which the reviewed records are given;
    // finish points it at the target once installed.
    m_state.CreatePath = m_staged.member(Member::Dta);
    m_documents.clear();
    m_index.clear();
    m_blockList = std::make_unique<BlockList>(m_state.BlackListWords);
    for (const QString &mount : m_input.otherMounts)
        m_otherMounts.insert(folderKey(mount));
    // A mount that is itself a root is taken back out, so it may be walked as a sub-folder of an
    // earlier root; beginRoot then finds it visited and skips it.
    for (const QString &root : m_input.roots)
        m_otherMounts.remove(folderKey(root));
    m_walking = true;
    return true;
}

void WholeDriveBuilder::beginRoot()
{
    // One-based for display: the second of three roots shows 2/3.
    const qsizetype d = m_root + 1;
    const QString &root = m_input.roots[m_root];
    if (m_hooks.status.bar)
        m_hooks.status.bar(d, m_input.roots.size());
    say(m_hooks.status.progress,
        u"Total Progress: "_s + QString::number(d) + u'/' + QString::number(m_input.roots.size()));
    say(m_hooks.status.analysing, u"Analyzing Drive: '"_s + root + u'\'');
    // A volume mounted inside one walked before has been walked with it.
    if (m_visited.contains(folderKey(root)))
        return;
    m_visited.insert(folderKey(root));
    visit(root);
}

void WholeDriveBuilder::visit(const QString &folder)
{
    // Listed once: its files and its sub-folders come from the same reading.
    const building::FolderListing listing = building::ListFolder(folder, m_state.FilePatterns);
    for (const QString &sub : mdlComputer::WithoutExcludedFolders(listing.folders, m_state.ExcludedFolders)) {
        const QString key = folderKey(sub);
        // Other mounts are never queued, so a root's walk does not cross into them.
        if (m_visited.contains(key) || m_otherMounts.contains(key))
            continue;
        // Marked when queued, not when listed, so a folder reached by two routes is queued once.
        m_visited.insert(key);
        m_queue.push_back(sub);
    }
    // Files join in walk order, the order in which step later builds them.
    m_documents += listing.files;
    // A folder read only in part still gives the files it listed; the failure is noted as a
    // skipped folder.
    if (!listing.failure.isEmpty())
        m_skipped.folder({ folder, listing.failure, listing.inPart });
    // Links to folders are never followed, only named as skipped unless excluded.
    for (const QString &link : mdlComputer::WithoutExcludedFolders(listing.folderLinks, m_state.ExcludedFolders))
        m_skipped.folder({ link, documentchecks::folderLinkReason() });
    m_state.ComputerRecordCounter = qint64(m_queue.size());
    say(m_hooks.status.found, u"Documents Found: "_s + QString::number(m_documents.size()));
}

Status WholeDriveBuilder::openIndexFiles()
{
    if (Status opened = m_staged.openRecords(); !opened)
        return opened;
    // Opened once the walk is over, so the bar's total is the final document count.
    if (m_hooks.status.bar)
        m_hooks.status.bar(0, m_documents.size());
    return Status::ok();
}

bool WholeDriveBuilder::step()
{
    if (m_outcome != WholeDriveOutcome::Running || !m_started)
        return false;
    if (stopRequested()) {
        stop();
        return false;
    }
    // While walking, each call does one folder, then the next root, then opens the files; it
    // returns true so the caller runs events between folders.
    if (m_walking) {
        if (!m_queue.empty()) {
            const QString folder = m_queue.front();
            m_queue.pop_front();
            visit(folder);
        } else if (m_root + 1 < m_input.roots.size()) {
            ++m_root;
            beginRoot();
        } else {
            m_walking = false;
            if (Status opened = openIndexFiles(); !opened) {
                fail(opened);
                return false;
            }
        }
        return true;
    }
    if (m_next >= m_documents.size())
        return false;
    const qint64 n = m_next + 1; // the walk's count, for the progress
    const QString &path = m_documents[m_next];
    say(m_hooks.status.analysing, analysingLabel(m_state.InterfaceText.value(143), path));
    say(m_hooks.status.progress,
        m_state.InterfaceText.value(142) + u": "_s + QString::number(n) + u'\\' + QString::number(m_documents.size()));
    // Only a write to the staged files fails here; a document that cannot be read is noted as
    // skipped and the build goes on.
    if (Status built = buildDocument(path); !built) {
        fail(built);
        return false;
    }
    // A stop asked while the document was built (its conversion gives up at
    // once) ends the build here, also at the last document: a stopped build
    // never finishes as if it were whole.
    if (stopRequested()) {
        stop();
        return false;
    }
    ++m_next;
    // False after the last document, which ends run's loop and leads to finish.
    return m_next < m_documents.size();
}

Status WholeDriveBuilder::buildDocument(const QString &path)
{
    // A word-processor document converts for seconds: the window's events run
    // meanwhile, and a stop gives the conversion up.
    const KeepWaiting keepWaiting = [this] {
        m_hooks.status.events();
        return !stopRequested();
    };
    // A document with a left-out reason is never read, and that reason keeps it out of the index.
    QString why = documentchecks::leftOutReason(path);
    QString noText;
    Result<QString> read = why.isEmpty() ? ReadDocumentText(path, DocumentKinds::Build, keepWaiting, &noText)
                                         : Result<QString>(QString());
    TakeFailedConversionAsNoText(read, path, DocumentKinds::Build, &noText);
    // The document is then neither stored nor numbered; step sees the stop and discards the build.
    if (stopRequested())
        return Status::ok(); // no review of a document the stop left unread
    // A read that failed leaves the document out with the read's own message as the reason.
    if (!read)
        why = read.status().message();
    if (!why.isEmpty()) {
        m_skipped.leaveOut(path, why);
        return Status::ok();
    }
    const QString &text = read.value();
    // A cut document is still indexed, from the text that was read.
    if (const QString cut = documentchecks::cutReason(path); !cut.isEmpty())
        m_skipped.cut(path, cut);
    const QList<building::WordCount> words = building::CountDriveWords(building::CleanDriveText(text), *m_blockList);
    // Every word is indexed here; read, but with no keyword to find it by, it
    // is as good as one without text.
    const bool keyword
        = std::any_of(words.cbegin(), words.cend(), [](const building::WordCount &w) { return w.word.size() >= 2; });
    if (noText.isEmpty() && !keyword)
        noText = noKeywordReason(text);
    if (!noText.isEmpty())
        m_skipped.withoutText(path, noText);
    // Numbered only when stored, so numbers run 1, 2, 3 with no gaps for left-out documents, while
    // m_next counts every document handled.
    const qint64 n = ++m_stored;
    PathRecord pathRecord;
    pathRecord.DocumentNumber = double(n);
    pathRecord.Path = path;
    if (Status written = m_staged.pathFile().appendRecord(pathRecord); !written)
        return written;
    if (m_hooks.status.bar)
        m_hooks.status.bar(m_next, m_documents.size());

    // The index grows in memory and is sorted and written only in finish.
    for (const building::WordCount &w : words)
        m_index.add(w.word, w.count, n);
    QString keywords;
    QString counts;
    // Each top word and count is followed by "|": words "tax" 5 and "fee" 3 give "tax|fee|" and
    // "5|3|".
    for (const building::WordCount &w : building::TopWords(words)) {
        keywords += w.word + u'|';
        counts += vb::CStr(w.count) + u'|';
    }
    m_state.CurrentDocKeywords = keywords;
    m_state.CurrentDocKeywordCounts = counts;
    // Each document's own dates, never those of the one before.
    m_state.CurrentDocDates
        = mdlStrings::FindDates(text, m_state.MonthNames.isEmpty() ? mainMdl::MonthNameText() : m_state.MonthNames);

    const DocumentInfoRecord info = review::reviewedRecord(
        m_state, m_hooks.review, { m_state.CreatePath, n, path, u"Document Info: "_s + path }, now());
    return m_staged.infoFile().appendRecord(info);
}

WholeDriveOutcome WholeDriveBuilder::finish()
{
    if (m_outcome != WholeDriveOutcome::Running || !m_started)
        return m_outcome;
    // Called early, it stops the build only when a stop was asked; otherwise it returns Running
    // and the caller can go on stepping.
    if (m_walking || m_next < m_documents.size()) {
        if (stopRequested())
            stop();
        return m_outcome;
    }
    if (!m_staged.recordsOpen())
        if (Status opened = openIndexFiles(); !opened) {
            fail(opened);
            return m_outcome;
        }
    Status status = m_skipped.nothingRead(m_stored);
    // The records are closed only when nothingRead gives Ok; the first failure fails the build and
    // discards the staged folder.
    if (status)
        status = m_staged.finishRecords();
    if (!status) {
        fail(status);
        return m_outcome;
    }
    say(m_hooks.status.analysing, u"Now Sorting..."_s);
    const double sortStarted = now();
    m_index.sort();
    say(m_hooks.status.caption, vb::LongTime(sortStarted) + u' ' + vb::LongTime(now()));
    say(m_hooks.status.analysing, u"Storing Database..."_s);
    // Starting at -1 makes the first report always shown; later ones show only when the rounded
    // percent changes, e.g. with total 1000, done 3 and done 4 both give 0 and show once.
    qint64 shownPercent = -1;
    status = m_index.write(m_staged.member(Member::Wrd), m_staged.member(Member::Dta), [&](qint64 done, qint64 total) {
        const qint64 percent = vb::CLng(100.0 * double(done) / double(total));
        if (percent == shownPercent)
            return;
        shownPercent = percent;
        say(m_hooks.status.progress, u"Total Progress: "_s + QString::number(percent) + u'%');
        if (m_hooks.status.events)
            m_hooks.status.events();
    });
    if (!status) {
        fail(status);
        return m_outcome;
    }
    const QString target = QDir(m_input.folder).filePath(m_name + u".dta"_s);
    // Only the index members go in; a failed install leaves the old database whole, and fail
    // discards the staged one.
    if (Status installed = m_staged.install(target, building::kIndexMembers); !installed) {
        fail(installed);
        return m_outcome;
    }
    m_state.CreatePath = target;
    m_outcome = WholeDriveOutcome::Built;
    QStringList closing;
    // The skipped report and a hidden folder that could not be removed share one message, shown
    // only when one of them is there.
    if (!m_skipped.isEmpty())
        closing.append(m_skipped.text());
    if (const Status &left = m_staged.leftBehind(); !left) {
        (void)programlog::AppendLogLine(left.message());
        closing.append(left.message());
    }
    if (!closing.isEmpty())
        ask({ closing.join(u"\r\n\r\n"_s), u"Computer Database"_s,
            m_skipped.isEmpty() ? u"Temporary Folder Left"_s : m_skipped.subheading(), {}, 4, 2, 0 });
    return m_outcome;
}

WholeDriveOutcome WholeDriveBuilder::run()
{
    // finish runs even when start refused, returning that outcome; events run between steps so the
    // window stays live.
    if (start())
        while (step())
            if (m_hooks.status.events)
                m_hooks.status.events();
    return finish();
}

void WholeDriveBuilder::stop()
{
    m_staged.discard(); // the old database, if any, was never touched
    // A hidden folder left by a stop is only logged, not shown to the user.
    if (const Status &left = m_staged.leftBehind(); !left)
        (void)programlog::AppendLogLine(left.message());
    m_outcome = WholeDriveOutcome::Stopped;
}

void WholeDriveBuilder::fail(Status status)
{
    m_failure = std::move(status);
    // Discarded before the message is built, so the message can name a hidden folder the discard
    // could not remove.
    m_staged.discard();
    QString said = m_failure.message();
    if (const Status &left = m_staged.leftBehind(); !left)
        said += u"\r\n\r\n"_s + left.message();
    ask({ said, u"Computer Database"_s, u"Database Creation Failed."_s, {}, 4, 3, 0 });
    m_outcome = WholeDriveOutcome::Failed;
}

} // namespace qiv
