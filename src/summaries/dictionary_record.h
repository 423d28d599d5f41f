// DictionaryRecord: one English word and its translation, a record of a dictionary file.
#pragma once

#include "database/coding.h"
#include "summaries/dictionary_format.h"

namespace qiv {

// A default record is the zero record; the text fields hold all their
// characters, padding included, as read.
struct DictionaryRecord {
    static constexpr qsizetype kLength = dictionary_format::kLength;

    double EntryNumber = 0;
    QString Word = coding::zeroText(dictionary_format::kWordWidth);
    QString Translation = coding::zeroText(dictionary_format::kTranslationWidth);

    void encodeTo(QByteArray *record) const;
    QByteArray encode() const;
    [[nodiscard]] bool decodeFrom(QByteArrayView bytes);

    bool operator==(const DictionaryRecord &) const = default;
};

} // namespace qiv
