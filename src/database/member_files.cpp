// The one resolver used by every open, delete and copy of a database's files.
#include "database/member_files.h"

#include "database/add_journal.h"
#include "database/member_identity.h"
#include "database/pending_install.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"

#include <QDir>
#include <QFileInfo>

namespace qiv::dbfiles {

QString canonicalExtension(Member member)
{
    switch (member) {
    case Member::Dta: return QStringLiteral("dta");
    case Member::Wrd: return QStringLiteral("wrd");
    case Member::Pth: return QStringLiteral("pth");
    case Member::Dnf: return QStringLiteral("DNF");
    case Member::Dtg: return QStringLiteral("DTG");
    case Member::Rcs: return QStringLiteral("RCS");
    case Member::Ctg: return QStringLiteral("CTG");
    }
    return {};
}

QString resolveCaseInsensitive(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || info.exists())
        return path;
    const QString wanted = vb::LCase(info.fileName());
    const QDir folder = info.dir();
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &name : names)
        if (vb::LCase(name) == wanted)
            return folder.filePath(name);
    return path;
}

Status settleDatabase(const QString &dtaPath, int waitMs)
{
    if (Status finished = finishPendingInstall(dtaPath, waitMs); !finished)
        return Status::ioError(QStringLiteral("The database %1 cannot be read: the new database an install left beside "
                                              "it cannot be put in place.\r\n%2")
                                   .arg(dtaPath, finished.message()));
    if (Status undone = undoInterruptedAdd(dtaPath, waitMs); !undone)
        return Status::ioError(QStringLiteral("The database %1 cannot be read: a document whose adding was cut short "
                                              "cannot be taken back out of it.\r\n%2")
                                   .arg(dtaPath, undone.message()));
    return Status::ok();
}

namespace {

// Whether a dead program may have left a marker or a journal to settle. One
// that cannot be looked at counts: settling looks again, and says why.
bool leftBehind(const QString &dtaPath)
{
    const Result<bool> installing = installPending(dtaPath);
    const Result<bool> adding = addInterrupted(dtaPath);
    return !installing || installing.value() || !adding || adding.value();
}

} // namespace

MemberOpening::MemberOpening(const QString &dtaPath)
{
    if (dtaPath.isEmpty())
        return;
    // Settled with the reader lock let go, so that the writer lock is taken
    // afresh rather than converted; then read under the reader lock again.
    for (int round = 0; round < 3; ++round) {
        m_lock.emplace(dtaPath);
        if (!*m_lock) {
            m_status = m_lock->status();
            m_lock.reset();
            return;
        }
        if (!leftBehind(dtaPath))
            return;
        m_lock.reset();
        if (Status settled = settleDatabase(dtaPath, kLockWaitMs); !settled) {
            m_status = settled;
            return;
        }
    }
    m_status = Status::ioError(
        QStringLiteral("The database %1 is in use by another program. Please try again when it has finished.")
            .arg(dtaPath));
}

MemberOpening::~MemberOpening() = default;

namespace {

// A new database left beside the old one by a cut-short install is put in
// place, and a cut-short add undone, before anything of it is read, when no
// other program is writing it (whoever holds the writer lock settles it).
// The operations that read several members open them in a MemberOpening,
// which says when it cannot be done.
void settle(const QString &dtaPath)
{
    if (leftBehind(dtaPath))
        (void)settleDatabase(dtaPath, 0);
}

QString resolveMember(const QString &dtaPath, Member member)
{
    return resolveCaseInsensitive(mdlStrings::ChangeExtension(dtaPath, canonicalExtension(member)));
}

} // namespace

QString memberPath(const QString &dtaPath, Member member)
{
    settle(dtaPath);
    return resolveMember(dtaPath, member);
}

QString memberPathAsIs(const QString &dtaPath, Member member)
{
    return resolveMember(dtaPath, member);
}

Result<QStringList> existingMembers(const QString &dtaPath)
{
    settle(dtaPath);
    QStringList found;
    for (Member m : kAllMembers) {
        const QString p = resolveMember(dtaPath, m);
        const Result<FileIdentity> file = lookAt(p);
        if (!file)
            return file.status();
        if (file.value().exists() && !file.value().folder)
            found.append(p);
    }
    return found;
}

} // namespace qiv::dbfiles
