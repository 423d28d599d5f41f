// DeepByteMatcher: the deep scan's rule decided on a text file's bytes, without decoding them.
#pragma once

#include "database/deep_query.h"

#include <QByteArray>
#include <QList>

#include <functional>

namespace qiv {

// A text file's text is its bytes decoded (UTF-8 with a byte-order mark or
// when valid, else Windows-1255), each line followed by one blank, then
// lower-cased. Deciding the rule on that text costs a decode, a line split
// and a case change per document; on the bytes it costs one pass and a
// substring search. The two agree because:
//  - a line end (CR LF, CR, LF) becomes a blank in both, CR LF two blanks on
//    the bytes; the needles never hold two blanks in a row, so a longer run
//    of blanks changes no match;
//  - ASCII letters are folded on the bytes; an ASCII byte is the same
//    character in both encodings, and a needle that holds other characters
//    is searched in the file's own encoding;
//  - a character whose lower case is a needle character without being it
//    (the Kelvin sign for "k") can only add words found: a file that holds
//    one and lacks a word on its bytes is decided on its text (a word found
//    there may be a NOT word).
class DeepByteMatcher {
public:
    enum class Verdict {
        Match,
        NoMatch,
        NeedText, // decide on the decoded text (DeepQuery::matches)
        ReadFailed, // matchAsRead only: the file could not be read
    };
    // Reads up to n bytes into to; fewer only at the end of the file, -1 on an error.
    using ReadMore = std::function<qsizetype(char *to, qsizetype n)>;

    explicit DeepByteMatcher(const DeepQuery &query);

    // False when the query cannot be decided on bytes at all (a needle with
    // two blanks in a row, a character outside the basic plane, or one that
    // lower-casing changes); every document then needs its text.
    bool usable() const { return m_usable; }

    // Whether u lies in a block of the basic plane that has no case (no
    // character there lower-cases into another): the matcher does not ask
    // them for other upper-case forms of a needle's characters.
    static bool isCaselessBlock(char32_t u);

    // The file's bytes data[0, size), with data[size] writable. The bytes are
    // changed in place.
    Verdict match(char *data, qsizetype size) const;
    // The same, with the terms the text holds in present when the verdict is
    // not NeedText.
    Verdict match(char *data, qsizetype size, DeepQuery::Presence &present) const;
    // The same verdict, on a file of size bytes read a block at a time
    // through readMore into buffer, which is grown as needed and may be kept
    // for the next file. The reading stops as soon as the bytes so far settle
    // the verdict, so a hit near the start of a long file costs only its
    // start; an ASCII query needs only a block's room, whatever the size.
    Verdict matchAsRead(QByteArray &buffer, qsizetype size, const ReadMore &readMore) const;

private:
    // The verdict on the folded data[0, size).
    Verdict decide(char *data, qsizetype size, bool high, DeepQuery::Presence &present) const;
    Verdict readRestAndMatch(char *data, qsizetype got, qsizetype size, const ReadMore &readMore) const;
    // An ASCII query on a file without a byte-order mark, whose first got
    // bytes are in data: the rest is read into a window of one block.
    Verdict streamAndMatch(char *data, qsizetype got, qsizetype size, const ReadMore &readMore) const;

    struct Needle {
        QByteArray utf8; // a blank and the core in UTF-8
        QByteArray ansi; // the same in Windows-1255; empty when the core does not fit
        bool ascii = true;
        bool fullStopEnds = false;
    };

    DeepQuery m_query;
    bool m_usable = false;
    bool m_ascii = true;
    qsizetype m_longest = 0; // bytes of the longest needle
    qsizetype m_keep = 0; // bytes of the longest needle or exception
    QList<Needle> m_needles;
    QList<QByteArray> m_exceptions; // encodings of characters that lower-case into a needle
};

} // namespace qiv
