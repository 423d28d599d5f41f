// The maintenance dialogs' record work: classifications, categories and sources, review and editor records.
#include "database/database_info.h"
#include "maintenance/categories_sources.h"
#include "maintenance/classification.h"
#include "maintenance/filter_choice.h"
#include "maintenance/info_edit.h"
#include "support/record_printers.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::maintenance;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// Two documents, the first with every information field set (category 2, source 1, date 38000.5,
// classification "3", dates and topics) and the second with a path and one keyword. Categories and
// sources are empty unless the caller passes them.
QString smallDatabase(const test::TempHome &home, QStringList categories = {}, QStringList sources = {})
{
    test::TestDatabase db;
    db.documents = {
        { .path = u"/docs/a.txt"_s,
            .keywords = { { u"market"_s, 3 }, { u"report"_s, 1 } },
            .categoryId = 2,
            .sourceId = 1,
            .date = 38000.5,
            .classification = u"3"_s,
            .dates = u"1/1/2004|"_s,
            .topics = u"<Market>|prices|"_s },
        { .path = u"/docs/b.txt"_s, .keywords = { { u"market"_s, 1 } } },
    };
    db.categories = std::move(categories);
    db.sources = std::move(sources);
    return test::writeDatabase(home.path(), u"Small"_s, db);
}

// The database as a list of it is read now.
DatabaseIdentity listed(const QString &db)
{
    return DatabaseIdentity::forListing(db);
}

// Record n (counted from 1) of a fixed-length member. For example, Dnf with length 1286 and n 2
// gives bytes 1286 to 2571.
QByteArray recordBytes(const QString &db, Member member, qsizetype length, qint64 n)
{
    return test::memberBytes(db, member).mid((n - 1) * length, length);
}

} // namespace

TEST(Classification, WordsAndCodesOfBothSetsAndLanguages)
{
    struct Case {
        QString word;
        ClassificationSet set;
        QString code;
    };
    // The Document set's word for code 4 is Top Secret and the Source set's is Very Secret. Each
    // word maps only within its own set. Letter case and spaces must match exactly, and an empty
    // word gives an empty code.
    const Case cases[] = {
        { u"Unclassified"_s, ClassificationSet::Document, u"1"_s },
        { u"Top Secret"_s, ClassificationSet::Document, u"4"_s },
        { u"Very Secret"_s, ClassificationSet::Document, u""_s },
        { u"Very Secret"_s, ClassificationSet::Source, u"4"_s },
        { u"Top Secret"_s, ClassificationSet::Source, u""_s },
        { u"secret"_s, ClassificationSet::Document, u""_s }, // exact comparison
        { u" Secret"_s, ClassificationSet::Document, u""_s },
        { u""_s, ClassificationSet::Source, u""_s },
        // Every Hebrew list can be saved, the editor's and the viewer's word for 4 alike.
        { u"מסווג"_s, ClassificationSet::Document, u"2"_s },
        { u"סודי ביותר"_s, ClassificationSet::Document, u"4"_s },
        { u"סודי בהחלט"_s, ClassificationSet::Source, u"4"_s },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClassificationCode(c.word, c.set), c.code) << c.word.toStdString();
    // For each set and each language the list has four words, and the word at position i maps back
    // to code i + 1.
    for (auto set : { ClassificationSet::Document, ClassificationSet::Source })
        for (bool hebrew : { false, true }) {
            const QStringList words = ClassificationWords(set, hebrew);
            ASSERT_EQ(words.size(), 4);
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(ClassificationCode(words[i], set), QString::number(i + 1));
        }

    // The stored field is 15 characters wide and is read with its space padding. Passing true
    // gives the English word, while passing false, below, gives the Hebrew one.
    EXPECT_EQ(ClassificationWord(u"3"_s + QString(14, u' '), true), u"Secret"_s);
    EXPECT_EQ(ClassificationWord(u"4"_s, false), u"סודי בהחלט"_s);
    // NUL-filled fields, non-digits, digits outside 1 to 4 and a fractional value all read as 0.
    for (const QString &field : { QString(15, QChar(0)), u"x"_s, u"7"_s, u"0"_s, u"2.5"_s })
        EXPECT_EQ(StoredClassification(field), 0) << printable(field);
}

TEST(CategoriesSources, ListsLeaveOutBlankRecordsAndTrimNames)
{
    test::TempHome home;
    // The first name carries spaces on both sides, so trimming can be checked.
    const QString db = smallDatabase(home, { u"  Market "_s, u"Report"_s, u"Prices"_s }, { u"Reuters"_s });
    QByteArray dtg = test::memberBytes(db, Member::Dtg);
    // Category records are 68 bytes, so record 2 occupies bytes 68 to 135.
    dtg.replace(68, 68, QByteArray(68, '\0')); // record 2 blank
    test::setMemberBytes(db, Member::Dtg, dtg);

    // Ids are record numbers: the blank record 2 leaves a gap, and names come back trimmed.
    EXPECT_EQ(ListCategories(db).valueOr({}), (QList<IdName> { { 1, u"Market"_s }, { 3, u"Prices"_s } }));
    EXPECT_EQ(ListSources(db).valueOr({}), (QList<IdName> { { 1, u"Reuters"_s } }));
    // A database path that does not exist gives a NotFound status rather than an empty list.
    EXPECT_EQ(ListCategories(home.path() + u"/missing/x.dta"_s).status().code(), Status::Code::NotFound);
}

TEST(CategoriesSources, AddCategoryTakesTheNextRecordAndKeepsTheNameAsTyped)
{
    test::TempHome home;
    const QString empty = smallDatabase(home);
    // The non-empty fallback means isEmpty passes only when the call itself succeeded with no
    // entries.
    EXPECT_TRUE(ListCategories(empty).valueOr({ IdName {} }).isEmpty()); // no file yet: no category, and no error
    EXPECT_EQ(AddCategory(empty, listed(empty), u"  Travel"_s).value(),
        (IdName { 1, u"Travel"_s })); // the file did not exist
    // The name field starts after an 8-byte id and keeps the leading spaces, padded on the right
    // with spaces.
    EXPECT_EQ(recordBytes(empty, Member::Dtg, 68, 1).mid(8, 10), "  Travel  ");
    EXPECT_EQ(ListCategories(empty).valueOr({ IdName {} }).back(), (IdName { 1, u"Travel"_s }));

    const QString five = smallDatabase(home, { u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"e"_s });
    // Categories, unlike sources, accept a repeated name.
    EXPECT_EQ(AddCategory(five, listed(five), u"e"_s).value().id, 6); // a repeated name gets its own id
    EXPECT_EQ(ListCategories(five).valueOr({ IdName {} }).back(), (IdName { 6, u"e"_s }));
    // A trailing partial record is no record: the new one goes over it.
    test::setMemberBytes(five, Member::Dtg, test::memberBytes(five, Member::Dtg) + "xyz");
    // The three stray bytes do not count as a record, so the next id is 7, not 8.
    EXPECT_EQ(AddCategory(five, listed(five), u"f"_s).value().id, 7);
    // The partial tail was overwritten rather than kept after the new record.
    EXPECT_EQ(test::memberBytes(five, Member::Dtg).size(), 7 * 68);
}

TEST(CategoriesSources, AddSourceRefusesAStoredNameOnly)
{
    test::TempHome home;
    const QString db = smallDatabase(home, {}, { u"Reuters"_s, u"AP"_s, u"BBC"_s, u"CNN"_s });

    // The typed name is trimmed before it is compared with the stored names.
    auto added = AddSource(db, listed(db), u"  Reuters "_s, u"2"_s).value();
    EXPECT_EQ(added.outcome, AddedSource::Outcome::NameTaken);
    // Four 92-byte source records, the same as before the refused add.
    EXPECT_EQ(test::memberBytes(db, Member::Rcs).size(), 4 * 92);

    added = AddSource(db, listed(db), u"reuters"_s, u"4"_s).value(); // letter case counts
    EXPECT_EQ(added.outcome, AddedSource::Outcome::Added);
    EXPECT_EQ(added.id, 5);
    // Source records are 92 bytes: an 8-byte id, a 60-byte name, a 15-byte classification field
    // and 9 reserved bytes.
    const QByteArray record = recordBytes(db, Member::Rcs, 92, 5);
    EXPECT_EQ(record.mid(68, 15), "4" + QByteArray(14, ' '));
    EXPECT_EQ(record.mid(83), QByteArray(9, '\0')); // reserved fields

    const QString longName = QString(70, u'x');
    added = AddSource(db, listed(db), longName, u"1"_s).value();
    EXPECT_EQ(added.outcome, AddedSource::Outcome::Added);
    // Only the first 60 characters fit in the name field.
    EXPECT_EQ(added.name, QString(60, u'x')); // what the picker shows
    EXPECT_EQ(ListSources(db).valueOr({ IdName {} }).back(), (IdName { 6, QString(60, u'x') }));
    // The same long name now matches the stored 60 characters, so it is refused.
    EXPECT_EQ(AddSource(db, listed(db), longName, u"1"_s).value().outcome, AddedSource::Outcome::NameTaken);

    EXPECT_EQ(AddSource(db, listed(db), u""_s, u"1"_s).value().id, 7); // an empty name is stored blank
    EXPECT_EQ(ListSources(db).valueOr({ IdName {} }).back(), (IdName { 7, u""_s }));

    // A database with no sources gives the first added source id 1.
    const QString fresh = smallDatabase(home);
    EXPECT_EQ(AddSource(fresh, listed(fresh), u"First"_s, u"1"_s).value().id, 1);
}

TEST(InfoEdit, SaveRewritesItsFieldsAndKeepsEveryOtherByte)
{
    test::TempHome home;
    const QString db = smallDatabase(home);
    const QByteArray before = recordBytes(db, Member::Dnf, 1286, 1);
    const QByteArray second = recordBytes(db, Member::Dnf, 1286, 2);

    const ListedDocument first { listed(db), u"/docs/a.txt"_s };
    // The values are date, classification, category and source, the same as stored, and they
    // rewrite the record unchanged.
    ASSERT_TRUE(SaveDocumentInfo(db, first, 1, { 38000.5, u"3"_s, 2, 1 }).isOk()); // the same values
    EXPECT_EQ(recordBytes(db, Member::Dnf, 1286, 1), before);

    ASSERT_TRUE(SaveDocumentInfo(db, first, 1, { 40000, u"1"_s, 4, std::nullopt }).isOk());
    const QByteArray after = recordBytes(db, Member::Dnf, 1286, 1);
    // Everything the save writes lies in the first 56 bytes of the 1286-byte record.
    EXPECT_EQ(after.mid(56), before.mid(56)); // keywords, counts, dates, topics
    auto stored = DatabaseInfo::ReadDocumentInfo(db, 1).value();
    EXPECT_EQ(stored.SourceId, 1); // no source chosen: the stored one stays
    EXPECT_EQ(stored.CategoryId, 4);
    EXPECT_EQ(stored.DocumentDate, 40000);
    // The neighbouring record is not touched.
    EXPECT_EQ(recordBytes(db, Member::Dnf, 1286, 2), second);

    // Document number 0 is refused.
    EXPECT_FALSE(SaveDocumentInfo(db, first, 0, {}).isOk());
}

TEST(InfoEdit, ADocumentWithoutAnInformationRecordGetsOneAtItsNumber)
{
    test::TempHome home;
    test::TestDatabase four;
    for (const char *name : { "a", "b", "c", "d" })
        four.documents.append({ .path = u"/docs/"_s + QLatin1StringView(name) + u".txt"_s });
    const QString db = test::writeDatabase(home.path(), u"Four"_s, four);
    // The information file ends after document 2.
    test::setMemberBytes(db, Member::Dnf, test::memberBytes(db, Member::Dnf).left(2 * 1286));

    // The save writes source 3 for document 4, two records past the end of the file.
    ASSERT_TRUE(SaveDocumentInfo(db, { listed(db), u"/docs/d.txt"_s }, 4, { 1, u"2"_s, 1, 3 }).isOk());
    const auto stored = DatabaseInfo::ReadDocumentInfo(db, 4).value();
    EXPECT_EQ(stored.DocumentNumber, 4);
    EXPECT_EQ(stored.SourceId, 3);
    // The new record's other fields are zero, so the 300-character keyword field holds only NULs.
    EXPECT_EQ(stored.Keywords, QString(300, QChar(0)));
    // The gap at record 3 is filled with zero bytes.
    EXPECT_EQ(recordBytes(db, Member::Dnf, 1286, 3), QByteArray(1286, '\0'));
    EXPECT_EQ(test::memberBytes(db, Member::Dnf).size(), 4 * 1286);
}

TEST(FilterChoice, EntriesByIdAndTheValuesOkStores)
{
    const QList<IdName> withGap { { 1, u"a"_s }, { 3, u"c"_s }, { 4, u"d"_s } };
    // A filter value of -1, meaning any, is shown as entry 0.
    EXPECT_EQ(FilterEntryFor(withGap, -1), 0);
    EXPECT_EQ(FilterEntryFor(withGap, 3), 2); // by id, not by position
    EXPECT_EQ(FilterEntryFor(withGap, 9), 0); // no longer listed: any
    // Entry 0 stores -1.
    EXPECT_EQ(FilterValueOf(0), -1);
    EXPECT_EQ(FilterValueOf(3), 3);

    // A disabled filter gives a default range, whatever the dates are.
    EXPECT_EQ(FilterDateRange(false, { 2004, 1, 1 }, { 2004, 2, 1 }), DateRange {});
    // From and to are kept in the order given. From is the day count for 1 February 2004, and to
    // is that for 1 January 2004 plus the day's last second.
    const DateRange range = FilterDateRange(true, { 2004, 2, 1 }, { 2004, 1, 1 }); // not swapped
    EXPECT_EQ(range.from, 38018);
    // 86399 / 86400 is the last second of the day, so the end date covers the whole day.
    EXPECT_NEAR(range.to, 37987 + 86399.0 / 86400.0, 1e-9); // the whole last day
    // The fraction is dropped when the date is shown.
    EXPECT_EQ(FilterDateShown(range.to), QDate(2004, 1, 1));
    // Day 0 is 30 December 1899, the base of these day counts.
    EXPECT_EQ(FilterDateShown(0), QDate(1899, 12, 30));
}
