// The text a summary has taken so far, with a fast "is this piece already in it" test.
#pragma once

#include <QString>
#include <QStringView>

#include <memory>
#include <unordered_set>
#include <vector>

namespace qiv::Summarize {

// Text grown by appending pieces, each followed by ". ". contains() answers
// exactly as a substring search of the whole text would (an empty piece
// counts as contained when the text is not empty, as the old runtime's
// InStr had it), without scanning the text for every question: pieces taken
// whole are remembered, and the places of every window of a few characters
// are indexed, so a piece is compared only where its rarest window occurs.
//
// The pieces passed to append() must stay alive as long as this object.
class TakenText {
public:
    explicit TakenText(qsizetype expectedSize);
    ~TakenText();
    TakenText(const TakenText &) = delete;
    TakenText &operator=(const TakenText &) = delete;

    void append(QStringView piece);
    bool contains(QStringView piece);
    const QString &text() const { return m_text; }
    bool isEmpty() const { return m_text.isEmpty(); }

private:
    class WindowIndex;
    struct ViewHash {
        size_t operator()(QStringView v) const noexcept;
    };
    WindowIndex &indexFor(qsizetype pieceLength);

    QString m_text;
    std::unordered_set<QStringView, ViewHash> m_pieces;
    // Windows of 12, 3 and 1 characters, each made when first needed.
    std::unique_ptr<WindowIndex> m_indexes[3];
    qsizetype m_expectedSize;
};

} // namespace qiv::Summarize
