// The categoriser: new categories from a database's main keywords, the category tree, and each document's category.
#pragma once

#include "building/build_progress.h"
#include "platform/status.h"

#include <QString>

#include <functional>

namespace qiv {

struct AppState;

// A lookup of related keywords over one database: the keywords of the
// documents that hold the query's words.
using RelatedLookup = std::function<Result<QString>(const QString &query)>;

// The lookups the categoriser asks of the database (the keyword lists come
// back in the lookups' own order, which the categoriser keeps). A lookup
// that cannot read the database answers with its error, which ends the run.
struct CategoryLookups {
    // The main keywords of the whole database: "|word;count|...".
    std::function<Result<QString>(const QString &db)> documentKeywords;
    // The keywords of the documents that hold the query's words.
    std::function<Result<QString>(const QString &db, const QString &query)> relatedKeywords;
    // When set, used in place of relatedKeywords: a lookup for the many
    // queries of one run over one database, which reads once what they share.
    std::function<Result<RelatedLookup>(const QString &db)> relatedKeywordsOver;
    // Whether the related lookups may run on several threads at once.
    bool threadSafe = false;
};

// The database core's lookups (GetDocumentKeywords, GetRelatedKeywords, the
// latter through a RelatedKeywordIndex), with the block list they are to use.
CategoryLookups databaseLookups(const QString &blackListWords);

// How the copies run by the recovery and the results-database build
// differ from the wizard's run. Both members may be left empty.
struct CategoriseControl {
    // Tested at the head of every loop; true ends the run at once with
    // Status::cancelled(), before the tree file is written when it comes
    // before that.
    std::function<bool()> stopRequested;
    // With a status line the progress goes to it with fixed English texts,
    // every document is shown (not every tenth), no percentage label, no
    // wizard step; a related keyword's node text is trimmed before it is
    // proper-cased.
    std::function<void(const QString &)> status;
};

namespace mdlCategorise {

// Categorises the database whose .dta path is given: appends a category for
// each main keyword (numbered after the existing ones), rebuilds
// state.CategoryNameList, builds the three-level tree of categories, related
// keywords and keywords related to both, appends it to the .CTG file (a top
// category "<" + name + ">", a related keyword "<<" + text + ">>", a third-
// level keyword its text alone), and gives each document without a category
// the first of its stored keywords that names one. Moves the wizard to step
// 5 before the documents. Blocked words (state.BlackListWords) get no node.
// An IoError when a lookup cannot read the database, or the category, tree
// or information file cannot be read or written.
Status Categorise(const QString &db, AppState &state, const CategoryLookups &lookups, const BuildProgress &progress,
    const CategoriseControl &control = {});

} // namespace mdlCategorise
} // namespace qiv
