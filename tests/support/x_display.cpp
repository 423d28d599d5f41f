// Starting and ending a private X server and its window manager for a test binary.
#include "support/x_display.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace qiv::test {
namespace {

// Starts the program with these arguments (every open descriptor but
// `closeInChild` inherited), its output dropped; 0 when it could not start.
pid_t spawn(const std::vector<std::string> &arguments, int closeInChild = -1)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (closeInChild >= 0)
        posix_spawn_file_actions_addclose(&actions, closeInChild);
    std::vector<char *> argv;
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
}

void end(pid_t &pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    pid = 0;
}

} // namespace

XDisplay::~XDisplay()
{
    end(m_manager);
    end(m_server);
}

QString XDisplay::start(const char *screen)
{
    // The server picks a free display and writes its number to this pipe.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return QStringLiteral("no pipe for the X server's display number");
    const int readEnd = pipeEnds[0];
    const int writeEnd = pipeEnds[1];
    fcntl(readEnd, F_SETFD, FD_CLOEXEC);
    m_server = spawn(
        { "Xvfb", "-displayfd", std::to_string(writeEnd), "-screen", "0", screen, "-nolisten", "tcp" }, readEnd);
    close(writeEnd);
    if (!m_server) {
        close(readEnd);
        return QStringLiteral("Xvfb could not start (scripts/install-deps installs it)");
    }
    std::string number;
    pollfd wait { readEnd, POLLIN, 0 };
    char c = 0;
    while (poll(&wait, 1, 20000) > 0 && read(readEnd, &c, 1) == 1 && c != '\n')
        number += c;
    close(readEnd);
    if (number.empty())
        return QStringLiteral("Xvfb gave no display");
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    m_manager = spawn({ "openbox", "--sm-disable" });
    if (!m_manager)
        return QStringLiteral("openbox could not start (scripts/install-deps installs it)");
    return {};
}

bool XDisplay::waitForWindowManager()
{
    // A window shown before the manager runs may never learn of its frame:
    // each try shows a new one.
    for (int tries = 0; tries < 40; ++tries) {
        QWidget probe;
        probe.resize(120, 80);
        probe.show();
        if (QTest::qWaitFor([&probe] { return probe.frameGeometry() != probe.geometry(); }, 500))
            return true;
    }
    return false;
}

} // namespace qiv::test
