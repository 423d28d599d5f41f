// What a build killed in its install leaves is finished only over the members it was written for: a backup put back since is read as it is, and a new stamp a power cut took is put in place.
#include "bench_process.h"
#include "database/database_stamp.h"
#include "database/install_marker.h"
#include "database/member_print.h"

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

    // A rebuild of beta over the database of source, killed at the first
    // step of its install after its marker, before it moved anything, or
    // once it moved as many members as given. A kill before the marker
    // leaves the database as it was.
    void rebuildKilledAfterItsMarker(const QString &dta, const QString &source, int moved = 0)
    {
        for (int k = 1;; ++k) {
            ASSERT_LT(k, 30);
            const Rebuild killed = rebuildKilled(dta, u"exit:rename:%1"_s.arg(k));
            if (killed == Rebuild::KilledAfterItsMarker && moved == 0)
                return;
            if (killed == Rebuild::KilledAfterItsMarker || killed == Rebuild::Done)
                ASSERT_EQ(bench({ u"build"_s, source, dta }).exitCode, 0);
            if (killed == Rebuild::KilledAfterItsMarker) {
                ASSERT_EQ(rebuildKilled(dta, u"exit:rename:%1"_s.arg(k + moved)), Rebuild::KilledAfterItsMarker);
                return;
            }
        }
    }
    // A copy put back over a killed install is read as it is: its members
    // byte for byte, the marker set aside, the user told.
    static void expectReadAsItIs(const QString &dta, const QString &word, const QString &hit,
        const QMap<QString, QByteArray> &wanted)
    {
        const QString folderPath = QFileInfo(dta).absolutePath();
        const BenchRun read = bench({ u"lookup"_s, dta, word });
        EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
        EXPECT_EQ(read.output.trimmed(), hit);
        EXPECT_TRUE(memberBytes(folderPath) == wanted);
        EXPECT_FALSE(QFileInfo::exists(folderPath + u"/.N.install"_s));
        EXPECT_EQ(setAside(folderPath).size(), 1);
        EXPECT_TRUE(read.errors.contains(u"Build it again"_s)) << read.errors.toStdString();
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
            expectReadAsItIs(dta, u"compass"_s, other + u";4|"_s, memberBytes(backup));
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
        QFile::remove(folderPath + u"/N.stamp"_s);
        QFile::remove(folderPath + u"/.N.stamp.new"_s);
        EXPECT_EQ(lookup(dta, u"lantern"_s), beta + u"/beta3.txt;3|"_s);
        EXPECT_FALSE(QFileInfo::exists(folderPath + u"/.N.install"_s));
        EXPECT_TRUE(dbfiles::readStamp(dta).value().exists());
        expectSound(dta);
    }
    EXPECT_GT(kills, 3);
}

namespace {

QString memberFile(const QString &folder, const char *extension)
{
    return folder + u"/N."_s + QLatin1StringView(extension);
}

QString waitingFile(const QString &folder, const char *extension)
{
    return folder + u"/.N."_s + QLatin1StringView(extension) + u".new"_s;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of the database's folder, hidden ones too, and its bytes: what
// a refusal leaves as it was.
QMap<QString, QByteArray> everyFile(const QString &folder)
{
    QMap<QString, QByteArray> bytes;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden))
        bytes.insert(name, fileBytes(dir.filePath(name)));
    return bytes;
}

} // namespace

// On exFAT a rename over a file is two device writes, and a power cut
// between them leaves neither name: a member the install was moving is
// then neither in its place nor waiting beside it. With the others the old
// or the new ones that is damage, never another copy: the reader refuses
// with a reason that names the member and how to mend it, moves nothing and
// keeps the marker; a build mends it.
TEST_F(InstallHistory, AMemberAnInstallLostIsRefusedWithTheMarkerKept)
{
    const QString dta = db(u"l"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    int kills = 0;
    for (int k = 1; k < 30; ++k) {
        bool done = false;
        for (const char *lost : { "dta", "DNF" }) {
            SCOPED_TRACE((u"exit:rename:%1, the .%2 file lost"_s.arg(k).arg(QLatin1StringView(lost))).toStdString());
            ASSERT_TRUE(QDir(folderPath).removeRecursively());
            ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
            const Rebuild killed = rebuildKilled(dta, u"exit:rename:%1"_s.arg(k));
            done = killed == Rebuild::Done;
            if (killed != Rebuild::KilledAfterItsMarker)
                break;
            ++kills;
            QFile::remove(memberFile(folderPath, lost));
            QFile::remove(waitingFile(folderPath, lost));
            const QByteArray marker = [&] {
                QFile file(folderPath + u"/.N.install"_s);
                return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
            }();
            const QMap<QString, QByteArray> left = memberBytes(folderPath);
            const BenchRun read = bench({ u"lookup"_s, dta, u"harbour"_s });
            EXPECT_EQ(read.exitCode, 1) << read.output.toStdString();
            EXPECT_TRUE(read.errors.contains(u".%1 file is missing"_s.arg(QLatin1StringView(lost)))
                && read.errors.contains(u"Build the database again"_s))
                << read.errors.toStdString();
            EXPECT_TRUE(memberBytes(folderPath) == left);
            QFile kept(folderPath + u"/.N.install"_s);
            EXPECT_TRUE(kept.open(QIODevice::ReadOnly) && kept.readAll() == marker);
            EXPECT_TRUE(setAside(folderPath).isEmpty());
            ASSERT_EQ(bench({ u"build"_s, beta, dta }).exitCode, 0);
            EXPECT_EQ(lookup(dta, u"lantern"_s), beta + u"/beta3.txt;3|"_s);
            expectSound(dta);
        }
        if (done)
            break;
    }
    EXPECT_GT(kills, 4);
}

// A rename cut short by a power cut can keep both names, and a disk check
// then empties the waiting one, while the member in place is the new one,
// whole. The install goes on: the emptied file is deleted, never moved over
// the new member.
TEST_F(InstallHistory, AWaitingFileADiskCheckEmptiedAfterItsMoveIsLetGo)
{
    const QString dta = db(u"w"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    rebuildKilledAfterItsMarker(dta, alpha);
    // The first move of the install, cut as a power cut and a disk check leave it.
    ASSERT_TRUE(QFile::remove(memberFile(folderPath, "dta")));
    ASSERT_TRUE(QFile::copy(waitingFile(folderPath, "dta"), memberFile(folderPath, "dta")));
    ASSERT_TRUE(QFile::resize(waitingFile(folderPath, "dta"), 0));

    EXPECT_EQ(lookup(dta, u"lantern"_s), beta + u"/beta3.txt;3|"_s);
    EXPECT_FALSE(QFileInfo::exists(folderPath + u"/.N.install"_s));
    EXPECT_FALSE(QFileInfo::exists(waitingFile(folderPath, "dta")));
    expectSound(dta);
}

// A copy that differs from the database a killed rebuild replaces only away
// from the ends of its members (an earlier build of it, or one with a path
// edited in its middle), its visible files put back over the folder. The
// marker prints the members it replaces whole, so the copy is neither those
// nor the new ones: the install is not finished over it, and the copy is
// read as it is.
TEST_F(InstallHistory, ACopyThatDiffersOnlyInItsMiddleIsNeverReplacedByAKilledRebuild)
{
    const QString dta = db(u"m"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString copy = home.path() + u"/copy"_s;
    const QString many = home.path() + u"/many"_s;
    for (int n = 1; n <= 40; ++n)
        home.writeFile(u"many/doc%1.txt"_s.arg(n, 2, 10, QChar(u'0')),
            u"ledger harbour entry number%1 column "_s.arg(n).repeated(3).toUtf8());
    ASSERT_EQ(bench({ u"build"_s, many, dta }).exitCode, 0);
    ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, folderPath, copy }));
    {
        // One letter of document 20's path, in the copy.
        QFile pth(copy + u"/N.pth"_s);
        ASSERT_TRUE(pth.open(QIODevice::ReadWrite));
        const qint64 at = 19 * 264 + 8 + many.size() + 1;
        ASSERT_TRUE(pth.seek(at));
        ASSERT_EQ(pth.read(1), "d");
        ASSERT_TRUE(pth.seek(at));
        ASSERT_EQ(pth.write("D"), 1);
    }
    rebuildKilledAfterItsMarker(dta, many);
    ASSERT_TRUE(test::copyVisibleFiles(copy, folderPath));
    expectReadAsItIs(dta, u"number20"_s, many + u"/Doc20.txt;20|"_s, memberBytes(copy));
}

// A status call that fails while a build writes its staged database is
// said as the failure it is, never as what a cut-short add or install left,
// where none left anything.
TEST_F(InstallHistory, ABuildWhoseStatusCallFailsSaysSoAndNothingElse)
{
    const QString dta = db(u"st"_s);
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    int failures = 0;
    // Some status calls a build may do without (it goes on where it can);
    // past the last one it makes, every build goes through.
    for (int k = 1, through = 0; through < 15; ++k) {
        const BenchRun built = bench({ u"build"_s, beta, dta }, u"fail:stat:%1"_s.arg(k));
        through = built.exitCode == 0 ? through + 1 : 0;
        if (built.exitCode == 0)
            continue;
        ++failures;
        EXPECT_FALSE(built.errors.contains(u"cut-short add or install left"_s))
            << "fail:stat:" << k << ": " << built.errors.toStdString();
    }
    EXPECT_GT(failures, 10);
}

// A reader beside another copy's leftover meets an I/O error: the move that
// sets the leftover aside fails, or a read, a look or the lock it takes to
// judge it. It reads the copy as it is, and says what it could not do and
// why: never that the database cannot be read, and never an install where
// an add's journal lay.
TEST_F(InstallHistory, AReaderThatMeetsAnIOErrorBesideALeftoverSaysWhatHappened)
{
    const QString dta = db(u"io"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString backup = home.path() + u"/backup-io"_s;
    const QString added = home.writeFile(u"new/added.txt"_s, u"lantern beacon signal "_s.repeated(5).toUtf8());
    const auto killedBuild = [&] { rebuildKilledAfterItsMarker(dta, alpha); };
    const auto killedAdd = [&] { ASSERT_EQ(bench({ u"add"_s, dta, added }, u"exit:commit:1"_s).exitCode, 9); };
    const struct {
        const char *fault;
        QString leftover;
        std::function<void()> leave;
        QString notice;
    } cases[] = {
        { "fail:rename:1", u".N.install"_s, killedBuild, u"Build not put in place"_s },
        { "fail:rename:1", u".N.add"_s, killedAdd, u"Add record left"_s },
        { "fail:print:1", u".N.add"_s, killedAdd, u"could not settle"_s },
        { "fail:lock:2", u".N.add"_s, killedAdd, u"could not settle"_s },
        { "fail:stat:3", u".N.add"_s, killedAdd, u"could not settle"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.leftover + u", "_s + QLatin1StringView(c.fault)).toStdString());
        ASSERT_TRUE(QDir(backup).removeRecursively());
        ASSERT_TRUE(QDir(folderPath).removeRecursively());
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, folderPath, backup }));
        ASSERT_EQ(bench({ u"add"_s, backup + u"/N.dta"_s, other }).exitCode, 0);
        c.leave();
        ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, backup + u"/."_s, folderPath + u'/' }));
        const QString leftover = folderPath + u'/' + c.leftover;
        ASSERT_TRUE(QFileInfo::exists(leftover));

        const BenchRun read = bench({ u"lookup"_s, dta, u"compass"_s }, QString::fromLatin1(c.fault));
        EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
        EXPECT_EQ(read.output.trimmed(), other + u";4|"_s);
        EXPECT_TRUE(read.errors.contains(c.notice) && read.errors.contains(u"Input/output error"_s))
            << read.errors.toStdString();
        EXPECT_FALSE(read.errors.contains(u"cannot be read"_s)) << read.errors.toStdString();
        EXPECT_EQ(read.errors.contains(u".N.install"_s), c.leftover == u".N.install"_s) << read.errors.toStdString();
        EXPECT_TRUE(QFileInfo::exists(leftover));
        expectSound(dta);
    }
}

// A power cut on exFAT in an install's first moves can leave two half moves
// at once: a member gone from its place while its new one waits, and
// another's new one gone while the old one stays. An empty place is not an
// old member, so that is no old database put back but damage: the reader
// and the next add refuse, say what they found (both half moves, never a
// new member moved in that never was) and how to mend it without losing a
// document (never by copying the visible files alone, which leaves the
// hidden ones behind), and keep the marker and every waiting file. A whole
// copy of the database put back is then read, and so is a build.
TEST_F(InstallHistory, TwoHalfMovesAreDamageNotTheOldDatabasePutBack)
{
    const QString dta = db(u"h"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString backup = home.path() + u"/backup-h"_s;
    const struct {
        const char *mend;
        std::function<bool()> make;
        QString word;
        QString hit;
    } mends[] = {
        { "a whole copy put back", [&] { return test::copyVisibleFiles(backup, folderPath); }, u"harbour"_s,
            alpha + u"/alpha2.txt;2|"_s },
        { "a build",
            [&] {
                return bench({ u"build"_s, beta, dta }).exitCode == 0;
            },
            u"lantern"_s, beta + u"/beta3.txt;3|"_s },
    };
    for (const auto &m : mends) {
        SCOPED_TRACE(m.mend);
        ASSERT_TRUE(QDir(folderPath).removeRecursively());
        ASSERT_TRUE(QDir(backup).removeRecursively());
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        ASSERT_TRUE(test::ranWell(u"cp"_s, { u"-a"_s, folderPath, backup }));
        rebuildKilledAfterItsMarker(dta, alpha);
        ASSERT_TRUE(QFile::remove(memberFile(folderPath, "dta")));
        ASSERT_TRUE(QFile::remove(waitingFile(folderPath, "wrd")));
        const QMap<QString, QByteArray> left = everyFile(folderPath);
        for (const QStringList &run :
            { QStringList { u"lookup"_s, dta, u"harbour"_s }, QStringList { u"add"_s, dta, other } }) {
            const BenchRun refused = bench(run);
            EXPECT_NE(refused.exitCode, 0) << run.front().toStdString() << ": " << refused.output.toStdString();
            EXPECT_TRUE(refused.errors.contains(u"is damaged: the place of its .dta file is empty, while the new one "
                                                "waits beside it; and its .wrd file is the one the install replaces, "
                                                "while the new one that waited to take its place is gone."_s)
                && refused.errors.contains(u"put back the database's folder whole from a backup, hidden files too, or "
                                           "a whole copy of the database taken while nothing ran"_s))
                << refused.errors.toStdString();
            EXPECT_FALSE(refused.errors.contains(u"moved in its place"_s) || refused.errors.contains(u".* file"_s))
                << refused.errors.toStdString();
            EXPECT_TRUE(everyFile(folderPath) == left) << run.front().toStdString();
            EXPECT_TRUE(setAside(folderPath).isEmpty());
        }
        ASSERT_TRUE(m.make());
        EXPECT_EQ(lookup(dta, m.word), m.hit);
        EXPECT_FALSE(QFileInfo::exists(folderPath + u"/.N.install"_s));
        expectSound(dta);
    }
}

// A rebuild killed after its marker, before it moved anything, and then one
// of its new members lost (a disk check, a power cut, a hand): the old
// database is whole in place and is read byte for byte, the marker set
// aside. The user is told what was found, the new member gone and the old
// database whole, never that files were put back or copied over, which
// nobody did.
TEST_F(InstallHistory, ANewMemberLostBeforeItsMoveLeavesTheOldDatabaseRead)
{
    const QString dta = db(u"g"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
    const QMap<QString, QByteArray> old = memberBytes(folderPath);
    rebuildKilledAfterItsMarker(dta, alpha);
    ASSERT_TRUE(memberBytes(folderPath) == old);
    ASSERT_TRUE(QFile::remove(waitingFile(folderPath, "wrd")));

    const BenchRun read = bench({ u"lookup"_s, dta, u"harbour"_s });
    EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
    EXPECT_EQ(read.output.trimmed(), alpha + u"/alpha2.txt;2|"_s);
    EXPECT_TRUE(memberBytes(folderPath) == old);
    EXPECT_FALSE(QFileInfo::exists(folderPath + u"/.N.install"_s));
    EXPECT_EQ(setAside(folderPath).size(), 1);
    EXPECT_TRUE(read.errors.contains(u"was not put in place: the new database's files are not all there (its new "
                                     ".wrd file that waited to take its place is gone), and the files of the "
                                     "database the install replaces are all in place, whole. The database is read "
                                     "as it is."_s))
        << read.errors.toStdString();
    EXPECT_FALSE(read.errors.contains(u"put back"_s) || read.errors.contains(u"copied over"_s)
        || read.errors.contains(u"replaced since"_s))
        << read.errors.toStdString();
    expectSound(dta);
}

// exFAT can keep both names of the marker's rename into place, and a disk
// check then empties the marker. The whole one beside it under its
// temporary name is the one that was being renamed (the install moves
// nothing before that rename is on the disk): the install is finished by
// it. An emptied marker with no whole one beside it stays damaged, and is
// kept.
TEST_F(InstallHistory, AnEmptiedMarkerIsJudgedByTheWholeOneBesideIt)
{
    const QString dta = db(u"e"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString marker = folderPath + u"/.N.install"_s;
    const struct {
        const char *beside;
        qsizetype kept; // of the marker's bytes under its temporary name; -1: all
        bool finished;
    } cases[] = {
        { "the whole marker", -1, true },
        { "the marker cut short", 120, false },
        { "nothing", 0, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.beside);
        ASSERT_TRUE(QDir(folderPath).removeRecursively());
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        rebuildKilledAfterItsMarker(dta, alpha, 2);
        const QByteArray whole = fileBytes(marker);
        ASSERT_FALSE(whole.isEmpty());
        if (c.kept != 0) {
            QFile temporary(folderPath + u"/..N.install-k3Zq81"_s);
            ASSERT_TRUE(temporary.open(QIODevice::WriteOnly));
            ASSERT_GT(temporary.write(c.kept < 0 ? whole : whole.left(c.kept)), 0);
        }
        ASSERT_TRUE(QFile::resize(marker, 0));
        const BenchRun read = bench({ u"lookup"_s, dta, u"lantern"_s });
        if (c.finished) {
            EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
            EXPECT_EQ(read.output.trimmed(), beta + u"/beta3.txt;3|"_s);
            EXPECT_FALSE(QFileInfo::exists(marker));
            EXPECT_TRUE(setAside(folderPath).isEmpty());
            expectSound(dta);
        } else {
            EXPECT_EQ(read.exitCode, 1) << read.output.toStdString();
            EXPECT_TRUE(read.errors.contains(u"install marker"_s) && read.errors.contains(u"is damaged"_s))
                << read.errors.toStdString();
            EXPECT_TRUE(QFileInfo::exists(marker) && QFileInfo(marker).size() == 0);
        }
    }
}

namespace {

dbfiles::MarkedMember &markedOf(dbfiles::InstallMarker &marker, const char *extension)
{
    for (dbfiles::MarkedMember &m : marker.members)
        if (dbfiles::canonicalExtension(m.member) == QLatin1StringView(extension))
            return m;
    ADD_FAILURE() << "no ." << extension << " line";
    return marker.members.front();
}

// Each member's new print that of the member in place, where there is one.
void newIsInPlace(dbfiles::InstallMarker &marker, const QString &folder)
{
    for (dbfiles::MarkedMember &m : marker.members) {
        const QString placed = folder + u"/N."_s + dbfiles::canonicalExtension(m.member);
        if (!m.gone && QFileInfo::exists(placed))
            m.made = dbfiles::printWhole(placed).value();
    }
}

} // namespace

// What is read beside a leftover is one database. A marker beside a
// half-moved install (two members moved, the rest waiting), made by hand
// with its checksum right, is obeyed only where it tells the truth. Old
// prints that lie make the old members in place neither old nor new,
// beside members the install moved in: a mix, never another copy. New
// prints that name the members in place disagree with the files waiting
// beside them, or, with those gone, with the new stamp the install wrote
// beside the new members. Each is refused with the marker and every file
// kept, and a build mends it.
TEST_F(InstallHistory, AHandMadeMarkerIsObeyedOnlyOverOneDatabase)
{
    const QString dta = db(u"hm"_s);
    const QString folderPath = QFileInfo(dta).absolutePath();
    const QString markerPath = folderPath + u"/.N.install"_s;
    const struct {
        const char *marker;
        std::function<void(dbfiles::InstallMarker &)> forge;
        bool waitingKept;
        const char16_t *refusal; // nothing: obeyed
    } cases[] = {
        { "as the install wrote it", [](dbfiles::InstallMarker &) {}, true, nullptr },
        { "the old .pth file's print a lie", [](dbfiles::InstallMarker &m) { markedOf(m, "pth").old.sum ^= 1; }, true,
            u"its .pth file is neither the one the install replaces nor the new one, beside members" },
        { "every new print the member's in place", [&](dbfiles::InstallMarker &m) { newIsInPlace(m, folderPath); },
            true, u"waiting beside the database is not the one it names" },
        { "every new print the member's in place, no new member waiting",
            [&](dbfiles::InstallMarker &m) { newIsInPlace(m, folderPath); }, false,
            u"is not the one the new database's stamp was written beside" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.marker);
        ASSERT_TRUE(QDir(folderPath).removeRecursively());
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        rebuildKilledAfterItsMarker(dta, alpha, 2);
        ASSERT_TRUE(QFileInfo::exists(waitingFile(folderPath, "pth")));
        const Result<QStringList> lines = dbfiles::readInstallMarker(markerPath);
        ASSERT_TRUE(lines);
        Result<dbfiles::InstallMarker> marker = dbfiles::parseInstallMarker(lines.value());
        ASSERT_TRUE(marker);
        c.forge(marker.value());
        {
            QFile file(markerPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(dbfiles::installMarkerLines(marker.value()).join(u"\r\n"_s).toUtf8() + "\r\n");
        }
        if (!c.waitingKept)
            for (const QString &name : QDir(folderPath).entryList({ u".N.*.new"_s }, QDir::Files | QDir::Hidden))
                if (name != u".N.stamp.new"_s)
                    ASSERT_TRUE(QFile::remove(folderPath + u'/' + name));
        const QMap<QString, QByteArray> left = everyFile(folderPath);
        const BenchRun read = bench({ u"lookup"_s, dta, u"lantern"_s });
        if (!c.refusal) {
            EXPECT_EQ(read.exitCode, 0) << read.errors.toStdString();
            EXPECT_EQ(read.output.trimmed(), beta + u"/beta3.txt;3|"_s);
            EXPECT_FALSE(QFileInfo::exists(markerPath));
            expectSound(dta);
            continue;
        }
        EXPECT_EQ(read.exitCode, 1) << read.output.toStdString();
        EXPECT_TRUE(read.errors.contains(QString::fromUtf16(c.refusal))) << read.errors.toStdString();
        EXPECT_TRUE(everyFile(folderPath) == left);
        EXPECT_TRUE(setAside(folderPath).isEmpty());
        ASSERT_EQ(bench({ u"build"_s, beta, dta }).exitCode, 0);
        EXPECT_EQ(lookup(dta, u"lantern"_s), beta + u"/beta3.txt;3|"_s);
        expectSound(dta);
    }
}
