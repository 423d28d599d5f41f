// Tallying the words of many keyword lists as their joined text would, each list cut into words once.
#include "text_engine/joined_keywords.h"

#include "platform/vb.h"
#include "text_engine/extract_chain.h"
#include "text_engine/keyword_table.h"

#include <deque>

namespace qiv {
namespace {

// The last stage of ExtractKeywords' rewrites when the words are wanted
// rather than counted: the text without its blanks and where each blank was.
class PieceSink {
public:
    Q_ALWAYS_INLINE void push(QChar c)
    {
        if (c == u' ')
            m_ends.push_back(m_text.size());
        else
            m_text.append(c);
    }
    void passRun(const QChar *p, qsizetype n)
    {
        for (qsizetype i = 0; i < n; ++i)
            push(p[i]);
    }
    bool quiet() const { return true; }
    template <typename Specials> void addSpecials(Specials &) const { }
    void finish() { }

    // The pieces before the last blank, and the one after it.
    qsizetype closed() const { return qsizetype(m_ends.size()); }
    QStringView piece(qsizetype k) const
    {
        const qsizetype from = k == 0 ? 0 : m_ends[size_t(k - 1)];
        return QStringView(m_text).sliced(from, m_ends[size_t(k)] - from);
    }
    QStringView last() const { return QStringView(m_text).sliced(m_ends.empty() ? 0 : m_ends.back()); }

private:
    QString m_text;
    std::vector<qsizetype> m_ends;
};

// The blank-separated pieces of the unchanged text, line feeds left out, as
// the plural fold's count reads it: the pieces before the last blank.
template <class Take> void forEachPlainPiece(QStringView text, Take &&take)
{
    QString piece;
    for (QChar c : text) {
        if (c == u'\n')
            continue;
        if (c == u' ') {
            take(QStringView(piece));
            piece.clear();
        } else {
            piece.append(c);
        }
    }
}

constexpr qint64 kBlocked = -1;

} // namespace

// A query's tally of word numbers; the words met only at query time (where
// two lists join inside a word) are numbered after the index's own.
class JoinedKeywords::Query {
public:
    explicit Query(const JoinedKeywords &owner)
        : m(owner)
    {
    }

    QString run(const QList<qint64> &documents)
    {
        reset();
        bool atStart = true; // nothing of the joined text before this list
        for (qint64 n : documents) {
            if (n < 0 || n >= m.size())
                continue;
            const Document &d = m.m_documents[size_t(n)];
            if (d.empty)
                continue;
            if (d.text >= 0 || d.head < 0) {
                // A list read only through the rewrites, or one without a blank.
                if (m_pending.isEmpty())
                    m_pendingAtStart = atStart;
                m_pending += m.m_texts[size_t(d.text >= 0 ? d.text : d.tail)];
                if (m_pending.endsWith(u' '))
                    flush(false);
            } else {
                qint32 skip = 0;
                if (!m_pending.isEmpty()) {
                    // The word left open by the lists before ends at this list's first blank.
                    m_pending += m.m_texts[size_t(d.head)];
                    flush(false);
                    skip = 1;
                }
                for (qint32 k = skip; k < d.pieceCount; ++k)
                    add(m.m_pieces[size_t(d.firstPiece + k)], m_index++, false);
                const qint32 plain = d.firstPlain >= 0 ? d.firstPlain : d.firstPiece;
                const std::vector<qint32> &plainOf = d.firstPlain >= 0 ? m.m_plain : m.m_pieces;
                m_segments.push_back({ plainOf.data() + plain + skip, d.pieceCount - skip });
                if (d.tail >= 0) {
                    m_pending = m.m_texts[size_t(d.tail)];
                    m_pendingAtStart = false;
                }
            }
            atStart = false;
        }
        if (!m_pending.isEmpty())
            flush(true);
        return keyword_table::keywordList(*this, 20, [this](const QStringList &words) { return countPlain(words); });
    }

    // The tally, as keyword_table reads it.
    qsizetype size() const { return qsizetype(m_taken.size()); }
    qint64 count(qsizetype i) const { return m_states[size_t(wordOf(m_taken[size_t(i)]).lower)].count; }
    QStringView word(qsizetype i) const { return wordOf(m_taken[size_t(i)]).text; }
    bool isSingular(QStringView text) const
    {
        if (text.size() <= 2 || text.endsWith(u's'))
            return false;
        const qint32 lower = lowerNumber(vb::LCase(text));
        if (lower < 0 || m_states[size_t(lower)].taken < 0)
            return false;
        return wordOf(m_taken[size_t(m_states[size_t(lower)].taken)]).text == text;
    }

private:
    struct State {
        qint64 count = kBlocked; // kBlocked until the word is taken
        qint64 lastCounted = -2;
        qint32 taken = -1;
        bool met = false; // taken, or an ASCII spelling of it found blocked
    };
    struct Segment {
        const qint32 *words;
        qsizetype size;
    };

    void reset()
    {
        for (qint32 lower : m_touched)
            m_states[size_t(lower)] = State {};
        m_touched.clear();
        m_states.resize(size_t(m.m_lowerIndex.size()));
        m_taken.clear();
        m_extras.clear();
        m_extraIndex = WordIndex(16);
        m_extraLowers = WordIndex(16);
        m_segments.clear();
        m_livePlain.clear();
        m_pending.clear();
        m_index = 0;
    }

    const Word &wordOf(qint32 number) const
    {
        const auto base = qint32(m.m_words.size());
        return number < base ? m.m_words[size_t(number)] : m_extras[size_t(number - base)];
    }

    qint32 lowerNumber(QStringView lower) const
    {
        const qint32 found = m.m_lowerIndex.find(lower);
        if (found != WordIndex::kAbsent)
            return found;
        const qint32 extra = m_extraLowers.find(lower);
        return extra == WordIndex::kAbsent ? -1 : qint32(m.m_lowerIndex.size()) + extra;
    }

    qint32 number(QStringView text)
    {
        if (text.isEmpty())
            return -1;
        if (const qint32 found = m.m_wordIndex.find(text); found != WordIndex::kAbsent)
            return found;
        const auto base = qint32(m.m_words.size());
        if (const qint32 extra = m_extraIndex.find(text); extra != WordIndex::kAbsent)
            return base + extra;
        Word w = m.describe(text);
        w.lower = lowerNumber(m.lowerOf(text, w.ascii));
        if (w.lower < 0) {
            w.lower = qint32(m.m_lowerIndex.size()) + m_extraLowers.add(m.lowerOf(text, w.ascii));
            m_states.resize(size_t(w.lower) + 1);
        }
        m_extras.push_back(std::move(w));
        return base + m_extraIndex.add(text);
    }

    // WordTally::add, on numbers.
    void add(qint32 number, qint64 index, bool lastPiece)
    {
        if (number < 0)
            return;
        const Word &w = wordOf(number);
        State &s = m_states[size_t(w.lower)];
        if (s.met) {
            if (s.count != kBlocked) {
                if (s.lastCounted != index - 1) {
                    ++s.count;
                    s.lastCounted = index;
                }
                return;
            }
            if (w.ascii)
                return;
        }
        if (lastPiece)
            return;
        if (w.blocked) {
            if (!s.met && w.ascii) {
                s.met = true;
                m_touched.push_back(w.lower);
            }
            return;
        }
        if (!s.met)
            m_touched.push_back(w.lower);
        s = State { 1, -2, qint32(m_taken.size()), true };
        m_taken.push_back(number);
    }

    // The stretch of joined text held back, run through the rewrites: after
    // a blank (which then only starts it) or at the very start.
    void flush(bool final)
    {
        const QString text = m_pendingAtStart ? m_pending : u' ' + m_pending;
        m_pending.clear();
        PieceSink sink;
        extract_chain::run(text, sink);
        const qsizetype first = m_pendingAtStart ? 0 : 1;
        for (qsizetype k = first; k < sink.closed(); ++k)
            add(number(sink.piece(k)), m_index++, false);
        if (final)
            add(number(sink.last()), m_index++, true);
        std::vector<qint32> &plain = m_livePlain.emplace_back();
        qsizetype k = 0;
        forEachPlainPiece(text, [&](QStringView piece) {
            if (k++ >= first)
                plain.push_back(number(piece));
        });
        m_segments.push_back({ plain.data(), qsizetype(plain.size()) });
    }

    // CountBlankedWords over the unchanged joined text: an occurrence needs a
    // blank before and after it, and two in a row share the blank between.
    std::vector<qint64> countPlain(const QStringList &words)
    {
        std::vector<qint64> counts(size_t(words.size()), 0);
        std::vector<qint64> lastCounted(size_t(words.size()), -2);
        std::vector<qint32> numbers;
        for (const QString &w : words)
            numbers.push_back(number(w));
        qint64 g = 0;
        for (const Segment &segment : m_segments) {
            for (qsizetype i = 0; i < segment.size; ++i, ++g) {
                const qint32 n = segment.words[i];
                if (n < 0 || g == 0)
                    continue;
                for (size_t k = 0; k < numbers.size(); ++k)
                    if (numbers[k] == n && lastCounted[k] != g - 1) {
                        ++counts[k];
                        lastCounted[k] = g;
                    }
            }
        }
        return counts;
    }

    const JoinedKeywords &m;
    std::vector<State> m_states; // per lower-case word: the index's, then the query's own
    std::vector<qint32> m_touched;
    std::vector<qint32> m_taken;
    std::vector<Word> m_extras;
    WordIndex m_extraIndex { 16 };
    WordIndex m_extraLowers { 16 };
    std::vector<Segment> m_segments;
    std::deque<std::vector<qint32>> m_livePlain;
    QString m_pending;
    bool m_pendingAtStart = true;
    qint64 m_index = 0;
};

JoinedKeywords::JoinedKeywords(const QString &blackListWords)
    : m_blockList(blackListWords)
    , m_wordIndex(1 << 14)
    , m_lowerIndex(1 << 14)
{
}

JoinedKeywords::~JoinedKeywords() = default;

QString JoinedKeywords::lowerOf(QStringView text, bool ascii)
{
    if (!ascii)
        return vb::LCase(text);
    QString lower = text.toString();
    for (QChar &c : lower)
        if (c >= u'A' && c <= u'Z')
            c = QChar(char16_t(c.unicode() + 32));
    return lower;
}

// As TallySink and WordTally see a piece: its case rule and whether the
// block list holds it.
JoinedKeywords::Word JoinedKeywords::describe(QStringView text) const
{
    Word w;
    w.text = text.toString();
    for (QChar c : text)
        w.ascii = w.ascii && c.unicode() < 0x80;
    if (!m_blockList.isEmpty()) {
        const QString upper = w.ascii ? w.text.toUpper() : vb::UCase(text);
        w.blocked = m_blockList.blocksUpperWord(upper);
    }
    return w;
}

qint32 JoinedKeywords::wordNumber(QStringView text)
{
    if (text.isEmpty())
        return -1;
    const quint32 hash = WordIndex::hashOf(text);
    if (const qint32 found = m_wordIndex.find(text, hash); found != WordIndex::kAbsent)
        return found;
    Word w = describe(text);
    const QString lower = lowerOf(text, w.ascii);
    w.lower = m_lowerIndex.find(lower);
    if (w.lower == WordIndex::kAbsent)
        w.lower = m_lowerIndex.add(lower);
    m_words.push_back(std::move(w));
    return m_wordIndex.add(text, hash);
}

void JoinedKeywords::add(QStringView list)
{
    Document d;
    if (list.isEmpty()) {
        m_documents.push_back(d);
        return;
    }
    d.empty = false;
    if (list.contains(u'"')) {
        // A quotation mark is dropped after a blank but kept at the start of
        // the text, and may join a blank before it: read it in place.
        d.text = qint32(m_texts.size());
        m_texts.push_back(list.toString());
        m_documents.push_back(d);
        return;
    }
    PieceSink sink;
    extract_chain::run(list, sink);
    d.firstPiece = qint32(m_pieces.size());
    d.pieceCount = qint32(sink.closed());
    for (qsizetype k = 0; k < sink.closed(); ++k)
        m_pieces.push_back(wordNumber(sink.piece(k)));
    std::vector<qint32> plain;
    forEachPlainPiece(list, [&](QStringView piece) { plain.push_back(wordNumber(piece)); });
    if (!std::equal(plain.begin(), plain.end(), m_pieces.begin() + d.firstPiece)) {
        d.firstPlain = qint32(m_plain.size());
        m_plain.insert(m_plain.end(), plain.begin(), plain.end());
    }
    const qsizetype firstBlank = list.indexOf(u' ');
    const qsizetype lastBlank = list.lastIndexOf(u' ');
    if (firstBlank >= 0) {
        d.head = qint32(m_texts.size());
        m_texts.push_back(list.first(firstBlank + 1).toString());
    }
    if (lastBlank + 1 < list.size()) {
        d.tail = qint32(m_texts.size());
        m_texts.push_back(list.sliced(lastBlank + 1).toString());
    }
    m_documents.push_back(d);
}

std::unique_ptr<JoinedKeywords::Query> JoinedKeywords::takeQuery() const
{
    const QMutexLocker lock(&m_queriesLock);
    if (m_spareQueries.empty())
        return std::make_unique<Query>(*this);
    std::unique_ptr<Query> query = std::move(m_spareQueries.back());
    m_spareQueries.pop_back();
    return query;
}

void JoinedKeywords::giveBack(std::unique_ptr<Query> query) const
{
    const QMutexLocker lock(&m_queriesLock);
    m_spareQueries.push_back(std::move(query));
}

QString JoinedKeywords::extract(const QList<qint64> &documents) const
{
    std::unique_ptr<Query> query = takeQuery();
    QString list = query->run(documents);
    giveBack(std::move(query));
    return list;
}

} // namespace qiv
