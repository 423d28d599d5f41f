// Writing small test databases with the record layer, and hand-written bytes.
#include "support/test_database.h"

#include "database/category_record.h"
#include "database/category_tree_file.h"
#include "database/database_files.h"
#include "database/database_stamp.h"
#include "database/document_info_record.h"
#include "database/path_record.h"
#include "database/posting_record.h"
#include "database/record_appender.h"
#include "database/source_record.h"
#include "database/word_record.h"
#include "platform/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <stdexcept>

namespace qiv::test {
namespace {

using dbfiles::Member;

// One posting gathered for a word before the records are laid out: the 1-based number of the
// document and the keyword's count there.
struct Posting {
    qint64 document;
    double count;
};

// Starts the member file empty and appends every record. A failed open or finish throws; the
// result of each appendRecord is not checked.
template <class Record> void writeAll(const QString &dta, Member member, const QList<Record> &records)
{
    RecordAppender out(dbfiles::memberPath(dta, member), dbfiles::recordLength(member));
    if (!out.open(RecordAppender::Start::Truncate).isOk())
        throw std::runtime_error("cannot write a test database");
    for (const Record &r : records)
        (void)out.appendRecord(r);
    if (!out.finish().isOk())
        throw std::runtime_error("cannot write a test database");
}

} // namespace

QString writeDatabase(const QString &folder, const QString &name, const TestDatabase &database)
{
    const QString dir = folder + u'/' + name;
    QDir().mkpath(dir);
    // The .dta path is folder/name/name.dta; folder "/t" and name "db" give "/t/db/db.dta".
    const QString dta = dir + u'/' + name + QStringLiteral(".dta");
    // Every member file and the stamp are removed first, so a member not written this time (the
    // .DNF when writeInfo is false, .DTG with no categories) cannot survive from an earlier call
    // into the same folder.
    for (Member m : dbfiles::kAllMembers)
        QFile::remove(dbfiles::memberPath(dta, m));
    QFile::remove(dbfiles::stampPath(dta));

    QStringList words;
    QHash<QString, qsizetype> wordIndex;
    QList<QList<Posting>> postings;
    QList<PathRecord> paths;
    QList<DocumentInfoRecord> infos;
    for (qsizetype d = 0; d < database.documents.size(); ++d) {
        const TestDocument &doc = database.documents[d];
        // Documents are numbered from 1 in list order, and that number is used in the path, info
        // and posting records alike.
        const qint64 number = d + 1;
        paths.append({ double(number), doc.path });
        DocumentInfoRecord info;
        info.DocumentNumber = double(number);
        info.SourceId = doc.sourceId;
        info.DocumentDate = doc.date;
        info.Classification = doc.classification;
        info.CategoryId = doc.categoryId;
        info.Keywords.clear();
        info.KeywordCounts.clear();
        for (const TestKeyword &k : doc.keywords) {
            // wordIndex maps a word's text to its 0-based place in words and postings; a new word
            // is appended to both at once, so the two lists stay parallel.
            auto it = wordIndex.constFind(k.word);
            if (it == wordIndex.constEnd()) {
                it = wordIndex.insert(k.word, words.size());
                words.append(k.word);
                postings.append(QList<Posting>());
            }
            postings[*it].append(Posting { number, k.count });
            // Both fields are lists ending in '|': keywords {"a", 2} and {"b", 1} give Keywords
            // "a|b|", and KeywordCounts holds the CStr text of each count, each followed by '|'.
            info.Keywords += k.word + u'|';
            info.KeywordCounts += vb::CStr(k.count) + u'|';
        }
        info.Dates = doc.dates;
        // A null topics string leaves the record's own Topics value untouched.
        if (!doc.topics.isNull())
            info.Topics = doc.topics;
        infos.append(info);
    }

    QList<WordRecord> wordRecords;
    QList<PostingRecord> postingRecords;
    for (qsizetype w = 0; w < words.size(); ++w) {
        QList<Posting> run = postings[w];
        // Highest count first; the stable sort keeps equal counts in document order, because the
        // run was gathered in that order.
        std::stable_sort(run.begin(), run.end(), [](const Posting &a, const Posting &b) { return a.count > b.count; });
        // The word's first posting is the next record number, counted from 1: a first word with
        // two postings takes records 1 and 2, so the second word starts at 3.
        const double first = double(postingRecords.size() + 1);
        wordRecords.append({ double(w + 1), words[w], first });
        for (qsizetype i = 0; i < run.size(); ++i) {
            const bool last = i + 1 == run.size();
            // The current posting becomes record size() + 1, so the next one is size() + 2. A run
            // starting at record 4 with three postings gets next values 5, 6 and 0, and flags 0, 0
            // and -1.
            const double next = last ? 0 : double(postingRecords.size() + 2);
            postingRecords.append(
                { double(w + 1), run[i].count, double(run[i].document), next, qint16(last ? -1 : 0) });
        }
    }

    // Every member is written before the stamp and the tree, so the stamp describes all of them.
    writeAll(dta, Member::Pth, paths);
    writeAll(dta, Member::Wrd, wordRecords);
    writeAll(dta, Member::Dta, postingRecords);
    if (database.writeInfo)
        writeAll(dta, Member::Dnf, infos);
    if (!database.categories.isEmpty()) {
        QList<CategoryRecord> records;
        // Categories, like sources below, take ids 1, 2, ... by their place in the list.
        for (qsizetype i = 0; i < database.categories.size(); ++i)
            records.append({ double(i + 1), database.categories[i] });
        writeAll(dta, Member::Dtg, records);
    }
    if (!database.sources.isEmpty()) {
        QList<SourceRecord> records;
        for (qsizetype i = 0; i < database.sources.size(); ++i) {
            SourceRecord r;
            r.SourceId = double(i + 1);
            r.Name = database.sources[i];
            r.Classification = QStringLiteral("1");
            records.append(r);
        }
        writeAll(dta, Member::Rcs, records);
    }
    // As an install leaves it: a new stamp that names the members beside it,
    // before the tree is written, as a writer of the tree finds it.
    if (database.stamped)
        stampAsItIs(dta);
    // The tree file is written only when there are lines; a failure throws like any other write.
    if (!database.treeLines.isEmpty() && !category_tree::writeLines(dta, database.treeLines).isOk())
        throw std::runtime_error("cannot write a test database");
    return dta;
}

void stampAsStaged(const QString &dtaPath)
{
    // Both stamp functions start from freshStamp and differ only in the print they give it; a
    // failed write throws.
    dbfiles::StampFile stamp = dbfiles::freshStamp();
    stamp.print = dbfiles::StampPrint::growing();
    if (!dbfiles::writeStamp(dtaPath, stamp).isOk())
        throw std::runtime_error("cannot write a stamp");
}

void stampAsItIs(const QString &dtaPath)
{
    dbfiles::StampFile stamp = dbfiles::freshStamp();
    stamp.print = dbfiles::StampPrint {};
    if (!dbfiles::writeStamp(dtaPath, stamp).isOk())
        throw std::runtime_error("cannot write a stamp");
}

QByteArray memberBytes(const QString &dtaPath, dbfiles::Member member)
{
    QFile file(dbfiles::memberPath(dtaPath, member));
    // A missing or unreadable member gives an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void setMemberBytes(const QString &dtaPath, dbfiles::Member member, const QByteArray &bytes)
{
    // Whether a stamp exists is checked before writing, so only a database that already had one is
    // stamped again.
    const bool stamped = QFileInfo::exists(dbfiles::stampPath(dtaPath));
    {
        // The file is closed at the end of this block, before any new stamp is made, so the stamp
        // is made of the bytes as written.
        QFile file(dbfiles::memberPath(dtaPath, member));
        // A short write throws as well as a failed open.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write a member file");
    }
    if (stamped)
        stampAsItIs(dtaPath);
}

QByteArray hexBytes(std::initializer_list<const char *> lines)
{
    QByteArray out;
    for (const char *line : lines) {
        // simplified() folds runs of blanks into one space and trims the ends; the empty token
        // that a blank line gives is skipped.
        for (const QByteArray &token : QByteArray(line).simplified().split(' ')) {
            if (token.isEmpty())
                continue;
            // "20x245" gives byte 0x20 (the part before 'x', read as hex) and count 245 (the part
            // after, read as decimal); a plain "41" gives one 0x41 byte.
            const qsizetype times = token.indexOf('x');
            bool okByte = false, okTimes = true;
            const int byte = token.first(times < 0 ? token.size() : times).toInt(&okByte, 16);
            const int count = times < 0 ? 1 : token.sliced(times + 1).toInt(&okTimes);
            // A token without 'x' must be exactly two characters, so "4" and "041" throw; "x5"
            // throws too, as its empty byte part does not parse.
            if (!okByte || !okTimes || byte > 0xFF || (times < 0 && token.size() != 2))
                throw std::invalid_argument("bad hex token: " + token.toStdString());
            out.append(count, char(byte));
        }
    }
    return out;
}

} // namespace qiv::test
