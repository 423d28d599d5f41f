// Plain text out of RTF and RTF out of plain text.
#include "text_engine/rtf_reader.h"

#include "platform/codec.h"
#include "text_engine/rtf_escape.h"
#include "text_engine/rtf_parser.h"

namespace qiv::rtf {
namespace {

class PlainTextSink final : public Sink {
public:
    // The RTF byte count serves only as a capacity guess: control words and escapes make the text
    // shorter, so one reservation usually holds the whole result.
    explicit PlainTextSink(qsizetype expected) { m_text.reserve(expected); }
    void text(QStringView text, const CharFormat &) override { m_text.append(text); }
    void lineBreak(const CharFormat &) override { m_text.append(u'\n'); }
    // A paragraph end gives CR LF and a line break gives a lone LF, which is how fromPlainText
    // tells \par from \line when writing the text back.
    void paragraphEnd(const ParagraphFormat &) override { m_text.append(u"\r\n"); }
    void documentEnd(const ParagraphFormat &) override {}
    // Moves the text out and leaves the sink empty, so it is called once, after parse.
    QString take() { return std::move(m_text); }

private:
    QString m_text;
};

} // namespace

QString toPlainText(QByteArrayView rtf)
{
    if (!isRtf(rtf))
        return codec::decodeDocument(rtf);
    PlainTextSink sink(rtf.size());
    Tables tables;
    parse(rtf, sink, tables);
    QString text = sink.take();
    // Gives back the capacity left over from sizing by the RTF length.
    text.squeeze();
    return text;
}

QByteArray fromPlainText(QStringView text)
{
    // The fixed header names code page 1255 and one font, f0, at 20 half-points, so the whole body
    // is written in that one format.
    QByteArray out("{\\rtf1\\ansi\\ansicpg1255\\deff0{\\fonttbl{\\f0\\fnil\\fcharset177 Arial;}}\r\n"
                   "\\viewkind4\\uc1\\pard\\f0\\fs20 ");
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        appendEscaped(out, text.sliced(start, i - start));
        // CR LF is one break: i steps over the LF so it is not written a second time as \line.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            out.append("\\par\r\n");
            ++i;
        } else if (c == u'\n') {
            out.append("\\line ");
        } else {
            out.append("\\'0d"); // a lone CR has no RTF word of its own
        }
        // The next slice starts after the break, so "a\r\nb" is written as the slices "a" and "b".
        start = i + 1;
    }
    appendEscaped(out, text.sliced(start));
    out.append("}\r\n");
    return out;
}

} // namespace qiv::rtf
