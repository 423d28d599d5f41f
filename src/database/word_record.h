// WordRecord: one keyword and the start of its posting chain, a record of the .wrd file.
#pragma once

#include "database/coding.h"
#include "database/word_format.h"

namespace qiv {

// A default record is the zero record; Word holds all 20 characters.
struct WordRecord {
    static constexpr qsizetype kLength = word_format::kLength;

    double WordNumber = 0;
    QString Word = coding::zeroText(word_format::kWordWidth);
    double FirstPosting = 0;

    void encodeTo(QByteArray *record) const;
    QByteArray encode() const;
    [[nodiscard]] bool decodeFrom(QByteArrayView bytes);

    bool operator==(const WordRecord &) const = default;
};

// The form keywords are told apart on: lower case, as the 20-byte keyword field
// holds it. Two words of one form are one stored keyword, so every word table
// and the adder key their words by it.
QString keywordFieldForm(QStringView word);

} // namespace qiv
