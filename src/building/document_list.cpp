// Listing folders and their matching files in a fixed order.
#include "building/document_list.h"

#include "platform/vb.h"
#include "text_engine/string_helpers.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace qiv {

namespace building {

void sortNames(QStringList &names)
{
    std::sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
}

namespace {

QString folderPath(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

void addFolders(const QString &folder, QStringList &out)
{
    out.append(folderPath(folder) + QStringLiteral("*.*"));
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    sortNames(names);
    for (const QString &name : names)
        addFolders(folderPath(folder) + name, out);
}

} // namespace

DocumentList FillDocumentList(const QStringList &entries, const QString &filePatterns)
{
    DocumentList list;
    for (const QString &entry : entries) {
        if (entry.contains(QStringLiteral("*.*"))) {
            ++list.folderEntries;
            QString folder = entry;
            folder.remove(QStringLiteral("*.*"));
            for (const QString &path : vb::Split(mdlComputer::ListMatchingFiles(folder, filePatterns), u"|"))
                if (!path.isEmpty())
                    list.documents.append(path);
        } else {
            ++list.fileEntries;
            list.documents.append(entry);
        }
    }
    return list;
}

QStringList folderEntriesBelow(const QString &root)
{
    QStringList out;
    addFolders(root, out);
    return out;
}

} // namespace building

namespace mdlComputer {

QString ListMatchingFiles(const QString &folder, const QString &filePatterns)
{
    const QString base = folder.endsWith(u'/') ? folder : folder + u'/';
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    building::sortNames(names);
    QString out;
    for (const QString &name : names) {
        const QString path = base + name;
        if (filePatterns.contains(QStringLiteral("*.") + vb::LCase(mdlStrings::GetExtension(path))))
            out += path + u'|';
    }
    return out;
}

} // namespace mdlComputer
} // namespace qiv
