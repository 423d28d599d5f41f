// Text rewrites of the summary window, on plain strings.
#include "summaries/summary_edits.h"

#include "platform/vb.h"
#include "summaries/summary_text.h"
#include "text_engine/block_list.h"
#include "text_engine/list_strings.h"
#include "text_engine/sentences.h"
#include "text_engine/string_helpers.h"

#include <QUrlQuery>

using namespace Qt::StringLiterals;

namespace qiv::summaries {

namespace {

// Every split and rejoin below uses this separator, a dot followed by one blank.
const QString kSentenceEnd = QStringLiteral(". ");

bool isBlank(const QString &text)
{
    return vb::Trim(text).isEmpty();
}

} // namespace

std::optional<QString> ExpandSentence(
    const QString &windowText, const QString &selection, const QString &sourceText, const QString &levelLine)
{
    const QString picked = vb::Trim(selection);
    if (windowText.isEmpty() || levelLine.contains(u"100"_s) || picked.isEmpty())
        return std::nullopt;
    const QStringList summary = vb::Split(windowText, kSentenceEnd);
    const QStringList source = vb::Split(sourceText, kSentenceEnd);
    // FindSentenceIndex counts from 1, so subtracting 1 gives the list index. Any result below 1,
    // or past the summary's sentences, is refused.
    const qint64 a = mdlStrings::FindSentenceIndex(windowText, picked) - 1;
    if (a < 0 || a >= summary.size())
        return std::nullopt;
    QString held = summary[a];
    // A summary sentence can span a line break. The break becomes a blank so the sentence can be
    // found in the source text.
    held.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    qint64 p = mdlStrings::FindSentenceIndex(sourceText, vb::Trim(held)) - 1;
    if (p < 0)
        return std::nullopt;
    // Back to the nearest source sentence the summary does not show yet.
    for (;;) {
        if (p == 0)
            return std::nullopt;
        if (!windowText.contains(source[p]))
            break;
        --p;
    }
    // source[p + 2] is read below, so p + 2 must lie inside the source.
    if (p + 2 >= source.size())
        return std::nullopt;
    QString widened;
    // Summary sentences before the selected one are kept in order, blanks dropped. The selected
    // sentence itself is left out and the source sentences take its place.
    for (qint64 i = 0; i < a; ++i)
        if (!isBlank(summary[i]))
            widened += summary[i] + kSentenceEnd;
    // In the example this adds source sentences 3 and 4. Sentence 5 is added only if the window
    // does not already hold it.
    widened += source[p] + kSentenceEnd + source[p + 1] + kSentenceEnd;
    if (!windowText.contains(source[p + 2]))
        widened += source[p + 2] + kSentenceEnd;
    for (qint64 i = a + 1; i < summary.size(); ++i)
        if (!isBlank(summary[i]))
            widened += summary[i] + kSentenceEnd;
    if (widened.isEmpty())
        return std::nullopt;
    return widened;
}

QString FixExtraSpaces(const QString &text)
{
    QString fixed = text;
    fixed.replace(u'\t', u' ');
    fixed.replace(u'\n', u' ');
    fixed = mdlStrings::CollapseWhitespace(fixed);
    // This runs last, because the earlier steps would turn these line feeds back into blanks.
    fixed.replace(kChainRule, u'\n' + kChainRule + u'\n');
    return fixed;
}

QString RearrangeByTopics(const QString &text, const QStringList &topics, const QString &blackListWords)
{
    // The text as its sentences; a sentence taken under a topic leaves the
    // text with the ". " after it. The piece after the last ". " has none,
    // so it is never taken.
    const QStringList pieces = vb::Split(text, kSentenceEnd);
    QList<bool> taken(pieces.size(), false);
    QList<QString> lowered;
    lowered.reserve(pieces.size());
    for (const QString &piece : pieces)
        lowered.append(vb::LCase(piece));
    // The last piece cannot be taken, so "A cat. A dog" has two pieces but only one that can be
    // taken.
    qsizetype takeable = pieces.isEmpty() ? 0 : pieces.size() - 1;
    const BlockList blocked(blackListWords);
    QString grouped;
    for (const QString &topic : topics) {
        const QString wanted = vb::LCase(topic);
        // The block list is asked about the topic as given, before lowering.
        if (vb::Trim(topic).isEmpty() || blocked.holdsAsText(topic))
            continue;
        bool held = false;
        // This first pass keeps a topic that no untaken sentence holds from getting a heading. The
        // test finds the topic anywhere in a sentence, so "cat" matches "category".
        for (qsizetype i = 0; i < pieces.size() && !held; ++i)
            held = !taken[i] && lowered[i].contains(wanted);
        if (!held)
            continue;
        // In the example, "cat" takes the first piece and leaves none. Then "dog", held only by
        // the last piece, stops the loop and gets no heading.
        if (takeable == 0)
            break;
        grouped += vb::UCase(topic) + u'\n';
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (taken[i] || !lowered[i].contains(wanted))
                continue;
            grouped += mdlStrings::CollapseWhitespace(pieces[i]) + kSentenceEnd;
            // The last piece is written under every topic it holds but is never marked taken.
            if (i + 1 < pieces.size()) {
                taken[i] = true;
                --takeable;
            }
        }
        grouped += QStringLiteral("\n\n");
    }
    return grouped;
}

QStringList TopicWordList(const QString &text)
{
    QString words = mdlStrings::CollapseWhitespace(text);
    // Punctuation goes before blanks become "|", so each word turns into one bare list item.
    for (QChar c : QStringView(u",.:();|{}[]?><"))
        words.remove(c);
    words.replace(u' ', u'|');
    words.remove(QStringLiteral("\r\n"));
    words.remove(u'\n');
    QStringList list = vb::Split(mainMdl::UniqueListItems(words), u"|"_s);
    // UniqueListItems ends its list with "|", so the split leaves an empty last item, which is
    // dropped here.
    if (!list.isEmpty())
        list.removeLast();
    return list;
}

QString CleanSummaryKeyword(const QString &text)
{
    QString keyword = text;
    for (QChar c : QStringView(u",.;|=)("))
        keyword.remove(c);
    return keyword;
}

QUrl SummaryMailUrl(const QString &sourcePath, const QString &text)
{
    QUrlQuery query;
    // Each value is percent-encoded first, so an "&" or "=" in the body cannot split the query.
    const auto encode = [](const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    query.setQueryItems(
        { { QStringLiteral("subject"), encode(u"Document Summary: "_s + mdlStrings::GetFileName(sourcePath)) },
            { QStringLiteral("body"), encode(text) } });
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setQuery(query);
    return url;
}

} // namespace qiv::summaries
