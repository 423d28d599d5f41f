// Deriving a database's categories, its category tree file and its documents' categories.
#include "building/categoriser.h"

#include "database/app_state.h"
#include "database/category_format.h"
#include "database/category_record.h"
#include "database/category_tree_file.h"
#include "database/database_files.h"
#include "database/database_info.h"
#include "database/document_info_format.h"
#include "database/related_keyword_index.h"
#include "database/related_keywords.h"
#include "database/scratch_tree.h"
#include "platform/vb.h"
#include "text_engine/block_list.h"
#include "text_engine/list_strings.h"
#include "text_engine/string_helpers.h"

#include <QThreadPool>

#include <cmath>
#include <future>
#include <memory>
#include <optional>

namespace qiv {

QString percentLabel(double part, double whole, const QString &doneWord)
{
    const double percent = whole == 0 ? 0 : std::floor(part / whole * 100);
    return QString::number(qint64(percent)) + QStringLiteral("% ") + doneWord + u'.';
}

QString analysingLabel(const QString &analysingWord, const QString &path)
{
    return analysingWord + QStringLiteral(": ") + mdlStrings::GetFileName(path);
}

CategoryLookups databaseLookups(const QString &blackListWords)
{
    CategoryLookups lookups;
    lookups.documentKeywords
        = [blackListWords](const QString &db) { return mdlStrings::DocumentKeywordsOf(db, blackListWords); };
    lookups.relatedKeywords = [blackListWords](const QString &db, const QString &query) -> Result<QString> {
        Result<std::shared_ptr<const RelatedKeywordIndex>> index = RelatedKeywordIndex::make(db, blackListWords);
        if (!index)
            return index.status();
        return index.value()->related(query);
    };
    lookups.relatedKeywordsOver = [blackListWords](const QString &db) -> Result<RelatedLookup> {
        Result<std::shared_ptr<const RelatedKeywordIndex>> index = RelatedKeywordIndex::make(db, blackListWords);
        if (!index)
            return index.status();
        return RelatedLookup([index = index.value()](const QString &query) { return index->related(query); });
    };
    lookups.threadSafe = true;
    return lookups;
}

namespace mdlCategorise {

namespace {

namespace f = document_info_format;

// The keys of a keyword list, one per element, the empty last element left out.
QStringList listKeys(const QString &list)
{
    QStringList keys = vb::Split(mdlStrings::GetListKeys(list), u"|");
    if (!keys.isEmpty())
        keys.removeLast();
    return keys;
}

// The working lists hold each name between blanks.
bool listed(const QString &words, const QString &word)
{
    return words.contains(u' ' + vb::UCase(word) + u' ');
}

using Stop = std::function<bool()>;

QString withoutLineFeeds(QString text)
{
    text.remove(u'\n');
    return text;
}

// The related keywords' keys of each query (each asked once) into out.
// Lookups that may run side by side run on a pool of threads; the window's
// events are processed while they run. The first lookup that fails ends it.
Status relatedForAll(const RelatedLookup &find, bool threadSafe, const QStringList &queries,
    const BuildProgress &progress, const Stop &stopped, QHash<QString, QStringList> *out)
{
    out->clear();
    if (!find)
        return Status::ok();
    if (!threadSafe) {
        for (const QString &query : queries) {
            if (stopped())
                return Status::cancelled();
            if (out->contains(query))
                continue;
            Result<QString> found = find(query);
            if (!found)
                return found.status();
            out->insert(query, listKeys(found.value()));
        }
        return Status::ok();
    }
    QThreadPool pool;
    QHash<QString, std::shared_future<Result<QString>>> pending;
    for (const QString &query : queries) {
        if (pending.contains(query))
            continue;
        auto promise = std::make_shared<std::promise<Result<QString>>>();
        pending.insert(query, promise->get_future().share());
        pool.start([promise, find, query] { promise->set_value(find(query)); });
    }
    while (!pool.waitForDone(50)) {
        progress.events();
        if (stopped()) {
            pool.clear();
            pool.waitForDone();
            return Status::cancelled();
        }
    }
    for (const QString &query : queries) {
        if (out->contains(query))
            continue;
        const Result<QString> &found = pending.value(query).get();
        if (!found)
            return found.status();
        out->insert(query, listKeys(found.value()));
    }
    return Status::ok();
}

struct Lists {
    QString names; // " NAME " per category
    QString pairs; // " NAME;c " per category
};

// The category named by the first of the document's keywords that has one;
// 0 when none does.
std::optional<double> categoryOf(const QString &keywords, const QString &pairs, const Stop &stopped)
{
    for (const QString &keyword : vb::Split(keywords, u"|")) {
        if (stopped())
            return std::nullopt;
        if (keyword.isEmpty())
            continue;
        const qsizetype at = pairs.indexOf(u' ' + vb::UCase(keyword) + u';');
        if (at < 0)
            continue;
        const qsizetype from = at + keyword.size() + 2;
        const qsizetype to = pairs.indexOf(u' ', from);
        return vb::Val(QStringView(pairs).sliced(from, (to < 0 ? pairs.size() : to) - from));
    }
    return 0;
}

// One pass over the information file: a record whose category is still 0
// takes the category its keywords name. The file is read a block at a time
// and a record is written back in place: a write drops a record window, so
// fetching record by record would read a window again after every write.
Status categoriseDocuments(const QString &db, const QString &pairs, const AppState &state,
    const BuildProgress &progress, const CategoriseControl &control, const Stop &stopped)
{
    RecordFile pth = dbfiles::recordFile(db, dbfiles::Member::Pth);
    if (Status opened = pth.open(); !opened)
        return opened;
    const qint64 documents = pth.recordCount();
    RecordFile dnf = dbfiles::recordFile(db, dbfiles::Member::Dnf);
    if (Status opened = dnf.open(RecordFile::Access::ReadWrite); !opened)
        return opened;
    const QString doneWord = state.InterfaceText.value(291);
    // Before each document, whether or not the file holds its record.
    auto next = [&](qint64 n) {
        if (stopped())
            return false;
        if (control.status) {
            progress.report(BuildBar::DocumentCategories, n, documents, {});
            control.status(
                QStringLiteral("Categorizing Document: ") + QString::number(n) + u'\\' + QString::number(documents));
        } else if (n % 10 == 0) {
            progress.report(
                BuildBar::DocumentCategories, n, documents, percentLabel(double(n), double(documents), doneWord));
        }
        progress.events();
        return true;
    };
    Status result = Status::ok();
    qint64 last = 0;
    const Status read = dnf.scan(1, [&](qint64 n, QByteArrayView bytes) {
        if (n > documents)
            return false;
        if (!next(n)) {
            result = Status::cancelled();
            return false;
        }
        last = n;
        QString keywords;
        double current = 0;
        if (!coding::getTrimmedText(bytes, f::kKeywords, f::kKeywordsWidth, &keywords)
            || !coding::getDouble(bytes, f::kCategoryId, &current) || current != 0)
            return true;
        const std::optional<double> found = categoryOf(keywords, pairs, stopped);
        if (!found) {
            result = Status::cancelled();
            return false;
        }
        if (*found == 0)
            return true;
        QByteArray record = bytes.toByteArray();
        coding::putDouble(record, f::kCategoryId, *found);
        result = dnf.write(n, record);
        return result.isOk();
    });
    if (!result)
        return result;
    if (!read)
        return read;
    for (qint64 n = last + 1; n <= documents; ++n)
        if (!next(n))
            return Status::cancelled();
    return Status::ok();
}

} // namespace

Status Categorise(const QString &db, AppState &state, const CategoryLookups &lookups, const BuildProgress &progress,
    const CategoriseControl &control)
{
    const QString doneWord = state.InterfaceText.value(291);
    const Stop stopped = [&control] { return control.stopRequested && control.stopRequested(); };
    auto say = [&control](const QString &text) {
        if (control.status)
            control.status(text);
    };
    // The wizard's percentage labels; a run with a status line has none.
    auto percent
        = [&](double part, double whole) { return control.status ? QString() : percentLabel(part, whole, doneWord); };
    // Hundreds of lookups read the same index and information records.
    std::optional<RecordFile::SharedReads> sharedReads(std::in_place);
    const BlockList blockList(state.BlackListWords);
    auto blocked = [&](const QString &word) { return blockList.blocks(word); };

    // New categories after the existing ones.
    say(QStringLiteral("Creating Main Categories..."));
    const Result<QString> mainKeywords = lookups.documentKeywords ? lookups.documentKeywords(db) : QString();
    if (!mainKeywords)
        return mainKeywords.status();
    const QStringList mainKeys = listKeys(mainKeywords.value());
    {
        // Opened once as the writer of the file it is, for every new category
        // (the database is a build's own, in its staging folder): a database
        // with no category yet gets an empty one.
        RecordFile existing = dbfiles::recordFile(db, dbfiles::Member::Dtg);
        if (Status opened = existing.open(RecordFile::Access::ReadWrite); !opened)
            return opened;
        const qint64 first = existing.firstFreeRecord();
        for (qsizetype c = 0; c < mainKeys.size(); ++c) {
            if (stopped())
                return Status::cancelled();
            progress.report(
                BuildBar::Categories, c + 1, mainKeys.size(), percent(double(c + 1), double(mainKeys.size())));
            say(QStringLiteral("Creating Category: ") + QString::number(c) + QStringLiteral("/30"));
            CategoryRecord record;
            record.CategoryId = double(first + c);
            record.Name = mdlStrings::ProperCase(mainKeys[c]);
            if (Status put = existing.writeRecord(first + c, record); !put)
                return put;
        }
    }

    // Every category's name, for the tests below and for the windows.
    RecordFile categories = dbfiles::recordFile(db, dbfiles::Member::Dtg);
    if (Status opened = categories.open(); !opened)
        return opened;
    const qint64 end = categories.firstFreeRecord();
    QStringList names;
    Lists lists;
    state.CategoryNameList.clear();
    for (qint64 c = 1; c < end; ++c) {
        if (stopped())
            return Status::cancelled();
        // Ids past the format's last name no category.
        const QString name = c > category_format::kMaxId
            ? QString()
            : vb::Trim(categories.read<CategoryRecord>(c).Name);
        // A name that could not be read is no nameless category.
        if (!categories.readStatus())
            return categories.readStatus();
        names.append(name);
        lists.names += u' ' + vb::UCase(name) + u' ';
        lists.pairs += u' ' + vb::UCase(name) + u';' + QString::number(c) + u' ';
        state.CategoryNameList += vb::UCase(name) + u'|';
    }
    say(QStringLiteral("Saving Categories To File..."));

    // The tree: category, related keyword, keyword related to both. The
    // lookups come first, all of one level side by side when the lookups
    // allow it; the tree is then put together in category order.
    QList<qint64> placedCategories;
    QString placed;
    for (qint64 c = 1; c < end; ++c) {
        const QString &name = names[c - 1];
        if (name.isEmpty() || blocked(name) || listed(placed, name))
            continue;
        placedCategories.append(c);
        placed += u' ' + vb::UCase(name) + u' ';
    }
    QStringList queries;
    for (qint64 c : placedCategories)
        queries.append(names[c - 1]);
    RelatedLookup find;
    if (lookups.relatedKeywordsOver) {
        Result<RelatedLookup> over = lookups.relatedKeywordsOver(db);
        if (!over)
            return over.status();
        find = std::move(over).value();
    } else if (lookups.relatedKeywords) {
        find = [&lookups, &db](const QString &query) { return lookups.relatedKeywords(db, query); };
    }
    QHash<QString, QStringList> relatedLists;
    if (Status found = relatedForAll(find, lookups.threadSafe, queries, progress, stopped, &relatedLists); !found)
        return found;
    const QHash<QString, QStringList> *related = &relatedLists;
    auto keeps = [&](const QString &name, const QString &keyword) {
        return !blocked(keyword) && vb::LCase(keyword) != vb::LCase(name);
    };
    queries.clear();
    for (qint64 c : placedCategories) {
        const QString &name = names[c - 1];
        const QStringList &keys = (*related)[name];
        for (qsizetype r = 1; r < keys.size(); ++r)
            if (const QString keyword = withoutLineFeeds(keys[r]); keeps(name, keyword))
                queries.append(name + u' ' + vb::Trim(keyword));
    }
    QHash<QString, QStringList> bothLists;
    if (Status found = relatedForAll(find, lookups.threadSafe, queries, progress, stopped, &bothLists); !found)
        return found;
    const QHash<QString, QStringList> *both = &bothLists;

    ScratchTree tree;
    for (qint64 c = 1; c < end; ++c) {
        if (stopped())
            return Status::cancelled();
        progress.report(BuildBar::Categories, c, end - 1, percent(double(c), double(end)));
        progress.events();
        if (!placedCategories.contains(c))
            continue;
        const QString &name = names[c - 1];
        say(QStringLiteral("Building Category Block: ") + mdlStrings::ProperCase(name));
        const QString categoryKey = QStringLiteral("K ") + name;
        tree.add(categoryKey, mdlStrings::ProperCase(name));
        const QString lowerName = vb::LCase(name);
        const QStringList &keys = (*related)[name];
        for (qsizetype r = 1; r < keys.size(); ++r) {
            if (stopped())
                return Status::cancelled();
            const QString keyword = withoutLineFeeds(keys[r]);
            say(QStringLiteral("Building Category Sub-Block: ") + mdlStrings::ProperCase(name) + QStringLiteral("->")
                + mdlStrings::ProperCase(keyword));
            if (!keeps(name, keyword))
                continue;
            const QString keywordKey
                = keyword + QStringLiteral(" Boy ") + QString::number(c) + u' ' + QString::number(r);
            tree.add(keywordKey, mdlStrings::ProperCase(control.status ? vb::Trim(keyword) : keyword), categoryKey);
            const QString lowerKeyword = vb::LCase(keyword);
            const QStringList &words = (*both)[name + u' ' + vb::Trim(keyword)];
            for (qsizetype q = 1; q < words.size(); ++q) {
                if (stopped())
                    return Status::cancelled();
                const QString word = withoutLineFeeds(words[q]);
                const QString lowerWord = vb::LCase(word);
                if (blocked(word) || listed(lists.names, word) || lowerWord == lowerName || lowerWord == lowerKeyword)
                    continue;
                tree.add(word + QStringLiteral(" Boy Boy ") + QString::number(c) + u' ' + QString::number(r) + u' '
                        + QString::number(q),
                    lowerWord, keywordKey);
            }
        }
    }

    // Written as the main window reads it: categories and subcategories
    // between their marks, keywords plain.
    QStringList lines;
    for (const ScratchTree::Node &node : tree.nodes()) {
        if (stopped())
            return Status::cancelled();
        lines.append(node.depth >= 3 ? node.text : category_tree::markedLine(node.text, node.depth));
    }
    // Opening for appending makes the file even for an empty tree.
    if (Status written = category_tree::appendLines(db, lines); !written)
        return written;

    sharedReads.reset();
    if (!control.status)
        progress.step(5);
    return categoriseDocuments(db, lists.pairs, state, progress, control, stopped);
}

} // namespace mdlCategorise
} // namespace qiv
