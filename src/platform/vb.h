// The number, text and date rules of the old program's language runtime, in one place.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace qiv::vb {

// --- Numbers inside text ---------------------------------------------------

// The leading-number rule: leading blanks skipped, then an optional sign,
// digits, an optional decimal point with digits and an optional exponent, up
// to the first other character. No number reads as 0.
double Val(QStringView text);

// Whether the text reads as a number: blanks around it, a sign, grouping
// commas, one decimal point and an exponent allowed.
bool IsNumeric(QStringView text);

// Rounding to the nearest integer, an exact half going to the even neighbour.
double RoundHalfEven(double value);
// The same, as an integer (CInt, CLng); saturates instead of overflowing.
qint64 CLng(double value);
// Int: the largest integer not greater than value.
double Int(double value);

// --- Numbers as text -------------------------------------------------------

// CStr: up to 15 significant digits, no grouping, "1E+16" beyond.
QString CStr(double value);
// Str: CStr with a blank in place of the sign of a number that is not negative.
QString Str(double value);
// The print form of a number written to a text file: Str followed by one
// blank (" 10 ", "-1 ").
QString PrintNumber(double value);
// Format(value, "##,###"): whole number with thousands grouped; 0 gives "".
QString FormatThousands(double value);

// --- Text ------------------------------------------------------------------

// Splitting: one more piece than separators; an empty text gives no pieces.
QStringList Split(QStringView text, QStringView separator);
// Trimming removes blanks only, not tabs or line breaks.
QString Trim(QStringView text);
// Trim's text as a view into the given one.
QStringView TrimmedView(QStringView text);
QString LTrim(QStringView text);
QString RTrim(QStringView text);
// Case changes one character at a time; the length never changes.
QString UCase(QStringView text);
QString LCase(QStringView text);
// LCase's text written over out, whose buffer a caller lowering many words keeps.
void LCaseInto(QStringView text, QString &out);

// --- Dates: days since 1899-12-30, the time of day as fraction -------------

double ToOleDate(const QDateTime &local);
QDateTime FromOleDate(double oleDate);
double Now();
// "4/7/2005 10:15:31 AM"; the date alone when there is no time, the time
// alone when the date part is 0 (so 0 is "12:00:00 AM").
QString GeneralDate(double oleDate);
QString ShortDate(double oleDate);  // "4/7/2005"
QString LongTime(double oleDate);   // "10:15:31 AM"
// The short date form of the user's locale (QLocale()), the year always in
// four digits: "d/M/yyyy" for some, "dd/MM/yyyy" or "dd.MM.yyyy" for others.
// Without a locale of its own (the C locale) the program writes "M/d/yyyy".
// ShortDate and every date picker use it, so a date reads alike everywhere.
QString ShortDateFormat();

} // namespace qiv::vb
