// RTF reading without recursion: a loop over the bytes with an explicit, bounded group stack.
#include "text_engine/rtf_parser.h"

#include "text_engine/rtf_code_pages.h"
#include "text_engine/rtf_keywords.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

namespace qiv::rtf {
namespace {

enum class Destination : quint8 { Text, Skip, FontTable, ColourTable, Upr };

// The state each group inherits from its parent and gets back when it closes. m_group is the
// current state and m_stack holds the enclosing ones.
struct Group {
    CharFormat chars;
    ParagraphFormat paragraph;
    Destination destination = Destination::Text;
    quint8 unicodeSkip = 1;
    bool ignorable = false; // "\*" opened the group
    bool uprChild = false;  // a group of \upr, where "\*\ud" brings the text back
};

// Real documents nest a few dozen groups; deeper ones keep the innermost state.
constexpr std::size_t kMaxDepth = 512;
// Letters past this count are consumed but not kept, so an over-long word matches no keyword.
constexpr int kMaxWordLength = 32;
// The cap keeps the digit loop from overflowing and keeps the value inside int. \fs99999999999 is
// read as 1000000000, then \fs limits it to 3276.
constexpr qint64 kParameterLimit = 1'000'000'000;

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Walks the bytes once. Shown text collects in m_text under m_textFormat, and non-ASCII bytes wait
// in m_bytes to be decoded together. A change of format, group, page or font flushes them first,
// so each run is decoded in the page and format it was written in.
class Parser {
public:
    Parser(QByteArrayView in, Sink &sink, Tables &tables) : m_in(in), m_sink(sink), m_tables(tables) {}
    void run();

private:
    void openGroup();
    bool closeGroup(); // false when the outermost group has closed
    void controlSequence();
    void controlWord(std::string_view word, bool hasParameter, int parameter);
    void plainRun();

    bool consumeSkippedCharacter();
    void emitChar(QChar c);
    void emitByte(unsigned char b);
    void flushBytes();
    void flushText();
    void lineBreak();
    void paragraphEnd();
    void commitFont();
    void commitColour();
    const CodePage &codePage();
    const CodePage &pageNumbered(int number);
    // Bytes already collected belong to the old page, so they are decoded before it changes. The
    // cached page is dropped so the next lookup uses the new number.
    void setCodePage(int number)
    {
        flushBytes();
        m_tables.codePage = number;
        m_currentCodePage = nullptr;
    }

    QByteArrayView m_in;
    qsizetype m_pos = 0;
    Sink &m_sink;
    Tables &m_tables;

    Group m_group;
    std::vector<Group> m_stack;
    // Groups past kMaxDepth are only counted. Their closing braces use up the count before the
    // stack is touched, so such a group shares its parent's state.
    qsizetype m_overflow = 0;
    int m_skipCharacters = 0;

    QString m_text;
    CharFormat m_textFormat;
    // Bytes of the current run, kept so a multi-byte page sees all bytes of a character together.
    QByteArray m_bytes;

    // The font table entry being read: its number is -1 until \f sets it, plus its raw name bytes
    // and its page (0 when none is given).
    int m_fontNumber = -1;
    QByteArray m_fontName;
    int m_fontCodePage = 0;
    ColourEntry m_colour;

    // Each page is built once per parse. unique_ptr keeps each CodePage at a fixed address, so
    // m_currentCodePage stays valid while the map grows.
    std::map<int, std::unique_ptr<CodePage>> m_codePages;
    const CodePage *m_currentCodePage = nullptr;
    // The font the cached page was found for. The cache is used only while the current font equals
    // it.
    int m_currentFont = -2;
};

void Parser::run()
{
    const qsizetype n = m_in.size();
    // Whatever stands before the document's opening brace is not part of it.
    const qsizetype first = m_in.indexOf('{');
    // Input with no opening brace produces no text, only documentEnd.
    m_pos = first < 0 ? n : first;
    while (m_pos < n) {
        const char c = m_in[m_pos];
        if (c == '{') {
            ++m_pos;
            openGroup();
        } else if (c == '}') {
            ++m_pos;
            // When the outermost group closes, reading stops and whatever follows it is ignored.
            if (!closeGroup())
                break;
        } else if (c == '\\') {
            controlSequence();
        } else {
            plainRun();
        }
    }
    // Runs even when groups are still open, so truncated input still hands over its pending bytes
    // and text.
    flushBytes();
    flushText();
    m_sink.documentEnd(m_group.paragraph);
}

void Parser::openGroup()
{
    flushBytes();
    m_skipCharacters = 0;
    if (m_stack.size() >= kMaxDepth) {
        ++m_overflow;
        return;
    }
    // The parent's state is saved and the child starts as a copy of it. The one exception is \*,
    // which marks only the group it appears in.
    m_stack.push_back(m_group);
    m_group.ignorable = false;
    if (m_group.destination == Destination::Upr) {
        m_group.destination = Destination::Skip;
        m_group.uprChild = true;
    } else {
        m_group.uprChild = false;
    }
}

bool Parser::closeGroup()
{
    flushBytes();
    m_skipCharacters = 0;
    // A closing brace first matches an uncounted overflow group, and the current state carries on
    // unchanged.
    if (m_overflow > 0) {
        --m_overflow;
        return true;
    }
    // A font entry with no closing ';' is committed when its group ends.
    if (m_group.destination == Destination::FontTable)
        commitFont();
    // The group that holds "{\rtf" closing ends the document, with its state
    // kept for the last paragraph.
    if (m_stack.size() <= 1)
        return false;
    m_group = m_stack.back();
    m_stack.pop_back();
    return true;
}

bool Parser::consumeSkippedCharacter()
{
    if (m_skipCharacters <= 0)
        return false;
    --m_skipCharacters;
    return true;
}

void Parser::plainRun()
{
    const qsizetype n = m_in.size();
    const Destination destination = m_group.destination;
    // Skipped text is passed over in one step, up to the next brace or backslash.
    if (destination == Destination::Skip || destination == Destination::Upr) {
        while (m_pos < n && m_in[m_pos] != '{' && m_in[m_pos] != '}' && m_in[m_pos] != '\\')
            ++m_pos;
        return;
    }
    const char c = m_in[m_pos];
    // Raw line ends and NUL bytes are not text. Only \par or an escaped line end ends a paragraph.
    if (c == '\r' || c == '\n' || c == '\0') {
        ++m_pos;
        return;
    }
    if (consumeSkippedCharacter()) {
        ++m_pos;
        return;
    }
    const auto u = static_cast<unsigned char>(c);
    // Table bytes, high bytes, tabs and all bytes under a multi-byte page go one at a time. This
    // lets table bytes reach the ';' handling and lets a multi-byte decoder see ASCII bytes in the
    // same run as the bytes before them.
    if (destination != Destination::Text || u >= 0x80 || c == '\t' || !codePage().isSingleByte()) {
        ++m_pos;
        if (c == '\t')
            emitChar(u'\t');
        else
            emitByte(u);
        return;
    }
    // A run of plain ASCII text, taken in one piece.
    const qsizetype start = m_pos;
    while (m_pos < n) {
        const auto b = static_cast<unsigned char>(m_in[m_pos]);
        if (b >= 0x80 || b == '{' || b == '}' || b == '\\' || b == '\r' || b == '\n' || b == '\t' || b == 0)
            break;
        ++m_pos;
    }
    // Pending bytes came before this run, so they are decoded and placed ahead of it.
    flushBytes();
    if (m_group.chars != m_textFormat) {
        flushText();
        m_textFormat = m_group.chars;
    }
    // These bytes are all below 0x80. Latin-1 reads each one as its own code point, without going
    // through the page table.
    m_text.append(QLatin1StringView(m_in.data() + start, m_pos - start));
}

void Parser::controlSequence()
{
    const qsizetype n = m_in.size();
    ++m_pos; // the backslash
    // A lone backslash at the end of the input is dropped.
    if (m_pos >= n)
        return;
    const char c = m_in[m_pos];
    if (isLetter(c)) {
        char word[kMaxWordLength + 1];
        int length = 0;
        while (m_pos < n && isLetter(m_in[m_pos])) {
            if (length < kMaxWordLength)
                word[length++] = m_in[m_pos];
            ++m_pos;
        }
        bool hasParameter = false;
        bool negative = false;
        qint64 value = 0;
        // A '-' is taken only when a digit follows it. In "\li-x", the '-' stays as text.
        if (m_pos < n && m_in[m_pos] == '-' && m_pos + 1 < n && isDigit(m_in[m_pos + 1])) {
            negative = true;
            ++m_pos;
        }
        while (m_pos < n && isDigit(m_in[m_pos])) {
            hasParameter = true;
            value = std::min(value * 10 + (m_in[m_pos] - '0'), kParameterLimit);
            ++m_pos;
        }
        // A single space after a control word is its delimiter and is consumed.
        if (m_pos < n && m_in[m_pos] == ' ')
            ++m_pos;
        const int parameter = int(negative ? -value : value);
        controlWord(std::string_view(word, length), hasParameter, parameter);
        return;
    }
    ++m_pos;
    if (c == '\'') {
        int value = 0;
        int digits = 0;
        while (digits < 2 && m_pos < n && hexValue(m_in[m_pos]) >= 0) {
            value = value * 16 + hexValue(m_in[m_pos]);
            ++digits;
            ++m_pos;
        }
        if (consumeSkippedCharacter() || digits < 2)
            return;
        emitByte(static_cast<unsigned char>(value));
        return;
    }
    // \* only marks the group; the next control word decides what the group becomes.
    if (c == '*') {
        m_group.ignorable = true;
        return;
    }
    if (consumeSkippedCharacter())
        return;
    switch (c) {
    case '\\': case '{': case '}':
        emitChar(QLatin1Char(c));
        break;
    case '~':
        emitChar(QChar(0x00A0));
        break;
    case '_':
        emitChar(QChar(0x2011));
        break;
    // An escaped line end ends a paragraph, the same as \par.
    case '\r': case '\n':
        paragraphEnd();
        break;
    case '\t':
        emitChar(u'\t');
        break;
    default: // "\-" (optional hyphen), "\|", "\:" and unknown symbols show nothing
        break;
    }
}

void Parser::controlWord(std::string_view word, bool hasParameter, int parameter)
{
    const Keyword keyword = lookupKeyword(word);
    // \bin is handled before any destination check, so its raw bytes are never parsed as RTF,
    // braces included. Without a parameter nothing is skipped, and the length is clamped to the
    // end of the input.
    if (keyword == Keyword::Bin) {
        // Binary data is skipped by its length, wherever it stands.
        flushBytes();
        const qsizetype length = hasParameter ? std::max(parameter, 0) : 0;
        m_pos = std::min(m_in.size(), m_pos + length);
        return;
    }
    if (m_group.uprChild && keyword == Keyword::Ud && m_group.ignorable) {
        m_group.destination = Destination::Text;
        m_group.uprChild = false;
        m_group.ignorable = false;
        return;
    }
    // Other words in skipped groups have no effect, so format changes there are not kept.
    if (m_group.destination == Destination::Skip || m_group.destination == Destination::Upr)
        return;
    if (m_group.ignorable) {
        // "\*" marks a destination a reader may ignore; this one ignores all of them.
        m_group.ignorable = false;
        m_group.destination = Destination::Skip;
        return;
    }
    if (consumeSkippedCharacter())
        return;
    // A flag word is on with no parameter or with any nonzero one: \b and \b1 set bold, and \b0
    // clears it.
    const bool on = !hasParameter || parameter != 0;
    switch (keyword) {
    case Keyword::FontTable:
        flushBytes();
        // Each table destination starts a fresh entry. Bytes collected before it belong to the
        // preceding text.
        m_group.destination = Destination::FontTable;
        m_fontNumber = -1;
        m_fontName.clear();
        m_fontCodePage = 0;
        return;
    case Keyword::ColourTable:
        flushBytes();
        m_group.destination = Destination::ColourTable;
        m_colour = {};
        return;
    case Keyword::SkippedDestination:
        flushBytes();
        m_group.destination = Destination::Skip;
        return;
    case Keyword::Upr:
        flushBytes();
        m_group.destination = Destination::Upr;
        return;
    default:
        break;
    }
    // Inside the font table only \f, \fcharset and \cpg matter. \f commits the entry before it, so
    // entries without a ';' still count.
    if (m_group.destination == Destination::FontTable) {
        switch (keyword) {
        case Keyword::Font:
            commitFont();
            m_fontNumber = parameter;
            break;
        case Keyword::FontCharset:
            m_fontCodePage = codePageOfCharset(parameter);
            break;
        case Keyword::FontCodePage:
            m_fontCodePage = parameter;
            break;
        default:
            break;
        }
        return;
    }
    if (m_group.destination == Destination::ColourTable) {
        // Channels are clamped to 0..255. Any channel word marks the entry as not automatic.
        const int channel = std::clamp(parameter, 0, 255);
        switch (keyword) {
        case Keyword::Red: m_colour.red = channel; m_colour.isAuto = false; break;
        case Keyword::Green: m_colour.green = channel; m_colour.isAuto = false; break;
        case Keyword::Blue: m_colour.blue = channel; m_colour.isAuto = false; break;
        default: break;
        }
        return;
    }
    CharFormat &chars = m_group.chars;
    ParagraphFormat &paragraph = m_group.paragraph;
    switch (keyword) {
    // \ansi selects 1255, the page of the program's own codec.
    case Keyword::Ansi: setCodePage(1255); break;
    // A zero or negative \ansicpg is ignored.
    case Keyword::AnsiCodePage: if (parameter > 0) setCodePage(parameter); break;
    case Keyword::Mac: setCodePage(10000); break;
    case Keyword::Pc: setCodePage(437); break;
    case Keyword::Pca: setCodePage(850); break;
    // The default font can decide which page unformatted text uses, so pending bytes are decoded
    // first and the cached page is dropped.
    case Keyword::DefaultFont: flushBytes(); m_tables.defaultFont = parameter; m_currentCodePage = nullptr; break;
    // A table row ends a paragraph and a cell end becomes a tab, so table text stays in reading
    // order.
    case Keyword::Par: case Keyword::Row: paragraphEnd(); break;
    case Keyword::Line: lineBreak(); break;
    case Keyword::Tab: case Keyword::Cell: emitChar(u'\t'); break;
    case Keyword::Unicode:
        // A signed 16-bit value; the characters after it are the fallback for old readers.
        if (!hasParameter)
            break;
        emitChar(QChar(char16_t(parameter)));
        m_skipCharacters = m_group.unicodeSkip;
        break;
    case Keyword::UnicodeSkip: m_group.unicodeSkip = quint8(std::clamp(parameter, 0, 255)); break;
    case Keyword::EmDash: emitChar(QChar(0x2014)); break;
    case Keyword::EnDash: emitChar(QChar(0x2013)); break;
    case Keyword::Bullet: emitChar(QChar(0x2022)); break;
    case Keyword::LQuote: emitChar(QChar(0x2018)); break;
    case Keyword::RQuote: emitChar(QChar(0x2019)); break;
    case Keyword::LDblQuote: emitChar(QChar(0x201C)); break;
    case Keyword::RDblQuote: emitChar(QChar(0x201D)); break;
    case Keyword::EmSpace: emitChar(QChar(0x2003)); break;
    case Keyword::EnSpace: emitChar(QChar(0x2002)); break;
    case Keyword::QmSpace: emitChar(QChar(0x2005)); break;
    case Keyword::Zwj: emitChar(QChar(0x200D)); break;
    case Keyword::Zwnj: emitChar(QChar(0x200C)); break;
    case Keyword::LtrMark: emitChar(QChar(0x200E)); break;
    case Keyword::RtlMark: emitChar(QChar(0x200F)); break;
    // Pending bytes are decoded before the reset, because the reset font may use a different page.
    case Keyword::Plain:
        flushBytes();
        chars = CharFormat{};
        break;
    // A new font may have its own page, so the old font's bytes are decoded first. codePage()
    // notices the change of font by itself.
    case Keyword::Font: flushBytes(); chars.font = parameter; break;
    // Zero or negative sizes are ignored, and larger ones are capped at 3276 half-points.
    case Keyword::FontSize: if (parameter > 0) chars.halfPoints = std::min(parameter, 3276); break;
    case Keyword::ColourIndex: chars.colour = std::max(parameter, 0); break;
    case Keyword::Bold: chars.bold = on; break;
    case Keyword::Italic: chars.italic = on; break;
    case Keyword::Underline: chars.underline = on; break;
    case Keyword::UnderlineNone: chars.underline = false; break;
    // \pard resets only the paragraph format; the character format stays.
    case Keyword::Pard: paragraph = ParagraphFormat{}; break;
    case Keyword::AlignLeft: paragraph.alignment = Alignment::Left; break;
    case Keyword::AlignRight: paragraph.alignment = Alignment::Right; break;
    case Keyword::AlignCentre: paragraph.alignment = Alignment::Centre; break;
    case Keyword::AlignJustify: paragraph.alignment = Alignment::Justify; break;
    case Keyword::RtlPar: paragraph.rightToLeft = true; break;
    case Keyword::LtrPar: paragraph.rightToLeft = false; break;
    default: break;
    }
}

const CodePage &Parser::codePage()
{
    // Picks the current font's own page from \fcharset or \cpg, or else the document's page. The
    // result is cached per font; setCodePage, \deff and commitFont clear the cache when what it
    // depends on changes.
    const int font = m_group.chars.font < 0 ? m_tables.defaultFont : m_group.chars.font;
    if (m_currentCodePage && font == m_currentFont)
        return *m_currentCodePage;
    int number = m_tables.codePage;
    const auto it = m_tables.fonts.constFind(font);
    if (it != m_tables.fonts.constEnd() && it->codePage > 0)
        number = it->codePage;
    m_currentCodePage = &pageNumbered(number);
    m_currentFont = font;
    return *m_currentCodePage;
}

const CodePage &Parser::pageNumbered(int number)
{
    // operator[] inserts an empty slot for a new number, which is then filled once.
    auto &slot = m_codePages[number];
    if (!slot)
        slot = std::make_unique<CodePage>(number);
    return *slot;
}

void Parser::emitChar(QChar c)
{
    flushBytes();
    // Characters from control words in the font table join the font name, but only ASCII ones;
    // others are dropped.
    if (m_group.destination == Destination::FontTable) {
        if (c.unicode() < 0x80)
            m_fontName.append(char(c.unicode()));
        return;
    }
    if (m_group.destination != Destination::Text)
        return;
    // On a format change, the text so far is sent with its old format.
    if (m_group.chars != m_textFormat) {
        flushText();
        m_textFormat = m_group.chars;
    }
    m_text.append(c);
}

void Parser::emitByte(unsigned char b)
{
    switch (m_group.destination) {
    case Destination::FontTable:
        // In both tables a ';' ends the entry. Other bytes build the font name, and the colour
        // table ignores them.
        if (b == ';')
            commitFont();
        else
            m_fontName.append(char(b));
        return;
    case Destination::ColourTable:
        if (b == ';')
            commitColour();
        return;
    case Destination::Text:
        break;
    default:
        return;
    }
    if (m_group.chars != m_textFormat) {
        flushBytes();
        flushText();
        m_textFormat = m_group.chars;
    }
    const CodePage &page = codePage();
    // A table page maps the byte straight into the text, but only when no bytes are pending;
    // otherwise the byte joins the pending run so the text keeps its order.
    if (page.isSingleByte() && m_bytes.isEmpty())
        m_text.append(page.byte(b));
    else
        m_bytes.append(char(b));
}

void Parser::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    // The bytes are decoded in the page of the current group and font. That is why callers flush
    // before either of those changes.
    m_text.append(codePage().decode(m_bytes));
    m_bytes.clear();
}

void Parser::flushText()
{
    if (m_text.isEmpty())
        return;
    // The sink gets one call per run of text with equal format.
    m_sink.text(m_text, m_textFormat);
    m_text.clear();
}

void Parser::lineBreak()
{
    flushBytes();
    flushText();
    // The break takes the group's current format, not that of the text before it.
    m_sink.lineBreak(m_group.chars);
}

void Parser::paragraphEnd()
{
    flushBytes();
    flushText();
    // The paragraph gets the format in force at its \par.
    m_sink.paragraphEnd(m_group.paragraph);
}

void Parser::commitFont()
{
    // An entry is stored only with a number and a non-blank name. The name is decoded in the
    // font's own page or the document's page. A repeated number replaces the name, and keeps the
    // earlier page if no new one was given.
    if (m_fontNumber >= 0 && !m_fontName.trimmed().isEmpty()) {
        FontEntry &font = m_tables.fonts[m_fontNumber];
        if (m_fontCodePage > 0)
            font.codePage = m_fontCodePage;
        font.name = pageNumbered(m_fontCodePage > 0 ? m_fontCodePage : m_tables.codePage).decode(m_fontName.trimmed());
        // The new entry may change the page of the current font.
        m_currentCodePage = nullptr;
    }
    m_fontName.clear();
    m_fontCodePage = 0;
    m_fontNumber = -1;
}

void Parser::commitColour()
{
    // Each ';' appends the entry read since the last one, so entries keep their table order.
    m_tables.colours.append(m_colour);
    m_colour = {};
}

} // namespace

void parse(QByteArrayView rtf, Sink &sink, Tables &tables)
{
    // A new Parser per call, so no state carries over between documents except what the caller
    // keeps in tables.
    Parser(rtf, sink, tables).run();
}

bool isRtf(QByteArrayView bytes)
{
    // A fixed three-byte prefix and leading whitespace are skipped before the "{\rtf" test. Any
    // other leading bytes make the input count as not RTF.
    qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < bytes.size() && (bytes[at] == ' ' || bytes[at] == '\r' || bytes[at] == '\n' || bytes[at] == '\t'))
        ++at;
    return bytes.sliced(at).startsWith("{\\rtf");
}

} // namespace qiv::rtf
