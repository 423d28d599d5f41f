// The text a research has taken so far, squeezed, with a fast test whether a new sentence is already in it.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

namespace qiv {

// Texts are compared with every blank removed and in capitals, and a
// sentence counts as taken when it stands anywhere in the taken text,
// inside a longer sentence or across two of them. The test runs in time
// proportional to the sentence, not to the research: every four-character
// run of the taken text is indexed, a sentence is looked for at the places
// of its rarest run only, and a run the text never holds answers at once.
class UsedTextIndex {
public:
    // Whether the piece, squeezed, stands in the taken text; an empty
    // squeezed piece always does.
    bool contains(QStringView piece) const;
    // Takes the text (a sentence and its ". ").
    void append(QStringView text);

    // The taken text, squeezed.
    const QString &squeezed() const { return m_text; }

    // Blanks removed and capitals made, one character at a time.
    static QString squeeze(QStringView text);

private:
    static constexpr qsizetype kRun = 4;
    struct Runs {
        qsizetype last = -1;
        qsizetype count = 0;
    };
    static quint64 runKey(const QChar *at);
    void indexFrom(qsizetype start);

    QString m_text;
    qsizetype m_indexed = 0;
    QHash<quint64, Runs> m_runs;
    // For each indexed position, the one before it with the same run (-1 none).
    QList<qsizetype> m_previous;
};

} // namespace qiv
