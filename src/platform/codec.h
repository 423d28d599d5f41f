// The one place where text meets bytes: Windows-1255 and the UTF-8 fallback.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

namespace qiv::codec {

// Windows-1255 is mapped losslessly: a byte without a character in the code
// page becomes a private-use code point, which maps back to the same byte.
QChar fromAnsiByte(unsigned char byte);

// The Windows-1255 code of a character ("the character code" of the old
// program), or -1 when the code page has no such character.
int ansiCode(QChar c);

QString decodeAnsi(QByteArrayView bytes);
bool fitsAnsi(QStringView text);
// Characters outside the code page become "?"; use encodeField or encodeLine
// where such text must survive.
QByteArray encodeAnsi(QStringView text);

// A record field or a line of a system text file: Windows-1255 when every
// character fits, otherwise UTF-8. Reading takes valid UTF-8 that holds a
// multi-byte sequence as UTF-8, and anything else as Windows-1255.
QByteArray encodeLine(QStringView text);
QString decodeLine(QByteArrayView bytes);

// A fixed-width record field: encodeLine cut to width bytes (at a character
// boundary for UTF-8) and padded with blanks.
QByteArray encodeField(QStringView text, qsizetype width);
inline QString decodeField(QByteArrayView bytes) { return decodeLine(bytes); }

// A document on disk: UTF-8 when it has a UTF-8 byte-order mark or is valid
// UTF-8, otherwise Windows-1255.
QString decodeDocument(QByteArrayView bytes);

bool isValidUtf8(QByteArrayView bytes);

} // namespace qiv::codec
