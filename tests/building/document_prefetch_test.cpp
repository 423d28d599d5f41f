// The build's document prefetch: results as preparing each document in turn, within its byte budget.
#include "building/document_prefetch.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QFileInfo>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// Builds a document from whole copies of one line, so its size never passes bytes. Each line holds
// its number, two dates and a month name, so every document is distinct and yields keywords and
// dates to compare.
QByteArray documentOf(int number, qint64 bytes)
{
    const QByteArray line = "Report " + QByteArray::number(number)
        + " on harbour cranes, 12/05/1999 and August 3 2001; cranes lift containers.\n";
    QByteArray text;
    // Stops before a line that would pass bytes, so a 400,000-byte request gives the largest whole
    // number of lines that fits within it.
    while (text.size() + line.size() <= bytes)
        text += line;
    return text;
}

} // namespace

TEST(DocumentPrefetch, StaysWithinItsBudgetAndPreparesEachDocumentAsAlone)
{
    test::TempHome home;
    constexpr qint64 kBudget = 1000 * 1000;
    // Many documents that fit the budget two at a time, then one larger than
    // the whole budget, which is prepared alone.
    QStringList small;
    for (int i = 0; i < 10; ++i)
        small.append(home.writeFile(u"docs/d%1.txt"_s.arg(i), documentOf(i, 400 * 1000)));
    const QString large = home.writeFile(u"docs/large.txt"_s, documentOf(99, 1500 * 1000));
    const qint64 largeBytes = QFileInfo(large).size();
    const QString months = u"January February March April May June July August September October November December"_s;

    // The second run puts the document larger than the whole budget between two runs of small
    // ones, so the prefetch must take it alone and then go on with the rest.
    for (const QStringList &paths : { small, small + QStringList { large } + small }) {
        DocumentPrefetch prefetch(paths, {}, months, kBudget);
        for (qsizetype i = 0; i < paths.size(); ++i) {
            // Each result, taken in order, must match preparing that document by itself with the
            // same arguments.
            const PreparedDocument got = prefetch.take(i);
            const PreparedDocument alone = PrepareDocument(paths[i], {}, months);
            EXPECT_EQ(got.keywords, alone.keywords) << i;
            EXPECT_EQ(got.counts, alone.counts) << i;
            EXPECT_EQ(got.dates, alone.dates) << i;
            EXPECT_EQ(got.topics, alone.topics) << i;
            EXPECT_FALSE(got.keywords.isEmpty()) << i;
        }
        // With the large file present, the peak is exactly its size, since it is prepared alone
        // even though it passes the budget; without it, the peak never passes kBudget.
        if (paths.contains(large))
            EXPECT_EQ(prefetch.peakBytesInPreparation(), largeBytes);
        else
            EXPECT_LE(prefetch.peakBytesInPreparation(), kBudget);
    }
}
