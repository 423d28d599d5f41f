// The sampled summary and the keyword rules of the summariser.
#include "text_engine/summary_rules.h"

#include "platform/random_source.h"
#include "platform/vb.h"
#include "text_engine/summary_pieces.h"
#include "text_engine/taken_text.h"

#include <QStringList>

namespace qiv::Summarize {
namespace {

qsizetype floorOf(double value) { return qsizetype(vb::Int(value)); }

// Lower-case words of the text, cut at single blanks; used both for the alert words and for a
// several-word keyword.
QStringList lowerWords(const QString &text)
{
    QStringList words = vb::Split(text, u" ");
    for (QString &word : words)
        word = vb::LCase(word);
    return words;
}

// The body of a keyword summary, in both forms its containment tests need.
class Body {
public:
    Body(const Pieces &pieces)
        : m_pieces(pieces), m_exact(pieces.text().size()), m_lower(pieces.text().size())
    {
    }
    // Each piece goes into both forms at once, so the exact and lower bodies hold the same pieces
    // in the same order.
    void add(qsizetype j)
    {
        m_exact.append(m_pieces.piece(j));
        m_lower.append(m_pieces.lower(j));
    }
    // A substring test over the whole body, not a check of whole pieces: a piece that lies inside
    // a longer taken piece counts as present.
    bool hasExactly(qsizetype j) { return m_exact.contains(m_pieces.piece(j)); }
    // Also "contained by either test": an exact match is a lower-case match too.
    bool hasIgnoringCase(qsizetype j) { return m_lower.contains(m_pieces.lower(j)); }
    const QString &text() const { return m_exact.text(); }

private:
    const Pieces &m_pieces;
    TakenText m_exact;
    TakenText m_lower;
};

class KeywordRules {
public:
    // The budget is a share of the last piece number: with n 50 and level 20 it is 10.0, so a rule
    // stops once 11 pieces have been counted. rare turns on the context windows around each hit.
    KeywordRules(const Pieces &pieces, int level, const QString &alertText, bool rare)
        : m_pieces(pieces), m_body(pieces), m_level(level), m_n(pieces.last()), m_budget(m_n * level / 100.0),
          m_rare(rare), m_hasAlerts(!alertText.isEmpty())
    {
        if (m_hasAlerts) {
            m_holdsAlertText = pieces.lowerHolds(vb::LCase(alertText));
            for (const QString &word : lowerWords(alertText))
                m_holdsAlertWord.push_back(pieces.lowerHolds(word));
        }
    }

    void oneWord(const QString &keyword);
    void severalWords(const QString &keyword);
    const QString &body() const { return m_body.text(); }

private:
    bool overBudget() const { return double(m_collected) > m_budget; }
    // The first alert word piece j holds, then the whole alert text; true when
    // the piece was added.
    bool alertCheck(qsizetype j)
    {
        if (alertWordCheck(j))
            return true;
        if (m_holdsAlertText[j] && !m_body.hasIgnoringCase(j)) {
            m_body.add(j);
            return true;
        }
        return false;
    }
    bool alertWordCheck(qsizetype j)
    {
        for (const std::vector<bool> &holdsWord : m_holdsAlertWord) {
            if (holdsWord[j] && !m_body.hasIgnoringCase(j)) {
                m_body.add(j);
                return true;
            }
        }
        return false;
    }
    void contextBefore(qsizetype k)
    {
        // The window runs from floorOf(k - level/20.0) to k: with level 50 and k 10 it is pieces 7
        // to 10. Piece 0 is never added here, and none of these pieces counts toward the budget.
        for (qsizetype j = floorOf(k - m_level / 20.0); j <= k; ++j)
            if (j > 0 && !m_body.hasExactly(j))
                m_body.add(j);
    }
    void contextAfter(qsizetype k)
    {
        // The mirror of contextBefore: pieces k to floorOf(k + level/20.0), none past the last
        // piece m_n and none counted.
        for (qsizetype j = k; j <= floorOf(k + m_level / 20.0); ++j)
            if (j <= m_n && !m_body.hasExactly(j))
                m_body.add(j);
    }

    const Pieces &m_pieces;
    Body m_body;
    int m_level;
    qsizetype m_n;
    double m_budget;
    qint64 m_collected = 0;
    bool m_rare;
    bool m_hasAlerts;
    // Which pieces hold the whole alert text and each alert word, in lower case.
    std::vector<bool> m_holdsAlertText;
    std::vector<std::vector<bool>> m_holdsAlertWord;
};

void KeywordRules::oneWord(const QString &keyword)
{
    // The trailing blank keeps a longer word from matching ("cat" misses "cats"), and a keyword at
    // the very end of a piece is never found, as ". " follows it there.
    const std::vector<bool> holdsKeyword = m_pieces.lowerHolds(vb::LCase(keyword) + u' ');
    // width is level/20 in whole numbers (level 50 gives 2), the extra stride after each context
    // window.
    const qsizetype width = m_level / 20;
    // k stops at m_n - 3 so that k + 1, read below, stays inside the pieces. Each pass moves k by
    // 2, or by 2 + width when rare: with level 50, k goes 3, 7, 11.
    for (qsizetype k = 3; k <= m_n - 3; ++k) {
        // An alert hit on k is counted, and this runs before the budget test below.
        if (m_hasAlerts && alertCheck(k))
            ++m_collected;
        // An alert word in k + 1 adds that piece uncounted and skips the budget test, the keyword
        // test and the k + 1 step below for this pass.
        bool toNext = m_hasAlerts && alertWordCheck(k + 1);
        if (!toNext) {
            if (overBudget())
                break;
            if (holdsKeyword[k]) {
                if (!m_body.hasIgnoringCase(k)) {
                    m_body.add(k);
                    ++m_collected;
                }
                if (m_hasAlerts && !m_body.hasIgnoringCase(k + 1) && m_holdsAlertText[k + 1]) {
                    m_body.add(k + 1);
                    toNext = true;
                }
            }
        }
        // Reached whenever no alert took k + 1, whether or not k held the keyword; piece k + 1 is
        // added here without counting toward the budget.
        if (!toNext) {
            if (m_rare)
                contextBefore(k);
            if (!m_body.hasIgnoringCase(k + 1))
                m_body.add(k + 1);
        }
        ++k;
        if (m_rare) {
            contextAfter(k);
            k += width;
        }
    }
}

void KeywordRules::severalWords(const QString &keyword)
{
    // A piece qualifies when it holds any one of the words with a blank on each side, so a word at
    // the very start or end of a piece never matches.
    std::vector<bool> holdsWord(m_n + 1, false);
    for (const QString &word : lowerWords(vb::Trim(keyword))) {
        const std::vector<bool> holds = m_pieces.lowerHolds(u' ' + word + u' ');
        for (qsizetype j = 0; j <= m_n; ++j)
            holdsWord[j] = holdsWord[j] || holds[j];
    }
    // Unlike oneWord, the budget is tested first on every pass and k + 1 is counted too; k then
    // moves by 2 with no extra stride.
    for (qsizetype k = 3; k <= m_n - 3; ++k) {
        if (overBudget())
            break;
        if (!holdsWord[k])
            continue;
        if (!m_body.hasIgnoringCase(k)) {
            m_body.add(k);
            ++m_collected;
        }
        if (m_rare)
            contextBefore(k);
        if (m_hasAlerts)
            alertCheck(k);
        // When an alert takes k + 1 it goes uncounted; otherwise k + 1 is added as the hit's
        // neighbour and counted.
        const bool toNext = m_hasAlerts && alertCheck(k + 1);
        if (!toNext && !m_body.hasIgnoringCase(k + 1)) {
            m_body.add(k + 1);
            ++m_collected;
        }
        ++k;
        if (m_rare)
            contextAfter(k);
    }
}

} // namespace

QString SampledSummary(const Pieces &pieces, int level, RandomSource &random)
{
    const qsizetype n = pieces.last();
    TakenText result(pieces.text().size());
    // Pieces 0 and 1 are appended without the containment test, so the result always begins with
    // both.
    result.append(pieces.piece(0));
    result.append(pieces.piece(1));
    const auto take = [&](qsizetype j) {
        // A piece is skipped when it already lies anywhere inside the result, even as part of a
        // longer piece.
        if (!result.contains(pieces.piece(j)))
            result.append(pieces.piece(j));
    };
    // With level 70 and n 40, gap is floor(30*40/100) = 12; from p 2, a step of 2 gives i = 16,
    // takes pieces 16 and 17 and sets p to 17.
    const qsizetype gap = floorOf(double(qint64(100 - level) * n) / 100.0);
    qsizetype p = 2;
    bool stop = false;
    const auto step = [&](qsizetype s) {
        const qsizetype i = p + gap + s;
        // Each step moves p on by at least gap + 2, so the loop ends; level 0 makes gap n, and the
        // first step already stops.
        if (i >= n - 2) {
            stop = true;
            return;
        }
        take(i);
        take(i + 1);
        p = i + 1;
    };
    while (!stop) {
        // One draw decides the steps; a value on a boundary takes both.
        const double r = random.next();
        // r of exactly 0.3 runs step(1) and then step(2), and r of 0.7 runs step(2) and step(3);
        // stop cuts the chain once a step reaches n - 2.
        if (r <= 0.3)
            step(1);
        if (!stop && r >= 0.3 && r <= 0.7)
            step(2);
        if (!stop && r >= 0.7)
            step(3);
    }
    // The last two pieces close the summary unless they are already inside it.
    take(n - 2);
    take(n - 1);
    return result.text();
}

KeywordSummary GatherAroundKeyword(const Pieces &pieces, int level, const QString &keyword, qint64 keywordCount,
                                   const QString &alertText)
{
    KeywordSummary summary;
    // Piece 1 is left out when its text already occurs in the head; an empty piece 0 still gives
    // the head a bare ". ".
    for (qsizetype j = 0; j < 2; ++j) {
        if (!inStr(summary.head, pieces.piece(j)))
        {
            summary.head += pieces.piece(j);
            summary.head += u". ";
        }
    }
    // A keyword counted fewer than 10 times turns on the context windows; a blank inside the
    // trimmed keyword picks the several-word rules.
    KeywordRules rules(pieces, level, alertText, keywordCount < 10);
    if (vb::Trim(keyword).contains(u' '))
        rules.severalWords(keyword);
    else
        rules.oneWord(keyword);
    summary.body = rules.body();
    return summary;
}

} // namespace qiv::Summarize
