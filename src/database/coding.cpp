// Little-endian doubles and integers and blank-padded text fields.
#include "database/coding.h"

#include "platform/codec.h"
#include "platform/vb.h"

#include <QtEndian>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace qiv::coding {
namespace {

bool fits(qsizetype size, qsizetype offset, qsizetype width)
{
    return offset >= 0 && width >= 0 && offset <= size && width <= size - offset;
}

} // namespace

void putDouble(QByteArray &record, qsizetype offset, double value)
{
    if (!fits(record.size(), offset, 8))
        return;
    qToLittleEndian(std::bit_cast<quint64>(value), record.data() + offset);
}

void putInt16(QByteArray &record, qsizetype offset, qint16 value)
{
    if (!fits(record.size(), offset, 2))
        return;
    qToLittleEndian(value, record.data() + offset);
}

void putText(QByteArray &record, qsizetype offset, qsizetype width, QStringView text)
{
    if (!fits(record.size(), offset, width))
        return;
    const QByteArray bytes = codec::encodeField(text, width);
    std::memcpy(record.data() + offset, bytes.constData(), size_t(width));
}

bool getDouble(QByteArrayView record, qsizetype offset, double *value)
{
    if (!fits(record.size(), offset, 8))
        return false;
    *value = std::bit_cast<double>(qFromLittleEndian<quint64>(record.data() + offset));
    return true;
}

bool getInt16(QByteArrayView record, qsizetype offset, qint16 *value)
{
    if (!fits(record.size(), offset, 2))
        return false;
    *value = qFromLittleEndian<qint16>(record.data() + offset);
    return true;
}

bool getText(QByteArrayView record, qsizetype offset, qsizetype width, QString *value)
{
    if (!fits(record.size(), offset, width))
        return false;
    *value = codec::decodeField(record.sliced(offset, width));
    return true;
}

bool getTrimmedText(QByteArrayView record, qsizetype offset, qsizetype width, QString *value)
{
    if (!fits(record.size(), offset, width))
        return false;
    // Blanks are one byte in both encodings and nothing else decodes to a
    // blank, so trimming the bytes first gives the same text.
    QByteArrayView field = record.sliced(offset, width);
    while (!field.isEmpty() && field.front() == ' ')
        field = field.sliced(1);
    *value = codec::decodeField(withoutTrailingBlanks(field));
    return true;
}

QByteArrayView withoutTrailingBlanks(QByteArrayView field)
{
    // Lookups trim every path and keyword field they read, and most of a
    // field is padding, so the blanks are passed eight bytes at a time.
    constexpr quint64 kBlanks = 0x2020202020202020ULL;
    qsizetype end = field.size();
    while (end >= 8) {
        quint64 bytes;
        std::memcpy(&bytes, field.data() + end - 8, 8);
        if (const quint64 other = qFromLittleEndian(bytes) ^ kBlanks; other != 0)
            return field.first(end - 8 + (63 - std::countl_zero(other)) / 8 + 1);
        end -= 8;
    }
    while (end > 0 && field[end - 1] == ' ')
        --end;
    return field.first(end);
}

QString zeroText(qsizetype width)
{
    return QString(width, QChar(0));
}

qint64 recordNumberOf(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 9007199254740992.0)
        return 0;
    return vb::CLng(value);
}

bool fitsField(QStringView text, qsizetype width)
{
    return codec::encodeLine(text).size() <= width;
}

QString fieldForm(QStringView text, qsizetype width)
{
    // A short plain-ASCII text is its own field form; builds ask this of
    // every word, so the common case costs no encoding.
    if (text.size() <= width && std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toString();
    // Compared against what a reader decodes from the field, so the text
    // goes through the same encoding and decoding as a stored one.
    QByteArray bytes = codec::encodeLine(text);
    if (bytes.size() <= width)
        return codec::decodeField(bytes);
    const bool utf8 = !codec::fitsAnsi(text);
    qsizetype cut = width;
    while (utf8 && cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80)
        --cut;
    bytes.truncate(cut);
    // A cut that ends in blanks loses them, as a trimmed field does.
    return vb::RTrim(codec::decodeField(bytes));
}

} // namespace qiv::coding
