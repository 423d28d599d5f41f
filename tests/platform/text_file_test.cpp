#include "platform/text_file.h"

#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qiv;

TEST(TextFile, EveryLineEndingEndsALine)
{
    EXPECT_EQ(textfile::splitLines(u"a\r\nb\rc\nd"), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(textfile::splitLines(u"a\r\n"), (QStringList{"a"}));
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
    EXPECT_EQ(f.readAll(), QByteArray("THE\r\n\xF9\xEC\xE5\xED\r\n/home/zo\xC3\xAB/a.txt\r\n"));
    EXPECT_EQ(textfile::readSystemLines(path), lines);
    EXPECT_FALSE(textfile::readSystemLines(home.path() + QStringLiteral("/missing")).has_value());
}

TEST(TextFile, AtomicWriteReplacesAndAppendCreates)
{
    test::TempHome home;
    const QString path = home.path() + QStringLiteral("/f");
    ASSERT_TRUE(textfile::writeAtomically(path, "old"));
    ASSERT_TRUE(textfile::writeAtomically(path, "new"));
    EXPECT_EQ(textfile::readBytes(path), QByteArray("new"));
    EXPECT_FALSE(textfile::writeAtomically(home.path() + QStringLiteral("/no/such/dir/f"), "x"));
    const QString log = home.path() + QStringLiteral("/log");
    ASSERT_TRUE(textfile::appendSystemLine(log, u"one"));
    ASSERT_TRUE(textfile::appendSystemLine(log, u"two"));
    EXPECT_EQ(textfile::readBytes(log), QByteArray("one\r\ntwo\r\n"));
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
        EXPECT_TRUE(c.write(link));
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
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    EXPECT_EQ(QFile::permissions(path) & mode, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("f")});
}
