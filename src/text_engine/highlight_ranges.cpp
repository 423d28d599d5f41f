// The highlighting rules as ranges of the plain text.
#include "text_engine/highlight_ranges.h"

#include "platform/vb.h"
#include "text_engine/string_helpers.h"

#include <algorithm>

namespace qiv::mdlStrings {
namespace {

// Every occurrence of pattern, left to right, the next search starting after
// the previous match (a replacement in one pass); each range as given by mark.
template <typename Mark>
void occurrences(QStringView text, QStringView pattern, QList<TextRange> &out, Mark mark)
{
    if (pattern.isEmpty())
        return;
    for (qsizetype at = text.indexOf(pattern); at >= 0; at = text.indexOf(pattern, at + pattern.size()))
        out.append(mark(at));
}

TextRange clipped(qsizetype start, qsizetype length, qsizetype textLength)
{
    return {start, std::max<qsizetype>(0, std::min(length, textLength - start))};
}

// The search of HighlightPhrase and HighlightWords: find pattern in
// searched from a position, mark, and go on one character after the match.
template <typename Mark>
void stepThrough(QStringView searched, QStringView pattern, QList<TextRange> &out, Mark mark)
{
    qsizetype previous = -1;
    for (qsizetype from = 0;;) {
        const qsizetype at = searched.indexOf(pattern, from);
        if (at < 0 || at == previous)
            return;
        out.append(mark(at));
        previous = at;
        from = at + 1;
    }
}

void keywordWord(QStringView text, const QString &word, bool italic, bool bold, KeywordMarks &marks)
{
    if (word.isEmpty())
        return;
    const QString forms[] = {vb::LCase(word), vb::UCase(word), ProperCase(word)};
    for (const QString &end : {QStringLiteral(" "), QStringLiteral(".")}) {
        for (const QString &form : forms) {
            const QString pattern = u' ' + form + end;
            occurrences(text, pattern, marks.coloured, [&](qsizetype at) { return TextRange{at, pattern.size()}; });
        }
    }
    for (const QString &form : forms) {
        const auto mark = [&](qsizetype at) { return TextRange{at, form.size()}; };
        if (italic)
            occurrences(text, form, marks.italic, mark);
        if (bold)
            occurrences(text, form, marks.bold, mark);
    }
}

} // namespace

KeywordMarks KeywordRanges(QStringView text, const QString &keyword, bool italic, bool bold)
{
    KeywordMarks marks;
    if (vb::Trim(keyword).contains(u' ')) {
        for (const QString &word : vb::Split(keyword, u" "))
            keywordWord(text, word, italic, bold, marks);
    } else {
        keywordWord(text, keyword, italic, bold, marks);
    }
    return marks;
}

QList<TextRange> PhraseRanges(QStringView text, const QString &phrase)
{
    QList<TextRange> out;
    if (phrase.size() < 2)
        return out;
    // A blank in front of the text lets a phrase at its very start match;
    // the match then begins at the blank's place, which is the phrase's own
    // offset in the text.
    const QString searched = u' ' + vb::UCase(text);
    const QString pattern = u' ' + vb::UCase(phrase);
    stepThrough(searched, pattern, out,
                [&](qsizetype at) { return clipped(at, phrase.size() + 1, text.size()); });
    return out;
}

QList<TextRange> WordRanges(QStringView text, const QString &query)
{
    const QString trimmed = vb::Trim(query);
    if (trimmed.size() < 2)
        return {};
    if (!trimmed.contains(u' '))
        return PhraseRanges(text, trimmed);
    QList<TextRange> out;
    const QString searched = vb::UCase(text);
    for (const QString &word : vb::Split(trimmed, u" ")) {
        // Two blanks in a row give no word: an empty one would mark every blank.
        if (word.isEmpty())
            continue;
        const QString pattern = u' ' + vb::UCase(word);
        stepThrough(searched, pattern, out,
                    [&](qsizetype at) { return clipped(at, word.size() + 2, text.size()); });
    }
    return out;
}

} // namespace qiv::mdlStrings
