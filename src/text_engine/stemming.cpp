// The word-family test: Hebrew stems and English and Hebrew affixes.
#include "text_engine/stemming.h"

#include "platform/vb.h"
#include "text_engine/word_similarity.h"

#include <QStringView>

#include <array>

namespace qiv::mdlStrings {
namespace {

// The English suffixes, group by group as they were collected; a few stand in
// two groups, which changes nothing for a yes-or-no test.
constexpr std::array<QStringView, 107> kSuffixes = {
    // group 1
    u"less", u"ment", u"or", u"ive", u"ness", u"ship", u"ism", u"ist", u"ed", u"out", u"over", u"able", u"ty",
    u"ly", u"tion", u"er", u"ing", u"es", u"s",
    // group 2
    u"meter", u"woman", u"man", u"y", u"ry", u"ory", u"ogy", u"itis", u"ian", u"graph", u"ile", u"er", u"ent",
    u"age", u"self", u"lly", u"ate", u"aly", u"ion", u"ish", u"or", u"ty",
    // group 3
    u"ic", u"ics", u"dom", u"el", u"ence", u"al", u"acy", u"ify", u"ful", u"ize", u"ous", u"ure", u"scope",
    u"eur", u"wise", u"fold", u"ical", u"ible", u"ice", u"iatry", u"ent", u"ist",
    // group 4
    u"ward", u"ology", u"osis", u"philia", u"phagy", u"phone", u"tropism", u"id", u"holic", u"hedron",
    u"fugal", u"ectomy", u"archy", u"enchyma", u"centesis", u"cycle", u"emia", u"ectasis", u"cele", u"apogy",
    // group 5
    u"ation", u"r", u"ification", u"work", u"est", u"ers", u"ance", u"chondrion", u"cracy", u"cele", u"cide",
    u"esthesia", u"esthesis", u"itude", u"mania", u"ography", u"ogram", u"onomy", u"holic",
    // group 6
    u"fare", u"ter", u"ual", u"ner", u"ivity",
};

// Whether longer is shorter followed by one of the endings.
template <typename List>
bool endsWithOneOf(QStringView longer, QStringView shorter, const List &endings)
{
    // longer must be strictly longer, and what follows shorter must equal an ending exactly:
    // "teach" and "teaching" leave "ing", which is in the list.
    if (longer.size() <= shorter.size() || !longer.startsWith(shorter))
        return false;
    const QStringView rest = longer.mid(shorter.size());
    for (QStringView ending : endings)
        if (rest == ending)
            return true;
    return false;
}

// Whether longer is one of the beginnings followed by shorter.
bool startsWithOneOf(QStringView longer, QStringView shorter, const QStringList &beginnings)
{
    if (longer.size() < shorter.size() || !longer.endsWith(shorter))
        return false;
    // head is longer with shorter cut from its end; equal lengths reach the loop and leave an
    // empty head.
    const QStringView head = longer.chopped(shorter.size());
    for (const QString &beginning : beginnings)
        if (head == beginning)
            return true;
    return false;
}

} // namespace

QString StemHebrewWord(const QString &word)
{
    QString w = word;
    // The leading "להת" is taken off once, before the letters are removed.
    if (w.startsWith(u"להת"))
        w.remove(0, 3);
    // QString::remove drops every occurrence anywhere in the word, not just at its end, and the
    // parts are removed in this order.
    for (QStringView part : {u"ן", u"ו", u"ים", u"ות", u"י"})
        w.remove(part.toString());
    // indexOf gives the first "ת", so it is chopped only when it is the word's only "ת" and stands
    // last.
    const qsizetype tav = w.indexOf(u'ת');
    if (tav >= 0 && tav == w.size() - 1)
        w.chop(1);
    if (w.size() == 2)
        w += u'ה';
    return w;
}

// The lower case, the stem and the "ה" form of the fixed word are built once, and m_stem is made
// from m_lower, so each call does work only on other.
SameStem::SameStem(const QString &word, QStringList wordPrefixes)
    : m_lower(vb::LCase(word))
    , m_stem(StemHebrewWord(m_lower))
    , m_heLower(u'ה' + m_lower)
    , m_prefixes(std::move(wordPrefixes))
{
}

bool SameStem::operator()(const QString &other) const
{
    const QString &x = m_lower;
    const QString y = vb::LCase(other);
    // The tests run from the Hebrew stem to the prefixes, and the first that holds returns true.
    if (m_stem == StemHebrewWord(y))
        return true;
    // Suffixes are tried both ways, so the order of the two words does not matter.
    if (endsWithOneOf(y, x, kSuffixes) || endsWithOneOf(x, y, kSuffixes))
        return true;
    static constexpr std::array<QStringView, 4> kHebrewEndings = {u"וה", u"ו", u"ב", u"ה"};
    static constexpr std::array<QStringView, 3> kHebrewBeginnings = {u"ו", u"ב", u"ה"};
    // Hebrew endings are tried only with other as the longer word, and y == m_heLower covers other
    // being "ה" followed by the fixed word.
    if (endsWithOneOf(y, x, kHebrewEndings) || y == m_heLower)
        return true;
    // The reverse of the beginning case: the fixed word is one beginning letter followed by other,
    // exactly.
    for (QStringView beginning : kHebrewBeginnings)
        if (x.size() == y.size() + beginning.size() && x.startsWith(beginning) && x.endsWith(y))
            return true;
    if (mainMdl::IsLowerSuffixVariant(y, x) || mainMdl::IsLowerSuffixVariant(x, y))
        return true;
    // The caller's prefixes, tried both ways like the suffixes.
    return startsWithOneOf(y, x, m_prefixes) || startsWithOneOf(x, y, m_prefixes);
}

bool IsSameStem(const QString &a, const QString &b, const QStringList &wordPrefixes)
{
    // Builds a SameStem for one comparison; to compare one word with many, keep a single SameStem
    // so its lower case and stem are not made again.
    return SameStem(a, wordPrefixes)(b);
}

} // namespace qiv::mdlStrings
