// Random bytes as a database's record files: counters, chain walks, lookups and the checker must end without a crash.
#include "database/database_check.h"
#include "database/database_info.h"
#include "database/posting_record.h"
#include "database/record_counters.h"
#include "database/record_readers.h"
#include "database/word_lookup.h"
#include "database/word_record.h"
#include "platform/codec.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

using namespace qiv;

// Hands out the fuzz bytes in order; once they run out, byte() gives 0 and take() an empty array,
// so every field below still gets a value.
class Input {
public:
    Input(const uint8_t *data, size_t size)
        : m_data(reinterpret_cast<const char *>(data))
        , m_size(qsizetype(size))
    {
    }
    uint8_t byte() { return m_pos < m_size ? uint8_t(m_data[m_pos++]) : 0; }
    QByteArray take(qsizetype n)
    {
        // Clamped to the bytes left, so a request past the end returns only the remaining tail.
        n = qMin(n, m_size - m_pos);
        QByteArray out(m_data + m_pos, n);
        m_pos += n;
        return out;
    }
    qsizetype left() const { return m_size - m_pos; }

private:
    const char *m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
};

// A failed open writes nothing and reports nothing, so the readers then see whatever the file
// already held.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Compact form: small record numbers, so that chains link, loop and run off
// the end far more often than random doubles would.
QByteArray compactPostings(Input &in, int count)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        const uint8_t next = in.byte(), document = in.byte(), flags = in.byte();
        // flags & 7 fills the first field and flags >> 3 the second; bit 6 makes the chain link a
        // half-number (next 7 gives 6.5), otherwise next % 20; bit 7 sets the last field to -1,
        // otherwise it is bit 0.
        PostingRecord p { double(flags & 7), double(flags >> 3), double(document % 16),
            (flags & 0x40) ? double(next) - 0.5 : double(next % 20), qint16((flags & 0x80) ? -1 : flags & 1) };
        out += p.encode();
    }
    return out;
}

QByteArray compactWords(Input &in, int count)
{
    static const char *const kWords[]
        = { "tax", "taxes", "TAX", "box", "boxes", "s", "es", "", "  ", "internationalisations", "שלום" };
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        const uint8_t word = in.byte(), first = in.byte();
        // Record numbers run 1, 2, ... in order, the word comes from the fixed list with its
        // empty, blank, mixed-case and Hebrew entries, and the last field is 0 to 23.
        out += WordRecord { double(i + 1), QString::fromUtf8(kWords[word % std::size(kWords)]), double(first % 24) }
                   .encode();
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    // The lambda runs once per process, so each run overwrites the same four files in one folder
    // of the temporary directory.
    static const QString db = [] {
        QDir().mkpath(dir.path() + QStringLiteral("/F"));
        return dir.path() + QStringLiteral("/F/F.dta");
    }();
    // chopped(3) drops "dta", leaving the ".../F/F." stem that each extension is appended to.
    const QString base = db.chopped(3);

    Input in(data, size);
    const uint8_t mode = in.byte();
    QByteArray pth, wrd, dta, dnf;
    // Odd modes build well-formed word and posting records; bit 1 adds a byte to the path file's
    // length so it may fall off a multiple of 264. The DNF file stays empty here.
    if (mode & 1) {
        wrd = compactWords(in, in.byte() % 12);
        dta = compactPostings(in, in.byte() % 24);
        pth = in.take((in.byte() % 8) * 264 + (mode & 2 ? in.byte() : 0));
    } else {
        // Raw bytes: each file's length in bytes, then its bytes.
        for (QByteArray *file : { &pth, &wrd, &dta, &dnf })
            *file = in.take(qsizetype(in.byte()) * 8 + in.byte() % 8);
    }
    writeFile(base + QStringLiteral("pth"), pth);
    writeFile(base + QStringLiteral("wrd"), wrd);
    writeFile(base + QStringLiteral("dta"), dta);
    writeFile(base + QStringLiteral("DNF"), dnf);
    const QString word = codec::decodeLine(in.take(in.byte() % 32));
    // Through int8_t the category ranges from -128 to 127; the second lookup below spans date to
    // date + 3.
    const double category = double(int8_t(in.byte())), date = double(in.byte());

    (void)mainMdl::CountDtaRecords(db);
    (void)mainMdl::CountWrdRecords(db);
    (void)mainMdl::CountPthRecords(db);
    (void)checkDatabase(db);
    // Each query goes through every lookup, once with -1 and 0 arguments and once with the
    // category, the date span and 2.
    for (const QString &query : { word, QStringLiteral("taxes"), QStringLiteral("boxes"), QStringLiteral("שלום") }) {
        mdlStrings::LookupWord(db, query, -1, -1, 0, 0, QString(), -1);
        mdlStrings::LookupWord(db, query, category, category, date, date + 3, QString(), 2);
        mdlStrings::GetWordPostings(db, query);
        mdlStrings::GetWordPostingList(db, query);
        mainMdl::KeywordExists(db, query);
        mdlStrings::FindWordRecord(db, query);
    }
    mdlStrings::FindPathRecord(db, word);
    // The list mixes small record numbers with 0, -1 and 99, which these short files often do not
    // hold.
    mdlStrings::WordNumbersToWords(db, QStringLiteral("1|2|3|0|-1|99|"));
    DatabaseInfo::GetDocKeywords(db, category);
    (void)DatabaseInfo::GetCategoryName(db, category);
    return 0;
}
