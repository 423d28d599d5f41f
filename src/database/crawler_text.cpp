// Markup to text for web pages and exported documents.
#include "database/crawler_text.h"

#include "platform/html_charset.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"

#include <QLatin1StringView>

#include <array>
#include <bitset>

namespace qiv::mdlCrawler {
namespace {

struct NamedEntity {
    QLatin1StringView name;
    char16_t character;
};

// Replaced in this order, so that "&amp;lt;" ends as "<". The table holds what
// the pages the program was made for used; other entities stay as written.
constexpr std::array<NamedEntity, 45> kNamedEntities = { {
    { QLatin1StringView("quot"), u' ' },
    { QLatin1StringView("amp"), u'&' },
    { QLatin1StringView("lt"), u'<' },
    { QLatin1StringView("gt"), u'>' },
    { QLatin1StringView("egrave"), 232 },
    { QLatin1StringView("eacute"), 233 },
    { QLatin1StringView("ecirc"), 234 },
    { QLatin1StringView("icirc"), 238 },
    { QLatin1StringView("agrave"), 224 },
    { QLatin1StringView("aacute"), 225 },
    { QLatin1StringView("nbsp"), 160 },
    { QLatin1StringView("iexcl"), 161 },
    { QLatin1StringView("cent"), 162 },
    { QLatin1StringView("pound"), 163 },
    { QLatin1StringView("curren"), 164 },
    { QLatin1StringView("yen"), 165 },
    { QLatin1StringView("brvbar"), 166 },
    { QLatin1StringView("sect"), 167 },
    { QLatin1StringView("uml"), 168 },
    { QLatin1StringView("copy"), 169 },
    { QLatin1StringView("ordf"), 170 },
    { QLatin1StringView("laquo"), 171 },
    { QLatin1StringView("not"), 172 },
    { QLatin1StringView("shy"), 173 },
    { QLatin1StringView("reg"), 174 },
    { QLatin1StringView("macr"), 175 },
    { QLatin1StringView("plusmn"), 177 },
    { QLatin1StringView("sup2"), 178 },
    { QLatin1StringView("sup3"), 179 },
    { QLatin1StringView("acute"), 180 },
    { QLatin1StringView("micro"), 181 },
    { QLatin1StringView("para"), 182 },
    { QLatin1StringView("middot"), 183 },
    { QLatin1StringView("cedil"), 184 },
    { QLatin1StringView("sup1"), 185 },
    { QLatin1StringView("ordm"), 186 },
    { QLatin1StringView("raquo"), 187 },
    { QLatin1StringView("frac14"), 188 },
    { QLatin1StringView("frac12"), 189 },
    { QLatin1StringView("frac34"), 190 },
    { QLatin1StringView("iquest"), 191 },
    { QLatin1StringView("times"), 215 },
    { QLatin1StringView("szlig"), 223 },
    { QLatin1StringView("divide"), 247 },
    { QLatin1StringView("yuml"), 255 },
} };
constexpr qsizetype kAmpIndex = 1;
constexpr qsizetype kLongestName = 6;

char16_t asciiLower(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

bool isAsciiAlnum(char16_t u)
{
    return (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9');
}

// Whether "&" name ";" (the name in any case) starts at position at.
bool namedEntityAt(const QString &text, qsizetype at, QLatin1StringView name)
{
    const qsizetype end = at + 1 + name.size();
    if (end >= text.size() || text[end] != u';')
        return false;
    for (qsizetype k = 0; k < name.size(); ++k) {
        if (asciiLower(text[at + 1 + k]) != char16_t(name[k].unicode()))
            return false;
    }
    return true;
}

// Which of the table's entities occur, so that absent ones cost no pass.
std::bitset<kNamedEntities.size()> namedEntitiesIn(const QString &text)
{
    std::bitset<kNamedEntities.size()> present;
    for (qsizetype at = text.indexOf(u'&'); at >= 0; at = text.indexOf(u'&', at + 1)) {
        QString name;
        qsizetype k = at + 1;
        while (k < text.size() && name.size() <= kLongestName && isAsciiAlnum(asciiLower(text[k])))
            name += QChar(asciiLower(text[k++]));
        if (k >= text.size() || text[k] != u';')
            continue;
        for (size_t i = 0; i < kNamedEntities.size(); ++i) {
            if (kNamedEntities[i].name == name)
                present.set(i);
        }
    }
    return present;
}

// Replaces every occurrence found by matchLength (the length of the entity at a
// position, 0 for none) by the character, in one pass from left to right.
template <typename Match> void replaceEntities(QString &text, QChar by, Match matchLength)
{
    QString out;
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(u'&'); at >= 0; at = text.indexOf(u'&', at)) {
        const qsizetype length = matchLength(at);
        if (length == 0) {
            ++at;
            continue;
        }
        out += QStringView(text).sliced(copied, at - copied);
        out += by;
        at += length;
        copied = at;
    }
    if (copied == 0)
        return;
    out += QStringView(text).sliced(copied);
    text = std::move(out);
}

void replaceNamedEntities(QString &text)
{
    if (!text.contains(u'&'))
        return;
    auto present = namedEntitiesIn(text);
    for (size_t i = 0; i < kNamedEntities.size(); ++i) {
        if (!present.test(i))
            continue;
        const NamedEntity &entity = kNamedEntities[i];
        replaceEntities(text, QChar(entity.character),
            [&](qsizetype at) { return namedEntityAt(text, at, entity.name) ? entity.name.size() + 2 : 0; });
        if (i == kAmpIndex) // "&amp;lt;" has just become "&lt;"
            present |= namedEntitiesIn(text);
    }
}

// The one spelling of the numeric entity of n that is replaced: "&#9;",
// "&#0039;", "&#0150;".
QString numericSpelling(int n)
{
    if (n < 10)
        return QStringLiteral("&#%1;").arg(n);
    return QStringLiteral("&#%1;").arg(n, 4, 10, QChar(u'0'));
}

// The code of the numeric entity at position at, or 0.
int numericEntityAt(const QString &text, qsizetype at)
{
    if (at + 3 >= text.size() || text[at + 1] != u'#')
        return 0;
    qsizetype k = at + 2;
    int value = 0;
    while (k < text.size() && k - at - 2 < 4 && text[k] >= u'0' && text[k] <= u'9')
        value = value * 10 + (text[k++].unicode() - u'0');
    const qsizetype digits = k - at - 2;
    if (k >= text.size() || text[k] != u';' || value < 1 || value > 159)
        return 0;
    return digits == (value < 10 ? 1 : 4) && (digits == 1 || text[at + 2] == u'0') ? value : 0;
}

std::bitset<160> numericEntitiesIn(const QString &text)
{
    std::bitset<160> present;
    for (qsizetype at = text.indexOf(u"&#"); at >= 0; at = text.indexOf(u"&#", at + 1)) {
        if (const int n = numericEntityAt(text, at))
            present.set(size_t(n));
    }
    return present;
}

// Code by code, as the entities were always replaced: a replacement that
// makes "&", "#", a digit or ";" can complete an entity of a higher code.
void replaceNumericEntities(QString &text)
{
    if (!text.contains(u"&#"))
        return;
    auto present = numericEntitiesIn(text);
    for (int n = 1; n <= 159; ++n) {
        if (!present.test(size_t(n)))
            continue;
        const QChar by = n < 128 ? QChar(n) : html::fromWindows1252(static_cast<unsigned char>(n));
        const qsizetype length = numericSpelling(n).size();
        replaceEntities(text, by, [&](qsizetype at) { return numericEntityAt(text, at) == n ? length : 0; });
        if (n == u'#' || n == u'&' || n == u';' || (n >= u'0' && n <= u'9'))
            present = numericEntitiesIn(text);
    }
}

// The character a reference "&#" digits ";" or "&#x" hex digits ";" at
// position at names, when its code is kPlainReferenceStart or more: the
// Hebrew, Arabic or accented letters a page spells this way. 0 for anything
// else, and for a code that names no character (a surrogate, past U+10FFFF).
constexpr char32_t kPlainReferenceStart = 160;
constexpr qsizetype kLongestReference = 8; // digits; past U+10FFFF either way

struct Reference {
    char32_t code = 0;
    qsizetype length = 0;
};

Reference referenceAt(const QString &text, qsizetype at)
{
    if (at + 3 >= text.size() || text[at + 1] != u'#')
        return {};
    qsizetype k = at + 2;
    const bool hex = text[k] == u'x' || text[k] == u'X';
    if (hex)
        ++k;
    const qsizetype first = k;
    char32_t code = 0;
    for (; k < text.size() && k - first <= kLongestReference; ++k) {
        const char16_t c = text[k].unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            break;
        code = code * (hex ? 16 : 10) + char32_t(digit);
    }
    if (k == first || k - first > kLongestReference || k >= text.size() || text[k] != u';')
        return {};
    if (code < kPlainReferenceStart || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return { code, k + 1 - at };
}

// One pass after the codes below kPlainReferenceStart: what it puts in is a
// letter, never the start of another reference.
void replacePlainReferences(QString &text)
{
    if (!text.contains(u"&#"))
        return;
    QString out;
    qsizetype copied = 0;
    for (qsizetype at = text.indexOf(u"&#"); at >= 0; at = text.indexOf(u"&#", at)) {
        const Reference reference = referenceAt(text, at);
        if (reference.length == 0) {
            ++at;
            continue;
        }
        out += QStringView(text).sliced(copied, at - copied);
        const char32_t code[] = { reference.code };
        out += QString::fromUcs4(code, 1);
        at += reference.length;
        copied = at;
    }
    if (copied == 0)
        return;
    out += QStringView(text).sliced(copied);
    text = std::move(out);
}

// These two see every character of a page's text: they write into a buffer
// of the text's size, which neither can outgrow.
QString collapseBlanks(const QString &text)
{
    QString out(text.size(), Qt::Uninitialized);
    QChar *to = out.data();
    qsizetype n = 0;
    for (const QChar c : text) {
        if (c == u' ' && n > 0 && to[n - 1] == u' ')
            continue;
        to[n++] = c;
    }
    out.truncate(n);
    return out;
}

// Runs of five tabs, then four, three, two and one, each became one blank: a
// run of n tabs gives n / 5 blanks, rounded up.
QString tabsToBlanks(const QString &text)
{
    if (!text.contains(u'\t'))
        return text;
    QString out(text.size(), Qt::Uninitialized);
    QChar *to = out.data();
    qsizetype n = 0;
    qsizetype run = 0;
    for (const QChar c : text) {
        if (c == u'\t') {
            if (run++ % 5 == 0)
                to[n++] = u' ';
            continue;
        }
        run = 0;
        to[n++] = c;
    }
    out.truncate(n);
    return out;
}

} // namespace

QString HtmlToText(const QString &markup)
{
    QString text = StripTags(mdlStrings::StripScripts(markup));
    replaceNamedEntities(text);
    text = collapseBlanks(text);
    replaceNumericEntities(text);
    replacePlainReferences(text);
    return tabsToBlanks(text);
}

QString StripTags(const QString &markup)
{
    QString result;
    result.reserve(markup.size());
    qsizetype from = 0;
    for (;;) {
        const qsizetype gt = markup.indexOf(u'>', from);
        if (gt < 0)
            break;
        const qsizetype lt = markup.indexOf(u'<', gt + 1);
        if (lt < 0)
            break;
        result += QStringView(markup).sliced(gt + 1, lt - gt - 1);
        result += u' ';
        from = lt + 1;
    }
    return result;
}

QString ExtractTextLines(const QString &text)
{
    QString result;
    for (const QString &line : vb::Split(text, u"\n")) {
        const QString cleaned = NormalizeSpaces(vb::Trim(line));
        if (cleaned.contains(u" | ") || mdlStrings::CountOccurrences(cleaned, QStringLiteral(". ")) < 2)
            continue;
        result += line;
        result += u' ';
    }
    return result;
}

QString NormalizeSpaces(const QString &text)
{
    // The same rule as the one-line normalisation of queries.
    return mdlStrings::CollapseWhitespace(text);
}

} // namespace qiv::mdlCrawler
