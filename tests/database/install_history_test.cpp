// What a build killed in its install leaves is finished only over the members it was written for: a backup put back since is read as it is, and a new stamp a power cut took is put in place.
#include "bench_process.h"
#include "database/database_stamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>

#include <functional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace qiv;
using test::BenchRun;
using test::bench;

namespace {

// The members as a reader answers from them, byte for byte.
QMap<QString, QByteArray> memberBytes(const QString &folder)
{
    QMap<QString, QByteArray> bytes;
    const QDir dir(folder);
    for (const QString &name : dir.entryList({ u"N.*"_s }, QDir::Files)) {
        QFile file(dir.filePath(name));
        bytes.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
    }
    return bytes;
}

// What was set aside: the marker alone, or a folder of it and the files that waited with it.
QStringList setAside(const QString &folder)
{
    return QDir(folder).entryList({ u".N.install.set-aside-*"_s }, QDir::Dirs | QDir::Files | QDir::Hidden);
}

class InstallHistory : public test::BenchDatabaseTest {
protected:
    void SetUp() override
    {
        alpha = folder(u"alpha"_s, u"harbour"_s, 2);
        beta = folder(u"beta"_s, u"lantern"_s, 3);
        other = home.writeFile(u"new/other.txt"_s, u"harbour compass meridian "_s.repeated(5).toUtf8());
    }
    enum class Rebuild { Done, KilledBeforeItsMarker, KilledAfterItsMarker };
    // A rebuild of beta over the database of alpha, killed at a pass of a
    // step of its install.
    Rebuild rebuildKilled(const QString &dta, const QString &fault)
    {
        const BenchRun killed = bench({ u"build"_s, beta, dta }, fault);
        EXPECT_TRUE(killed.exitCode == 9 || killed.exitCode == 0) << killed.errors.toStdString();
        if (killed.exitCode == 0)
            return Rebuild::Done;
        return QFileInfo::exists(QFileInfo(dta).dir().filePath(u".N.install"_s)) ? Rebuild::KilledAfterItsMarker
                                                                                 : Rebuild::KilledBeforeItsMarker;
    }

    QString alpha;
    QString beta;
    QString other;
};

} // namespace

// A rebuild killed after its marker, then a backup put back over the folder
// the ways users do it: cp -a, rsync -a, tar, cp -r, and the visible files
// alone. The backup committed an add of its own. The members in place are
// neither the ones the install replaces nor its new ones, so it is not
// finished over them: its marker and the new members are set aside, the
// user told, and the backup is read byte for byte.
TEST_F(InstallHistory, ABackupPutBackOverAKilledInstallIsReadAsItIs)
{
    const QString dta = db(u"n"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString backup = home.path() + u"/backup"_s;
    const QString archive = home.path() + u"/backup.tar"_s;
    const std::pair<const char *, std::function<bool()>> restores[] = {
        { "cp -a backup/. N/", [&] { return test::ranWell(u"cp"_s, { u"-a"_s, backup + u"/."_s, folderPath + u'/' }); } },
        { "rsync -a backup/ N/", [&] { return test::ranWell(u"rsync"_s, { u"-a"_s, backup + u'/', folderPath + u'/' }); } },
        { "tar",
            [&] {
                return test::ranWell(u"tar"_s, { u"-cf"_s, archive, u"-C"_s, backup, u"."_s })
                    && test::ranWell(u"tar"_s, { u"-xf"_s, archive, u"-C"_s, folderPath });
            } },
        { "cp -r backup/. N/", [&] { return test::ranWell(u"cp"_s, { u"-r"_s, backup + u"/."_s, folderPath + u'/' }); } },
        { "the visible files",
            [&] {
                QStringList files;
                for (const QString &name : QDir(backup).entryList(QDir::Files))
                    files.append(backup + u'/' + name);
                return test::ranWell(u"cp"_s, files + QStringList { folderPath + u'/' });
            } },
    };
    int kills = 0;
    int round = 0;
    for (const char *step : { "rename", "sync", "delete" }) {
        for (int k = 1; k < 30; ++k) {
            const auto &[how, restore] = restores[round % std::size(restores)];
            const QString fault = u"exit:%1:%2"_s.arg(QLatin1StringView(step)).arg(k);
            SCOPED_TRACE((fault + u", then "_s + QLatin1StringView(how)).toStdString());
            ASSERT_TRUE(QDir(backup).removeRecursively());
            ASSERT_TRUE(QDir(folderPath).removeRecursively());
            ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
            ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, folderPath, backup }));
            ASSERT_EQ(bench({ u"add"_s, backup + u"/N.dta"_s, other }).exitCode, 0);
            // A backup is older than what a rebuild writes: rsync's check by
            // size and time never takes one for the other.
            QStringList files;
            for (const QString &name : QDir(backup).entryList(QDir::Files | QDir::Hidden))
                files.append(backup + u'/' + name);
            ASSERT_TRUE(test::ranWell(u"touch"_s, QStringList { u"-d"_s, u"1 hour ago"_s } + files));
            const Rebuild killed = rebuildKilled(dta, fault);
            if (killed == Rebuild::Done)
                break;
            if (killed == Rebuild::KilledBeforeItsMarker)
                continue;
            ++kills;
            ++round;
            ASSERT_TRUE(restore());
            const QMap<QString, QByteArray> wanted = memberBytes(backup);

            const BenchRun read = bench({ u"lookup"_s, dta, u"compass"_s });
            EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
            EXPECT_EQ(read.output.trimmed(), other + u";4|"_s);
            EXPECT_TRUE(memberBytes(folderPath) == wanted);
            EXPECT_FALSE(QFileInfo::exists(folderPath + u"/.N.install"_s));
            EXPECT_EQ(setAside(folderPath).size(), 1);
            EXPECT_TRUE(read.errors.contains(u"Build it again"_s)) << read.errors.toStdString();
            expectSound(dta);
        }
    }
    EXPECT_GT(kills, 10);
}

// A power cut on exFAT can take the new stamp while it is renamed over the
// old one (two writes on the device): neither is left. The install is
// finished all the same: the marker names the new stamp, written anew over
// the members it names.
TEST_F(InstallHistory, ANewStampAPowerCutTookIsPutInPlace)
{
    const QString dta = db(u"s"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    int kills = 0;
    for (int k = 1; k < 30; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        const Rebuild killed = rebuildKilled(dta, u"exit:rename:%1"_s.arg(k));
        if (killed == Rebuild::Done)
            break;
        if (killed == Rebuild::KilledBeforeItsMarker)
            continue;
        ++kills;
        QFile::remove(folderPath + u"/.N.stamp"_s);
        QFile::remove(folderPath + u"/.N.stamp.new"_s);
        EXPECT_EQ(lookup(dta, u"lantern"_s), beta + u"/beta3.txt;3|"_s);
        EXPECT_FALSE(QFileInfo::exists(folderPath + u"/.N.install"_s));
        EXPECT_TRUE(dbfiles::readStamp(dta).value().exists());
        expectSound(dta);
    }
    EXPECT_GT(kills, 3);
}
