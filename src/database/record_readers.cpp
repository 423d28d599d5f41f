// Linear finders over the path and keyword files, and keyword reads by number.
#include "database/record_readers.h"

#include "database/coding.h"
#include "database/opened_database.h"
#include "database/path_format.h"
#include "database/word_finder.h"
#include "database/word_format.h"
#include "database/word_record.h"
#include "platform/vb.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

using dbfiles::Member;

// What an empty file gives, with *failure set to why.
template <class T> T failed(const Status &why, Status *failure, T empty = T {})
{
    if (failure)
        *failure = why;
    return empty;
}

// The trimmed Word of record n of the open file; the zero record's on a
// short read, nothing when the read failed.
std::optional<QString> wordAt(RecordFile &wrd, qint64 n)
{
    const std::optional<WordRecord> record = wrd.tryRead<WordRecord>(n);
    if (!record && !wrd.readStatus())
        return std::nullopt;
    return vb::Trim(record.value_or(WordRecord {}).Word);
}

// The member of the database opened for reading, from an OpenedDatabase
// held only while the file is opened.
Result<RecordFile> openedMember(const QString &db, Member member)
{
    return OpenedDatabase(db).read(member);
}

QString readWord(const QString &db, qint64 n, Status *failure)
{
    Result<RecordFile> file = openedMember(db, Member::Wrd);
    if (!file)
        return failed<QString>(file.status(), failure);
    RecordFile &wrd = file.value();
    const std::optional<QString> word = wordAt(wrd, n);
    return word ? *word : failed<QString>(wrd.readStatus(), failure);
}

// The first record of the member whose trimmed text field equals wanted after
// clean; 0 when none, or when the file cannot be read (failure says why).
template <class Clean>
qint64 findRecord(Result<RecordFile> opened, qsizetype offset, qsizetype width, const QString &wanted, Clean clean,
    Status *failure)
{
    if (!opened)
        return failed<qint64>(opened.status(), failure);
    RecordFile &file = opened.value();
    if (wanted.isEmpty()) // a blank record names nothing
        return 0;
    qint64 found = 0;
    QString stored;
    const Status read = file.scan(1, [&](qint64 n, QByteArrayView record) {
        if (coding::getTrimmedText(record, offset, width, &stored) && clean(stored) == wanted) {
            found = n;
            return false;
        }
        return true;
    });
    return read ? found : failed<qint64>(read, failure);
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

qint64 mdlStrings::FindPathRecord(const QString &db, const QString &path, Status *failure)
{
    return FindPathRecord(OpenedDatabase(db), path, failure);
}

qint64 mdlStrings::FindPathRecord(const OpenedDatabase &db, const QString &path, Status *failure)
{
    return findRecord(
        db.read(Member::Pth), path_format::kPath, path_format::kPathWidth,
        vb::Trim(coding::fieldForm(vb::Trim(path), path_format::kPathWidth)),
        [](const QString &stored) -> const QString & { return stored; }, failure);
}

qint64 mdlStrings::FindWordRecord(const QString &db, const QString &word, Status *failure)
{
    return findRecord(
        openedMember(db, Member::Wrd), word_format::kWord, word_format::kWordWidth,
        vb::Trim(coding::fieldForm(vb::Trim(word), word_format::kWordWidth)),
        [](const QString &stored) { return mdlStrings::CleanedKeyword(stored); }, failure);
}

QString mdlStrings::ReadWordByNumber(const QString &db, double keywordNumber, Status *failure)
{
    return readWord(db, coding::recordNumberOf(keywordNumber), failure);
}

QString mdlStrings::WordNumbersToWords(const QString &db, const QString &keywordNumbers, Status *failure)
{
    const QStringList items = vb::Split(keywordNumbers, u"|");
    if (items.size() < 2)
        return {};
    Result<RecordFile> file = openedMember(db, Member::Wrd);
    if (!file)
        return failed<QString>(file.status(), failure);
    RecordFile &wrd = file.value();
    QString out;
    for (qsizetype i = 0; i + 1 < items.size(); ++i) {
        const std::optional<QString> word = wordAt(wrd, coding::recordNumberOf(vb::Val(items[i])));
        if (!word)
            return failed<QString>(wrd.readStatus(), failure);
        out += *word;
        out += u'|';
    }
    return out;
}

bool mainMdl::KeywordExists(const QString &db, const QString &word, Status *failure)
{
    Result<RecordFile> file = openedMember(db, Member::Wrd);
    if (!file)
        return failed<bool>(file.status(), failure);
    RecordFile &wrd = file.value();
    WordMatcher matcher(WordMatcher::Fold::Lower);
    const int query = matcher.addQuery(coding::fieldForm(word, word_format::kWordWidth));
    WordFinder finder(wrd, matcher);
    const bool found = finder.find(query).record != 0;
    return finder.status() ? found : failed<bool>(finder.status(), failure);
}

QString mainMdl::ReadKeywordRecord(const QString &db, qint64 recordNumber, Status *failure)
{
    return readWord(db, recordNumber, failure);
}

} // namespace qiv
