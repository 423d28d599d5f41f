// Code pages of RTF documents: Windows-1255 through the codec, others through Qt's decoders.
#include "text_engine/rtf_code_pages.h"

#include "platform/codec.h"

#include <QStringDecoder>

namespace qiv::rtf {
namespace {

// Pages listed here are decoded a whole run at a time through a QStringDecoder rather than byte by
// byte through a table, because one character can span several bytes.
bool isMultiByte(int codePage)
{
    switch (codePage) {
    case 932: case 936: case 949: case 950: case 65001:
        return true;
    default:
        return false;
    }
}

// Turns a page number into a name QStringDecoder accepts. Any page not listed is tried as
// "windows-N", so 1251 gives "windows-1251". If Qt does not know the name, the constructor keeps
// its 1255 table.
QByteArray decoderName(int codePage)
{
    switch (codePage) {
    case 932: return "windows-31j";
    case 936: return "GBK";
    case 949: return "windows-949";
    case 950: return "Big5";
    case 10000: return "macintosh";
    case 437: return "IBM437";
    case 850: return "IBM850";
    case 65001: return "UTF-8";
    default: return "windows-" + QByteArray::number(codePage);
    }
}

} // namespace

// Any charset not listed, 0 included, gives 0, which callers read as "use the document's code
// page".
int codePageOfCharset(int charset)
{
    switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
    }
}

CodePage::CodePage(int codePage) : m_number(codePage)
{
    // Every page starts from the program's own 1255 table. Bytes the page's decoder leaves out,
    // and all bytes of a page Qt cannot decode, keep that reading.
    for (int b = 0; b < 256; ++b)
        m_table[b] = codec::fromAnsiByte(static_cast<unsigned char>(b));
    if (codePage == 1255)
        return;
    const QByteArray name = decoderName(codePage);
    auto decoder = std::make_unique<QStringDecoder>(name.constData(), QStringDecoder::Flag::Stateless);
    // An unknown code page reads as Windows-1255, the program's own.
    if (!decoder->isValid())
        return;
    if (isMultiByte(codePage)) {
        m_decoder = std::move(decoder);
        return;
    }
    // Bytes below 0x80 keep the table's values. A high byte is replaced only when the stateless
    // decoder turns it into exactly one UTF-16 unit.
    for (int b = 0x80; b < 256; ++b) {
        const char byte = char(b);
        const QString one = decoder->decode(QByteArrayView(&byte, 1));
        if (one.size() == 1)
            m_table[b] = one[0];
    }
}

CodePage::~CodePage() = default;

QString CodePage::decode(QByteArrayView bytes) const
{
    // A multi-byte page decodes the whole run at once. A table page maps one byte to one QChar, so
    // the output is as long as the input.
    if (m_decoder)
        return m_decoder->decode(bytes);
    QString out(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = m_table[static_cast<unsigned char>(bytes[i])];
    return out;
}

} // namespace qiv::rtf
