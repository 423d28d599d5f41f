// The dictionary table and the linear lookup over a dictionary file.
#include "summaries/mdl_dictionary.h"

#include "database/coding.h"
#include "database/record_file.h"
#include "platform/program_folders.h"
#include "platform/vb.h"
#include "summaries/dictionary_format.h"

#include <QFileInfo>

namespace qiv::mdlDictionary {

const QList<DictionaryFile> &DictionaryFiles()
{
    // The list is built once, on first call. Spanish and German have no language item, so no
    // main-window language choice preselects them.
    static const QList<DictionaryFile> files = {
        { QStringLiteral("English to Hebrew"), QStringLiteral("DictionaryHebrew.dic"), QStringLiteral("itmHebrew") },
        { QStringLiteral("English to French"), QStringLiteral("DictionaryFrench.dic"), QStringLiteral("itmFrench") },
        { QStringLiteral("English to Italian"), QStringLiteral("DictionaryItalian.dic"), QStringLiteral("itmItalian") },
        { QStringLiteral("English to Spanish"), QStringLiteral("DictionarySpanish.dic"), QString() },
        { QStringLiteral("English to German"), QStringLiteral("DictionaryGerman.dic"), QString() },
    };
    return files;
}

QString DictionaryPathFor(const QString &itemText, const QString &folder)
{
    // The item text must match exactly, case included. The first matching row wins.
    for (const DictionaryFile &file : DictionaryFiles())
        if (file.ItemText == itemText)
            return folder + u'/' + file.FileName;
    return {};
}

QString DictionaryFileLocation(const QString &fileName)
{
    // The program folder is tried first, so a copy there shadows the installed one. An empty
    // folder is skipped rather than turned into a path at the root.
    for (const QString &folder : { folders::programFolder(), folders::resourcesFolder() }) {
        const QString path = folder + u'/' + fileName;
        if (!folder.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

std::optional<QString> FindTranslation(const QString &path, const QString &word)
{
    // An empty path gives "" rather than nothing, so the caller clears what it showed instead of
    // keeping it.
    if (path.isEmpty())
        return QString();
    // Records are read as fixed-length blocks of dictionary_format::kLength bytes.
    RecordFile file(path, dictionary_format::kLength);
    if (!file.open(RecordFile::Access::ReadExisting))
        return std::nullopt;
    const QString wanted = vb::LCase(vb::Trim(word));
    // This starts as "", so a scan that reaches the end without a match returns "".
    std::optional<QString> translation = QString();
    // Scanning starts at record 1. The callback returns true to go on to the next record and false
    // to stop at the first match.
    const Status scanned = file.scan(1, [&](qint64, QByteArrayView bytes) {
        QString stored;
        // A record whose word cannot be decoded is passed over like a mismatch.
        if (!coding::getTrimmedText(bytes, dictionary_format::kWord, dictionary_format::kWordWidth, &stored)
            || vb::LCase(stored) != wanted)
            return true;
        QString text;
        // A match whose translation cannot be decoded still stops the scan, and "" is returned.
        if (coding::getTrimmedText(bytes, dictionary_format::kTranslation, dictionary_format::kTranslationWidth, &text))
            translation = text;
        return false;
    });
    if (!scanned)
        return std::nullopt;
    return translation;
}

QString LookupWord(const QString &path, const QString &word)
{
    return FindTranslation(path, word).value_or(QString());
}

} // namespace qiv::mdlDictionary
