// PrefixForms: the field form of each prefix of a query word, for lookups that shorten a word step by step.
#pragma once

#include <QString>

namespace qiv {

// The field form (coding::fieldForm) of each prefix of a word in the keyword
// field, without re-encoding the whole prefix each time: past the field's
// width only the first characters and whether the prefix still fits
// Windows-1255 matter. So shortening a very long word one character at a
// time costs no more than shortening a short one.
class PrefixForms {
public:
    explicit PrefixForms(QString word);

    QString formOf(qsizetype length);

private:
    QString m_word;
    qsizetype m_firstNonAnsi;
    QString m_longAnsi;
    QString m_longUtf8;
};

} // namespace qiv
