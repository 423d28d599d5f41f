// Straightforward versions of the text-engine scans, step by step as the old program ran them, to check the one-pass versions against.
#pragma once

#include "platform/vb.h"
#include "text_engine/list_strings.h"
#include "text_engine/string_helpers.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qiv::reference {

// Forwards to the engine's own counting helper, so the reference counts exactly as the engine
// does.
inline qint64 countIn(const QString &text, const QString &part)
{
    return mdlStrings::CountOccurrences(text, part);
}

// The block test with the list's last word taken as an entry too.
inline bool blocked(const QString &word, const QString &blackListWords)
{
    // An empty word is blocked only when the list holds two blanks in a row, which is how an empty
    // entry appears in a blank-separated list.
    if (word.isEmpty())
        return blackListWords.contains(QStringLiteral("  "));
    // The appended blank lets the list's last word match, and framing the upper-cased word in
    // blanks stops it matching inside a longer entry; the list is therefore expected in upper
    // case.
    return (blackListWords + u' ').contains(u' ' + vb::UCase(word) + u' ');
}

// Reference keyword extraction: strips punctuation, counts each distinct word in the rest of the
// text, keeps the tableSize highest counts in a table ordered by count, folds plurals into
// singulars seen in the text, and returns "|word;count|" entries from the highest count down; twin
// selects the second rule set.
inline QString extractKeywords(const QString &text, const QString &blackListWords, bool twin, qint64 tableSize)
{
    QString plain = text;
    // Outside twin mode, line breaks are dropped from the text used for the plural counts as well
    // as from the word text.
    if (!twin)
        plain.remove(u'\n');
    QString w = plain;
    if (!twin) {
        for (const char *mark : {".", ",", ";", "&"})
            w.replace(QString::fromLatin1(mark), QString());
        // Only quotes touching a blank are removed in these rules, so quotes inside a word stay,
        // whereas the twin rules drop every quote.
        w.replace(QStringLiteral("\" "), QStringLiteral(" "));
        w.replace(QStringLiteral(" \""), QStringLiteral(" "));
        for (const char *mark : {":", "|", "'s", "!", "(", ")", "\n"})
            w.replace(QString::fromLatin1(mark), QString());
        w.replace(QStringLiteral("פרופ'"), QStringLiteral("פרופסור"));
    } else {
        for (const char *mark : {".", ",", ";", "&", "\"", ":", "'s", "|", "!", "(", ")", "\n"})
            w.replace(QString::fromLatin1(mark), QString());
        w.replace(QStringLiteral("ביהמ"), QStringLiteral("בית המשפט"));
        w.replace(QStringLiteral("פרופ'"), QStringLiteral("פרופסור"));
    }
    // The search copy is lower-case and framed by blanks, so every word, the first and last
    // included, can be found as " word ".
    const QString search = u' ' + vb::LCase(w) + u' ';
    // Slots run from 1 to tableSize; slot 1 holds the smallest count kept and slot tableSize the
    // largest.
    std::vector<KeywordSlot> table(size_t(tableSize + 1)); // slot 0 unused
    QString seen, plural, singular;
    qsizetype start = 0;
    // Each step takes the text from the previous blank, or the start, up to the next blank as a
    // word; the text after the final blank is never taken.
    for (qsizetype pos = w.indexOf(u' ', start + 1); pos >= 0; start = pos, pos = w.indexOf(u' ', start + 1)) {
        const QString word = vb::Trim(QStringView(w).mid(start, pos - start));
        if (blocked(word, blackListWords))
            continue;
        const QString lower = u' ' + vb::LCase(word) + u' ';
        // Only the first appearance of a word, compared without case, is counted; later
        // appearances are skipped.
        if (seen.contains(lower))
            continue;
        seen += lower;
        // Words of three or more characters are filed as plural or singular by a final 's', in
        // their original case.
        if (word.size() > 2)
            (word.endsWith(u's') ? plural : singular) += u' ' + word + u' ';
        // The count covers later appearances only, searched from the current blank onward;
        // non-twin mode adds one for this appearance, so a word met three times scores 2 + 1 = 3
        // at its first appearance.
        const double count = double(countIn(search.mid(pos + 1), lower) + (twin ? 0 : 1));
        // A new word replaces the smallest kept slot only when it beats it, then moves up past
        // every slot it strictly exceeds, keeping ascending order; on a tie it stays below the
        // older entry.
        if (!word.isEmpty() && count > table[1].Count) {
            table[1] = KeywordSlot{count, word};
            for (qint64 j = 2; j <= tableSize; ++j) {
                if (!(count > table[size_t(j)].Count))
                    break;
                std::swap(table[size_t(j - 1)], table[size_t(j)]);
            }
        }
    }
    // Plural folding: a kept word longer than three characters ending in 's' is replaced by the
    // form one or two letters shorter when that form was seen as a singular, the one-letter cut
    // tried first.
    for (qint64 i = 1; i <= tableSize; ++i) {
        const QString word = table[size_t(i)].Word;
        if (word.size() <= 3 || !word.endsWith(u's'))
            continue;
        QString stem;
        for (const QString &candidate : {word.chopped(1), word.chopped(2)}) {
            if (singular.contains(u' ' + candidate + u' ')) {
                stem = candidate;
                break;
            }
        }
        if (stem.isEmpty())
            continue;
        table[size_t(i)].Word = stem;
        // The stem is counted in the plain text, not the lower-case search copy, so only
        // exact-case matches framed by blanks add to the slot.
        table[size_t(i)].Count += double(countIn(plain, u' ' + stem + u' '));
        // The raised slot moves up while the next slot holds less, restoring ascending order; it
        // never moves down, since its count only grew.
        for (qint64 j = i; j < tableSize && table[size_t(j + 1)].Count < table[size_t(j)].Count; ++j)
            std::swap(table[size_t(j)], table[size_t(j + 1)]);
    }
    QString result = QStringLiteral("|");
    // Entries are written from the largest count down; unfilled or zero slots are left out, and
    // counts are truncated to whole numbers.
    for (qint64 i = tableSize; i >= 1; --i)
        if (table[size_t(i)].Count != 0 && !table[size_t(i)].Word.isEmpty())
            result += table[size_t(i)].Word + u';' + vb::CStr(vb::Int(table[size_t(i)].Count)) + u'|';
    return result;
}

// Reference punctuation rule: drops the full stop after MR and MRS in all-upper or all-lower case,
// leaves exactly one blank after every full stop and comma, then rejoins a digit with the full
// stop after it.
inline QString normalizePunctuation(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("MR."), QStringLiteral("MR"));
    t.replace(QStringLiteral("mr."), QStringLiteral("mr"));
    t.replace(QStringLiteral("MRS."), QStringLiteral("MRS"));
    t.replace(QStringLiteral("mrs."), QStringLiteral("mrs"));
    for (const QString mark : {QStringLiteral("."), QStringLiteral(",")}) {
        // Each mark first gains a blank, then longer runs of blanks after it shrink until one
        // remains, so "a.  b" becomes "a.   b" and then "a. b"; a blank before the mark is left
        // alone.
        t.replace(mark, mark + u' ');
        const QString doubled = mark + QStringLiteral("  ");
        while (t.contains(doubled))
            t.replace(doubled, mark + u' ');
    }
    // After the spacing pass a digit followed by ". " loses that blank, so "3. 5" returns to
    // "3.5"; a comma after a digit keeps its blank.
    for (char d = '0'; d <= '9'; ++d)
        t.replace(QString(QChar(d)) + QStringLiteral(". "), QString(QChar(d)) + u'.');
    return t;
}

// Reference date finder: collects day-month-year phrases around each month name and digit groups
// joined by slashes or backslashes, removes duplicate items and orders them with the caller's
// sortKey, returning '|'-terminated items.
inline QString findDates(const QString &text, const QString &monthNames, std::optional<double> (*sortKey)(const QString &))
{
    QString t = text;
    // Doubled slashes are collapsed before scanning, so "12//05" is read as "12/05".
    while (t.contains(QStringLiteral("//")))
        t.replace(QStringLiteral("//"), QStringLiteral("/"));
    QString result;
    for (const QString &m : vb::Split(monthNames, u" ")) {
        if (m.isEmpty())
            continue;
        // Every occurrence of the name is visited, inside longer words too; the check before the
        // append keeps only those that start the text or follow a blank.
        for (qsizetype p = t.indexOf(m); p >= 0; p = t.indexOf(m, p + 1)) {
            // The day is the text between the first and second blanks after the name's start and
            // the year the text between the second and third, so the name's own word is skipped.
            const qsizetype b1 = t.indexOf(u' ', p + 1);
            const qsizetype b2 = b1 < 0 ? -1 : t.indexOf(u' ', b1 + 1);
            const qsizetype b3 = b2 < 0 ? -1 : t.indexOf(u' ', b2 + 1);
            QString day = b2 < 0 ? QString() : vb::Trim(t.mid(b1, b2 - b1));
            QString year;
            if (b3 >= 0) {
                // Commas are dropped and any full stops replaced by one final stop, so "1999" and
                // "1999." both become "1999.".
                year = vb::Trim(t.mid(b2, b3 - b2).remove(u','));
                year.remove(u'.');
                year += u'.';
            }
            if (!vb::IsNumeric(day))
                day.clear();
            if (!vb::IsNumeric(year))
                year.clear();
            // The phrase is trimmed, so a missing day leaves no leading blank, as in "August
            // 1999.".
            if (p == 0 || t[p - 1] == u' ')
                result += vb::Trim(QString(day + u' ' + m + u' ' + year)) + u'|';
        }
    }
    if (t.contains(u'/') || t.contains(u'\\')) {
        QString w = t + u' ';
        for (QChar c : QStringView(u".,;&|()"))
            w.remove(c);
        auto digit = [](QChar c) { return c >= u'0' && c <= u'9'; };
        // Each slash opens a window from ten characters before it; a slash within the first ten
        // characters is not examined.
        for (qsizetype s = w.indexOf(u'/'); s >= 0; s = w.indexOf(u'/', s + 1)) {
            if (s - 10 < 0)
                continue;
            // Words are read one blank at a time until the start passes ten characters after the
            // slash, no blank follows, or a word abandons the window.
            for (qsizetype start = s - 10;;) {
                const qsizetype b = w.indexOf(u' ', start + 1);
                if (b < 0)
                    break;
                const QString word = vb::Trim(QStringView(w).mid(start, b - start));
                bool abandon = false;
                for (QChar mark : {QChar(u'/'), QChar(u'\\')}) {
                    const qsizetype f = word.indexOf(mark);
                    // A mark counts only when the word's first occurrence of it has a digit on
                    // both sides.
                    if (f <= 0 || word.size() <= 1 || !digit(word[f - 1]) || f + 1 >= word.size() || !digit(word[f + 1]))
                        continue;
                    // More than two of one mark, as in "1/2/3/4", abandons the window without
                    // adding that word.
                    if (word.count(mark) > 2) {
                        abandon = true;
                        break;
                    }
                    // The leading run of digits and this mark is kept, so "7/8x" yields "7/8",
                    // after which the trailing letter abandons the window.
                    qsizetype k = 0;
                    while (k < word.size() && (digit(word[k]) || word[k] == mark))
                        ++k;
                    result += word.left(k) + u'|';
                    if (k < word.size()) {
                        abandon = true;
                        break;
                    }
                }
                if (abandon)
                    break;
                start = b;
                if (start > s + 10)
                    break;
            }
        }
    }
    // Any doubled slash in the collected items is collapsed before duplicates are removed.
    while (result.contains(QStringLiteral("//")))
        result.replace(QStringLiteral("//"), QStringLiteral("/"));
    // Splitting leaves an empty piece after the final terminator, which is removed.
    QStringList items = vb::Split(mainMdl::UniqueListItems(result), u"|");
    if (!items.isEmpty())
        items.removeLast();
    // A bubble sort run items.size() times: neighbours swap when the left key is smaller, giving
    // descending key order, and also whenever either item has no key.
    for (qsizetype pass = 0; pass < items.size(); ++pass) {
        for (qsizetype j = 0; j + 1 < items.size(); ++j) {
            const auto a = sortKey(items[j]);
            const auto b = sortKey(items[j + 1]);
            if (!a || !b || *a < *b)
                items.swapItemsAt(j, j + 1);
        }
    }
    QString sorted;
    for (const QString &item : items)
        sorted += item + u'|';
    return sorted;
}

} // namespace qiv::reference
