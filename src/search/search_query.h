// The search box's text made into a query: the cleaned keyword, the branch it takes and the word-family plan.
#pragma once

#include "platform/status.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qiv::search {

// The keyword of a search: the box text trimmed, then every ",", ";", "|",
// "[", "]", "(" and ")" made a blank, then line breaks and tabs made blanks
// and runs of blanks one (mdlStrings::CollapseWhitespace). Letter case kept;
// since the trimming comes first, "(cat)" gives " cat ".
QString CleanSearchKeyword(const QString &boxText);

// The deep search's keyword: the same characters made blanks first, then
// trimmed and collapsed (and trimmed again), so "(cat)" gives "cat".
QString CleanDeepKeyword(const QString &boxText);

enum class SearchBranch { WordFamily, SeveralWords, SingleWord };

// Several words when the trimmed keyword holds a blank; otherwise the word
// family when the option is on, else the single word.
SearchBranch ChooseBranch(const QString &keyword, bool useMorphology);

// The texts of the two concept boxes: the first two blank-separated words
// of the keyword; empty texts for the words it lacks.
QStringList ConceptWords(const QString &keyword);

// What the word-family branch does with the family it found.
struct FamilyPlan {
    enum class Step {
        Nothing, // no member: no lookup
        Direct, // one member that is the word itself: looked up at once, limited by MaxResults
        Chooser, // the user ticks the members to search
    };
    Step step = Step::Nothing;
    // The members' word-file record numbers, in family order.
    QList<qint64> members;
    // Their words (Chooser only), in the same order.
    QStringList words;
};

// The family of the keyword (mdlStrings::FindWordFamily) and what to do with
// it. A single member is compared with the trimmed keyword in lower case,
// whatever its record number. When the keyword file cannot be read the plan
// is Nothing and failure, when given, says why.
FamilyPlan PlanFamily(
    const QString &db, const QString &keyword, const QStringList &wordPrefixes, Status *failure = nullptr);

// Whether the chooser ticks a family word beforehand: it is the keyword, or
// one of the prefixes "ה", "ב", "ו" and "וה" followed by the keyword (lower case,
// the keyword trimmed).
bool TickedBeforehand(const QString &familyWord, const QString &keyword);

// "1|" for each ticked member and "0|" for each other one, in list order.
QString AnswerMask(const QList<bool> &ticked);

} // namespace qiv::search
