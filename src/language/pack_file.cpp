// Finding and reading pack files.
#include "language/pack_file.h"

#include "platform/program_folders.h"
#include "platform/text_file.h"
#include "text_engine/rtf_reader.h"

#include <QFileInfo>

namespace qiv::language {

// Finds a language's pack file and reads its plain text through the RTF reader. packPath looks in
// the program's folder first, and for English only falls back to the resources folder.
// readEnglishPackText chains the two and turns any failure into an empty string.
QString packPath(Language language)
{
    const QString name = packFileName(language);
    const QString own = folders::programFolder() + u'/' + name;
    if (language != Language::English || QFileInfo(own).isFile())
        return own;
    const QString installed = folders::resourcesFolder() + u'/' + name;
    // When neither copy exists, the program-folder path is returned, so the later read fails on
    // that path.
    return QFileInfo(installed).isFile() ? installed : own;
}

std::optional<QString> readPackText(const QString &path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    const std::optional<QByteArray> bytes = textfile::readBytes(path, kMaxPackBytes);
    if (!bytes)
        return std::nullopt;
    return rtf::toPlainText(*bytes);
}

QString readEnglishPackText()
{
    return readPackText(packPath(Language::English)).value_or(QString());
}

} // namespace qiv::language
