// The simple search window: the search and its rows, the query's cleaning, a missing file, the result pane, opening a
// result.
#include "controls/style_button.h"
#include "controls/twips.h"
#include "database/app_state.h"
#include "maintenance/frm_category.h"
#include "platform/services.h"
#include "search/frm_results_to_show.h"
#include "shell/frm_msgbox.h"
#include "shell/main_window.h"
#include "shell/window_registry.h"
#include "simple_mode/frm_main2.h"
#include "support/fake_desktop_opener.h"
#include "support/failing_step.h"
#include "support/fake_word_converter.h"
#include "support/main_window_fixture.h"
#include "support/message_answers.h"
#include "support/test_database.h"
#include "support/user_input.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <optional>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace qiv {
namespace {

class SimpleSearch : public test::MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_NE(start(), nullptr);
        appState().UseMode = u"B"_s;
        appState().MaxResults = -1;
        solar = home.writeFile(u"docs/solar.txt"_s, "Solar panels on the roof. ");
        wind = home.writeFile(u"docs/wind.txt"_s, "Wind and solar farms. ");
        battery = home.writeFile(u"docs/battery.txt"_s, "Battery storage. ");
        test::TestDatabase db;
        db.categories = { u"Energy"_s, QString() };
        db.sources = { u"Press"_s, QString() };
        db.documents = {
            { .path = solar, .keywords = { { u"solar"_s, 3 }, { u"panel"_s, 2 }, { u"roof"_s, 1 } }, .categoryId = 1,
                .sourceId = 1, .date = 45000, .topics = u"<Energy>|<<Solar>>|Roofs|<Homes>|"_s },
            { .path = wind, .keywords = { { u"wind"_s, 2 }, { u"solar"_s, 1 }, { u"the"_s, 1 } }, .categoryId = 2,
                .sourceId = 2 },
            { .path = battery, .keywords = { { u"battery"_s, 1 } }, .categoryId = 40000, .sourceId = 7 },
        };
        db.treeLines = { u"<Energy>"_s };
        dta = test::writeDatabase(home.home() + u"/Databases"_s, u"Energy"_s, db);
        appState().LoadedDatabasePath = dta;
        window = windows::show<frmMain2>();
        ASSERT_NE(window, nullptr);
    }

    void search(const QString &query)
    {
        window->cmbSearch->setEditText(query);
        QTest::mouseClick(window->cmdSearch, Qt::LeftButton);
    }

    QStringList rows(int column = 0) const
    {
        QStringList texts;
        for (int r = 0; r < window->ListView1->topLevelItemCount(); ++r)
            texts.append(window->ListView1->topLevelItem(r)->text(column));
        return texts;
    }

    void clickRow(int row)
    {
        ASSERT_TRUE(test::clickItem(window->ListView1, window->ListView1->model()->index(row, 0)));
    }

    void doubleClickRow(int row)
    {
        const QRect rect = window->ListView1->visualItemRect(window->ListView1->topLevelItem(row));
        QTest::mouseClick(window->ListView1->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(window->ListView1->viewport(), Qt::LeftButton, {}, rect.center());
    }

    // The enabled topic labels' captions (the pane uses the first eighteen).
    QStringList topics() const
    {
        QStringList shown;
        for (int k = 0; k < 18; ++k)
            if (window->lblTopics[k]->isEnabled())
                shown.append(window->lblTopics[k]->text());
        return shown;
    }

    // The structure tree as indented lines.
    QStringList tree() const
    {
        QStringList lines;
        std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *item, int depth) {
            lines.append(QString(depth * 2, u' ') + item->text(0));
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < window->TVArticle->topLevelItemCount(); ++i)
            walk(window->TVArticle->topLevelItem(i), 0);
        return lines;
    }

    QString solar, wind, battery, dta;
    frmMain2 *window = nullptr;
    std::shared_ptr<test::FakeDesktopOpener> opener = std::make_shared<test::FakeDesktopOpener>();
    services::Scoped<DesktopOpener> scopedOpener { opener };
};

// A row clicked whose stored keywords or topics cannot be read says so, at
// every read the click makes, and never fills the pane as if nothing were
// stored.
TEST_F(SimpleSearch, ARowWhoseRecordCannotBeReadShowsTheDatabaseError)
{
    search(u"solar"_s);
    ASSERT_EQ(rows(), (QStringList { solar, wind }));
    int passes = 0;
    clickRow(1);
    {
        const test::FailingStep counting("pread", 0);
        clickRow(0);
        passes = counting.seen();
    }
    ASSERT_FALSE(topics().isEmpty());
    ASSERT_GT(passes, 0);
    for (int n = 1; n <= passes; ++n) {
        clickRow(1);
        const int shown = test::messagesShown();
        test::answerNextMessage(u"OK"_s);
        {
            const test::FailingStep failing("pread", n);
            clickRow(0);
        }
        EXPECT_EQ(test::messagesShown(), shown + 1) << n;
        EXPECT_EQ(test::lastMessage().Heading, u"Database Error"_s) << n;
        EXPECT_TRUE(test::lastMessage().Text.contains(u"Input/output error"_s)) << test::lastMessage().Text.toStdString();
    }
}

TEST_F(SimpleSearch, OneWordFillsTheRowsWithSourceCategoryAndDate)
{
    EXPECT_EQ(window->windowTitle(), u"Search Database"_s);
    search(u"solar"_s);
    EXPECT_EQ(rows(), (QStringList { solar, wind }));
    EXPECT_EQ(rows(1), (QStringList { u"Press"_s, u"Unknown"_s }));
    EXPECT_EQ(rows(2).first(), u"Energy"_s);
    EXPECT_FALSE(rows(3).first().isEmpty());
    const AppState &state = appState();
    EXPECT_EQ(state.ResultList, u"1|2|"_s);
    EXPECT_EQ(state.SearchHitList, solar + u";1|"_s + wind + u";2|"_s);
    EXPECT_EQ(window->windowTitle(), u"Search Database - [Energy.dta] - [Search: \"solar\"]"_s);
    EXPECT_FALSE(state.SearchEntered);
    EXPECT_FALSE(state.SearchRunning);
    for (const StyleButton *b : { window->cmdSearch, window->cmdFilters, window->cmdResLimit })
        EXPECT_TRUE(b->isEnabled());
    // The first row is marked; the pane stays empty until a click.
    EXPECT_EQ(window->ListView1->currentItem(), window->ListView1->topLevelItem(0));
    EXPECT_TRUE(topics().isEmpty());
    EXPECT_EQ(window->TVArticle->topLevelItemCount(), 0);

    // A category or source number without a record shows Unknown.
    search(u"battery"_s);
    EXPECT_EQ(rows(1), QStringList { u"Unknown"_s });
    EXPECT_EQ(rows(2), QStringList { u"Unknown"_s });
    // Every query searched is kept, repeats included.
    search(u"battery"_s);
    EXPECT_EQ(window->cmbSearch->count(), 3);
}

TEST_F(SimpleSearch, TheQueryIsCleanedAndSeveralWordsMustAllBeThere)
{
    const struct {
        QString typed;
        QString keyword;
        QStringList found;
    } cases[] = {
        { u"  wind, solar;  "_s, u"wind solar "_s, { wind } },
        { u"(solar)|[panel]"_s, u" solar panel "_s, { solar } },
        { u"solar;"_s, u"solar "_s, { solar, wind } },
        // Marks only: nothing is left to look up.
        { u";;"_s, u" "_s, {} },
        // Joined by a comma only: still both words.
        { u"wind,solar"_s, u"wind solar"_s, { wind } },
    };
    for (const auto &c : cases) {
        search(c.typed);
        EXPECT_EQ(appState().SearchKeyword, c.keyword) << c.typed.toStdString();
        EXPECT_EQ(rows(), c.found) << c.typed.toStdString();
        EXPECT_FALSE(appState().SearchEntered);
        EXPECT_TRUE(window->cmdSearch->isEnabled());
    }
    EXPECT_EQ(window->windowTitle(), u"Search Database - [Energy.dta] - [Search: \"wind solar\"]"_s);

    // Blanks only: nothing at all happens.
    const QString caption = window->windowTitle();
    const int kept = window->cmbSearch->count();
    search(u"   "_s);
    EXPECT_EQ(window->windowTitle(), caption);
    EXPECT_EQ(window->cmbSearch->count(), kept);

    // The results limit of the shared state.
    appState().MaxResults = 1;
    search(u"solar"_s);
    EXPECT_EQ(rows(), QStringList { solar });
}

TEST_F(SimpleSearch, FiltersAndTheResultsLimitWaitForTheirDialogsAndSearchNothing)
{
    frmMain *main = windows::find<frmMain>();
    ASSERT_NE(main, nullptr);
    main->cmbSearch->setEditText(u"wind"_s);
    bool filterShown = false;
    QTimer::singleShot(0, window, [&] {
        frmCategory *filter = windows::find<frmCategory>();
        filterShown = filter && filter->isVisible() && filter->isModal();
        if (filter) {
            filter->categories.selectId(1);
            filter->cmdOK_Click();
        }
    });
    QTest::mouseClick(window->cmdFilters, Qt::LeftButton);
    EXPECT_TRUE(filterShown);
    EXPECT_EQ(windows::find<frmCategory>(), nullptr);
    EXPECT_EQ(appState().CategoryFilter, 1);
    EXPECT_EQ(main->cmbSearch->count(), 0) << "no search of the hidden main window";
    EXPECT_TRUE(rows().isEmpty());
    search(u"solar"_s);
    EXPECT_EQ(rows(), QStringList { solar });

    appState().CategoryFilter = -1;
    QTimer::singleShot(0, window, [] {
        if (frmResultsToShow *limit = windows::find<frmResultsToShow>()) {
            limit->cmbNum->setCurrentText(u"10"_s);
            limit->cmdOK_Click();
        }
    });
    QTest::mouseClick(window->cmdResLimit, Qt::LeftButton);
    EXPECT_EQ(windows::find<frmResultsToShow>(), nullptr);
    EXPECT_EQ(appState().MaxResults, 10);
}

TEST_F(SimpleSearch, AMissingFileIsReportedOnceAndTheWindowStaysUsable)
{
    QFile::remove(dbfiles::memberPath(dta, dbfiles::Member::Pth));
    QFile::remove(dbfiles::memberPath(dta, dbfiles::Member::Wrd));
    const int before = test::messagesShown();
    test::answerNextMessage(u"OK"_s);
    search(u"solar"_s);
    EXPECT_EQ(test::messagesShown(), before + 1);
    const test::ShownMessage shown = test::lastMessage();
    EXPECT_EQ(shown.Text, u"File: "_s + dbfiles::memberPath(dta, dbfiles::Member::Pth) + u" Not Found"_s);
    EXPECT_EQ(shown.Heading, u"Database Error"_s);
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_FALSE(appState().SearchEntered);
    EXPECT_FALSE(appState().SearchRunning);
    EXPECT_TRUE(window->cmdSearch->isEnabled());

    // No database at all: the usual refusal.
    appState().LoadedDatabasePath.clear();
    test::answerNextMessage(u"OK"_s);
    search(u"solar"_s);
    EXPECT_EQ(test::lastMessage().Text, u"Please load database. "_s);
    EXPECT_FALSE(appState().SearchEntered);
    EXPECT_TRUE(window->cmdSearch->isEnabled());

    // Another window's search under way: this one gives way and stays usable.
    appState().SearchRunning = true;
    appState().SearchKeyword = u"its query"_s;
    appState().ConnectionChain = u"its chain"_s;
    search(u"wind"_s);
    EXPECT_TRUE(appState().SearchRunning);
    EXPECT_EQ(appState().SearchKeyword, u"its query"_s);
    EXPECT_EQ(appState().ConnectionChain, u"its chain"_s);
    EXPECT_FALSE(appState().SearchEntered);
    EXPECT_TRUE(window->cmdSearch->isEnabled());
    appState().SearchRunning = false;
}

// A search that ends in the error box (a member file missing, a read that
// fails) says in its caption that it is over while the box tells why, and
// after: never "Retrieving...".
TEST_F(SimpleSearch, ASearchThatEndsInAnErrorBoxNoLongerSaysItIsRetrieving)
{
    const struct {
        const char *what;
        bool pthMissing;
        int failedRead; // the pass of the record reads that fails; 0 none
    } cases[] = {
        { "a read that fails", false, 1 },
        // Last: the database stays without it.
        { "a member file missing", true, 0 },
    };
    const QString caption = u"Search Database - [Energy.dta] - [Search: \"solar\"]"_s;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.pthMissing)
            ASSERT_TRUE(QFile::remove(dbfiles::memberPath(dta, dbfiles::Member::Pth)));
        const int shown = test::messagesShown();
        QString captionAtTheBox;
        test::onNextMessage([&](frmMSGBOX &box) {
            captionAtTheBox = window->windowTitle();
            for (Message::MessageButton *button : box.visibleButtons())
                if (button->caption() == u"OK"_s)
                    test::clickWidget(button);
        });
        {
            std::optional<test::FailingStep> failing;
            if (c.failedRead > 0)
                failing.emplace("pread", c.failedRead);
            window->cmbSearch->setEditText(QString());
            test::typeText(window->cmbSearch, u"solar"_s);
            ASSERT_TRUE(test::clickWidget(window->cmdSearch));
        }
        EXPECT_EQ(test::messagesShown(), shown + 1);
        EXPECT_TRUE(rows().isEmpty());
        EXPECT_EQ(captionAtTheBox.toStdString(), caption.toStdString());
        EXPECT_EQ(window->windowTitle().toStdString(), caption.toStdString());
    }
}

TEST_F(SimpleSearch, AClickedRowShowsItsTopicsAndStructure)
{
    appState().BlackListWords = u" THE AND"_s;
    search(u"solar"_s);
    clickRow(0);
    EXPECT_EQ(topics(), (QStringList { u"Solar"_s, u"Panel"_s, u"Roof"_s }));
    EXPECT_EQ(tree(), (QStringList { u"Energy"_s, u"  Solar"_s, u"  Roofs"_s, u"Homes"_s }));
    EXPECT_TRUE(window->TVArticle->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(appState().ItemClickBusy);
    EXPECT_EQ(appState().LastClickedItem, 1);
    saveArtifact(window, u"simple_mode/search_window.png"_s);

    // Blocked words leave their labels; the same row again changes nothing.
    clickRow(1);
    EXPECT_EQ(topics(), (QStringList { u"Wind"_s, u"Solar"_s }));
    window->lblTopics[0]->setText(u"kept"_s);
    clickRow(1);
    EXPECT_EQ(window->lblTopics[0]->text(), u"kept"_s);

    // A new search empties the pane, and the first click after it fills it,
    // whichever row was clicked last.
    search(u"solar"_s);
    EXPECT_TRUE(topics().isEmpty());
    EXPECT_EQ(window->TVArticle->topLevelItemCount(), 0);
    clickRow(1);
    EXPECT_EQ(topics(), (QStringList { u"Wind"_s, u"Solar"_s }));

    // A row reached with the arrow keys fills the pane as a click does.
    test::pressKey(window->ListView1, Qt::Key_Up);
    EXPECT_EQ(topics(), (QStringList { u"Solar"_s, u"Panel"_s, u"Roof"_s }));
    EXPECT_EQ(tree().first(), u"Energy"_s);
}

TEST_F(SimpleSearch, RowsFoundBeforeAnotherDatabaseWasOpenedShowTheirOwnDocuments)
{
    search(u"solar"_s);
    test::TestDatabase other;
    other.documents = { { .path = home.writeFile(u"docs/sea.txt"_s, "Sea. "), .keywords = { { u"ocean"_s, 2 } },
        .topics = u"<Sea>|"_s } };
    appState().LoadedDatabasePath = test::writeDatabase(home.home() + u"/Databases"_s, u"Other"_s, other);
    clickRow(0);
    EXPECT_EQ(topics(), (QStringList { u"Solar"_s, u"Panel"_s, u"Roof"_s }));
    EXPECT_EQ(tree().first(), u"Energy"_s);
}

// Another program rebuilt the database from other documents after the rows
// were listed: the numbers of the rows name those documents now, so the
// pane says that the database has changed and shows nothing of them.
TEST_F(SimpleSearch, RowsListedBeforeAnotherProgramRebuiltTheDatabaseSayItChanged)
{
    search(u"solar"_s);
    ASSERT_EQ(rows(), (QStringList { solar, wind }));
    for (const char *name : { "a", "b", "c" })
        home.writeFile(u"elsewhere/"_s + QString::fromLatin1(name) + u".txt"_s,
            QByteArray("volcano basalt crater lava volcano magma summit ").repeated(3));
    QProcess rebuild;
    rebuild.start(QStringLiteral(QIV_BENCH_PROGRAM), { u"build"_s, home.path() + u"/elsewhere"_s, dta });
    ASSERT_TRUE(rebuild.waitForFinished(60000));
    ASSERT_EQ(rebuild.exitCode(), 0) << rebuild.readAllStandardOutput().toStdString();

    test::answerNextMessage(u"OK"_s);
    clickRow(0);
    EXPECT_EQ(test::lastMessage().Text,
        u"The database has changed since these documents were listed. Please search again."_s);
    EXPECT_TRUE(topics().isEmpty()) << topics().join(u' ').toStdString();
    EXPECT_TRUE(tree().isEmpty()) << tree().join(u' ').toStdString();
}

// Another program rebuilt the database, and a new search runs while a row
// clicked just before it waits for its topics (its events run first): the
// row's topics and structure are read from the database it was listed from,
// which has changed, so the pane says so under the new list and shows
// nothing of the new database's document at the old row's number.
TEST_F(SimpleSearch, ARowClickedJustBeforeANewSearchIsReadFromItsOwnListing)
{
    search(u"solar"_s);
    ASSERT_EQ(rows(), (QStringList { solar, wind }));
    for (const char *name : { "a", "b", "c" })
        home.writeFile(u"elsewhere/"_s + QString::fromLatin1(name) + u".txt"_s,
            QByteArray("volcano solar basalt crater lava volcano magma summit ").repeated(3));
    QProcess rebuild;
    rebuild.start(QStringLiteral(QIV_BENCH_PROGRAM), { u"build"_s, home.path() + u"/elsewhere"_s, dta });
    ASSERT_TRUE(rebuild.waitForFinished(60000));
    ASSERT_EQ(rebuild.exitCode(), 0) << rebuild.readAllStandardOutput().toStdString();

    // The row is clicked, and the search button just after: its click waits
    // behind the row's, which the window takes once the view has handled it.
    const int shown = test::messagesShown();
    test::answerNextMessage(u"OK"_s);
    const QPoint row = test::itemCentre(window->ListView1, window->ListView1->model()->index(0, 0));
    ASSERT_FALSE(row.isNull());
    QTest::mouseClick(window->ListView1->viewport(), Qt::LeftButton, {}, row);
    bool searched = false;
    QMetaObject::invokeMethod(
        window, [&] { searched = test::clickWidget(window->cmdSearch); }, Qt::QueuedConnection);
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(searched);
    EXPECT_FALSE(rows().contains(solar)) << rows().join(u' ').toStdString();
    EXPECT_FALSE(rows().isEmpty());
    EXPECT_EQ(test::messagesShown(), shown + 1);
    EXPECT_EQ(test::lastMessage().Text,
        u"The database has changed since these documents were listed. Please search again."_s);
    EXPECT_TRUE(topics().isEmpty()) << topics().join(u' ').toStdString();
    EXPECT_TRUE(tree().isEmpty()) << tree().join(u' ').toStdString();
}

TEST_F(SimpleSearch, ALargerWindowGivesTheRoomToTheResultsAndTheStructure)
{
    const auto designed = [](int left, int top, int width, int height) {
        return twipsToPixelsRect(left, top, width, height);
    };
    window->showNormal();
    window->resize(twipsToPixelsSize(15360, 10920) + QSize(300, 200));
    QCoreApplication::processEvents();
    EXPECT_EQ(window->ListView1->geometry(), designed(120, 1200, 9840, 6600).adjusted(0, 0, 300, 200));
    EXPECT_EQ(window->fraStructure->geometry(), designed(10080, 1140, 5100, 6660).translated(300, 0).adjusted(0, 0, 0, 200));
    EXPECT_EQ(window->fraInfo->geometry(), designed(10080, 7860, 5100, 2760).translated(300, 200));
    EXPECT_EQ(window->lblTopics[0]->geometry(), designed(120, 8250, 1920, 285).translated(0, 200));
    // Smaller than designed, the designed places stand.
    window->resize(600, 400);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->ListView1->geometry(), designed(120, 1200, 9840, 6600));
}

TEST_F(SimpleSearch, ADoubleClickedResultOpensWithItsProgram)
{
    search(u"solar"_s);
    doubleClickRow(1);
    ASSERT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(opener->opened[0], QUrl::fromLocalFile(wind));

    // A file that is gone is reported, not handed on.
    QFile::remove(solar);
    test::answerNextMessage(u"OK"_s);
    doubleClickRow(0);
    EXPECT_EQ(opener->opened.size(), 1);
    EXPECT_EQ(test::lastMessage().Text, u"File: "_s + solar + u" Not Found"_s);
}

TEST_F(SimpleSearch, ASourceOrCategoryWithoutANameShowsUnknown)
{
    test::typeText(window->cmbSearch, u"wind"_s);
    ASSERT_TRUE(test::clickWidget(window->cmdSearch));
    ASSERT_TRUE(test::waitUntil([] { return !appState().SearchEntered; }));
    ASSERT_EQ(rows(), QStringList { wind });
    EXPECT_EQ(rows(1), QStringList { u"Unknown"_s });
    EXPECT_EQ(rows(2), QStringList { u"Unknown"_s });
}

TEST_F(SimpleSearch, ASearchTypedWhileAnotherRunsShowsItIsWaitingInTheCaption)
{
    test::typeText(window->cmbSearch, u"solar"_s);
    ASSERT_TRUE(test::clickWidget(window->cmdSearch));
    ASSERT_EQ(rows(), (QStringList { solar, wind }));
    appState().SearchRunning = true;
    window->cmbSearch->setEditText(QString());
    test::typeText(window->cmbSearch, u"wind;"_s);
    ASSERT_TRUE(test::clickWidget(window->cmdSearch));
    EXPECT_EQ(window->windowTitle(), u"Search Database - [Energy.dta] - [Search: \"wind \"] - Retrieving..."_s);
    EXPECT_EQ(appState().SearchKeyword, u"solar"_s);
    EXPECT_EQ(rows(), (QStringList { solar, wind }));
    EXPECT_TRUE(window->cmdSearch->isEnabled());
    appState().SearchRunning = false;
}

// A row of a database without information records takes its topics from the
// document itself: a word-processor document that cannot be converted says
// why, never shows no topics without a word.
TEST_F(SimpleSearch, ARowWhoseDocumentCannotBeConvertedSaysWhy)
{
    const QString memo = home.writeFile(u"docs/memo.doc"_s, "Root Entry word processor bytes");
    test::TestDatabase db;
    db.documents = { { .path = memo, .keywords = { { u"solar"_s, 2 } } } };
    dta = test::writeDatabase(home.home() + u"/Databases"_s, u"Memos"_s, db);
    appState().LoadedDatabasePath = dta;
    auto converter = std::make_shared<test::FakeWordConverter>(QByteArray());
    converter->failure = Status::corruption(u"LibreOffice could not convert it"_s);
    services::Scoped<WordConverter> scopedConverter { converter };
    // Without an information file the pane reads the document itself.
    ASSERT_TRUE(QFile::remove(dbfiles::memberPath(dta, dbfiles::Member::Dnf)));
    search(u"solar"_s);
    ASSERT_EQ(rows(), QStringList { memo });

    const int shown = test::messagesShown();
    test::answerNextMessage(u"OK"_s);
    clickRow(0);
    EXPECT_EQ(converter->conversions, 1);
    EXPECT_EQ(test::messagesShown(), shown + 1);
    EXPECT_EQ(test::lastMessage().Heading, u"Document Error"_s);
    EXPECT_EQ(test::lastMessage().Text,
        u"The document "_s + memo
            + u" cannot be read: its text could not be converted: LibreOffice could not convert it"_s);
    EXPECT_TRUE(topics().isEmpty());
    EXPECT_FALSE(appState().ItemClickBusy || appState().SeeAlsoReady || appState().ItemClickFlag);
}

// The window goes (as it does when the program ends) while it waits: the
// search on the missing file's message, a clicked row on its word-processor
// document's conversion. The command ends without the window, and the flags it
// raised are down.
TEST_F(SimpleSearch, ClosedWhileItWaitsTheCommandEndsAndItsFlagsAreDown)
{
    const auto closeWindow = [this] {
        // Closing only hides it: it stays loaded until the program ends.
        delete window;
    };

    const QString report = home.writeFile(u"docs/report.doc"_s, "word processor bytes");
    test::TestDatabase db;
    db.documents = { { .path = report, .keywords = { { u"solar"_s, 2 } } } };
    dta = test::writeDatabase(home.home() + u"/Databases"_s, u"Reports"_s, db);
    appState().LoadedDatabasePath = dta;
    auto converter = std::make_shared<test::FakeWordConverter>("<html><body><p>Solar roofs.</p></body></html>");
    services::Scoped<WordConverter> scopedConverter { converter };
    // Without an information file the pane reads the document itself.
    ASSERT_TRUE(QFile::remove(dbfiles::memberPath(dta, dbfiles::Member::Dnf)));
    search(u"solar"_s);
    ASSERT_EQ(rows(), QStringList { report });
    QPointer<frmMain2> shown(window);
    converter->duringNextConversion = closeWindow;
    clickRow(0);
    EXPECT_EQ(converter->conversions, 1);
    EXPECT_TRUE(shown.isNull());
    EXPECT_FALSE(appState().ItemClickBusy);
    EXPECT_FALSE(appState().ItemClickFlag);
    EXPECT_FALSE(appState().SeeAlsoReady);

    window = windows::show<frmMain2>();
    ASSERT_NE(window, nullptr);
    QFile::remove(dbfiles::memberPath(dta, dbfiles::Member::Wrd));
    test::onNextMessage([&](frmMSGBOX &box) {
        closeWindow();
        box.close();
    });
    search(u"solar"_s);
    EXPECT_EQ(windows::find<frmMain2>(), nullptr);
    EXPECT_FALSE(appState().SearchRunning);
    EXPECT_FALSE(appState().SearchEntered);
    window = nullptr;
}

} // namespace
} // namespace qiv
