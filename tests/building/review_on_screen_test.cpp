// On a real window system, the document review of a build or a submit as a person meets it: the sources added in
// it reach the new database, and the program ended by the main window's close box while a review waits ends cleanly.
#include "build_fixtures.h"

#include "building/folder_places.h"
#include "building/frm_computer.h"
#include "building/frm_create.h"
#include "building/frm_submit.h"
#include "building/window_parts.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "database/database_check.h"
#include "database/document_info_record.h"
#include "database/path_record.h"
#include "maintenance/categories_sources.h"
#include "maintenance/frm_add_source.h"
#include "maintenance/frm_info.h"
#include "platform/program_folders.h"
#include "platform/services.h"
#include "platform/text_file.h"
#include "shell/main_window.h"
#include "shell/program_end.h"
#include "shell/program_start.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/record_printers.h"
#include "support/test_database.h"
#include "support/user_input.h"
#include "support/x_windows.h"

#include <QApplication>
#include <QComboBox>
#include <QDirIterator>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace Qt::StringLiterals;
using namespace qiv;
using dbfiles::Member;

namespace {

class ReviewOnScreen : public test::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // As the program runs: only its main window's exit ends it.
        QApplication::setQuitOnLastWindowClosed(false);
        m_savedDialogs = building::platformDialogs();
        m_savedPlaces = building::folderPlaces();
        building::platformDialogs().openFile = [this](QWidget *, const QString &, const QString &, const QString &) {
            std::optional<QString> next;
            if (!chosenFiles.empty()) {
                next = chosenFiles.front();
                chosenFiles.pop_front();
            }
            return next;
        };
        building::folderPlaces() = [this] {
            building::FolderPlaces places;
            places.volumes = { { drive, u"Data"_s, building::Volume::Kind::Fixed, true } };
            return places;
        };
        drive = home.path() + u"/drive"_s;
        for (const char *name : { "courts", "harbour", "markets" })
            documents.append(home.writeFile(u"drive/"_s + QString::fromLatin1(name) + u".txt"_s,
                QByteArray("The ") + name + " of the town were full. Traders and judges spoke of the " + name
                    + ".\r\n"));
    }
    void TearDown() override
    {
        building::platformDialogs() = m_savedDialogs;
        building::folderPlaces() = m_savedPlaces;
        MainWindowFixture::TearDown();
    }

    // The main window on a database of one document, framed and active.
    frmMain *startOnLaw()
    {
        test::TestDatabase law;
        law.documents
            = { { home.writeFile(u"old/ledger.txt"_s, "The ledger of the harbour dues. "), { { u"ledger"_s, 2 } } } };
        loaded = test::writeDatabase(home.path() + u"/Databases"_s, u"Law"_s, law);
        appState().LoadedDatabasePath = loaded;
        frmMain *main = start();
        if (!main || !QTest::qWaitFor([main] { return main->frameGeometry() != main->geometry(); }))
            return nullptr;
        return main;
    }

    // The review window shown for the next document, its lists filled.
    static frmInfo *reviewShown()
    {
        frmInfo *info = windows::find<frmInfo>();
        return info && info->isVisible() && !info->answer() && !info->Timer1->isActive()
                && info->frameGeometry() != info->geometry()
            ? info
            : nullptr;
    }

    // The user clicks the close box at the right end of the window's title
    // bar, with the mouse the window manager sees.
    static void clickCloseBox(QWidget *window)
    {
        const QRect frame = window->frameGeometry();
        const int titleBar = window->geometry().top() - frame.top();
        ASSERT_GT(titleBar, 0) << "the window is framed";
        const QPoint at(frame.right() - titleBar / 2 - 2, frame.top() + titleBar / 2);
        for (QWidget *other : QApplication::topLevelWidgets())
            ASSERT_FALSE(other != window && other->isVisible() && other->frameGeometry().contains(at))
                << qPrintable(other->objectName()) << " covers the close box";
        test::x::click(at);
    }

    // In the review window: Add, the new source typed and added (only
    // `adding`), then the source chosen and OK.
    static void chooseZetaPress(frmInfo *info, bool adding)
    {
        if (adding) {
            ASSERT_TRUE(test::clickWidget(info->cmdAdd));
            frmAddSource *add = windows::find<frmAddSource>();
            ASSERT_TRUE(add && QTest::qWaitForWindowExposed(add));
            test::typeText(add->txtName, u"Zeta Press"_s);
            ASSERT_TRUE(test::chooseComboEntry(add->cmbClassification, 0));
            test::answerNextMessage(u"OK"_s);
            ASSERT_TRUE(test::clickWidget(add->cmdAdd));
            EXPECT_EQ(test::lastMessage().Text, u"Source added successfully."_s);
        }
        const int zeta = info->sources.combo->findText(u"Zeta Press"_s);
        ASSERT_GE(zeta, 0);
        ASSERT_TRUE(test::chooseComboEntry(info->sources.combo, zeta));
        ASSERT_TRUE(test::clickWidget(info->cmdOK));
    }

    // Runs the program until it ends, `step` asked at every turn of its
    // events until it returns true (each step a person's action; one that
    // lets events run is never asked again meanwhile). The exit code.
    int runUntilEnded(std::function<bool()> step)
    {
        // The real end: the event loops are left, as the program leaves them.
        services::Scoped<program::Ender> realEnd { nullptr };
        bool busy = false;
        QTimer turn;
        turn.setInterval(5);
        QObject::connect(&turn, &QTimer::timeout, &turn, [&] {
            if (busy)
                return;
            busy = true;
            if (step())
                turn.stop();
            busy = false;
        });
        turn.start();
        // A program that never ends fails the test rather than hanging it.
        QTimer limit;
        limit.setSingleShot(true);
        QObject::connect(&limit, &QTimer::timeout, &limit, [] {
            ADD_FAILURE() << "the program did not end";
            QCoreApplication::exit(99);
        });
        limit.start(60000);
        return qiv::runUntilEnded();
    }

    // The user ends the program: the main window's close box, and Yes.
    static void endByTheMainWindow(frmMain *main)
    {
        test::answerNextMessage(u"Yes"_s);
        clickCloseBox(main);
    }

    // The review shown now once it is the second: the first is answered OK.
    frmInfo *secondReview(int &reviews)
    {
        frmInfo *info = reviewShown();
        if (!info)
            return nullptr;
        if (++reviews == 1) {
            EXPECT_TRUE(test::clickWidget(info->cmdOK));
            return nullptr;
        }
        return info;
    }
    QString logText() const
    {
        return textfile::readSystemLines(home.home() + u"/Qiv.LOG"_s).value_or(QStringList {}).join(u'\n');
    }
    // The hidden folders builds left below the program's folder.
    QStringList stagingLeft() const
    {
        QStringList left;
        for (QDirIterator it(
                 home.path(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
             it.hasNext();)
            if (const QString folder = it.next(); folder.contains(u"-building-"_s))
                left.append(folder);
        return left;
    }

    QString drive;
    QStringList documents;
    QString loaded;
    std::deque<QString> chosenFiles;

private:
    building::PlatformDialogs m_savedDialogs;
    std::function<building::FolderPlaces()> m_savedPlaces;
};

// New Database with two files; in the first review the user adds a source
// and chooses it, and chooses it again for the second document.
TEST_F(ReviewOnScreen, ASourceAddedInTheWizardsReviewIsInTheNewDatabase)
{
    frmMain *main = startOnLaw();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(test::chooseMenuAction(main->itmNew));
    frmCreate *wizard = windows::find<frmCreate>();
    ASSERT_NE(wizard, nullptr);
    test::typeText(wizard->txtName, u"Press"_s);
    ASSERT_TRUE(test::clickWidget(wizard->lblOpenAfter));
    ASSERT_TRUE(test::clickWidget(wizard->cmdNext));
    for (int d = 0; d < 2; ++d) {
        chosenFiles.push_back(documents[d]);
        ASSERT_TRUE(test::clickWidget(wizard->cmdAddFile));
    }

    int reviews = 0;
    bool busy = false;
    QTimer answerer;
    answerer.setInterval(5);
    QObject::connect(&answerer, &QTimer::timeout, &answerer, [&] {
        frmInfo *info = reviewShown();
        if (busy || !info)
            return;
        busy = true; // the clicks below let events run
        chooseZetaPress(info, ++reviews == 1);
        busy = false;
    });
    answerer.start();
    ASSERT_TRUE(test::clickWidget(wizard->cmdNext));
    ASSERT_TRUE(test::waitUntil([wizard] { return wizard->CurrentStep == 6; }));
    answerer.stop();
    EXPECT_EQ(reviews, 2);
    ASSERT_TRUE(test::clickWidget(wizard->cmdNext)); // Finish

    const QString dta = appState().DatabasesFolder + u"Press/Press.dta"_s;
    EXPECT_EQ(maintenance::ListSources(dta).valueOr({}), (QList<maintenance::IdName> { { 1, u"Zeta Press"_s } }));
    const QList<DocumentInfoRecord> infos = test::records<DocumentInfoRecord>(dta, Member::Dnf);
    ASSERT_EQ(infos.size(), 2);
    for (const DocumentInfoRecord &info : infos)
        EXPECT_EQ(info.SourceId, 1) << "document " << info.DocumentNumber;
    const CheckReport check = checkDatabase(dta);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
}

// Submit with three documents: the first is answered OK; while the second
// waits, the user ends the program. The documents added before stay whole.
TEST_F(ReviewOnScreen, TheProgramEndedWhileASubmitReviewWaitsEndsCleanly)
{
    frmMain *main = startOnLaw();
    ASSERT_NE(main, nullptr);
    bool started = false;
    int reviews = 0;
    const int code = runUntilEnded([&] {
        if (!started) {
            started = true;
            EXPECT_TRUE(test::chooseMenuAction(main->itmSubmit));
            QPointer<frmSubmit> submit = windows::find<frmSubmit>();
            EXPECT_TRUE(submit && QTest::qWaitForWindowExposed(submit));
            for (const QString &document : documents) {
                chosenFiles.push_back(document);
                EXPECT_TRUE(test::clickWidget(submit->cmdAddFile));
            }
            // The job runs inside the click, and the steps go on meanwhile.
            QTimer::singleShot(0, submit, [submit] { EXPECT_TRUE(test::clickWidget(submit->cmdSubmit)); });
            return false;
        }
        if (!secondReview(reviews))
            return false;
        endByTheMainWindow(main);
        return true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(reviews, 2);
    EXPECT_TRUE(windows::loadedWindows().isEmpty());
    EXPECT_TRUE(logText().contains(u"Application Ended."_s));
    EXPECT_EQ(test::lastMessage().Subheading.toStdString(), "Exit Program") << "nothing is said after the end";

    // The first document went in with its answer, the second with the
    // default record of a review closed unanswered, the third not at all.
    const QList<PathRecord> paths = test::records<PathRecord>(loaded, Member::Pth);
    ASSERT_EQ(paths.size(), 3);
    EXPECT_EQ(paths[1].Path.trimmed(), documents[0]);
    EXPECT_EQ(paths[2].Path.trimmed(), documents[1]);
    const CheckReport check = checkDatabase(loaded);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
    EXPECT_EQ(check.infoRecords, 3);
}

// New Database with three files: the first is answered OK; while the second
// waits, the program ends. The main window is hidden while the wizard is open,
// so no close box of the program is at hand: the end is called as the main
// window's exit calls it. Nothing is installed.
TEST_F(ReviewOnScreen, TheProgramEndedWhileAWizardReviewWaitsEndsCleanly)
{
    frmMain *main = startOnLaw();
    ASSERT_NE(main, nullptr);
    bool started = false;
    int reviews = 0;
    int shownBeforeTheEnd = -1;
    const int code = runUntilEnded([&] {
        if (!started) {
            started = true;
            EXPECT_TRUE(test::chooseMenuAction(main->itmNew));
            QPointer<frmCreate> wizard = windows::find<frmCreate>();
            EXPECT_TRUE(wizard && QTest::qWaitForWindowExposed(wizard));
            test::typeText(wizard->txtName, u"Press"_s);
            EXPECT_TRUE(test::clickWidget(wizard->cmdNext));
            for (const QString &document : documents) {
                chosenFiles.push_back(document);
                EXPECT_TRUE(test::clickWidget(wizard->cmdAddFile));
            }
            // The build runs inside the click, and the steps go on meanwhile.
            QTimer::singleShot(0, wizard, [wizard] { EXPECT_TRUE(test::clickWidget(wizard->cmdNext)); });
            return false;
        }
        if (!secondReview(reviews))
            return false;
        EXPECT_FALSE(main->isVisible());
        shownBeforeTheEnd = test::messagesShown();
        program::End();
        return true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(reviews, 2);
    EXPECT_EQ(test::messagesShown(), shownBeforeTheEnd)
        << "nothing is said after the end: " << test::lastMessage().Subheading.toStdString();
    EXPECT_TRUE(windows::loadedWindows().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(appState().DatabasesFolder + u"Press"_s))
        << "the build made its folder, and took it";
    EXPECT_TRUE(stagingLeft().isEmpty()) << stagingLeft().join(u' ').toStdString();
    const CheckReport check = checkDatabase(loaded);
    EXPECT_TRUE(check.isSound()) << formatCheckReport(check).join(u'\n').toStdString();
}

// Computer Database: Stop at the first review, then the program is ended
// while that review still waits. No database is left, whole or in part.
TEST_F(ReviewOnScreen, TheProgramEndedWhileAComputerDatabaseReviewWaitsEndsCleanly)
{
    frmMain *main = startOnLaw();
    ASSERT_NE(main, nullptr);
    bool started = false;
    const int code = runUntilEnded([&] {
        if (!started) {
            started = true;
            test::pressShortcut(main, QKeySequence(u"Ctrl+C"_s));
            frmComputer *computer = windows::find<frmComputer>();
            EXPECT_TRUE(computer && QTest::qWaitForWindowExposed(computer));
            test::typeText(computer->txtDName, u"Drive"_s);
            // The job runs inside the click, and the steps go on meanwhile.
            QTimer::singleShot(0, computer, [computer] { EXPECT_TRUE(test::clickWidget(computer->cmdCreate)); });
            return false;
        }
        frmInfo *info = reviewShown();
        if (!info)
            return false;
        EXPECT_TRUE(test::clickWidget(windows::find<frmComputer>()->cmdStop));
        endByTheMainWindow(main);
        return true;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(windows::loadedWindows().isEmpty());
    EXPECT_TRUE(logText().contains(u"Application Ended."_s));
    const QString dta = folders::programFolder() + u"/ComputerDatabases/Drive/Drive.dta"_s;
    EXPECT_TRUE(dbfiles::existingMembers(dta).valueOr({ u"unreadable"_s }).isEmpty());
    EXPECT_TRUE(stagingLeft().isEmpty()) << stagingLeft().join(u' ').toStdString();
}

} // namespace
