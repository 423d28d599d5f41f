// Windows-1255 table and the UTF-8 rules of text fields, lines and documents.
#include "platform/codec.h"

#include <cstring>

#include <array>
#include <vector>

namespace qiv::codec {
namespace {

// Bytes 0x80-0xFF; 0 marks a byte the code page leaves undefined.
constexpr char16_t kHigh[128] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0,      0x2039, 0,      0,      0,      0,      // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0,      0x203A, 0,      0,      0,      0,      // 98
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x20AA, 0x00A5, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x00D7, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF, // A8
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x00B9, 0x00F7, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF, // B8
    0x05B0, 0x05B1, 0x05B2, 0x05B3, 0x05B4, 0x05B5, 0x05B6, 0x05B7, // C0
    0x05B8, 0x05B9, 0,      0x05BB, 0x05BC, 0x05BD, 0x05BE, 0x05BF, // C8
    0x05C0, 0x05C1, 0x05C2, 0x05C3, 0x05F0, 0x05F1, 0x05F2, 0x05F3, // D0
    0x05F4, 0,      0,      0,      0,      0,      0,      0,      // D8
    0x05D0, 0x05D1, 0x05D2, 0x05D3, 0x05D4, 0x05D5, 0x05D6, 0x05D7, // E0
    0x05D8, 0x05D9, 0x05DA, 0x05DB, 0x05DC, 0x05DD, 0x05DE, 0x05DF, // E8
    0x05E0, 0x05E1, 0x05E2, 0x05E3, 0x05E4, 0x05E5, 0x05E6, 0x05E7, // F0
    0x05E8, 0x05E9, 0x05EA, 0,      0,      0x200E, 0x200F, 0,      // F8
};

// Undefined bytes live at U+F700 + byte, a private-use block no text of ours uses.
constexpr char16_t kPrivateBase = 0xF700;

struct Tables {
    std::array<char16_t, 256> toUnicode{};
    std::vector<short> fromUnicode = std::vector<short>(0x10000, -1);
    Tables() {
        for (int b = 0; b < 256; ++b) {
            char16_t u = b < 0x80 ? char16_t(b) : kHigh[b - 0x80];
            if (b >= 0x80 && u == 0)
                u = char16_t(kPrivateBase + b);
            toUnicode[b] = u;
            if (u >= 0x80)
                fromUnicode[u] = short(b);
        }
    }
};

const Tables &tables()
{
    static const Tables t;
    return t;
}

bool hasHighByte(QByteArrayView bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

QString decodeUtf8(QByteArrayView bytes) { return QString::fromUtf8(bytes); }

} // namespace

QChar fromAnsiByte(unsigned char byte) { return QChar(tables().toUnicode[byte]); }

int ansiCode(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80)
        return u;
    return tables().fromUnicode[u];
}

QString decodeAnsi(QByteArrayView bytes)
{
    const auto &t = tables().toUnicode;
    QString out(bytes.size(), Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        dst[i] = QChar(t[static_cast<unsigned char>(bytes[i])]);
    return out;
}

bool fitsAnsi(QStringView text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80 && ansiCode(c) < 0)
            return false;
    return true;
}

QByteArray encodeAnsi(QStringView text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    char *dst = out.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int code = ansiCode(text[i]);
        dst[i] = code < 0 ? '?' : char(code);
    }
    return out;
}

QByteArray encodeLine(QStringView text)
{
    return fitsAnsi(text) ? encodeAnsi(text) : text.toUtf8();
}

QString decodeLine(QByteArrayView bytes)
{
    if (hasHighByte(bytes) && isValidUtf8(bytes))
        return decodeUtf8(bytes);
    return decodeAnsi(bytes);
}

QByteArray encodeField(QStringView text, qsizetype width)
{
    QByteArray out;
    if (fitsAnsi(text)) {
        out = encodeAnsi(text.left(width));
    } else {
        out = text.toUtf8();
        if (out.size() > width) {
            qsizetype cut = width;
            // Step back over continuation bytes so no character is split.
            while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
                --cut;
            out.truncate(cut);
        }
    }
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

QString decodeDocument(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeUtf8(bytes.sliced(3));
    if (!hasHighByte(bytes)) {
        // One place to spare: a reader gives an open last line its blank
        // where the text lies, and a full buffer would be copied for it.
        QString text;
        text.reserve(bytes.size() + 1);
        text.append(QLatin1StringView(bytes.data(), bytes.size()));
        return text;
    }
    if (isValidUtf8(bytes))
        return decodeUtf8(bytes);
    return decodeAnsi(bytes);
}

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        // Most of a document is ASCII: eight bytes at a time while it is.
        while (end - p >= 8) {
            quint64 eight;
            std::memcpy(&eight, p, sizeof eight);
            if (eight & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int extra;
        char32_t cp;
        if ((c & 0xE0) == 0xC0) { extra = 1; cp = c & 0x1F; }
        else if ((c & 0xF0) == 0xE0) { extra = 2; cp = c & 0x0F; }
        else if ((c & 0xF8) == 0xF0) { extra = 3; cp = c & 0x07; }
        else return false;
        if (end - p <= extra)
            return false;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        p += extra + 1;
    }
    return true;
}

} // namespace qiv::codec
