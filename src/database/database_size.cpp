// Sizing a database's members, every failed status call said.
#include "database/database_size.h"

#include "database/member_files.h"
#include "database/member_identity.h"

#include <iterator>

namespace qiv::dbfiles {

QString cannotBeTold(const QString &figure, const Status &why)
{
    // For example, "The size of the database cannot be told: " followed by the status message.
    return QStringLiteral("%1 cannot be told: %2").arg(figure, why.message());
}

Result<QList<qint64>> memberSizes(const QString &dtaPath)
{
    const auto unknown = [](const Status &why) {
        return Status::ioError(cannotBeTold(QStringLiteral("The size of the database"), why));
    };
    QList<qint64> sizes(qsizetype(std::size(kAllMembers)), 0);
    const Result<FoundMembers> found = findMembers(dtaPath);
    // A database folder that is not there gives all zero sizes; any other listing failure becomes
    // the "cannot be told" status.
    if (!found)
        return found.status().code() == Status::Code::NotFound ? Result<QList<qint64>>(sizes) : unknown(found.status());
    for (Member member : kAllMembers) {
        // Members the listing lacks or found as folders keep their 0.
        if (!found.value().has(member) || found.value().isFolder(member))
            continue;
        const Result<FileIdentity> file = lookAt(found.value().of(member));
        if (!file)
            return unknown(file.status());
        // A member gone since the listing, or a folder by now, keeps 0 too.
        if (file.value().exists() && !file.value().folder)
            sizes[qsizetype(member)] = file.value().size;
    }
    return sizes;
}

} // namespace qiv::dbfiles
