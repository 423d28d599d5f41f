// An editor launcher for tests: remembers the files it was asked to edit and starts nothing.
#pragma once

#include "platform/editor_launcher.h"

#include <QStringList>

namespace qiv::test {

class FakeEditorLauncher : public EditorLauncher {
public:
    bool edit(const QString &path) override
    {
        edited.append(path);
        return answer;
    }
    QStringList edited;
    bool answer = true;
};

} // namespace qiv::test
