// Shared pieces of the building tests.
#include "build_fixtures.h"

#include "database/category_record.h"
#include "database/database_files.h"
#include "database/document_info_record.h"
#include "database/path_record.h"
#include "database/posting_chain.h"
#include "database/word_record.h"
#include "platform/vb.h"

namespace qiv::test {

ReviewAnswer ScriptedReview::reviewDocument(const ReviewRequest &request)
{
    requests.append(request);
    if (onReview)
        onReview(request);
    return answers.isEmpty() ? ReviewAnswer {} : answers.takeFirst();
}

template <class Record> QList<Record> records(const QString &db, dbfiles::Member member)
{
    QList<Record> out;
    RecordFile file = dbfiles::recordFile(db, member);
    if (!file.open(RecordFile::Access::ReadExisting).isOk())
        return out;
    for (qint64 n = 1; n <= file.recordCount(); ++n)
        out.append(file.read<Record>(n));
    return out;
}

template QList<PathRecord> records<PathRecord>(const QString &, dbfiles::Member);
template QList<WordRecord> records<WordRecord>(const QString &, dbfiles::Member);
template QList<PostingRecord> records<PostingRecord>(const QString &, dbfiles::Member);
template QList<DocumentInfoRecord> records<DocumentInfoRecord>(const QString &, dbfiles::Member);
template QList<CategoryRecord> records<CategoryRecord>(const QString &, dbfiles::Member);

QList<QPair<qint64, double>> chainOf(const QString &db, const QString &word)
{
    QList<QPair<qint64, double>> out;
    const QList<WordRecord> words = records<WordRecord>(db, dbfiles::Member::Wrd);
    RecordFile dta = dbfiles::recordFile(db, dbfiles::Member::Dta);
    if (!dta.open(RecordFile::Access::ReadExisting).isOk())
        return out;
    for (const WordRecord &w : words) {
        if (vb::LCase(vb::Trim(w.Word)) != vb::LCase(word))
            continue;
        for (PostingChain chain(dta, w.FirstPosting); chain.next();)
            out.append({ qint64(chain.posting().DocumentNumber), chain.posting().Count });
        break;
    }
    return out;
}

QStringList storedWords(const QString &db)
{
    QStringList out;
    for (const WordRecord &w : records<WordRecord>(db, dbfiles::Member::Wrd))
        out.append(vb::Trim(w.Word));
    return out;
}

} // namespace qiv::test
