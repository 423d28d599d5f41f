// Members are read only where something vouches for them: a copy of a half add's visible files, a rename, a copy of different moments and a restore cut short are refused or read whole, never as a mix.
#include "add_history.h"

#include <algorithm>
#include <functional>

using namespace qiv;
using namespace qiv::test;

namespace {

class VouchedMembers : public AddHistory {
protected:
    void fresh(const QString &path) { ASSERT_TRUE(QDir(path).removeRecursively()); ASSERT_TRUE(QDir().mkpath(path)); }
    void copyAll(const QString &from, const QString &to)
    {
        ASSERT_TRUE(QDir(to).removeRecursively());
        ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, from, to }));
    }
    // Refused as the reader must refuse members nothing vouches for: with a
    // reason and the way on, and nothing written.
    void expectRefused(const QString &dta, const QString &why)
    {
        const QMap<QString, QByteArray> left = databaseBytes(dta);
        const BenchRun read = bench({ u"lookup"_s, dta, u"harbour"_s });
        EXPECT_EQ(read.exitCode, 1) << read.output.toStdString();
        EXPECT_TRUE(read.output.trimmed().isEmpty()) << read.output.toStdString();
        EXPECT_TRUE(read.errors.contains(why)) << read.errors.toStdString();
        EXPECT_TRUE(read.errors.contains(u"hidden files too"_s) && read.errors.contains(u"build the database again"_s))
            << read.errors.toStdString();
        EXPECT_FALSE(read.errors.contains(u".* file"_s)) << read.errors.toStdString();
        EXPECT_TRUE(databaseBytes(dta) == left);
        const BenchRun check = bench({ u"check"_s, dta });
        EXPECT_FALSE(check.output.contains(u": 0 errors"_s)) << check.output.toStdString();
    }
};

} // namespace

// An add is killed at one of its steps, then its visible files are copied
// elsewhere as a file manager or a backup tool that skips hidden files
// copies them, or renamed as a file manager renames them (N.* to M.*): the
// journal stays behind. The stamp that came along says an add was under way
// and was written beside the members before it: the members it describes
// are read as the database before the add, any others refused as a half add.
TEST_F(VouchedMembers, AVisibleCopyOrARenameOfAHalfAddIsReadAsBeforeTheAddOrRefused)
{
    const QString dta = db(u"n"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    int refused = 0;
    int readOld = 0;
    for (const QString &kill : { u"exit:commit:1"_s, u"exit:write:2"_s, u"exit:write:3"_s, u"exit:write:5"_s,
             u"exit:write:7"_s, u"exit:write:9"_s, u"exit:write:11"_s, u"exit:sync:4"_s }) {
        SCOPED_TRACE(kill.toStdString());
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        const QMap<QString, QByteArray> before = membersOf(dta);
        const BenchRun killed = bench({ u"add"_s, dta, added }, kill);
        if (killed.exitCode == 0)
            continue;
        ASSERT_EQ(killed.exitCode, 9) << killed.errors.toStdString();
        const bool untouched = membersOf(dta) == before;
        fresh(copy);
        ASSERT_TRUE(test::copyVisibleFiles(folderPath, copy));
        const QString renamed = folderPath + u"/M.dta"_s;
        for (const QString &name : QDir(folderPath).entryList({ u"N.*"_s }, QDir::Files))
            ASSERT_TRUE(QFile::rename(folderPath + u'/' + name, folderPath + u"/M"_s + name.mid(1)));
        for (const QString &where : { copy + u"/N.dta"_s, renamed }) {
            SCOPED_TRACE(where.toStdString());
            if (untouched) {
                EXPECT_EQ(lookup(where, u"harbour"_s), alphaHits());
                expectSound(where);
            } else {
                expectRefused(where, u"an add was under way"_s);
            }
        }
        (untouched ? readOld : refused) += 1;
        ASSERT_TRUE(QDir(folderPath).removeRecursively());
    }
    EXPECT_GT(refused, 3);
    EXPECT_GT(readOld, 0);
}

// A copy that took the posting file of one build and the rest of the next
// (a slow copier running across a rebuild), either stamp with it: the stamp
// describes some of the members and not others, which are files of another
// moment. Refused, never read.
TEST_F(VouchedMembers, ACopyTakenAcrossARebuildIsRefused)
{
    const QString dta = db(u"r"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString first = home.path() + u"/first"_s;
    const QString second = home.path() + u"/second"_s;
    const QString mixed = home.path() + u"/mixed"_s;
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    copyAll(folderPath, first);
    ASSERT_EQ(bench({ u"build"_s, folder(u"beta"_s, u"harbour"_s, 1), dta }).exitCode, 0);
    copyAll(folderPath, second);
    for (const bool firstStamp : { false, true }) {
        SCOPED_TRACE(firstStamp ? "the first build's stamp" : "the second build's stamp");
        copyAll(second, mixed);
        for (const QString &name : firstStamp ? QStringList { u"N.dta"_s, u"N.stamp"_s } : QStringList { u"N.dta"_s })
            ASSERT_TRUE(QFile::remove(mixed + u'/' + name) && QFile::copy(first + u'/' + name, mixed + u'/' + name));
        expectRefused(mixed + u"/N.dta"_s, u"different moments"_s);
    }
}

// A backup's visible files put back over the database, cut short after k of
// them in the order a listing by name, by name backwards or by size gives
// them: over the database itself, and over one where an add was killed
// (its journal stays). Each opening reads one whole database (the one in
// place, or the backup, sound), or refuses with a reason and a way on, the
// journal kept; never a mix.
TEST_F(VouchedMembers, ARestoreCutShortIsReadWholeOrRefusedNeverAMix)
{
    const QString dta = db(u"k"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString backup = home.path() + u"/backup"_s;
    const QString original = home.path() + u"/original"_s;
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    home.writeFile(u"k/N.CTG"_s, "Topic\r\n");
    copyAll(folderPath, backup);
    ASSERT_TRUE(QFile::remove(backup + u"/.N.lock"_s));
    ASSERT_EQ(bench({ u"add"_s, dta, other }).exitCode, 0);
    copyAll(folderPath, original);
    const QString backupHits = lookup(backup + u"/N.dta"_s, u"harbour"_s);
    const QString originalHits = lookup(original + u"/N.dta"_s, u"harbour"_s);
    ASSERT_NE(backupHits, originalHits);

    QStringList byName = QDir(backup).entryList(QDir::Files, QDir::Name);
    QStringList bySize = QDir(backup).entryList(QDir::Files, QDir::Size);
    QStringList backwards = byName;
    std::reverse(backwards.begin(), backwards.end());
    const std::pair<const char *, QStringList> orders[] = { { "by name", byName }, { "by name backwards", backwards },
        { "by size", bySize } };
    int refusals = 0;
    int reads = 0;
    for (const bool killedAdd : { false, true })
        for (const auto &[order, files] : orders)
            for (qsizetype k = 0; k <= files.size(); ++k) {
                SCOPED_TRACE(u"%1, %2 of the backup's files %3"_s
                                 .arg(killedAdd ? u"over a killed add"_s : u"over the database"_s)
                                 .arg(k)
                                 .arg(QLatin1StringView(order))
                                 .toStdString());
                copyAll(original, folderPath);
                if (killedAdd)
                    ASSERT_EQ(bench({ u"add"_s, dta, added }, u"exit:write:%1"_s.arg(3 + k % 9)).exitCode, 9);
                const bool journalled = QFileInfo::exists(folderPath + u"/.N.add"_s);
                const QByteArray journal = bytesOf(folderPath + u"/.N.add"_s);
                for (const QString &name : files.first(k)) {
                    QFile::remove(folderPath + u'/' + name);
                    ASSERT_TRUE(QFile::copy(backup + u'/' + name, folderPath + u'/' + name));
                }
                const BenchRun read = bench({ u"lookup"_s, dta, u"harbour"_s });
                if (read.exitCode == 0) {
                    ++reads;
                    const QString hits = read.output.trimmed();
                    EXPECT_TRUE(hits == backupHits || hits == originalHits) << hits.toStdString();
                    expectSound(dta);
                } else {
                    ++refusals;
                    EXPECT_EQ(read.exitCode, 1);
                    EXPECT_TRUE(read.errors.contains(u"build"_s)) << read.errors.toStdString();
                    if (journalled)
                        EXPECT_EQ(bytesOf(folderPath + u"/.N.add"_s), journal);
                }
            }
    EXPECT_GT(refusals, 6);
    EXPECT_GT(reads, 6);
}

// Members no stamp describes (their stamp deleted, of an earlier version, or
// another database's) are read where they hold together, and given a stamp
// by their owner's reader; where they do not (a posting file cut inside a
// record), they are refused with the check's first error, and nothing is
// written.
TEST_F(VouchedMembers, MembersNoStampDescribesAreReadOnlyWhereTheyHoldTogether)
{
    const QString dta = db(u"s"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString stamp = folderPath + u"/N.stamp"_s;
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    ASSERT_TRUE(QFile::remove(stamp));
    EXPECT_EQ(lookup(dta, u"harbour"_s), alphaHits());
    EXPECT_TRUE(bytesOf(stamp).startsWith("QIVSTMP5"));
    expectSound(dta);

    ASSERT_TRUE(QFile::remove(stamp));
    ASSERT_TRUE(QFile::resize(folderPath + u"/N.dta"_s, QFileInfo(folderPath + u"/N.dta"_s).size() - 5));
    expectRefused(dta, u"do not hold together"_s);
    EXPECT_FALSE(QFileInfo::exists(stamp));
}
