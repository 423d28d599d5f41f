// Where the help pages are found.
#include "shell/help_pages.h"

#include "platform/program_folders.h"

#include <QFileInfo>
#include <QUrl>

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

QUrl webSiteAddress()
{
    // Qiv has no web site of its own: the visit command shows the page that
    // says what Qiv is, in the same browser a web site would open in.
    const QString page = pagePath(Language::English);
    return page.isEmpty() ? QUrl() : QUrl::fromLocalFile(page);
}

} // namespace qiv::help
