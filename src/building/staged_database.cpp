// The hidden staging folder of a build, its two record files, and the move into place.
#include "building/staged_database.h"

#include "building/database_install.h"
#include "database/document_info_record.h"
#include "database/path_record.h"
#include "database/record_appender.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <unistd.h>

using namespace Qt::StringLiterals;

namespace qiv::building {

using dbfiles::Member;

StagedDatabase::StagedDatabase() = default;

StagedDatabase::~StagedDatabase() = default;

namespace {

// Staging folders of this database that a killed build left behind: only
// real folders of the user named by the pattern; the install they belonged
// to is finished or undone before a build starts (finishPendingInstall).
void removeLeftStagingFolders(const QString &parent, const QString &name)
{
    const QDir dir(parent);
    const QFileInfoList left = dir.entryInfoList({u"."_s + name + u"-building-??????"_s},
        QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    for (const QFileInfo &info : left)
        if (!info.isSymLink() && info.isDir() && info.ownerId() == ::getuid())
            QDir(info.absoluteFilePath()).removeRecursively();
}

} // namespace

Status StagedDatabase::create(const QString &destinationFolder, const QString &name)
{
    discard();
    const QString parent = QFileInfo(QDir::cleanPath(destinationFolder)).absolutePath();
    QDir().mkpath(parent);
    removeLeftStagingFolders(parent, name);
    auto temp = std::make_unique<QTemporaryDir>(parent + u"/."_s + name + u"-building-XXXXXX"_s);
    if (!temp->isValid())
        return Status::ioError(u"Cannot make a temporary folder in %1: %2"_s.arg(parent, temp->errorString()));
    m_temp = std::move(temp);
    m_base = m_temp->path() + u'/' + name;
    return Status::ok();
}

QString StagedDatabase::member(Member member) const
{
    return m_base + u'.' + dbfiles::canonicalExtension(member);
}

Status StagedDatabase::openRecords()
{
    m_pth = std::make_unique<RecordAppender>(member(Member::Pth), PathRecord::kLength);
    m_dnf = std::make_unique<RecordAppender>(member(Member::Dnf), DocumentInfoRecord::kLength);
    for (RecordAppender *file : { m_pth.get(), m_dnf.get() })
        if (Status opened = file->open(RecordAppender::Start::Truncate); !opened)
            return opened;
    return Status::ok();
}

Status StagedDatabase::finishRecords()
{
    Status status = m_pth->finish();
    if (status)
        status = m_dnf->finish();
    return status;
}

Status StagedDatabase::install(const QString &targetDta)
{
    if (Status installed = installDatabase(member(Member::Dta), targetDta); !installed)
        return installed;
    discard();
    return Status::ok();
}

void StagedDatabase::discard()
{
    m_pth.reset();
    m_dnf.reset();
    m_temp.reset();
}

} // namespace qiv::building
