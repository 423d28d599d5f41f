/*
 * Checks how a database's member files are found from the path of its .dta file. A missing member
 * gets its canonical spelling. A present file matches when its extension differs only in case, but
 * only if its base name is spelled exactly as the database's, and an exact spelling wins among
 * several matches. A folder that cannot be listed, at opening or at any entry, must give an
 * IoError naming the folder and the system's reason. In that case no files are created.
 */
#include "database/member_files.h"

#include "support/failing_step.h"
#include "support/temp_home.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

TEST(MemberFiles, CanonicalSpellingWhenMissing)
{
    test::TempHome home;
    const QString dta = home.path() + u"/Law/Law.dta"_s;
    // The canonical extension case differs by member: wrd is lower case, while DNF and CTG are
    // upper case.
    EXPECT_EQ(dbfiles::memberPath(dta, Member::Wrd), home.path() + u"/Law/Law.wrd"_s);
    EXPECT_EQ(dbfiles::memberPath(dta, Member::Dnf), home.path() + u"/Law/Law.DNF"_s);
    EXPECT_EQ(dbfiles::memberPath(dta, Member::Ctg), home.path() + u"/Law/Law.CTG"_s);
    // With no member present, the result is Ok with an empty list, not an error.
    EXPECT_TRUE(dbfiles::existingMembers(dta).value().isEmpty());
}

TEST(MemberFiles, ExistingFilesAreMatchedWithoutRegardToCaseInTheirExtension)
{
    test::TempHome home;
    home.writeFile(u"Law/Law.DTA"_s, "");
    home.writeFile(u"Law/Law.Wrd"_s, "");
    home.writeFile(u"Law/Law.dnf"_s, "");
    home.writeFile(u"Law/Law.pth"_s, "");
    home.writeFile(u"Law/Law.PTH"_s, ""); // an exact match wins
    const QString dta = home.path() + u"/Law/Law.dta"_s;
    EXPECT_EQ(dbfiles::memberPath(dta, Member::Dta), home.path() + u"/Law/Law.DTA"_s);
    EXPECT_EQ(dbfiles::memberPath(dta, Member::Wrd), home.path() + u"/Law/Law.Wrd"_s);
    EXPECT_EQ(dbfiles::memberPath(dta, Member::Dnf), home.path() + u"/Law/Law.dnf"_s);
    EXPECT_EQ(dbfiles::memberPath(dta, Member::Pth), home.path() + u"/Law/Law.pth"_s);
    // There are four members, not five: Law.PTH is not counted beside the exact-spelled Law.pth.
    EXPECT_EQ(dbfiles::existingMembers(dta).value().size(), 4);
    // Folder names are compared exactly.
    EXPECT_EQ(dbfiles::memberPath(home.path() + u"/law/Law.dta"_s, Member::Wrd), home.path() + u"/law/Law.wrd"_s);
}

// The base name is the database's own: a file spelled with another letter
// case before the extension belongs to another database, and is neither
// read nor replaced as this one's.
TEST(MemberFiles, AFileOfAnotherBaseNameIsAnotherDatabases)
{
    const struct {
        const char *file;
        Member member;
        // Whether the file name is that member of the database whose base name is "Law".
        bool of;
    } cases[] = {
        { "Law.dta", Member::Dta, true },
        { "Law.DtA", Member::Dta, true },
        { "Law.dnf", Member::Dnf, true },
        { "LAW.dta", Member::Dta, false },
        { "law.DNF", Member::Dnf, false },
        { "Law.dta", Member::Dnf, false },
        { "Law.dta.new", Member::Dta, false },
        { "Lawdta", Member::Dta, false },
        { "XLaw.dta", Member::Dta, false },
        { "Law..dta", Member::Dta, false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(dbfiles::isMemberName(QString::fromLatin1(c.file), u"Law", c.member), c.of) << c.file;

    test::TempHome home;
    // LAW.DTA and law.wrd have another base name, so findMembers must report Dta and Wrd as
    // absent. Only Law.PTH counts.
    home.writeFile(u"two/LAW.DTA"_s, "upper");
    home.writeFile(u"two/law.wrd"_s, "lower");
    home.writeFile(u"two/Law.PTH"_s, "own");
    const Result<dbfiles::FoundMembers> found = dbfiles::findMembers(home.path() + u"/two/Law.dta"_s);
    ASSERT_TRUE(found.isOk()) << found.status().message().toStdString();
    EXPECT_FALSE(found.value().has(Member::Dta));
    EXPECT_FALSE(found.value().has(Member::Wrd));
    EXPECT_EQ(found.value().of(Member::Pth), home.path() + u"/two/Law.PTH"_s);
    EXPECT_EQ(dbfiles::existingMembers(home.path() + u"/two/Law.dta"_s).value(),
        QStringList { home.path() + u"/two/Law.PTH"_s });
}

// A folder that cannot be listed, at its opening or at any entry, is an
// error with its reason: never a member taken for missing, to be created
// anew beside the one that is there.
TEST(MemberFiles, AFailedListingIsAnErrorWithItsReason)
{
    test::TempHome home;
    home.writeFile(u"Law/Law.DTA"_s, "");
    home.writeFile(u"Law/Law.dnf"_s, "");
    const QString dta = home.path() + u"/Law/Law.dta"_s;
    int steps = 0;
    {
        // A failing count of 0 lets the listing succeed while counting how often the list-next
        // step is reached. Each run below then fails at one of those counted steps.
        const test::FailingStep counting("list-next", 0);
        ASSERT_TRUE(dbfiles::findMembers(dta).isOk());
        steps = counting.seen();
    }
    ASSERT_GT(steps, 2);
    // The list step fails once at the folder's opening. The list-next step fails in turn at each
    // step counted above.
    for (const auto &[step, passes] : { std::pair { "list", 1 }, std::pair { "list-next", steps } })
        for (int n = 1; n <= passes; ++n) {
            SCOPED_TRACE(std::string(step) + " " + std::to_string(n));
            const test::FailingStep failing(step, n);
            const Result<dbfiles::FoundMembers> found = dbfiles::findMembers(dta);
            ASSERT_FALSE(found.isOk());
            EXPECT_EQ(found.status().code(), Status::Code::IoError);
            // The message must name the folder and carry the system's reason text.
            EXPECT_TRUE(found.status().message().contains(home.path() + u"/Law"_s));
            EXPECT_TRUE(found.status().message().contains(u"Input/output error"_s))
                << found.status().message().toStdString();
        }
    {
        const test::FailingStep failing("list", 1);
        // existingMembers and findMemberPath must also report the failed opening, rather than
        // return a result built as if no member were there.
        EXPECT_FALSE(dbfiles::existingMembers(dta).isOk());
    }
    {
        const test::FailingStep failing("list", 1);
        EXPECT_FALSE(dbfiles::findMemberPath(dta, Member::Dnf).isOk());
    }
    // After every failed listing, the folder still holds only its two files, so no member was
    // created beside them.
    EXPECT_EQ(
        QDir(home.path() + u"/Law"_s).entryList(QDir::Files, QDir::Name), (QStringList { u"Law.DTA"_s, u"Law.dnf"_s }));
}
