// Where the help pages are found.
#include "shell/help_pages.h"

#include "platform/program_folders.h"

#include <QFileInfo>

namespace qiv::help {

QString pageName(Language language)
{
    return language == Language::Hebrew ? QStringLiteral("help/Help - Hebrew.html")
                                        : QStringLiteral("help/Help - English.html");
}

QString pagePath(Language language)
{
    const QString name = pageName(language);
    for (const QString &folder : { folders::programFolder(), folders::resourcesFolder() }) {
        const QString path = folder + u'/' + name;
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QString webSiteAddress()
{
    return QStringLiteral("https://qiv.example.org/");
}

} // namespace qiv::help
