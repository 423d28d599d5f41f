// DeepQuery: what the deep scan looks for in a document's text, and its matching rule.
#pragma once

#include "text_engine/boolean_query.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace qiv {

// A query without a blank inside (after trimming) is one word: a text
// matches when it holds a blank, the lower-cased query as given (not
// trimmed) and a blank. A query with blanks inside is read as the keyword
// search reads it (parseBooleanQuery): a first word, then pairs of AND, OR
// or NOT and a word. A word holds in a text when it stands, lower-cased,
// after a blank and before a blank or a full stop; the pairs combine what
// holds as the lookups combine documents (combinePair), so a document that
// holds a NOT word is no hit. Without operators every word must hold. A
// query of blanks only matches nothing.
class DeepQuery {
public:
    // One thing to find: a blank, core, then a blank (or a full stop when
    // fullStopEnds is set).
    struct Term {
        QString core;
        bool fullStopEnds = false;
    };
    // Which terms a text holds, by term index.
    using Presence = QList<bool>;

    explicit DeepQuery(const QString &query);

    bool isEmpty() const { return m_terms.isEmpty(); }
    // Each word once.
    const QList<Term> &terms() const { return m_terms; }
    // The longest needle: a blank and the longest core.
    qsizetype longestNeedle() const { return m_longestNeedle; }

    Presence noTerms() const { return Presence(m_terms.size(), false); }
    // Marks the terms that the (lower-cased) text holds; terms marked already
    // are not searched again.
    void findTerms(QStringView loweredText, Presence &present) const;
    // Whether a text that holds these terms is a hit.
    bool holds(const Presence &present) const;
    // Whether holds(present) stays as it is whatever more of the text holds:
    // every term is present, or the query has no NOT word and holds already.
    bool settled(const Presence &present) const;

    // The rule on a text that is already lower-cased (vb::LCase).
    bool matches(QStringView loweredText) const;

private:
    struct Step {
        BooleanOperator op;
        qsizetype term;
    };
    qsizetype termOf(const QString &core, bool fullStopEnds);

    QList<Term> m_terms;
    QList<Step> m_steps; // after the first term, which is term 0
    qsizetype m_longestNeedle = 0;
};

} // namespace qiv
