// The whole-drive build's index: one item per word and document, sorted once, then written as words and postings.
#pragma once

#include "platform/status.h"

#include <QString>

#include <functional>
#include <vector>

namespace qiv::building {

// Every word of every document with its count, gathered while the documents
// are read and written in one pass at the end.
class DriveIndex {
public:
    struct Item {
        QString word; // its keyword field form: lower case, as the field holds it
        double count = 0;
        qint64 document = 0;
    };

    // Words the keyword field cannot tell apart become one item word, so
    // they are written as one keyword with their postings together.
    void add(const QString &word, double count, qint64 document);
    qsizetype size() const { return qsizetype(m_items.size()); }
    void clear() { m_items.clear(); }

    // Orders the items by word (character codes), then by count, lowest
    // first; items of one word and count by document.
    void sort();

    // Writes the word and posting files from the sorted items, walking them
    // from the last: words come in descending order, word 1 the one that
    // sorts last; each word's postings follow one another, the highest count
    // first. A word met right after its plural in "s" or "es" joins the
    // plural's word, which then takes the shorter text, its postings after
    // the plural's. progress(done, total) is called before each item is
    // written, with the number of items already written.
    Status write(const QString &wrdPath, const QString &dtaPath,
        const std::function<void(qint64 done, qint64 total)> &progress = {}) const;

    const std::vector<Item> &items() const { return m_items; }

private:
    std::vector<Item> m_items;
};

} // namespace qiv::building
