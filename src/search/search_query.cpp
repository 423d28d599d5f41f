// Cleaning the search box's text, choosing the lookup and planning a word-family search.
#include "search/search_query.h"

#include "database/record_readers.h"
#include "database/word_family.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"

using namespace Qt::StringLiterals;

namespace qiv::search {

namespace {

// Each of the seven separators becomes one blank, so the text keeps its length.
QString blankSeparators(QString text)
{
    for (const QChar c : { u',', u';', u'|', u'[', u']', u'(', u')' })
        text.replace(c, u' ');
    return text;
}

} // namespace

QString CleanSearchKeyword(const QString &boxText)
{
    return mdlStrings::CollapseWhitespace(blankSeparators(vb::Trim(boxText)));
}

QString CleanDeepKeyword(const QString &boxText)
{
    // Trimmed again: a tab or line break at an end becomes a blank only here.
    return vb::Trim(mdlStrings::CollapseWhitespace(vb::Trim(blankSeparators(boxText))));
}

SearchBranch ChooseBranch(const QString &keyword, bool useMorphology)
{
    if (vb::Trim(keyword).contains(u' '))
        return SearchBranch::SeveralWords;
    return useMorphology ? SearchBranch::WordFamily : SearchBranch::SingleWord;
}

// Empty items left by repeated blanks are removed, then the list is padded to two. "cat" gives
// "cat" and "". "a b c" gives "a" and "b".
QStringList ConceptWords(const QString &keyword)
{
    QStringList words = vb::Split(vb::Trim(keyword), u" ");
    words.removeAll(QString());
    while (words.size() < 2)
        words.append(QString());
    return words.mid(0, 2);
}

FamilyPlan PlanFamily(const QString &db, const QString &keyword, const QStringList &wordPrefixes, Status *failure)
{
    FamilyPlan plan;
    Status read;
    // On a read failure, failure (when given) gets the read status and the plan is empty with step
    // Nothing.
    const auto unread = [&] {
        if (failure)
            *failure = read;
        return FamilyPlan {};
    };
    const QString word = vb::Trim(keyword);
    const QStringList items = vb::Split(mdlStrings::FindWordFamily(db, word, false, wordPrefixes, &read), u"|");
    if (!read)
        return unread();
    // The item after the last "|" is never read, so "12|40|" gives members 12 and 40.
    for (qsizetype i = 0; i + 1 < items.size(); ++i)
        plan.members.append(qint64(vb::Val(items[i])));
    if (plan.members.isEmpty())
        return plan;
    // A lone member goes straight to lookup only when its word matches the trimmed keyword,
    // ignoring case. A lone member that differs goes to the chooser like a larger family.
    if (plan.members.size() == 1) {
        const QString member = mainMdl::ReadKeywordRecord(db, plan.members.first(), &read);
        if (!read)
            return unread();
        if (vb::LCase(member) == vb::LCase(word)) {
            plan.step = FamilyPlan::Step::Direct;
            return plan;
        }
    }
    plan.step = FamilyPlan::Step::Chooser;
    QString numbers;
    for (const qint64 member : std::as_const(plan.members))
        numbers += QString::number(member) + u'|';
    const QStringList words = vb::Split(mdlStrings::WordNumbersToWords(db, numbers, &read), u"|");
    if (!read)
        return unread();
    // The words are cut to the member count, so words[i] belongs to members[i]. If fewer words
    // come back, the list stays shorter.
    plan.words = words.mid(0, plan.members.size());
    return plan;
}

bool TickedBeforehand(const QString &familyWord, const QString &keyword)
{
    const QString word = vb::LCase(familyWord);
    const QString wanted = vb::LCase(vb::Trim(keyword));
    // The empty prefix covers the keyword itself. Both sides are lower-cased before the
    // comparison.
    for (const QString &prefix : { QString(), u"ה"_s, u"ב"_s, u"ו"_s, u"וה"_s })
        if (word == prefix + wanted)
            return true;
    return false;
}

// {true, false, true} gives "1|0|1|". An empty list gives "".
QString AnswerMask(const QList<bool> &ticked)
{
    QString mask;
    for (const bool t : ticked)
        mask += t ? u"1|"_s : u"0|"_s;
    return mask;
}

} // namespace qiv::search
