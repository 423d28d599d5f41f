// The line under the results list and the caption: its suggested keywords belong to the database they were found in,
// and neither says a search is under way once it has ended.
#include "search_window_fixture.h"
#include "support/failing_step.h"
#include "support/fake_word_converter.h"

#include "building/frm_create.h"
#include "building/review_window.h"
#include "building/window_parts.h"
#include "shell/database_list_view.h"
#include "shell/frm_msgbox.h"
#include "shell/frm_open.h"
#include "support/user_input.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QStandardItem>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

class ResultsLine : public test::SearchWindowTest {
protected:
    // The user types the text into the search box and clicks the button.
    void searchWith(StyleButton *button, const QString &text)
    {
        w->cmbSearch->lineEdit()->clear();
        test::typeText(w->cmbSearch->lineEdit(), text);
        ASSERT_TRUE(test::clickWidget(button));
    }

    // The user types the text into the search box and presses Return.
    void searchWithReturn(const QString &text)
    {
        w->cmbSearch->lineEdit()->clear();
        test::typeText(w->cmbSearch, text);
        test::pressKey(w->cmbSearch, Qt::Key_Return);
    }

    QStringList suggestionsOffered() const
    {
        QStringList offered;
        for (int i = 1; i <= 5; ++i)
            if (w->itmSug[i]->isVisible() && !w->itmSug[i]->text().isEmpty())
                offered.append(w->itmSug[i]->text());
        return offered;
    }
};

// A keyword search in one database offers look-alike keywords of its list;
// after another database is opened, a deep search there names none of them,
// and the Suggestions menu offers none.
TEST_F(ResultsLine, ADeepSearchInAnotherDatabaseShowsNoSuggestionOfTheOneBefore)
{
    appState().UseMorphology = false;
    test::TestDatabase energy;
    energy.documents = {
        { document(u"walking.txt"_s, "We walk and keep walking. end "), { { u"walk"_s, 2 }, { u"walking"_s, 2 } } },
        { document(u"walks.txt"_s, "Long walks. end "), { { u"walks"_s, 1 } } },
    };
    load(energy);
    test::TestDatabase other;
    other.documents = { { document(u"deep.txt"_s, "Far away a quasar shines. end "), { { u"space"_s, 1 } } } };
    other.treeLines = { u"<Sky>"_s, u"space"_s };
    test::writeDatabase(home.home() + u"/Databases"_s, u"Space"_s, other);

    ASSERT_TRUE(test::chooseComboEntry(w->cmbShow, 0)); // Show: All
    ASSERT_GT(w->lstKey->count(), 0);
    searchWith(w->cmdSearch, u"walk"_s);
    ASSERT_EQ(names(), QStringList { u"walking.txt"_s });
    ASSERT_FALSE(suggestionsOffered().isEmpty());
    ASSERT_TRUE(w->lblDoc->toPlainText().startsWith(u"1 documents found. Suggested keywords: Walk"_s))
        << w->lblDoc->toPlainText().toStdString();

    openThroughTheChooser(u"Space"_s);
    const QString space = home.home() + u"/Databases/Space/Space.dta"_s;
    ASSERT_TRUE(test::waitUntil([&space] { return appState().LoadedDatabasePath == space; }));
    EXPECT_EQ(suggestionsOffered(), QStringList());
    searchWith(w->cmdDeep, u"quasar"_s);
    ASSERT_EQ(names(), QStringList { u"deep.txt"_s });
    EXPECT_EQ(w->lblDoc->toPlainText(), u"1 documents found. Suggested keywords."_s);
}

// Whatever takes the database's place, the results line under the list
// goes with it: its count and suggested keywords were the old list's, and
// the list is empty now. Each is done with the mouse, as a person does:
// Database > Open of another database, Database > Close, and the New
// Database wizard, which opens the database it built.
TEST_F(ResultsLine, OpeningClosingOrReplacingTheDatabaseClearsTheLine)
{
    appState().UseMorphology = false;
    const QString databases = home.home() + u"/Databases"_s;
    test::TestDatabase energy;
    energy.documents = {
        { document(u"walking.txt"_s, "We walk and keep walking. end "), { { u"walk"_s, 2 }, { u"walking"_s, 2 } } },
        { document(u"walks.txt"_s, "Long walks. end "), { { u"walks"_s, 1 } } },
    };
    // Each with its category tree, so that the chooser opens it without a question.
    energy.treeLines = { u"<Feet>"_s, u"walk"_s };
    test::writeDatabase(databases, u"Energy"_s, energy);
    test::TestDatabase other;
    other.documents = { { document(u"deep.txt"_s, "Far away a quasar shines. end "), { { u"space"_s, 1 } } } };
    other.treeLines = { u"<Sky>"_s, u"space"_s };
    test::writeDatabase(databases, u"Space"_s, other);
    const QString harbour = document(u"harbour.txt"_s, "Ships came into the harbour. The harbour was full. ");
    ASSERT_TRUE(test::chooseComboEntry(w->cmbShow, 0)); // Show: All

    // The wizard builds without asking about each document, and its file
    // dialog answers the harbour document.
    const auto savedReview = building::documentReview();
    const auto savedDialogs = building::platformDialogs();
    building::documentReview() = [] { return static_cast<DocumentReview *>(nullptr); };
    building::platformDialogs().openFile
        = [&harbour](QWidget *, const QString &, const QString &, const QString &) { return harbour; };
    const auto restore = qScopeGuard([&] {
        building::documentReview() = savedReview;
        building::platformDialogs() = savedDialogs;
    });
    // Database > New: the name, Next, Add File, Create; the report's Finish.
    const auto buildHarbour = [this] {
        ASSERT_TRUE(test::chooseMenuAction(w->itmNew));
        frmCreate *wizard = windows::find<frmCreate>();
        ASSERT_TRUE(wizard);
        ASSERT_TRUE(wizard->chkOpenNow->isChecked());
        test::typeText(wizard->txtName, u"Harbour"_s);
        ASSERT_TRUE(test::clickWidget(wizard->cmdNext));
        ASSERT_TRUE(test::clickWidget(wizard->cmdAddFile));
        ASSERT_TRUE(test::clickWidget(wizard->cmdNext));
        ASSERT_TRUE(test::waitUntil([wizard] { return wizard->CurrentStep == 6; }));
        ASSERT_TRUE(test::clickWidget(wizard->cmdNext));
        ASSERT_TRUE(test::waitUntil([] { return windows::find<frmCreate>() == nullptr; }));
    };

    const struct {
        const char *what;
        std::function<void()> act;
        QString loaded;
    } cases[] = {
        { "Database > Open of another database", [this] { openThroughTheChooser(u"Space"_s); },
            databases + u"/Space/Space.dta"_s },
        { "Database > Close", [this] { ASSERT_TRUE(test::chooseMenuAction(w->itmClose)); }, QString() },
        { "the New Database wizard's database opened", buildHarbour, databases + u"/Harbour/Harbour.dta"_s },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        openThroughTheChooser(u"Energy"_s);
        ASSERT_TRUE(w->isVisible());
        searchWith(w->cmdSearch, u"walk"_s);
        ASSERT_EQ(names(), QStringList { u"walking.txt"_s });
        ASSERT_TRUE(w->lblDoc->toPlainText().startsWith(u"1 documents found. Suggested keywords: Walk"_s))
            << w->lblDoc->toPlainText().toStdString();

        c.act();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(appState().LoadedDatabasePath, c.loaded);
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(names(), QStringList());
        EXPECT_EQ(w->lblDoc->toPlainText(), QString());
        EXPECT_EQ(suggestionsOffered(), QStringList());
    }
}

// A search that ends in the error box, at a folder that cannot be listed, a
// read that fails or a rebuild by another program while the deep search
// converts a document, lists nothing, and neither the line under the list nor
// the caption still says "Please wait" or "Retrieving": nor do they keep the
// search before's count.
TEST_F(ResultsLine, ASearchThatEndsInAnErrorLeavesNoWaitOnTheLineOrTheCaption)
{
    appState().UseMorphology = false;
    auto converter = std::make_shared<test::FakeWordConverter>("<html><body><p>the nebula glows</p></body></html>");
    services::Scoped<WordConverter> installed(converter);
    test::TestDatabase contents;
    contents.documents = {
        { document(u"first.doc"_s, "x"), { { u"nebula"_s, 1 } } },
        { document(u"second.txt"_s, "a nebula here "), { { u"nebula"_s, 1 } } },
    };
    const QString db = load(contents);
    const QString deepCaption = u"Qiv V3- [Energy.dta]"_s;
    const QString keywordCaption = u"Qiv V3 - [Energy.dta] - [Search: \"nebula\"]"_s;

    const struct {
        const char *what;
        StyleButton *button; // null: Return in the search box
        const char *failing; // the step one pass of which fails
        int failedPass; // that pass: 0 none, -1 the last record read
        double maxResults;
        bool rebuilt;
        QString caption;
    } cases[] = {
        { "a keyword search whose database's folder cannot be listed", nullptr, "list", 1, 0, false, keywordCaption },
        { "a keyword search whose first read fails", nullptr, "pread", 1, 0, false, keywordCaption },
        // The list was cut to the count before its rows could not be read:
        // it is no list of the first results either.
        { "a keyword search cut by the count whose last read fails", nullptr, "pread", -1, 1, false, keywordCaption },
        { "a deep search whose read fails", w->cmdDeep, "pread", 1, 0, false, deepCaption },
        // Last: the database is another one after it.
        { "a deep search whose database is rebuilt meanwhile", w->cmdDeep, "pread", 0, 0, true, deepCaption },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        appState().MaxResults = c.maxResults;
        // A search that ends well before, whose record reads are counted:
        // the line and the caption have said something of their own.
        int passes = 0;
        {
            const test::FailingStep counting("pread", 0);
            searchWith(w->cmdSearch, u"nebula"_s);
            passes = counting.seen();
        }
        ASSERT_FALSE(names().isEmpty());
        ASSERT_TRUE(w->lblDoc->toPlainText().contains(u"documents found."_s))
            << w->lblDoc->toPlainText().toStdString();

        int rebuilt = -2;
        if (c.rebuilt)
            converter->duringNextConversion = [&] { rebuilt = rebuild(db); };
        const int shown = test::messagesShown();
        // What the line and the caption say while the box tells the user.
        QStringList saidAtTheBox;
        test::onNextMessage([&](frmMSGBOX &box) {
            saidAtTheBox = { w->lblDoc->toPlainText(), w->windowTitle() };
            for (Message::MessageButton *button : box.visibleButtons())
                if (button->caption() == u"OK"_s)
                    test::clickWidget(button);
        });
        {
            std::optional<test::FailingStep> failing;
            if (c.failedPass != 0)
                failing.emplace(c.failing, c.failedPass > 0 ? c.failedPass : passes);
            if (c.button)
                searchWith(c.button, u"nebula"_s);
            else
                searchWithReturn(u"nebula"_s);
        }
        ASSERT_TRUE(test::waitUntil([] { return !appState().SearchRunning; }));
        if (c.rebuilt)
            ASSERT_EQ(rebuilt, 0);
        EXPECT_EQ(test::messagesShown(), shown + 1);
        EXPECT_EQ(names(), QStringList());
        const QStringList said { QString(), c.caption };
        EXPECT_EQ(saidAtTheBox, said);
        EXPECT_EQ((QStringList { w->lblDoc->toPlainText(), w->windowTitle() }), said);
    }
}

} // namespace
