#include "database/member_files.h"

#include "support/temp_home.h"

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

TEST(MemberFiles, CanonicalSpellingWhenMissing)
{
    test::TempHome home;
    const QString dta = home.path() + u"/Law/Law.dta"_s;
    EXPECT_EQ(dbfiles::memberPath(dta, Member::Wrd), home.path() + u"/Law/Law.wrd"_s);
    EXPECT_EQ(dbfiles::memberPath(dta, Member::Dnf), home.path() + u"/Law/Law.DNF"_s);
    EXPECT_EQ(dbfiles::memberPath(dta, Member::Ctg), home.path() + u"/Law/Law.CTG"_s);
    EXPECT_TRUE(dbfiles::existingMembers(dta).value().isEmpty());
}

TEST(MemberFiles, ExistingFilesAreMatchedWithoutRegardToCase)
{
    test::TempHome home;
    home.writeFile(u"Law/Law.DTA"_s, "");
    home.writeFile(u"Law/law.Wrd"_s, "");
    home.writeFile(u"Law/Law.dnf"_s, "");
    home.writeFile(u"Law/Law.pth"_s, "");
    home.writeFile(u"Law/Law.PTH"_s, ""); // an exact match wins
    const QString dta = home.path() + u"/Law/Law.dta"_s;
    EXPECT_EQ(dbfiles::memberPath(dta, Member::Dta), home.path() + u"/Law/Law.DTA"_s);
    EXPECT_EQ(dbfiles::memberPath(dta, Member::Wrd), home.path() + u"/Law/law.Wrd"_s);
    EXPECT_EQ(dbfiles::memberPath(dta, Member::Dnf), home.path() + u"/Law/Law.dnf"_s);
    EXPECT_EQ(dbfiles::memberPath(dta, Member::Pth), home.path() + u"/Law/Law.pth"_s);
    EXPECT_EQ(dbfiles::existingMembers(dta).value().size(), 4);
    // Folder names are compared exactly.
    EXPECT_EQ(dbfiles::memberPath(home.path() + u"/law/Law.dta"_s, Member::Wrd), home.path() + u"/law/Law.wrd"_s);
}
