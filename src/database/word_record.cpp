// Packing and unpacking of WordRecord.
#include "database/word_record.h"

#include "platform/vb.h"

namespace qiv {

void WordRecord::encodeTo(QByteArray *record) const
{
    record->fill('\0', kLength);
    coding::putDouble(*record, word_format::kWordNumber, WordNumber);
    coding::putText(*record, word_format::kWord, word_format::kWordWidth, Word);
    coding::putDouble(*record, word_format::kFirstPosting, FirstPosting);
}

QByteArray WordRecord::encode() const
{
    QByteArray record;
    encodeTo(&record);
    return record;
}

QString keywordFieldForm(QStringView word)
{
    // Lowered again once read back: a word taken from a document read as
    // Windows-1255 whose bytes were UTF-8 (a text cut inside a character)
    // reads back from the field as the UTF-8 word, in its letters' case,
    // and a lookup compares what it reads without regard to case.
    return vb::LCase(coding::fieldForm(vb::Trim(vb::LCase(word)), word_format::kWordWidth));
}

bool WordRecord::decodeFrom(QByteArrayView bytes)
{
    WordRecord r;
    if (!coding::getDouble(bytes, word_format::kWordNumber, &r.WordNumber)
        || !coding::getText(bytes, word_format::kWord, word_format::kWordWidth, &r.Word)
        || !coding::getDouble(bytes, word_format::kFirstPosting, &r.FirstPosting))
        return false;
    *this = std::move(r);
    return true;
}

} // namespace qiv
