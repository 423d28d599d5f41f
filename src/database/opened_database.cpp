// Opening a database for its readers: settled, locked, its members listed once, its identity taken.
#include "database/opened_database.h"

#include "database/add_journal.h"
#include "database/database_check.h"
#include "database/database_files.h"
#include "database/database_stamp.h"
#include "platform/user_notifier.h"
#include "text_engine/string_helpers.h"

#include <optional>

namespace qiv {

using dbfiles::Member;

namespace {

// Rounds of settling and locking again before another program's writes are
// taken for a database that stays in use.
constexpr int kSettleRounds = 3;

QString canonicalPath(const QString &dtaPath, Member member)
{
    return mdlStrings::ChangeExtension(dtaPath, dbfiles::canonicalExtension(member));
}

} // namespace

Status OpenedDatabase::changedSinceListed()
{
    return Status::stale(
        QStringLiteral("The database has changed since these documents were listed. Please search again."));
}

OpenedDatabase::OpenedDatabase(const QString &dtaPath, Lock lock, int waitMs, Vouching vouching)
    : m_database(dtaPath)
    , m_kind(lock)
    , m_vouching(vouching)
{
    open(nullptr, waitMs);
}

OpenedDatabase::OpenedDatabase(const QString &dtaPath, const DatabaseIdentity &listed, Lock lock, int waitMs)
    : m_database(dtaPath)
    , m_kind(lock)
{
    open(&listed, waitMs);
}

OpenedDatabase::~OpenedDatabase() = default;

void OpenedDatabase::open(const DatabaseIdentity *listed, int waitMs)
{
    if (!dbfiles::namesDatabase(m_database)) {
        // Rows listed from no database belong to none.
        m_status = listed          ? changedSinceListed()
            : m_database.isEmpty() ? Status::invalidArgument(QStringLiteral("No database is named"))
                                   : Status::invalidArgument(QStringLiteral("%1 names no database").arg(m_database));
        return;
    }
    // An opening may give a database made before stamps its first stamp.
    m_status = takeSettledLock(waitMs, m_members, FirstStamp::WhenFree);
    if (m_status && m_vouching == Vouching::Required)
        if (Status vouched = vouchForMembers(); !vouched) {
            m_status = vouched;
            letGo();
        }
    if (!m_status)
        return;
    if (listed) {
        if (const Status taken = takeIdentity(); !taken)
            m_status = taken;
        else if (!listed->matches(m_identity))
            m_status = changedSinceListed();
        if (!m_status) {
            letGo();
            return;
        }
    }
}

Status OpenedDatabase::countWrite(const QList<dbfiles::PendingWrite> &pending) const
{
    if (!m_status)
        return m_status;
    if (!m_writer)
        return Status::invalidArgument(QStringLiteral("%1 is written only under its writer lock").arg(m_database));
    return dbfiles::countWrite(m_database, pending).status();
}

Status OpenedDatabase::takeIdentity() const
{
    if (m_identityTaken)
        return m_identityStatus;
    if (!m_status)
        return m_status;
    // Taken after the lock went, it would not be the database that was read.
    if (!m_reader && !m_writer && !m_copyOpen)
        return Status::invalidArgument(
            QStringLiteral("The identity of %1 was not taken while it was open").arg(m_database));
    m_identityTaken = true;
    Result<DatabaseIdentity> now = m_vouched ? DatabaseIdentity::of(m_database, *m_vouched) : DatabaseIdentity::of(m_database);
    m_identityStatus = now.status();
    if (now)
        m_identity = std::move(now).value();
    return m_identityStatus;
}

const DatabaseIdentity &OpenedDatabase::identity() const
{
    (void)takeIdentity();
    return m_identity;
}

Status OpenedDatabase::takeSettledLock(int waitMs, dbfiles::FoundMembers &members, FirstStamp firstStamp)
{
    const auto listInto = [&]() -> Status {
        Result<dbfiles::FoundMembers> found = dbfiles::findMembers(m_database);
        if (!found)
            return found.status();
        members = std::move(found).value();
        return Status::ok();
    };
    if (m_kind == Lock::Writer) {
        m_writer.emplace(m_database, waitMs);
        if (!*m_writer) {
            Status why = m_writer->status();
            letGo();
            return why;
        }
        // The writer lock is the one settling takes: it goes ahead nested.
        if (dbfiles::leftBehind(m_database).valueOr(true))
            if (Status settled = dbfiles::settleDatabase(m_database, waitMs); !settled) {
                letGo();
                return settled;
            }
        Status listed = listInto();
        if (!listed)
            letGo();
        return listed;
    }
    // Settled with the reader lock let go, so that the writer lock is taken
    // afresh rather than converted; then read under the reader lock again.
    // What a dead program left, and whether there is a stamp, is read from
    // the opening's one listing.
    std::optional<Status> settling; // the settle's outcome, once it was tried
    bool stampTried = firstStamp == FirstStamp::Never;
    for (int round = 0; round < kSettleRounds; ++round) {
        m_reader.emplace(m_database, waitMs);
        if (!*m_reader) {
            Status why = m_reader->status();
            const bool unopenable = m_reader->lockFileUnopenable();
            m_reader.reset();
            return unopenable ? readWithoutLock(why, waitMs, members) : why;
        }
        if (Status listed = listInto(); !listed) {
            m_reader.reset();
            return listed;
        }
        const bool left = members.installMarker
            || (members.addJournal && dbfiles::addInterrupted(m_database).valueOr(true));
        if (left && settling) {
            // What a settle left is read beside only where the database is
            // whole as it is (a finished add's journal, another copy's
            // leftover), judged under this lock: a reader that may not
            // write reads on, and says what it could not remove.
            const Result<bool> over = dbfiles::leftoversAreOver(m_database);
            if (over && over.value()) {
                if (!settling->isOk())
                    tellLeftoverNotRemoved(members, *settling);
                return Status::ok();
            }
            if (!settling->isOk() || !over) {
                m_reader.reset();
                return !settling->isOk() ? dbfiles::cannotBeRead(m_database, *settling) : over.status();
            }
        }
        const bool toStamp
            = !left && !stampTried && (!members.stamp || members.earlierStamp) && members.has(Member::Dta);
        if (!left && !toStamp)
            return Status::ok();
        m_reader.reset();
        if (left) {
            settling = dbfiles::settleLeftovers(m_database, waitMs);
        } else {
            stampTried = true;
            dbfiles::stampWhenFree(m_database);
        }
    }
    return Status::ioError(
        QStringLiteral("The database %1 is in use by another program. Please try again when it has finished.")
            .arg(m_database));
}

Status OpenedDatabase::vouchForMembers()
{
    const Result<dbfiles::Vouching> vouching = m_copy ? m_copy->vouching
                                                      : dbfiles::vouchFor(m_database,
                                                          m_members.earlierStamp ? dbfiles::EarlierStamp::Unknown
                                                                                 : dbfiles::EarlierStamp::NotListed);
    if (!vouching)
        return vouching.status();
    switch (vouching.value().by) {
    case dbfiles::Vouch::Stamp:
    case dbfiles::Vouch::MembersMissing:
        m_vouched = vouching.value();
        return Status::ok();
    case dbfiles::Vouch::HalfAdd:
    case dbfiles::Vouch::Moments:
        return dbfiles::vouchRefusal(m_database, vouching.value());
    case dbfiles::Vouch::Check:
        break;
    }
    if (vouching.value().noMembers) {
        m_vouched = vouching.value();
        return Status::ok();
    }
    Result<dbfiles::DatabaseLook> look = m_copy ? Result<dbfiles::DatabaseLook>(m_copy->look)
                                                : dbfiles::lookAtDatabase(m_database);
    if (!look)
        return look.status();
    const Status whole = checkHoldsTogether(
        m_database, [this](Member m) { return read(m, Missing::NotFound); }, look.value());
    if (whole.code() == Status::Code::Corruption)
        return dbfiles::vouchRefusal(m_database, vouching.value(), whole.message());
    if (whole)
        m_vouched = vouching.value();
    return whole;
}

// Once a run for each database and leftover: every opening of a search meets it again.
void OpenedDatabase::tellLeftoverNotRemoved(const dbfiles::FoundMembers &members, const Status &why) const
{
    tellUserOnce(QStringLiteral("%1\nmarker %2, journal %3")
                     .arg(m_database)
                     .arg(int(members.installMarker))
                     .arg(int(members.addJournal)),
        QStringLiteral("Qiv could not settle what a cut-short program left beside the database %1: "
                       "%2\r\nThe database is whole without it, and is read as it is.")
            .arg(m_database, why.message()),
        QStringLiteral("Database"), QStringLiteral("Leftover not removed"));
}

// Without the lock the leftover may be a live program's (an add that has
// written nothing yet): the words claim no more than the reader can know.
void OpenedDatabase::tellLeftoverUnsettled(const dbfiles::FoundMembers &members, const Status &why) const
{
    tellUserOnce(QStringLiteral("%1\nunlocked marker %2, journal %3")
                     .arg(m_database)
                     .arg(int(members.installMarker))
                     .arg(int(members.addJournal)),
        QStringLiteral("Beside the database %1 lies the record of a change by another program (%2), which this "
                       "program cannot lock the database to settle: the change may be under way, or it may have "
                       "been cut short. The database is whole without it, and is read as it is.\r\n%3")
            .arg(m_database,
                members.installMarker && members.addJournal ? QStringLiteral("an install and an add")
                    : members.installMarker                 ? QStringLiteral("an install")
                                                            : QStringLiteral("an add"),
                why.message()),
        QStringLiteral("Database"), QStringLiteral("Leftover not settled"));
}

Status OpenedDatabase::readWithoutLock(const Status &refused, int waitMs, dbfiles::FoundMembers &members)
{
    // The opening copies; a relock (which took the identity first) looks
    // only. Files opened from the disk under a lock taken before are no
    // copy: they are read no further without the lock.
    const bool opening = !m_identityTaken;
    if (!opening && !m_copy)
        return refused;
    Result<UnlockedCopy> read
        = readUnlocked(m_database, refused, opening ? UnlockedRead::Whole : UnlockedRead::IdentityOnly, waitMs);
    if (!read)
        return read.status();
    UnlockedCopy copy = std::move(read).value();
    if (opening) {
        members = copy.members;
        m_identity = copy.identity;
        m_identityStatus = copy.identityStatus;
        m_identityTaken = true;
        if (copy.besideLeftovers)
            tellLeftoverUnsettled(members, refused);
        m_copy = std::move(copy);
    } else {
        m_unlockedNow = copy.identityStatus.isOk() ? Result<DatabaseIdentity>(std::move(copy.identity))
                                                   : Result<DatabaseIdentity>(copy.identityStatus);
    }
    m_copyOpen = true;
    return Status::ok();
}

Result<RecordFile> OpenedDatabase::read(Member member, Missing missing) const
{
    if (!m_status)
        return m_status;
    if (!m_reader && !m_writer && !m_copyOpen)
        return Status::invalidArgument(QStringLiteral("%1 is read only under its lock").arg(m_database));
    const qsizetype length = dbfiles::recordLength(member);
    if (!has(member)) {
        if (missing == Missing::NotFound)
            return Status::notFound(QStringLiteral("%1 does not exist").arg(canonicalPath(m_database, member)));
        if (m_copy)
            return RecordFile::readFrom(canonicalPath(m_database, member), length, QByteArray());
        // Never created by a reader: it opens as a file of no records.
        RecordFile none(canonicalPath(m_database, member), length);
        if (Status opened = none.open(RecordFile::Access::Read); !opened)
            return opened;
        return none;
    }
    // Copied at the opening: the database opened, whatever holds it now.
    if (m_copy) {
        const std::size_t i = std::size_t(member);
        if (!m_copy->failures[i])
            return m_copy->failures[i];
        return RecordFile::readFrom(memberPath(member), length, m_copy->bytes[i]);
    }
    RecordFile file(memberPath(member), length);
    if (Status opened
        = file.open(missing == Missing::NotFound ? RecordFile::Access::ReadExisting : RecordFile::Access::Read);
        !opened)
        return opened;
    return file;
}

Result<RecordFile> OpenedDatabase::write(Member member) const
{
    if (!m_status)
        return m_status;
    if (!m_writer)
        return Status::invalidArgument(QStringLiteral("%1 is written only under its writer lock").arg(m_database));
    RecordFile file(
        has(member) ? memberPath(member) : canonicalPath(m_database, member), dbfiles::recordLength(member));
    if (Status opened = file.open(RecordFile::Access::ReadWrite); !opened)
        return opened;
    return file;
}

void OpenedDatabase::letGo()
{
    m_reader.reset();
    m_writer.reset();
    m_copyOpen = false;
}

void OpenedDatabase::release()
{
    (void)takeIdentity();
    letGo();
}

Status OpenedDatabase::relock(int waitMs)
{
    if (!m_status)
        return m_status;
    if (const Status taken = takeIdentity(); !taken)
        return m_status = taken;
    letGo();
    // The files opened before read on: this lists again only to settle.
    dbfiles::FoundMembers listed;
    m_status = takeSettledLock(waitMs, listed, FirstStamp::Never);
    if (!m_status)
        return m_status;
    // Without the lock, the identity is the one taken between two looks.
    const Result<DatabaseIdentity> now = m_copyOpen ? m_unlockedNow : DatabaseIdentity::of(m_database);
    if (!now)
        m_status = now.status();
    else if (!m_identity.matches(now.value()))
        m_status = changedSinceListed();
    if (!m_status)
        letGo();
    return m_status;
}

} // namespace qiv
