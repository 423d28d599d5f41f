// The chain walk: sound chains end at the last flag, damaged ones end anyway.
#include "database/posting_chain.h"
#include "support/record_printers.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// Checks that a PostingChain walk over a .dta file stops in each listed case and reports why. It
// stops at a record whose last flag is -1, at a record it already visited, at a next number
// outside the file, or at once on an empty file. Each case is a list of links that walk turns into
// real records, so record n carries n as its document number, and the numbers walked can be
// checked against the records actually read.
struct Link {
    double next;
    qint16 isLast;
};

// A .dta file whose record n links to links[n-1].next.
QList<qint64> walk(const QList<Link> &links, double first, ChainEnd *end)
{
    test::TempHome home;
    QByteArray bytes;
    // The third field, the document number, is i + 1, so the check in the loop below proves each
    // step read the record it named.
    for (qsizetype i = 0; i < links.size(); ++i)
        bytes += PostingRecord{1, 1, double(i + 1), links[i].next, links[i].isLast}.encode();
    RecordFile dta(home.writeFile(u"c.dta"_s, bytes), PostingRecord::kLength);
    EXPECT_TRUE(dta.open().isOk());
    QList<qint64> visited;
    PostingChain chain(dta, first);
    while (chain.next()) {
        EXPECT_EQ(chain.posting().DocumentNumber, double(chain.recordNumber()));
        visited.append(chain.recordNumber());
    }
    EXPECT_FALSE(chain.next()); // stays ended
    *end = chain.end();
    return visited;
}

} // namespace

TEST(PostingChain, WalksEveryShapeToAnEnd)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Relinked case, traced: first 3 has next 1, record 1 has next 4, record 4 has next 2, and
    // record 2's flag -1 ends the walk, so its next of 0 is never followed. The
    // climb-then-step-down cycle from 2 goes 4, 1, 3 and back to 4.
    const struct {
        const char *name;
        QList<Link> links;
        double first;
        QList<qint64> visited;
        ChainEnd end;
    } cases[] = {
        {"one run", {{2, 0}, {3, 0}, {99, -1}}, 1, {1, 2, 3}, ChainEnd::LastFlag},
        {"relinked by an add", {{4, 0}, {0, -1}, {1, 0}, {2, 0}}, 3, {3, 1, 4, 2}, ChainEnd::LastFlag},
        {"single posting", {{0, -1}}, 1, {1}, ChainEnd::LastFlag},
        {"cycle", {{2, 0}, {3, 0}, {1, 0}}, 1, {1, 2, 3}, ChainEnd::Revisit},
        {"self loop", {{1, 0}}, 1, {1}, ChainEnd::Revisit},
        {"cycle back to a record climbed before a step down", {{3, 0}, {4, 0}, {4, 0}, {1, 0}}, 2, {2, 4, 1, 3},
            ChainEnd::Revisit},
        {"next of 0", {{2, 0}, {0, 0}}, 1, {1, 2}, ChainEnd::OutOfRange},
        {"next past the end", {{7, 0}}, 1, {1}, ChainEnd::OutOfRange},
        {"negative next", {{-3, 0}}, 1, {1}, ChainEnd::OutOfRange},
        {"next not a number", {{nan, 0}}, 1, {1}, ChainEnd::OutOfRange},
        {"first posting 0", {{0, -1}}, 0, {}, ChainEnd::OutOfRange},
        {"first past the end", {{0, -1}}, 2, {}, ChainEnd::OutOfRange},
        {"flag other than -1 is no end", {{2, 1}, {0, -1}}, 1, {1, 2}, ChainEnd::LastFlag},
        {"fractional next rounds half to even", {{2.5, 0}, {0, -1}}, 1, {1, 2}, ChainEnd::LastFlag},
    };
    for (const auto &c : cases) {
        // Running is only a start value; walk always overwrites it with the chain's end.
        ChainEnd end = ChainEnd::Running;
        EXPECT_EQ(walk(c.links, c.first, &end), c.visited) << c.name;
        EXPECT_EQ(end, c.end) << c.name << ": " << chainEndName(end).toStdString();
    }
}

TEST(PostingChain, EmptyFileGivesAnEmptyWalk)
{
    ChainEnd end = ChainEnd::Running;
    // First 1 is already past a file of no records, so nothing is visited.
    EXPECT_TRUE(walk({}, 1, &end).isEmpty());
    EXPECT_EQ(end, ChainEnd::OutOfRange);
}
