// Editing a results row's information after another program rebuilt the database under the list.
#include "maintenance/frm_edit_info.h"
#include "maintenance/frm_view_info.h"

#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

namespace {

struct BenchRun {
    int exitCode = -1;
    QString output;
};

// qiv-bench in a process of its own: another program on the same database.
BenchRun bench(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(QIV_BENCH_PROGRAM), arguments);
    if (!process.waitForFinished(120000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()) };
}

class StaleRows : public test::MainWindowFixture {
protected:
    // Documents named prefix1.txt, prefix2.txt, ... in folder, each holding
    // "harbour" as often as its number, so that the last is listed first.
    QString folder(const QString &name, const QString &prefix, int documents)
    {
        for (int n = 1; n <= documents; ++n)
            home.writeFile(name + u'/' + prefix + QString::number(n) + u".txt"_s,
                (u"ledger column receipt entry "_s.repeated(3) + u"harbour ledger "_s.repeated(n)).toUtf8());
        return home.path() + u'/' + name;
    }

    // The database opened from the menu, as after a build.
    void open(frmMain *w, const QString &dta)
    {
        appState().CreatePath = dta;
        appState().NewDatabaseReady = true;
        ASSERT_TRUE(test::chooseMenuAction(w->itmOpen));
        ASSERT_TRUE(test::waitUntil([&] { return appState().LoadedDatabasePath == dta; }));
    }

    // Types the word into the search box and presses Enter; the list is whole.
    void search(frmMain *w, const QString &word, int rows)
    {
        w->cmbSearch->lineEdit()->clear();
        test::typeText(w->cmbSearch, word);
        test::pressKey(w->cmbSearch, Qt::Key_Return);
        ASSERT_TRUE(
            test::waitUntil([&] { return !appState().SearchRunning && w->ListView1->topLevelItemCount() == rows; }));
    }

    static int rowOf(const frmMain *w, const QString &path)
    {
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i)
            if (w->ListView1->topLevelItem(i)->text(0) == path)
                return i;
        return -1;
    }
};

} // namespace

// A row listed before another program rebuilt the database names a record
// number of the old database: Edit Info and Save on it say that the database
// has changed and write nothing, whether the number now lies past the last
// document (the .DNF would grow past the documents) or names another
// document (whose category would change without the user choosing it).
TEST_F(StaleRows, EditInfoOnARowListedBeforeARebuildSaysTheDatabaseChanged)
{
    const struct {
        const char *rebuild;
        int documents;
    } cases[] = { { "with fewer documents", 2 }, { "with as many other documents", 6 } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.rebuild);
        restart();
        frmMain *w = start();
        ASSERT_NE(w, nullptr);
        appState().UseMorphology = false;
        const QString dta = home.path() + u"/Databases/Harbour/Harbour.dta"_s;
        const QString first = folder(u"first"_s, u"old"_s, 6);
        ASSERT_EQ(bench({ u"build"_s, first, dta }).exitCode, 0);
        open(w, dta);
        search(w, u"harbour"_s, 6);
        const int row = rowOf(w, first + u"/old6.txt"_s);
        ASSERT_GE(row, 0);

        const BenchRun rebuilt = bench({ u"build"_s, folder(u"second"_s, u"new"_s, c.documents), dta });
        ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.output.toStdString();
        const QByteArray dnf = test::memberBytes(dta, Member::Dnf);

        // No new search: the row's pop-up menu, Info, Edit.
        ASSERT_TRUE(test::rightClickItem(w->ListView1, w->ListView1->model()->index(row, 0)));
        ASSERT_TRUE(test::choosePopupItem(u"Info"_s));
        ASSERT_TRUE(test::waitUntil([] { return windows::find<frmViewInfo>() != nullptr; }));
        frmViewInfo *viewer = windows::find<frmViewInfo>();
        EXPECT_EQ(viewer->windowTitle(), u"View Info About: old6.txt"_s);
        ASSERT_TRUE(test::clickWidget(viewer->cmdEdit));
        frmEditInfo *editor = windows::find<frmEditInfo>();
        ASSERT_NE(editor, nullptr);
        // The pickers are filled a second after the editor opens.
        ASSERT_TRUE(test::waitUntil([editor] { return !editor->Timer1->isActive(); }));
        ASSERT_GT(editor->categories.combo->count(), 0) << "the build's categoriser names categories";
        ASSERT_TRUE(test::chooseComboEntry(editor->categories.combo, 0));
        ASSERT_TRUE(test::chooseComboEntry(editor->cmbClassification, 1));

        test::answerNextMessage(u"OK"_s);
        ASSERT_TRUE(test::clickWidget(editor->cmdSave));
        EXPECT_EQ(test::lastMessage().Text,
            u"The database has changed since these documents were listed, nothing was changed. Please search "
            u"again. "_s);
        EXPECT_EQ(test::lastMessage().Subheading, u"Database Changed"_s);
        EXPECT_EQ(windows::find<frmEditInfo>(), editor) << "the editor stays open";
        EXPECT_EQ(test::memberBytes(dta, Member::Dnf), dnf);
        const BenchRun check = bench({ u"check"_s, dta });
        EXPECT_EQ(check.exitCode, 0) << check.output.toStdString();
        EXPECT_TRUE(check.output.contains(u": 0 errors"_s)) << check.output.toStdString();
    }
}
