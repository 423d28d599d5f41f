// The rows of the all-documents list: order, skipped blank paths, the source, category and date columns.
#include "shell/all_documents.h"

#include "database/path_record.h"
#include "database/record_file.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// This is the text given to the lister; the rows show it for source id 0 or out of range and for a
// blank category name.
const QString kNone = u"None"_s;

// Flattens each row into number|path|kind|source|category|date, so a whole listing compares as one
// string list.
QStringList shown(const QList<alldocs::DocumentRow> &rows)
{
    QStringList out;
    for (const auto &r : rows)
        out.append(u"%1|%2|%3|%4|%5|%6"_s.arg(r.number).arg(r.path, r.kind, r.source, r.category, r.date));
    return out;
}

// Drains the lister by calling next with the given batch size until atEnd reports true.
QList<alldocs::DocumentRow> everyRow(alldocs::DocumentLister &lister, int batch)
{
    QList<alldocs::DocumentRow> rows;
    while (!lister.atEnd())
        rows += lister.next(batch);
    return rows;
}

TEST(AllDocuments, RowsInDocumentOrderWithTheirColumns)
{
    test::TempHome home;
    test::TestDatabase db;
    // Dates are day counts: 36526 shows as 1/1/2000, its half day adds 12:00:00 PM, and 0 shows
    // only 12:00:00 AM. Category 40000 shows as 0, while source 40000 shows as None.
    db.documents = {
        { .path = u"/docs/report.txt"_s, .categoryId = 1, .sourceId = 2, .date = 36526 },
        { .path = u"/docs/none.htm"_s },
        { .path = u"   "_s },
        { .path = u"http://example.com/page"_s, .categoryId = 2, .sourceId = 40000, .date = 36526.5 },
        { .path = u"/docs/Photo.JPEG"_s, .categoryId = 40000, .sourceId = 3 },
        { .path = u"/docs/last.doc"_s, .categoryId = 3, .sourceId = 1 },
    };
    // Ids count from 1: source 2 is " Daily News ", shown trimmed, and category 3 is " Prices ",
    // shown as Prices; an empty source name stays empty.
    db.categories = { u"Market"_s, u"  "_s, u" Prices "_s };
    db.sources = { u"Reuters"_s, u" Daily News "_s, u""_s };
    const QString dta = test::writeDatabase(home.path(), u"Docs"_s, db);

    alldocs::DocumentLister lister(dta, kNone);
    // Six records are written, the blank one included, so the first free record is 7.
    EXPECT_EQ(lister.firstFreeRecord(), 7);
    // A blank path is passed over; the documents after it are listed all the same.
    EXPECT_EQ(shown(everyRow(lister, 2)),
        (QStringList {
            u"1|/docs/report.txt|txt|Daily News|Market|1/1/2000"_s,
            u"2|/docs/none.htm|htm|None|0|12:00:00 AM"_s,
            u"4|http://example.com/page|htm|None|None|1/1/2000 12:00:00 PM"_s,
            u"5|/docs/Photo.JPEG|jpg||0|12:00:00 AM"_s,
            u"6|/docs/last.doc|doc|Reuters|Prices|12:00:00 AM"_s,
        }));
    // After the last batch, the next record is the one past the last document.
    EXPECT_EQ(lister.nextRecord(), 7);
}

TEST(AllDocuments, UnreadableInformationLeavesTheSourceEmpty)
{
    test::TempHome home;
    test::TestDatabase db;
    db.documents = { { .path = u"/a.txt"_s }, { .path = u"/b.txt"_s } };
    // Without the information file, every record reads with zero ids.
    db.writeInfo = false;
    const QString dta = test::writeDatabase(home.path(), u"NoInfo"_s, db);

    // A missing information file reads as empty records.
    alldocs::DocumentLister missing(dta, kNone);
    EXPECT_EQ(shown(everyRow(missing, 10)),
        (QStringList { u"1|/a.txt|txt|None|0|12:00:00 AM"_s, u"2|/b.txt|txt|None|0|12:00:00 AM"_s }));

    // One that cannot be opened at all.
    const QString dnf = dbfiles::memberPath(dta, Member::Dnf);
    // A directory in place of the information file cannot be opened; then the source column is
    // empty and the category reads None.
    QFile::remove(dnf);
    QDir().mkpath(dnf);
    alldocs::DocumentLister unreadable(dta, kNone);
    EXPECT_EQ(shown(unreadable.next(1)), (QStringList { u"1|/a.txt|txt||None|12:00:00 AM"_s }));
}

TEST(AllDocuments, AMissingPathFileReadsAsEmptyAndIsNotCreated)
{
    test::TempHome home;
    // Only the folder exists; neither the .dta nor its member files are there.
    QDir().mkpath(home.path() + u"/Empty"_s);
    const QString dta = home.path() + u"/Empty/Empty.dta"_s;
    alldocs::DocumentLister lister(dta, kNone);
    EXPECT_EQ(lister.firstFreeRecord(), 1);
    EXPECT_TRUE(lister.atEnd());
    EXPECT_TRUE(lister.next(10).isEmpty());
    // Listing must not create the path file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(dbfiles::memberPath(dta, Member::Pth)));
}

} // namespace
