// LookupWord: find the keyword, walk its chain through the filter, retry without "es" or "s".
#include "database/word_lookup.h"

#include "database/coding.h"
#include "database/opened_database.h"
#include "database/filtered_chain.h"
#include "database/posting_chain.h"
#include "database/prefix_forms.h"
#include "database/word_finder.h"
#include "database/word_format.h"
#include "platform/codec.h"
#include "platform/vb.h"
#include "text_engine/list_strings.h"

#include <QSet>

namespace qiv {
namespace {

using dbfiles::Member;
constexpr qsizetype kWordWidth = word_format::kWordWidth;

// The lengths of the words a lookup tries, in the order it tries them: the
// word itself, then (while nothing is found and the word is longer than two
// characters) the word without a final "es" with its own retries, then the
// word without a final "s" with its own. Every try is a prefix of the word,
// trimmed as each retried call trims it.
QList<qsizetype> retryLengths(QStringView word)
{
    QList<qsizetype> order;
    QList<qsizetype> pending { word.size() };
    while (!pending.isEmpty()) {
        qsizetype k = pending.takeLast();
        while (k > 0 && word[k - 1] == u' ')
            --k;
        order.append(k);
        if (k <= 2 || word[k - 1] != u's')
            continue;
        pending.append(k - 1);
        if (word[k - 2] == u'e')
            pending.append(k - 2); // taken first
    }
    return order;
}

Result<QList<WordHit>> walkChain(
    LookupFiles &files, double firstPosting, const SearchFilter &filter, double maxCount, bool *cut)
{
    const qint64 limit = hitLimit(maxCount);
    QList<WordHit> hits;
    // Walk no further than the hits still wanted and the one after them that
    // tells whether the list was cut, so that a short list reads no more of
    // the chain than one document at a time did.
    const auto want
        = [&] { return limit < 0 ? kChainBatch : qsizetype(qMin<qint64>(kChainBatch, limit - hits.size() + 1)); };
    const Status walked
        = forEachChainDocument(files, firstPosting, filter, want, [&](qint64 document, const QString &path) {
              if (hits.size() == limit) {
                  *cut = true;
                  return false;
              }
              hits.append(WordHit { document, path });
              return true;
          });
    if (!walked)
        return walked;
    return hits;
}

Result<QString> chainListing(const QString &db, const QString &word, bool recordNumbers)
{
    const QString wanted = vb::Trim(vb::LCase(word));
    if (wanted.isEmpty())
        return QString();
    const OpenedDatabase opened(db);
    Result<RecordFile> words = opened.read(Member::Wrd);
    if (!words)
        return words.status();
    Result<RecordFile> postings = opened.read(Member::Dta);
    if (!postings)
        return postings.status();
    RecordFile &wrd = words.value();
    RecordFile &dta = postings.value();
    WordMatcher matcher(WordMatcher::Fold::Lower);
    const int query = matcher.addQuery(coding::fieldForm(wanted, kWordWidth));
    WordFinder finder(wrd, matcher);
    const WordFinder::Found found = finder.find(query);
    if (!finder.status())
        return finder.status();
    if (found.record == 0)
        return QString();
    QString out;
    PostingChain chain(dta, found.firstPosting);
    while (chain.next()) {
        out += recordNumbers ? QString::number(chain.recordNumber()) : vb::CStr(chain.posting().Count);
        out += u'|';
    }
    if (Status read = chain.readStatus(); !read)
        return read;
    return out;
}

} // namespace

QList<WordHit> lookupWordHits(
    const QString &db, const QString &word, const SearchFilter &filter, double maxCount, Status *failure, bool *cut)
{
    if (cut)
        *cut = false;
    if (db.isEmpty() || word.isEmpty())
        return {};
    if (vb::Trim(word).isEmpty()) // would only match keywords the keyword editor blanked
        return {};
    LookupFiles files(db);
    if (Status opened = files.open(); !opened) {
        if (failure)
            *failure = opened;
        return {};
    }
    Result<QList<WordHit>> hits = lookupWordHits(files, word, filter, maxCount, cut);
    if (!hits && cut)
        *cut = false;
    return std::move(hits).valueOr({}, failure);
}

Result<QList<WordHit>> lookupWordHits(
    LookupFiles &files, const QString &word, const SearchFilter &filter, double maxCount, bool *cut)
{
    bool cutHere = false;
    if (!cut)
        cut = &cutHere;
    *cut = false;
    const QString trimmed = vb::Trim(word);
    if (trimmed.isEmpty())
        return QList<WordHit>();
    const QList<qsizetype> lengths = retryLengths(trimmed);
    PrefixForms forms(trimmed);
    WordMatcher matcher(WordMatcher::Fold::Upper);
    QList<int> queries;
    queries.reserve(lengths.size());
    for (qsizetype length : lengths)
        queries.append(matcher.addQuery(forms.formOf(length)));

    WordFinder finder(files.wrd, matcher);
    QSet<int> tried;
    for (qsizetype i = 0; i < queries.size(); ++i) {
        // A try whose stored form was tried already found nothing then.
        if (tried.contains(queries[i]))
            continue;
        tried.insert(queries[i]);
        const WordFinder::Found found = finder.find(queries[i]);
        if (!finder.status())
            return finder.status();
        if (found.record == 0)
            continue;
        // Only the word itself is cut at maxCount; its retries return all.
        Result<QList<WordHit>> hits = walkChain(files, found.firstPosting, filter, i == 0 ? maxCount : -1, cut);
        if (!hits || !hits.value().isEmpty())
            return hits;
    }
    return QList<WordHit>();
}

QString hitListText(const QList<WordHit> &hits)
{
    QString out;
    for (const WordHit &hit : hits) {
        out += hit.path;
        out += u';';
        out += QString::number(hit.documentNumber);
        out += u'|';
    }
    return out;
}

QString mdlStrings::LookupWord(const QString &db, const QString &word, double categoryId, double sourceId,
    double dateFrom, double dateTo, const QString & /*wordIndex*/, double maxCount, Status *failure)
{
    return hitListText(lookupWordHits(db, word, { categoryId, sourceId, dateFrom, dateTo }, maxCount, failure));
}

QString mdlStrings::GetWordDocuments(const QString &db, const QString &word, double categoryId, double sourceId,
    double dateFrom, double dateTo, Status *failure)
{
    return GetListKeys(LookupWord(db, word, categoryId, sourceId, dateFrom, dateTo, QString(), -1, failure));
}

QString mdlStrings::GetWordPostings(const QString &db, const QString &word, Status *failure)
{
    return chainListing(db, word, false).valueOr({}, failure);
}

QString mdlStrings::GetWordPostingList(const QString &db, const QString &word, Status *failure)
{
    return chainListing(db, word, true).valueOr({}, failure);
}

} // namespace qiv
