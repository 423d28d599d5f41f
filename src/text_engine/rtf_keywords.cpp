// Name table of the RTF control words the reader knows.
#include "text_engine/rtf_keywords.h"

#include <unordered_map>

namespace qiv::rtf {
namespace {

using Table = std::unordered_map<std::string_view, Keyword>;

// Builds the map from each control word's name to the action the parser takes. Several names share
// one keyword: par, sect and page all end a paragraph, and every underline style sets the same
// underline flag.
Table makeTable()
{
    // Keys are string_views of string literals, so they stay valid as long as the static table
    // exists.
    Table t = {
        {"fonttbl", Keyword::FontTable}, {"colortbl", Keyword::ColourTable},
        {"upr", Keyword::Upr}, {"ud", Keyword::Ud},
        {"ansi", Keyword::Ansi}, {"ansicpg", Keyword::AnsiCodePage}, {"mac", Keyword::Mac},
        {"pc", Keyword::Pc}, {"pca", Keyword::Pca}, {"deff", Keyword::DefaultFont},
        {"fcharset", Keyword::FontCharset}, {"cpg", Keyword::FontCodePage},
        {"red", Keyword::Red}, {"green", Keyword::Green}, {"blue", Keyword::Blue},
        {"par", Keyword::Par}, {"sect", Keyword::Par}, {"page", Keyword::Par},
        {"line", Keyword::Line}, {"tab", Keyword::Tab}, {"cell", Keyword::Cell}, {"row", Keyword::Row},
        {"u", Keyword::Unicode}, {"uc", Keyword::UnicodeSkip}, {"bin", Keyword::Bin},
        {"emdash", Keyword::EmDash}, {"endash", Keyword::EnDash}, {"bullet", Keyword::Bullet},
        {"lquote", Keyword::LQuote}, {"rquote", Keyword::RQuote},
        {"ldblquote", Keyword::LDblQuote}, {"rdblquote", Keyword::RDblQuote},
        {"emspace", Keyword::EmSpace}, {"enspace", Keyword::EnSpace}, {"qmspace", Keyword::QmSpace},
        {"zwj", Keyword::Zwj}, {"zwnj", Keyword::Zwnj},
        {"ltrmark", Keyword::LtrMark}, {"rtlmark", Keyword::RtlMark},
        {"plain", Keyword::Plain}, {"f", Keyword::Font}, {"fs", Keyword::FontSize},
        {"cf", Keyword::ColourIndex}, {"b", Keyword::Bold}, {"i", Keyword::Italic},
        {"ul", Keyword::Underline}, {"uld", Keyword::Underline}, {"uldb", Keyword::Underline},
        {"ulw", Keyword::Underline}, {"ulth", Keyword::Underline}, {"uldash", Keyword::Underline},
        {"ulwave", Keyword::Underline}, {"ulnone", Keyword::UnderlineNone},
        {"pard", Keyword::Pard}, {"ql", Keyword::AlignLeft}, {"qr", Keyword::AlignRight},
        {"qc", Keyword::AlignCentre}, {"qj", Keyword::AlignJustify},
        {"rtlpar", Keyword::RtlPar}, {"ltrpar", Keyword::LtrPar},
    };
    // Destinations whose text is not part of what the document shows.
    for (std::string_view name :
         {"stylesheet", "info", "pict", "object", "shppict", "nonshppict", "fldinst", "datafield",
          "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr", "footerf",
          "footnote", "annotation", "atnid", "atnauthor", "pntext", "pntxta", "pntxtb", "listtext",
          "listtable", "listoverridetable", "revtbl", "rsidtbl", "filetbl", "generator", "xmlnstbl",
          "themedata", "colorschememapping", "latentstyles", "datastore", "mmathPr", "userprops",
          "docvar", "xe", "tc", "template", "bkmkstart", "bkmkend", "pgdsctbl", "blipuid", "picprop",
          "fldtype", "falt", "panose", "txe", "private", "sp", "sn", "sv"})
        t.emplace(name, Keyword::SkippedDestination);
    // emplace leaves an existing key untouched, so a destination name already listed above would
    // keep its first keyword.
    return t;
}

} // namespace

// Lookup is by exact, case-sensitive name. A word not in the table, such as one the parser cut to
// 32 letters, gives Unknown, which has no effect of its own in the parser.
Keyword lookupKeyword(std::string_view word)
{
    // The table is built on the first call; C++ makes that initialisation thread-safe, and later
    // calls only search it.
    static const Table table = makeTable();
    const auto it = table.find(word);
    return it == table.end() ? Keyword::Unknown : it->second;
}

} // namespace qiv::rtf
