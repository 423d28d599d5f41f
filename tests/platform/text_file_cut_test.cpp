// Documents read up to a byte cap, and files that are not regular files.
#include "platform/text_file.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QDir>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

TEST(TextFileCutTest, ACutUtf8DocumentStaysUtf8)
{
    test::TempHome home;
    const QString hebrew = QString(u"שלום"_s).repeated(100); // 2 bytes a letter
    const QString path = home.writeFile(u"doc.txt"_s, hebrew.toUtf8());
    for (const qint64 cap : { 101, 102, 103 }) {
        const auto text = textfile::readDocument(path, cap);
        ASSERT_TRUE(text);
        EXPECT_EQ(*text, hebrew.left(cap / 2)) << cap;
    }
    // A Windows-1255 file of exactly the cap's size keeps every byte.
    const QString ansi = home.writeFile(u"ansi.txt"_s, "\xF9\xEC\xE5\xED");
    EXPECT_EQ(textfile::readDocument(ansi, 4).value_or(QString()), u"שלום"_s);
}

TEST(TextFileCutTest, FoldersPipesAndDevicesAreNotRead)
{
    test::TempHome home;
    const QString pipe = home.path() + u"/pipe.txt"_s;
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    QDir(home.path()).mkpath(u"folder.txt"_s);
    for (const QString &path : { pipe, home.path() + u"/folder.txt"_s, u"/dev/zero"_s })
        EXPECT_FALSE(textfile::readBytes(path)) << path.toStdString();
}

} // namespace
} // namespace qiv
