// What the results database is built from.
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
    // The file is created so that `kept` exists; missing.txt and the d folder never exist as
    // files.
    const QString kept = home.writeFile(u"d/kept.txt"_s, "text");
    // The last row gives only a path, so its documentNumber takes the default. It names the folder
    // that writeFile made for kept.txt.
    const QList<ResultRow> rows
        = { { .path = kept, .documentNumber = 4 }, { .path = home.path() + u"/d/missing.txt"_s, .documentNumber = 5 },
              { .path = u"http://example.org/"_s, .documentNumber = 9 }, { .path = home.path() + u"/d"_s } };
    // Only the existing file and the web address survive, in row order and with their document
    // numbers. The missing file and the folder are dropped.
    EXPECT_EQ(ResultsDatabaseEntries(rows), (QList<HandOverEntry> { { kept, 4 }, { u"http://example.org/"_s, 9 } }));
}
