// Recovery from a backup set: the set's names, the copy and the new categories, stops and failures.
#include "build_fixtures.h"

#include "building/backup_set.h"
#include "building/recovery.h"
#include "database/app_state.h"
#include "database/category_record.h"
#include "database/database_check.h"
#include "database/document_info_record.h"
#include "database/path_record.h"
#include "platform/vb.h"
#include "platform/fault_point.h"
#include "support/temp_home.h"
#include "support/test_database.h"

#include <gtest/gtest.h>

#include <string_view>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

// The hooks record every message, status text, wizard step, percentage label and category-bar
// value a recovery reports. stopAt lets a test raise the stop flag at a chosen status text.
class Recovery : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixed tables are filled into the state before any recovery uses it.
        mainMdl::InitFixedTables(state);
        // Every question is answered with answer. It starts at 3, and the declined case sets 4 and
        // expects Declined.
        hooks.showMessage = [this](const BuildMessage &m) {
            messages.append(m);
            return answer;
        };
        hooks.status = [this](const QString &text) {
            status.append(text);
            // Once a status text starts with stopAt, RecoverStop is raised, so the recovery stops
            // in the phase that reported that text.
            if (!stopAt.isEmpty() && text.startsWith(stopAt))
                state.RecoverStop = true;
        };
        hooks.progress.setStep = [this](int step) { steps.append(step); };
        hooks.progress.progress = [this](BuildBar bar, qint64 value, qint64 maximum, const QString &label) {
            if (!label.isEmpty())
                labels.append(label);
            // Only the document-category bar is recorded, as "value/maximum".
            if (bar == BuildBar::DocumentCategories)
                bars.append(QString::number(value) + u'/' + QString::number(maximum));
        };
        // Both lookups return the same keyword list for any document or keyword. In that list each
        // entry is "keyword;count" between '|' signs. The related list adds prices, which later
        // shows as the Market->Prices sub-block.
        hooks.lookups.documentKeywords = [](const QString &) { return u"|market;3|court;2|"_s; };
        hooks.lookups.relatedKeywords = [](const QString &, const QString &) { return u"|word;3|prices;2|"_s; };
        backup = makeBackupSet(u"Law"_s);
    }

    // A database's posting, word, path and information files renamed as its
    // backup set, in a folder of their own.
    QString makeBackupSet(const QString &name)
    {
        test::TestDatabase spec;
        // In a document's entry the fields after the keywords are its category number, its source
        // number and then its date. This second document has the date 44000.
        spec.documents = { { u"/d/a.txt"_s, { { u"shares"_s, 2 }, { u"market"_s, 1 } } },
            { u"/d/b.txt"_s, { { u"court"_s, 4 } }, 0, 0, 44000 } };
        spec.categories = { u"Old"_s };
        spec.sources = { u"Press"_s };
        return makeBackupSet(name, spec);
    }

    QString makeBackupSet(const QString &name, const test::TestDatabase &spec)
    {
        const QString db = test::writeDatabase(home.path() + u"/made"_s, name, spec);
        const QString folder = home.path() + u"/backups/"_s;
        QDir().mkpath(folder);
        for (auto [member, ext] : { std::pair { Member::Dta, "dta" }, std::pair { Member::Wrd, "wrd" },
                 std::pair { Member::Pth, "pth" }, std::pair { Member::Dnf, "dnf" } })
            QFile::copy(dbfiles::memberPath(db, member), folder + name + u"BAK."_s + QLatin1String(ext));
        return folder + name + u"BAK.dta"_s;
    }

    // A posting file cut inside its last record and a path record written
    // over: a set that would make a database the checker refuses.
    void damageBackup() const
    {
        QFile postings(backup);
        // Cutting 13 bytes from the posting file's end leaves its last record short. The path
        // file's first 30 bytes are then overwritten with 0xff.
        ASSERT_TRUE(postings.resize(postings.size() - 13));
        QFile paths(backup.chopped(3) + u"pth"_s);
        ASSERT_TRUE(paths.open(QIODevice::ReadWrite));
        paths.write(QByteArray(30, '\xff'));
    }

    // The word file ends inside its last record: its postings are then
    // reached by no chain, which the check notes but does not count.
    void cutWordFile() const
    {
        QFile words(backup.chopped(3) + u"wrd"_s);
        // Cutting 5 bytes from the word file's end leaves its last record short.
        ASSERT_TRUE(words.resize(words.size() - 5));
    }

    RecoveryOutcome recover(const QString &destination)
    {
        // Only the outcome of the result is kept.
        return RecoverDatabase(state, { backup, destination }, hooks).outcome;
    }

    // Every member's bytes are read so a whole database can be compared before and after a
    // recovery.
    QMap<Member, QByteArray> bytesOf(const QString &dta) const
    {
        QMap<Member, QByteArray> out;
        for (Member m : dbfiles::kAllMembers)
            out[m] = test::memberBytes(dta, m);
        return out;
    }

    test::TempHome home;
    AppState state;
    RecoveryHooks hooks;
    QList<BuildMessage> messages;
    QStringList status;
    QList<int> steps;
    QStringList labels;
    QStringList bars;
    QString stopAt;
    int answer = 3;
    QString backup;
};

// The extension check ignores case and looks only at the file name. A backup name must end in
// exactly "BAK.dta". The proposed destination drops the "BAK", so "BAK.dta" alone proposes ".dta",
// a name with nothing before the extension.
TEST(BackupSet, NamesAndTheProposedDestination)
{
    struct Case {
        QString path;
        bool dta;
        bool backup;
        QString destination;
    };
    const QList<Case> cases {
        { u"/data/MyDbBAK.dta"_s, true, true, u"/data/MyDb.dta"_s },
        { u"/data/BAK.dta"_s, true, true, u"/data/.dta"_s },
        { u"/data/MyDbBAK.DTA"_s, true, false, {} },
        { u"/data/mydbbak.dta"_s, true, false, {} },
        { u"/data/MyDb.wrd"_s, false, false, {} },
        { u"/data.dta/README"_s, false, false, {} },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(building::hasDatabaseExtension(c.path), c.dta) << c.path.toStdString();
        EXPECT_EQ(building::isBackupSetName(c.path), c.backup) << c.path.toStdString();
        if (c.backup)
            EXPECT_EQ(building::proposedDestination(c.path), c.destination);
    }
}

TEST_F(Recovery, CopiesTheSetAndMakesItsCategoriesAgain)
{
    const QString destination = home.path() + u"/restored/Law.dta"_s;
    ASSERT_EQ(recover(destination), RecoveryOutcome::Recovered);
    EXPECT_EQ(state.CreatePath, destination);
    // The word and path files must match the backup byte for byte. The information file is left
    // out of the comparison because recovery rewrites its category numbers.
    for (auto [member, ext] :
        { std::pair { Member::Wrd, "wrd" }, std::pair { Member::Pth, "pth" }, std::pair { Member::Dnf, "dnf" } }) {
        const QString from = backup.chopped(3) + QLatin1String(ext);
        QFile original(from);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        if (member != Member::Dnf)
            EXPECT_EQ(test::memberBytes(destination, member), original.readAll()) << ext;
    }
    const CheckReport check = checkDatabase(destination);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    QStringList names;
    for (const CategoryRecord &c : test::records<CategoryRecord>(destination, Member::Dtg))
        names.append(vb::Trim(c.Name));
    // The categories come only from the lookups' keywords, so the backup database's "Old" category
    // is gone.
    EXPECT_EQ(names, QStringList({ u"Market"_s, u"Court"_s })) << "no category of the old database survives";
    const QList<DocumentInfoRecord> infos = test::records<DocumentInfoRecord>(destination, Member::Dnf);
    ASSERT_EQ(infos.size(), 2);
    // Document a stores shares and then market, and market is the first one that names a category
    // (Market is 1). Document b's court gives Court, which is 2.
    EXPECT_EQ(infos[0].CategoryId, 1) << "market is the first keyword that names a category";
    EXPECT_EQ(infos[1].CategoryId, 2);
    EXPECT_EQ(infos[1].DocumentDate, 44000) << "the rest of the record is the backup's";
    EXPECT_FALSE(QFileInfo::exists(dbfiles::memberPath(destination, Member::Rcs))) << "sources are not in a backup";
    EXPECT_EQ(status.first(), u"Creating Main Categories..."_s);
    EXPECT_TRUE(status.contains(u"Creating Category: 1/30"_s));
    EXPECT_TRUE(status.contains(u"Building Category Sub-Block: Market->Prices"_s))
        << status.join(u"\n"_s).toStdString();
    // The literal "2\\2" is the text 2\2, with a backslash.
    EXPECT_EQ(status.last(), u"Categorizing Document: 2\\2"_s);
    // One bar value is recorded per document, both on the same bar.
    EXPECT_EQ(bars, QStringList({ u"1/2"_s, u"2/2"_s })) << "every document on the one bar";
    EXPECT_TRUE(steps.isEmpty()) << "no wizard step";
    EXPECT_TRUE(labels.isEmpty()) << "no percentage label";
    QStringList restored
        = QDir(home.path() + u"/restored"_s).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // removeAll returns how many entries it removed. With the lock and stamp files gone, the six
    // left are checked below.
    EXPECT_EQ(restored.removeAll(u".Law.lock"_s), 1) << "the lock file every database keeps";
    EXPECT_EQ(restored.removeAll(u"Law.stamp"_s), 1) << "the stamp every install gives";
    EXPECT_EQ(restored.size(), 6) << "four copied files and the category file and tree, no temporary folder: "
                                  << restored.join(u' ').toStdString();
}

// A database in use has categories of its own (one added by hand after
// ten others) and sources; its documents name them by number. None of those
// files is in the backup set, so no old number may name a record of the
// recovered database: every document gets its category from the rebuilt
// category file by its keywords, and no source.
TEST_F(Recovery, EveryDocumentNamesACategoryOfTheRebuiltFileAndNoSource)
{
    test::TestDatabase spec;
    // The third field of each document is its old category number and the fourth its old source
    // number. Poems points at the eleventh category, Literature.
    spec.documents = {
        { u"/d/poems.txt"_s, { { u"poetry"_s, 3 }, { u"court"_s, 1 } }, 11, 2 },
        { u"/d/news.txt"_s, { { u"shares"_s, 2 }, { u"market"_s, 1 } }, 2, 1 },
        { u"/d/verse.txt"_s, { { u"rhyme"_s, 2 } }, 11, 1 },
    };
    for (int c = 1; c <= 10; ++c)
        spec.categories.append(u"Topic%1"_s.arg(c));
    spec.categories.append(u"Literature"_s);
    spec.sources = { u"Press"_s, u"Radio"_s };
    backup = makeBackupSet(u"Poems"_s, spec);
    // The backup's information file is read before the recovery so the test can show afterwards
    // that the recovery left it unchanged.
    const QByteArray backupInfo = [this] {
        QFile file(backup.chopped(3) + u"dnf"_s);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();

    const QString destination = home.path() + u"/restored/Poems.dta"_s;
    ASSERT_EQ(recover(destination), RecoveryOutcome::Recovered);
    const CheckReport check = checkDatabase(destination);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    QStringList names;
    for (const CategoryRecord &c : test::records<CategoryRecord>(destination, Member::Dtg))
        names.append(vb::Trim(c.Name));
    ASSERT_EQ(names, QStringList({ u"Market"_s, u"Court"_s }));
    const QList<DocumentInfoRecord> infos = test::records<DocumentInfoRecord>(destination, Member::Dnf);
    ASSERT_EQ(infos.size(), 3);
    // The categoriser's rule: the first stored keyword that names a category.
    EXPECT_EQ(infos[0].CategoryId, 2) << "court, not the old Literature";
    EXPECT_EQ(infos[1].CategoryId, 1) << "market, not the old Topic2";
    // Rhyme names no category, so the document gets 0.
    EXPECT_EQ(infos[2].CategoryId, 0) << "no keyword names a category";
    for (const DocumentInfoRecord &info : infos)
        EXPECT_EQ(info.SourceId, 0) << "a source added later must not attach itself to this document";
    EXPECT_EQ(vb::Trim(infos[0].Keywords), u"poetry|court|"_s) << "the rest of the record is the backup's";
    QFile after(backup.chopped(3) + u"dnf"_s);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), backupInfo) << "the backup set is only read";
}

TEST_F(Recovery, OverAnExistingDatabaseOnlyWhenAskedAndAlwaysWhole)
{
    test::TestDatabase spec;
    spec.documents = { { u"/other.txt"_s, { { u"other"_s, 1 } } } };
    spec.sources = { u"Radio"_s };
    const QString destination = test::writeDatabase(home.path() + u"/dbs"_s, u"Law"_s, spec);
    // Every case below must leave these bytes unchanged.
    const QMap<Member, QByteArray> before = bytesOf(destination);

    struct Case {
        const char *name;
        std::function<void()> arrange;
        RecoveryOutcome outcome;
    };
    // The stops are reached by status text: one in the category tree phase, and one when the
    // second document is categorised. The fault hook answers differently only for the step named
    // "stat".
    const QList<Case> cases {
        { "declined", [this] { answer = 4; }, RecoveryOutcome::Declined },
        { "stopped in the tree", [this] { stopAt = u"Building Category Block"_s; }, RecoveryOutcome::Stopped },
        { "stopped among the documents", [this] { stopAt = u"Categorizing Document: 2"_s; }, RecoveryOutcome::Stopped },
        { "the loaded database", [&] { state.LoadedDatabasePath = destination; }, RecoveryOutcome::InUse },
        { "a damaged backup set", [this] { damageBackup(); }, RecoveryOutcome::Failed },
        { "a backup without its information file", [this] { QFile::remove(backup.chopped(3) + u"dnf"_s); },
            RecoveryOutcome::Failed },
        // Taken for absent, the database would be replaced without the question.
        { "a destination that cannot be looked at",
            [] { faults::setHook([](const char *step) { return std::string_view(step) != "stat"; }); },
            RecoveryOutcome::Failed },
    };
    for (const Case &c : cases) {
        // The answer, the stop text and the loaded path are reset for each case, because arrange
        // changes one of them.
        answer = 3;
        stopAt.clear();
        state.LoadedDatabasePath.clear();
        c.arrange();
        const RecoveryResult result = RecoverDatabase(state, { backup, destination }, hooks);
        // The fault hook is cleared right after the call, so it affects only that one recovery.
        faults::setHook({});
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        if (c.outcome == RecoveryOutcome::Failed)
            EXPECT_FALSE(result.failure.isOk()) << c.name;
        EXPECT_EQ(bytesOf(destination), before) << c.name;
        EXPECT_FALSE(state.RecoverStop) << c.name;
        EXPECT_EQ(QDir(home.path() + u"/dbs/Law"_s).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList())
            << c.name << ": no temporary folder left";
    }
    // A fresh set is made because the damage cases altered or removed files of the old one.
    QDir(home.path() + u"/backups"_s).removeRecursively();
    backup = makeBackupSet(u"Law"_s);
    ASSERT_EQ(recover(destination), RecoveryOutcome::Recovered);
    EXPECT_FALSE(QFileInfo::exists(dbfiles::memberPath(destination, Member::Rcs)))
        << "the old source names do not stay beside records that do not use them";
    // The recovered path file holds the backup's two documents, not the existing database's one.
    EXPECT_EQ(test::records<PathRecord>(destination, Member::Pth).size(), 2);
}

// The refusal counts the errors the check found, in words a person reads:
// one error is "1 error".
TEST_F(Recovery, ADamagedSetIsRefusedWithItsCountOfErrors)
{
    struct Case {
        const char *name;
        std::function<void()> damage;
        QString count;
    };
    // The count is worded for a reader: a single error is "1 error", and more are plural, as in "3
    // errors".
    const QList<Case> cases {
        { "a word record cut short", [this] { cutWordFile(); }, u"(1 error;"_s },
        { "postings and a path record", [this] { damageBackup(); }, u"(3 errors;"_s },
    };
    for (const Case &c : cases) {
        // Each case starts from a freshly made set, so damage from an earlier case does not add
        // up.
        QDir(home.path() + u"/backups"_s).removeRecursively();
        backup = makeBackupSet(u"Law"_s);
        c.damage();
        const RecoveryResult result = RecoverDatabase(state, { backup, home.path() + u"/restored/Law.dta"_s }, hooks);
        ASSERT_EQ(result.outcome, RecoveryOutcome::Failed) << c.name;
        const QString said = result.failure.message();
        EXPECT_TRUE(said.contains(c.count)) << c.name << ": " << said.toStdString();
    }
}

TEST_F(Recovery, ADestinationWithoutANameIsRefused)
{
    // ".dta" has no name before its extension. It is refused before anything is written, so not
    // even the restored folder is created.
    EXPECT_EQ(recover(home.path() + u"/restored/.dta"_s), RecoveryOutcome::InvalidName);
    EXPECT_FALSE(QFileInfo::exists(home.path() + u"/restored"_s));
}

} // namespace
