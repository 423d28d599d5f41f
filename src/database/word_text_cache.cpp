// Word-processor text cache entries: one UTF-8 file per document version.
#include "database/word_text_cache.h"

#include "platform/program_folders.h"
#include "platform/text_file.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>

namespace qiv::mdlDocuments {

QString WordTextCacheFile(const QString &documentPath)
{
    const QFileInfo document(documentPath);
    if (documentPath.isEmpty() || !document.isFile())
        return {};
    const QString folder = folders::textCacheFolder();
    if (folder.isEmpty())
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(document.absoluteFilePath().toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(QByteArray::number(document.size()));
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(QByteArray::number(document.lastModified().toMSecsSinceEpoch()));
    return folder + u'/' + QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".txt");
}

std::optional<QString> ReadWordTextCache(const QString &cacheFile)
{
    if (cacheFile.isEmpty())
        return std::nullopt;
    const auto bytes = textfile::readBytes(cacheFile);
    // An empty entry is what a failed conversion once left: it stands for no
    // text read, so the document is converted again.
    if (!bytes || bytes->isEmpty())
        return std::nullopt;
    // Written as UTF-8 always, so that no text of any script is lost.
    return QString::fromUtf8(*bytes);
}

bool WriteWordTextCache(const QString &cacheFile, const QString &text)
{
    return !cacheFile.isEmpty() && textfile::writeAtomically(cacheFile, text.toUtf8());
}

std::optional<QString> CachedWordDocumentText(const QString &documentPath)
{
    return ReadWordTextCache(WordTextCacheFile(documentPath));
}

} // namespace qiv::mdlDocuments
