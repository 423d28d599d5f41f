// A started main window over a program folder holding databases in all three roots and the sample.
#pragma once

#include "database/category_tree_file.h"
#include "shell/database_list_view.h"
#include "shell/frm_open.h"
#include "support/main_window_fixture.h"
#include "support/test_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardItem>

namespace qiv::test {

// Provides DatabaseRootsFixture, which starts the main window and writes databases into the
// program folder for the chooser tests. SetUp puts Alpha (3 documents, with the tree from
// treeLines) and NoTree (1 document, no tree lines) into Databases, Alpha (2) into
// SearchedDatabases and Gamma (4) into ComputerDatabases. It then writes a one-document Sample
// elsewhere and copies its files flat into the program folder. documentsDatabase builds content
// with each document at /docs/N.txt, one keyword and a default one-line tree, and rowOf finds a
// chooser row by its text and root.
inline TestDatabase documentsDatabase(int count, const QStringList &tree = { QStringLiteral("<Topic>") })
{
    TestDatabase db;
    for (int i = 1; i <= count; ++i)
        db.documents.append(
            { .path = QStringLiteral("/docs/%1.txt").arg(i), .keywords = { { QStringLiteral("word"), 1 } } });
    db.treeLines = tree;
    return db;
}

class DatabaseRootsFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        main = start();
        // A null main window from start fails the setup before any database is written.
        ASSERT_NE(main, nullptr);
        const QString program = home.home();
        alpha = writeDatabase(
            program + QStringLiteral("/Databases"), QStringLiteral("Alpha"), documentsDatabase(3, treeLines()));
        noTree
            = writeDatabase(program + QStringLiteral("/Databases"), QStringLiteral("NoTree"), documentsDatabase(1, {}));
        searchedAlpha = writeDatabase(
            program + QStringLiteral("/SearchedDatabases"), QStringLiteral("Alpha"), documentsDatabase(2));
        gamma = writeDatabase(
            program + QStringLiteral("/ComputerDatabases"), QStringLiteral("Gamma"), documentsDatabase(4));
        const QString sample
            = writeDatabase(home.path() + QStringLiteral("/sample"), QStringLiteral("Sample"), documentsDatabase(1));
        // Only the files of the sample folder are copied, so the program folder holds Sample.dta
        // and its members directly.
        for (const QString &file : QDir(QFileInfo(sample).path()).entryList(QDir::Files))
            QFile::copy(QFileInfo(sample).path() + QLatin1Char('/') + file, program + QLatin1Char('/') + file);
    }

    static QStringList treeLines()
    {
        return { QStringLiteral("<Market>"), QStringLiteral("prices"), QStringLiteral("<<Stocks>>"),
            QStringLiteral("shares"), QStringLiteral("<Sport>"), QStringLiteral("goal") };
    }

    // The chooser's row of that text in that root (0 the sample), or -1.
    static int rowOf(frmOpen *chooser, const QString &text, int root)
    {
        // Each row's root is kept in kRootRole of its item, with 0 for the sample; the first row
        // matching both text and root wins.
        for (int r = 0; r < chooser->ListView1->rowCount(); ++r) {
            const QStandardItem *item = chooser->ListView1->row(r);
            if (item->text() == text && item->data(frmOpen::kRootRole).toInt() == root)
                return r;
        }
        // -1 tells the caller the row is not listed, as the removal tests check.
        return -1;
    }

    frmMain *main = nullptr;
    QString alpha;
    QString noTree;
    QString searchedAlpha;
    QString gamma;
};

} // namespace qiv::test
