// Small text, path and file routines that every subsystem calls.
#pragma once

#include <QString>

namespace qiv::mdlStrings {

// The text runs between each ">" and the following "<", joined as they are.
QString HtmlToText(const QString &html);
qint64 WordCount(const QString &text);
// Non-overlapping, case-sensitive occurrences; 0 for an empty part, -1 for an
// empty text.
qint64 CountOccurrences(const QString &text, const QString &part);
// The file's lines joined by single blanks, each line followed by one; "" when
// the path is empty or the file cannot be read. maxBytes, when not negative,
// reads only the start of a larger file.
QString ReadTextFile(const QString &path, qint64 maxBytes = -1);
// Each line of text followed by end: every line ending (CR LF, CR or LF)
// becomes end, and a last line without an ending gets one. With end a blank
// this is what ReadTextFile makes of a file's text, place for place.
QString EachLineEndedBy(QString text, QChar end);
// Appends text and CR LF; false when the file cannot be written.
bool AppendToFile(const QString &text, const QString &path);
// The extension is taken from the last path element; without a "." there the
// whole path is returned.
QString GetExtension(const QString &path);
QString GetFileName(const QString &path);
// The path up to its last "." followed by extension; the extension alone when
// the last path element has no ".".
QString ChangeExtension(const QString &path, const QString &extension);
QString CollapseWhitespace(const QString &text);
QString CollapseBlankLines(const QString &text);
bool IsLatinLetter(const QString &c);
bool IsHebrewLetter(const QString &c);
bool StartsWithLatinLetter(const QString &text);
QString ProperCase(const QString &text);
QString StripScripts(const QString &html);

} // namespace qiv::mdlStrings
