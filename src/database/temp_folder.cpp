// The temporary folder and the folder test.
#include "database/temp_folder.h"

#include "platform/program_folders.h"

#include <QFileInfo>

namespace qiv::mdlDocuments {

QString GetTempFolder()
{
    const QString work = folders::workFolder();
    return work.isEmpty() ? QString() : QFileInfo(work).path();
}

} // namespace qiv::mdlDocuments

namespace qiv::mainMdl {

bool FolderExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

} // namespace qiv::mainMdl
