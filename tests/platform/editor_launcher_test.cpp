// The real editor launcher's choices, with the desktop opener and the program starter faked.
#include "platform/editor_process.h"
#include "platform/services.h"
#include "support/fake_desktop_opener.h"
#include "support/temp_home.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using namespace qiv;

namespace {

struct Started {
    QString program;
    QStringList arguments;
};

class EditorLauncherTest : public ::testing::Test {
protected:
    DesktopEditorLauncher launcher()
    {
        // The first function stands in for starting a program. It records each attempt in started
        // and reports success unless the program is listed in failing. The second reads variables
        // from the environment map, so VISUAL and EDITOR never come from the real environment; a
        // missing name reads as an empty string.
        return DesktopEditorLauncher(
            [this](const QString &program, const QStringList &arguments) {
                started.append({ program, arguments });
                return !failing.contains(program);
            },
            [this](const char *name) { return environment.value(QString::fromLatin1(name)); });
    }

    QString file(const QString &name, bool executable = false)
    {
        // The file is written under the temporary home; a name may hold a subfolder and a blank.
        const QString path = home.writeFile(name, "words\r\n");
        // Only the owner's execute bit is added, which is enough to make the file runnable.
        if (executable)
            QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }

    test::TempHome home;
    std::shared_ptr<test::FakeDesktopOpener> opener = std::make_shared<test::FakeDesktopOpener>();
    // The tests read opener->opened to see what reached the desktop and set opener->answer to
    // false to make the desktop decline.
    services::Scoped<DesktopOpener> scopedOpener { opener };
    QList<Started> started;
    QStringList failing;
    QMap<QString, QString> environment;
};

TEST_F(EditorLauncherTest, TheDesktopsProgramComesFirst)
{
    const QString path = file(u"my lists/BLACKLIST.TXT"_s);
    environment[u"VISUAL"_s] = u"gedit"_s;
    EXPECT_TRUE(launcher().edit(path));
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened.first(), QUrl::fromLocalFile(path));
    // The desktop took the file, so VISUAL was never started even though it is set.
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(EditorLauncherTest, TheUsersEditorWhenTheDesktopHasNone)
{
    const QString path = file(u"my lists/AlertWords.TXT"_s);
    opener->answer = false;
    struct Case {
        QString visual, editor;
        QStringList failing;
        QString program;
        QStringList arguments;
    };
    const Case cases[] = {
        // Options of the variable stay separate words; the path with its blank is one.
        { u"code --wait"_s, u"vi"_s, {}, u"code"_s, { u"--wait"_s, path } },
        { u""_s, u"\"/opt/my editor/ed\" -n"_s, {}, u"/opt/my editor/ed"_s, { u"-n"_s, path } },
        { u"broken"_s, u"nano"_s, { u"broken"_s }, u"nano"_s, { path } },
    };
    for (const Case &c : cases) {
        // started is cleared for each case, so last() is this case's final attempt.
        started.clear();
        // The three cases cover different rules. In the first, VISUAL wins over EDITOR. In the
        // second, an empty VISUAL is skipped and a quoted program path with a blank stays whole.
        // In the third, VISUAL "broken" is tried, fails, and nano from EDITOR is started.
        environment = { { u"VISUAL"_s, c.visual }, { u"EDITOR"_s, c.editor } };
        failing = c.failing;
        EXPECT_TRUE(launcher().edit(path));
        ASSERT_FALSE(started.isEmpty());
        EXPECT_EQ(started.last().program, c.program);
        EXPECT_EQ(started.last().arguments, c.arguments);
    }
}

TEST_F(EditorLauncherTest, ARunnableFileIsNeverHandedToTheDesktop)
{
    const QString path = file(u"BLACKLIST.TXT"_s, true);
    environment[u"EDITOR"_s] = u"vi"_s;
    EXPECT_TRUE(launcher().edit(path));
    EXPECT_TRUE(opener->opened.isEmpty());
    ASSERT_EQ(started.size(), 1);
    // The runnable file goes to EDITOR with the path as its only argument.
    EXPECT_EQ(started.first().arguments, QStringList { path });
}

TEST_F(EditorLauncherTest, NothingToStartSaysSo)
{
    const QString path = file(u"BLACKLIST.TXT"_s);
    opener->answer = false;
    // The desktop declines and neither VISUAL nor EDITOR is set, so edit gives false. It also
    // gives false when the only editor fails to start, and for an empty path.
    EXPECT_FALSE(launcher().edit(path));
    environment[u"EDITOR"_s] = u"missing-editor"_s;
    failing = QStringList { u"missing-editor"_s };
    EXPECT_FALSE(launcher().edit(path));
    EXPECT_FALSE(launcher().edit(QString()));
}

} // namespace
