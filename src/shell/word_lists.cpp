// Reading the word lists.
#include "shell/word_lists.h"

#include "platform/program_folders.h"
#include "platform/text_file.h"

#include <QFileInfo>

namespace qiv::wordlists {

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
    // The list is looked up in the program's folder; a missing path, or one that names a folder,
    // gives the empty text without any read.
    const QString path = folders::programFolder() + u'/' + fileName;
    if (!QFileInfo(path).isFile())
        return {};
    // A failed read gives no lines, so it yields the same empty text as a missing file.
    return joinWordList(textfile::readSystemLines(path, kMaxWordListBytes).value_or(QStringList {}));
}

} // namespace qiv::wordlists
