// Joining, numbering and the arrowed forms of the research outline.
#include "research/research_outline.h"

#include "platform/vb.h"
#include "text_engine/list_strings.h"
#include "text_engine/string_helpers.h"

using namespace Qt::StringLiterals;

namespace qiv::research {
namespace {

// Every blank becomes " -> " and the one after a chapter number's dot is put back, so "2.1 Alpha
// Beta" gives "2.1 -> Alpha -> Beta" and "3. Gamma" stays "3. Gamma"; a joined ", " comes out as
// ", -> ", which the callers collapse.
QString arrowed(const QString &numberedTitle)
{
    QString text = vb::Trim(numberedTitle);
    text.replace(u" "_s, u" -> "_s);
    text.replace(u". -> "_s, u". "_s);
    return text;
}

} // namespace

// Slot 1 is where the first topic stays, so the scan starts at topic 2 and each kept chapter is
// copied down to the next free slot; a merge always goes into the last kept slot, which is why
// merges chain.
void connectSmallChapters(Outline &outline)
{
    // One pass that compacts the lists, so joining stays linear in the topics.
    qsizetype kept = 1;
    for (qsizetype i = 2; i < outline.titles.size(); ++i) {
        // Fewer than four sentence breaks makes the chapter small enough to join.
        if (mdlStrings::CountOccurrences(outline.chapters[i], u". "_s) < 4) {
            const QStringList words = outline.titles[i].split(u' ');
            // Split always yields at least one part, so last() has a word to take; "Alpha Beta"
            // joined by "Alpha Gamma" becomes "Alpha Beta, Gamma".
            outline.titles[kept] += u", "_s + words.last();
            outline.chapters[kept] += u' ' + outline.chapters[i];
            outline.documents[kept] = mainMdl::UniqueListItems(outline.documents[kept] + outline.documents[i]);
            continue;
        }
        ++kept;
        outline.titles[kept] = outline.titles[i];
        outline.chapters[kept] = outline.chapters[i];
        outline.documents[kept] = outline.documents[i];
    }
    // With only the unused index 0, kept + 1 is 2 but the size is 1, so the lists are left at one
    // element.
    const qsizetype count = std::min<qsizetype>(kept + 1, outline.titles.size());
    outline.titles.resize(count);
    outline.chapters.resize(count);
    outline.documents.resize(count);
}

QStringList numberTitles(const Outline &outline)
{
    QStringList numbered(outline.titles.size());
    // A sub-chapter before any chapter is numbered under chapter 0, as "0.1 ...".
    int chapter = 0;
    int sub = 0;
    for (qsizetype i = 1; i < outline.titles.size(); ++i) {
        if (outline.chapters[i].isEmpty())
            continue;
        const QString &title = outline.titles[i];
        if (title.contains(u' ')) {
            ++sub;
            numbered[i] = u"%1.%2 %3"_s.arg(QString::number(chapter), QString::number(sub), title);
        } else {
            ++chapter;
            sub = 0;
            numbered[i] = u"%1. %2"_s.arg(QString::number(chapter), title);
        }
    }
    return numbered;
}

QString contentsLine(const QString &numberedTitle)
{
    // Only a chapter's numbering holds ". ", so it is returned as it stands.
    if (numberedTitle.contains(u". "_s))
        return numberedTitle;
    QString text = arrowed(numberedTitle);
    text.replace(u", -> "_s, u", "_s);
    return u'\t' + text;
}

QString chapterHeading(const QString &numberedTitle, const QString &typedSubject)
{
    QString text = arrowed(numberedTitle);
    // Only a chapter has ". ", so a sub-chapter passes through unchanged while "2. Alpha" becomes
    // "2. solar energy -> Alpha".
    text.replace(u". "_s, u". "_s + typedSubject + u" -> "_s);
    text.replace(u", -> "_s, u", "_s);
    return text;
}

} // namespace qiv::research
