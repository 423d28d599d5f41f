// A database whose rebuild was killed in its install, its .dta not in place, stays in the chooser and at the start:
// opening it finishes the install or says why not.
#include "controls/style_button.h"
#include "database/app_state.h"
#include "database/bench_process.h"
#include "shell/database_list_view.h"
#include "shell/frm_msgbox.h"
#include "shell/frm_open.h"
#include "shell/main_window.h"
#include "shell/settings_file.h"
#include "shell/window_registry.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/user_input.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMap>
#include <QStandardItem>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// Every file of the folder, hidden ones too, with its bytes: what a listing
// and a refusal leave as they were.
QMap<QString, QByteArray> everyFile(const QString &folder)
{
    QMap<QString, QByteArray> bytes;
    const QDir dir(folder);
    for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
        QFile file(dir.filePath(name));
        bytes.insert(name, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable"));
    }
    return bytes;
}

// What a kill leaves of an install that had begun its moves. One half move:
// the .dta gone from its place while its new one waits, which the install
// can finish. Two (as a power cut on exFAT leaves them): that, and the new
// .wrd gone while the old one stays, which is damage and is refused.
struct Left {
    const char *what;
    QString name;
    bool secondHalfMove;
};
const Left kLeft[] = {
    { "one half move", u"Half"_s, false },
    { "two half moves", u"Torn"_s, true },
};

class HalfInstalledDatabase : public test::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        for (const auto &[name, word] : { std::pair { u"alpha"_s, u"harbour"_s }, { u"beta"_s, u"lantern"_s } })
            for (int n = 1; n <= 3; ++n)
                home.writeFile(u"%1/%1%2.txt"_s.arg(name).arg(n),
                    (u"ledger column %1 entry %2 "_s.arg(name).arg(n).repeated(3) + (n == 3 ? word : QString()))
                        .toUtf8());
    }

    // The database of the alpha documents in the program's first root,
    // rebuilt from the beta documents by a qiv-bench killed once it wrote
    // its install marker, before it moved a member; then left as `left` says.
    QString leaveHalfInstalled(const Left &left)
    {
        const QString dta = home.home() + u"/Databases/%1/%1.dta"_s.arg(left.name);
        const QString folder = QFileInfo(dta).absolutePath();
        const QString marker = folder + u"/.%1.install"_s.arg(left.name);
        EXPECT_EQ(test::bench({ u"build"_s, home.path() + u"/alpha"_s, dta }).exitCode, 0);
        for (int rename = 1; !QFileInfo::exists(marker); ++rename) {
            if (rename > 40) {
                ADD_FAILURE() << "no rebuild was killed after its marker";
                break;
            }
            EXPECT_EQ(
                test::bench({ u"build"_s, home.path() + u"/beta"_s, dta }, u"exit:rename:%1"_s.arg(rename)).exitCode,
                9);
        }
        EXPECT_TRUE(QFile::remove(dta));
        EXPECT_TRUE(QFileInfo::exists(folder + u"/.%1.dta.new"_s.arg(left.name)));
        if (left.secondHalfMove)
            EXPECT_TRUE(QFile::remove(folder + u"/.%1.wrd.new"_s.arg(left.name)));
        return dta;
    }

    // What qiv-bench lookup says of the database it refuses: the words the
    // window must show.
    static QString refusal(const QString &dta)
    {
        const test::BenchRun read = test::bench({ u"lookup"_s, dta, u"lantern"_s });
        EXPECT_EQ(read.exitCode, 1) << read.output.toStdString();
        return read.errors.trimmed();
    }

    // A box's text as the program's box shows it, whatever line ends it was given.
    static QString asShown(QString text) { return text.replace(u"\r\n"_s, u"\n"_s).trimmed(); }
};

// Database > Open lists the database with the rest, and the listing leaves
// every file of it as it was: the install is the opening's to finish. The
// user double-clicks it, or picks it and presses Return: the one half move
// is finished and the new database is open, without a question about
// missing parts; the two are refused in the program's box, with the words
// the database's reader gives, and every file is kept.
TEST_F(HalfInstalledDatabase, TheChooserListsItAndOpeningItFinishesTheInstallOrSaysWhyNot)
{
    frmMain *main = start();
    ASSERT_NE(main, nullptr);
    for (const Left &left : kLeft) {
        SCOPED_TRACE(left.what);
        const QString dta = leaveHalfInstalled(left);
        const QString folder = QFileInfo(dta).absolutePath();
        const QString said = left.secondHalfMove ? refusal(dta) : QString();
        const QMap<QString, QByteArray> before = everyFile(folder);
        ASSERT_TRUE(before.contains(u".%1.install"_s.arg(left.name)));
        appState().LoadedDatabasePath.clear();
        main->setWindowTitle(u"Qiv V3"_s);
        const int shown = test::messagesShown();

        bool listed = false;
        bool untouched = false;
        QString documents;
        test::whenReady(
            main, [] { return windows::find<frmOpen>() && windows::find<frmOpen>()->isVisible(); },
            [&] {
                frmOpen *chooser = windows::find<frmOpen>();
                untouched = everyFile(folder) == before;
                int row = -1;
                for (int r = 0; r < chooser->ListView1->rowCount(); ++r)
                    if (chooser->ListView1->row(r)->text() == left.name)
                        row = r;
                listed = row >= 0;
                if (!listed) {
                    test::clickWidget(chooser->cmdCancel);
                    return;
                }
                documents = chooser->ListView1->model()->item(row, 2)->text();
                auto *view = qobject_cast<QAbstractItemView *>(chooser->ListView1->currentWidget());
                const QModelIndex item = chooser->ListView1->model()->index(row, 0);
                if (!left.secondHalfMove) {
                    test::doubleClickItem(view, item);
                } else {
                    test::clickItem(view, item);
                    test::pressKey(view, Qt::Key_Return);
                }
                if (windows::find<frmOpen>() == chooser && chooser->isVisible())
                    test::clickWidget(chooser->cmdCancel);
            });
        QString boxText;
        if (left.secondHalfMove)
            test::onNextMessage([&](frmMSGBOX &box) {
                boxText = test::lastMessage().Text;
                test::answerMessage(box, u"OK"_s);
            });
        ASSERT_TRUE(test::chooseMenuAction(main->itmOpen));
        ASSERT_TRUE(test::waitUntil([] { return windows::find<frmOpen>() == nullptr; }));
        EXPECT_TRUE(untouched) << "the listing changed the database's files";
        ASSERT_TRUE(listed) << "the chooser does not list it";
        EXPECT_EQ(documents.toStdString(), "3");
        if (!left.secondHalfMove) {
            ASSERT_TRUE(test::waitUntil([&] { return main->windowTitle() != u"Qiv V3"_s; }));
            EXPECT_EQ(test::messagesShown(), shown) << test::lastMessage().Text.toStdString();
            EXPECT_EQ(appState().LoadedDatabasePath.toStdString(), dta.toStdString());
            EXPECT_EQ(main->windowTitle().toStdString(), u"Qiv V3 - [%1.dta]"_s.arg(left.name).toStdString());
            EXPECT_FALSE(QFileInfo::exists(folder + u"/.%1.install"_s.arg(left.name)));
            // The user searches the open database: the new one answers.
            main->cmbSearch->lineEdit()->clear();
            test::typeText(main->cmbSearch, u"lantern"_s);
            test::pressKey(main->cmbSearch, Qt::Key_Return);
            ASSERT_TRUE(test::waitUntil([] { return !appState().SearchRunning; }));
            ASSERT_EQ(main->ListView1->topLevelItemCount(), 1);
            EXPECT_EQ(main->ListView1->topLevelItem(0)->text(0).toStdString(),
                (home.path() + u"/beta/beta3.txt"_s).toStdString());
        } else {
            ASSERT_TRUE(test::waitUntil([&] { return test::messagesShown() > shown; }));
            EXPECT_EQ(asShown(boxText).toStdString(), asShown(said).toStdString());
            EXPECT_TRUE(everyFile(folder) == before) << "the refusal changed the database's files";
        }
    }
}

// The settings name the database as the one open at the last exit, with its
// search. The start opens it as the chooser does: the one half move is
// finished, and the window comes up on the new database with the search run
// again; the two are refused in the program's box, with the reader's words,
// and the window comes up without a database.
TEST_F(HalfInstalledDatabase, TheStartOpensItAsTheChooserDoes)
{
    for (const Left &left : kLeft) {
        SCOPED_TRACE(left.what);
        restart();
        const QString dta = leaveHalfInstalled(left);
        const QString folder = QFileInfo(dta).absolutePath();
        const QString said = left.secondHalfMove ? refusal(dta) : QString();
        const QMap<QString, QByteArray> before = everyFile(folder);
        AppState stored;
        stored.LoadedDatabasePath = dta;
        ASSERT_TRUE(settings::SettingsFile().save(stored, { .searchText = u"lantern"_s }));
        const int shown = test::messagesShown();
        QString boxText;
        if (left.secondHalfMove)
            test::onNextMessage([&](frmMSGBOX &box) {
                boxText = test::lastMessage().Text;
                test::answerMessage(box, u"OK"_s);
            });

        frmMain *w = start();
        ASSERT_NE(w, nullptr);
        if (!left.secondHalfMove) {
            EXPECT_EQ(test::messagesShown(), shown) << test::lastMessage().Text.toStdString();
            EXPECT_EQ(appState().LoadedDatabasePath.toStdString(), dta.toStdString());
            EXPECT_EQ(w->windowTitle().toStdString(),
                u"Qiv V3 - [%1.dta] - [Search: \"lantern\"]"_s.arg(left.name).toStdString());
            EXPECT_EQ(w->ListView1->topLevelItemCount(), 1);
            if (w->ListView1->topLevelItemCount() > 0)
                EXPECT_EQ(w->ListView1->topLevelItem(0)->text(0).toStdString(),
                    (home.path() + u"/beta/beta3.txt"_s).toStdString());
            EXPECT_FALSE(QFileInfo::exists(folder + u"/.%1.install"_s.arg(left.name)));
        } else {
            EXPECT_EQ(test::messagesShown(), shown + 1);
            EXPECT_EQ(asShown(boxText).toStdString(), asShown(said).toStdString());
            EXPECT_TRUE(appState().LoadedDatabasePath.isEmpty());
            EXPECT_EQ(w->windowTitle().toStdString(), "Qiv V3");
            EXPECT_TRUE(everyFile(folder) == before) << "the refusal changed the database's files";
        }
    }
}

} // namespace
