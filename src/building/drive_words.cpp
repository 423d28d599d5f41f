// Cleaning a document's text, counting its words and keeping its twenty most frequent, for the whole-drive build.
#include "building/drive_words.h"

#include "platform/vb.h"
#include "text_engine/block_list.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace qiv::building {

using namespace Qt::StringLiterals;

QString CleanDriveText(QString text)
{
    static const std::array<QString, 25> removedFirst { u"."_s, u"\""_s, u"$"_s, u","_s, u"="_s, u"<"_s, u">"_s, u";"_s,
        u"|"_s, u"+"_s, u"]"_s, u"\u05F3"_s, u"\u2013-"_s, u"\u00BB"_s, u"\u00AB"_s, u"\u00A9"_s, u"["_s, u"("_s,
        u")"_s, u":"_s, u"_"_s, u"{"_s, u"}"_s, u"?"_s, u"~"_s };
    for (const QString &mark : removedFirst)
        text.remove(mark);
    // Slashes become blanks rather than being removed, so "red/blue" counts as two words.
    text.replace(u'/', u' ');
    text.replace(u'\\', u' ');
    for (QChar mark : { u'!', u'@', u'#', u'%', u'^', u'&', u'\'', u'*' })
        text.remove(mark);
    // Once "\n" is gone, the "\r\n" passes find nothing, so a "\r\n" line end becomes two blanks,
    // "\r" and "\n" each turned into one.
    text.replace(u"\n"_s, u" "_s);
    text.replace(u"\r\n"_s, u" "_s);
    text.replace(u"\r\n"_s, u" "_s);
    text.replace(u"\n"_s, u" "_s);
    text.replace(u"\r"_s, u" "_s);
    text.replace(u"\t"_s, u" "_s);
    // A single non-overlapping pass halves runs of blanks ("    " gives "  "), so blanks can
    // remain in pairs; the counting below skips the empty pieces they make.
    text.replace(u"  "_s, u" "_s);
    return text;
}

QList<WordCount> CountDriveWords(const QString &cleanText, const BlockList &blockList)
{
    QHash<QString, double> counts;
    for (const QString &piece : cleanText.split(u' ', Qt::SkipEmptyParts)) {
        const QString word = vb::Trim(piece);
        // The block list is asked about the word as written, before it is lower-cased.
        if (word.isEmpty() || blockList.blocks(word))
            continue;
        // Counting by the lower-cased word joins "The" and "the" into one count.
        counts[vb::LCase(word)] += 1;
    }
    QList<WordCount> out;
    out.reserve(counts.size());
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        out.append({ it.key(), it.value() });
    // The hash's order is not fixed, so the words are sorted by code units to give a set order.
    std::sort(out.begin(), out.end(), [](const WordCount &a, const WordCount &b) { return a.word < b.word; });
    return out;
}

QList<WordCount> TopWords(const QList<WordCount> &words)
{
    // Ascending by count: entry 0 is the smallest; empty entries count 0.
    std::array<WordCount, 20> table {};
    for (const WordCount &w : words) {
        // Empty slots count 0, so any positive count enters until all twenty are full; after that,
        // a count equal to the smallest kept one is turned away.
        if (w.count <= table[0].count)
            continue;
        size_t at = 0;
        // Entries not above the new count move down one slot and the old slot 0 drops out. In
        // counts 3, 5, 7, a new 5 passes the 3 and the 5 and stops below the 7, so among equal
        // counts the later word ranks higher.
        while (at + 1 < table.size() && table[at + 1].count <= w.count) {
            table[at] = table[at + 1];
            ++at;
        }
        table[at] = w;
    }
    QList<WordCount> out;
    // Read from the top for highest first; slots never filled, when there are fewer than twenty
    // words, are skipped.
    for (auto it = table.rbegin(); it != table.rend(); ++it)
        if (!it->word.isEmpty())
            out.append(*it);
    return out;
}

} // namespace qiv::building
