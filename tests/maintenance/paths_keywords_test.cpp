// Editing stored paths and keywords: one field of one record, the chains left whole.
#include "database/database_check.h"
#include "database/record_readers.h"
#include "database/word_lookup.h"
#include "maintenance/keyword_edit.h"
#include "maintenance/path_edit.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::maintenance;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// Builds three documents in which the first and third share the path /docs/a.txt, so the path
// edits can be checked against a duplicate. The keywords mix a hyphenated word, a two-letter word,
// a word that starts with digits, a Hebrew word and a capitalised word, which the two listings
// treat differently. As the tests below expect, word records are numbered in order of first
// appearance: report 1, e-mail 2, cat 4, Market 7.
QString threeDocuments(const test::TempHome &home)
{
    test::TestDatabase db;
    db.documents = {
        { .path = u"/docs/a.txt"_s, .keywords = { { u"report"_s, 2 }, { u"e-mail"_s, 1 }, { u"ox"_s, 1 } } },
        { .path = u"/docs/b.txt"_s, .keywords = { { u"report"_s, 1 }, { u"cat"_s, 1 }, { u"2004plan"_s, 1 } } },
        { .path = u"/docs/a.txt"_s, .keywords = { { u"שלום"_s, 1 }, { u"Market"_s, 1 }, { u"summary"_s, 1 } } },
    };
    // The returned string is what every call below takes as the database.
    return test::writeDatabase(home.path(), u"Three"_s, db);
}

// The database as a list of it is read now.
DatabaseIdentity listed(const QString &db)
{
    // Each edit calls this again rather than reusing one identity, so each identity includes the
    // edits made before it.
    return DatabaseIdentity::forListing(db);
}

// Drops record n (counted from 1) of a fixed-length member, so two snapshots can be compared for
// everything except that record. For example, with length 264 and n 2, it keeps bytes 0 to 263 and
// everything from 528 on.
QByteArray withoutRecord(const QByteArray &bytes, qsizetype length, qint64 n)
{
    return bytes.left((n - 1) * length) + bytes.mid(n * length);
}

// A failed result adds a test failure carrying its status message. valueOr then gives an empty
// list, so the caller's comparison fails as well.
QStringList texts(const Result<QList<KeywordEntry>> &entries)
{
    EXPECT_TRUE(entries.isOk()) << entries.status().message().toStdString();
    QStringList list;
    for (const KeywordEntry &e : entries.valueOr({}))
        list.append(e.text);
    return list;
}

} // namespace

TEST(PathEdit, ListsOneEntryPerRecordAndChangesOnlyThePathField)
{
    test::TempHome home;
    const QString db = threeDocuments(home);
    // One entry per record in record order, the duplicate path included.
    EXPECT_EQ(ListPaths(db).valueOr({}), (QStringList { u"/docs/a.txt"_s, u"/docs/b.txt"_s, u"/docs/a.txt"_s }));

    const QByteArray before = test::memberBytes(db, Member::Pth);
    // The old path is matched despite its leading spaces, while the new path keeps its leading
    // space when stored.
    auto change = ChangePath(db, listed(db), u"  /docs/b.txt"_s, u" /moved/b.txt"_s).value();
    EXPECT_EQ(change.outcome, PathChange::Outcome::Changed);
    EXPECT_EQ(change.record, 2);
    const QByteArray after = test::memberBytes(db, Member::Pth);
    // Every record other than record 2 is byte-for-byte the same.
    EXPECT_EQ(withoutRecord(after, 264, 2), withoutRecord(before, 264, 2));
    // Path records are 264 bytes: an 8-byte document number, then a 256-byte path field. Record 2
    // therefore starts at offset 264.
    EXPECT_EQ(after.mid(264, 8), before.mid(264, 8)); // the document number as read
    // The 13 typed characters are followed by the field's space padding, giving 14 bytes.
    EXPECT_EQ(after.mid(264 + 8, 14), " /moved/b.txt "); // stored as typed
    // The listing trims what the field stores.
    EXPECT_EQ(ListPaths(db).valueOr({})[1], u"/moved/b.txt"_s);

    // Two documents of one path: the first is changed.
    EXPECT_EQ(ChangePath(db, listed(db), u"/docs/a.txt"_s, u"/new/a.txt"_s).value().record, 1);
    // Only record 1 moved; record 3 still holds the shared old path.
    EXPECT_EQ(ListPaths(db).valueOr({}), (QStringList { u"/new/a.txt"_s, u"/moved/b.txt"_s, u"/docs/a.txt"_s }));

    // The old path, changed before, is not found again; a blank new path is refused.
    const QByteArray settled = test::memberBytes(db, Member::Pth);
    // /docs/b.txt was renamed above, so no record holds it any more.
    EXPECT_EQ(ChangePath(db, listed(db), u"/docs/b.txt"_s, u"/x"_s).value().outcome, PathChange::Outcome::NotFound);
    EXPECT_EQ(ChangePath(db, listed(db), u"/new/a.txt"_s, u"   "_s).value().outcome, PathChange::Outcome::EmptyPath);
    // Neither refused call wrote to the path member.
    EXPECT_EQ(test::memberBytes(db, Member::Pth), settled);
    EXPECT_TRUE(checkDatabase(db).isSound());
}

TEST(PathEdit, BlankAndUnwrittenRecordsGiveEmptyEntries)
{
    test::TempHome home;
    const QString db = threeDocuments(home);
    QByteArray pth = test::memberBytes(db, Member::Pth);
    // Record 2's 256-byte path field becomes all spaces.
    pth.replace(264 + 8, 256, QByteArray(256, ' '));
    // Record 3, at offset 528, becomes all zero bytes, as an unwritten record would be.
    pth.replace(2 * 264, 264, QByteArray(264, '\0'));
    // Seven trailing bytes are shorter than one 264-byte record.
    test::setMemberBytes(db, Member::Pth, pth + "partial");
    // The blank and the zeroed records each list as an empty string, and the short tail gives no
    // entry at all.
    EXPECT_EQ(ListPaths(db).valueOr({}), (QStringList { u"/docs/a.txt"_s, u""_s, u""_s }));
}

TEST(KeywordEdit, ListsCleanedWordsThatPassTheLetterAndBlockListTests)
{
    test::TempHome home;
    const QString db = threeDocuments(home);
    // Words: report, e-mail, ox, cat, 2004plan, שלום, Market, summary.
    EXPECT_EQ(texts(ListEditableKeywords(db, QString(), KeywordListing::Opening)),
        (QStringList { u"report"_s, u"email"_s, u"cat"_s, u"market"_s, u"summary"_s }));
    // Opening lists lower-case text and leaves out the Hebrew word. AfterRemoval keeps each word
    // as stored, the Hebrew word included. Both clean e-mail to email and leave out ox and
    // 2004plan.
    EXPECT_EQ(texts(ListEditableKeywords(db, QString(), KeywordListing::AfterRemoval)),
        (QStringList { u"report"_s, u"email"_s, u"cat"_s, u"שלום"_s, u"Market"_s, u"summary"_s }));

    // The upper-case form is looked for anywhere in the block list text.
    EXPECT_FALSE(texts(ListEditableKeywords(db, u" CATALOG"_s, KeywordListing::Opening)).contains(u"cat"_s));
    // A lower-case entry in the block list does not hide cat.
    EXPECT_TRUE(texts(ListEditableKeywords(db, u" cat"_s, KeywordListing::Opening)).contains(u"cat"_s));
    // report is word record 1, and it is listed first.
    EXPECT_EQ(ListEditableKeywords(db, QString(), KeywordListing::Opening).valueOr({}).value(0).record, 1);
}

TEST(KeywordEdit, LeavesOutWordsFoundInTheBlockListText)
{
    test::TempHome home;
    const QString db = threeDocuments(home);
    // For each block-list text, the case records whether cat and market should still be listed.
    const struct {
        const char *why;
        QString blackListWords;
        bool catListed, marketListed;
    } cases[] = {
        { "a whole entry", u" CAT"_s, false, true },
        { "the end of an entry", u" BOBCAT"_s, false, true },
        { "a part inside an entry", u" SUPERMARKETS"_s, true, false },
        { "entries in lower case", u" cat market"_s, true, true },
        { "no entry holds either", u" CAB MARKE"_s, true, true },
    };
    // Every case runs under both listings. market is matched without regard to case because
    // AfterRemoval lists it as Market.
    for (const auto &c : cases)
        for (KeywordListing listing : { KeywordListing::Opening, KeywordListing::AfterRemoval }) {
            const QStringList listed = texts(ListEditableKeywords(db, c.blackListWords, listing));
            EXPECT_EQ(listed.contains(u"cat"_s), c.catListed) << c.why;
            EXPECT_EQ(listed.contains(u"market"_s, Qt::CaseInsensitive), c.marketListed) << c.why;
        }
}

TEST(KeywordEdit, RemoveBlanksOneWordAndLeavesItsChain)
{
    test::TempHome home;
    const QString db = threeDocuments(home);
    // Word records change, but the postings in Dta must not.
    const QByteArray before = test::memberBytes(db, Member::Wrd);
    const QByteArray dta = test::memberBytes(db, Member::Dta);

    // The cleaned text email finds the record stored as e-mail.
    auto removed = RemoveKeyword(db, listed(db), u"email"_s).value();
    EXPECT_EQ(removed.outcome, KeywordChange::Outcome::Done);
    EXPECT_EQ(removed.record, 2);
    const QByteArray after = test::memberBytes(db, Member::Wrd);
    // Word records are 36 bytes: an 8-byte word number, a 20-byte text field and an 8-byte first
    // posting.
    EXPECT_EQ(withoutRecord(after, 36, 2), withoutRecord(before, 36, 2));
    EXPECT_EQ(after.mid(36, 8), before.mid(36, 8)); // word number
    // Only the text field is blanked.
    EXPECT_EQ(after.mid(36 + 8, 20), QByteArray(20, ' '));
    // The first posting is kept, so the chain into Dta stays whole.
    EXPECT_EQ(after.mid(36 + 28, 8), before.mid(36 + 28, 8)); // first posting
    EXPECT_EQ(test::memberBytes(db, Member::Dta), dta);
    EXPECT_FALSE(texts(ListEditableKeywords(db, QString(), KeywordListing::AfterRemoval)).contains(u"email"_s));
    // The blanked record no longer matches, so a second removal finds nothing.
    EXPECT_EQ(RemoveKeyword(db, listed(db), u"email"_s).value().outcome, KeywordChange::Outcome::NotFound);

    // The first keyword goes like any other; a mixed-case record is found from its lower-case entry.
    EXPECT_EQ(RemoveKeyword(db, listed(db), u"report"_s, 1).value().record, 1);
    // market reaches record 7, whose stored text is Market.
    EXPECT_EQ(RemoveKeyword(db, listed(db), u"market"_s, 7).value().record, 7);
    EXPECT_EQ(RemoveKeyword(db, listed(db), u"market"_s).value().outcome, KeywordChange::Outcome::NotFound);
    // On failure, the check report is printed one finding per line.
    EXPECT_TRUE(checkDatabase(db).isSound()) << formatCheckReport(checkDatabase(db)).join(u'\n').toStdString();
}

TEST(KeywordEdit, ChangeRewritesTheWordSoItsDocumentsAreFoundUnderTheNewText)
{
    test::TempHome home;
    const QString db = threeDocuments(home);
    // Captured so that the renamed word can be shown to reach the same documents.
    const QString reportHits = mdlStrings::LookupWord(db, u"report"_s, -1, -1, 0, 0, QString(), -1);
    // An empty result would make the later equality prove nothing.
    ASSERT_FALSE(reportHits.isEmpty());
    const QByteArray dta = test::memberBytes(db, Member::Dta);
    const QByteArray dnf = test::memberBytes(db, Member::Dnf);

    // Another record's word is refused: one of the two would be lost to every search.
    EXPECT_EQ(
        ChangeKeyword(db, listed(db), u"report"_s, u" summary"_s).value().outcome, KeywordChange::Outcome::NameTaken);

    EXPECT_EQ(ChangeKeyword(db, listed(db), u"report"_s, u"account"_s).value().record, 1);
    // The lookup follows the record's unchanged chain, so the new text yields the old hits.
    EXPECT_EQ(mdlStrings::LookupWord(db, u"account"_s, -1, -1, 0, 0, QString(), -1), reportHits);
    EXPECT_EQ(test::memberBytes(db, Member::Dta), dta);
    // Dnf and Dta are left alone: only the word record changes.
    EXPECT_EQ(test::memberBytes(db, Member::Dnf), dnf); // the stored keyword lists keep "report"
    EXPECT_EQ(ChangeKeyword(db, listed(db), u"report"_s, u"x"_s).value().outcome, KeywordChange::Outcome::NotFound);

    // 26 letters go into a 20-byte text field.
    EXPECT_EQ(ChangeKeyword(db, listed(db), u"account"_s, u"abcdefghijklmnopqrstuvwxyz"_s).value().record, 1);
    // Only the first 20 letters are stored.
    EXPECT_EQ(mdlStrings::ReadWordByNumber(db, 1), u"abcdefghijklmnopqrst"_s);
    // The full 26-letter query still finds record 1.
    EXPECT_EQ(mdlStrings::FindWordRecord(db, u"abcdefghijklmnopqrstuvwxyz"_s), 1);

    // cat is word record 4. An empty new text blanks it.
    EXPECT_EQ(ChangeKeyword(db, listed(db), u"cat"_s, u""_s).value().record, 4); // blanks it as Remove does
    // Record 4 starts at 3 * 36, and its text field begins 8 bytes in.
    EXPECT_EQ(test::memberBytes(db, Member::Wrd).mid(3 * 36 + 8, 20), QByteArray(20, ' '));
    EXPECT_TRUE(checkDatabase(db).isSound());
}
