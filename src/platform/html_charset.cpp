// Charset detection and decoding of HTML pages.
#include "platform/html_charset.h"

#include "platform/codec.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QStringDecoder>

namespace qiv::html {
namespace {

// How far into a page a <meta> declaration is looked for: HTML asks pages to
// declare their charset within the first 1024 bytes; some are sloppier.
constexpr qsizetype kMetaWindow = 4096;

QString cleanCharsetName(QStringView name)
{
    QString clean = name.trimmed().toString().toLower();
    while (!clean.isEmpty() && (clean.front() == u'"' || clean.front() == u'\''))
        clean.remove(0, 1);
    while (!clean.isEmpty() && (clean.back() == u'"' || clean.back() == u'\''))
        clean.chop(1);
    return clean.trimmed();
}

bool isHebrewCodePage(const QString &charset)
{
    static const QStringList names = {
        QStringLiteral("windows-1255"),
        QStringLiteral("cp1255"),
        QStringLiteral("x-cp1255"),
        QStringLiteral("iso-8859-8"),
        QStringLiteral("iso-8859-8-i"),
        QStringLiteral("iso-8859-8-e"),
        QStringLiteral("iso_8859-8"),
        QStringLiteral("iso8859-8"),
        QStringLiteral("csisolatinhebrew"),
        QStringLiteral("hebrew"),
        QStringLiteral("logical"),
        QStringLiteral("visual"),
    };
    return names.contains(charset);
}

bool isUtf8(const QString &charset)
{
    return charset == u"utf-8" || charset == u"utf8" || charset == u"unicode-1-1-utf-8";
}

// UTF-16 and UTF-32 in any byte order, by the names pages and servers give them.
bool isWideCharset(const QString &charset)
{
    static const QRegularExpression wide(QStringLiteral(
        R"(^(x-)?(utf-?(16|32)|ucs-?[24]|iso-10646-ucs-[24]|(cs)?unicode(fffe|feff)?)(le|be|-le|-be)?$)"));
    return wide.match(charset).hasMatch();
}

// Text in UTF-16 or UTF-32 starts with a byte-order mark or holds NUL bytes
// (a blank or any ASCII character has one); a page with neither cannot be
// in them, so a declaration that says so is wrong and is not followed.
QString fittingCharset(const QString &charset, QByteArrayView page)
{
    if (!isWideCharset(charset) || page.startsWith("\xFF\xFE") || page.startsWith("\xFE\xFF") || page.contains('\0'))
        return charset;
    return {};
}

QString decodeUtf8(QByteArrayView bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    return QString::fromUtf8(bytes);
}

} // namespace

QString charsetOf(QStringView contentType)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(charset\s*=\s*("[^"]*"|'[^']*'|[^;\s"'>/]+))"), QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(contentType);
    return match.hasMatch() ? cleanCharsetName(match.capturedView(1)) : QString();
}

QString declaredCharset(QByteArrayView page)
{
    // ASCII-compatible pages only: the declaration is plain ASCII in all of them.
    const QString head = QString::fromLatin1(page.first(qMin(page.size(), kMetaWindow)));
    static const QRegularExpression meta(QStringLiteral(R"(<meta\s[^>]*>)"), QRegularExpression::CaseInsensitiveOption);
    for (auto it = meta.globalMatch(head); it.hasNext();) {
        const QString charset = charsetOf(it.next().capturedView());
        if (!charset.isEmpty())
            return charset;
    }
    return {};
}

QString decode(QByteArrayView page, QStringView contentType)
{
    QString charset = fittingCharset(charsetOf(contentType), page);
    if (charset.isEmpty()) {
        if (page.startsWith("\xEF\xBB\xBF"))
            return decodeUtf8(page);
        if (page.startsWith("\xFF\xFE") || page.startsWith("\xFE\xFF"))
            charset = QStringLiteral("utf-16");
        else
            charset = fittingCharset(declaredCharset(page), page);
    }
    if (charset.isEmpty())
        return codec::decodeDocument(page);
    if (isUtf8(charset))
        return decodeUtf8(page);
    if (isHebrewCodePage(charset))
        return codec::decodeAnsi(page);
    QStringDecoder decoder(charset.toLatin1().constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return codec::decodeDocument(page);
    const QString text = decoder.decode(page);
    return decoder.hasError() ? codec::decodeDocument(page) : text;
}

QChar fromWindows1252(unsigned char byte)
{
    // 0x80 to 0x9F; 0 marks the five bytes without a character.
    static constexpr char16_t kHigh[32] = {
        0x20AC,
        0,
        0x201A,
        0x0192,
        0x201E,
        0x2026,
        0x2020,
        0x2021,
        0x02C6,
        0x2030,
        0x0160,
        0x2039,
        0x0152,
        0,
        0x017D,
        0,
        0,
        0x2018,
        0x2019,
        0x201C,
        0x201D,
        0x2022,
        0x2013,
        0x2014,
        0x02DC,
        0x2122,
        0x0161,
        0x203A,
        0x0153,
        0,
        0x017E,
        0x0178,
    };
    if (byte >= 0x80 && byte <= 0x9F && kHigh[byte - 0x80] != 0)
        return QChar(kHigh[byte - 0x80]);
    return QChar(byte);
}

} // namespace qiv::html
