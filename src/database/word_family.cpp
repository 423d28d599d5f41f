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

namespace {

// Walks the posting chain of each ticked keyword, merging the documents into one HitSet so a
// document found under several keywords is listed once.
Result<QList<WordHit>> walkWords(LookupFiles &files, const QList<qint64> &keywordNumbers, const QStringList &mask,
    const SearchFilter &filter, double maxCount, bool *cut)
{
    const qint64 limit = hitLimit(maxCount);
    qint64 added = 0;
    HitSet hits;
    const auto batch = [] { return kChainBatch; };
    for (qsizetype k = 0; k < keywordNumbers.size(); ++k) {
        // Only an entry of exactly "1" ticks a keyword; keywords beyond the end of the mask count
        // as unticked.
        if (k >= mask.size() || mask[k] != u"1")
            continue;
        double firstPosting = 0; // a short read: no chain
        // An empty fetch with a good read status leaves firstPosting at 0 and the keyword adds
        // nothing; an empty fetch with a failed status ends the whole walk with that status.
        const QByteArrayView keyword = files.wrd.fetch(keywordNumbers[k]);
        if (keyword.isEmpty() && !files.wrd.readStatus())
            return files.wrd.readStatus();
        (void)coding::getDouble(keyword, word_format::kFirstPosting, &firstPosting);
        // The walk that reaches the maximum goes on to the next document it
        // would add, to know that the list is cut, and stops there.
        bool reached = false;
        const Status walked
            = forEachChainDocument(files, firstPosting, filter, batch, [&](qint64 document, const QString &path) {
                  // A document already listed is skipped without counting against the limit.
                  if (hits.contains(document))
                      return true;
                  // With a limit of 2, documents A and B are added and B sets reached; the next
                  // new document C sets cut and stops the walk.
                  if (reached) {
                      *cut = true;
                      return false;
                  }
                  hits.append({ document, path });
                  reached = ++added == limit;
                  return true;
              });
        if (!walked)
            return walked;
    }
    return hits.hits();
}

} // namespace

QList<WordHit> documentsForWords(const QString &db, const QList<qint64> &keywordNumbers, const QStringList &mask,
    const SearchFilter &filter, double maxCount, Status *failure, bool *cut)
{
    // A local flag stands in when the caller passes no cut pointer, so the code below can always
    // write through cut.
    bool cutHere = false;
    if (!cut)
        cut = &cutHere;
    *cut = false;
    if (db.isEmpty())
        return {};
    LookupFiles files(db);
    if (Status opened = files.open(); !opened) {
        if (failure)
            *failure = opened;
        return {};
    }
    Result<QList<WordHit>> hits = walkWords(files, keywordNumbers, mask, filter, maxCount, cut);
    // A failed walk never reports the list as cut.
    if (!hits)
        *cut = false;
    return std::move(hits).valueOr({}, failure);
}

// Scans every word record from 1, keeping the record numbers of keywords that share the word's
// stem as "n|" and the shortest such keyword.
QString mdlStrings::FindWordFamily(
    const QString &db, const QString &word, bool inner, const QStringList &wordPrefixes, Status *failure)
{
    if (db.isEmpty() || word.isEmpty())
        return {};
    const auto fail = [failure](const Status &why) {
        if (failure)
            *failure = why;
        return QString();
    };
    const QString trimmed = vb::Trim(word);
    const OpenedDatabase opened(db);
    Result<RecordFile> words = opened.read(dbfiles::Member::Wrd);
    if (!words)
        return fail(words.status());
    RecordFile &wrd = words.value();
    QString family;
    QString shortest;
    // The strict less-than means that, among members of equal length, the earliest record stays
    // the shortest.
    qsizetype shortestLength = 1000;
    QString keyword;
    const SameStem sameStem(trimmed, wordPrefixes);
    const Status read = wrd.scan(1, [&](qint64 n, QByteArrayView record) {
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
    // Closed before the widening step, which opens the database again itself.
    wrd.close();
    if (!read)
        return fail(read);
    // Widens only once: when the shortest member differs from the word (for example "run" for
    // "Running"), the family of the shortest, found with inner set, is merged in and duplicate
    // numbers are removed.
    if (!inner && vb::LCase(shortest) != vb::LCase(trimmed)) {
        Status innerRead;
        const QString innerFamily = FindWordFamily(db, shortest, true, wordPrefixes, &innerRead);
        if (!innerRead)
            return fail(innerRead);
        family = mainMdl::UniqueListItems(family + innerFamily);
    }
    return family;
}

QString mdlStrings::ListDocumentsForWords(const QString &db, const QString &keywordNumbers, const QString &mask,
    double categoryId, double sourceId, double dateFrom, double dateTo, double maxCount, Status *failure)
{
    // The list ends with "|", so splitting "12|40|" gives a trailing empty item, which is dropped
    // here.
    QStringList items = vb::Split(keywordNumbers, u"|");
    if (!items.isEmpty())
        items.removeLast();
    QList<qint64> numbers;
    numbers.reserve(items.size());
    for (const QString &item : std::as_const(items))
        numbers.append(coding::recordNumberOf(vb::Val(item)));
    return hitListText(documentsForWords(
        db, numbers, vb::Split(mask, u"|"), { categoryId, sourceId, dateFrom, dateTo }, maxCount, failure));
}

} // namespace qiv
