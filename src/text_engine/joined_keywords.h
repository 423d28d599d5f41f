// The keyword list ExtractKeywords gives for many documents' keyword lists joined, tallied from each list's words found once.
#pragma once

#include "text_engine/block_list.h"
#include "text_engine/word_index.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace qiv {

// The categoriser asks for the related keywords of hundreds of queries, each
// the keyword list of the joined stored lists of the documents that hold the
// query. Joining them and reading the joined text again costs a pass over
// every hit document's text per query; here each list is cut into its words
// once, and a query tallies word numbers. The result is ExtractKeywords' to
// the byte: where two lists meet in a way the words alone cannot tell (a list
// cut inside a word, a quotation mark), that stretch of the joined text is
// run through ExtractKeywords' own rewrites at query time.
class JoinedKeywords {
public:
    explicit JoinedKeywords(const QString &blackListWords);
    ~JoinedKeywords();
    JoinedKeywords(const JoinedKeywords &) = delete;
    JoinedKeywords &operator=(const JoinedKeywords &) = delete;

    // Appends the next document's list (the documents are numbered 0, 1, ...
    // in the order they are added), "|" already made blanks.
    void add(QStringView list);
    qsizetype size() const { return qsizetype(m_documents.size()); }

    // ExtractKeywords(the lists of documents joined in that order) with the
    // block list; numbers outside 0 to size() - 1 add nothing. May run on
    // several threads at once once the documents are added.
    QString extract(const QList<qint64> &documents) const;

private:
    struct Document {
        qint32 firstPiece = 0; // in m_pieces
        qint32 pieceCount = 0; // the words before the list's last blank
        qint32 firstPlain = -1; // in m_plain; -1: the pieces themselves
        qint32 text = -1; // in m_texts: the whole list, met only through rewrites at query time
        qint32 head = -1; // in m_texts: the list to its first blank, blank included
        qint32 tail = -1; // in m_texts: what follows the last blank, when anything does
        bool empty = true;
    };
    struct Word {
        QString text;
        qint32 lower = 0; // in the lower-case words
        bool ascii = true;
        bool blocked = false;
    };
    class Query;
    friend class Query;

    static QString lowerOf(QStringView word, bool ascii);
    Word describe(QStringView word) const;
    qint32 wordNumber(QStringView word);
    std::unique_ptr<Query> takeQuery() const;
    void giveBack(std::unique_ptr<Query> query) const;

    BlockList m_blockList;
    WordIndex m_wordIndex; // every piece met, as written
    WordIndex m_lowerIndex; // their lower-case forms
    std::vector<Word> m_words;
    std::vector<Document> m_documents;
    std::vector<qint32> m_pieces; // word numbers; -1 for an empty piece
    std::vector<qint32> m_plain; // the same for the unchanged text, where it differs
    std::vector<QString> m_texts;

    mutable QMutex m_queriesLock;
    mutable std::vector<std::unique_ptr<Query>> m_spareQueries;
};

} // namespace qiv
