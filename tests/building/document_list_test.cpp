// The wizard's document list: folder entries in name order, file types by pattern; and qiv-bench build and add.
#include "build_fixtures.h"

#include "building/document_list.h"
#include "database/database_check.h"
#include "database/document_checks.h"
#include "support/temp_home.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <unistd.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

QByteArray runBench(
    const QStringList &arguments, int *exitCode, QByteArray *errors = nullptr, const QString &fault = {})
{
    QProcess process;
    if (!fault.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"QIV_BENCH_FAULT"_s, fault);
        process.setProcessEnvironment(environment);
    }
    process.start(QStringLiteral(QIV_BENCH_PROGRAM), arguments);
    *exitCode = process.waitForFinished(60000) ? process.exitCode() : -1;
    if (errors)
        *errors = process.readAllStandardError();
    return process.readAllStandardOutput();
}

} // namespace

TEST(DocumentList, FoldersByNameAndFilesByPattern)
{
    test::TempHome home;
    const QString root = home.path() + u"/docs"_s;
    for (const char *file : { "b.txt", "A.TXT", "c.htm", "d.h", "e.doc", "f.pdf", "sub/x.txt", "Sub2/y.html",
             "sub/deeper/z.xml", "README" })
        home.writeFile(u"docs/"_s + QString::fromLatin1(file), "text");

    // Each folder is followed by its own sub-folders, by name without regard to case.
    const building::DocumentList below = building::ListDocumentsBelow(root, u"*.txt;*.html;*.xml"_s);
    EXPECT_EQ(below.documents,
        (QStringList { root + u"/A.TXT"_s, root + u"/b.txt"_s, root + u"/c.htm"_s, root + u"/d.h"_s,
            root + u"/sub/x.txt"_s, root + u"/sub/deeper/z.xml"_s, root + u"/Sub2/y.html"_s }));
    EXPECT_EQ(below.folderEntries, 4);
    EXPECT_TRUE(below.unreadFolders.isEmpty());

    const QStringList folders
        = { root + u"/*.*"_s, root + u"/sub/*.*"_s, root + u"/sub/deeper/*.*"_s, root + u"/Sub2/*.*"_s };
    const building::DocumentList list
        = building::FillDocumentList(folders + QStringList { u"/elsewhere/note.pdf"_s }, u"*.txt;*.htm;*.doc"_s);
    // "*.h" is the start of "*.htm", so the pattern search takes it too.
    EXPECT_EQ(list.documents,
        (QStringList { root + u"/A.TXT"_s, root + u"/b.txt"_s, root + u"/c.htm"_s, root + u"/d.h"_s, root + u"/e.doc"_s,
            root + u"/sub/x.txt"_s, u"/elsewhere/note.pdf"_s }));
    EXPECT_EQ(list.folderEntries, 4);
    EXPECT_EQ(list.fileEntries, 1);
}

TEST(DocumentList, BenchBuildAndAddLeaveSoundDatabases)
{
    test::TempHome home;
    home.writeFile(u"docs/a.txt"_s, "court a court a market");
    home.writeFile(u"docs/sub/b.html"_s, "<p>market a market a prices</p>");
    home.writeFile(u"docs/skip.pdf"_s, "court");
    const QString db = home.path() + u"/out/Law/Law.dta"_s;
    int code = 0;
    const QByteArray built = runBench({ u"build"_s, home.path() + u"/docs"_s, db }, &code);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(built.startsWith("documents 2\nkeywords "));
    EXPECT_TRUE(built.contains("\nseconds "));
    EXPECT_TRUE(checkDatabase(db).isSound());

    const QByteArray added = runBench({ u"add"_s, db, home.writeFile(u"more.txt"_s, "court a prices") }, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(added, "document 3\n");
    EXPECT_TRUE(checkDatabase(db).isSound());
    runBench({ u"add"_s, home.path() + u"/nowhere/X.dta"_s, home.path() + u"/more.txt"_s }, &code);
    EXPECT_EQ(code, 1);
}

// Every entry of a folder reaches the build's checks, the ones Qt's listing
// drops too, and each one the build cannot take is named in its log and its
// closing message with why; none is opened (a pipe would never end).
TEST(DocumentList, EveryEntryTheBuildCannotTakeIsNamed)
{
    test::TempHome home;
    const QString root = home.path() + u"/docs"_s;
    home.writeFile(u"docs/plain.txt"_s, "court a court a market");
    home.writeFile(u"docs/sub/inner.txt"_s, "market a market");
    QList<test::OddEntry> named = test::makeOddEntries(root);
    if (::geteuid() != 0) {
        home.writeFile(u"docs/locked/hidden.txt"_s, "court");
        ASSERT_TRUE(QFile::setPermissions(root + u"/locked"_s, QFileDevice::WriteOwner));
        named.append({ root + u"/locked"_s, u"it cannot be read: Permission denied"_s });
    }
    const QString missing = home.path() + u"/moved"_s;
    const building::DocumentList list
        = building::FillDocumentList({ root + u"/*.*"_s, missing + u"/*.*"_s }, u"*.txt"_s);
    EXPECT_EQ(list.documents.size(), 1 + 7);
    ASSERT_EQ(list.unreadFolders.size(), 1);
    EXPECT_EQ(
        list.unreadFolders[0], (building::Skipped { missing, u"it cannot be read: No such file or directory"_s }));

    int code = 0;
    QByteArray errors;
    const QByteArray built = runBench({ u"build"_s, root, home.path() + u"/out/Odd.dta"_s }, &code, &errors);
    QFile::setPermissions(
        root + u"/locked"_s, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(code, 0) << errors.toStdString();
    EXPECT_TRUE(built.startsWith("documents 2\n")) << built.toStdString();
    EXPECT_TRUE(errors.contains("Documents Left Out: These documents were left out of the database:"));
    for (const test::OddEntry &entry : named) {
        const bool folder = entry.path.endsWith(u"/locked"_s);
        const QByteArray line
            = ((folder ? u"Folder left out: "_s : u"Document left out: "_s) + entry.path + u": "_s + entry.why).toUtf8();
        EXPECT_TRUE(errors.contains(line + '\n')) << line.toStdString() << "\n" << errors.toStdString();
    }
    EXPECT_EQ(errors.count("Document left out: ") + errors.count("Folder left out: "), named.size())
        << errors.toStdString();
    EXPECT_TRUE(checkDatabase(home.path() + u"/out/Odd.dta"_s).isSound());
}

// A folder the build cannot list is named with why (its sub-folders are lost
// with it), a top folder too, whose build then says why it has no documents;
// a link to a folder is never followed (it may lead to "/" or back up the
// tree) and is named. Nothing goes missing without a line.
TEST(DocumentList, AFolderThatCannotBeListedAndALinkToAFolderAreNamed)
{
    test::TempHome home;
    const QString root = home.path() + u"/C"_s;
    home.writeFile(u"C/a.txt"_s, "court a court a market");
    home.writeFile(u"C/sub/b.txt"_s, "market a market a prices");
    home.writeFile(u"C/sub/deeper/c.txt"_s, "prices a prices a court");
    ASSERT_EQ(::symlink("/", QFile::encodeName(root + u"/to-root"_s).constData()), 0);
    ASSERT_EQ(::symlink("sub", QFile::encodeName(root + u"/again"_s).constData()), 0);
    // A folder is named as a folder, never as a document.
    const QStringList links = { u"Folder left out: "_s + root + u"/again: "_s + documentchecks::folderLinkReason(),
        u"Folder left out: "_s + root + u"/to-root: "_s + documentchecks::folderLinkReason() };
    const QString unlisted = u": it cannot be read: Input/output error"_s;
    const struct {
        QString fault; // the listing that fails: C is the first, C/sub the second
        QByteArray built;
        QStringList named;
    } cases[] = {
        { QString(), "documents 3\n", links },
        { u"fail:list:2"_s, "documents 1\n", QStringList { u"Folder left out: "_s + root + u"/sub"_s + unlisted } + links },
        { u"fail:list:1"_s, QByteArray(), { u"Folder left out: "_s + root + unlisted } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault.toStdString());
        int code = 0;
        QByteArray errors;
        const QByteArray built = runBench({ u"build"_s, root, home.path() + u"/out/C.dta"_s }, &code, &errors, c.fault);
        EXPECT_TRUE(built.startsWith(c.built)) << built.toStdString();
        for (const QString &named : c.named)
            EXPECT_TRUE(errors.contains((named + u'\n').toUtf8())) << errors.toStdString();
        EXPECT_EQ(errors.count("Folder left out: "), c.named.size()) << errors.toStdString();
        EXPECT_EQ(errors.count("Document left out: "), 0) << errors.toStdString();
        if (!c.built.isEmpty()) {
            EXPECT_EQ(code, 0);
            continue;
        }
        EXPECT_EQ(code, 1);
        const QString said = u"No Files: There are no documents in the folder. \r\n\r\nThese folders were left out "
                             u"of the database:\r\n"_s
            + root + unlisted;
        EXPECT_TRUE(errors.contains(said.toUtf8())) << errors.toStdString();
    }
}

// A folder whose listing fails after some or all of its entries were read is
// built with the documents it listed, and named as listed in part with the
// entries it listed; it is no document left out. The fault fails the listing
// before it takes its next entry, or before it ends once all are taken.
TEST(DocumentList, AFolderListedInPartIsNamedWithTheEntriesItListed)
{
    test::TempHome home;
    const QString root = home.path() + u"/W"_s;
    const QStringList names = { u"a.txt"_s, u"b.txt"_s, u"c.txt"_s, u"d.txt"_s };
    for (const QString &name : names)
        home.writeFile(u"W/"_s + name, "court a court a market");
    const QString failed = u" before its listing failed: Input/output error\n"_s;
    for (int taken = 4; taken >= 0; --taken) {
        SCOPED_TRACE(taken);
        int code = 0;
        QByteArray errors;
        const QByteArray built = runBench({ u"build"_s, root, home.path() + u"/out/W.dta"_s }, &code, &errors,
            u"fail:list-next:%1"_s.arg(taken + 1));
        EXPECT_EQ(errors.count("Document left out: "), 0) << errors.toStdString();
        if (taken == 0) {
            EXPECT_EQ(code, 1);
            EXPECT_TRUE(errors.contains((u"Folder left out: "_s + root + u": it cannot be read: Input/output error\n"_s)
                                            .toUtf8()))
                << errors.toStdString();
            continue;
        }
        EXPECT_EQ(code, 0) << errors.toStdString();
        EXPECT_TRUE(built.startsWith(u"documents %1\n"_s.arg(taken).toUtf8())) << built.toStdString();
        const QString prefix = u"Folder listed in part: "_s + root + u": %1 %2 listed ("_s.arg(taken).arg(
            taken == 1 ? u"entry was"_s : u"entries were"_s);
        const QString said = QString::fromUtf8(errors);
        const qsizetype at = said.indexOf(prefix);
        ASSERT_GE(at, 0) << errors.toStdString();
        const qsizetype close = said.indexOf(u')', at + prefix.size());
        ASSERT_GT(close, 0);
        const QStringList listed = said.mid(at + prefix.size(), close - at - prefix.size()).split(u", "_s);
        EXPECT_EQ(listed.size(), taken) << errors.toStdString();
        for (const QString &name : listed)
            EXPECT_TRUE(names.contains(name)) << name.toStdString();
        EXPECT_TRUE(said.mid(close + 1).startsWith(failed)) << errors.toStdString();
        EXPECT_TRUE(errors.contains("These folders were listed only in part, and only the documents they listed are "
                                    "in the database:"))
            << errors.toStdString();
        EXPECT_TRUE(checkDatabase(home.path() + u"/out/W.dta"_s).isSound());
    }
}
