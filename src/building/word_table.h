// WordTable: a build's keywords with their postings, plural forms folded together, kept in memory until the end.
#pragma once

#include <QHash>
#include <QString>

#include <vector>

namespace qiv {

// Entries are numbered from 1 in the order they were made. Each entry holds
// its stored text and its postings (document number, count), kept in
// descending order of count by the position rule of FindInSortedList. Words
// are found by their stored form (lower case, cut to the keyword field)
// through a hash, so adding a keyword costs the same however large the table
// is, and a word longer than the field joins the entry of the word it is cut to.
class WordTable {
public:
    struct Posting {
        qint64 document = 0;
        double count = 0;
    };
    struct Entry {
        QString text;
        std::vector<Posting> postings;
    };

    // Adds one keyword of document n with its count: a singular met after
    // its plural renames the plural's entry to it (unless the singular has
    // an entry already); a plural met after its
    // singular joins the singular's entry; an unknown word makes a new
    // entry; a known word takes the posting at its place by count.
    void add(const QString &word, double count, qint64 document);

    qsizetype size() const { return qsizetype(m_entries.size()); }
    // Entry k, k from 1.
    const Entry &entry(qsizetype k) const { return m_entries[size_t(k - 1)]; }
    qint64 postingCount() const { return m_postings; }
    void clear();

private:
    // The entry number of a keyword field form (keywordFieldForm); 0 when none.
    qsizetype find(const QString &key) const;

    std::vector<Entry> m_entries;
    // One entry per field form: words the field cannot tell apart are one
    // stored keyword, their postings together.
    QHash<QString, qsizetype> m_byKey;
    qint64 m_postings = 0;
};

} // namespace qiv
