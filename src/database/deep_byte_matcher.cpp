// Folding a file's bytes and searching them for each needle, a block at a time until the verdict is settled.
#include "database/deep_byte_matcher.h"

#include "platform/codec.h"


#include <algorithm>
#include <array>
#include <cstring>

namespace qiv {
namespace {

// A file is read, folded and searched in blocks of kReadBytes until what it
// holds settles the verdict. The first block is smaller: a frequent word is
// found near the start of most files, and the rest of a large block would be
// copied for nothing.
constexpr qsizetype kFirstReadBytes = 16 * 1024;
constexpr qsizetype kReadBytes = 64 * 1024;

bool startsWithByteOrderMark(const char *data, qsizetype size)
{
    return size >= 3 && std::memcmp(data, "\xEF\xBB\xBF", 3) == 0;
}

// Blocks of the basic plane without case, in order, none ending the plane.
constexpr std::array<std::pair<char32_t, char32_t>, 5> kCaselessBlocks { {
    { 0x3400, 0x4DBF }, // CJK ideographs, extension A
    { 0x4E00, 0x9FFF }, // CJK ideographs
    { 0xA000, 0xA48F }, // Yi syllables
    { 0xAC00, 0xD7A3 }, // Hangul syllables
    { 0xD800, 0xF8FF }, // surrogates and private use
} };

// Every character of the basic plane that lower-cases (one character at a
// time, as vb::LCase changes it) into another one of the plane, as (lower
// case, character), in order. Made once, at the first query, so the blocks
// without case are not asked about: this is most of a scan's start.
const QList<std::pair<char16_t, char16_t>> &lowerCasePairs()
{
    static const QList<std::pair<char16_t, char16_t>> pairs = [] {
        QList<std::pair<char16_t, char16_t>> found;
        for (char32_t u = 0; u <= 0xFFFF; ++u) {
            for (const auto &[first, last] : kCaselessBlocks)
                if (u == first)
                    u = last + 1;
            const char32_t lower = QChar::toLower(u);
            if (lower != u && lower <= 0xFFFF)
                found.append({ char16_t(lower), char16_t(u) });
        }
        std::sort(found.begin(), found.end());
        return found;
    }();
    return pairs;
}

// The other characters whose lower case c is.
QList<char16_t> otherUpperForms(char16_t c)
{
    const auto &pairs = lowerCasePairs();
    QList<char16_t> forms;
    for (auto at = std::lower_bound(pairs.begin(), pairs.end(), std::pair<char16_t, char16_t>(c, 0));
         at != pairs.end() && at->first == c; ++at)
        forms.append(at->second);
    return forms;
}

// Sixteen bytes as one value; GCC and Clang compile operations on it to
// vector instructions on every target (scalar code where there are none).
using Bytes16 = unsigned char __attribute__((vector_size(16)));

constexpr unsigned char foldByte(unsigned char b)
{
    if (b == '\r' || b == '\n')
        return ' ';
    return static_cast<unsigned char>(b - 'A') < 26 ? static_cast<unsigned char>(b | 0x20) : b;
}

// ASCII letters to lower case and line ends to blanks, in place; returns
// the OR of all bytes, whose high bit tells whether any byte is not ASCII.
// Every byte of every document that is not settled early passes through
// here, so it works sixteen bytes at a time: a byte loop was half the scan.
unsigned char foldBytes(unsigned char *p, qsizetype n)
{
    Bytes16 all16 = {};
    qsizetype i = 0;
    for (; i + 16 <= n; i += 16) {
        Bytes16 b;
        std::memcpy(&b, p + i, sizeof b);
        all16 |= b;
        const Bytes16 capital = reinterpret_cast<Bytes16>((b - 'A') < 26);
        b |= capital & 0x20;
        const Bytes16 lineEnd = reinterpret_cast<Bytes16>((b == '\r') | (b == '\n'));
        b = (b & ~lineEnd) | (lineEnd & ' ');
        std::memcpy(p + i, &b, sizeof b);
    }
    unsigned char all = 0;
    for (int lane = 0; lane < 16; ++lane)
        all |= all16[lane];
    for (; i < n; ++i) {
        all |= p[i];
        p[i] = foldByte(p[i]);
    }
    return all;
}

// Whether the needle occurs followed by a blank (or a full stop).
bool holds(const char *text, qsizetype length, const QByteArray &needle, bool fullStopEnds)
{
    const char *at = text;
    const char *end = text + length;
    while (at < end) {
        const void *found = ::memmem(at, size_t(end - at), needle.constData(), size_t(needle.size()));
        if (!found)
            return false;
        const char *next = static_cast<const char *>(found) + needle.size();
        if (next < end && (*next == ' ' || (fullStopEnds && *next == '.')))
            return true;
        at = static_cast<const char *>(found) + 1;
    }
    return false;
}

// Each byte as the text has it: ASCII capitals as small letters, line ends
// as blanks (foldByte for all 256).
constexpr std::array<unsigned char, 256> kFolded = [] {
    std::array<unsigned char, 256> table {};
    for (int b = 0; b < 256; ++b)
        table[b] = foldByte(static_cast<unsigned char>(b));
    return table;
}();

// The same test as holds, on bytes that are not folded, for a needle of
// ASCII bytes that starts with a blank: every byte is compared as folded.
// Sixteen places are tried at once on two of the needle's bytes (its first
// after the blank and its last), and only the places where both agree are
// compared whole; this reads each byte about twice and writes nothing,
// where folding first and then searching wrote every byte and read it
// three times.
bool holdsUnfolded(const char *text, qsizetype length, const QByteArray &needle, bool fullStopEnds)
{
    const auto *t = reinterpret_cast<const unsigned char *>(text);
    const auto *n = reinterpret_cast<const unsigned char *>(needle.constData());
    const qsizetype size = needle.size();
    // The last place a needle may start: the byte after it must be there.
    const qsizetype last = length - size - 1;
    if (size < 2 || last < 0)
        return false;
    const auto matchesAt = [&](qsizetype at) {
        for (qsizetype k = 0; k < size; ++k)
            if (kFolded[t[at + k]] != n[k])
                return false;
        const unsigned char next = t[at + size];
        return kFolded[next] == ' ' || (fullStopEnds && next == '.');
    };
    // A small letter also takes its capital (the capital with 0x20 added);
    // every other byte of a needle only itself (a line end never equals one:
    // the whole comparison rules it out).
    const auto probe = [](unsigned char c, Bytes16 &bits, Bytes16 &value) {
        const bool letter = c >= 'a' && c <= 'z';
        std::memset(&bits, letter ? 0x20 : 0, sizeof bits);
        std::memset(&value, c, sizeof value);
    };
    const qsizetype second = 1;
    const qsizetype final = size - 1;
    Bytes16 secondBits, secondValue, finalBits, finalValue;
    probe(n[second], secondBits, secondValue);
    probe(n[final], finalBits, finalValue);
    qsizetype at = 0;
    // The loads end at at + final + 15 <= last + final < length.
    for (; at + 15 <= last; at += 16) {
        Bytes16 x;
        Bytes16 y;
        std::memcpy(&x, t + at + second, sizeof x);
        std::memcpy(&y, t + at + final, sizeof y);
        const Bytes16 both
            = reinterpret_cast<Bytes16>(((x | secondBits) == secondValue) & ((y | finalBits) == finalValue));
        quint64 halves[2];
        std::memcpy(halves, &both, sizeof halves);
        if (!(halves[0] | halves[1]))
            continue;
        for (int lane = 0; lane < 16; ++lane)
            if (both[lane] && matchesAt(at + lane))
                return true;
    }
    for (; at <= last; ++at)
        if (matchesAt(at))
            return true;
    return false;
}

bool anyHighByte(const char *bytes, qsizetype n)
{
    Bytes16 all = {};
    qsizetype i = 0;
    for (; i + 16 <= n; i += 16) {
        Bytes16 b;
        std::memcpy(&b, bytes + i, sizeof b);
        all |= b;
    }
    unsigned char high = 0;
    for (int lane = 0; lane < 16; ++lane)
        high |= all[lane];
    for (; i < n; ++i)
        high |= static_cast<unsigned char>(bytes[i]);
    return high & 0x80;
}

} // namespace

bool DeepByteMatcher::isCaselessBlock(char32_t u)
{
    return std::any_of(kCaselessBlocks.begin(), kCaselessBlocks.end(),
        [u](const auto &block) { return u >= block.first && u <= block.second; });
}

DeepByteMatcher::DeepByteMatcher(const DeepQuery &query)
    : m_query(query)
{
    if (query.isEmpty())
        return;
    for (const DeepQuery::Term &term : query.terms()) {
        Needle needle;
        needle.fullStopEnds = term.fullStopEnds;
        for (QChar c : term.core) {
            const char32_t u = c.unicode();
            if (c == u' ' || c.isSurrogate() || QChar::toLower(u) != u)
                return; // not usable
            if (u >= 0x80)
                needle.ascii = false;
            for (char16_t other : otherUpperForms(char16_t(u))) {
                if (other < 0x80)
                    continue; // ASCII capitals are folded on the bytes
                m_exceptions.append(QString(QChar(other)).toUtf8());
                if (const int code = codec::ansiCode(QChar(other)); code >= 0)
                    m_exceptions.append(QByteArray(1, char(code)));
            }
        }
        const QString blanked = u' ' + term.core;
        needle.utf8 = blanked.toUtf8();
        if (codec::fitsAnsi(blanked))
            needle.ansi = codec::encodeAnsi(blanked);
        m_ascii = m_ascii && needle.ascii;
        m_longest = qMax(m_longest, qMax(needle.utf8.size(), needle.ansi.size()));
        m_needles.append(needle);
    }
    m_keep = m_longest;
    for (const QByteArray &exception : std::as_const(m_exceptions))
        m_keep = qMax(m_keep, exception.size());
    m_usable = true;
}

DeepByteMatcher::Verdict DeepByteMatcher::match(char *data, qsizetype size) const
{
    DeepQuery::Presence present;
    return match(data, size, present);
}

DeepByteMatcher::Verdict DeepByteMatcher::match(char *data, qsizetype size, DeepQuery::Presence &present) const
{
    present = m_query.noTerms();
    if (size == 0)
        return Verdict::NoMatch; // an empty file has an empty text
    const bool high = foldBytes(reinterpret_cast<unsigned char *>(data), size) & 0x80;
    return decide(data, size, high, present);
}

DeepByteMatcher::Verdict DeepByteMatcher::matchAsRead(QByteArray &buffer, qsizetype size, const ReadMore &readMore) const
{
    const qsizetype window = qMin(size, kReadBytes);
    if (buffer.size() < m_keep + window + 1)
        buffer.resize(m_keep + window + 1);
    const qsizetype first = readMore(buffer.data(), qMin(size, kFirstReadBytes));
    if (first < 0)
        return Verdict::ReadFailed;
    // Only needles of ASCII letters are the same bytes in every encoding, so
    // only for them can part of the file settle anything; after a
    // byte-order mark the whole file's validity decides.
    if (!m_ascii || startsWithByteOrderMark(buffer.constData(), first)) {
        if (buffer.size() < size + 1)
            buffer.resize(size + 1);
        return readRestAndMatch(buffer.data(), first, size, readMore);
    }
    return streamAndMatch(buffer.data(), first, size, readMore);
}

DeepByteMatcher::Verdict DeepByteMatcher::streamAndMatch(
    char *data, qsizetype got, qsizetype size, const ReadMore &readMore) const
{
    // The window holds the last m_keep bytes already searched, then the
    // block just read. It stays the same few kilobytes for every file, so
    // the bytes read are still in the cache when they are searched: reading
    // a whole large file first and searching it after cost more than the
    // search. The bytes are searched as they are, compared as folded.
    DeepQuery::Presence present = m_query.noTerms();
    bool exceptionSeen = false;
    qsizetype kept = 0;
    qsizetype total = got;
    for (;;) {
        const bool end = got == 0 || total == size;
        qsizetype length = kept + got;
        if (end) {
            if (total == 0)
                return Verdict::NoMatch; // an empty file has an empty text
            data[length++] = ' '; // the blank after the last line
        }
        // A needle at the very end of the window waits for the byte after
        // it, which the next window holds.
        for (qsizetype i = 0; i < m_needles.size(); ++i)
            present[i] = present[i] || holdsUnfolded(data, length, m_needles[i].utf8, m_needles[i].fullStopEnds);
        if (m_query.settled(present))
            return m_query.holds(present) ? Verdict::Match : Verdict::NoMatch;
        if (!exceptionSeen && !m_exceptions.isEmpty() && anyHighByte(data + kept, got))
            for (const QByteArray &exception : m_exceptions)
                exceptionSeen = exceptionSeen
                    || ::memmem(data, size_t(length), exception.constData(), size_t(exception.size()));
        if (end)
            break;
        kept = qMin(length, m_keep);
        std::memmove(data, data + length - kept, size_t(kept));
        got = readMore(data + kept, qMin(size - total, kReadBytes));
        if (got < 0)
            return Verdict::ReadFailed;
        total += got;
    }
    // A character that lower-cases into a needle's can only add words.
    if (exceptionSeen && present.contains(false))
        return Verdict::NeedText;
    return m_query.holds(present) ? Verdict::Match : Verdict::NoMatch;
}

DeepByteMatcher::Verdict DeepByteMatcher::readRestAndMatch(
    char *data, qsizetype got, qsizetype size, const ReadMore &readMore) const
{
    if (got < size) {
        const qsizetype rest = readMore(data + got, size - got);
        if (rest < 0)
            return Verdict::ReadFailed;
        got += rest;
    }
    DeepQuery::Presence present;
    return match(data, got, present);
}

DeepByteMatcher::Verdict DeepByteMatcher::decide(
    char *data, qsizetype size, bool high, DeepQuery::Presence &present) const
{
    data[size] = ' '; // the blank after the last line
    const char *text = data;
    qsizetype length = size + 1;
    enum class Encoding { Ascii, Utf8, Ansi } encoding = Encoding::Ascii;
    if (high) {
        if (startsWithByteOrderMark(data, size)) {
            // After a byte-order mark even broken UTF-8 is read as UTF-8,
            // and how broken bytes decode is the decoder's business.
            if (!codec::isValidUtf8(QByteArrayView(data + 3, size - 3)))
                return Verdict::NeedText;
            text += 3;
            length -= 3;
            encoding = Encoding::Utf8;
        } else {
            encoding = m_ascii || codec::isValidUtf8(QByteArrayView(data, size)) ? Encoding::Utf8 : Encoding::Ansi;
        }
    }
    bool all = true;
    for (qsizetype i = 0; i < m_needles.size(); ++i) {
        const Needle &needle = m_needles[i];
        const QByteArray *encoded = encoding == Encoding::Ansi ? &needle.ansi : &needle.utf8;
        present[i] = !(encoding == Encoding::Ascii && !needle.ascii) && !encoded->isEmpty()
            && holds(text, length, *encoded, needle.fullStopEnds);
        all = all && present[i];
    }
    if (!all && high)
        for (const QByteArray &exception : m_exceptions)
            if (::memmem(text, size_t(length), exception.constData(), size_t(exception.size())))
                return Verdict::NeedText;
    return m_query.holds(present) ? Verdict::Match : Verdict::NoMatch;
}

} // namespace qiv
