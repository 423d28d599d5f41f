// FindWordFamily with its one widening step, and the documents of the ticked members.
#include "database/word_family.h"

#include "database/coding.h"
#include "database/database_files.h"
#include "database/filtered_chain.h"
#include "database/hit_set.h"
#include "database/member_files.h"
#include "database/word_format.h"
#include "platform/vb.h"
#include "text_engine/list_strings.h"
#include "text_engine/stemming.h"

namespace qiv {

QList<WordHit> documentsForWords(const QString &db, const QList<qint64> &keywordNumbers, const QStringList &mask,
    const SearchFilter &filter, double maxCount, Status *failure, bool *cut)
{
    if (cut)
        *cut = false;
    if (db.isEmpty())
        return {};
    LookupFiles files(db);
    if (Status opened = files.open(); !opened) {
        if (failure)
            *failure = opened;
        return {};
    }
    const qint64 limit = hitLimit(maxCount);
    qint64 added = 0;
    HitSet hits;
    const auto batch = [] { return kChainBatch; };
    for (qsizetype k = 0; k < keywordNumbers.size(); ++k) {
        if (k >= mask.size() || mask[k] != u"1")
            continue;
        double firstPosting = 0; // a short read: no chain
        (void)coding::getDouble(files.wrd.fetch(keywordNumbers[k]), word_format::kFirstPosting, &firstPosting);
        // The walk that reaches the maximum goes on to the next document it
        // would add, to know that the list is cut, and stops there.
        bool reached = false;
        forEachChainDocument(files, firstPosting, filter, batch, [&](qint64 document, const QString &path) {
            if (hits.contains(document))
                return true;
            if (reached) {
                if (cut)
                    *cut = true;
                return false;
            }
            hits.append({ document, path });
            reached = ++added == limit;
            return true;
        });
    }
    return hits.hits();
}

QString mdlStrings::FindWordFamily(const QString &db, const QString &word, bool inner, const QStringList &wordPrefixes)
{
    if (db.isEmpty() || word.isEmpty())
        return {};
    const QString trimmed = vb::Trim(word);
    const dbfiles::MemberOpening opening(db);
    if (!opening)
        return {};
    RecordFile wrd = dbfiles::recordFile(db, dbfiles::Member::Wrd);
    if (!wrd.open().isOk())
        return {};
    QString family;
    QString shortest;
    qsizetype shortestLength = 1000;
    QString keyword;
    const SameStem sameStem(trimmed, wordPrefixes);
    (void)wrd.scan(1, [&](qint64 n, QByteArrayView record) {
        if (!coding::getTrimmedText(record, word_format::kWord, word_format::kWordWidth, &keyword) || keyword.isEmpty())
            return true;
        if (sameStem(keyword)) {
            if (keyword.size() < shortestLength) {
                shortest = keyword;
                shortestLength = keyword.size();
            }
            family += QString::number(n) + u'|';
        }
        return true;
    });
    wrd.close();
    if (!inner && vb::LCase(shortest) != vb::LCase(trimmed)) {
        family += FindWordFamily(db, shortest, true, wordPrefixes);
        family = mainMdl::UniqueListItems(family);
    }
    return family;
}

QString mdlStrings::ListDocumentsForWords(const QString &db, const QString &keywordNumbers, const QString &mask,
    double categoryId, double sourceId, double dateFrom, double dateTo, double maxCount)
{
    QStringList items = vb::Split(keywordNumbers, u"|");
    if (!items.isEmpty())
        items.removeLast();
    QList<qint64> numbers;
    numbers.reserve(items.size());
    for (const QString &item : std::as_const(items))
        numbers.append(coding::recordNumberOf(vb::Val(item)));
    return hitListText(
        documentsForWords(db, numbers, vb::Split(mask, u"|"), { categoryId, sourceId, dateFrom, dateTo }, maxCount));
}

} // namespace qiv
