// The wizard's build: refusals, the document pipeline, the index files, the stop path and the report.
#include "building/database_builder.h"

#include "building/database_name.h"
#include "database/document_checks.h"
#include "building/word_index_writer.h"
#include "database/app_state.h"
#include "database/document_review.h"
#include "database/database_lock.h"
#include "database/database_size.h"
#include "database/member_files.h"
#include "database/path_record.h"
#include "database/record_appender.h"
#include "shell/program_log.h"
#include "platform/folder_entries.h"
#include "platform/system_error.h"
#include "platform/vb.h"
#include "text_engine/list_strings.h"
#include "text_engine/string_helpers.h"

#include <QDir>

#include <cerrno>

namespace qiv {

namespace {

using dbfiles::Member;

// The error number the log gives a file that could not be written.
constexpr int kFileAccessError = 75;

QString memberOf(const QString &base, Member member)
{
    return base + u'.' + dbfiles::canonicalExtension(member);
}

} // namespace

DatabaseBuilder::DatabaseBuilder(AppState &state, BuildInput input, BuildHooks hooks)
    : m_state(state)
    , m_input(std::move(input))
    , m_hooks(std::move(hooks))
    , m_name(vb::Trim(m_input.name))
    , m_skipped([this](const QString &event) { log(event); })
{
}

DatabaseBuilder::~DatabaseBuilder() = default;

int DatabaseBuilder::ask(const BuildMessage &message) const
{
    return m_hooks.showMessage ? m_hooks.showMessage(message) : 4;
}

void DatabaseBuilder::log(const QString &event) const
{
    if (m_hooks.appendLog) {
        m_hooks.appendLog(event);
        return;
    }
    (void)programlog::AppendLogLine(event);
}

double DatabaseBuilder::now() const
{
    return m_hooks.now ? m_hooks.now() : vb::Now();
}

void DatabaseBuilder::requestStop()
{
    m_state.CreateStop = true;
}

bool DatabaseBuilder::start()
{
    if (m_started)
        return m_outcome == BuildOutcome::Running;
    m_started = true;
    m_report.started = now();

    const QString loaded = vb::LCase(vb::Trim(
        mdlStrings::GetFileName(mdlStrings::ChangeExtension(m_state.LoadedDatabasePath, QStringLiteral("dta")))));
    if (!m_state.LoadedDatabasePath.isEmpty() && loaded == vb::LCase(m_name) + QStringLiteral(".dta")) {
        m_hooks.progress.step(1);
        ask({ QStringLiteral("Database in-use, can't overwrite. Please close database first."),
            QStringLiteral("Create Database"), QStringLiteral("Database In-Use"), {}, 4, 2, 0 });
        m_outcome = BuildOutcome::InUse;
        return false;
    }
    m_state.CreateStop = false;

    if (m_input.documents.isEmpty()) {
        // A folder that could not be read is why it gave nothing: the user
        // learns which and why, as every build names what it left out.
        for (const building::Skipped &folder : m_input.unreadFolders)
            m_skipped.folder(folder);
        m_report.foldersLeftOut = m_skipped.foldersLeftOut();
        m_report.foldersInPart = m_skipped.foldersInPart();
        QString text = QStringLiteral("There are no documents in the folder. ");
        if (!m_skipped.isEmpty())
            text += QStringLiteral("\r\n\r\n") + m_skipped.text();
        ask({ text, QStringLiteral("Document Error"), QStringLiteral("No Files"), {}, 4, 3, 1 });
        m_hooks.progress.step(2);
        m_outcome = BuildOutcome::NoDocuments;
        return false;
    }
    if (m_name.isEmpty()) {
        m_outcome = BuildOutcome::Declined;
        return false;
    }
    if (!building::isPlainDatabaseName(m_name)) {
        ask({ QStringLiteral("Please give the database a plain name: no \"/\", \"\\\" or control characters, and not "
                             "\".\" or \"..\"."),
            QStringLiteral("Create Database"), QStringLiteral("Database Name"), {}, 4, 3, 0 });
        m_outcome = BuildOutcome::InvalidName;
        return false;
    }

    // The lock file a database keeps in its folder is no database. A folder
    // that cannot be listed may hold one: it is never taken for empty, which
    // would replace what it holds without asking.
    const folderentries::Listing listing = folderentries::list(m_input.folder);
    if (listing.error != 0 && listing.error != ENOENT) {
        fail(Status::ioError(QStringLiteral("Cannot list the folder %1: %2")
                                 .arg(m_input.folder, systemErrorText(listing.error))));
        return false;
    }
    QStringList held;
    for (const folderentries::Entry &entry : listing.entries)
        if (!entry.folder && !dbfiles::isLockFileName(entry.name))
            held.append(entry.name);
    if (!held.isEmpty()
        && ask({ QStringLiteral("Database already exist, overwrite?"), QStringLiteral("Create Database"),
               QStringLiteral("Database Already Exists"), {}, 7, 2, 0 })
            != 3) {
        m_outcome = BuildOutcome::Declined;
        return false;
    }

    if (Status staged = m_staged.create(m_input.folder, m_name); !staged) {
        fail(staged);
        return false;
    }
    m_state.UseTodayDate = false;
    m_state.CreatePath = m_staged.member(Member::Wrd);
    if (Status opened = m_staged.openRecords(); !opened) {
        fail(opened);
        return false;
    }
    m_words.clear();
    for (const building::Skipped &folder : m_input.unreadFolders)
        m_skipped.folder(folder);
    m_prefetch = std::make_unique<DocumentPrefetch>(m_input.documents, m_state.BlackListWords,
        m_state.MonthNames.isEmpty() ? mainMdl::MonthNameText() : m_state.MonthNames);
    m_hooks.progress.report(BuildBar::Database, 0, m_input.documents.size() - 1, {});
    return true;
}

bool DatabaseBuilder::step()
{
    if (m_outcome != BuildOutcome::Running || !m_started || m_next >= m_input.documents.size())
        return false;
    if (stopAsked()) {
        stopPath();
        return false;
    }
    if (Status built = buildDocument(m_input.documents[m_next]); !built) {
        fail(built);
        return false;
    }
    // A stop asked while the document was built (its conversion gives up at
    // once) ends the build here, also at the last document: a stopped build
    // never finishes as if it were whole.
    if (stopAsked()) {
        stopPath();
        return false;
    }
    ++m_next;
    return m_next < m_input.documents.size();
}

Status DatabaseBuilder::buildDocument(const QString &path)
{
    // Every document is taken from the prefetch in list order, also one that is left out.
    // A word-processor document converts here, for seconds: the window's
    // events run meanwhile, and a stop gives the conversion up.
    const PreparedDocument document = m_prefetch->take(m_next, [this] {
        m_hooks.progress.events();
        return !stopAsked();
    });
    if (stopAsked())
        return Status::ok(); // no review of a document the stop left unread
    const qint64 total = m_input.documents.size();
    if (!document.leftOut.isEmpty()) {
        m_skipped.leaveOut(path, document.leftOut);
        return Status::ok();
    }
    if (const QString why = documentchecks::cutReason(path); !why.isEmpty())
        m_skipped.cut(path, why);
    if (!document.document.noText.isEmpty())
        m_skipped.withoutText(path, document.document.noText);
    const qint64 n = ++m_stored;
    PathRecord pathRecord;
    pathRecord.DocumentNumber = double(n);
    pathRecord.Path = path;
    if (Status written = m_staged.pathFile().appendRecord(pathRecord); !written)
        return written;
    m_hooks.progress.report(BuildBar::Database, m_next, total - 1,
        percentLabel(double(m_next + 1), double(total), m_state.InterfaceText.value(291)));

    m_state.CurrentDocDates = document.dates;
    m_state.CurrentDocKeywords = document.keywords;
    m_state.CurrentDocKeywordCounts = document.counts;

    // The information record of document n is record n, whatever the answer.
    DocumentInfoRecord info = review::reviewedRecord(
        m_state, m_hooks.review, { m_state.CreatePath, n, path, QStringLiteral("Document Info: ") + path }, now());
    if (!document.topics.isEmpty())
        info.Topics = document.topics;
    if (Status written = m_staged.infoFile().appendRecord(info); !written)
        return written;

    for (const KeywordEntry &entry : document.entries)
        m_words.add(entry.word, entry.count, n);
    return Status::ok();
}

BuildOutcome DatabaseBuilder::finish()
{
    if (m_outcome != BuildOutcome::Running || !m_started)
        return m_outcome;
    if (m_next < m_input.documents.size()) {
        // Documents are left: only a stop ends the build early.
        if (stopAsked())
            stopPath();
        return m_outcome;
    }
    m_prefetch.reset();
    Status status = m_skipped.nothingRead(m_stored);
    if (status)
        status = m_staged.finishRecords();
    if (status)
        status = building::writeWordIndex(m_words, m_staged.member(Member::Wrd), m_staged.member(Member::Dta));
    if (!status) {
        fail(status);
        return m_outcome;
    }
    m_hooks.progress.step(4);
    const QString builtDta = m_staged.member(Member::Dta);
    if (Status categorised = mdlCategorise::Categorise(builtDta, m_state, m_hooks.lookups, m_hooks.progress);
        !categorised) {
        fail(categorised);
        return m_outcome;
    }
    const QString targetBase = QDir(m_input.folder).filePath(m_name);
    if (Status installed = m_staged.install(memberOf(targetBase, Member::Dta), building::kCategorisedMembers); !installed) {
        fail(installed);
        return m_outcome;
    }
    m_state.CreatePath = memberOf(targetBase, Member::Wrd);
    m_outcome = BuildOutcome::Built;
    fillReport();
    m_hooks.progress.step(6);
    QStringList closing;
    if (!m_skipped.isEmpty())
        closing.append(m_skipped.text());
    // What the build could not do of its own once the database was in place.
    QStringList own;
    if (const Status &left = m_staged.leftBehind(); !left)
        own.append(left.message());
    if (!m_report.sizeUnknown.isEmpty())
        own.append(m_report.sizeUnknown);
    for (const QString &line : own)
        log(line);
    closing += own;
    if (!closing.isEmpty())
        ask({ closing.join(QStringLiteral("\r\n\r\n")), QStringLiteral("Create Database"),
            !m_skipped.isEmpty()      ? m_skipped.subheading()
                : !m_staged.leftBehind() ? QStringLiteral("Temporary Folder Left")
                                         : QStringLiteral("Database Size Unknown"),
            {}, 4, 2, 0 });
    return m_outcome;
}

BuildOutcome DatabaseBuilder::run()
{
    if (start()) {
        m_hooks.progress.events();
        while (step())
            m_hooks.progress.events();
    }
    return finish();
}

void DatabaseBuilder::fillReport()
{
    m_report.name = m_name;
    m_report.path = m_state.CreatePath;
    m_report.finished = now();
    m_report.fileEntries = m_input.fileEntries;
    m_report.folderEntries = m_input.folderEntries;
    m_report.documents = m_stored;
    m_report.keywords = m_words.size();
    m_report.postings = m_words.postingCount();
    const QString dta = mdlStrings::ChangeExtension(m_state.CreatePath, QStringLiteral("dta"));
    m_report.sizeBytes = 0;
    if (const Result<QList<qint64>> sizes = dbfiles::memberSizes(dta); !sizes) {
        m_report.sizeBytes = -1;
        m_report.sizeUnknown = sizes.status().message();
    } else {
        for (qint64 size : sizes.value())
            m_report.sizeBytes += size;
    }
    m_report.sizeText = m_report.sizeBytes < 0
        ? QStringLiteral("Unknown")
        : vb::FormatThousands(double(m_report.sizeBytes) / 1000) + QStringLiteral(" KB");
    m_report.leftOut = m_skipped.leftOut();
    m_report.cut = m_skipped.cutDocuments();
    m_report.withoutText = m_skipped.withoutTextDocuments();
    m_report.foldersLeftOut = m_skipped.foldersLeftOut();
    m_report.foldersInPart = m_skipped.foldersInPart();
}

bool DatabaseBuilder::stopAsked() const
{
    return m_state.CreateStop || (m_hooks.windowClosed && m_hooks.windowClosed());
}

void DatabaseBuilder::stopPath()
{
    BuildMessage notice { m_state.InterfaceText.value(178), QStringLiteral("Create Datbase"),
        QStringLiteral("Database Creation Stopped."), QStringLiteral("Create Stopped"), 4, 3, 0 };
    ask(notice);
    m_prefetch.reset();
    m_staged.discard(); // the old database, if any, was never touched
    if (const Status &left = m_staged.leftBehind(); !left)
        log(left.message());
    log(QStringLiteral("Create Operation Stopped."));
    m_state.UseTodayDate = true;
    m_outcome = BuildOutcome::Stopped;
}

void DatabaseBuilder::fail(Status status)
{
    m_failure = std::move(status);
    m_prefetch.reset();
    m_staged.discard();
    QString said = m_failure.message();
    if (const Status &left = m_staged.leftBehind(); !left)
        said += QStringLiteral("\r\n\r\n") + left.message();
    ask({ said, QStringLiteral("Create Database"), QStringLiteral("Database Creation Failed."), {}, 4, 3, 0 });
    log(QStringLiteral("Error Number: ") + QString::number(kFileAccessError) + QStringLiteral(", Desc.: ") + said);
    m_state.UseTodayDate = true;
    m_outcome = BuildOutcome::Failed;
}

} // namespace qiv
