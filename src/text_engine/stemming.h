// Whether two words belong to one word family: Hebrew stems, English suffixes and prefixes.
#pragma once

#include "database/app_state.h"

#include <QString>
#include <QStringList>

namespace qiv::mdlStrings {

// A Hebrew word reduced to a normal form: a leading "להת" and the letters and
// endings "ן", "ו", "ים", "ות", "י" removed, a lone final "ת" dropped, and "ה"
// added to a word of two letters. «ספרים» gives "ספר", «ילד» gives «לדה».
QString StemHebrewWord(const QString &word);

// True when the two words (compared in lower case) have the same Hebrew stem,
// or one is the other with one of the English suffixes, a Hebrew prefix or
// ending, a suffix variant (mainMdl::IsSuffixVariant) or one of the word
// prefixes (WordPrefixes) added.
bool IsSameStem(const QString &a, const QString &b, const QStringList &wordPrefixes);

// IsSameStem(word, other) with word fixed: its lower case and Hebrew stem are
// taken once, so that comparing it with every keyword of a database costs
// what the keywords cost, however long the word is.
class SameStem {
public:
    SameStem(const QString &word, QStringList wordPrefixes);
    bool operator()(const QString &other) const;

private:
    QString m_lower;
    QString m_stem;
    QString m_heLower; // "ה" and the word
    QStringList m_prefixes;
};

} // namespace qiv::mdlStrings
