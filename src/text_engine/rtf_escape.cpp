// The escape rule of the RTF writers.
#include "text_engine/rtf_escape.h"

#include "platform/codec.h"

namespace qiv::rtf {
namespace {

void appendHexByte(QByteArray &out, int byte)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out.append("\\'");
    out.append(kHex[(byte >> 4) & 0xF]);
    out.append(kHex[byte & 0xF]);
}

} // namespace

void appendEscaped(QByteArray &out, QStringView text)
{
    out.reserve(out.size() + text.size() + text.size() / 4);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out.append('\\');
            out.append(char(u));
        } else if (u == '\t') {
            out.append("\\tab ");
        } else if (u >= 0x20 && u < 0x7F) {
            out.append(char(u));
        } else if (const int code = codec::ansiCode(c); code >= 0) {
            appendHexByte(out, code);
        } else {
            // The value is written as a signed 16-bit number, as readers expect.
            out.append("\\u");
            out.append(QByteArray::number(qint16(u)));
            out.append('?');
        }
    }
}

} // namespace qiv::rtf
