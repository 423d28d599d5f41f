// Decoding the bytes of an RTF document in the code page its header or fonts declare.
#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>

#include <array>
#include <memory>

class QStringDecoder;

namespace qiv::rtf {

// The code page a font's \fcharset stands for; 0 when the charset means
// "the document's code page" (ANSI, default, symbol, unknown).
int codePageOfCharset(int charset);

// One code page: a 256-entry table for single-byte pages (1255 through the
// program's own codec, so unknown bytes survive), a decoder for multi-byte ones.
class CodePage {
public:
    explicit CodePage(int codePage);
    ~CodePage();
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;

    int number() const { return m_number; }
    bool isSingleByte() const { return !m_decoder; }
    QChar byte(unsigned char b) const { return m_table[b]; }
    // A run of bytes of a multi-byte page (or of a single-byte one).
    QString decode(QByteArrayView bytes) const;

private:
    int m_number;
    std::array<QChar, 256> m_table{};
    std::unique_ptr<QStringDecoder> m_decoder;
};

} // namespace qiv::rtf
