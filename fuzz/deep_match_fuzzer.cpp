// A query and a text file's bytes: deciding the deep scan's rule on the bytes must agree with the decoded text.
#include "database/deep_byte_matcher.h"
#include "database/deep_query.h"
#include "platform/codec.h"
#include "platform/text_file.h"
#include "platform/vb.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace qiv;
    // The first line is the query (UTF-8), the rest the file.
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype end = input.indexOf('\n');
    if (end < 0)
        return 0;
    const DeepQuery query(QString::fromUtf8(input.first(end)));
    const DeepByteMatcher matcher(query);
    if (!matcher.usable())
        return 0;
    const QByteArrayView file = input.sliced(end + 1);

    // The text a text file gives: decoded, each line followed by a blank.
    QString text;
    for (const QString &line : textfile::splitLines(codec::decodeDocument(file)))
        text += line + u' ';
    const bool expected = query.matches(vb::LCase(text));

    QByteArray buffer = file.toByteArray() + '\0';
    const DeepByteMatcher::Verdict verdict = matcher.match(buffer.data(), file.size());
    if (verdict != DeepByteMatcher::Verdict::NeedText && (verdict == DeepByteMatcher::Verdict::Match) != expected)
        std::abort();

    // The same, read a block at a time as the scan reads a file.
    QByteArray scratch;
    qsizetype at = 0;
    const DeepByteMatcher::Verdict asRead
        = matcher.matchAsRead(scratch, file.size(), [&](char *to, qsizetype n) -> qsizetype {
              n = qMin(n, file.size() - at);
              std::memcpy(to, file.data() + at, size_t(n));
              at += n;
              return n;
          });
    if (asRead != DeepByteMatcher::Verdict::NeedText && (asRead == DeepByteMatcher::Verdict::Match) != expected)
        std::abort();
    return 0;
}
