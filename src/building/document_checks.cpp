// The checks that keep a build from dropping or damaging a document in silence.
#include "building/document_checks.h"

#include "database/coding.h"
#include "database/document_text.h"
#include "database/path_format.h"
#include "platform/vb.h"
#include "text_engine/string_helpers.h"

#include <QFile>
#include <QFileInfo>

namespace qiv::building {

// The name is encoded to the file system's bytes and decoded back; any difference means the stored
// path would name another file. The encoding check comes before the width check, so a name that
// fails both gets the encoding reason.
QString unstorableReason(const QString &path)
{
    // A byte that is not UTF-8 decodes as the replacement character, and the
    // name made of it names no file.
    if (path.contains(QChar::ReplacementCharacter) || QFile::decodeName(QFile::encodeName(path)) != path)
        return QStringLiteral("its name is not valid UTF-8");
    if (!coding::fitsField(path, path_format::kPathWidth))
        return QStringLiteral("its path is longer than the %1 bytes a database can hold").arg(path_format::kPathWidth);
    return {};
}

// The checks run in order: existence, then kind, then an open for reading. The open reads nothing,
// and the file is closed when the QFile goes out of scope.
QString unreadableReason(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("it cannot be found");
    // A folder, a pipe or a device stops here. A link to a regular file passes, since QFileInfo
    // follows links.
    if (!info.isFile())
        return QStringLiteral("it is not a regular file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read: ") + file.errorString();
    return {};
}

QString cutReason(const QString &path)
{
    static const QStringList kRead { QStringLiteral("txt"), QStringLiteral("htm"), QStringLiteral("html"),
        QStringLiteral("xml") };
    // A missing file reads as size 0 and so gives no reason. A file of exactly DocumentByteCap
    // bytes is not cut; one byte more is.
    if (!kRead.contains(mdlStrings::GetExtension(path)) || QFileInfo(path).size() <= mainMdl::DocumentByteCap)
        return {};
    return QStringLiteral("only its first %1 bytes are indexed").arg(mainMdl::DocumentByteCap);
}

// Each section's lines are joined with CRLF, and a blank line separates the two sections only when
// both are present. Two empty lists give an empty string.
QString skippedDocumentsText(const QStringList &leftOut, const QStringList &cut)
{
    QString text;
    if (!leftOut.isEmpty())
        text += QStringLiteral("These documents were left out of the database:\r\n") + leftOut.join(QStringLiteral("\r\n"));
    if (!cut.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n\r\n");
        text += QStringLiteral("These documents are too large, and only their beginning is in the database:\r\n")
            + cut.join(QStringLiteral("\r\n"));
    }
    return text;
}

QString unreadDocumentsText(const QStringList &paths)
{
    if (paths.isEmpty())
        return {};
    return QStringLiteral("These documents have no text that Qiv can read (it reads .txt, .doc, .htm, .html and .xml "
                          "documents), so they are in the database without keywords and no search finds them:\r\n")
        + paths.join(QStringLiteral("\r\n"));
}

} // namespace qiv::building
