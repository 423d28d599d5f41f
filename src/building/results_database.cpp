// The results-database build: copied information records, topics, the index, the categories, then into place.
#include "building/build_progress.h"
#include "building/results_database.h"

#include "building/database_name.h"
#include "building/word_index_writer.h"
#include "database/app_state.h"
#include "database/database_info.h"
#include "database/document_analysis.h"
#include "database/document_kind.h"
#include "database/document_text.h"
#include "database/member_files.h"
#include "database/member_identity.h"
#include "database/path_record.h"
#include "database/record_appender.h"
#include "database/scratch_tree.h"
#include "database/topic_tree.h"
#include "platform/vb.h"
#include "shell/program_log.h"
#include "text_engine/list_strings.h"
#include "text_engine/string_helpers.h"

#include <QDir>
#include <QFileInfo>

namespace qiv {

using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// Document n's record built from its record in the loaded database: the
// date, classification, keywords, counts and dates kept; no source and no
// category (the category phase gives it one).
DocumentInfoRecord copiedRecord(qint64 n, const DocumentInfoRecord &source)
{
    DocumentInfoRecord record;
    record.DocumentNumber = double(n);
    record.DocumentDate = source.DocumentDate;
    record.Classification = source.Classification;
    record.Keywords = source.Keywords;
    record.KeywordCounts = source.KeywordCounts;
    record.Dates = source.Dates;
    return record;
}

// The counts the copied keywords are indexed with. A document reviewed with
// Skip keeps its keywords but no counts; each of its keywords then counts
// once, so the new database still finds the document by them.
QString indexedCounts(const QString &keywords, const QString &storedCounts)
{
    const QString counts = vb::Trim(QString(storedCounts).remove(QChar(0)));
    if (!counts.isEmpty())
        return counts;
    return QStringLiteral("1|").repeated(keywords.count(u'|'));
}

} // namespace

ResultsDatabaseBuilder::ResultsDatabaseBuilder(AppState &state, ResultsDatabaseInput input, ResultsDatabaseHooks hooks)
    : m_state(state)
    , m_input(std::move(input))
    , m_hooks(std::move(hooks))
    , m_name(vb::Trim(m_input.name))
{
}

ResultsDatabaseBuilder::~ResultsDatabaseBuilder() = default;

int ResultsDatabaseBuilder::ask(const BuildMessage &message) const
{
    return m_hooks.showMessage ? m_hooks.showMessage(message) : 4;
}

bool ResultsDatabaseBuilder::start()
{
    if (m_started)
        return m_outcome == ResultsDatabaseOutcome::Running;
    m_started = true;
    m_state.ResultsDatabaseStop = false;
    if (!building::isPlainDatabaseName(m_name)) {
        ask({ u"Please give the database a plain name: no \"/\", \"\\\" or control characters, and not \".\" or "
              u"\"..\"."_s,
            u"Results Database"_s, u"Database Name"_s, {}, 4, 3, 0 });
        m_outcome = ResultsDatabaseOutcome::InvalidName;
        return false;
    }
    if (m_input.documents.isEmpty()) {
        ask({ u"There are no documents in the results list. "_s, u"Document Error"_s, u"No Files"_s, {}, 4, 3, 1 });
        m_outcome = ResultsDatabaseOutcome::NoDocuments;
        return false;
    }
    const QString target = QDir(m_input.folder).filePath(m_name + u".dta"_s);
    if (!m_state.LoadedDatabasePath.isEmpty()
        && QFileInfo(mdlStrings::ChangeExtension(m_state.LoadedDatabasePath, u"dta"_s)).absoluteFilePath()
            == QFileInfo(target).absoluteFilePath()) {
        ask({ u"Database in-use, can't overwrite. Please close database first."_s, u"Results Database"_s,
            u"Database In-Use"_s, {}, 4, 2, 0 });
        m_outcome = ResultsDatabaseOutcome::InUse;
        return false;
    }
    const Result<dbfiles::FileIdentity> folder = dbfiles::lookAt(m_input.folder);
    if (!folder) {
        fail(folder.status());
        return false;
    }
    if (folder.value().exists()
        && ask({ u"Database already exists, Overwrite?"_s, u"Recover Database"_s, u"Database Already Exists"_s, {}, 6,
               2, 0 })
            != 3) {
        m_outcome = ResultsDatabaseOutcome::Declined;
        return false;
    }
    if (Status listed = stillListed(); !listed) {
        fail(listed);
        return false;
    }
    if (Status staged = m_staged.create(m_input.folder, m_name); !staged) {
        fail(staged);
        return false;
    }
    m_state.CreatePath = m_staged.member(Member::Dta);
    if (Status opened = m_staged.openRecords(); !opened) {
        fail(opened);
        return false;
    }
    m_words.clear();
    return true;
}

bool ResultsDatabaseBuilder::step()
{
    if (m_outcome != ResultsDatabaseOutcome::Running || !m_started || m_next >= m_input.documents.size())
        return false;
    const qint64 n = m_next + 1;
    const ResultsDocument &document = m_input.documents[m_next];
    if (m_hooks.status)
        m_hooks.status(analysingLabel(m_state.InterfaceText.value(143), document.path));
    if (m_hooks.caption)
        m_hooks.caption(m_state.InterfaceText.value(142) + u": "_s + QString::number(n) + u'\\'
            + QString::number(m_input.documents.size()));
    if (m_state.ResultsDatabaseStop) {
        stop();
        return false;
    }
    if (Status built = buildDocument(n, document); !built) {
        fail(built);
        return false;
    }
    // A stop asked while the document was built (its conversion gives up at
    // once) ends the build here, also at the last document: a stopped build
    // never finishes as if it were whole.
    if (m_state.ResultsDatabaseStop) {
        stop();
        return false;
    }
    ++m_next;
    return m_next < m_input.documents.size();
}

Status ResultsDatabaseBuilder::buildDocument(qint64 n, const ResultsDocument &document)
{
    PathRecord pathRecord;
    pathRecord.DocumentNumber = double(n);
    pathRecord.Path = document.path;
    if (Status written = m_staged.pathFile().appendRecord(pathRecord); !written)
        return written;
    m_hooks.progress.report(BuildBar::Database, n - 1, m_input.documents.size() - 1, {});

    Status read;
    const DocumentInfoRecord source = DatabaseInfo::ReadDocumentInfo(m_input.sourceDb, document.documentNumber, &read)
                                          .value_or(DocumentInfoRecord {});
    // A record that could not be read is never copied as an empty one.
    if (!read)
        return read;
    DocumentInfoRecord info = copiedRecord(n, source);
    const QString keywords = vb::Trim(info.Keywords);
    const QString list
        = mdlStrings::ListToRecords(keywords, indexedCounts(keywords, info.KeywordCounts)).value_or(QString());
    // Five stored keywords are enough for topics here (five roots, no children).
    if (vb::Split(list, u"|").size() > 6) {
        m_hooks.progress.events();
        ScratchTree tree;
        QStringList keys = vb::Split(mdlStrings::GetListKeys(list), u"|");
        keys.removeAll(QString());
        // A word-processor document converts for seconds: the window's events
        // run meanwhile, and a stop gives the conversion up. A web address is
        // no file here: its page is not fetched for topics.
        const Result<QString> text = mainMdl::IsWebAddress(document.path)
            ? Result<QString>(QString())
            : ReadDocumentText(document.path, DocumentKinds::Results, [this] {
                  m_hooks.progress.events();
                  return !m_state.ResultsDatabaseStop;
              });
        // A document that cannot be read goes in without topics, and is named.
        if (!text && text.status().code() != Status::Code::Cancelled)
            m_unread.append(mainMdl::UnreadDocumentLine(document.path, text.status()));
        topics::BuildTopicTree(tree, text.valueOr(QString()), keys);
        if (!tree.isEmpty())
            info.Topics = topics::BuilderTopicsText(tree);
    }
    if (Status written = m_staged.infoFile().appendRecord(info); !written)
        return written;
    for (const KeywordEntry &entry : KeywordEntries(list))
        m_words.add(entry.word, entry.count, n);
    return Status::ok();
}

ResultsDatabaseOutcome ResultsDatabaseBuilder::finish()
{
    if (m_outcome != ResultsDatabaseOutcome::Running || !m_started)
        return m_outcome;
    if (m_next < m_input.documents.size()) {
        if (m_state.ResultsDatabaseStop)
            stop();
        return m_outcome;
    }
    // Every information record was read by a row's number: a rebuild since
    // the first check may have given some of them other documents'.
    Status status = stillListed();
    if (status)
        status = m_staged.finishRecords();
    if (status)
        status = building::writeWordIndex(m_words, m_staged.member(Member::Wrd), m_staged.member(Member::Dta));
    if (!status) {
        fail(status);
        return m_outcome;
    }
    const QString built = m_staged.member(Member::Dta);
    CategoriseControl control;
    control.stopRequested = [this] { return m_state.ResultsDatabaseStop; };
    control.status = m_hooks.status;
    const Status categorised = mdlCategorise::Categorise(built, m_state, m_hooks.lookups, m_hooks.progress, control);
    if (categorised.code() == Status::Code::Cancelled) {
        stop();
        return m_outcome;
    }
    if (!categorised) {
        fail(categorised);
        return m_outcome;
    }
    const QString target = QDir(m_input.folder).filePath(m_name + u".dta"_s);
    if (Status installed = m_staged.install(target, building::kCategorisedMembers); !installed) {
        fail(installed);
        return m_outcome;
    }
    m_state.CreatePath = target;
    m_outcome = ResultsDatabaseOutcome::Built;
    if (const Status &left = m_staged.leftBehind(); !left) {
        (void)programlog::AppendLogLine(left.message());
        ask({ left.message(), u"Results Database"_s, u"Temporary Folder Left"_s, {}, 4, 2, 0 });
    }
    return m_outcome;
}

ResultsDatabaseOutcome ResultsDatabaseBuilder::run()
{
    if (start())
        while (step())
            m_hooks.progress.events();
    return finish();
}

void ResultsDatabaseBuilder::stop()
{
    m_staged.discard(); // the old database, if any, was never touched
    if (const Status &left = m_staged.leftBehind(); !left)
        (void)programlog::AppendLogLine(left.message());
    m_state.ResultsDatabaseStop = false;
    m_outcome = ResultsDatabaseOutcome::Stopped;
}

Status ResultsDatabaseBuilder::stillListed() const
{
    const Result<DatabaseIdentity> now = DatabaseIdentity::of(m_input.sourceDb);
    if (!now)
        return now.status();
    if (!m_input.listed.matches(now.value()))
        return Status::stale(u"The database %1 has changed since these documents were listed. Please search again."_s
                                 .arg(m_input.sourceDb));
    return Status::ok();
}

void ResultsDatabaseBuilder::fail(Status status)
{
    m_failure = std::move(status);
    m_staged.discard();
    QString said = m_failure.message();
    if (const Status &left = m_staged.leftBehind(); !left)
        said += u"\r\n\r\n"_s + left.message();
    ask({ said, u"Results Database"_s, u"Database Creation Failed."_s, {}, 4, 3, 0 });
    m_outcome = ResultsDatabaseOutcome::Failed;
}

} // namespace qiv
