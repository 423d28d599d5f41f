// The keyword panel's lists while the database they list is closed or another is opened.
#include "search_window_fixture.h"
#include "support/user_input.h"

#include <QListWidget>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

class KeywordPanel : public test::SearchWindowTest {
protected:
    // Opened through the chooser, with more keywords than the fill reads
    // between two looks at the events, so that a command can come while it
    // reads.
    void openManyWords()
    {
        test::TestDocument many { .path = document(u"many.txt"_s, "x") };
        for (int k = 0; k < 1000; ++k)
            many.keywords.append({ u"old%1"_s.arg(1000 + k) });
        test::TestDatabase contents;
        contents.documents = { many };
        contents.treeLines = { u"<Old>"_s, u"old1000"_s };
        test::writeDatabase(home.home() + u"/Databases"_s, u"Words"_s, contents);
        openThroughTheChooser(u"Words"_s);
        ASSERT_EQ(w->lstKey->count(), 0) << "no fill before Show: All";
    }

    static QStringList texts(const QListWidget *list)
    {
        QStringList words;
        for (int i = 0; i < list->count(); ++i)
            words.append(list->item(i)->text());
        return words;
    }

    // Show: All, and the command given once the first words are listed.
    void showAllAndMeanwhile(const std::function<void()> &command)
    {
        bool given = false;
        test::whenReady(
            w, [&] { return w->lstKey->count() > 0; },
            [&] {
                given = true;
                command();
            },
            0);
        ASSERT_TRUE(test::chooseComboEntry(w->cmbShow, 0));
        ASSERT_TRUE(given);
    }
};

// Database > Close while the keywords are being listed: the panel stays
// empty, never filled with the rest of the closed database's words.
TEST_F(KeywordPanel, ADatabaseClosedWhileItsKeywordsAreListedLeavesNoneOfThem)
{
    openManyWords();
    showAllAndMeanwhile([this] { ASSERT_TRUE(test::chooseMenuAction(w->itmClose)); });
    EXPECT_TRUE(appState().LoadedDatabasePath.isEmpty());
    EXPECT_EQ(w->lstKey->count(), 0);
    EXPECT_EQ(w->lstNames->count(), 0);
}

// Another database opened while the keywords are being listed: the panel
// lists that database's keywords alone, all of them.
TEST_F(KeywordPanel, ADatabaseOpenedWhileAnothersKeywordsAreListedShowsItsOwnAlone)
{
    openManyWords();
    test::TestDatabase space;
    space.documents = { { document(u"deep.txt"_s, "A quasar shines. end "), { { u"quasar"_s }, { u"space"_s } } } };
    space.treeLines = { u"<Sky>"_s, u"space"_s };
    const QString other = test::writeDatabase(home.home() + u"/Databases"_s, u"Space"_s, space);
    showAllAndMeanwhile([this] { openThroughTheChooser(u"Space"_s); });
    ASSERT_EQ(appState().LoadedDatabasePath, other);
    EXPECT_EQ(texts(w->lstKey), panelKeywordsOf(other));
    EXPECT_EQ(texts(w->lstKey), (QStringList { u"quasar"_s, u"space"_s }));
}

// Categorized and then All again, both before the fill looks at the events
// again: the fill stopped by the first goes on for the second, to the last
// keyword.
TEST_F(KeywordPanel, AllChosenAgainRightAfterAStopListsEveryKeyword)
{
    openManyWords();
    bool chosen = false;
    test::whenReady(
        w, [&] { return w->lstKey->count() > 0; },
        [&] { chosen = test::chooseComboEntry(w->cmbShow, 2) && test::chooseComboEntry(w->cmbShow, 0); }, 0);
    ASSERT_TRUE(test::chooseComboEntry(w->cmbShow, 0));
    ASSERT_TRUE(chosen);
    EXPECT_EQ(w->lstKey->count(), 1000);
}

} // namespace
