// The word and posting files of a build, written in one pass from its word table.
#include "building/word_index_writer.h"

#include "database/posting_record.h"
#include "database/record_appender.h"
#include "database/word_record.h"

namespace qiv::building {

Status writeWordIndex(const WordTable &words, const QString &wrdPath, const QString &dtaPath)
{
    RecordAppender wrd(wrdPath, WordRecord::kLength);
    RecordAppender dta(dtaPath, PostingRecord::kLength);
    // Both files are truncated and opened before any record is written; the first failure to open
    // is returned.
    for (RecordAppender *file : { &wrd, &dta })
        if (Status opened = file->open(RecordAppender::Start::Truncate); !opened)
            return opened;
    qint64 written = 0;
    WordRecord word;
    PostingRecord posting;
    for (qsizetype k = 1; k <= words.size(); ++k) {
        const WordTable::Entry &entry = words.entry(k);
        word.WordNumber = double(k);
        word.Word = entry.text;
        // written counts the posting records already appended, so this is the 1-based number of
        // the next one. For example, if word 1 has 3 postings (records 1–3), word 2's FirstPosting
        // is 4.
        word.FirstPosting = double(written + 1);
        if (Status s = wrd.appendRecord(word); !s)
            return s;
        for (size_t i = 0; i < entry.postings.size(); ++i) {
            ++written;
            const bool last = i + 1 == entry.postings.size();
            posting.WordNumber = double(k);
            posting.Count = entry.postings[i].count;
            posting.DocumentNumber = double(entry.postings[i].document);
            // Each posting links to the record right after it. The last posting of a run has
            // NextPosting 0 and IsLast -1; every other posting has IsLast 0.
            posting.NextPosting = last ? 0 : double(written + 1);
            posting.IsLast = last ? -1 : 0;
            if (Status s = dta.appendRecord(posting); !s)
                return s;
        }
    }
    // The word file is finished first; if that fails, the posting file is not finished.
    if (Status s = wrd.finish(); !s)
        return s;
    return dta.finish();
}

} // namespace qiv::building
