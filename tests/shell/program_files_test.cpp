// The word lists, the log, the installed defaults and the screen test.
#include "database/database_files.h"
#include "database/path_record.h"
#include "platform/codec.h"
#include "platform/vb.h"
#include "shell/installed_files.h"
#include "shell/program_log.h"
#include "shell/sample_database.h"
#include "shell/screen_check.h"
#include "shell/word_lists.h"
#include "support/temp_home.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace {

// Returns an empty array when the file cannot be opened, so a missing file reads the same as an
// empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WordLists, LoadedFormIsEachLinePrecededByABlank)
{
    test::TempHome home;
    home.writeFile(u"home/BLACKLIST.TXT"_s, "THE\r\nAND\r\n");
    EXPECT_EQ(wordlists::LoadWordList(u"BLACKLIST.TXT"_s), u" THE AND"_s);
    // CR LF, a lone LF and a lone CR each end a line. The blank line between "important" and the
    // Hebrew word adds a blank of its own, giving two blanks in a row.
    home.writeFile(u"home/AlertWords.TXT"_s, "important\n\n" + codec::encodeLine(u"חשוב"_s) + "\rlast");
    EXPECT_EQ(wordlists::LoadWordList(u"AlertWords.TXT"_s), u" important  חשוב last"_s);
    home.writeFile(u"home/empty.txt"_s, "");
    EXPECT_EQ(wordlists::LoadWordList(u"empty.txt"_s), QString());
    EXPECT_EQ(wordlists::LoadWordList(u"missing.txt"_s), QString());
    // Lines are taken as they stand: no trimming, no case change.
    home.writeFile(u"home/x.txt"_s, " Mixed Case \r\n");
    // Only the line break is removed: " Mixed Case \r\n" loads as a leading blank plus " Mixed
    // Case ", kept exactly as written.
    EXPECT_EQ(wordlists::LoadWordList(u"x.txt"_s), u"  Mixed Case "_s);
}

TEST(WordLists, DefaultsAreInstalledOnceAndNeverReplaceTheUsersOwn)
{
    test::TempHome home;
    // The call returns the names of the files it copied in, and the two word lists come first.
    const QStringList first = installed::installMissingProgramFiles();
    EXPECT_EQ(first.mid(0, 2), (QStringList { u"BLACKLIST.TXT"_s, u"AlertWords.TXT"_s }));
    // Our block list ends with an empty line, so that its last word is found too.
    const QString block = wordlists::LoadWordList(u"BLACKLIST.TXT"_s);
    EXPECT_TRUE(block.contains(u" THE "_s));
    EXPECT_TRUE(block.endsWith(u' '));
    EXPECT_TRUE(block.contains(u" של "_s));
    EXPECT_FALSE(wordlists::LoadWordList(u"AlertWords.TXT"_s).isEmpty());

    home.writeFile(u"home/BLACKLIST.TXT"_s, "MINE\r\n");
    QFile::remove(home.home() + u"/AlertWords.TXT"_s);
    // A second run copies only the deleted alert list and leaves the user's block list unchanged
    // byte for byte.
    EXPECT_EQ(installed::installMissingProgramFiles(), QStringList { u"AlertWords.TXT"_s });
    EXPECT_EQ(readAll(home.home() + u"/BLACKLIST.TXT"_s), QByteArray("MINE\r\n"));
}

TEST(InstalledFiles, TheSampleDatabaseComesWithItsDocuments)
{
    test::TempHome home;
    const QStringList copied = installed::installMissingProgramFiles();
    for (const QString &name : { u"Sample.dta"_s, u"Sample.wrd"_s, u"Sample.pth"_s, u"Sample.CTG"_s })
        EXPECT_TRUE(copied.contains(name)) << name.toStdString();
    // Every document the sample's paths name under the placeholder is there
    // too, so the fixed-up paths lead somewhere.
    const QString dta = home.home() + u"/Sample.dta"_s;
    // Rewrites the sample's stored paths to point under the home folder before they are read back.
    ASSERT_TRUE(sample::fixSamplePaths(dta, home.home()).isOk());
    RecordFile paths = dbfiles::recordFile(dta, dbfiles::Member::Pth);
    ASSERT_TRUE(paths.open(RecordFile::Access::ReadExisting).isOk());
    ASSERT_GT(paths.recordCount(), 0);
    // Records are numbered from 1 to recordCount(), and each path is trimmed before it is
    // compared.
    for (qint64 n = 1; n <= paths.recordCount(); ++n) {
        const QString path = vb::Trim(paths.tryRead<PathRecord>(n)->Path);
        EXPECT_TRUE(path.startsWith(home.home() + u'/')) << path.toStdString();
        EXPECT_TRUE(QFile::exists(path)) << path.toStdString();
    }
}

TEST(ProgramLog, LinesAreAppendedInTheirFormat)
{
    test::TempHome home;
    const double when = vb::ToOleDate(QDateTime(QDate(2005, 4, 7), QTime(10, 15, 31)));
    // The entry reads as month/day/year, a 12-hour time with AM or PM, seven dashes, then the
    // text.
    EXPECT_EQ(programlog::logLine(when, u"Application Ended."), u"4/7/2005 10:15:31 AM-------Application Ended."_s);

    ASSERT_TRUE(programlog::AppendLogLine(u"Application Ended."));
    ASSERT_TRUE(programlog::AppendLogLine(u"Create Operation Stopped."));
    // Each appended line ends in "\r\n", so splitting on '\n' leaves a "\r" on both lines and an
    // empty third part.
    const QList<QByteArray> lines = readAll(home.home() + u"/Qiv.LOG"_s).split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith("-------Application Ended.\r"));
    EXPECT_TRUE(lines[1].endsWith("-------Create Operation Stopped.\r"));
    EXPECT_TRUE(lines[2].isEmpty());
}

TEST(ScreenCheck, EitherDesignedSideIsEnough)
{
    struct Case {
        int width, height;
        bool accepted;
    };
    // The cases fit a rule of width at least 1024 or height at least 768. 640×1024 passes on
    // height alone, 1024×600 on width alone, and 1023×767 misses both by one.
    for (const Case c :
        { Case { 1024, 768, true }, Case { 1024, 600, true }, Case { 1280, 768, true }, Case { 1280, 1024, true },
            Case { 1920, 1080, true }, Case { 800, 600, false }, Case { 1023, 767, false }, Case { 640, 1024, true } })
        EXPECT_EQ(screen::screenSizeAccepted(c.width, c.height), c.accepted) << c.width << "x" << c.height;
}

} // namespace
