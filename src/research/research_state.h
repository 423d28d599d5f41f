// The research state: what the research builder leaves behind for the editor, the structure view, the statistics and
// the article exclusion.
#pragma once

#include <QString>
#include <QStringList>

namespace qiv {

struct ResearchState {
    // The subject of the last build, in proper case.
    QString ResearchSubject;
    // The number of distinct documents the research cites.
    double ResearchSize = 0;
    // Element k is the document cited as k + 1; one empty element when nothing is cited.
    QStringList ResearchDocuments = QStringList(1);
    // Index 1 to T (index 0 empty): the numbered title of each topic with text, "" otherwise.
    QStringList ResearchTocEntries = QStringList(1);
    // Same bounds: the documents of each topic, each followed by "|" (an excluded one as a lone "|").
    QStringList ResearchTocIndex = QStringList(1);
    // Same bounds: each topic's hit list, as the search gave it.
    QStringList ResearchTopicHits = QStringList(1);
    // Each excluded document as a blank, its path and a blank.
    QString ExcludedArticles;
    // Whether the research in the editor has been saved since it opened.
    bool ResearchSaved = false;

    // The upper bound of the table-of-contents arrays (T).
    qsizetype tocUpperBound() const { return ResearchTocEntries.size() - 1; }
    // Whether the path is on the exclusion list (a blank, the whole path and a blank).
    bool isExcluded(const QString &path) const;
};

// The one instance of the running program; tests reset it with `researchState() = ResearchState{}`.
ResearchState &researchState();

} // namespace qiv
