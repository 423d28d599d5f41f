// The real editor launcher: the desktop's program for the file, else the user's $VISUAL or $EDITOR.
#pragma once

#include "platform/editor_launcher.h"

#include <QStringList>

#include <functional>

namespace qiv {

class DesktopEditorLauncher final : public EditorLauncher {
public:
    // Starts a program detached with an argument list; true when it started.
    using Starter = std::function<bool(const QString &program, const QStringList &arguments)>;
    // What the environment says ($VISUAL, $EDITOR) by name.
    using Environment = std::function<QString(const char *name)>;

    DesktopEditorLauncher();
    DesktopEditorLauncher(Starter starter, Environment environment);

    // The desktop's own program for the file (through the desktop opener),
    // unless opening the file would run it; then, or when the desktop has
    // none, the first of $VISUAL and $EDITOR that starts.
    bool edit(const QString &path) override;

    // The argument list of an editor command ("code --wait") with the file
    // added; empty when the command names no program.
    static QStringList editorCommand(const QString &command, const QString &path);

private:
    Starter m_start;
    Environment m_environment;
};

} // namespace qiv
