#include "building/database_install.h"
#include "building/staged_database.h"
#include "database/database_lock.h"
#include "database/database_stamp.h"
#include "database/install_marker.h"
#include "database/member_files.h"
#include "database/pending_install.h"
#include "platform/fault_point.h"

#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>
#include <string_view>

#include <sys/wait.h>
#include <unistd.h>

using namespace qiv;
using dbfiles::Member;

namespace {

using MemberBytes = std::map<QString, QByteArray>;

// The database as a reader finds it: each member's bytes through the one
// resolver; or the member files as they are, nothing finished first.
MemberBytes readDatabase(const QString &dta, bool asTheyAre = false)
{
    MemberBytes found;
    for (Member member : dbfiles::kAllMembers) {
        QFile file(asTheyAre ? dbfiles::memberPathAsIs(dta, member) : dbfiles::memberPath(dta, member));
        if (file.open(QIODevice::ReadOnly))
            found[dbfiles::canonicalExtension(member).toLower()] = file.readAll();
    }
    return found;
}

// An old database in the target folder (one member in another letter case,
// one the new database lacks) and a new one in a staging folder beside it.
struct Fixture {
    test::TempHome home;
    QString target = home.path() + QStringLiteral("/db/name.dta");
    QString built = home.path() + QStringLiteral("/.name-building-abc/name.dta");
    MemberBytes oldDb{{"dta", "old postings"}, {"wrd", "old words"}, {"pth", "old paths"}, {"dnf", "old info"},
        {"rcs", "old sources"}};
    MemberBytes newDb{{"dta", "new postings!"}, {"wrd", "new words!"}, {"pth", "new paths!"}, {"dnf", "new info!"},
        {"ctg", "new tree"}};
    QList<Member> produced{Member::Dta, Member::Wrd, Member::Pth, Member::Dnf, Member::Ctg};

    Fixture()
    {
        home.writeFile(QStringLiteral("db/name.dta"), oldDb["dta"]);
        home.writeFile(QStringLiteral("db/name.WRD"), oldDb["wrd"]);
        home.writeFile(QStringLiteral("db/name.pth"), oldDb["pth"]);
        home.writeFile(QStringLiteral("db/name.DNF"), oldDb["dnf"]);
        home.writeFile(QStringLiteral("db/name.RCS"), oldDb["rcs"]);
        home.writeFile(QStringLiteral("db/other.txt"), "not a member");
        for (const auto &[extension, bytes] : newDb) {
            const Member member = extension == u"ctg" ? Member::Ctg
                : extension == u"dnf"                 ? Member::Dnf
                : extension == u"dta"                 ? Member::Dta
                : extension == u"wrd"                 ? Member::Wrd
                                                      : Member::Pth;
            home.writeFile(QStringLiteral(".name-building-abc/name.") + dbfiles::canonicalExtension(member), bytes);
        }
    }

    // Wholly the old database or wholly the new one, and nothing else touched.
    // After a kill the waiting members of an install that never reached its
    // marker may stay, and so may its marker's temporary file when the kill
    // came before the rename that puts it in place; the next install deletes
    // them.
    void expectOldOrNew(bool mayBeOld = true, bool waitingMayStay = false)
    {
        const MemberBytes read = readDatabase(target);
        if (mayBeOld)
            EXPECT_TRUE(read == oldDb || read == newDb) << read.size();
        else
            EXPECT_TRUE(read == newDb) << read.size();
        EXPECT_TRUE(QFileInfo::exists(home.path() + QStringLiteral("/db/other.txt")));
        QStringList left = QDir(home.path() + QStringLiteral("/db")).entryList(QDir::Files | QDir::Hidden);
        left.removeAll(QStringLiteral("other.txt"));
        left.removeIf(dbfiles::isLockFileName); // kept for the database's whole life
        // The old database was made before stamps; the new one has its own.
        EXPECT_EQ(left.removeAll(QStringLiteral("name.stamp")), read == newDb ? 1 : 0);
        // So may a marker or a waiting stamp a kill caught being written; the
        // next install deletes them too.
        if (waitingMayStay)
            left.removeIf([](const QString &name) {
                return (name.startsWith(u'.') && name.endsWith(u".new")) || name.startsWith(u"..name.install-")
                    || name.startsWith(u"..name.stamp.new-");
            });
        EXPECT_EQ(left.size(), int(read.size())) << left.join(u' ').toStdString();
    }
};

struct HookReset {
    ~HookReset() { faults::setHook({}); }
};

} // namespace

TEST(DatabaseInstall, ReplacesTheWholeDatabase)
{
    Fixture f;
    ASSERT_TRUE(building::installDatabase(f.built, f.target, f.produced).isOk());
    f.expectOldOrNew(false);
}

// An I/O error at any rename, deletion or write of the install leaves the old
// database or the new one, never a mix of the two.
TEST(DatabaseInstall, AnErrorAtAnyStepLeavesTheOldOrTheNewDatabase)
{
    const HookReset reset;
    bool reachedEnd = false;
    for (int failing = 1; !reachedEnd && failing < 150; ++failing) {
        SCOPED_TRACE(failing);
        Fixture f;
        int step = 0;
        bool failed = false;
        faults::setHook([&](const char *) {
            failed = failed || ++step == failing;
            return step != failing;
        });
        const Status installed = building::installDatabase(f.built, f.target, f.produced);
        faults::setHook({});
        EXPECT_EQ(installed.isOk(), !failed) << installed.message().toStdString();
        reachedEnd = !failed;
        f.expectOldOrNew();
    }
    EXPECT_TRUE(reachedEnd);
}

// A file system that writes a folder's changes in any order (FAT, exFAT)
// may keep a later rename and lose an earlier one at a power cut: the stamp
// moves in last, and only once the members' renames are on the disk, or a
// stamp in place would vouch for members that never moved.
TEST(DatabaseInstall, TheMembersRenamesReachTheDiskBeforeTheStamp)
{
    const HookReset reset;
    Fixture f;
    QList<QByteArray> steps;
    faults::setHook([&](const char *step) {
        steps.append(step);
        return true;
    });
    ASSERT_TRUE(building::installDatabase(f.built, f.target, f.produced).isOk());
    faults::setHook({});
    // The last rename is the stamp's; the one before it the last member's.
    const qsizetype stamp = steps.lastIndexOf("rename");
    const qsizetype member = steps.lastIndexOf("rename", stamp - 1);
    ASSERT_GT(member, 0);
    EXPECT_TRUE(steps.mid(member, stamp - member).contains("sync")) << steps.join(' ').toStdString();
    f.expectOldOrNew(false);
}

// A kill at any step: the program that opens the database next finds the old one or the new one.
TEST(DatabaseInstall, AKillAtAnyStepLeavesTheOldOrTheNewDatabase)
{
    bool reachedEnd = false;
    for (int killedAt = 1; !reachedEnd && killedAt < 150; ++killedAt) {
        SCOPED_TRACE(killedAt);
        Fixture f;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int step = 0;
            faults::setHook([&](const char *) {
                if (++step == killedAt)
                    ::_exit(9);
                return true;
            });
            ::_exit(building::installDatabase(f.built, f.target, f.produced).isOk() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 1);
        reachedEnd = WEXITSTATUS(status) == 0;
        f.expectOldOrNew(true, true);
    }
    EXPECT_TRUE(reachedEnd);
}

// The same install through the staging folder a build writes into.
TEST(DatabaseInstall, ABuildThatFailsToInstallKeepsTheOldDatabaseWhole)
{
    const HookReset reset;
    Fixture f;
    building::StagedDatabase staged;
    ASSERT_TRUE(staged.create(f.home.path() + QStringLiteral("/db"), QStringLiteral("name")).isOk());
    for (Member member : {Member::Dta, Member::Wrd, Member::Pth, Member::Dnf}) {
        QFile file(staged.member(member));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("staged");
    }
    int step = 0;
    faults::setHook([&](const char *) { return ++step != 2; });
    EXPECT_FALSE(staged.install(f.target, building::kIndexMembers).isOk());
    faults::setHook({});
    EXPECT_EQ(readDatabase(f.target), f.oldDb);
}

// Staging folders a killed build left go with the next build of that
// database, and nothing else does: not another database's, not a link, not
// one a live build holds.
TEST(DatabaseInstall, TheNextBuildRemovesTheStagingFoldersAKilledBuildLeft)
{
    test::TempHome home;
    const QString db = home.path() + QStringLiteral("/db");
    home.writeFile(QStringLiteral("db/.name-building-Ab12Cd/name.dta"), "left");
    home.writeFile(QStringLiteral("db/.other-building-Ab12Cd/other.dta"), "another database's");
    home.writeFile(QStringLiteral("keep/inside.txt"), "kept");
    ASSERT_TRUE(QFile::link(home.path() + QStringLiteral("/keep"), db + QStringLiteral("/.name-building-Link00")));
    building::StagedDatabase live;
    ASSERT_TRUE(live.create(db, QStringLiteral("name")).isOk());
    building::StagedDatabase staged;
    ASSERT_TRUE(staged.create(db, QStringLiteral("name")).isOk());
    const QString own = QFileInfo(staged.member(Member::Dta)).dir().dirName();
    const QString held = QFileInfo(live.member(Member::Dta)).dir().dirName();
    QStringList left = QDir(db).entryList({QStringLiteral(".*-building-*")},
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System);
    left.removeAll(own);
    // The held folder's name is random: compare as sets, not in listing order.
    QStringList expected{QStringLiteral(".name-building-Link00"), held, QStringLiteral(".other-building-Ab12Cd")};
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected) << left.join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(home.path() + QStringLiteral("/keep/inside.txt")));
}

// A member the build made that is gone when it is installed (another
// program took it) fails the install before anything is moved: the old
// database stays whole and no marker is written.
TEST(DatabaseInstall, AMissingMemberOfTheNewDatabaseFailsTheInstall)
{
    Fixture f;
    ASSERT_TRUE(QFile::remove(f.home.path() + QStringLiteral("/.name-building-abc/name.wrd")));
    const Status installed = building::installDatabase(f.built, f.target, f.produced);
    EXPECT_FALSE(installed.isOk());
    EXPECT_TRUE(installed.message().contains(QStringLiteral("name.wrd is missing"))) << installed.message().toStdString();
    EXPECT_FALSE(QFileInfo::exists(dbfiles::installMarkerPath(f.target)));
    f.expectOldOrNew();
    EXPECT_EQ(readDatabase(f.target), f.oldDb);
}

// The temporary files a kill leaves while the marker or a journal is written go with the next install.
TEST(DatabaseInstall, TheTemporariesOfACutShortMarkerGoWithTheNextInstall)
{
    Fixture f;
    f.home.writeFile(QStringLiteral("db/..name.install-k3j2h1"), "dta\r\n");
    f.home.writeFile(QStringLiteral("db/..name.add-9zq"), "QIVADD1\n");
    f.home.writeFile(QStringLiteral("db/..other.install-k3j2h1"), "another database's");
    ASSERT_TRUE(building::installDatabase(f.built, f.target, f.produced).isOk());
    const QDir db(f.home.path() + QStringLiteral("/db"));
    EXPECT_EQ(db.entryList({QStringLiteral("..*")}, QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("..other.install-k3j2h1")});
}

// The staging folder is made inside the database's own folder, so a folder
// the user owns under a parent they cannot write builds as any other.
TEST(DatabaseInstall, ADatabaseFolderUnderAParentThatCannotBeWrittenIsBuilt)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes every folder";
    Fixture f;
    const QString parent = f.home.path();
    ASSERT_TRUE(QFile::setPermissions(parent, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    building::StagedDatabase staged;
    const Status made = staged.create(parent + QStringLiteral("/db"), QStringLiteral("name"));
    Status installed = made;
    if (made.isOk()) {
        for (Member member : building::kIndexMembers) {
            QFile file(staged.member(member));
            if (file.open(QIODevice::WriteOnly))
                file.write("staged");
        }
        installed = staged.install(f.target, building::kIndexMembers);
    }
    QFile::setPermissions(parent, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_TRUE(made.isOk()) << made.message().toStdString();
    EXPECT_TRUE(installed.isOk()) << installed.message().toStdString();
    EXPECT_EQ(readDatabase(f.target).size(), 4u);
}

namespace {

// An install stopped right after its marker: the new database waits beside
// the old one, and whoever opens it next finishes the moves.
void leavePending(Fixture &f)
{
    const HookReset reset;
    bool marked = false;
    faults::setHook([&](const char *step) {
        marked = marked || std::string_view(step) == "write";
        return !marked || std::string_view(step) != "rename";
    });
    ASSERT_FALSE(building::installDatabase(f.built, f.target, f.produced).isOk());
    ASSERT_TRUE(QFileInfo::exists(dbfiles::installMarkerPath(f.target)));
}

} // namespace

// A status call that fails while a pending install is finished stops it with
// the reason and keeps the marker: a waiting member it could not look at is
// never taken for one moved already, and the next open finishes the install.
TEST(DatabaseInstall, AFailedStatusCallWhileFinishingKeepsTheMarkerForTheNextOpen)
{
    const HookReset reset;
    int failures = 0;
    for (int failing = 1;; ++failing) {
        SCOPED_TRACE(failing);
        Fixture f;
        leavePending(f);
        int looks = 0;
        faults::setHook([&](const char *step) { return std::string_view(step) != "stat" || ++looks != failing; });
        const Status finished = dbfiles::finishPendingInstall(f.target);
        faults::setHook({});
        if (looks < failing) {
            EXPECT_TRUE(finished.isOk()) << finished.message().toStdString();
            f.expectOldOrNew(false);
            break;
        }
        ++failures;
        EXPECT_EQ(finished.code(), Status::Code::IoError) << finished.message().toStdString();
        EXPECT_TRUE(finished.message().contains(QStringLiteral("Input/output error"))) << finished.message().toStdString();
        EXPECT_TRUE(QFileInfo::exists(dbfiles::installMarkerPath(f.target)));
        ASSERT_TRUE(dbfiles::finishPendingInstall(f.target).isOk());
        f.expectOldOrNew(false);
    }
    EXPECT_GT(failures, 10);
}

// A marker is obeyed only when it shows it was written for the files beside
// it: whole (its checksum and end line), of today's form, each member in
// place the one it replaces or the new one it names. One of an earlier form
// cannot show that and is refused; one that names the database in place as
// its new one names an install finished already, and deletes nothing.
TEST(DatabaseInstall, AMarkerDeletesOnlyWhatAnInstallOfItsOwnLeftToDelete)
{
    struct Case {
        const char *name;
        QByteArray marker; // empty: today's marker of the pending install, cut after its DNF line
        bool pending; // an install is pending beside the old database
        const char *refusal; // nothing: obeyed
    } cases[] = {
        { "the first form, naming the four index members", "dta\r\nwrd\r\npth\r\nDNF\r\n", true,
            "earlier version" },
        { "the third form, naming the members in place and the rest gone",
            "QIVINSTALL3\r\ndta new 5 1 0\r\nwrd new 5 2 0\r\npth new 5 3 0\r\nDNF new 5 4 0\r\nDTG gone\r\n"
            "RCS gone\r\nCTG gone\r\nend 7\r\n",
            false, "earlier version" },
        { "the fourth form, naming the members by their sizes",
            "QIVINSTALL4\r\nstamp 5\r\ndta new 12\r\nwrd new 9\r\npth new 9\r\nDNF new 8\r\nDTG gone\r\n"
            "RCS gone\r\nCTG gone\r\nend 7\r\n",
            false, "earlier version" },
        { "today's form cut after its DNF line", "", true, "not whole" },
        { "today's form for the database in place, the rest gone", "in place", false, nullptr },
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        if (c.pending)
            leavePending(f);
        const QString marker = dbfiles::installMarkerPath(f.target);
        if (c.marker.isEmpty()) {
            QFile whole(marker);
            ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
            const QByteArray bytes = whole.readAll();
            c.marker = bytes.first(bytes.indexOf("DNF new"));
            c.marker += bytes.mid(bytes.indexOf("DNF new")).split('\n').front() + '\n';
        } else if (c.marker == "in place") {
            const dbfiles::StampFile stamp = dbfiles::freshStamp();
            ASSERT_TRUE(dbfiles::writeStampFile(dbfiles::stampPath(f.target), stamp).isOk());
            dbfiles::InstallMarker inPlace { stamp.now.install, stamp.now.id, {}, {} };
            const dbfiles::MemberSpellings spellings = dbfiles::memberSpellings(f.target).value();
            for (Member member : dbfiles::kAllMembers) {
                const QString placed = spellings.placed(f.target, member);
                inPlace.members.append({ member, placed.isEmpty(),
                    placed.isEmpty() ? dbfiles::MemberPrint {} : dbfiles::printWhole(placed).value(), {} });
            }
            c.marker = dbfiles::installMarkerLines(inPlace).join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
        }
        f.home.writeFile(QStringLiteral("db/.name.install"), c.marker);
        const MemberBytes before = readDatabase(f.target, true);
        const Status finished = dbfiles::finishPendingInstall(f.target);
        EXPECT_EQ(finished.isOk(), c.refusal == nullptr) << finished.message().toStdString();
        EXPECT_EQ(readDatabase(f.target, true), before);
        if (c.refusal) {
            EXPECT_TRUE(finished.message().contains(QString::fromLatin1(c.refusal))) << finished.message().toStdString();
            EXPECT_TRUE(QFileInfo::exists(marker));
        } else {
            EXPECT_FALSE(QFileInfo::exists(marker));
        }
    }
}
