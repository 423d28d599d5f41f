// Boolean search and word families over thousands of scattered documents: hits and their order.
#include "database/boolean_search.h"
#include "database/path_format.h"
#include "database/word_family.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qiv;
using namespace Qt::StringLiterals;

// Lets googletest print a compared QString as quoted text in a failure message, so a wrong hit
// list shows its paths rather than raw bytes.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

constexpr int kDocuments = 5000; // more than one batch of a chain walk
// SetUp cuts the path member to this many records, so documents 4991 to 5000 have no path and
// chain() leaves them out of every expected list.
constexpr int kWithPath = 4990; // the last documents lost their path records

// tax in every document, fee in every fourth, rent in every fifth (word
// numbers 1, 2, 3); counts scattered so that no chain follows record order.
double countOf(const QString &word, int i)
{
    // For one word, no two documents share a count, because i stays below 5003 and no factor is a
    // multiple of 5003. The falling-count order is therefore fully fixed. For example, tax gives
    // document 1 the count 7919 % 5003 = 2916 and document 2 the count 15838 % 5003 = 829.
    const int factor = word == u"tax" ? 7919 : word == u"fee" ? 104729 : 31;
    return double((qint64(i) * factor) % 5003);
}

bool holds(const QString &word, int i)
{
    // Rent falls on multiples of 5 and fee on multiples of 4, so documents 20, 40 and so on hold
    // all three words.
    return word == u"tax" || (word == u"fee" && i % 4 == 0) || (word == u"rent" && i % 5 == 0);
}

class ManyDocuments : public ::testing::Test {
protected:
    void SetUp() override
    {
        test::TestDatabase spec;
        for (int i = 1; i <= kDocuments; ++i) {
            // The category is i % 3, so the test's category 2 keeps documents 2, 5, 8 and so on.
            test::TestDocument document { .path = u"/docs/"_s + QString::number(i), .categoryId = double(i % 3) };
            for (const QString &word : { u"tax"_s, u"fee"_s, u"rent"_s })
                if (holds(word, i))
                    document.keywords.append({ word, countOf(word, i) });
            spec.documents.append(document);
        }
        db = test::writeDatabase(home.path(), u"Many"_s, spec);
        // Keeps only the first kWithPath records of kLength bytes each.
        test::setMemberBytes(db, dbfiles::Member::Pth,
            test::memberBytes(db, dbfiles::Member::Pth).first(kWithPath * path_format::kLength));
    }

    // The documents of a word's chain that a lookup in category gives, by falling count.
    static QList<int> chain(const QString &word, int category)
    {
        QList<int> documents;
        // A negative category means no category filter. Only documents that still have a path
        // record can be hits.
        for (int i = 1; i <= kWithPath; ++i)
            if (holds(word, i) && (category < 0 || i % 3 == category))
                documents.append(i);
        // Counts within a word are distinct, so the stable sort never has ties to break.
        std::stable_sort(
            documents.begin(), documents.end(), [&](int a, int b) { return countOf(word, a) > countOf(word, b); });
        return documents;
    }

    static QString listOf(const QList<int> &documents)
    {
        QString out;
        // Each hit is written as its path, a semicolon and its document number, ended by '|'. This
        // is the string form the lookups return.
        for (int i : documents)
            out += u"/docs/"_s + QString::number(i) + u';' + QString::number(i) + u'|';
        return out;
    }

    test::TempHome home;
    QString db;
};

TEST_F(ManyDocuments, BooleanPairsKeepTheirHitsAndOrder)
{
    const auto search = [&](const QString &query, int category, double maxCount) {
        return mdlStrings::BooleanSearch(db, query, category, -1, 0, 0, QString(), maxCount);
    };
    for (int category : { -1, 2 }) {
        const QList<int> tax = chain(u"tax"_s, category);
        const QList<int> fee = chain(u"fee"_s, category);
        const QList<int> rent = chain(u"rent"_s, category);
        QList<int> rentOrFee = rent;
        QList<int> rentOrFeeAtMost = rent;
        QList<int> taxAndRent;
        QList<int> taxNotFee;
        // Expects "or" to list rent's whole chain and then the fee documents that rent lacks, in
        // fee's order. With a maximum of 100, only the first 100 of those fee documents are
        // expected.
        for (int i : fee)
            if (!rentOrFee.contains(i)) {
                rentOrFee.append(i);
                if (rentOrFeeAtMost.size() < rent.size() + 100)
                    rentOrFeeAtMost.append(i);
            }
        // Every document holds tax, so "tax and rent" is expected to be rent's chain in rent's
        // order.
        for (int i : rent)
            taxAndRent.append(i);
        // Keeps tax's order and drops each document that fee holds.
        for (int i : tax)
            if (!fee.contains(i))
                taxNotFee.append(i);
        EXPECT_EQ(search(u"rent or fee"_s, category, -1), listOf(rentOrFee)) << category;
        EXPECT_EQ(search(u"rent or fee"_s, category, 100), listOf(rentOrFeeAtMost)) << category;
        EXPECT_EQ(search(u"tax and rent"_s, category, -1), listOf(taxAndRent)) << category;
        EXPECT_EQ(search(u"tax not fee"_s, category, -1), listOf(taxNotFee)) << category;
    }
}

TEST_F(ManyDocuments, WordFamilyDocumentsKeepTheirOrder)
{
    for (int category : { -1, 2 }) {
        const QList<int> rent = chain(u"rent"_s, category);
        QList<int> rentThenFee = rent;
        // Expects rent's chain, then fee's new documents. Tax adds nothing: its entry in the
        // second list is 0.
        for (int i : chain(u"fee"_s, category))
            if (!rentThenFee.contains(i))
                rentThenFee.append(i);
        EXPECT_EQ(mdlStrings::ListDocumentsForWords(db, u"3|2|1|"_s, u"1|1|0|"_s, category, -1, 0, 0, -1),
            listOf(rentThenFee))
            << category;
        // The maximum ends the walk of the member that reaches it.
        QList<int> atMost = rent.first(3);
        for (int i : chain(u"fee"_s, category))
            if (!atMost.contains(i))
                atMost.append(i);
        EXPECT_EQ(mdlStrings::ListDocumentsForWords(db, u"3|2|"_s, u"1|1|"_s, category, -1, 0, 0, 3), listOf(atMost))
            << category;
        // That walk left documents of its member out, and says so.
        bool cut = false;
        (void)documentsForWords(db, { 3, 2 }, { u"1"_s, u"1"_s }, { double(category), -1, 0, 0 }, 3, nullptr, &cut);
        EXPECT_TRUE(cut) << category;
        (void)documentsForWords(db, { 3, 2 }, { u"1"_s, u"1"_s }, { double(category), -1, 0, 0 }, -1, nullptr, &cut);
        EXPECT_FALSE(cut) << category;
    }
}

} // namespace
