// The one resolver used by every open, delete and copy of a database's files.
#include "database/member_files.h"

#include "database/add_journal.h"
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

namespace {

// A new database left beside the old one by a cut-short install is put in
// place, and a cut-short add undone, before anything of it is read, so no
// reader mixes the two.
void settle(const QString &dtaPath)
{
    (void)finishPendingInstall(dtaPath);
    (void)undoInterruptedAdd(dtaPath);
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

QStringList existingMembers(const QString &dtaPath)
{
    settle(dtaPath);
    QStringList found;
    for (Member m : kAllMembers) {
        const QString p = resolveMember(dtaPath, m);
        if (QFileInfo(p).isFile())
            found.append(p);
    }
    return found;
}

} // namespace qiv::dbfiles
