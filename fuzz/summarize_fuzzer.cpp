// Random texts, keywords and levels through the summariser and the citation extractor.
#include "database/app_state.h"
#include "platform/codec.h"
#include "platform/random_source.h"
#include "text_engine/citations.h"
#include "text_engine/summarize.h"
#include "text_engine/summary_pieces.h"
#include "text_engine/taken_text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace qiv;
    if (size < 4)
        return 0;
    const int level = int(data[0]) - 20; // levels outside 0-100 too
    const QByteArrayView rest(reinterpret_cast<const char *>(data + 4), qsizetype(size - 4));
    // A small alphabet, so that sentences, blanks and repeats are common.
    static const char alphabet[] = "ab .A1\n\t";
    QString text;
    for (char c : rest)
        text += QLatin1Char(alphabet[static_cast<unsigned char>(c) % (sizeof alphabet - 1)]);
    const qsizetype cut = rest.isEmpty() ? 0 : data[1] % (text.size() + 1);
    const QString keyword = text.mid(cut, data[2] % 6);
    AppState state;
    state.AlertWords = text.mid(text.size() / 2, data[3] % 5);
    FixedRandomSource random({0.1, 0.5, 0.9, 0.3, 0.7});
    (void)Summarize::SummarizeText(text, level, keyword, {}, data[3] & 1, state, random);
    (void)Summarize::SummarizeText(text, level, {}, {}, false, state, random);
    (void)Summarize::ExtractCitations(text, data[2] % 4, keyword);

    // The containment index must answer as a plain search does.
    const Summarize::Pieces pieces(text);
    Summarize::TakenText taken(text.size());
    for (qsizetype j = 0; j <= pieces.last(); ++j) {
        const QStringView question = pieces.piece((j * 7) % (pieces.last() + 1));
        if (taken.contains(question) != Summarize::inStr(taken.text(), question))
            std::abort();
        if (j % 2 == 0)
            taken.append(pieces.piece(j));
    }
    return 0;
}
