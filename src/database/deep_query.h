// DeepQuery: what the deep scan looks for in a document's text, and its matching rule.
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace qiv {

// A query without a blank inside (after trimming) is one word: a text
// matches when it holds a blank, the lower-cased query as given (not
// trimmed) and a blank. A query with blanks inside is several words, the
// pieces of the trimmed query between blanks (empty pieces left out): a text
// matches when each word, lower-cased, stands after a blank and before a
// blank or a full stop. A query of blanks only matches nothing.
class DeepQuery {
public:
    // One thing to find: a blank, core, then a blank (or a full stop when
    // fullStopEnds is set).
    struct Term {
        QString core;
        bool fullStopEnds = false;
    };

    explicit DeepQuery(const QString &query);

    bool isEmpty() const { return m_terms.isEmpty(); }
    const QList<Term> &terms() const { return m_terms; }

    // The rule on a text that is already lower-cased (vb::LCase).
    bool matches(QStringView loweredText) const;

private:
    QList<Term> m_terms;
};

} // namespace qiv
