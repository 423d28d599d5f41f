#include "platform/text_file.h"

#include "support/temp_home.h"

#include <QFile>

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
