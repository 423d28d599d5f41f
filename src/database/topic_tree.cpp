// Building the topic tree and writing it as the topics text.
#include "database/topic_tree.h"

#include "text_engine/sentences.h"
#include "text_engine/string_helpers.h"

#include <array>
#include <cmath>

namespace qiv::topics {

namespace {

// The number of leading keys that become roots; every later key is placed under one of them.
constexpr int kRoots = 5;

// Wraps text in depth '<' and depth '>' and ends it with '|'; for example, "Law" at depth 1 gives
// "<Law>|".
QString marked(const QString &text, int depth)
{
    return QString(depth, u'<') + text + QString(depth, u'>') + u'|';
}

} // namespace

void BuildTopicTree(ScratchTree &tree, const QString &text, const QStringList &keys)
{
    tree.clear();
    if (keys.size() < kRoots)
        return;
    // One pass over the text's sentences serves every key.
    const QList<double> shares = mdlStrings::MeanSentenceNumbers(text, keys);
    std::array<QStringList, kRoots> members;
    for (qsizetype k = kRoots; k < keys.size(); ++k) {
        // The strict less-than below keeps the first root met on a tie: with root shares 2.0 and
        // 6.0, a key at 4.0 is 2.0 from each and stays with root 1.
        double best = 10000;
        int chosen = 0;
        for (int r = 0; r < kRoots; ++r) {
            const double distance = std::abs(shares[r] - shares[k]);
            if (distance < best) {
                best = distance;
                chosen = r;
            }
        }
        members[chosen].append(keys[k]);
    }
    for (int r = 0; r < kRoots; ++r) {
        // Roots are numbered from 1 in the keys, while children are numbered from 0 within their
        // root.
        const QString j = QString::number(r + 1);
        const QString rootKey = QStringLiteral("K ") + keys[r] + u' ' + j;
        tree.add(rootKey, keys[r]);
        for (qsizetype m = 0; m < members[r].size(); ++m)
            tree.add(members[r][m] + u' ' + j + u' ' + QString::number(m), members[r][m], rootKey);
    }
}

QString BuilderTopicsText(const ScratchTree &tree)
{
    QString out;
    for (const ScratchTree::Node &node : tree.nodes()) {
        const QString text = mdlStrings::ProperCase(node.text);
        // A node counts as a root only by its "K " key prefix, which BuildTopicTree gives to roots
        // alone.
        out += node.key.startsWith(QStringLiteral("K ")) ? marked(text, node.depth) : text + u'|';
    }
    return out;
}

QString AdderTopicsText(const ScratchTree &tree)
{
    QString out;
    for (const ScratchTree::Node &node : tree.nodes()) {
        // An empty text gives a null character, which passes neither test, so such a node is
        // written unmarked as just "|".
        const QChar first = node.text.isEmpty() ? QChar() : node.text.front();
        const bool marks = (first >= u'A' && first <= u'Z') || mdlStrings::IsHebrewLetter(QString(first));
        out += marks ? marked(node.text, node.depth) : node.text + u'|';
    }
    return out;
}

} // namespace qiv::topics
