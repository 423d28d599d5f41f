/*
 * Checks the text-file helpers: line splitting, reading and writing in the system encoding, atomic
 * replacement and appending. The cases cover links, kept permissions, a failed close and reads of
 * things that are not regular files. Each test works in its own temporary home. Write helpers are
 * passed in as plain function pointers so that one loop can check every writer the same way.
 */
#include "platform/text_file.h"

#include "support/failing_step.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace qiv;

TEST(TextFile, EveryLineEndingEndsALine)
{
    // CR LF, a lone CR and a lone LF each end one line, so mixed endings give four lines, not
    // five.
    EXPECT_EQ(textfile::splitLines(u"a\r\nb\rc\nd"), (QStringList{"a", "b", "c", "d"}));
    // A closing line ending adds no empty last line.
    EXPECT_EQ(textfile::splitLines(u"a\r\n"), (QStringList{"a"}));
    // Two line endings in a row do give an empty line between them.
    EXPECT_EQ(textfile::splitLines(u"a\n\nb"), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(textfile::splitLines(u"").isEmpty());
}

TEST(TextFile, SystemLinesRoundTripInAnsiOrUtf8PerLine)
{
    test::TempHome home;
    const QString path = home.path() + QStringLiteral("/list.txt");
    const QStringList lines{QStringLiteral("THE"), QStringLiteral("שלום"), QStringLiteral("/home/zoë/a.txt")};
    ASSERT_TRUE(textfile::writeSystemLines(path, lines));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each line ends in CR LF. The Hebrew line takes one byte per letter, while the path with ë is
    // written as UTF-8, so the encoding is chosen line by line.
    EXPECT_EQ(f.readAll(), QByteArray("THE\r\n\xF9\xEC\xE5\xED\r\n/home/zo\xC3\xAB/a.txt\r\n"));
    EXPECT_EQ(textfile::readSystemLines(path), lines);
    // A missing file gives no value, not an empty list.
    EXPECT_FALSE(textfile::readSystemLines(home.path() + QStringLiteral("/missing")).has_value());
}

TEST(TextFile, AtomicWriteReplacesAndAppendCreates)
{
    test::TempHome home;
    const QString path = home.path() + QStringLiteral("/f");
    ASSERT_TRUE(textfile::writeAtomically(path, "old"));
    ASSERT_TRUE(textfile::writeAtomically(path, "new"));
    EXPECT_EQ(textfile::readBytes(path), QByteArray("new"));
    // A missing parent folder is not created; the write fails.
    EXPECT_FALSE(textfile::writeAtomically(home.path() + QStringLiteral("/no/such/dir/f"), "x"));
    const QString log = home.path() + QStringLiteral("/log");
    ASSERT_TRUE(textfile::appendSystemLine(log, u"one"));
    ASSERT_TRUE(textfile::appendSystemLine(log, u"two"));
    EXPECT_EQ(textfile::readBytes(log), QByteArray("one\r\ntwo\r\n"));
    // The second argument caps the bytes read, so only the first line's three letters come back.
    EXPECT_EQ(textfile::readBytes(log, 3), QByteArray("one"));
}

// A link in the program's folder (a Qiv.INI or Qiv.LOG pointing elsewhere) is
// replaced by a regular file of its own; what it pointed at is never written.
TEST(TextFile, WritesReplaceALinkAndNeverWriteThroughIt)
{
    test::TempHome home;
    const QString target = home.path() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(textfile::writeAtomically(target, "keep"));
    struct Case {
        const char *name;
        bool (*write)(const QString &);
        QByteArray written;
    };
    // Between them, the four cases cover every writer: whole-list writes, atomic byte writes and
    // both append forms.
    const Case cases[] = {
        {"Qiv.INI", [](const QString &p) { return textfile::writeSystemLines(p, {QStringLiteral("a")}); }, "a\r\n"},
        {"Qiv3.cache", [](const QString &p) { return textfile::writeAtomically(p, "b"); }, "b"},
        {"Qiv.LOG", [](const QString &p) { return textfile::appendSystemLine(p, u"c"); }, "c\r\n"},
        {"Law.CTG", [](const QString &p) { return textfile::appendSystemLines(p, {QStringLiteral("d")}); }, "d\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString link = home.path() + u'/' + QLatin1String(c.name);
        ASSERT_TRUE(QFile::link(target, link));
        // The write succeeds through the link's name.
        EXPECT_TRUE(c.write(link));
        // The target still holds its bytes, so nothing was written through the link.
        EXPECT_EQ(textfile::readBytes(target), QByteArray("keep"));
        EXPECT_FALSE(QFileInfo(link).isSymLink());
        EXPECT_EQ(textfile::readBytes(link), c.written);
    }
}

TEST(TextFile, AtomicWriteKeepsTheModeOfTheFileItReplaces)
{
    test::TempHome home;
    const QString path = home.path() + QStringLiteral("/f");
    ASSERT_TRUE(textfile::writeAtomically(path, "old"));
    ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(textfile::writeAtomically(path, "new"));
    // The mask keeps only the nine owner, group and other bits, so any other flags the platform
    // reports do not affect the comparison.
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & mode, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    // Only the file itself remains, so the atomic write left no temporary file beside it.
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("f")});
}

// A close can fail where a file system could not finish writing what it took
// (a network disk, a full quota): the write fails with that reason, never
// with an errno some earlier call left, and a replaced file stays as it was.
TEST(TextFile, AFailedCloseFailsTheWriteWithItsOwnReason)
{
    test::TempHome home;
    const QString kept = home.path() + QStringLiteral("/kept");
    ASSERT_TRUE(textfile::writeAtomically(kept, "old"));
    struct Case {
        const char *name;
        bool (*write)(const QString &);
        std::optional<QByteArray> left; // what the file holds after the failure
    };
    // A failed replace of an existing file leaves its old bytes, and a failed new write leaves no
    // file. The append has already put its line in the file before the close fails.
    const Case cases[] = {
        {"new", [](const QString &p) { return textfile::writeAtomically(p, "x"); }, std::nullopt},
        {"kept", [](const QString &p) { return textfile::writeAtomically(p, "x"); }, QByteArray("old")},
        {"lines", [](const QString &p) { return textfile::writeSystemLines(p, {QStringLiteral("x")}); }, std::nullopt},
        {"log", [](const QString &p) { return textfile::appendSystemLine(p, u"x"); }, QByteArray("x\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = home.path() + u'/' + QLatin1String(c.name);
        // errno is cleared first, so an EIO seen afterwards can only come from the write.
        errno = 0;
        bool written = true;
        {
            const test::FailingStep failing("close", 1);
            written = c.write(path);
        }
        // errno is saved before the checks below, because they make calls of their own.
        const int failure = errno;
        EXPECT_FALSE(written);
        EXPECT_EQ(failure, EIO) << std::strerror(failure);
        EXPECT_EQ(textfile::readBytes(path), c.left);
        // None of the case names holds a hyphen, so a name with one would be a file the failed
        // write left behind.
        EXPECT_FALSE(QDir(home.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').contains(u'-'));
    }
}

// What is not a regular file is refused with a reason of its own, never with
// an errno some earlier call left.
TEST(TextFile, AReadOfWhatIsNoRegularFileSaysWhatItIs)
{
    test::TempHome home;
    const QString folder = home.path() + QStringLiteral("/folder");
    const QString pipe = home.path() + QStringLiteral("/pipe");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        QString path;
        int error;
    } cases[] = {{folder, EISDIR}, {pipe, EINVAL}, {home.path() + QStringLiteral("/missing"), ENOENT}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        // ENOSPC is set beforehand and matches no case, so each expected code must come from the
        // read itself.
        errno = ENOSPC;
        EXPECT_FALSE(textfile::readBytes(c.path).has_value());
        EXPECT_EQ(errno, c.error) << std::strerror(errno);
    }
}
