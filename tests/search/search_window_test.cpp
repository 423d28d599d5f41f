// The main window's keyword search: each branch, the chooser, the filters and counts, the deep search it falls back to.
#include "search/frm_similar_keys.h"
#include "search_window_fixture.h"
#include "controls/block_progress_bar.h"
#include "database/database_files.h"
#include "maintenance/frm_view_info.h"
#include "platform/web_fetcher.h"
#include "shell/frm_msgbox.h"
#include "shell/main_images.h"
#include "support/failing_step.h"
#include "support/user_input.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QImage>
#include <QToolTip>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

double day(int y, int m, int d)
{
    return vb::ToOleDate(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

class KeywordSearch : public test::SearchWindowTest {
protected:
    void SetUp() override
    {
        SearchWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        test::TestDatabase contents;
        contents.categories = { u"Science"_s, u"Nature"_s };
        contents.sources = { u"Daily News"_s, u"Globe"_s };
        contents.documents = {
            { .path = document(u"solar.txt"_s, "Solar power for homes. The solar panel works. end "),
                .keywords = { { u"solar"_s, 5 }, { u"energy"_s, 2 } },
                .categoryId = 1,
                .sourceId = 1,
                .date = day(2004, 1, 2) },
            { .path = document(u"wind.txt"_s, "Wind turbines spin. end "),
                .keywords = { { u"wind"_s, 4 }, { u"energy"_s, 3 }, { u"solar"_s, 1 } },
                .categoryId = 2,
                .sourceId = 2,
                .date = day(2003, 12, 31) },
            { .path = document(u"cats.txt"_s, "My cats sleep. end "), .keywords = { { u"cats"_s, 3 } } },
            { .path = document(u"walking.txt"_s, "We walk and keep walking. end "),
                .keywords = { { u"walk"_s, 2 }, { u"walking"_s, 2 } } },
            { .path = document(u"walks.txt"_s, "Long walks. end "), .keywords = { { u"walks"_s, 1 } } },
            { .path = document(u"deep.txt"_s, "Far away a quasar shines and we walk there. end "),
                .keywords = { { u"space"_s, 1 } } },
            { .path = u"http://example.org/oil.htm"_s, .keywords = { { u"oil"_s, 1 }, { u"energy"_s, 1 } } },
        };
        db = load(contents);
    }

    QString db;
};

TEST_F(KeywordSearch, NothingWithoutTextOrDatabase)
{
    const int shown = test::messagesShown();
    search(u"   "_s);
    EXPECT_EQ(test::messagesShown(), shown);
    EXPECT_EQ(w->cmbSearch->count(), 0);
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 0);

    appState().LoadedDatabasePath.clear();
    search(u"solar"_s);
    EXPECT_EQ(test::lastMessage().Text, u"Please load database. "_s);
    EXPECT_EQ(test::lastMessage().Heading, u"Database"_s);
    EXPECT_EQ(test::lastMessage().Subheading, u"No Database Loaded"_s);
    EXPECT_EQ(w->cmbSearch->count(), 0);
    EXPECT_FALSE(w->lstKey->isEnabled());
    EXPECT_FALSE(w->cmdCloseKeyword->isEnabled());
    EXPECT_FALSE(appState().SearchEntered);
}

TEST_F(KeywordSearch, OneWordFillsTheRows)
{
    AppState &state = appState();
    state.UseMorphology = false;
    search(u"Solar"_s);
    ASSERT_EQ(names(), (QStringList { u"solar.txt"_s, u"wind.txt"_s }));
    EXPECT_EQ(column(1), (QStringList { u"Daily News"_s, u"Globe"_s }));
    EXPECT_EQ(column(2), (QStringList { u"Science"_s, u"Nature"_s }));
    EXPECT_EQ(column(3), (QStringList { u"1/2/2004"_s, u"12/31/2003"_s }));
    EXPECT_EQ(w->ListView1->topLevelItem(0)->icon(0).cacheKey(), mainimages::ImageList1(u"txt"_s).cacheKey());
    EXPECT_EQ(state.SearchKeyword, u"Solar"_s);
    EXPECT_EQ(state.ResultList, u"1|2|"_s);
    EXPECT_EQ(state.SearchHitList, docs + u"solar.txt;1|"_s + docs + u"wind.txt;2|"_s);
    EXPECT_TRUE(w->ListView1->topLevelItem(0)->isSelected());
    EXPECT_EQ(w->windowTitle(), u"Qiv V3 - [Energy.dta] - [Search: \"Solar\"]"_s);
    EXPECT_TRUE(w->lblDoc->toPlainText().startsWith(u"2 documents found. Suggested keywords"_s))
        << w->lblDoc->toPlainText().toStdString();
    EXPECT_EQ(w->cmbSearch->itemText(0), u"Solar"_s);
    for (StyleButton *b : { w->cmdSearch, w->cmdDeep, w->cmdNew, w->cmdResultsDatabase, w->cmdCloseKeyword })
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(w->lstKey->isEnabled());
    EXPECT_FALSE(state.SearchRunning || state.SearchEntered);

    // The filters and the results count.
    state.CategoryFilter = 2;
    search(u"solar"_s);
    EXPECT_EQ(names(), QStringList { u"wind.txt"_s });
    state.CategoryFilter = -1;
    state.DateFilterFrom = day(2004, 1, 1);
    state.DateFilterTo = day(2004, 12, 31);
    search(u"solar"_s);
    EXPECT_EQ(names(), QStringList { u"solar.txt"_s });
    state.DateFilterFrom = state.DateFilterTo = 0;
    state.MaxResults = 1;
    search(u"energy"_s);
    EXPECT_EQ(names(), QStringList { u"wind.txt"_s });
    // The same text twice is listed twice in the history.
    EXPECT_EQ(w->cmbSearch->count(), 4);
    EXPECT_EQ(w->cmbSearch->itemText(2), w->cmbSearch->itemText(1));
}

TEST_F(KeywordSearch, SeveralWords)
{
    appState().UseMorphology = true;
    // The second word finds nothing: the first word's results stay.
    search(u"cats OR zebra"_s);
    EXPECT_EQ(names(), QStringList { u"cats.txt"_s });
    EXPECT_EQ(w->txtFirstWord->currentText(), u"cats"_s);
    EXPECT_EQ(w->txtSecondWord->currentText(), u"OR"_s);
    search(u"cats NOT zebra"_s);
    EXPECT_EQ(names(), QStringList { u"cats.txt"_s });
    search(u"solar AND wind"_s);
    EXPECT_EQ(names(), QStringList { u"wind.txt"_s });
    // Words without an operator must all be there.
    search(u"wind, solar"_s);
    EXPECT_EQ(appState().SearchKeyword, u"wind solar"_s);
    EXPECT_EQ(names(), QStringList { u"wind.txt"_s });
    EXPECT_EQ(w->txtSecondWord->currentText(), u"solar"_s);
}

TEST_F(KeywordSearch, WordFamilyThroughTheChooser)
{
    AppState &state = appState();
    state.UseMorphology = true;
    state.MaxResults = 1; // not applied to the chooser's words
    QStringList offered;
    QList<bool> ticked;
    QString heading;
    whenShown<frmSimilarKeys>([&](frmSimilarKeys *chooser) {
        heading = chooser->lblTitle->text();
        for (int i = 0; i < chooser->List1->count(); ++i) {
            offered.append(chooser->List1->item(i)->text());
            ticked.append(chooser->List1->item(i)->checkState() == Qt::Checked);
        }
        chooser->List1->item(offered.indexOf(u"walks"_s))->setCheckState(Qt::Checked);
        chooser->cmdOK_Click();
    });
    search(u"walk"_s);
    EXPECT_EQ(heading, u"The query of the keyword 'walk' produced one or more similar keywords."_s);
    ASSERT_EQ(offered.size(), 3);
    for (int i = 0; i < offered.size(); ++i)
        EXPECT_EQ(ticked[i], offered[i] == u"walk") << offered[i].toStdString();
    EXPECT_EQ(names(), (QStringList { u"walking.txt"_s, u"walks.txt"_s }));
    EXPECT_FALSE(state.SimilarKeysCancelled);
    EXPECT_EQ(w->txtFirstWord->currentText(), u"walk"_s);

    // Enter in the list answers as OK.
    whenShown<frmSimilarKeys>([](frmSimilarKeys *chooser) {
        chooser->List1->setFocus();
        QTest::keyClick(chooser->List1, Qt::Key_Return);
    });
    search(u"walk"_s);
    EXPECT_EQ(names(), QStringList { u"walking.txt"_s });
}

TEST_F(KeywordSearch, ChooserCancelledOrClosedEndsTheSearch)
{
    AppState &state = appState();
    state.UseMorphology = true;
    for (const bool byTitleBar : { false, true }) {
        whenShown<frmSimilarKeys>([byTitleBar](frmSimilarKeys *chooser) {
            if (byTitleBar)
                chooser->close();
            else
                chooser->cmdCancel_Click();
        });
        search(u"walk"_s);
        // Nothing listed and no deep search, though a document's text holds "walk".
        EXPECT_EQ(w->ListView1->topLevelItemCount(), 0) << byTitleBar;
        EXPECT_TRUE(state.SimilarKeysCancelled);
        EXPECT_EQ(state.SimilarKeysAnswer, u"0|0|0|"_s);
        EXPECT_EQ(windows::find<frmSimilarKeys>(), nullptr);
    }
    // A later search that finds nothing is not held back by the cancelled chooser.
    search(u"quasar"_s);
    EXPECT_EQ(names(), QStringList { u"deep.txt"_s });
}

// The user closes the chooser by its title bar in the same pass of events as
// the search's wait looks whether it is over: the search ends as after any
// close, and leaves no chooser behind whatever ran first.
TEST_F(KeywordSearch, ChooserClosedAsItsWaitLooksLeavesNoChooser)
{
    AppState &state = appState();
    state.UseMorphology = true;
    bool closed = false;
    faults::setHook([&closed](const char *step) {
        frmSimilarKeys *chooser = windows::find<frmSimilarKeys>();
        if (std::strcmp(step, "wait") != 0 || closed || !chooser || !chooser->isVisible())
            return true;
        closed = true;
        // What the window manager's button brings, and nothing run after it.
        QCloseEvent close;
        QCoreApplication::sendEvent(chooser->windowHandle(), &close);
        return true;
    });
    const auto unhook = qScopeGuard([] { faults::setHook({}); });
    search(u"walk"_s);
    ASSERT_TRUE(closed);
    EXPECT_TRUE(state.SimilarKeysCancelled);
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(windows::find<frmSimilarKeys>(), nullptr);
}

TEST_F(KeywordSearch, NothingTickedFallsBackToTheDeepSearch)
{
    appState().UseMorphology = true;
    whenShown<frmSimilarKeys>([](frmSimilarKeys *chooser) {
        for (int i = 0; i < chooser->List1->count(); ++i)
            chooser->List1->item(i)->setCheckState(Qt::Unchecked);
        chooser->cmdOK_Click();
    });
    search(u"walk"_s);
    // The deep scan finds " walk " in the text of two documents, in database order.
    EXPECT_EQ(names(), (QStringList { u"walking.txt"_s, u"deep.txt"_s }));
    EXPECT_EQ(appState().SimilarKeysAnswer, u"0|0|0|"_s);
}

TEST_F(KeywordSearch, DeepSearchWhenNothingIsFound)
{
    AppState &state = appState();
    state.UseMorphology = false;
    search(u"Quasar"_s);
    ASSERT_EQ(names(), QStringList { u"deep.txt"_s });
    // The row keeps the icon of its kind.
    EXPECT_EQ(w->ListView1->topLevelItem(0)->icon(0).cacheKey(), mainimages::ImageList1(u"txt"_s).cacheKey());
    EXPECT_EQ(state.ResultList, u"6|"_s);
    EXPECT_EQ(state.SearchKeyword, u"Quasar"_s);
    EXPECT_EQ(state.HighlightWord, u"Quasar"_s);
    EXPECT_FALSE(w->pgDeep->isVisible());
    EXPECT_EQ(w->windowTitle(), u"Qiv V3 - [Energy.dta] - [Search: \"Quasar\"]"_s);
    EXPECT_TRUE(w->lblDoc->toPlainText().startsWith(u"1 documents found."_s));
    EXPECT_TRUE(w->cmdResultsDatabase->isEnabled());
    EXPECT_FALSE(state.SearchRunning);

    // A short keyword asks first; No leaves the window as it was.
    test::answerNextMessage(u"No"_s);
    w->cmbSearch->setEditText(u"qu"_s);
    w->cmdDeep_Click();
    EXPECT_EQ(test::lastMessage().Heading, u"Search"_s);
    EXPECT_TRUE(test::lastMessage().Text.startsWith(u"Keyword too small, try anyway? "_s));
    EXPECT_EQ(names(), QStringList { u"deep.txt"_s });
}

TEST_F(KeywordSearch, UnreadableDocumentsDoNotEndTheDeepSearch)
{
    appState().UseMorphology = false;
    test::TestDatabase contents;
    const QString folder = docs + u"folder.txt"_s;
    QDir().mkpath(folder);
    // A pipe named like a text file: reading it would wait for ever.
    const QString pipe = docs + u"pipe.txt"_s;
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    contents.documents = { { .path = folder, .keywords = { { u"a"_s } } }, { .path = pipe, .keywords = { { u"b"_s } } },
        { .path = docs + u"gone.txt"_s, .keywords = { { u"c"_s } } },
        { .path = document(u"found.txt"_s, "the nebula glows "), .keywords = { { u"d"_s } } } };
    load(contents, u"Broken"_s);
    // After the list, a box names the documents the deep search could not read.
    const int shown = test::messagesShown();
    test::answerNextMessage(u"OK"_s);
    search(u"nebula"_s);
    EXPECT_EQ(names(), QStringList { u"found.txt"_s });
    EXPECT_EQ(test::messagesShown(), shown + 1);
    EXPECT_EQ(test::lastMessage().Subheading, u"Documents Not Searched"_s);
    const QString text = test::lastMessage().Text;
    for (const QString &named : { folder + u": it is not a regular file"_s, pipe + u": it is not a regular file"_s,
             docs + u"gone.txt: it cannot be found"_s })
        EXPECT_TRUE(text.contains(named)) << text.toStdString();
    EXPECT_FALSE(text.contains(u"found.txt"_s)) << text.toStdString();
    EXPECT_FALSE(appState().SearchRunning);
}

// A page that, while it downloads, sees the user confirm the exit.
class LeavingFetcher : public WebFetcher {
public:
    Result<FetchedPage> fetch(const QString &, const KeepWaiting &keepWaiting) override
    {
        ++fetches;
        runningDuringFetch = appState().SearchRunning;
        appState().ExitConfirmed = true;
        if (keepWaiting && !keepWaiting())
            return Status::cancelled();
        return FetchedPage { "a nebula page", u"text/plain"_s, {} };
    }
    int fetches = 0;
    bool runningDuringFetch = false;
};

TEST_F(KeywordSearch, LeavingTheProgramStopsTheDeepSearch)
{
    appState().UseMorphology = false;
    auto fetcher = std::make_shared<LeavingFetcher>();
    services::Scoped<WebFetcher> scoped(fetcher);
    test::TestDatabase contents;
    contents.documents = { { .path = document(u"first.txt"_s, "a nebula here "), .keywords = { { u"a"_s } } },
        { .path = u"http://example.org/page"_s, .keywords = { { u"b"_s } } },
        { .path = document(u"after.txt"_s, "the nebula glows "), .keywords = { { u"c"_s } } } };
    load(contents, u"Leaving"_s);
    w->cmbSearch->setEditText(u"nebula"_s);
    w->cmdDeep_Click();
    EXPECT_EQ(fetcher->fetches, 1);
    EXPECT_TRUE(fetcher->runningDuringFetch);
    // The page was cancelled and the scan ended before the last document.
    EXPECT_EQ(names(), QStringList { u"first.txt"_s });
    EXPECT_FALSE(appState().SearchRunning);
    EXPECT_FALSE(w->pgDeep->isVisible());
    appState().ExitConfirmed = false;
}

// A page whose download sees the main window go away.
class ClosingFetcher : public WebFetcher {
public:
    Result<FetchedPage> fetch(const QString &, const KeepWaiting &) override
    {
        if (window)
            delete window.data();
        return FetchedPage { "nothing here", u"text/plain"_s, {} };
    }
    QPointer<frmMain> window;
};

TEST_F(KeywordSearch, AWindowGoneWhileTheSearchWaitsLeavesNoSearchRunning)
{
    AppState &state = appState();
    auto fetcher = std::make_shared<ClosingFetcher>();
    services::Scoped<WebFetcher> scoped(fetcher);
    const QString pth = dbfiles::memberPath(db, dbfiles::Member::Pth);
    const QByteArray paths = test::memberBytes(db, dbfiles::Member::Pth);
    const struct {
        const char *wait;
        bool family;
        QString text;
        std::function<void()> arrange;
    } cases[] = {
        { "the chooser", true, u"walk"_s,
            [this] {
                whenShown<frmSimilarKeys>([this](frmSimilarKeys *chooser) {
                    delete w;
                    chooser->cmdCancel_Click();
                });
            } },
        { "a message box", false, u"solar"_s,
            [this, pth] {
                QFile::remove(pth);
                test::onNextMessage([this](frmMSGBOX &box) {
                    delete w;
                    box.close();
                });
            } },
        // Nothing found: the deep search reads the web page last.
        { "the deep search", false, u"zebra"_s, [this, fetcher] { fetcher->window = w; } },
    };
    for (const auto &c : cases) {
        state.UseMorphology = c.family;
        c.arrange();
        QPointer<frmMain> window(w);
        search(c.text);
        EXPECT_TRUE(window.isNull()) << c.wait;
        EXPECT_FALSE(state.SearchRunning) << c.wait;
        EXPECT_FALSE(state.SearchEntered) << c.wait;
        // A new window searches as usual.
        QFile file(pth);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(paths);
        file.close();
        w = start();
        ASSERT_NE(w, nullptr);
        state.LoadedDatabasePath = db;
        state.UseMorphology = false;
        search(u"cats"_s);
        EXPECT_EQ(names(), QStringList { u"cats.txt"_s }) << c.wait;
    }
}

// The box that names the missing file ends the search: the caption no
// longer says it is retrieving while the box shows.
TEST_F(KeywordSearch, MissingMemberFile)
{
    QFile::remove(dbfiles::memberPath(db, dbfiles::Member::Pth));
    QString captionAtTheBox;
    test::onNextMessage([&](frmMSGBOX &box) {
        captionAtTheBox = w->windowTitle();
        test::answerMessage(box, u"OK"_s);
    });
    test::typeText(w->cmbSearch, u"solar"_s);
    test::pressKey(w->cmbSearch, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([] { return !appState().SearchRunning; }));
    EXPECT_EQ(captionAtTheBox, u"Qiv V3 - [Energy.dta] - [Search: \"solar\"]"_s);
    EXPECT_EQ(test::lastMessage().Text, u"File: "_s + db.chopped(4) + u".pth Not Found"_s);
    EXPECT_EQ(test::lastMessage().Heading, u"Database Error"_s);
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 0);
    EXPECT_TRUE(w->cmdSearch->isEnabled());
    EXPECT_FALSE(appState().SearchRunning || appState().SearchEntered);
}

// A member whose status call fails is there for all the search knows (here
// a link that loops, whose every status call fails): the search says why in
// the "Database Error" box, never that the file is not found, lists nothing
// and starts no deep search instead.
TEST_F(KeywordSearch, AMemberThatCannotBeLookedAtIsNoMissingFile)
{
    const QString wrd = dbfiles::memberPath(db, dbfiles::Member::Wrd);
    ASSERT_TRUE(QFile::remove(wrd));
    ASSERT_TRUE(QFile::link(wrd, wrd));
    const int shown = test::messagesShown();
    test::answerNextMessage(u"OK"_s);
    test::typeText(w->cmbSearch, u"solar"_s);
    test::pressKey(w->cmbSearch, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([] { return !appState().SearchRunning; }));
    EXPECT_EQ(test::messagesShown(), shown + 1);
    const test::ShownMessage said = test::lastMessage();
    EXPECT_EQ(said.Heading, u"Database Error"_s);
    EXPECT_TRUE(said.Text.contains(wrd)) << said.Text.toStdString();
    EXPECT_TRUE(said.Text.contains(QString::fromLocal8Bit(std::strerror(ELOOP)))) << said.Text.toStdString();
    EXPECT_FALSE(said.Text.contains(u"Not Found"_s)) << said.Text.toStdString();
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 0);
    EXPECT_TRUE(w->cmdSearch->isEnabled());
    EXPECT_FALSE(appState().SearchRunning || appState().SearchEntered);
}

// Any status call of a search that fails (settling looks again at what it
// could not look at, and may go on) is said with its reason, never taken for
// a missing file.
TEST_F(KeywordSearch, AFailedStatusCallOfASearchIsSaidWithItsReason)
{
    const auto searchTyped = [this] {
        w->cmbSearch->lineEdit()->clear();
        test::typeText(w->cmbSearch, u"energy"_s);
        test::pressKey(w->cmbSearch, Qt::Key_Return);
    };
    int passes = 0;
    {
        const test::FailingStep counting("stat", 0);
        searchTyped();
        passes = counting.seen();
    }
    const QStringList whole = names();
    ASSERT_EQ(whole.size(), 3);
    ASSERT_GT(passes, 0);
    int said = 0;
    for (int n = 1; n <= passes; ++n) {
        SCOPED_TRACE(n);
        const int shown = test::messagesShown();
        test::answerNextMessage(u"OK"_s);
        {
            const test::FailingStep failing("stat", n);
            searchTyped();
        }
        if (test::messagesShown() == shown) {
            EXPECT_EQ(names(), whole);
            continue;
        }
        ++said;
        EXPECT_EQ(test::lastMessage().Heading, u"Database Error"_s);
        EXPECT_TRUE(test::lastMessage().Text.contains(u"Input/output error"_s))
            << test::lastMessage().Text.toStdString();
        EXPECT_EQ(names(), QStringList());
    }
    EXPECT_GT(said, 0);
}

// A search typed and sent with Enter whose record read or member open fails,
// at any one of the reads it makes (the lookup's and the rows'), says why in
// the "Database Error" box and lists nothing: never a part of the hits, and
// no deep search instead.
TEST_F(KeywordSearch, AReadThatFailsShowsTheDatabaseErrorAndListsNothing)
{
    AppState &state = appState();
    state.UseMorphology = false;
    const auto searchTyped = [this](const QString &text) {
        w->cmbSearch->lineEdit()->clear();
        test::typeText(w->cmbSearch, text);
        test::pressKey(w->cmbSearch, Qt::Key_Return);
    };
    const struct {
        QString query;
        QStringList whole;
    } cases[] = {
        { u"energy"_s, { u"wind.txt"_s, u"solar.txt"_s, u"http://example.org/oil.htm"_s } },
        { u"energy solar"_s, { u"solar.txt"_s, u"wind.txt"_s } },
    };
    for (const auto &c : cases) {
        for (const char *step : { "pread", "open" }) {
            SCOPED_TRACE(c.query.toStdString() + ", failed " + step);
            int passes = 0;
            {
                const test::FailingStep counting(step, 0);
                searchTyped(c.query);
                passes = counting.seen();
            }
            ASSERT_EQ(names(), c.whole);
            ASSERT_GT(passes, 0);
            for (int n = 1; n <= passes; ++n) {
                const int shown = test::messagesShown();
                test::answerNextMessage(u"OK"_s);
                {
                    const test::FailingStep failing(step, n);
                    searchTyped(c.query);
                }
                EXPECT_EQ(test::messagesShown(), shown + 1) << n;
                EXPECT_EQ(test::lastMessage().Heading, u"Database Error"_s) << n;
                EXPECT_TRUE(test::lastMessage().Text.contains(db.chopped(4))) << test::lastMessage().Text.toStdString();
                EXPECT_EQ(names(), QStringList()) << n;
                EXPECT_TRUE(state.SearchHitList.isEmpty()) << n;
                EXPECT_TRUE(w->cmdSearch->isEnabled()) << n;
                EXPECT_FALSE(state.SearchRunning || state.SearchEntered) << n;
            }
        }
    }
}

// A row clicked whose stored words or topics cannot be read says so, at
// every read the click makes: never the document's own words or an empty
// article tree in their place.
TEST_F(KeywordSearch, ARowWhoseRecordCannotBeReadShowsTheDatabaseError)
{
    test::typeText(w->cmbSearch, u"energy"_s);
    test::pressKey(w->cmbSearch, Qt::Key_Return);
    ASSERT_EQ(names().size(), 3);
    const auto clickRow = [this](int row) {
        ASSERT_TRUE(test::clickItem(w->ListView1, w->ListView1->model()->index(row, 0)));
    };
    int passes = 0;
    clickRow(1);
    {
        const test::FailingStep counting("pread", 0);
        clickRow(0);
        passes = counting.seen();
    }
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

TEST_F(KeywordSearch, ASearchRunningKeepsTheWindowAsItIs)
{
    AppState &state = appState();
    state.UseMorphology = false;
    search(u"cats"_s);
    state.SearchRunning = true;
    search(u"solar"_s);
    EXPECT_EQ(names(), QStringList { u"cats.txt"_s });
    EXPECT_EQ(w->cmbSearch->count(), 1);
    EXPECT_TRUE(w->cmdNew->isEnabled());
    EXPECT_TRUE(w->lstNames->isEnabled());
    EXPECT_EQ(state.SearchKeyword, u"cats"_s);
    w->cmbSearch->setEditText(u"wind"_s);
    w->cmdDeep_Click();
    EXPECT_EQ(names(), QStringList { u"cats.txt"_s });
    state.SearchRunning = false;
    search(u"solar"_s);
    EXPECT_EQ(names(), (QStringList { u"solar.txt"_s, u"wind.txt"_s }));
}

// Typed and sent with Enter under a category filter: the keyword search finds
// nothing, and the deep search it falls back to lists only the category's
// documents, as the lookups would.
TEST_F(KeywordSearch, TheDeepSearchKeepsToTheFilter)
{
    AppState &state = appState();
    state.UseMorphology = false;
    const struct {
        double category;
        QStringList found;
    } cases[] = {
        { 1, { u"solar.txt"_s } },
        { 2, { u"wind.txt"_s } },
        { 0, { u"cats.txt"_s, u"walking.txt"_s, u"walks.txt"_s, u"deep.txt"_s } }, // no category
    };
    for (const auto &c : cases) {
        state.CategoryFilter = c.category;
        state.SourceFilter = -1;
        w->cmbSearch->setEditText(QString());
        w->cmbSearch->setFocus();
        QTest::keyClicks(w->cmbSearch, u"end"_s); // the last word of every text, no keyword
        QTest::keyClick(w->cmbSearch, Qt::Key_Return);
        EXPECT_EQ(names(), c.found) << c.category;
        EXPECT_EQ(state.HighlightWord, u"end"_s);
        // Started from its button as well.
        QTest::mouseClick(w->cmdDeep, Qt::LeftButton);
        EXPECT_EQ(names(), c.found) << c.category;
    }
}

TEST_F(KeywordSearch, TheSearchBoxStartsOneSearch)
{
    appState().UseMorphology = false;
    QTest::keyClicks(w->cmbSearch, u"c"_s);
    QTest::keyClick(w->cmbSearch, Qt::Key_Backspace);
    EXPECT_FALSE(w->cmdSearch->isEnabled());
    QTest::keyClick(w->cmbSearch, Qt::Key_Return);
    EXPECT_EQ(w->cmbSearch->count(), 0);
    QTest::keyClicks(w->cmbSearch, u"cats"_s);
    EXPECT_TRUE(w->cmdSearch->isEnabled());
    QTest::keyClick(w->cmbSearch, Qt::Key_Return);
    EXPECT_EQ(names(), QStringList { u"cats.txt"_s });
    EXPECT_EQ(w->cmbSearch->count(), 1);
    QTest::keyClick(w->cmbSearch, Qt::Key_Return);
    EXPECT_EQ(w->cmbSearch->count(), 2);

    // Typing an older entry again and pressing Enter searches once.
    search(u"solar"_s);
    w->cmbSearch->setEditText(u"cats"_s);
    QTest::keyClick(w->cmbSearch, Qt::Key_Return);
    EXPECT_EQ(w->cmbSearch->count(), 4);
    EXPECT_EQ(names(), QStringList { u"cats.txt"_s });

    // A history entry picked searches at once.
    w->cmbSearch->setCurrentIndex(2);
    w->cmbSearch_Click();
    EXPECT_EQ(appState().SearchKeyword, u"solar"_s);
    EXPECT_EQ(w->cmbSearch->count(), 5);

    // The text of a history entry typed (or completed), then left, starts nothing.
    w->activateWindow();
    for (const QString &typed : { u"cats"_s, u"so"_s }) {
        w->cmbSearch->setFocus();
        w->cmbSearch->setEditText(QString());
        QTest::keyClicks(w->cmbSearch, typed);
        QTest::keyClick(w->cmbSearch, Qt::Key_Tab);
        EXPECT_FALSE(w->cmbSearch->hasFocus());
        EXPECT_EQ(w->cmbSearch->count(), 5) << typed.toStdString();
        EXPECT_EQ(appState().SearchKeyword, u"solar"_s);
    }
    // An entry picked from the drop-down list with the mouse searches it.
    w->cmbSearch->setFocus();
    w->cmbSearch->showPopup();
    QAbstractItemView *list = w->cmbSearch->view();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(appState().SearchKeyword, u"cats"_s);
    EXPECT_EQ(w->cmbSearch->count(), 6);
}

TEST_F(KeywordSearch, EnterSearchesWhatWasTypedThoughALongerEntryStartsWithIt)
{
    appState().UseMorphology = false;
    test::typeText(w->cmbSearch, u"solar wind"_s);
    test::pressKey(w->cmbSearch, Qt::Key_Return);
    ASSERT_EQ(names(), QStringList { u"wind.txt"_s });

    w->cmbSearch->lineEdit()->clear();
    test::typeText(w->cmbSearch, u"solar"_s);
    EXPECT_EQ(w->cmbSearch->currentText(), u"solar"_s) << "nothing completed in the box";
    test::pressKey(w->cmbSearch, Qt::Key_Return);
    EXPECT_EQ(appState().SearchKeyword, u"solar"_s);
    EXPECT_EQ(names(), (QStringList { u"solar.txt"_s, u"wind.txt"_s }));
    // The earlier search is still offered in the box's list.
    EXPECT_NE(w->cmbSearch->findText(u"solar wind"_s), -1);
}

TEST_F(KeywordSearch, TheListAndTheInformationWindowShowADateAlikeInTheUsersLocale)
{
    const QLocale before;
    const auto restore = qScopeGuard([&before] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    appState().UseMorphology = false;
    test::typeText(w->cmbSearch, u"wind"_s);
    test::pressKey(w->cmbSearch, Qt::Key_Return);
    ASSERT_EQ(names(), QStringList { u"wind.txt"_s });
    EXPECT_EQ(column(3), QStringList { u"31/12/2003"_s });
    ASSERT_TRUE(test::clickItem(w->ListView1, w->ListView1->model()->index(0, 0)));
    ASSERT_TRUE(test::clickWidget(w->cmdInfo));
    const frmViewInfo *info = windows::find<frmViewInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->DTPicker1->text(), u"31/12/2003"_s);
}

TEST_F(KeywordSearch, ASearchTypedWhileAnotherRunsShowsItIsWaitingInTheCaption)
{
    AppState &state = appState();
    state.UseMorphology = false;
    test::typeText(w->cmbSearch, u"cats"_s);
    test::pressKey(w->cmbSearch, Qt::Key_Return);
    ASSERT_EQ(names(), QStringList { u"cats.txt"_s });

    // The simple-mode search (or a deep search) fills its results meanwhile.
    state.SearchRunning = true;
    w->cmbSearch->lineEdit()->clear();
    test::typeText(w->cmbSearch, u" solar, (wind) "_s);
    test::pressKey(w->cmbSearch, Qt::Key_Return);
    EXPECT_EQ(w->windowTitle(),
        u"Qiv V3 - ["_s + QFileInfo(db).fileName() + u"] - [Search: \"solar wind \"] - Retrieving..."_s);
    // What the running search reads and shows is left alone.
    EXPECT_EQ(names(), QStringList { u"cats.txt"_s });
    EXPECT_EQ(state.SearchKeyword, u"cats"_s);
    EXPECT_TRUE(w->cmdNew->isEnabled());
    EXPECT_FALSE(state.SearchEntered);

    state.SearchRunning = false;
    test::pressKey(w->cmbSearch, Qt::Key_Return);
    EXPECT_EQ(names(), (QStringList { u"wind.txt"_s }));
    EXPECT_EQ(w->windowTitle(), u"Qiv V3 - ["_s + QFileInfo(db).fileName() + u"] - [Search: \"solar wind \"]"_s);
}

TEST_F(KeywordSearch, TheSearchAndDeepButtonsSearchTheTypedText)
{
    appState().UseMorphology = false;
    test::typeText(w->cmbSearch, u"solar"_s);
    ASSERT_TRUE(test::clickWidget(w->cmdSearch));
    EXPECT_EQ(names(), (QStringList { u"solar.txt"_s, u"wind.txt"_s }));
    EXPECT_EQ(search::SelectedResultIndex(w->ListView1), 0);
    EXPECT_EQ(w->cmbSearch->count(), 1);

    // The deep button reads the documents themselves; "quasar" is no keyword.
    w->cmbSearch->lineEdit()->clear();
    test::typeText(w->cmbSearch, u"quasar"_s);
    ASSERT_TRUE(test::clickWidget(w->cmdDeep));
    EXPECT_TRUE(test::waitUntil([] { return !appState().SearchRunning; }));
    EXPECT_EQ(names(), QStringList { u"deep.txt"_s });
}

// The Article column's picture of a row: what the user sees of its path.
QImage articleCell(QTreeWidget *view, int row)
{
    const QRect cell = view->visualRect(view->model()->index(row, 0));
    return view->viewport()->grab(cell).toImage();
}

using ResultRows = test::SearchWindowTest;

// Documents of one folder whose path is longer than the column: each row
// shows its own file name, and the whole path when the pointer rests on it.
TEST_F(ResultRows, LongPathsOfOneFolderShowTheirOwnFileNames)
{
    const QString folder = u"harbour authority of the northern district/minutes and reports of every meeting "
                           u"held in the years two thousand and four to two thousand and six/"_s;
    test::TestDatabase contents;
    for (const QString &name : { u"january meeting.txt"_s, u"february meeting.txt"_s })
        contents.documents.append(
            { .path = document(folder + name, "The harbour dues rose. end "), .keywords = { { u"harbour"_s, 1 } } });
    (void)load(contents);
    appState().UseMorphology = false;
    test::typeText(w->cmbSearch, u"harbour"_s);
    ASSERT_TRUE(test::clickWidget(w->cmdSearch));
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 2);
    const QString first = w->ListView1->topLevelItem(0)->text(0);
    ASSERT_GT(w->ListView1->fontMetrics().horizontalAdvance(first), w->ListView1->columnWidth(0))
        << "the path does not fit its column";
    w->ListView1->clearSelection();
    w->ListView1->selectionModel()->clearCurrentIndex();
    EXPECT_NE(articleCell(w->ListView1, 0), articleCell(w->ListView1, 1)) << "both rows show the same text";

    const QPoint at = test::itemCentre(w->ListView1, w->ListView1->model()->index(0, 0));
    QHelpEvent hover(QEvent::ToolTip, at, w->ListView1->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(w->ListView1->viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), first);
    QToolTip::hideText();
}

// A database where more documents hold "expat" than a results count of 10 lists.
class ResultsCountAcrossRuns : public test::SearchWindowTest {
protected:
    void SetUp() override
    {
        SearchWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        for (int d = 1; d <= 12; ++d)
            contents.documents.append({ .path = document(u"expat%1.txt"_s.arg(d), "An expat abroad. end "),
                .keywords = { { u"expat"_s, 1 } } });
    }

    void searchExpat()
    {
        appState().UseMorphology = false;
        w->cmbSearch->lineEdit()->clear();
        test::typeText(w->cmbSearch, u"expat"_s);
        ASSERT_TRUE(test::clickWidget(w->cmdSearch));
    }

    test::TestDatabase contents;
};

// The first run, whose settings file does not exist yet, lists as many hits
// as every later run, which reads back the count the first one wrote; and
// each says in its caption that the count cut the list.
TEST_F(ResultsCountAcrossRuns, EveryRunListsTheSameCountAndSaysWhenItCutTheList)
{
    ASSERT_FALSE(QFileInfo::exists(home.home() + u"/Qiv.INI"_s)) << "a first run";
    const QString db = load(contents);
    searchExpat();
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 10);
    EXPECT_EQ(w->windowTitle(), u"Qiv V3 - [Energy.dta] - [Search: \"expat\"] - [First 10 Results Only]"_s);

    // The exit writes the settings; the next start reads them.
    test::answerNextMessage(u"Yes"_s);
    test::closeByTitleBar(w);
    ASSERT_TRUE(test::processUntil([this] { return ender->ends > 0; }));
    restart();
    w = start();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(appState().LoadedDatabasePath, db);
    (void)load(contents);
    searchExpat();
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 10);
    EXPECT_EQ(w->windowTitle(), u"Qiv V3 - [Energy.dta] - [Search: \"expat\"] - [First 10 Results Only]"_s);

    // A list the count did not cut says nothing of it.
    appState().MaxResults = -1;
    searchExpat();
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 12);
    EXPECT_EQ(w->windowTitle(), u"Qiv V3 - [Energy.dta] - [Search: \"expat\"]"_s);
    appState().MaxResults = 12;
    searchExpat();
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 12);
    EXPECT_EQ(w->windowTitle(), u"Qiv V3 - [Energy.dta] - [Search: \"expat\"]"_s) << "exactly as many as the count";
}

} // namespace
