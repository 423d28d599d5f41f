// A folder the test's own thread may not write, as for a user other than its owner, though the test runs as root.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>

#include <utility>
#include <vector>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qiv::test {

// While one lives, the folder and every file in it have no write permission
// and the calling thread writes as their modes say: root's right to write
// whatever the modes (CAP_DAC_OVERRIDE) is out of its effective set, from
// which it comes back after. Other threads keep their rights: the work that
// meets the folder is the window's, on the thread that made this.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString &folder)
    {
        const QDir dir(folder);
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
            takeWriteAway(dir.filePath(name));
        takeWriteAway(folder);
        m_overrode = setOverride(false);
    }
    ~UnwritableFolder()
    {
        if (m_overrode)
            setOverride(true);
        for (auto it = m_modes.rbegin(); it != m_modes.rend(); ++it)
            ::chmod(QFile::encodeName(it->first).constData(), it->second);
    }
    UnwritableFolder(const UnwritableFolder &) = delete;
    UnwritableFolder &operator=(const UnwritableFolder &) = delete;

private:
    void takeWriteAway(const QString &path)
    {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || S_ISLNK(st.st_mode))
            return;
        m_modes.emplace_back(path, st.st_mode & 07777);
        ::chmod(QFile::encodeName(path).constData(), st.st_mode & 07555);
    }
    // Whether the thread had the right and now has it as asked.
    static bool setOverride(bool on)
    {
        __user_cap_header_struct header { _LINUX_CAPABILITY_VERSION_3, 0 };
        __user_cap_data_struct data[2] {};
        if (::syscall(SYS_capget, &header, data) != 0 || (data[0].permitted & (1u << CAP_DAC_OVERRIDE)) == 0)
            return false;
        if (on)
            data[0].effective |= 1u << CAP_DAC_OVERRIDE;
        else
            data[0].effective &= ~(1u << CAP_DAC_OVERRIDE);
        return ::syscall(SYS_capset, &header, data) == 0;
    }

    std::vector<std::pair<QString, mode_t>> m_modes;
    bool m_overrode = false;
};

} // namespace qiv::test
