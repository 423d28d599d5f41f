// String, path and file helpers.
#include "text_engine/string_helpers.h"

#include "platform/codec.h"
#include "platform/text_file.h"
#include "platform/vb.h"
#include "text_engine/line_blanks.h"

#include <utility>

namespace qiv::mdlStrings {
namespace {

// Index of the last "." of the path's last element, or -1.
qsizetype extensionDot(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    // The dot counts only after the last "/": "d.v/file" gives -1; with no "/" any dot counts, and
    // no dot gives -1 > -1, false.
    return dot > path.lastIndexOf(u'/') ? dot : -1;
}

} // namespace

QString HtmlToText(const QString &html)
{
    QString result;
    qsizetype from = 0;
    for (;;) {
        // Text before the first ">" and after the last ">" that has no "<" following it is
        // dropped: "<p>a</p>b" gives "a".
        const qsizetype gt = html.indexOf(u'>', from);
        if (gt < 0)
            break;
        const qsizetype lt = html.indexOf(u'<', gt + 1);
        if (lt < 0)
            break;
        result += QStringView(html).sliced(gt + 1, lt - gt - 1);
        from = lt + 1;
    }
    return result;
}

qint64 WordCount(const QString &text)
{
    const QString trimmed = vb::Trim(text);
    // Counts blanks, so a doubled blank inside the text adds a word: "a  b" gives 3.
    return trimmed.isEmpty() ? 0 : trimmed.count(u' ') + 1;
}

qint64 CountOccurrences(const QString &text, const QString &part)
{
    // An empty text is checked first, so when both are empty the result is -1.
    if (text.isEmpty())
        return -1;
    if (part.isEmpty())
        return 0;
    qint64 count = 0;
    // The search resumes after the whole match, so "aa" is counted twice in "aaaa".
    for (qsizetype at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + part.size()))
        ++count;
    return count;
}

QString ReadTextFile(const QString &path, qint64 maxBytes)
{
    const auto text = textfile::readDocument(path, maxBytes);
    if (!text)
        return {};
    return EachLineEndedBy(std::move(*text), u' ');
}

QString EachLineEndedBy(QString text, QChar end)
{
    // Changed where it lies: a document handed over is not copied.
    const qsizetype n = text.size();
    if (n == 0)
        return text;
    // Read before the rewrite, which changes line endings into end; only the original last
    // character tells whether the text already ended with one.
    const QChar last = text[n - 1];
    // data() detaches a shared string, so a caller still holding the same text never sees it
    // change.
    QChar *d = text.data();
    // endLines writes into the same buffer, and its result is used as the new length.
    text.truncate(LineBlanks::endLines(reinterpret_cast<const char16_t *>(d), n, d, end));
    if (last != u'\r' && last != u'\n')
        text += end;
    return text;
}

bool AppendToFile(const QString &text, const QString &path)
{
    if (path.isEmpty())
        return false;
    QString cleaned = path;
    // Doubled slashes collapse in one pass: "a///b" becomes "a//b".
    cleaned.replace(QStringLiteral("//"), QStringLiteral("/"));
    return textfile::appendSystemLine(cleaned, text);
}

QString GetExtension(const QString &path)
{
    if (path.isEmpty())
        return {};
    const qsizetype dot = extensionDot(path);
    return dot < 0 ? path : path.mid(dot + 1);
}

QString GetFileName(const QString &path)
{
    // With no "/", lastIndexOf gives -1, so the whole path comes back.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString ChangeExtension(const QString &path, const QString &extension)
{
    if (path.isEmpty())
        return {};
    const qsizetype dot = extensionDot(path);
    // left(dot + 1) keeps the dot: "a/b.txt" with "rtf" gives "a/b.rtf".
    return dot < 0 ? extension : path.left(dot + 1) + extension;
}

QString CollapseWhitespace(const QString &text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = text[i];
        // CR LF becomes one blank, while a lone CR is kept as it is.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            c = u' ';
            ++i;
        } else if (c == u'\n' || c == u'\t') {
            c = u' ';
        } else if (c == u'\0') {
            continue;
        }
        // The output's last character is checked, so a blank from a line ending and a blank beside
        // it merge, and a leading blank stays.
        if (c == u' ' && out.endsWith(u' '))
            continue;
        out += c;
    }
    return out;
}

QString CollapseBlankLines(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype run = 0;
    for (QChar c : text) {
        // Only an LF right after an LF raises run, so runs of CR LF endings are never shortened;
        // "\n\n\n\n" keeps two LFs.
        run = c == u'\n' ? run + 1 : 0;
        if (run <= 2)
            out += c;
    }
    return out;
}

bool IsLatinLetter(const QString &c)
{
    // Exactly one character, and only ASCII letters count.
    if (c.size() != 1)
        return false;
    const QChar ch = c[0];
    return (ch >= u'a' && ch <= u'z') || (ch >= u'A' && ch <= u'Z');
}

bool IsHebrewLetter(const QString &c)
{
    if (c.size() != 1)
        return false;
    const int code = codec::ansiCode(c[0]);
    return code >= 0xE0 && code <= 0xFA;
}

bool StartsWithLatinLetter(const QString &text)
{
    // Only capitals A to Z count.
    return !text.isEmpty() && text[0] >= u'A' && text[0] <= u'Z';
}

QString ProperCase(const QString &text)
{
    // Up to two characters everything is capitalised: "ab" gives "AB", while "abc" gives "Abc".
    if (text.size() <= 2)
        return vb::UCase(text);
    return vb::UCase(QStringView(text).left(1)) + vb::LCase(QStringView(text).mid(1));
}

namespace {

// Where lowerPattern (ASCII, starting with '<') stands from position from on
// in vb::LCase(text), or -1: the positions of LCase are those of the text,
// and only a '<' can start a match, so the text is not lowered whole.
qsizetype indexOfLowered(QStringView text, QStringView lowerPattern, qsizetype from)
{
    // last is the highest start at which the pattern still fits, and a negative last ends the loop
    // at once.
    const qsizetype last = text.size() - lowerPattern.size();
    for (qsizetype at = text.indexOf(QChar(u'<'), from); at >= 0 && at <= last; at = text.indexOf(QChar(u'<'), at + 1)) {
        // k starts at 1 because indexOf has already matched the '<'.
        qsizetype k = 1;
        for (; k < lowerPattern.size(); ++k) {
            const char16_t c = text[at + k].unicode();
            char16_t lowered = c;
            // Characters are lowered one unit for one unit, and any whose lower case would need a
            // surrogate pair is left alone, so positions stay those of the text.
            if (c < 0x80)
                lowered = c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
            else if (!QChar::isSurrogate(c) && !QChar::requiresSurrogates(QChar::toLower(char32_t(c))))
                lowered = char16_t(QChar::toLower(char32_t(c)));
            if (lowered != lowerPattern[k].unicode())
                break;
        }
        if (k == lowerPattern.size())
            return at;
    }
    return -1;
}

} // namespace

QString StripScripts(const QString &html)
{
    static const QString open = QStringLiteral("<script");
    static const QString close = QStringLiteral("</script>");
    qsizetype start = indexOfLowered(html, open, 0);
    // Without an opening tag and a closing tag after it, html is returned unchanged and nothing is
    // copied.
    if (start < 0 || indexOfLowered(html, close, start) < 0)
        return html;
    QString result;
    result.reserve(html.size());
    result += QStringView(html).left(start);
    for (;;) {
        // Each pass drops everything from start through the next closing tag; the search begins at
        // start, so a closing tag before the opening one is not used.
        const qsizetype end = indexOfLowered(html, close, start);
        if (end < 0)
            break;
        const qsizetype keepFrom = end + close.size();
        const qsizetype next = indexOfLowered(html, open, keepFrom);
        // After the last closing tag the rest is kept; an opening tag with no closing tag after it
        // ends the loop on the next pass, and everything from that tag on is dropped.
        if (next < 0) {
            result += QStringView(html).mid(keepFrom);
            break;
        }
        result += QStringView(html).sliced(keepFrom, next - keepFrom);
        start = next;
    }
    // A page that is only scripts leaves result empty, and then the original html is returned.
    return result.isEmpty() ? html : result;
}

} // namespace qiv::mdlStrings
