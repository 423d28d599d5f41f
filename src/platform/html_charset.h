// Decoding a web page or an exported HTML file by the charset it declares.
#pragma once

#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringView>

namespace qiv::html {

// The charset named by a Content-Type value ("text/html; charset=UTF-8"
// gives "utf-8"), lower case and unquoted; empty when there is none.
QString charsetOf(QStringView contentType);

// The charset a page declares in a <meta charset> or <meta http-equiv
// content-type> element near its start; empty when there is none.
QString declaredCharset(QByteArrayView page);

// The page's text. The charset of the Content-Type header wins, then a
// byte-order mark, then the page's own <meta> declaration; without any of
// these the page is read as any document is (UTF-8 when valid, else
// Windows-1255). Hebrew code pages go through the program's own codec; an
// unknown charset is read as a document. A declared UTF-16 or UTF-32 that
// the bytes cannot be in (no byte-order mark and no NUL byte) is passed
// over, as if the page had not declared it.
QString decode(QByteArrayView page, QStringView contentType = {});

// The character that the byte has in Windows-1252, which is what HTML makes
// of the numeric references 128 to 159; bytes without one stay as they are.
QChar fromWindows1252(unsigned char byte);

} // namespace qiv::html
