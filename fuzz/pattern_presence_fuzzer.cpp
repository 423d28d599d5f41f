// Many patterns in one pass against the plain search, pattern by pattern: any difference is a finding.
#include "text_engine/pattern_presence.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace qiv;
    // A small alphabet makes overlapping patterns common: bytes map to 'a' to 'd',
    // '|' ends a pattern, and a 0 byte starts the text.
    QString patternsText;
    QString text;
    bool inText = false;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t b = data[i];
        if (b == 0 && !inText) {
            inText = true;
            continue;
        }
        const QChar c = (b % 5 == 4) ? QChar(u'|') : QChar(u'a' + b % 5);
        (inText ? text : patternsText) += c;
    }
    const QStringList patterns = patternsText.split(u'|');
    const QList<bool> found = PatternsPresent(patterns, text);
    for (qsizetype i = 0; i < patterns.size(); ++i)
        if (found.value(i) != text.contains(patterns[i]))
            std::abort();
    return 0;
}
