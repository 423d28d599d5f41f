// Number, text and date rules shared by every subsystem.
#include "platform/vb.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace qiv::vb {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool isExponentMark(QChar c) { return c == u'e' || c == u'E' || c == u'd' || c == u'D'; }

// OLE day d is Julian day kDaysBase + d, so 1.0 is 1899-12-31 and -1.0 is 1899-12-29.
constexpr qint64 kDaysBase = 2415019; // Julian day of 1899-12-30
constexpr double kMsPerDay = 86400000.0;

} // namespace

double Val(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    QString number;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        number += text[i++];
    bool anyDigit = false;
    while (i < n && isDigit(text[i])) {
        number += text[i++];
        anyDigit = true;
    }
    if (i < n && text[i] == u'.') {
        number += u'.';
        ++i;
        while (i < n && isDigit(text[i])) {
            number += text[i++];
            anyDigit = true;
        }
    }
    // A lone sign or point such as "-" or "." has no digit and reads as 0 before any exponent is
    // looked at.
    if (!anyDigit)
        return 0;
    if (i < n && isExponentMark(text[i])) {
        qsizetype j = i + 1;
        QString exponent = QStringLiteral("e");
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            exponent += text[j++];
        bool expDigit = false;
        while (j < n && isDigit(text[j])) {
            exponent += text[j++];
            expDigit = true;
        }
        if (expDigit)
            number += exponent;
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

// Succeeds only when the whole trimmed text is consumed. A comma counts only after a digit, so
// "1,000" passes and ",5" fails. Groups of three are not checked, so "1,2,3" passes. Unlike Val,
// an exponent mark must have digits after it: "3e" fails here, though Val reads it as 3.
bool IsNumeric(QStringView text)
{
    const QString t = Trim(text);
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == u'+' || t[i] == u'-'))
        ++i;
    bool anyDigit = false;
    while (i < n && (isDigit(t[i]) || (t[i] == u',' && anyDigit))) {
        anyDigit = anyDigit || isDigit(t[i]);
        ++i;
    }
    if (i < n && t[i] == u'.') {
        ++i;
        while (i < n && isDigit(t[i])) {
            ++i;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return false;
    if (i < n && isExponentMark(t[i])) {
        ++i;
        if (i < n && (t[i] == u'+' || t[i] == u'-'))
            ++i;
        if (i >= n || !isDigit(t[i]))
            return false;
        while (i < n && isDigit(t[i]))
            ++i;
    }
    return i == n;
}

// nearbyint follows the current floating-point rounding mode. With the default mode, 2.5 gives 2,
// 3.5 gives 4 and -2.5 gives -2.
double RoundHalfEven(double value)
{
    if (!std::isfinite(value))
        return value;
    return std::nearbyint(value); // the default rounding mode sends halves to even
}

qint64 CLng(double value)
{
    const double r = RoundHalfEven(value);
    if (std::isnan(r))
        return 0;
    // double(max) rounds up to 2^63, which no qint64 holds, so the >= test catches it before the
    // cast. Infinities saturate here too.
    if (r >= double(std::numeric_limits<qint64>::max()))
        return std::numeric_limits<qint64>::max();
    if (r <= double(std::numeric_limits<qint64>::min()))
        return std::numeric_limits<qint64>::min();
    return qint64(r);
}

// This is floor, not truncation: Int(-2.5) is -3.
double Int(double value) { return std::floor(value); }

// Zero, including -0.0, is written as "0". Whole numbers below 10^15 go through qint64, so no
// point or exponent appears. Other numbers get 15 significant digits in g form, with the exponent
// rewritten: 1e16 gives "1E+16".
QString CStr(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    QString s = QString::number(value, 'g', 15);
    const qsizetype e = s.indexOf(u'e');
    if (e >= 0) {
        // The runtime writes the exponent with a capital E and at least two digits.
        QString mantissa = s.left(e);
        QChar sign = s[e + 1];
        QString digits = s.mid(e + 2);
        // The exponent keeps at least two digits: "+5" becomes "+05" and "+100" stays as it is.
        while (digits.size() > 2 && digits.startsWith(u'0'))
            digits.remove(0, 1);
        if (digits.size() < 2)
            digits.prepend(u'0');
        s = mantissa + u'E' + sign + digits;
    }
    return s;
}

QString Str(double value)
{
    const QString s = CStr(value);
    // A negative number already starts with '-'. Since -0.0 is not below zero, it gets " 0".
    return value < 0 ? s : QStringLiteral(" ") + s;
}

QString PrintNumber(double value) { return Str(value) + u' '; }

// Halves round away from zero here (2.5 gives 3, -2.5 gives -3), unlike RoundHalfEven. Commas go
// in every three digits from the right, so 1234567 gives "1,234,567". Anything that rounds to 0,
// such as 0.4, gives the empty text.
QString FormatThousands(double value)
{
    const double rounded = value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5);
    if (rounded == 0)
        return {};
    QString digits = QString::number(qint64(std::abs(rounded)));
    for (qsizetype pos = digits.size() - 3; pos > 0; pos -= 3)
        digits.insert(pos, u',');
    return rounded < 0 ? QStringLiteral("-") + digits : digits;
}

// A separator at either end gives an empty piece there: "a,,b," split on "," gives "a", "", "b"
// and "". An empty separator returns the whole text as one piece.
QStringList Split(QStringView text, QStringView separator)
{
    if (text.isEmpty())
        return {};
    if (separator.isEmpty())
        return {text.toString()};
    QStringList pieces;
    qsizetype from = 0;
    for (;;) {
        const qsizetype at = text.indexOf(separator, from);
        if (at < 0) {
            pieces.append(text.mid(from).toString());
            return pieces;
        }
        pieces.append(text.mid(from, at - from).toString());
        from = at + separator.size();
    }
}

QString LTrim(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i).toString();
}

QString RTrim(QStringView text)
{
    qsizetype n = text.size();
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n).toString();
}

QStringView TrimmedView(QStringView text)
{
    qsizetype i = 0;
    qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    // Stopping at i means an all-blank text gives an empty view without the two ends crossing.
    while (n > i && text[n - 1] == u' ')
        --n;
    return text.mid(i, n - i);
}

QString Trim(QStringView text)
{
    return TrimmedView(text).toString();
}

namespace {

// map gives each code point's case; ASCII letters from first to first + 25
// move by shift, which is what map gives them, without a call per character.
template <typename Map>
void changeCaseInPlace(QChar *d, qsizetype n, char16_t first, int shift, Map map)
{
    // Works on UTF-16 units in place. ASCII letters in the range move by shift and other ASCII
    // stays. A surrogate pair is mapped and written back only when the result still needs a pair,
    // and a single unit whose mapping would need a pair stays as it is, so the length never
    // changes.
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = d[i].unicode();
        if (u < 0x80) {
            // The char16_t subtraction wraps below first, so one compare tests the range: 'A'
            // minus 'a' wraps to 65504, which is not below 26.
            if (char16_t(u - first) < 26)
                d[i] = QChar(char16_t(u + shift));
            continue;
        }
        if (d[i].isHighSurrogate() && i + 1 < n && d[i + 1].isLowSurrogate()) {
            const char32_t mapped = map(QChar::surrogateToUcs4(d[i], d[i + 1]));
            if (QChar::requiresSurrogates(mapped)) {
                d[i] = QChar(QChar::highSurrogate(mapped));
                d[i + 1] = QChar(QChar::lowSurrogate(mapped));
            }
            ++i;
            continue;
        }
        const char32_t mapped = map(char32_t(d[i].unicode()));
        if (!QChar::requiresSurrogates(mapped))
            d[i] = QChar(char16_t(mapped));
    }
}

template <typename Map>
QString changeCase(QStringView text, char16_t first, int shift, Map map)
{
    QString out = text.toString();
    changeCaseInPlace(out.data(), out.size(), first, shift, map);
    return out;
}

// ASCII is lowered without QChar's table lookup. LCase and LCaseInto both use this map.
char32_t lowerOf(char32_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? c + 32 : c;
    return QChar::toLower(c);
}

} // namespace

QString UCase(QStringView text)
{
    return changeCase(text, u'a', -32, [](char32_t c) -> char32_t {
        if (c < 0x80) // most text is ASCII, where the table lookup is not needed
            return c >= u'a' && c <= u'z' ? c - 32 : c;
        return QChar::toUpper(c);
    });
}

QString LCase(QStringView text)
{
    return changeCase(text, u'A', 32, lowerOf);
}

// Resizing out and copying into it, rather than assigning a new string, keeps out's allocation
// whenever it is already large enough.
void LCaseInto(QStringView text, QString &out)
{
    out.resize(text.size());
    std::copy(text.begin(), text.end(), out.data());
    changeCaseInPlace(out.data(), out.size(), u'A', 32, lowerOf);
}

// For 1899-12-29 06:00 the day is -1 and the fraction 0.25, giving -1.25 rather than -0.75.
double ToOleDate(const QDateTime &local)
{
    const qint64 days = local.date().toJulianDay() - kDaysBase;
    const double fraction = local.time().msecsSinceStartOfDay() / kMsPerDay;
    // Before the base day the fraction still counts forward from midnight,
    // so it is written with the sign of the day number.
    return days < 0 ? double(days) - fraction : double(days) + fraction;
}

// The whole part gives the day and the absolute fraction gives the time, so -1.25 becomes
// 1899-12-29 06:00. Non-finite values and those beyond 3e6 days become 0. The time is rounded to
// whole seconds, and a fraction that rounds to a full day moves one day away from the base:
// 0.999999999 gives 1899-12-31 00:00:00.
QDateTime FromOleDate(double oleDate)
{
    if (!std::isfinite(oleDate) || std::abs(oleDate) > 3e6)
        oleDate = 0;
    const double whole = std::trunc(oleDate);
    const double fraction = std::abs(oleDate - whole);
    qint64 ms = qint64(std::llround(fraction * 86400.0)) * 1000; // to the second
    qint64 days = qint64(whole);
    if (ms >= 86400000) {
        ms -= 86400000;
        days += oleDate < 0 ? -1 : 1;
    }
    return QDateTime(QDate::fromJulianDay(kDaysBase + days),
                     QTime::fromMSecsSinceStartOfDay(int(ms)));
}

double Now() { return ToOleDate(QDateTime::currentDateTime()); }

QString ShortDateFormat()
{
    const QLocale locale;
    if (locale.language() == QLocale::C)
        return QStringLiteral("M/d/yyyy");
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // The contains check keeps a format already showing "yyyy" from becoming "yyyyyyyy".
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString ShortDate(double oleDate)
{
    return QLocale().toString(FromOleDate(oleDate).date(), ShortDateFormat());
}

QString LongTime(double oleDate)
{
    const QTime t = FromOleDate(oleDate).time();
    // Hours 0 and 12 both read as 12, so midnight is 12 AM and noon is 12 PM.
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(h12)
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'))
        .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

QString GeneralDate(double oleDate)
{
    const QDateTime dt = FromOleDate(oleDate);
    // The date counts as absent only on the base day itself, and the time only at midnight once
    // rounded to seconds. Since trunc(-0.5) is day 0, -0.5 reads as "12:00:00 PM", like 0.5.
    const bool hasDate = dt.date() != QDate::fromJulianDay(kDaysBase);
    const bool hasTime = dt.time().msecsSinceStartOfDay() != 0;
    if (hasDate && !hasTime)
        return ShortDate(oleDate);
    if (!hasDate)
        return LongTime(oleDate);
    return ShortDate(oleDate) + u' ' + LongTime(oleDate);
}

} // namespace qiv::vb
