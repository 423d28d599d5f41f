// Sorting the whole-drive build's items and writing its word and posting files from them.
#include "building/drive_index.h"

#include "database/posting_record.h"
#include "database/record_appender.h"
#include "database/word_record.h"

#include <algorithm>

namespace qiv::building {

namespace {

// The singular w of a plural met just before it: the plural is w + "s" or w + "es".
bool isPluralOf(const QString &plural, const QString &w)
{
    // True only for a longer text that begins with w and ends in exactly "s" or "es": ("boxes",
    // "box") and ("cats", "cat") hold, while ("cat", "cat") and ("catss", "cat") do not.
    return plural.size() > w.size() && plural.startsWith(w)
        && (QStringView(plural).sliced(w.size()) == u"s" || QStringView(plural).sliced(w.size()) == u"es");
}

} // namespace

void DriveIndex::add(const QString &word, double count, qint64 document)
{
    // The word is stored in its field form here, so the sort and the plural tests in write compare
    // the form the keyword field will hold.
    m_items.push_back({ keywordFieldForm(word), count, document });
}

void DriveIndex::sort()
{
    // QString::compare without a case option compares UTF-16 code units, so "Zebra" sorts before
    // "apple"; walking from the end then meets each word's highest count first.
    std::sort(m_items.begin(), m_items.end(), [](const Item &a, const Item &b) {
        if (const int c = QString::compare(a.word, b.word); c != 0)
            return c < 0;
        if (a.count != b.count)
            return a.count < b.count;
        return a.document < b.document;
    });
}

Status DriveIndex::write(
    const QString &wrdPath, const QString &dtaPath, const std::function<void(qint64, qint64)> &progress) const
{
    struct Word {
        QString text;
        qint64 firstPosting = 0;
    };
    std::vector<Word> words;
    RecordAppender dta(dtaPath, PostingRecord::kLength);
    // Both files start empty; a failing open or append returns its status at once, and the word
    // file is not touched when the posting file fails.
    if (Status opened = dta.open(RecordAppender::Start::Truncate); !opened)
        return opened;
    const qint64 total = qint64(m_items.size());
    PostingRecord posting;
    // Trace for sorted items (cat,1,d2), (cat,3,d1), (cats,2,d5): k=2 adds word "cats" at record
    // 0, not last because "cats" is the plural of the next word; k=1 renames that word "cat"; k=0
    // has the same word, and with nothing after it, it ends the chain 0, 1, 2.
    for (qint64 k = total - 1; k >= 0; --k) {
        // Told before the item is written: the items already stored.
        if (progress)
            progress(total - 1 - k, total);
        const Item &item = m_items[size_t(k)];
        const Item *previous = k + 1 < total ? &m_items[size_t(k + 1)] : nullptr;
        // Taken before the append, this is the record the current posting gets, and record + 1 is
        // the one the next pass appends.
        const qint64 record = dta.nextRecord();
        if (previous && isPluralOf(previous->word, item.word))
            words.back().text = item.word;
        else if (!previous || previous->word != item.word)
            words.push_back({ item.word, record });
        const Item *next = k > 0 ? &m_items[size_t(k - 1)] : nullptr;
        const bool last = !next || (next->word != item.word && !isPluralOf(item.word, next->word));
        // Read after any push, so it is the current word's number from 1, the same number the word
        // file gives it below.
        posting.WordNumber = double(words.size());
        posting.Count = item.count;
        posting.DocumentNumber = double(item.document);
        posting.NextPosting = last ? 0 : double(record + 1);
        posting.IsLast = last ? -1 : 0;
        if (Status s = dta.appendRecord(posting); !s)
            return s;
    }
    if (Status s = dta.finish(); !s)
        return s;
    // Written only after every posting, because a plural's text can still change to its singular
    // until the walk reaches it.
    RecordAppender wrd(wrdPath, WordRecord::kLength);
    if (Status opened = wrd.open(RecordAppender::Start::Truncate); !opened)
        return opened;
    WordRecord record;
    for (size_t i = 0; i < words.size(); ++i) {
        record.WordNumber = double(i + 1);
        record.Word = words[i].text;
        record.FirstPosting = double(words[i].firstPosting);
        if (Status s = wrd.appendRecord(record); !s)
            return s;
    }
    return wrd.finish();
}

} // namespace qiv::building
