/*
 * Checks the folders the program keeps its files in against a temporary home: the program folder
 * follows QIV_HOME, and the work and text-cache folders are made private. It also checks that a
 * symbolic link is never taken as a private folder.
 */
#include "platform/program_folders.h"

#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qiv;

TEST(ProgramFolders, ProgramFolderIsQivHome)
{
    test::TempHome home;
    EXPECT_EQ(folders::programFolder(), home.home());
    // A trailing slash is set here so the next check shows it is dropped, and the folder is
    // created on demand.
    qputenv("QIV_HOME", (home.path() + QStringLiteral("/new/")).toUtf8());
    EXPECT_EQ(folders::programFolder(), home.path() + QStringLiteral("/new"));
    EXPECT_TRUE(QFileInfo(home.path() + QStringLiteral("/new")).isDir());
}

TEST(ProgramFolders, WorkAndCacheFoldersArePrivate)
{
    test::TempHome home;
    for (const QString &folder : {folders::workFolder(), folders::textCacheFolder()}) {
        ASSERT_FALSE(folder.isEmpty());
        EXPECT_TRUE(folder.startsWith(home.path()));
        const auto perms = QFileInfo(folder).permissions();
        // Private means no group or other read and no other write; owner bits and group write are
        // not checked.
        EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));
    }
    EXPECT_TRUE(folders::workFolder().endsWith(QStringLiteral("/Qiv3")));
    EXPECT_TRUE(folders::textCacheFolder().endsWith(QStringLiteral("/Qiv2")));
}

TEST(ProgramFolders, APlantedLinkIsNotAPrivateFolder)
{
    test::TempHome home;
    const QString target = home.path() + QStringLiteral("/elsewhere");
    QDir().mkpath(target);
    const QString link = home.path() + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(target, link));
    // The link points at a real folder, yet it is still refused.
    EXPECT_FALSE(folders::ensurePrivateFolder(link));
    EXPECT_TRUE(folders::ensurePrivateFolder(home.path() + QStringLiteral("/fresh")));
}
