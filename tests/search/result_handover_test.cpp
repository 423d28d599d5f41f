// What the results database is built from, and the classification names.
#include "search/result_handover.h"
#include "search_printers.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace qiv::search;
using namespace Qt::StringLiterals;

TEST(ResultHandover, ExistingFilesAndWebAddressesWithTheirRowsNumbers)
{
    test::TempHome home;
    const QString kept = home.writeFile(u"d/kept.txt"_s, "text");
    const QList<ResultRow> rows
        = { { .path = kept, .documentNumber = 4 }, { .path = home.path() + u"/d/missing.txt"_s, .documentNumber = 5 },
              { .path = u"http://example.org/"_s, .documentNumber = 9 }, { .path = home.path() + u"/d"_s } };
    EXPECT_EQ(ResultsDatabaseEntries(rows), (QList<HandOverEntry> { { kept, 4 }, { u"http://example.org/"_s, 9 } }));
}

TEST(ResultHandover, ClassificationNames)
{
    EXPECT_EQ(ClassificationName(u"3              "_s, true), u"Secret"_s);
    EXPECT_EQ(ClassificationName(u"3"_s, false), u"סודי"_s);
    EXPECT_EQ(ClassificationName(u"4"_s, true), u"Top Secret"_s);
    EXPECT_EQ(ClassificationName(u"1"_s, false), u"לא מסווג"_s);
    EXPECT_FALSE(ClassificationName(u"5"_s, true));
    EXPECT_FALSE(ClassificationName(QString(15, QChar(0)), true));
}
