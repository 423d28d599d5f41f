// The real editor launcher.
#include "platform/editor_process.h"

#include "platform/desktop_opener.h"
#include "platform/services.h"

#include <QProcess>
#include <QUrl>

namespace qiv {

DesktopEditorLauncher::DesktopEditorLauncher()
    : DesktopEditorLauncher([](const QString &program,
                                const QStringList &arguments) { return QProcess::startDetached(program, arguments); },
        [](const char *name) { return qEnvironmentVariable(name); })
{
}

DesktopEditorLauncher::DesktopEditorLauncher(Starter starter, Environment environment)
    : m_start(std::move(starter))
    , m_environment(std::move(environment))
{
}

QStringList DesktopEditorLauncher::editorCommand(const QString &command, const QString &path)
{
    // The variable may carry options of its own; it is split as a command
    // line is, but never handed to a shell.
    QStringList words = QProcess::splitCommand(command);
    if (words.isEmpty() || words.first().isEmpty())
        return {};
    // Not every editor knows "--"; a path that would read as an option is
    // given from the current folder instead.
    words.append(path.startsWith(u'-') ? QStringLiteral("./") + path : path);
    return words;
}

bool DesktopEditorLauncher::edit(const QString &path)
{
    if (path.isEmpty())
        return false;
    // A runnable file is never handed to the desktop: it might start it.
    if (!IsRunnableFile(path))
        if (auto opener = services::get<DesktopOpener>(); opener && opener->open(QUrl::fromLocalFile(path)))
            return true;
    for (const char *variable : { "VISUAL", "EDITOR" }) {
        QStringList command = editorCommand(m_environment(variable), path);
        if (command.isEmpty())
            continue;
        const QString program = command.takeFirst();
        if (m_start(program, command))
            return true;
    }
    return false;
}

} // namespace qiv
