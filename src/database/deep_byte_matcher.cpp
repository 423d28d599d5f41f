// Folding a file's bytes and searching them for each needle, a block at a time until the verdict is settled.
#include "database/deep_byte_matcher.h"

#include "platform/codec.h"

#include <QHash>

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

// For each character of the basic plane, the other characters whose lower
// case (one character at a time, as vb::LCase changes it) it is.
const QHash<char16_t, QList<char16_t>> &otherUpperForms()
{
    static const QHash<char16_t, QList<char16_t>> table = [] {
        QHash<char16_t, QList<char16_t>> forms;
        for (char32_t u = 0; u <= 0xFFFF; ++u) {
            if (QChar::isSurrogate(u))
                continue;
            const char32_t lower = QChar::toLower(u);
            if (lower != u && lower <= 0xFFFF)
                forms[char16_t(lower)].append(char16_t(u));
        }
        return forms;
    }();
    return table;
}

// Sixteen bytes as one value; GCC and Clang compile operations on it to
// vector instructions on every target (scalar code where there are none).
using Bytes16 = unsigned char __attribute__((vector_size(16)));

unsigned char foldByte(unsigned char b)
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

} // namespace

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
            for (char16_t other : otherUpperForms().value(char16_t(u))) {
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
    // the bytes read are still in the cache when they are folded and
    // searched: reading a whole large file first and searching it after
    // cost more than the search.
    DeepQuery::Presence present = m_query.noTerms();
    bool exceptionSeen = false;
    qsizetype kept = 0;
    qsizetype total = got;
    for (;;) {
        const bool high = foldBytes(reinterpret_cast<unsigned char *>(data + kept), got) & 0x80;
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
            present[i] = present[i] || holds(data, length, m_needles[i].utf8, m_needles[i].fullStopEnds);
        if (high && !exceptionSeen)
            for (const QByteArray &exception : m_exceptions)
                exceptionSeen = exceptionSeen
                    || ::memmem(data, size_t(length), exception.constData(), size_t(exception.size()));
        if (m_query.settled(present))
            return m_query.holds(present) ? Verdict::Match : Verdict::NoMatch;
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
