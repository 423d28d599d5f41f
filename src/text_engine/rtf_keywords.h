// The RTF control words the reader acts on, looked up by name.
#pragma once

#include <string_view>

namespace qiv::rtf {

enum class Keyword {
    Unknown,
    // Destinations read for their content or skipped whole.
    FontTable, ColourTable, SkippedDestination, Upr, Ud,
    // Document.
    Ansi, AnsiCodePage, Mac, Pc, Pca, DefaultFont,
    // Tables.
    FontCharset, FontCodePage, Red, Green, Blue,
    // Characters and breaks.
    Par, Line, Tab, Cell, Row, Unicode, UnicodeSkip, Bin,
    EmDash, EnDash, Bullet, LQuote, RQuote, LDblQuote, RDblQuote,
    EmSpace, EnSpace, QmSpace, Zwj, Zwnj, LtrMark, RtlMark,
    // Character format.
    Plain, Font, FontSize, ColourIndex, Bold, Italic, Underline, UnderlineNone,
    // Paragraph format.
    Pard, AlignLeft, AlignRight, AlignCentre, AlignJustify, RtlPar, LtrPar,
};

Keyword lookupKeyword(std::string_view word);

} // namespace qiv::rtf
