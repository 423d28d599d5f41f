// The web-page text routines: markup to text, and the lines of a page that read as running sentences.
#pragma once

#include <QString>

// These differ on purpose from mdlStrings::HtmlToText (the document routine,
// string_helpers.h): they keep a blank after every text run and replace
// entities.
namespace qiv::mdlCrawler {

// Scripts removed, the text between tags kept, the named entities of the
// page table replaced (names in any case), runs of blanks made one blank,
// the numeric entities 1 to 159 replaced in the forms "&#9;", "&#0039;" and
// "&#0150;" (128 to 159 read as HTML reads them, as Windows-1252), then every
// reference to a code of 160 or more, decimal or hexadecimal ("&#1497;",
// "&#x5D9;"), and runs of tabs made blanks. Entities become the Unicode
// characters they name. Not trimmed.
QString HtmlToText(const QString &markup);

// Each run between a ">" and the next "<", followed by one blank. Text before
// the first ">" and after the last "<" is dropped.
QString StripTags(const QString &markup);

// The lines (split at line feeds) that, trimmed and with their blanks
// normalised, hold ". " at least twice and no " | ", each as it was, followed
// by one blank.
QString ExtractTextLines(const QString &text);

// The text on one line: CR LF, LF and tabs become blanks, NULs go, and runs of
// blanks become one blank. Not trimmed.
QString NormalizeSpaces(const QString &text);

} // namespace qiv::mdlCrawler
