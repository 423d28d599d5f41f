// The orders of the results list: every row moves whole, dates by value, sizes largest first.
#include "search/result_order.h"
#include "search_printers.h"
#include "platform/vb.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::search;
using namespace Qt::StringLiterals;

namespace {

// Rows store dates as OLE date numbers, so Date order compares doubles. Taking each day at
// midnight makes 31/12/2003 a smaller value than 2/1/2004.
double day(int y, int m, int d)
{
    return vb::ToOleDate(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

// OrderResults returns indices into rows, not rows. Mapping each index back to its path lets a
// whole expected order be compared as one list and shows which row landed where.
QStringList pathsIn(const QList<ResultRow> &rows, const QList<qsizetype> &order)
{
    QStringList paths;
    for (const qsizetype i : order)
        paths.append(rows[i].path);
    return paths;
}

} // namespace

TEST(ResultOrder, EachOrderOverTheSameRows)
{
    // Relevance order as the lookup gave it.
    const QList<ResultRow> rows = {
        { u"/b/zeta.txt"_s, 11, u"txt"_s, u"Times"_s, u"physics"_s, day(2003, 12, 31), {} },
        { u"/a/alpha.txt"_s, 12, u"txt"_s, u"herald"_s, u"Biology"_s, day(2004, 1, 2), {} },
        { u"http://x.org/m"_s, 13, u"htm"_s, u"Times"_s, u"art"_s, 0, {} },
        { u"/c/mid.jpg"_s, 14, u"jpg"_s, u"Globe"_s, u"Biology"_s, day(1999, 5, 5), {} },
    };
    // The web address has no entry, so sizeOf gives it 0. zeta.txt and mid.jpg share the size 10,
    // which checks that ties stay in hit-list order.
    const QHash<QString, qint64> sizes
        = { { u"/b/zeta.txt"_s, 10 }, { u"/a/alpha.txt"_s, 300 }, { u"/c/mid.jpg"_s, 10 } };
    // Passed to OrderResults in place of the real file sizes, so Size order depends only on this
    // table.
    const auto sizeOf = [&](const QString &path) { return sizes.value(path, 0); };
    // Each case pairs an order with the paths expected after it. In Name, mid.jpg follows
    // zeta.txt, so the expected list follows the whole path (/a, /b, /c, then http) and not the
    // file name. In Date, the web row's 0 comes first, then 1999, 2003 and 2004.
    const struct {
        ResultOrder order;
        QStringList paths;
    } cases[] = {
        { ResultOrder::Relevance, { u"/b/zeta.txt"_s, u"/a/alpha.txt"_s, u"http://x.org/m"_s, u"/c/mid.jpg"_s } },
        // Text without regard to case; equal texts keep the hit-list order.
        { ResultOrder::Category, { u"http://x.org/m"_s, u"/a/alpha.txt"_s, u"/c/mid.jpg"_s, u"/b/zeta.txt"_s } },
        { ResultOrder::Source, { u"/c/mid.jpg"_s, u"/a/alpha.txt"_s, u"/b/zeta.txt"_s, u"http://x.org/m"_s } },
        // Largest first; equal sizes keep their order; a web address counts 0.
        { ResultOrder::Size, { u"/a/alpha.txt"_s, u"/b/zeta.txt"_s, u"/c/mid.jpg"_s, u"http://x.org/m"_s } },
        // By the date value: 31/12/2003 before 2/1/2004, no date first.
        { ResultOrder::Date, { u"http://x.org/m"_s, u"/c/mid.jpg"_s, u"/b/zeta.txt"_s, u"/a/alpha.txt"_s } },
        { ResultOrder::Name, { u"/a/alpha.txt"_s, u"/b/zeta.txt"_s, u"/c/mid.jpg"_s, u"http://x.org/m"_s } },
    };
    for (const auto &c : cases) {
        const QList<qsizetype> order = OrderResults(rows, c.order, sizeOf);
        // Streaming the order's number labels a failing case, since all six run in one test.
        EXPECT_EQ(pathsIn(rows, order), c.paths) << int(c.order);
    }
}

TEST(ResultOrder, SizesOfRealFiles)
{
    test::TempHome home;
    const QString big = home.writeFile(u"docs/big.txt"_s, QByteArray(500, 'x'));
    const QString small = home.writeFile(u"docs/small.txt"_s, QByteArray(5, 'x'));
    // DocumentFileSize reads the file's length in bytes from disk.
    EXPECT_EQ(DocumentFileSize(big), 500);
    EXPECT_EQ(DocumentFileSize(small), 5);
    // A deleted file, a folder and a web address all measure 0, so none of them fails the
    // ordering.
    EXPECT_EQ(DocumentFileSize(home.path() + u"/docs/deleted.txt"_s), 0);
    EXPECT_EQ(DocumentFileSize(home.path() + u"/docs"_s), 0); // a folder
    EXPECT_EQ(DocumentFileSize(u"https://example.org/big.txt"_s), 0);
    const QList<ResultRow> rows = { { .path = home.path() + u"/docs/deleted.txt"_s }, { .path = small },
        { .path = u"http://a"_s }, { .path = big } };
    // With no size function, the real sizes decide: big (500) at index 3, then small (5) at 1.
    // Deleted (0) at 0 and the web address (0) at 2 tie, so they keep their original order.
    EXPECT_EQ(OrderResults(rows, ResultOrder::Size), (QList<qsizetype> { 3, 1, 0, 2 }));
}

TEST(ResultOrder, ColumnHeaders)
{
    // Columns 1 to 4 map to Name, Source, Category and Date. Relevance and Size have no column
    // here.
    EXPECT_EQ(OrderForColumn(1), ResultOrder::Name);
    EXPECT_EQ(OrderForColumn(2), ResultOrder::Source);
    EXPECT_EQ(OrderForColumn(3), ResultOrder::Category);
    EXPECT_EQ(OrderForColumn(4), ResultOrder::Date);
    // Column 0 and any column past 4 give no order at all.
    EXPECT_FALSE(OrderForColumn(0));
    EXPECT_FALSE(OrderForColumn(5));
}
