// The four question rules: the keyword and the kind's marker words in one sentence.
#include "connections/question_rules.h"

#include "platform/vb.h"
#include "text_engine/sentences.h"

#include <QStringView>

#include <array>

namespace qiv::Queries {
namespace {

// Names that say when, found anywhere in a sentence ("may" in "maybe" too).
constexpr std::array<QStringView, 23> kTimeNames = {
    u"january",
    u"february",
    u"march",
    u"april",
    u"may",
    u"june",
    u"july",
    u"august",
    u"september",
    u"october",
    u"november",
    u"december",
    u"sunday",
    u"monday",
    u"tuesday",
    u"wednesday",
    u"thursday",
    u"friday",
    u"saturday",
    u"autumn",
    u"summer",
    u"winter",
    u"spring",
};

// Only the lower-cased sentence is tested; the blanks make " in " and " at " whole words inside
// the sentence.
bool hasWhere(const QString &sentence, const QString &lower)
{
    Q_UNUSED(sentence);
    return lower.contains(u" in ") || lower.contains(u" at ");
}

bool hasWhen(const QString &sentence, const QString &lower)
{
    if (sentence.contains(u" AM ") || sentence.contains(u" PM "))
        return true;
    if (lower.contains(u" o'clock ") || lower.contains(u" time ") || lower.contains(u" at "))
        return true;
    for (QStringView name : kTimeNames)
        if (lower.contains(name))
            return true;
    return false;
}

bool hasWho(const QString &sentence, const QString &lower)
{
    Q_UNUSED(sentence);
    return lower.contains(u" is a ") || lower.contains(u" is the ");
}

using Marker = bool (*)(const QString &sentence, const QString &lower);

// Shared by all four rules: the keyword is lower-cased and matched as a substring of each
// lower-cased sentence; the marker sees both forms. E.g. for the sentences "Rome is old" and "Rome
// is in Italy", keyword "Rome" and the where marker, the first lacks " in ", so 2 is returned.
qint64 firstAnswer(const QString &text, const QString &keyword, bool trimSentence, Marker marker)
{
    const QString key = vb::LCase(keyword);
    if (key.isEmpty())
        return 0;
    const QStringList sentences = QuestionSentences(text);
    for (qsizetype i = 0; i < sentences.size(); ++i) {
        const QString &sentence = sentences[i];
        const QString lower = vb::LCase(trimSentence ? vb::Trim(sentence) : sentence);
        if (lower.contains(key) && (!marker || marker(sentence, lower)))
            return i + 1;
    }
    return 0;
}

} // namespace

// A final "." with no blank after it stays on the last sentence, and a text that ends in ". "
// yields an empty last piece.
QStringList QuestionSentences(const QString &text)
{
    return vb::Split(mdlStrings::NormalizePunctuation(text), u". ");
}

qint64 AnswerWhat(const QString &text, const QString &keyword)
{
    return firstAnswer(text, keyword, true, nullptr);
}

qint64 AnswerWhere(const QString &text, const QString &keyword)
{
    return firstAnswer(text, keyword, false, hasWhere);
}

qint64 AnswerWhen(const QString &text, const QString &keyword)
{
    return firstAnswer(text, keyword, false, hasWhen);
}

qint64 AnswerWho(const QString &text, const QString &keyword)
{
    return firstAnswer(text, keyword, false, hasWho);
}

// A kind outside the four cases gives 0, which means no answer.
qint64 Answer(QuestionKind kind, const QString &text, const QString &keyword)
{
    switch (kind) {
    case QuestionKind::What:
        return AnswerWhat(text, keyword);
    case QuestionKind::Where:
        return AnswerWhere(text, keyword);
    case QuestionKind::When:
        return AnswerWhen(text, keyword);
    case QuestionKind::Who:
        return AnswerWho(text, keyword);
    }
    return 0;
}

// Index i is 0-based, so it starts at n - 1 and takes at most six sentences. E.g. n = 2 of four
// sentences gives indices 1 to 3; n of 0 or less gives only the "From: " line.
QString AnswerPassage(const QString &path, const QString &text, qint64 n)
{
    QString passage = QStringLiteral("From: ") + path;
    const QStringList sentences = QuestionSentences(text);
    for (qint64 i = n - 1; i >= 0 && i < n + 5 && i < sentences.size(); ++i) {
        // Skipping the empty last piece keeps a lone ". " off the end.
        if (i == sentences.size() - 1 && sentences[i].isEmpty())
            break;
        passage += sentences[i] + QStringLiteral(". ");
    }
    return passage;
}

} // namespace qiv::Queries
