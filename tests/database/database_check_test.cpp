// The checker: silent on a sound database, one finding for each kind of damage.
#include "database/database_check.h"
#include "database/category_record.h"
#include "database/database_files.h"
#include "database/document_info_record.h"
#include "database/path_record.h"
#include "database/posting_record.h"
#include "database/word_record.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// Builds a database the checker must find sound: "tax" in both documents and "fee" only in /a give
// the 2 words and 3 postings of the summary line. Document /a names category 1 and source 1, each
// of which is the one record given. The damage cases below show the layout: word 1's chain runs
// through postings 1 and 2, and word 2's chain is posting 3.
test::TestDatabase soundDatabase()
{
    test::TestDatabase db;
    db.documents = {
        {.path = u"/a"_s, .keywords = {{u"tax"_s, 3}, {u"fee"_s, 1}}, .categoryId = 1, .sourceId = 1},
        {.path = u"/b"_s, .keywords = {{u"tax"_s, 2}}},
    };
    db.categories = {u"Tax"_s};
    db.sources = {u"Reuters"_s};
    db.treeLines = {u"Tax"_s, u"Fee"_s, u"<<<duty>>>"_s};
    return db;
}

// Keeps only the Error findings and drops notes, each formatted as "member record: message" so it
// can be compared whole with the expected strings of the cases.
QStringList errorsOf(const CheckReport &report)
{
    QStringList out;
    for (const CheckFinding &f : report.findings)
        if (f.severity == CheckFinding::Severity::Error)
            out.append(f.member + u' ' + QString::number(f.record) + u": "_s + f.message);
    return out;
}

// The damage a stamp's print cannot see (the middle of a large member): the
// stamp describes the member as it is after it.
void rewrite(const QString &db, Member member, qint64 n, const QByteArray &bytes)
{
    // The member is written in place at record n, so its size and its other records stay as they
    // were.
    RecordFile file = dbfiles::recordFile(db, member);
    ASSERT_TRUE(file.open(RecordFile::Access::ReadWrite).isOk());
    ASSERT_TRUE(file.write(n, bytes).isOk());
    file.close();
    // Restamping makes the stamp agree with the damaged bytes, so any finding has to come from
    // reading the records themselves and not from a stamp mismatch.
    test::stampAsItIs(db);
}

} // namespace

TEST(DatabaseCheck, SoundDatabaseHasNoFindings)
{
    test::TempHome home;
    const QString db = test::writeDatabase(home.path(), u"Sound"_s, soundDatabase());
    const CheckReport report = checkDatabase(db);
    EXPECT_TRUE(report.isSound());
    EXPECT_TRUE(report.findings.isEmpty()) << formatCheckReport(report).join(u'\n').toStdString();
    // A sound report formats to the summary line alone, with its counts and zero errors and notes.
    EXPECT_EQ(formatCheckReport(report), QStringList{u"documents 2, words 2, postings 3: 0 errors, 0 notes"_s});
    // The checker creates nothing.
    const QString bare = home.path() + u"/Sound/Sound.dta"_s;
    // The files in the folder are counted before and after a check through the bare .dta path;
    // equal counts show that the check added no file.
    QDir dir(home.path() + u"/Sound"_s);
    const auto before = dir.entryList(QDir::Files).size();
    (void)checkDatabase(bare);
    EXPECT_EQ(dir.entryList(QDir::Files).size(), before);
}

TEST(DatabaseCheck, EachDamageIsReported)
{
    // Each case names itself for failure messages, damages a written database in place, and gives
    // one error line that must appear among the errors, which may also hold other findings.
    const struct {
        const char *name;
        std::function<void(const QString &)> damage;
        QString error;
    } cases[] = {
        {"cycle", [](const QString &db) { rewrite(db, Member::Dta, 2, PostingRecord{1, 2, 2, 1, 0}.encode()); },
         u"wrd 1: the chain ends without the last flag after 2 postings at record 2: cycle"_s},
        {"next past the end", [](const QString &db) { rewrite(db, Member::Dta, 2, PostingRecord{1, 2, 2, 9, 0}.encode()); },
         u"wrd 1: the chain ends without the last flag after 2 postings at record 2: next posting out of range"_s},
        {"first posting 0", [](const QString &db) { rewrite(db, Member::Wrd, 2, WordRecord{2, u"fee"_s, 0}.encode()); },
         u"wrd 2: FirstPosting 0 is not a posting"_s},
        {"word number", [](const QString &db) { rewrite(db, Member::Wrd, 2, WordRecord{5, u"fee"_s, 3}.encode()); },
         u"wrd 2: WordNumber is 5"_s},
        {"posting of another word", [](const QString &db) { rewrite(db, Member::Dta, 3, PostingRecord{1, 1, 1, 0, -1}.encode()); },
         u"dta 3: WordNumber is 1 in the chain of word 2"_s},
        {"shared tail", [](const QString &db) { rewrite(db, Member::Wrd, 2, WordRecord{2, u"fee"_s, 2}.encode()); },
         u"dta 2: the posting is in the chains of words 1 and 2"_s},
        {"document past the end", [](const QString &db) { rewrite(db, Member::Dta, 3, PostingRecord{2, 1, 7, 0, -1}.encode()); },
         u"dta 3: DocumentNumber 7 names no document"_s},
        {"bad flag", [](const QString &db) { rewrite(db, Member::Dta, 3, PostingRecord{2, 1, 1, 0, 1}.encode()); },
         u"dta 3: IsLast is 1"_s},
        {"duplicate keyword", [](const QString &db) { rewrite(db, Member::Wrd, 2, WordRecord{2, u"TAX"_s, 3}.encode()); },
         u"wrd 2: the keyword \"TAX\" is stored already in record 1"_s},
        {"partial record", [](const QString &db) { test::setMemberBytes(db, Member::Pth, test::memberBytes(db, Member::Pth) + "xx"); },
         u"pth 0: ends in a partial record of 2 bytes"_s},
        {"path number", [](const QString &db) { rewrite(db, Member::Pth, 2, PathRecord{3, u"/b"_s}.encode()); },
         u"pth 2: DocumentNumber is 3"_s},
        {"information records missing", [](const QString &db) { test::setMemberBytes(db, Member::Dnf, test::memberBytes(db, Member::Dnf).first(1286)); },
         u"DNF 0: 1 information records for 2 documents"_s},
        {"category that does not exist", [](const QString &db) {
             // The other fields keep their defaults; with only one category written, id 4 points
             // past the category records.
             DocumentInfoRecord r; r.DocumentNumber = 2; r.CategoryId = 4;
             rewrite(db, Member::Dnf, 2, r.encode()); },
         u"DNF 2: CategoryId 4 names no record"_s},
        {"category id", [](const QString &db) { rewrite(db, Member::Dtg, 1, CategoryRecord{2, u"Tax"_s}.encode()); },
         u"DTG 1: the id is 2"_s},
        {"missing word file", [](const QString &db) { QFile::remove(dbfiles::memberPath(db, Member::Wrd)); },
         u"wrd 0: the file is missing"_s},
        {"missing information file", [](const QString &db) { QFile::remove(dbfiles::memberPath(db, Member::Dnf)); },
         u"DNF 0: the file is missing"_s},
        {"path of stale zeros", [](const QString &db) {
             // The last 17 bytes of the path member are zeroed, so the member keeps its size and
             // no partial record is reported; the finding is the zero byte inside record 2's path.
             QByteArray paths = test::memberBytes(db, Member::Pth);
             paths.replace(paths.size() - 17, 17, QByteArray(17, '\0'));
             test::setMemberBytes(db, Member::Pth, paths); },
         u"pth 2: the path holds a zero byte at 240: the record is torn, or holds stale bytes"_s},
    };
    // Each case gets its own home and a fresh sound database, so no damage carries over into the
    // next case.
    for (const auto &c : cases) {
        test::TempHome home;
        const QString db = test::writeDatabase(home.path(), u"Damaged"_s, soundDatabase());
        c.damage(db);
        const CheckReport report = checkDatabase(db);
        EXPECT_FALSE(report.isSound()) << c.name;
        // Containment, not equality, because one piece of damage can break more than one rule; for
        // example, a cycle also leaves a chain without its last flag.
        EXPECT_TRUE(errorsOf(report).contains(c.error))
            << c.name << ":\n" << formatCheckReport(report).join(u'\n').toStdString();
    }
}

// A category tree that is there but cannot be read is an error with the
// reason, never "there is no category tree"; only a missing one is a note.
TEST(DatabaseCheck, ACategoryTreeThatCannotBeReadIsAnError)
{
    test::TempHome home;
    const QString db = test::writeDatabase(home.path(), u"Tree"_s, soundDatabase());
    const QString tree = dbfiles::memberPath(db, Member::Ctg);
    // With the tree removed, the check stays sound and reports only a note for it.
    ASSERT_TRUE(QFile::remove(tree));
    const CheckReport none = checkDatabase(db);
    EXPECT_TRUE(none.isSound()) << formatCheckReport(none).join(u'\n').toStdString();
    EXPECT_EQ(none.notes, 1);

    // A directory where the tree file belongs makes the read fail, and that failure must be an
    // error that carries the system's reason.
    ASSERT_TRUE(QDir().mkdir(tree));
    const CheckReport folder = checkDatabase(db);
    EXPECT_FALSE(folder.isSound());
    EXPECT_EQ(errorsOf(folder), QStringList { u"CTG 0: Cannot read "_s + tree + u": Is a directory"_s });
    // The failing read is kept in unreadable with its code, and the missing-tree note is not given
    // as well.
    EXPECT_EQ(folder.unreadable.code(), Status::Code::IoError);
    EXPECT_EQ(folder.notes, 0);
}

// Without the path file the documents are not known: the check says the file
// is missing, and holds no posting or information record against a count of 0.
TEST(DatabaseCheck, AMissingPathFileIsOneError)
{
    test::TempHome home;
    const QString db = test::writeDatabase(home.path(), u"Paths"_s, soundDatabase());
    ASSERT_TRUE(QFile::remove(dbfiles::memberPath(db, Member::Pth)));
    const CheckReport report = checkDatabase(db);
    // Exactly one error: postings and information records are not also reported against a document
    // count of 0.
    EXPECT_EQ(errorsOf(report), QStringList { u"pth 0: the file is missing"_s });
}

TEST(DatabaseCheck, AppendedPostingsAreOnlyNotes)
{
    test::TempHome home;
    const QString db = test::writeDatabase(home.path(), u"Notes"_s, soundDatabase());
    // A posting no chain reaches, as an interrupted add may leave.
    rewrite(db, Member::Dta, 4, PostingRecord{1, 1, 1, 0, -1}.encode());
    // Record 4 lies past the three chained postings, and no chain reaches it, so it is counted as
    // a note while the report stays sound.
    const CheckReport report = checkDatabase(db);
    EXPECT_TRUE(report.isSound()) << formatCheckReport(report).join(u'\n').toStdString();
    EXPECT_EQ(report.notes, 1);
}

TEST(DatabaseCheck, LongKeywordsCutAlikeAndStoredTwiceAreAnError)
{
    // A lookup sees only the first of the two records, so the documents of
    // the second are lost to it.
    test::TempHome home;
    test::TestDatabase spec = soundDatabase();
    // Both keywords are 21 letters long. Cut to 20, they become "internationalisation" and
    // "Internationalisation", which differ only in case and so compare as alike, as "TAX" matches
    // "tax" above. They become words 3 and 4.
    spec.documents[1].keywords.append({u"internationalisations"_s, 1});
    spec.documents[1].keywords.append({u"Internationalisationz"_s, 1});
    const QString db = test::writeDatabase(home.path(), u"Twice"_s, spec);
    const CheckReport report = checkDatabase(db);
    EXPECT_FALSE(report.isSound());
    EXPECT_EQ(report.errors, 1);
    // The error is the first formatted line, ahead of the summary, and it quotes record 4's stored
    // form.
    EXPECT_EQ(formatCheckReport(report).first().toStdString(),
              "error wrd 4: the keyword \"Internationalisation\" is stored already in record 3");
}
