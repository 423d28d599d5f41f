// Golden bytes: a tiny database written by the test helper must match bytes written out by hand.
#include "database/category_tree_file.h"
#include "database/coding.h"
#include "database/document_info_record.h"
#include "database/path_record.h"
#include "database/posting_record.h"
#include "database/word_record.h"
#include "platform/codec.h"
#include "support/record_printers.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// Two documents, four keywords: a Hebrew one pins Windows-1255, an accented
// one the UTF-8 fallback of a field that Windows-1255 cannot hold.
test::TestDatabase tinyDatabase()
{
    // Keyword numbers follow first appearance across the documents: market 1, report 2, שלום 3,
    // café 4. Document 1 carries a category and a date, document 2 a source, so both shapes of the
    // info record are written.
    test::TestDatabase db;
    db.documents = {
        {.path = u"/d/a.txt"_s, .keywords = {{u"market"_s, 2}, {u"report"_s, 1}}, .categoryId = 1, .date = 37987},
        {.path = u"/d/b.txt"_s, .keywords = {{u"market"_s, 7}, {u"שלום"_s, 1}, {u"café"_s, 3}}, .sourceId = 1},
    };
    db.categories = {u"Market"_s};
    db.sources = {u"Reuters"_s};
    db.treeLines = {u"Market"_s};
    return db;
}

} // namespace

TEST(RecordLayout, TinyDatabaseMatchesHandWrittenBytes)
{
    test::TempHome home;
    // Each test writes its own database under a temporary home, so no test reads another's files;
    // memberBytes returns one member file of the database named by the .dta path.
    const QString dta = test::writeDatabase(home.path(), u"Tiny"_s, tinyDatabase());

    // A path record is the record number as an 8-byte double, then a 256-byte path field, here 8
    // path bytes and 248 blanks; text is blank-padded, never zero-padded.
    EXPECT_EQ(test::memberBytes(dta, Member::Pth), test::hexBytes({
        "00 00 00 00 00 00 f0 3f  2f 64 2f 61 2e 74 78 74 20x248", // 1, "/d/a.txt"
        "00 00 00 00 00 00 00 40  2f 64 2f 62 2e 74 78 74 20x248", // 2, "/d/b.txt"
    }));
    // A word record is the number, a 20-byte blank-padded word field and the number of the first
    // posting of that word, 36 bytes in all. The Hebrew word takes 4 bytes in Windows-1255 and
    // leaves 16 blanks; café takes 5 UTF-8 bytes and leaves 15.
    EXPECT_EQ(test::memberBytes(dta, Member::Wrd), test::hexBytes({
        "00 00 00 00 00 00 f0 3f  6d 61 72 6b 65 74 20x14  00 00 00 00 00 00 f0 3f", // 1 market -> 1
        "00 00 00 00 00 00 00 40  72 65 70 6f 72 74 20x14  00 00 00 00 00 00 08 40", // 2 report -> 3
        "00 00 00 00 00 00 08 40  f9 ec e5 ed 20x16        00 00 00 00 00 00 10 40", // 3 שלום -> 4
        "00 00 00 00 00 00 10 40  63 61 66 c3 a9 20x15     00 00 00 00 00 00 14 40", // 4 café -> 5
    }));
    // Postings form one chain per word, newest document first. Market starts at posting 1
    // (document 2, count 7), whose next is 2 (document 1, count 2). Posting 2 ends the chain with
    // a zero next and ff ff in IsLast.
    EXPECT_EQ(test::memberBytes(dta, Member::Dta), test::hexBytes({
        // word, count, document, next, IsLast
        "00 00 00 00 00 00 f0 3f  00 00 00 00 00 00 1c 40  00 00 00 00 00 00 00 40  00 00 00 00 00 00 00 40  00 00",
        "00 00 00 00 00 00 f0 3f  00 00 00 00 00 00 00 40  00 00 00 00 00 00 f0 3f  00x8  ff ff",
        "00 00 00 00 00 00 00 40  00 00 00 00 00 00 f0 3f  00 00 00 00 00 00 f0 3f  00x8  ff ff",
        "00 00 00 00 00 00 08 40  00 00 00 00 00 00 f0 3f  00 00 00 00 00 00 00 40  00x8  ff ff",
        "00 00 00 00 00 00 10 40  00 00 00 00 00 00 08 40  00 00 00 00 00 00 00 40  00x8  ff ff",
    }));
    // An info record holds number, source, date, a 20-byte field, category, then 2 and 7 zero
    // bytes, a 300-byte keyword field, a 300-byte count field, a 130-byte blank field and 500 zero
    // bytes of topics. Keywords and counts are "|"-terminated in the document's order. One
    // encoding covers the whole field, so in document 2 the Hebrew word is UTF-8 too.
    EXPECT_EQ(test::memberBytes(dta, Member::Dnf), test::hexBytes({
        // document 1: number, source 0, date 37987, "1", category 1, reserved
        "00 00 00 00 00 00 f0 3f  00x8  00 00 00 00 60 8c e2 40  31 20x14  00 00 00 00 00 00 f0 3f  00 00  00x7",
        "6d 61 72 6b 65 74 7c 72 65 70 6f 72 74 7c 20x286", // "market|report|"
        "32 7c 31 7c 20x296",                               // "2|1|"
        "20x130  00x500",                                   // no dates, topics never written
        // document 2: source 1, no date, no category; keywords as UTF-8 since "é" is not Windows-1255
        "00 00 00 00 00 00 00 40  00 00 00 00 00 00 f0 3f  00x8  31 20x14  00x8  00 00  00x7",
        "6d 61 72 6b 65 74 7c  d7 a9 d7 9c d7 95 d7 9d 7c  63 61 66 c3 a9 7c 20x278",
        "37 7c 31 7c 33 7c 20x294",
        "20x130  00x500",
    }));
    // A category record is its number and a 60-byte name field.
    EXPECT_EQ(test::memberBytes(dta, Member::Dtg), test::hexBytes({
        "00 00 00 00 00 00 f0 3f  4d 61 72 6b 65 74 20x54",
    }));
    // A source record is its number, a 60-byte name, then the same 20-byte field and zero tail as
    // an info record.
    EXPECT_EQ(test::memberBytes(dta, Member::Rcs), test::hexBytes({
        "00 00 00 00 00 00 f0 3f  52 65 75 74 65 72 73 20x53  31 20x14  00 00  00x7",
    }));
    // The tree member is plain text lines ending in CR LF, not fixed-size records.
    EXPECT_EQ(test::memberBytes(dta, Member::Ctg), test::hexBytes({"4d 61 72 6b 65 74 0d 0a"}));
}

TEST(RecordLayout, RecordsDecodeWhatTheyEncode)
{
    test::TempHome home;
    const QString dta = test::writeDatabase(home.path(), u"Tiny"_s, tinyDatabase());
    const QByteArray words = test::memberBytes(dta, Member::Wrd);
    WordRecord w;
    // The third word record starts at 2 * kLength.
    ASSERT_TRUE(w.decodeFrom(QByteArrayView(words).sliced(2 * WordRecord::kLength, WordRecord::kLength)));
    EXPECT_EQ(w.WordNumber, 3);
    // Decoding keeps the padding: the whole 20-byte field comes back, Windows-1255 bytes turned
    // back into Hebrew.
    EXPECT_EQ(w.Word, u"שלום"_s + QString(16, u' '));
    EXPECT_EQ(w.encode(), words.sliced(2 * WordRecord::kLength, WordRecord::kLength));

    // Every record file reads and writes back byte for byte, zero bytes and
    // UTF-8 fields included.
    const QByteArray info = test::memberBytes(dta, Member::Dnf);
    for (int n = 0; n < 2; ++n) {
        DocumentInfoRecord r;
        // Record 1 is single-byte text, record 2 UTF-8 with zero date and category bytes; both
        // must encode to the exact bytes they came from.
        const QByteArrayView bytes = QByteArrayView(info).sliced(n * DocumentInfoRecord::kLength,
                                                                 DocumentInfoRecord::kLength);
        ASSERT_TRUE(r.decodeFrom(bytes));
        EXPECT_EQ(r.encode(), bytes.toByteArray());
    }
    DocumentInfoRecord second;
    // The member holds exactly two records, so the slice from kLength is the second one whole.
    ASSERT_TRUE(second.decodeFrom(QByteArrayView(info).sliced(DocumentInfoRecord::kLength)));
    // Only the start is checked because blank padding follows the last "|".
    EXPECT_TRUE(second.Keywords.startsWith(u"market|שלום|café|"_s));
    // Zero bytes are kept as characters of code 0, not trimmed away.
    EXPECT_EQ(second.Topics, QString(500, QChar(0)));
}

TEST(RecordLayout, LongTextIsCutToTheField)
{
    WordRecord w{1, u"abcdefghijklmnopqrstuvwxy"_s, 1};
    const QByteArray bytes = w.encode();
    // The word field occupies bytes 8 to 27; a 25-letter word keeps its first 20 and fills the
    // field, leaving no room for padding.
    EXPECT_EQ(bytes.sliced(8, 20), "abcdefghijklmnopqrst"); // no blank after a cut word
    WordRecord five{1, u"short"_s, 1};
    EXPECT_EQ(five.encode().sliced(8, 20), "short" + QByteArray(15, ' '));

    // Cut UTF-8 never splits a character: "é" (2 bytes) would straddle byte 20.
    WordRecord accented{1, QString(19, u'a') + u"é"_s, 1};
    // Nineteen 'a' take bytes 0 to 18 of the field and "é" would need bytes 19 and 20, so it is
    // dropped whole and a blank fills byte 19.
    EXPECT_EQ(accented.encode().sliced(8, 20), QByteArray(19, 'a') + ' ');
}

TEST(RecordLayout, DefaultRecordIsTheZeroRecord)
{
    // A default record of every type encodes to all zero bytes.
    EXPECT_EQ(PathRecord{}.encode(), QByteArray(PathRecord::kLength, '\0'));
    EXPECT_EQ(WordRecord{}.encode(), QByteArray(WordRecord::kLength, '\0'));
    EXPECT_EQ(PostingRecord{}.encode(), QByteArray(PostingRecord::kLength, '\0'));
    EXPECT_EQ(DocumentInfoRecord{}.encode(), QByteArray(DocumentInfoRecord::kLength, '\0'));
    DocumentInfoRecord decoded;
    // Decoding all zero bytes gives back the default record, so zero text fields survive the round
    // trip.
    ASSERT_TRUE(decoded.decodeFrom(QByteArray(DocumentInfoRecord::kLength, '\0')));
    EXPECT_EQ(decoded, DocumentInfoRecord{});
}

TEST(RecordLayout, GettersNeverReadPastTheEnd)
{
    // Ten bytes: a double at 0 and a little-endian 16-bit value at 8.
    const QByteArray bytes = test::hexBytes({"00 00 00 00 00 00 f0 3f 01 02"});
    double d = -5;
    qint16 i = -5;
    QString t = u"kept"_s;
    EXPECT_TRUE(coding::getDouble(bytes, 0, &d));
    EXPECT_EQ(d, 1.0);
    EXPECT_TRUE(coding::getInt16(bytes, 8, &i));
    EXPECT_EQ(i, 0x0201);
    // A double at 3 needs bytes 3 to 10, one past the end; a 16-bit value at 9 needs byte 10.
    EXPECT_FALSE(coding::getDouble(bytes, 3, &d));
    EXPECT_FALSE(coding::getInt16(bytes, 9, &i));
    // Text at 5 with width 6 needs bytes 5 to 10; a negative offset fails too.
    EXPECT_FALSE(coding::getText(bytes, 5, 6, &t));
    EXPECT_FALSE(coding::getText(bytes, -1, 2, &t));
    // Failed reads leave their output as it was.
    EXPECT_EQ(t, u"kept"_s);
    PostingRecord p;
    // A posting record is four doubles and a 2-byte flag, 34 bytes.
    EXPECT_FALSE(p.decodeFrom(QByteArray(33, '\0'))); // one byte short of a record
}

// Every length around the eight-byte steps, with a last kept byte that is a
// blank's neighbour in value, a blank inside, a zero byte or a high byte.
TEST(RecordLayout, TrimmedTextDropsOnlyTheBlanksAtEitherEnd)
{
    // Each pair is a field core and what trimming must give back. Only 0x20 counts as a blank: the
    // zero byte and the high byte are kept, and the leading blank of " z" goes.
    const QList<std::pair<QByteArray, QByteArray>> cores = { { "a", "a" }, { "a b!", "a b!" },
        { QByteArray("x\0", 2), QByteArray("x\0", 2) }, { "\xE9", "\xE9" }, { " z", "z" } };
    for (const auto &[core, trimmed] : cores)
        for (int lead = 0; lead < 3; ++lead)
            for (int pad = 0; pad < 20; ++pad) {
                const QByteArray field = QByteArray(lead, ' ') + core + QByteArray(pad, ' ');
                // The "##" guards make a read beyond the field pick up '#' and fail the
                // comparison.
                const QByteArray record = "##" + field + "##";
                QString text;
                // getTrimmedText drops blanks at both ends, including the lead ones.
                ASSERT_TRUE(coding::getTrimmedText(record, 2, field.size(), &text));
                EXPECT_EQ(text, codec::decodeField(trimmed)) << lead << " " << pad;
                // withoutTrailingBlanks keeps the lead blanks and drops only the padding.
                EXPECT_EQ(coding::withoutTrailingBlanks(field), QByteArray(lead, ' ') + core) << lead << " " << pad;
            }
    // A field of nothing but blanks trims to empty.
    EXPECT_TRUE(coding::withoutTrailingBlanks(QByteArray(17, ' ')).isEmpty());
}

TEST(RecordLayout, RecordNumbersFromDoubles)
{
    // Rounding is half to even, negatives pass through, and NaN, infinities and values too large
    // for an integer give 0.
    EXPECT_EQ(coding::recordNumberOf(3), 3);
    EXPECT_EQ(coding::recordNumberOf(2.5), 2); // halves to even
    EXPECT_EQ(coding::recordNumberOf(3.5), 4);
    EXPECT_EQ(coding::recordNumberOf(-1), -1);
    EXPECT_EQ(coding::recordNumberOf(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(coding::recordNumberOf(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(coding::recordNumberOf(1e300), 0);
    EXPECT_EQ(coding::recordNumberOf(70000), 70000); // no 16-bit limit
}

TEST(RecordLayout, FieldFormIsWhatTheFieldHolds)
{
    // fieldForm gives what a field of the given byte width reads back as. Uncut text comes back
    // unchanged, blanks included.
    EXPECT_EQ(coding::fieldForm(u"report"_s, 20), u"report"_s);
    EXPECT_EQ(coding::fieldForm(u" report "_s, 20), u" report "_s); // uncut text keeps its blanks
    EXPECT_EQ(coding::fieldForm(u"abcdefghijklmnopqrstuvwxy"_s, 20), u"abcdefghijklmnopqrst"_s);
    // Cut at 20 bytes this ends in a blank, which is then dropped, so only 19 letters stay.
    EXPECT_EQ(coding::fieldForm(u"abcdefghijklmnopqrs tail"_s, 20), u"abcdefghijklmnopqrs"_s);
    // Hebrew fits Windows-1255: 20 letters; mixed with "é" it is UTF-8: 10 letters.
    const QString hebrew = QString(25, QChar(0x05D0));
    EXPECT_EQ(coding::fieldForm(hebrew, 20), QString(20, QChar(0x05D0)));
    // One non-Windows-1255 character turns the whole text into UTF-8, two bytes per Hebrew letter,
    // so 20 bytes hold 10.
    EXPECT_EQ(coding::fieldForm(hebrew + u"é"_s, 20), QString(10, QChar(0x05D0)));
}

TEST(RecordLayout, CategoryTreeLevels)
{
    // level counts the leading '<' marks, even with no closing marks as in "<<"; markedLine puts
    // that many '<' before the name and '>' after it.
    EXPECT_EQ(category_tree::level(u"<<<euro>>>"_s), 3);
    EXPECT_EQ(category_tree::level(u"Market"_s), 0);
    EXPECT_EQ(category_tree::level(u"<<"_s), 2);
    EXPECT_EQ(category_tree::level(u""_s), 0);
    EXPECT_EQ(category_tree::markedLine(u"euro"_s, 3), u"<<<euro>>>"_s);
    EXPECT_EQ(category_tree::markedLine(u"Market"_s, 0), u"Market"_s);
}
