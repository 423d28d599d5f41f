// Random texts through the keyword, sentence, stem and date scans: none may crash or hang, and the one-pass scans must give what the step-by-step versions give.
#include "database/app_state.h"
#include "platform/codec.h"
#include "text_engine/boolean_query.h"
#include "text_engine/date_finding.h"
#include "text_engine/keyword_extraction.h"
#include "text_engine/sentences.h"
#include "text_engine/stemming.h"
#include "text_engine/word_similarity.h"

#include "../tests/text_engine/literal_reference.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace qiv;
    // The literal scans are slow by nature; keep the inputs document-sized.
    if (size > 4096)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = codec::decodeAnsi(bytes);
    const QString word = text.left(8);
    // The fixed words and the text's last six characters, upper-cased, make a block list that
    // sometimes blocks the text's own words.
    const QString blockList = QStringLiteral(" THE BOOK ") + text.right(6).toUpper();

    // Each one-pass routine must equal the step-by-step reference from the tests; this first check
    // uses a count of 20 and false as the reference's flag.
    if (mdlStrings::ExtractKeywords(text, blockList) != reference::extractKeywords(text, blockList, false, 20))
        std::abort();
    // The table size runs from 1 to 25 with the input length: 30 bytes give 1 + 30 % 25 = 6.
    const qint64 table = 1 + qint64(size % 25);
    if (mdlStrings::ExtractKeywords2(text, double(table), blockList)
        != reference::extractKeywords(text, blockList, true, table))
        std::abort();
    if (mdlStrings::NormalizePunctuation(text) != reference::normalizePunctuation(text))
        std::abort();
    const QString months = mainMdl::MonthNameText();
    // The reference is given the same date sort key, so the comparison tests only which dates are
    // found and in what order.
    if (mdlStrings::FindDates(text, months) != reference::findDates(text, months, &mdlStrings::DateSortKey))
        std::abort();

    // The remaining calls only have to end without a crash or hang; word is the text's first eight
    // characters, so it often occurs in the text.
    mdlStrings::KeywordsFromFileName(text, blockList);
    mainMdl::GetTextKeywords(text, blockList);
    mdlStrings::SentenceCount(text);
    mdlStrings::FindSentenceIndex(text, word);
    mdlStrings::SentencesContaining(text, word);
    mdlStrings::MeanSentenceNumber(text, word);
    mdlStrings::NormalizeBooleanQuery(text);
    mdlStrings::StemHebrewWord(text);
    mdlStrings::IsSameStem(text, word, mainMdl::PrefixTable());
    mainMdl::IsSuffixVariant(text, word);
    mainMdl::WordSimilarity(text, word);
    return 0;
}
