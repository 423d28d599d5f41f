// Linear finders over the path and keyword files, and keyword reads by number.
#include "database/record_readers.h"

#include "database/coding.h"
#include "database/database_files.h"
#include "database/path_format.h"
#include "database/word_finder.h"
#include "database/word_format.h"
#include "database/word_record.h"
#include "platform/vb.h"

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

using dbfiles::Member;

QString readWord(const QString &db, qint64 n)
{
    RecordFile wrd = dbfiles::recordFile(db, Member::Wrd);
    if (!wrd.open().isOk())
        return {};
    return vb::Trim(wrd.read<WordRecord>(n).Word);
}

} // namespace

// Punctuation that keyword extraction may leave behind is removed, in a
// fixed order.
QString mdlStrings::CleanedKeyword(const QString &trimmedWord)
{
    QString w = trimmedWord;
    for (const QString &part : { u","_s, u"\""_s, u";"_s, u"-"_s, u"("_s, u")"_s, u"."_s, u"\n"_s, u"    "_s })
        w.replace(part, QString());
    return vb::Trim(w);
}

qint64 mdlStrings::FindPathRecord(const QString &db, const QString &path)
{
    RecordFile pth = dbfiles::recordFile(db, Member::Pth);
    if (!pth.open().isOk())
        return 0;
    const QString wanted = vb::Trim(coding::fieldForm(vb::Trim(path), path_format::kPathWidth));
    if (wanted.isEmpty()) // a blank path record names no document
        return 0;
    qint64 found = 0;
    QString stored;
    (void)pth.scan(1, [&](qint64 n, QByteArrayView record) {
        if (coding::getTrimmedText(record, path_format::kPath, path_format::kPathWidth, &stored) && stored == wanted) {
            found = n;
            return false;
        }
        return true;
    });
    return found;
}

qint64 mdlStrings::FindWordRecord(const QString &db, const QString &word)
{
    RecordFile wrd = dbfiles::recordFile(db, Member::Wrd);
    if (!wrd.open().isOk())
        return 0;
    const QString wanted = vb::Trim(coding::fieldForm(vb::Trim(word), word_format::kWordWidth));
    if (wanted.isEmpty()) // a blanked keyword matches no query
        return 0;
    qint64 found = 0;
    QString stored;
    (void)wrd.scan(1, [&](qint64 n, QByteArrayView record) {
        if (coding::getTrimmedText(record, word_format::kWord, word_format::kWordWidth, &stored)
            && mdlStrings::CleanedKeyword(stored) == wanted) {
            found = n;
            return false;
        }
        return true;
    });
    return found;
}

QString mdlStrings::ReadWordByNumber(const QString &db, double keywordNumber)
{
    return readWord(db, coding::recordNumberOf(keywordNumber));
}

QString mdlStrings::WordNumbersToWords(const QString &db, const QString &keywordNumbers)
{
    const QStringList items = vb::Split(keywordNumbers, u"|");
    if (items.size() < 2)
        return {};
    RecordFile wrd = dbfiles::recordFile(db, Member::Wrd);
    const bool open = wrd.open().isOk();
    QString out;
    for (qsizetype i = 0; i + 1 < items.size(); ++i) {
        if (open)
            out += vb::Trim(wrd.read<WordRecord>(coding::recordNumberOf(vb::Val(items[i]))).Word);
        out += u'|';
    }
    return out;
}

bool mainMdl::KeywordExists(const QString &db, const QString &word)
{
    RecordFile wrd = dbfiles::recordFile(db, Member::Wrd);
    if (!wrd.open().isOk())
        return false;
    WordMatcher matcher(WordMatcher::Fold::Lower);
    const int query = matcher.addQuery(coding::fieldForm(word, word_format::kWordWidth));
    return WordFinder(wrd, matcher).find(query).record != 0;
}

QString mainMdl::ReadKeywordRecord(const QString &db, qint64 recordNumber)
{
    return readWord(db, recordNumber);
}

} // namespace qiv
