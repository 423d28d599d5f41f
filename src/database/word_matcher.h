// WordMatcher: finds keyword fields equal to a few queries without decoding every record.
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>

#include <array>

namespace qiv {

// A keyword scan compares each record's Word, trimmed and case-folded, with
// the query. Decoding 100,000 fields into strings to do that is what makes a
// scan slow, so a field in Windows-1255 is compared byte by byte through a
// table of folded characters; only a UTF-8 field is decoded. The result is
// exactly that of comparing Fold(Trim(decodeField(field))) with the query.
class WordMatcher {
public:
    enum class Fold { Upper, Lower };

    explicit WordMatcher(Fold fold);

    // Adds a query, already in the form it is compared in (cut to the field,
    // trimmed or not as the caller's rule says); it is folded here. Returns
    // its index; an equal folded query added before keeps its index.
    int addQuery(const QString &query);
    qsizetype queryCount() const { return m_queries.size(); }

    // The index of the query that the trimmed, folded field equals, or -1. A
    // field of blanks (a keyword the keyword editor blanked) matches nothing.
    int match(QByteArrayView field) const;

    QString fold(const QString &text) const;

private:
    Fold m_fold;
    std::array<QChar, 256> m_table {};
    // Per byte: can a field starting with it match a query? Blanks, control bytes and bytes above 127 always
    // say yes, so the filter only turns away what the full comparison would turn away too.
    std::array<bool, 256> m_lead {};
    QList<QString> m_queries;
    qsizetype m_longest = 0;
    QHash<QString, int> m_index;
};

} // namespace qiv
