// Record edits made from a listing: refused, writing nothing, once the database or the record is another.
#include "database/add_document.h"
#include "database/app_state.h"
#include "database/database_check.h"
#include "database/database_info.h"
#include "database/category_record.h"
#include "database/category_tree_file.h"
#include "database/database_stamp.h"
#include "maintenance/categories_sources.h"
#include "maintenance/info_edit.h"
#include "maintenance/keyword_edit.h"
#include "maintenance/path_edit.h"
#include "support/failing_step.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

using namespace qiv;
using namespace qiv::maintenance;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

test::TestDatabase twoDocuments(const QString &first = u"/docs/a.txt"_s)
{
    test::TestDatabase db;
    db.documents = {
        { .path = first, .keywords = { { u"market"_s, 3 } }, .categoryId = 1, .classification = u"3"_s },
        { .path = u"/docs/b.txt"_s, .keywords = { { u"market"_s, 1 }, { u"harbour"_s, 2 } } },
    };
    db.categories = { u"Trade"_s, u"Sea"_s };
    db.sources = { u"Gazette"_s };
    return db;
}

// Every member file's bytes, to see that nothing was written.
QList<QByteArray> allBytes(const QString &db)
{
    QList<QByteArray> bytes;
    for (Member m : dbfiles::kAllMembers)
        bytes.append(test::memberBytes(db, m));
    return bytes;
}

// Another program's rebuild: a new database of the same name written beside
// it and renamed over its members, as an install does.
void rebuild(const test::TempHome &home, const QString &db, const test::TestDatabase &contents)
{
    const QString staged = test::writeDatabase(home.path() + u"/staging"_s, u"Small"_s, contents);
    for (Member m : dbfiles::kAllMembers) {
        const QString from = dbfiles::memberPath(staged, m);
        if (QFile::exists(from))
            ASSERT_EQ(std::rename(QFile::encodeName(from).constData(),
                          QFile::encodeName(dbfiles::memberPath(db, m)).constData()),
                0);
    }
    ASSERT_EQ(std::rename(QFile::encodeName(dbfiles::stampPath(staged)).constData(),
                  QFile::encodeName(dbfiles::stampPath(db)).constData()),
        0);
}

// One edit of each kind, from rows or lists that named document 1 (a.txt)
// and its keyword "market".
struct Edit {
    const char *name;
    std::function<Status(const QString &db, const DatabaseIdentity &listed)> run;
};

const Edit kEdits[] = {
    { "information",
        [](const QString &db, const DatabaseIdentity &listed) {
            return SaveDocumentInfo(db, { listed, u"/docs/a.txt"_s }, 1, { 40000, u"1"_s, 2, 1 });
        } },
    { "path",
        [](const QString &db, const DatabaseIdentity &listed) {
            return ChangePath(db, listed, u"/docs/a.txt"_s, u"/moved/a.txt"_s).status();
        } },
    { "keyword removal",
        [](const QString &db, const DatabaseIdentity &listed) {
            return RemoveKeyword(db, listed, u"market"_s, 1).status();
        } },
    { "keyword change",
        [](const QString &db, const DatabaseIdentity &listed) {
            return ChangeKeyword(db, listed, u"market"_s, u"prices"_s, 1).status();
        } },
    { "category",
        [](const QString &db, const DatabaseIdentity &listed) {
            return AddCategory(db, listed, u"Travel"_s).status();
        } },
    { "source",
        [](const QString &db, const DatabaseIdentity &listed) {
            return AddSource(db, listed, u"Herald"_s, u"1"_s).status();
        } },
};

} // namespace

// What happened since the rows or the list were read decides: a database
// put in place by another program (even one of the same documents), another
// database, or no listing at all refuse every edit and write nothing; an add
// or an edit in place keeps the listing good.
TEST(ListedEdits, EveryEditIsRefusedOnceTheDatabaseIsAnother)
{
    struct Case {
        const char *since;
        bool refused;
    };
    const Case cases[] = {
        { "nothing", false },
        { "a rebuild of the same documents", true },
        { "a rebuild with the documents swapped", true },
        { "another database loaded", true },
        { "no listing", true },
        { "a document added", false },
        { "an edit in place", false },
    };
    for (const Case &c : cases)
        for (const Edit &edit : kEdits) {
            SCOPED_TRACE(std::string(c.since) + ", " + edit.name);
            test::TempHome home;
            const QString db = test::writeDatabase(home.path(), u"Small"_s, twoDocuments());
            DatabaseIdentity listed = DatabaseIdentity::forListing(db);
            ASSERT_TRUE(listed.isKnown());
            const QString since = QString::fromLatin1(c.since);
            if (since == u"a rebuild of the same documents")
                rebuild(home, db, twoDocuments());
            else if (since == u"a rebuild with the documents swapped")
                rebuild(home, db, twoDocuments(u"/docs/c.txt"_s));
            else if (since == u"another database loaded")
                listed = DatabaseIdentity::forListing(
                    test::writeDatabase(home.path() + u"/other"_s, u"Small"_s, twoDocuments()));
            else if (since == u"no listing")
                listed = DatabaseIdentity {};
            else if (since == u"a document added") {
                AppState state;
                state.SkipAllInfo = true;
                const QString added = home.writeFile(u"docs/new.txt"_s, "ledger harbour column ledger ");
                ASSERT_TRUE(mainMdl::AddDocumentToDatabase(db, added, false, state, nullptr).isOk());
            } else if (since == u"an edit in place") {
                ASSERT_TRUE(SaveDocumentInfo(db, { listed, u"/docs/b.txt"_s }, 2, { 1, u"2"_s, 1, 1 }).isOk());
            }
            const QList<QByteArray> before = allBytes(db);

            const Status status = edit.run(db, listed);
            if (c.refused) {
                EXPECT_EQ(status.code(), Status::Code::Stale) << status.message().toStdString();
                EXPECT_EQ(allBytes(db), before);
            } else {
                EXPECT_TRUE(status.isOk()) << status.message().toStdString();
                EXPECT_NE(allBytes(db), before);
                EXPECT_TRUE(checkDatabase(db).isSound())
                    << formatCheckReport(checkDatabase(db)).join(u'\n').toStdString();
            }
        }
}

// A document's information record is written only at a document of the
// database that is still the row's: never past the last path record (the
// .DNF would outgrow the documents), never over another document's record.
TEST(ListedEdits, InformationIsWrittenOnlyForTheRowsOwnDocument)
{
    struct Case {
        const char *what;
        qint64 n;
        QString rowPath;
        bool saved;
    };
    const Case cases[] = {
        { "the row's document", 2, u"/docs/b.txt"_s, true },
        { "the row's path as the list shows it", 2, u" /docs/b.txt "_s, true },
        { "another document's number", 1, u"/docs/b.txt"_s, false },
        { "past the last document", 3, u"/docs/b.txt"_s, false },
        { "far past the last document", 40, u"/docs/b.txt"_s, false },
        { "a row without a path", 2, u""_s, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        test::TempHome home;
        const QString db = test::writeDatabase(home.path(), u"Small"_s, twoDocuments());
        const ListedDocument row { DatabaseIdentity::forListing(db), c.rowPath };
        const QList<QByteArray> before = allBytes(db);

        const Status status = SaveDocumentInfo(db, row, c.n, { 40000, u"4"_s, 2, std::nullopt });
        if (c.saved) {
            ASSERT_TRUE(status.isOk()) << status.message().toStdString();
            const auto stored = DatabaseInfo::ReadDocumentInfo(db, double(c.n)).value();
            EXPECT_EQ(stored.CategoryId, 2);
            EXPECT_EQ(stored.DocumentDate, 40000);
            EXPECT_EQ(test::memberBytes(db, Member::Dnf).size(), before[3].size());
        } else {
            EXPECT_EQ(status.code(), Status::Code::Stale) << status.message().toStdString();
            EXPECT_EQ(allBytes(db), before);
        }
        EXPECT_TRUE(checkDatabase(db).isSound()) << formatCheckReport(checkDatabase(db)).join(u'\n').toStdString();
    }
}

// A read that fails anywhere in an edit is its error, with the system's
// reason, never "not found"; and the edit writes nothing.
TEST(ListedEdits, AReadThatFailsIsTheEditsErrorAndWritesNothing)
{
    for (const Edit &edit : kEdits) {
        SCOPED_TRACE(edit.name);
        test::TempHome home;
        const QString db = test::writeDatabase(home.path(), u"Small"_s, twoDocuments());
        const DatabaseIdentity listed = DatabaseIdentity::forListing(db);
        const QList<QByteArray> before = allBytes(db);
        int passes = 0;
        {
            const QString copy = test::writeDatabase(home.path() + u"/copy"_s, u"Small"_s, twoDocuments());
            // Listed before, as the edits below are: only the edit's reads count.
            const DatabaseIdentity copyListed = DatabaseIdentity::forListing(copy);
            const test::FailingStep counting("pread", 0);
            ASSERT_TRUE(edit.run(copy, copyListed).isOk());
            passes = counting.seen();
        }
        for (int n = 1; n <= passes; ++n) {
            const test::FailingStep failing("pread", n);
            const Status status = edit.run(db, listed);
            EXPECT_EQ(status.code(), Status::Code::IoError) << n << ": " << status.message().toStdString();
            EXPECT_TRUE(status.message().contains(u"Input/output error"_s)) << n << ": " << status.message().toStdString();
        }
        EXPECT_EQ(allBytes(db), before);
    }
}

// Each committed write counts once in the stamp, before it is made, so a
// build begun before it never installs over it without a word: every edit
// from a listing (a path edit too, which finds its record under a lock of
// its own) and the record writes that take no listing.
namespace {

struct Write {
    const char *name;
    std::function<Status(const QString &db)> run;
};

// Every edit from a listing, and the record writes that take no listing.
QList<Write> everyWrite()
{
    QList<Write> writes;
    for (const Edit &edit : kEdits)
        writes.append({ edit.name,
            [&edit](const QString &db) { return edit.run(db, DatabaseIdentity::forListing(db)); } });
    writes.append({ "topics", [](const QString &db) { return DatabaseInfo::SetDocTopics(db, 1, u"Sea"_s); } });
    writes.append({ "category of a document",
        [](const QString &db) { return DatabaseInfo::SetDocCategoryId(db, 2, 1); } });
    writes.append({ "information record", [](const QString &db) {
        return DatabaseInfo::PutDocumentInfo(db, 2, DatabaseInfo::ReadDocumentInfo(db, 2).value_or(DocumentInfoRecord {}));
    } });
    writes.append({ "a category record", [](const QString &db) {
        CategoryRecord category;
        category.CategoryId = 3;
        category.Name = u"Law"_s;
        return DatabaseInfo::PutCategory(db, 3, category);
    } });
    writes.append(
        { "a line of the category tree", [](const QString &db) { return category_tree::appendLine(db, u"<Law>"_s); } });
    return writes;
}

} // namespace

TEST(ListedEdits, EachWriteCountsOnceInTheStamp)
{
    const QList<Write> writes = everyWrite();
    for (const Write &write : writes) {
        SCOPED_TRACE(write.name);
        test::TempHome home;
        const QString db = test::writeDatabase(home.path(), u"Small"_s, twoDocuments());
        const dbfiles::DatabaseStamp before = dbfiles::readStamp(db).value().now;
        ASSERT_TRUE(write.run(db).isOk());
        const dbfiles::StampFile after = dbfiles::readStamp(db).value();
        EXPECT_EQ(after.now.writes, before.writes + 1);
        EXPECT_TRUE(after.hasHad(before));
    }
}

// A write settles what a dead add left before it reads what it changes: a
// journal it cannot settle (damaged) stops it, and nothing is written.
TEST(ListedEdits, EachWriteSettlesWhatADeadAddLeftFirst)
{
    const QList<Write> writes = everyWrite();
    for (const Write &write : writes) {
        SCOPED_TRACE(write.name);
        test::TempHome home;
        const QString db = test::writeDatabase(home.path(), u"Small"_s, twoDocuments());
        home.writeFile(u"Small/.Small.add"_s, "QIVADD6\n" + QByteArray(200, 'x'));
        const QList<QByteArray> before = allBytes(db);
        const Status refused = write.run(db);
        EXPECT_FALSE(refused.isOk());
        EXPECT_TRUE(refused.message().contains(u"damaged"_s)) << refused.message().toStdString();
        EXPECT_EQ(allBytes(db), before);
    }
}
