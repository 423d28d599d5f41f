// The topic tree of one document: five root keywords, each further keyword under the root nearest in the text.
#pragma once

#include "database/scratch_tree.h"

#include <QString>
#include <QStringList>

namespace qiv::topics {

// Fills tree (cleared first) from the document's keys in keyword-list order.
// The first five keys are the roots, root j keyed "K " + key + " " + j. Every
// further key joins the root whose mean sentence number in the text is
// nearest its own (the lower root on a tie), as child m of root j keyed
// key + " " + j + " " + m. Fewer than five keys give no tree.
void BuildTopicTree(ScratchTree &tree, const QString &text, const QStringList &keys);

// The build's topics text: a root as "<" + proper-cased text + ">|", a child
// as its proper-cased text and "|", in node order.
QString BuilderTopicsText(const ScratchTree &tree);

// The add's topics text: a node whose text begins with a capital Latin or a
// Hebrew letter as depth "<", its text, depth ">" and "|"; any other as its
// text and "|". Texts are kept as they are.
QString AdderTopicsText(const ScratchTree &tree);

} // namespace qiv::topics
