// Classification words and codes.
#include "maintenance/classification.h"

#include "platform/vb.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace qiv::maintenance {
namespace {

// Maps classification words to the stored codes 1 to 4 and back. Each word list is kept in code
// order, so a word's index plus one is its code. The English lists are built once as statics; the
// Hebrew lists are built on each call, with the fourth word chosen by set. StoredClassification
// checks a stored field before ClassificationWord uses it as an index.
const QStringList &englishDocumentWords()
{
    static const QStringList words { u"Unclassified"_s, u"Classified"_s, u"Secret"_s, u"Top Secret"_s };
    return words;
}

const QStringList &englishSourceWords()
{
    static const QStringList words { u"Unclassified"_s, u"Classified"_s, u"Secret"_s, u"Very Secret"_s };
    return words;
}

// The editor's list says "very secret" where the viewer and the source list
// say "top secret"; both name code 4.
const QString kHebrewTopSecret = u"סודי בהחלט"_s;
const QString kHebrewVerySecret = u"סודי ביותר"_s;

QStringList hebrewWords(const QString &fourth)
{
    return { u"לא מסווג"_s, u"מסווג"_s, u"סודי"_s, fourth };
}

} // namespace

QStringList ClassificationWords(ClassificationSet set, bool hebrew)
{
    if (hebrew)
        return hebrewWords(set == ClassificationSet::Document ? kHebrewVerySecret : kHebrewTopSecret);
    return set == ClassificationSet::Document ? englishDocumentWords() : englishSourceWords();
}

QString ClassificationCode(const QString &word, ClassificationSet set)
{
    const QStringList &english = set == ClassificationSet::Document ? englishDocumentWords() : englishSourceWords();
    qsizetype index = english.indexOf(word);
    if (index < 0)
        index = hebrewWords(kHebrewTopSecret).indexOf(word);
    if (index < 0 && word == kHebrewVerySecret)
        index = 3;
    // Index 2 gives "3"; no match gives an empty string.
    return index < 0 ? QString() : QString::number(index + 1);
}

int StoredClassification(const QString &field)
{
    if (!vb::IsNumeric(field))
        return 0;
    const double code = vb::Val(field);
    // Fractions and values outside 1 to 4 read as 0, so "2.5" gives 0.
    return code == std::floor(code) && code >= 1 && code <= 4 ? int(code) : 0;
}

QString ClassificationWord(const QString &field, bool english)
{
    const int code = StoredClassification(field);
    if (code == 0)
        return {};
    // code is 1 to 4 here, so code - 1 is a valid index. English callers always get the document
    // list's words.
    return english ? englishDocumentWords()[code - 1] : hebrewWords(kHebrewTopSecret)[code - 1];
}

} // namespace qiv::maintenance
