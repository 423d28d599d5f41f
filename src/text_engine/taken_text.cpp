// Containment of summary pieces without a scan of the summary per question.
#include "text_engine/taken_text.h"

#include <QHashFunctions>

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

namespace qiv::Summarize {
namespace {

constexpr qsizetype kWindowLengths[3] = {12, 3, 1};

constexpr quint64 kBase = 0x100000001B3ull;

// The polynomial value of a window; rolling it along the text costs one step per character.
quint64 polynomial(QStringView window)
{
    quint64 h = 0;
    for (QChar c : window)
        h = h * kBase + c.unicode() + 1;
    return h;
}

quint32 bucketOf(quint64 h)
{
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return quint32(h);
}

} // namespace

// Every window of one length in the text, chained by hash bucket as the
// text grows (the chains of a dictionary compressor), with a count per bucket.
class TakenText::WindowIndex {
public:
    WindowIndex(qsizetype length, qsizetype expectedWindows) : m_length(length)
    {
        m_highPower = 1;
        for (qsizetype i = 1; i < length; ++i)
            m_highPower *= kBase;
        resize(std::bit_ceil(quint64(std::clamp<qsizetype>(expectedWindows, 1024, 1 << 24))));
    }

    // Indexes the windows that start in text added since the last call.
    void catchUp(QStringView text)
    {
        const qsizetype windows = text.size() - m_length + 1;
        if (windows > 2 * qsizetype(m_buckets.size())) {
            // Twice the buckets, every window again: each character is
            // indexed a bounded number of times however long the text grows.
            resize(std::bit_ceil(quint64(windows) * 2));
        }
        qsizetype start = qsizetype(m_next.size());
        if (start >= windows)
            return;
        quint64 h = polynomial(text.sliced(start, m_length));
        for (;;) {
            const quint32 bucket = bucketOf(h) & m_mask;
            Bucket &b = m_buckets[bucket];
            m_next.push_back(b.head);
            b.head = qint32(start);
            ++b.count;
            if (start + 1 >= windows)
                break;
            h = (h - (text[start].unicode() + 1) * m_highPower) * kBase + text[start + m_length].unicode() + 1;
            ++start;
        }
    }

    bool contains(QStringView text, QStringView piece) const
    {
        // Of the piece's windows side by side (and the last), the one whose
        // bucket holds the fewest places: none means the piece cannot be
        // there; otherwise only those places are compared.
        quint32 best = 0;
        qsizetype bestOffset = 0;
        quint32 fewest = std::numeric_limits<quint32>::max();
        const qsizetype lastOffset = piece.size() - m_length;
        for (qsizetype offset = 0;; offset = std::min(offset + m_length, lastOffset)) {
            const quint32 bucket = bucketOf(polynomial(piece.sliced(offset, m_length))) & m_mask;
            if (m_buckets[bucket].count < fewest) {
                fewest = m_buckets[bucket].count;
                best = bucket;
                bestOffset = offset;
                if (fewest == 0)
                    return false;
            }
            if (offset == lastOffset)
                break;
        }
        for (qint32 at = m_buckets[best].head; at >= 0; at = m_next[at]) {
            const qsizetype start = at - bestOffset;
            if (start >= 0 && start + piece.size() <= text.size() && text.sliced(start, piece.size()) == piece)
                return true;
        }
        return false;
    }

private:
    void resize(quint64 buckets)
    {
        m_mask = quint32(buckets - 1);
        m_buckets.assign(buckets, Bucket{});
        m_next.clear();
    }

    qsizetype m_length;
    quint32 m_mask;
    quint64 m_highPower; // kBase to the power length - 1
    // The last window start of a bucket and how many it holds, side by side
    // so that indexing a window touches one place.
    struct Bucket {
        qint32 head = -1;
        quint32 count = 0;
    };
    std::vector<Bucket> m_buckets;
    std::vector<qint32> m_next; // by window start: the previous start in the same bucket
};

size_t TakenText::ViewHash::operator()(QStringView v) const noexcept { return qHash(v); }

TakenText::TakenText(qsizetype expectedSize) : m_expectedSize(expectedSize)
{
    // A summary is a share of the text; growing costs less than clearing room for all of it.
    m_text.reserve(std::min<qsizetype>(expectedSize / 8, 1 << 20));
}

TakenText::~TakenText() = default;

void TakenText::append(QStringView piece)
{
    m_pieces.insert(piece);
    m_text.append(piece);
    m_text.append(u". ");
}

TakenText::WindowIndex &TakenText::indexFor(qsizetype pieceLength)
{
    int which = 0;
    while (kWindowLengths[which] > pieceLength)
        ++which;
    auto &index = m_indexes[which];
    if (!index)
        index = std::make_unique<WindowIndex>(kWindowLengths[which], m_expectedSize / 2);
    return *index;
}

bool TakenText::contains(QStringView piece)
{
    if (piece.isEmpty())
        return !m_text.isEmpty();
    if (m_pieces.count(piece))
        return true;
    if (piece.size() > m_text.size())
        return false;
    // The index is brought up to date only when asked, so a text that is
    // never questioned costs nothing to grow.
    WindowIndex &index = indexFor(piece.size());
    index.catchUp(m_text);
    return index.contains(m_text, piece);
}

} // namespace qiv::Summarize
