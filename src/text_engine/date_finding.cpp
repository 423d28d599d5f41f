// Finding dates: the month-name and slash recognisers and the order of what they find.
#include "text_engine/date_finding.h"

#include "platform/vb.h"
#include "text_engine/lane_scan.h"
#include "text_engine/list_strings.h"
#include "text_engine/string_helpers.h"

#include <QStringList>

#include <algorithm>
#include <bitset>
#include <memory>
#include <vector>

namespace qiv::mdlStrings {
namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool hasDoubleSlash(QStringView text)
{
    const char16_t *d = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = lanes::findEither(d, 0, n, u'/', u'/'); i + 1 < n; i = lanes::findEither(d, i + 1, n, u'/', u'/'))
        if (d[i + 1] == u'/')
            return true;
    return false;
}

// Runs of "/" become one "/".
QString collapseSlashes(const QString &text)
{
    if (!hasDoubleSlash(text))
        return text;
    QString out(text.size(), Qt::Uninitialized);
    QChar *to = out.data();
    qsizetype n = 0;
    for (QChar c : text)
        if (c != u'/' || n == 0 || to[n - 1] != u'/')
            to[n++] = c;
    out.truncate(n);
    return out;
}

// The first blank after a position, for positions that mostly grow: what a
// query skipped over is not looked at again by the next one.
class NextBlank {
public:
    explicit NextBlank(QStringView text) : m_text(text) {}
    // -1 when no blank follows.
    qsizetype after(qsizetype p)
    {
        if (p < m_asked || p >= m_answer) {
            m_asked = p;
            m_answer = m_text.indexOf(u' ', p + 1);
            if (m_answer < 0)
                m_answer = m_text.size() + 1; // none: no later query needs a scan
        }
        return m_answer > m_text.size() ? -1 : m_answer;
    }

private:
    QStringView m_text;
    qsizetype m_asked = -1;
    qsizetype m_answer = -1;
};

// "15, August 1999." from the words after a month name that opens a word.
QString monthEntry(QStringView text, qsizetype p, const QString &month, NextBlank &b1s, NextBlank &b2s, NextBlank &b3s)
{
    QString day;
    QString year;
    const qsizetype b1 = b1s.after(p);
    const qsizetype b2 = b1 < 0 ? -1 : b2s.after(b1);
    if (b2 >= 0) {
        day = text.sliced(b1 + 1, b2 - b1 - 1).toString();
        const qsizetype b3 = b3s.after(b2);
        if (b3 >= 0) {
            year = vb::Trim(text.sliced(b2 + 1, b3 - b2 - 1).toString().remove(u','));
            year.remove(u'.');
            year += u'.';
        }
    }
    if (!vb::IsNumeric(day))
        day.clear();
    if (!vb::IsNumeric(year))
        year.clear();
    return vb::Trim(QString(day + u' ' + month + u' ' + year));
}

// Every month name of the list, in list order, at every place it opens a
// word, found in one pass over the text: only the start of the text and the
// characters after its blanks can open one.
QString monthDates(QStringView text, const QString &monthNames)
{
    QStringList months = vb::Split(monthNames, u" ");
    months.removeAll(QString());
    if (months.isEmpty())
        return {};
    auto firsts = std::make_unique<std::bitset<65536>>();
    for (const QString &m : std::as_const(months))
        firsts->set(m[0].unicode());

    std::vector<QString> perMonth(size_t(months.size()));
    NextBlank b1(text), b2(text), b3(text);
    const char16_t *d = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype p = 0; p < n; p = lanes::findEither(d, p, n, u' ', u' ') + 1) {
        if (!firsts->test(d[p]))
            continue;
        for (qsizetype m = 0; m < months.size(); ++m) {
            if (text[p] == months[m][0] && text.sliced(p).startsWith(months[m]))
                perMonth[size_t(m)] += monthEntry(text, p, months[m], b1, b2, b3) + u'|';
        }
    }
    QString result;
    for (const QString &entries : perMonth)
        result += entries;
    return result;
}

// The slash recogniser's view of the text: its marks removed, a blank added,
// and where its slashes and backslashes stand.
struct SlashText {
    explicit SlashText(QStringView text)
    {
        // Reserved exactly: a large document's copy is not rounded up.
        work.reserve(text.size() + 1);
        work.resize(text.size() + 1);
        QChar *out = work.data();
        qsizetype size = 0;
        for (QChar c : text) {
            switch (c.unicode()) {
            case u'.': case u',': case u';': case u'&': case u'|': case u'(': case u')':
                continue;
            case u'/': slashes.push_back(size); break;
            case u'\\': backslashes.push_back(size); break;
            default: break;
            }
            out[size++] = c;
        }
        out[size++] = u' ';
        work.truncate(size);
    }
    QString work;
    std::vector<qsizetype> slashes, backslashes;
};

// The first blank of the work text after a position. The recogniser asks
// about positions that mostly grow and step back only a few characters, so
// a long stretch without blanks is scanned once, not once per question.
class BlankAfter {
public:
    explicit BlankAfter(QStringView text) : m_text(text) {}
    // -1 when no blank follows.
    qsizetype after(qsizetype p)
    {
        if (p < m_asked) {
            // Between p and the last question: scanned here; beyond it the
            // last answer holds.
            for (qsizetype q = p + 1; q <= m_asked; ++q)
                if (m_text[q] == u' ')
                    return q;
            return m_answer;
        }
        if (p >= m_answer || m_asked < 0) {
            m_asked = p;
            m_answer = m_text.indexOf(u' ', p + 1);
        } else {
            m_asked = p;
        }
        return m_answer;
    }

private:
    QStringView m_text;
    qsizetype m_asked = -1;
    qsizetype m_answer = -1;
};

enum class Next { Word, Window };

// The digit-and-mark run that opens a word such as «12/05/1999», when the word
// has digits on both sides of its first mark. A word of more than two marks,
// or a run that stops before the word's end, ends the window.
Next markRun(const SlashText &t, qsizetype from, qsizetype to, QChar mark, const std::vector<qsizetype> &marks,
             QString &found)
{
    const QString &w = t.work;
    if (to - from <= 1)
        return Next::Word;
    const auto first = std::lower_bound(marks.begin(), marks.end(), from);
    if (first == marks.end() || *first >= to)
        return Next::Word;
    const qsizetype f = *first;
    if (f == from || !isDigit(w[f - 1]) || f + 1 >= to || !isDigit(w[f + 1]))
        return Next::Word;
    if (std::lower_bound(first, marks.end(), to) - first > 2)
        return Next::Window;
    qsizetype k = from;
    while (k < to && (isDigit(w[k]) || w[k] == mark))
        ++k;
    found += QStringView(w).sliced(from, k - from);
    found += u'|';
    return k < to ? Next::Window : Next::Word;
}

// The words from ten characters before each "/" to ten after it.
QString slashDates(const QString &text)
{
    const SlashText t(text);
    BlankAfter blanks(t.work);
    QString found;
    for (const qsizetype s : t.slashes) {
        if (s < 10)
            continue;
        for (qsizetype start = s - 10;;) {
            const qsizetype b = blanks.after(start);
            if (b < 0)
                break;
            const qsizetype from = t.work[start] == u' ' ? start + 1 : start;
            if (markRun(t, from, b, u'/', t.slashes, found) == Next::Window)
                break;
            if (markRun(t, from, b, u'\\', t.backslashes, found) == Next::Window)
                break;
            start = b;
            if (start > s + 10)
                break;
        }
    }
    return found;
}

} // namespace

QString FindDates(const QString &text, const QString &monthNames)
{
    const QString t = collapseSlashes(text);
    QString found = monthDates(t, monthNames);
    if (t.contains(u'/') || t.contains(u'\\'))
        found += slashDates(t);
    found = mainMdl::UniqueListItems(collapseSlashes(found));

    // Dates with a key go into descending key order, earlier first among
    // equals, through the places dated entries hold; entries without a key
    // (slash dates) stay where they are.
    QStringList items = vb::Split(found, u"|");
    if (!items.isEmpty())
        items.removeLast();
    std::vector<qsizetype> places;
    std::vector<std::pair<double, qsizetype>> keyed;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (const auto key = DateSortKey(items[i])) {
            places.push_back(i);
            keyed.emplace_back(*key, i);
        }
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    QStringList ordered = items;
    for (size_t k = 0; k < places.size(); ++k)
        ordered[places[k]] = items[keyed[k].second];

    QString result;
    for (const QString &item : std::as_const(ordered))
        result += item + u'|';
    return result;
}

std::optional<double> DateSortKey(const QString &entry)
{
    static const QStringList monthTable = {u"August"_qs, u"September"_qs, u"October"_qs, u"November"_qs,
                                           u"December"_qs, u"January"_qs, u"February"_qs, u"March"_qs,
                                           u"April"_qs, u"May"_qs, u"June"_qs, u"July"_qs};
    static constexpr int kMonthNumber[] = {8, 9, 10, 11, 12, 1, 2, 3, 4, 5, 6, 7};
    QString e = entry;
    e.remove(u'.').remove(u',');
    double key = 0;
    for (qsizetype m = 0; m < monthTable.size(); ++m) {
        if (e.contains(monthTable[m])) {
            key += kMonthNumber[m] / 12.0;
            e.remove(monthTable[m]);
        }
    }
    for (const QString &word : vb::Split(vb::Trim(CollapseWhitespace(e)), u" ")) {
        if (!vb::IsNumeric(word))
            return std::nullopt;
        key += word.size() == 4 ? vb::Val(word) : vb::Val(word) / 30;
    }
    return key;
}

} // namespace qiv::mdlStrings
