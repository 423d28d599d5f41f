// Suffix variants and the look-alike measure.
#include "text_engine/word_similarity.h"

#include "platform/vb.h"

#include <initializer_list>

namespace qiv::mainMdl {
namespace {

// True only when other is exactly stem followed by one of the endings, with nothing after it.
bool isStemPlus(QStringView other, QStringView stem, std::initializer_list<QStringView> endings)
{
    if (!other.startsWith(stem))
        return false;
    const QStringView rest = other.mid(stem.size());
    for (QStringView ending : endings)
        if (rest == ending)
            return true;
    return false;
}

// The one character at a 0-based position, or an empty view past the end.
QStringView characterAt(QStringView text, qsizetype i)
{
    return i < text.size() ? text.sliced(i, 1) : QStringView();
}

// One UTF-16 unit in lower case, as the per-character case rule gives it.
QChar lowerUnit(QChar c)
{
    const char32_t mapped = QChar::toLower(char32_t(c.unicode()));
    // A lower-case form outside the 16-bit range leaves the unit unchanged, so the result is
    // always one unit.
    return QChar::requiresSurrogates(mapped) ? c : QChar(char16_t(mapped));
}

} // namespace

bool IsSuffixVariant(const QString &word, const QString &other)
{
    return IsLowerSuffixVariant(vb::LCase(word), vb::LCase(other));
}

bool IsLowerSuffixVariant(QStringView word, QStringView other)
{
    if (word.isEmpty())
        return false;
    // The stem drops the last character: "study" gives "stud", which matches "studies"; "create"
    // gives "creat", which matches "creation" and "creating".
    const QStringView stem = word.chopped(1);
    if (word.endsWith(u'y'))
        return isStemPlus(other, stem, {u"ies", u"ist", u"ization"});
    if (word.endsWith(u'e'))
        return isStemPlus(other, stem, {u"ial", u"ing", u"tion", u"ion"});
    return false;
}

double WordSimilarity(const QString &a, const QString &b)
{
    // The first two characters must match exactly, case included, and a missing one matches only a
    // missing one: "a" against "ab" scores 0, while "a" against "a" goes on.
    if (characterAt(a, 0) != characterAt(b, 0) || characterAt(a, 1) != characterAt(b, 1))
        return 0;
    // Only two empty words reach here, and returning keeps the division below off zero.
    if (a.isEmpty())
        return 0;
    qsizetype same = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (i < b.size() && lowerUnit(a[i]) == lowerUnit(b[i]))
            ++same;
    // The share is of a's length, so a longer b does not lower it: "cat" against "caT" or
    // "catalog" gives 1.0.
    return double(same) / double(a.size());
}

QString FindSimilarWords(const QString &word, const QStringList &keywords)
{
    struct Scored {
        qsizetype item;
        double score;
    };
    QList<Scored> kept;
    for (qsizetype i = 0; i < keywords.size(); ++i)
        if (const double score = WordSimilarity(word, keywords[i]); score != 0)
            kept.append({i, score});
    QString result;
    for (int round = 0; round < 5; ++round) {
        const Scored *best = nullptr;
        // Each round takes the highest score that is not yet inside the result, the later keyword
        // on a tie; the test is on substrings, so "cat" is passed over once "cats " is taken.
        for (const Scored &candidate : std::as_const(kept))
            if ((!best || candidate.score >= best->score) && !result.contains(keywords[candidate.item]))
                best = &candidate;
        if (!best)
            break;
        result += keywords[best->item] + u' ';
    }
    return result;
}

} // namespace qiv::mainMdl
