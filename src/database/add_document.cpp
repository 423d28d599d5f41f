// One document appended to a database, its postings inserted into the posting chains by count.
#include "database/add_document.h"

#include "database/add_journal.h"
#include "database/add_journal_check.h"
#include "database/app_state.h"
#include "database/database_files.h"
#include "database/database_lock.h"
#include "database/document_info_record.h"
#include "database/document_analysis.h"
#include "database/document_checks.h"
#include "database/document_review.h"
#include "database/path_record.h"
#include "database/posting_chain.h"
#include "database/record_counters.h"
#include "database/topic_tree.h"
#include "database/word_finder.h"
#include "database/word_format.h"
#include "database/word_record.h"
#include "platform/vb.h"
#include "text_engine/date_finding.h"
#include "text_engine/list_strings.h"

#include <QHash>

namespace qiv::mainMdl {

namespace {

using dbfiles::Member;

struct ChainLink {
    qint64 record = 0;
    double count = 0;
};

QStringList pieces(const QString &list)
{
    QStringList items = vb::Split(list, u"|");
    if (!items.isEmpty())
        items.removeLast();
    return items;
}

// The postings of one keyword, linked into the index.
class PostingInserter {
public:
    PostingInserter(RecordFile &wrd, RecordFile &dta, qint64 document)
        : m_wrd(wrd)
        , m_dta(dta)
        , m_matcher(WordMatcher::Fold::Lower)
        , m_document(document)
    {
    }

    void addQuery(const QString &word) { m_queries.append(m_matcher.addQuery(queryForm(word))); }

    // Each keyword is placed as its chain is once the keywords before it are
    // in: a keyword met a second time (two words the field cuts alike) goes
    // after the first.
    Status insert(qsizetype i, const QString &word, double count)
    {
        const Result<Placement> placed = place(i, count);
        if (!placed)
            return placed.status();
        const Placement &placement = placed.value();
        if (placement.wordRecord == 0)
            return addWord(m_queries[i], word, count);

        PostingRecord posting;
        posting.WordNumber = double(placement.wordRecord);
        posting.Count = count;
        posting.DocumentNumber = double(m_document);
        const qint64 p = m_dta.firstFreeRecord();
        if (placement.after == 0) {
            // A new head (or a chain that no longer reaches a posting: the
            // word keeps its record and starts again from this posting).
            posting.NextPosting = double(placement.head);
            posting.IsLast = placement.head == 0 ? -1 : 0;
            if (Status s = m_dta.writeRecord(p, posting); !s)
                return s;
            WordRecord keyword = placement.keyword;
            keyword.FirstPosting = double(p);
            return m_wrd.writeRecord(placement.wordRecord, keyword);
        }
        const std::optional<PostingRecord> read = m_dta.tryRead<PostingRecord>(placement.after);
        if (!read)
            return unreadable(m_dta, placement.after);
        PostingRecord predecessor = *read;
        posting.IsLast = predecessor.isLast() ? -1 : 0;
        posting.NextPosting = predecessor.isLast() ? 0 : predecessor.NextPosting;
        if (Status s = m_dta.writeRecord(p, posting); !s)
            return s;
        predecessor.NextPosting = double(p);
        predecessor.IsLast = 0;
        return m_dta.writeRecord(placement.after, predecessor);
    }

private:
    // Where a keyword's new posting goes in its chain: after the word record
    // for a new head, or after the posting the new one follows.
    struct Placement {
        qint64 wordRecord = 0; // 0: a keyword the database lacks
        WordRecord keyword;
        qint64 head = 0; // the chain's first posting before this add; 0 when none is reached
        qint64 after = 0; // 0: the new posting becomes the head
    };

    Result<Placement> place(qsizetype i, double count)
    {
        if (!m_finder)
            m_finder.emplace(m_wrd, m_matcher);
        const int query = m_queries[i];
        Placement placement;
        placement.wordRecord = m_finder->find(query).record;
        // A keyword the failed read hid would be stored a second time.
        if (!m_wrd.readStatus())
            return m_wrd.readStatus();
        if (placement.wordRecord == 0)
            placement.wordRecord = m_newWords.value(query, 0);
        if (placement.wordRecord == 0)
            return placement;

        const std::optional<WordRecord> stored = m_wrd.tryRead<WordRecord>(placement.wordRecord);
        if (!stored)
            return unreadable(m_wrd, placement.wordRecord);
        placement.keyword = *stored;
        QList<ChainLink> chain;
        PostingChain walk(m_dta, placement.keyword.FirstPosting);
        while (walk.next())
            chain.append({ walk.recordNumber(), walk.posting().Count });
        if (Status read = walk.readStatus(); !read)
            return read;
        const qint64 at = chain.isEmpty()
            ? 0
            : mdlStrings::SortedInsertPosition(
                chain.size(), [&](qint64 k) { return chain[k].count; }, double(vb::CLng(count)));
        placement.head = chain.isEmpty() ? 0 : chain.front().record;
        placement.after = at <= 1 ? 0 : chain[at - 2].record;
        return placement;
    }

    static Status unreadable(const RecordFile &file, qint64 n)
    {
        return file.readStatus() ? Status::ioError(QStringLiteral("Cannot read record %1 of %2").arg(n).arg(file.path()))
                                 : file.readStatus();
    }

    static QString queryForm(const QString &word)
    {
        return keywordFieldForm(word);
    }

    Status addWord(int query, const QString &word, double count)
    {
        const qint64 w = m_wrd.firstFreeRecord();
        PostingRecord posting;
        posting.WordNumber = double(w);
        posting.Count = count;
        posting.DocumentNumber = double(m_document);
        posting.IsLast = -1;
        const qint64 p = m_dta.firstFreeRecord();
        if (Status s = m_dta.writeRecord(p, posting); !s)
            return s;
        WordRecord keyword;
        keyword.WordNumber = double(w);
        keyword.Word = word;
        keyword.FirstPosting = double(p);
        if (Status s = m_wrd.writeRecord(w, keyword); !s)
            return s;
        m_newWords.insert(query, w);
        return Status::ok();
    }

    RecordFile &m_wrd;
    RecordFile &m_dta;
    WordMatcher m_matcher;
    std::optional<WordFinder> m_finder;
    QList<int> m_queries;
    QHash<int, qint64> m_newWords; // keywords this add made, found after every older one
    qint64 m_document = 0;
};

// What the add writes besides the postings: the information record the
// review window gave and the keywords in index order.
struct Prepared {
    DocumentInfoRecord info;
    QList<KeywordEntry> entries;
};

Status addDocument(const QString &db, const QString &path, Prepared &prepared, AddJournal &journal);

// Asked before the database is locked, so that no other program waits while
// the review window waits for its answer.
Prepared prepare(const QString &db, const QString &path, bool buildTopics, AppState &state, DocumentReview *review,
    const DocumentAnalysis &document)
{
    const QStringList words = pieces(mdlStrings::GetListKeys(document.keywordList));
    state.CreatePath = db;
    state.CurrentDocKeywords = mdlStrings::GetListKeys(document.keywordList);
    state.CurrentDocKeywordCounts = mdlStrings::GetListValues(document.keywordList);
    state.CurrentDocDates
        = mdlStrings::FindDates(document.text, state.MonthNames.isEmpty() ? MonthNameText() : state.MonthNames);

    // The number it will most likely get, for the review window to show.
    const qint64 d = QFileInfo(dbfiles::memberPath(db, Member::Pth)).size() / path_format::kLength + 1;
    const double now = vb::Now();
    Prepared prepared;
    prepared.info = review::reviewedRecord(
        state, review, { db, d, path, QStringLiteral("Document Info: ") + path }, now, state.UseTodayDate ? now : 0);
    if (buildTopics && words.size() >= 7) {
        ScratchTree tree;
        topics::BuildTopicTree(tree, document.text, words);
        prepared.info.Topics = topics::AdderTopicsText(tree);
    }
    return prepared;
}

} // namespace

Status AddDocumentToDatabase(const QString &db, const QString &path, bool buildTopics, AppState &state,
    DocumentReview *review, const KeepWaiting &keepWaiting, QString *withoutText, AddFailure *failedOn)
{
    if (withoutText)
        withoutText->clear();
    // Everything about the document is asked before the database is locked,
    // so that a failure from the lock on is the database's.
    const auto failed = [failedOn](AddFailure side, Status status) {
        if (failedOn)
            *failedOn = side;
        return status;
    };
    if (!dbfiles::namesDatabase(db))
        return failed(AddFailure::Database, Status::invalidArgument(QStringLiteral("%1 names no database").arg(db)));
    // The builds' rule: a path the database cannot carry whole, or a file
    // that cannot be read, is refused, never stored cut or empty.
    if (const QString why = documentchecks::unstorableReason(path); !why.isEmpty())
        return failed(
            AddFailure::Document, Status::invalidArgument(QStringLiteral("Cannot add %1: %2").arg(path, why)));
    if (const QString why = documentchecks::unreadableReason(path); !why.isEmpty())
        return failed(AddFailure::Document, Status::ioError(QStringLiteral("Cannot add %1: %2").arg(path, why)));
    const DocumentAnalysis document = AnalyseDocument(path, DocumentKinds::Add, state.BlackListWords, keepWaiting);
    if (!document.readFailure.isEmpty())
        return failed(
            AddFailure::Document, Status::ioError(QStringLiteral("Cannot add %1: %2").arg(path, document.readFailure)));
    // The journal's checks take a journal that needs more keywords for no
    // add's; no document gives that many.
    QList<KeywordEntry> entries = KeywordEntries(document.keywordList);
    if (entries.size() > dbfiles::kMostKeywordsPerAdd)
        return failed(AddFailure::Document,
            Status::invalidArgument(
                QStringLiteral("Cannot add %1: it gives %2 keywords, more than one document can store")
                    .arg(path)
                    .arg(entries.size())));
    if (withoutText)
        *withoutText = document.noText;
    Prepared prepared = prepare(db, path, buildTopics, state, review, document);
    prepared.entries = std::move(entries);
    // No other program reads or writes the database while it changes.
    const dbfiles::WriterLock writer(db);
    if (!writer)
        return failed(AddFailure::Database, writer.status());
    // What a dead writer left is settled before this add journals the
    // members: a journal belongs to the members it was written for.
    if (Status settled = dbfiles::settleDatabase(db); !settled)
        return failed(AddFailure::Database, settled);
    // Every change is journalled first: an add that fails is taken back
    // here, one that is killed at the next open, so the database is always
    // as it was before the add or as it is after it.
    AddJournal journal(db);
    Status added = addDocument(db, path, prepared, journal);
    if (added)
        added = journal.commit();
    if (added)
        return added;
    if (Status undone = journal.undo(); !undone)
        return failed(
            AddFailure::Database, Status::ioError(added.message() + QStringLiteral("\r\n") + undone.message()));
    return failed(AddFailure::Database, added);
}

namespace {

Status addDocument(const QString &db, const QString &path, Prepared &prepared, AddJournal &journal)
{
    // Every member the add writes is opened first, where it is (never
    // through a link), so a refusal changes nothing.
    RecordFile pth = dbfiles::recordFile(db, Member::Pth);
    RecordFile wrd = dbfiles::recordFile(db, Member::Wrd);
    RecordFile dta = dbfiles::recordFile(db, Member::Dta);
    RecordFile dnf = dbfiles::recordFile(db, Member::Dnf);
    for (RecordFile *file : { &pth, &wrd, &dta, &dnf })
        if (Status opened = file->open(RecordFile::Access::ReadWrite); !opened)
            return opened;
    if (Status begun = journal.begin(); !begun)
        return begun;
    // The whole add is worked out in memory first, so that its journal names
    // every record it writes before any is written.
    for (RecordFile *file : { &pth, &wrd, &dta, &dnf })
        file->holdWrites();
    const qint64 d = pth.firstFreeRecord();
    PathRecord pathRecord;
    pathRecord.DocumentNumber = double(d);
    pathRecord.Path = path;
    if (Status s = pth.writeRecord(d, pathRecord); !s)
        return s;
    // The number the review window was shown is the one written, unless
    // another add came between.
    prepared.info.DocumentNumber = double(d);
    if (Status s = dnf.writeRecord(d, prepared.info); !s)
        return s;
    PostingInserter inserter(wrd, dta, d);
    for (const KeywordEntry &entry : prepared.entries)
        inserter.addQuery(entry.word);
    for (qsizetype i = 0; i < prepared.entries.size(); ++i)
        if (Status s = inserter.insert(i, prepared.entries[i].word, prepared.entries[i].count); !s)
            return s;
    static_assert(std::size_t(Member::Dta) == 0 && std::size_t(Member::Wrd) == 1 && std::size_t(Member::Pth) == 2
        && std::size_t(Member::Dnf) == 3);
    return journal.write({ &dta, &wrd, &pth, &dnf });
}

} // namespace

} // namespace qiv::mainMdl
