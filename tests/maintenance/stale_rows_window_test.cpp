// Editing a results row's information after another program rebuilt the database under the list.
#include "maintenance/frm_edit_info.h"
#include "maintenance/frm_view_info.h"

#include "controls/style_button.h"
#include "database/app_state.h"
#include "database/database_info.h"
#include "platform/fault_point.h"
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
#include <QTreeWidgetItemIterator>
#include <QPointer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;
using dbfiles::Member;

static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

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

    // Lists every document of the loaded database, as View All Documents does.
    void viewAll(frmMain *w, int rows)
    {
        ASSERT_TRUE(test::chooseMenuAction(w->itmViewAll));
        ASSERT_TRUE(test::waitUntil([&] { return w->ListView1->topLevelItemCount() == rows; }));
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
// number of the old database: Save in the Edit Info opened on it says that
// the database has changed and writes nothing, whether the number now lies
// past the last document (the .DNF would grow past the documents) or names
// another document (whose category would change without the user choosing
// it). The editor is open before the rebuild: opened after it, it would not
// read the record (ReadsOfARowListedBeforeARebuildSayTheDatabaseChanged).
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

        // The row's pop-up menu, Info, Edit.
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

        const BenchRun rebuilt = bench({ u"build"_s, folder(u"second"_s, u"new"_s, c.documents), dta });
        ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.output.toStdString();
        const QByteArray dnf = test::memberBytes(dta, Member::Dnf);

        // No new search: the user chooses and saves.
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

namespace {

// When the other program rebuilds the database from the gamma documents.
enum class Rebuilt {
    BeforeTheClick, // between the listing and the user's click
    WhileRead, // as the row's first record file is opened
};

// One read of a listed row: what the user does once the other program has
// rebuilt the database, and what the windows show then. The documents of
// the rebuilt database share no word and no category with the listed ones.
struct RowRead {
    const char *what;
    Rebuilt rebuilt;
    // The viewer was opened on the row before the rebuild.
    bool viewerFirst;
    std::function<void(frmMain *w, int row)> act;
    // The listed document's category, and the words and category of the
    // document now at its number.
    struct Seen {
        QString ownCategory;
        QStringList otherWords;
        QString otherCategory;
    };
    std::function<void(frmMain *w, const Seen &seen)> check;
};

const QString kChanged = u"The database has changed since these documents were listed. Please search again."_s;

void clickRow(frmMain *w, int row)
{
    ASSERT_TRUE(test::clickItem(w->ListView1, w->ListView1->model()->index(row, 0)));
    ASSERT_TRUE(test::waitUntil([row] { return appState().LastClickedItem == row + 1 && !appState().ItemClickBusy; }));
}

void openInfo(frmMain *w, int row)
{
    ASSERT_TRUE(test::rightClickItem(w->ListView1, w->ListView1->model()->index(row, 0)));
    ASSERT_TRUE(test::choosePopupItem(u"Info"_s));
}

void expectChangedSaid()
{
    EXPECT_EQ(test::lastMessage().Text, kChanged);
}

QStringList seeAlsoCaptions(const frmMain *w)
{
    QStringList captions;
    for (const StyleButton *b : w->cmdSeeAlso)
        if (!b->caption().isEmpty())
            captions.append(b->caption().toLower());
    return captions;
}

QStringList articleTopics(const frmMain *w)
{
    QStringList topics;
    for (QTreeWidgetItemIterator it(w->TVArticle); *it; ++it)
        topics.append((*it)->text(0).toLower());
    return topics;
}

const RowRead kRowReads[] = {
    { "See Also", Rebuilt::BeforeTheClick, false, clickRow,
        [](frmMain *w, const RowRead::Seen &seen) {
            expectChangedSaid();
            for (const QString &caption : seeAlsoCaptions(w))
                EXPECT_FALSE(seen.otherWords.contains(caption)) << caption.toStdString();
        } },
    { "Categories In Document", Rebuilt::BeforeTheClick, false, clickRow,
        [](frmMain *w, const RowRead::Seen &seen) {
            expectChangedSaid();
            ASSERT_TRUE(w->TVArticle->isVisible());
            for (const QString &topic : articleTopics(w))
                EXPECT_FALSE(seen.otherWords.contains(topic)) << topic.toStdString();
        } },
    { "View Info", Rebuilt::BeforeTheClick, false, openInfo,
        [](frmMain *, const RowRead::Seen &) {
            expectChangedSaid();
            EXPECT_TRUE(test::waitUntil([] { return windows::find<frmViewInfo>() == nullptr; }))
                << "the viewer shows " << windows::find<frmViewInfo>()->txtCategory->currentText().toStdString();
        } },
    { "Edit Info", Rebuilt::BeforeTheClick, true,
        [](frmMain *, int) {
            frmViewInfo *viewer = windows::find<frmViewInfo>();
            ASSERT_NE(viewer, nullptr);
            ASSERT_TRUE(test::clickWidget(viewer->cmdEdit));
            frmEditInfo *editor = windows::find<frmEditInfo>();
            ASSERT_NE(editor, nullptr);
            // The record is read a second after the editor opens.
            const QPointer<frmEditInfo> opened(editor);
            ASSERT_TRUE(test::waitUntil([opened] { return !opened || !opened->Timer1->isActive(); }));
        },
        [](frmMain *, const RowRead::Seen &) {
            expectChangedSaid();
            EXPECT_TRUE(test::waitUntil([] { return windows::find<frmEditInfo>() == nullptr; }))
                << "the editor shows " << windows::find<frmEditInfo>()->categories.combo->currentText().toStdString();
        } },
    // Under the reader lock no install lands between the look at the
    // database and the reads: the viewer shows the row's own document.
    { "View Info, rebuilt while the record is read", Rebuilt::WhileRead, false, openInfo,
        [](frmMain *, const RowRead::Seen &seen) {
            frmViewInfo *viewer = windows::find<frmViewInfo>();
            ASSERT_NE(viewer, nullptr);
            EXPECT_EQ(viewer->windowTitle(), u"View Info About: alpha005.txt"_s);
            EXPECT_EQ(viewer->txtCategory->currentText(), seen.ownCategory);
        } },
};

} // namespace

// Record 5 named alpha005.txt when the list was read; another program has
// since rebuilt the database from other documents, and record 5 is
// gamma005.txt. The row's reads say that the database has changed and show
// nothing of gamma005.txt.
TEST_F(StaleRows, ReadsOfARowListedBeforeARebuildSayTheDatabaseChanged)
{
    const auto corpus = [this](const QString &name, const QString &sentence) {
        for (int n = 1; n <= 6; ++n)
            home.writeFile(name + u'/' + name + u"00"_s + QString::number(n) + u".txt"_s,
                (sentence + u' ').repeated(n + 2).toUtf8());
        return home.path() + u'/' + name;
    };
    const QString alpha = corpus(u"alpha"_s, u"harbour ledger cargo receipt harbour manifest tonnage clerk"_s);
    const QString gamma = corpus(u"gamma"_s, u"volcano basalt crater lava volcano magma summit geologist"_s);
    const QString dta = home.path() + u"/Databases/Harbour/Harbour.dta"_s;
    const auto categoryOf = [&dta](double n) {
        return DatabaseInfo::GetCategoryName(dta, DatabaseInfo::GetDocCategoryId(dta, n)).value_or(QString()).trimmed();
    };

    for (const RowRead &c : kRowReads) {
        SCOPED_TRACE(c.what);
        restart();
        frmMain *w = start();
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(bench({ u"build"_s, alpha, dta }).exitCode, 0);
        RowRead::Seen seen;
        seen.ownCategory = categoryOf(5);
        open(w, dta);
        viewAll(w, 6);
        const int row = rowOf(w, alpha + u"/alpha005.txt"_s);
        ASSERT_GE(row, 0);
        if (c.viewerFirst) {
            openInfo(w, row);
            ASSERT_TRUE(test::waitUntil([] { return windows::find<frmViewInfo>() != nullptr; }));
        }

        const auto rebuild = [&] {
            const BenchRun rebuilt = bench({ u"build"_s, gamma, dta });
            if (c.rebuilt == Rebuilt::BeforeTheClick)
                ASSERT_EQ(rebuilt.exitCode, 0) << rebuilt.output.toStdString();
        };
        bool rebuiltOnce = false;
        if (c.rebuilt == Rebuilt::BeforeTheClick)
            rebuild();
        else
            faults::setHook([&](const char *step) {
                if (!rebuiltOnce && qstrcmp(step, "open") == 0) {
                    rebuiltOnce = true;
                    rebuild();
                }
                return true;
            });
        const int shown = test::messagesShown();
        if (c.rebuilt == Rebuilt::BeforeTheClick)
            test::answerNextMessage(u"OK"_s);
        c.act(w, row);
        QCoreApplication::processEvents();
        faults::setHook({});
        if (c.rebuilt == Rebuilt::WhileRead) {
            ASSERT_TRUE(rebuiltOnce) << "the read opened no record file";
            EXPECT_EQ(test::messagesShown(), shown) << test::lastMessage().Text.toStdString();
            // Whatever the other program managed meanwhile, the database
            // is now the one of the gamma documents.
            ASSERT_EQ(bench({ u"build"_s, gamma, dta }).exitCode, 0);
        } else {
            EXPECT_EQ(test::messagesShown(), shown + 1) << "one box says it";
        }
        const QString gammaKeywords = DatabaseInfo::GetDocKeywords(dta, 5);
        ASSERT_FALSE(gammaKeywords.isEmpty());
        for (const QString &word : gammaKeywords.split(u'|', Qt::SkipEmptyParts))
            seen.otherWords.append(word.trimmed().toLower());
        seen.otherCategory = categoryOf(5);
        ASSERT_NE(seen.otherCategory, seen.ownCategory) << "the two corpora must differ";
        c.check(w, seen);
    }
}
