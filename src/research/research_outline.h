// The research document's outline: small chapters joined, chapters numbered, contents lines and headings.
#pragma once

#include <QString>
#include <QStringList>

namespace qiv::research {

// Index 0 of each list is unused; titles, chapter texts and document lists
// are parallel from index 1.
struct Outline {
    QStringList titles = QStringList(1);
    QStringList chapters = QStringList(1);
    QStringList documents = QStringList(1);
};

// From the second topic on, a chapter holding fewer than four ". " is joined
// to the chapter kept before it: that title gets ", " and the topic's last
// word, that chapter a blank and this chapter's text, and its document list
// this topic's documents (each
// document once). Merges chain; the first topic is never merged.
void connectSmallChapters(Outline &outline);

// The numbered title of each topic with text ("" for the others): a title
// with a blank is a sub-chapter ("2.1 Alpha Beta"), any other a chapter
// ("3. Gamma", restarting the sub-numbers).
QStringList numberTitles(const Outline &outline);

// The line of the table of contents: a chapter as it is numbered, a
// sub-chapter as a tab and its arrowed form ("\t1.1 -> Alpha -> Beta").
QString contentsLine(const QString &numberedTitle);

// The heading in the body: "2. solar energy -> Alpha" (the subject as typed)
// for a chapter, "2.1 -> Alpha -> Beta" for a sub-chapter.
QString chapterHeading(const QString &numberedTitle, const QString &typedSubject);

} // namespace qiv::research
