// Reading the word lists.
#include "shell/word_lists.h"

#include "platform/program_folders.h"
#include "platform/text_file.h"

#include <QFileInfo>

namespace qiv::wordlists {

namespace {

// Word lists are edited by hand; a file far larger than any list is read only this far.
constexpr qint64 kMaxWordListBytes = 16 * 1024 * 1024;

} // namespace

QString joinWordList(const QStringList &lines)
{
    QString joined;
    for (const QString &line : lines) {
        joined += u' ';
        joined += line;
    }
    return joined;
}

QString LoadWordList(const QString &fileName)
{
    const QString path = folders::programFolder() + u'/' + fileName;
    if (!QFileInfo(path).isFile())
        return {};
    return joinWordList(textfile::readSystemLines(path, kMaxWordListBytes).value_or(QStringList {}));
}

} // namespace qiv::wordlists
