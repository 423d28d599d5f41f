// Searches end to end on the program's own sample database, opened as the user opens it, through the main window.
#include "search/frm_similar_keys.h"
#include "search_window_fixture.h"

#include "controls/block_progress_bar.h"
#include "platform/program_folders.h"
#include "shell/main_images.h"
#include "support/user_input.h"

#include <QHeaderView>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

class SampleSearch : public test::SearchWindowTest {
protected:
    void SetUp() override
    {
        SearchWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        AppState &state = appState();
        // The sample's path is set in CreatePath and NewDatabaseReady is set before itmOpen_Click
        // runs. The ASSERT stops the test if the database that got loaded is some other file.
        state.CreatePath = folders::programFolder() + u"/Sample.dta"_s;
        state.NewDatabaseReady = true;
        w->itmOpen_Click();
        ASSERT_EQ(state.LoadedDatabasePath, state.CreatePath);
        state.MaxResults = -1;
    }

    // Reduces each path in paths() to its file name, so the expected lists do not depend on where
    // the program folder is.
    QStringList files() const
    {
        QStringList out;
        for (const QString &p : paths())
            out.append(QFileInfo(p).fileName());
        return out;
    }
};

TEST_F(SampleSearch, OneWord)
{
    AppState &state = appState();
    state.UseMorphology = false;
    search(u"price"_s);
    EXPECT_EQ(files(), (QStringList { u"competition_law.txt"_s, u"market_report.htm"_s, u"contract_law.txt"_s,
                           u"market_prices_chart.bmp"_s }));
    // ResultList holds each row's document number in display order, and each number is followed by
    // '|'. Here the four rows map to documents 2, 3, 1 and 7.
    EXPECT_EQ(state.ResultList, u"2|3|1|7|"_s);
    EXPECT_EQ(column(3), (QStringList { u"2/15/2025"_s, u"3/15/2025"_s, u"1/15/2025"_s, u"7/15/2025"_s }));
    for (const QString &text : column(1) + column(2))
        EXPECT_FALSE(text.isEmpty());
    // The fourth row is the .bmp file. Its icon is compared by cacheKey with the list image for
    // "bmp".
    EXPECT_EQ(w->ListView1->topLevelItem(3)->icon(0).cacheKey(), mainimages::ImageList1(u"bmp"_s).cacheKey());
    EXPECT_TRUE(w->ListView1->topLevelItem(0)->isSelected());
    EXPECT_EQ(w->windowTitle(), u"Qiv V3 - [Sample.dta] - [Search: \"price\"]"_s);
    EXPECT_TRUE(w->lblDoc->toPlainText().startsWith(u"4 documents found."_s)) << w->lblDoc->toPlainText().toStdString();
    // Every row names a document of the sample in the program's folder.
    for (const QString &path : paths())
        EXPECT_TRUE(QFileInfo(path).isFile()) << path.toStdString();
}

TEST_F(SampleSearch, AWordFamily)
{
    appState().UseMorphology = true;
    QStringList offered;
    QStringList ticked;
    // whenShown sets up a handler for the similar-keys chooser that the search opens. The handler
    // records every offered entry and the entries that were already ticked. It then ticks all of
    // them and presses OK, so the search runs on both forms.
    whenShown<frmSimilarKeys>([&](frmSimilarKeys *chooser) {
        for (int i = 0; i < chooser->List1->count(); ++i) {
            QListWidgetItem *item = chooser->List1->item(i);
            offered.append(item->text());
            if (item->checkState() == Qt::Checked)
                ticked.append(item->text());
            item->setCheckState(Qt::Checked);
        }
        chooser->cmdOK_Click();
    });
    search(u"company"_s);
    EXPECT_EQ(offered, (QStringList { u"companies"_s, u"company"_s }));
    // Before any change, only the exact typed word is ticked.
    EXPECT_EQ(ticked, QStringList { u"company"_s });
    EXPECT_EQ(files(), (QStringList { u"competition_law.txt"_s, u"market_report.htm"_s }));
}

TEST_F(SampleSearch, BooleanQueries)
{
    appState().UseMorphology = false;
    const struct {
        QString query;
        QStringList found;
    } cases[] = {
        { u"company OR party"_s, { u"competition_law.txt"_s, u"contract_law.txt"_s } },
        { u"law AND temperature"_s, {} },
        { u"price NOT law"_s, { u"market_report.htm"_s, u"market_prices_chart.bmp"_s } },
        { u"oil, rate"_s, { u"market_report.htm"_s } },
    };
    // Covers the OR, AND and NOT forms and a comma-separated list. "law AND temperature" matches
    // no document, so its expected list is empty.
    for (const auto &c : cases) {
        search(c.query);
        EXPECT_EQ(files(), c.found) << c.query.toStdString();
        // Each search must return with both flags cleared before the next case starts.
        EXPECT_FALSE(appState().SearchRunning || appState().SearchEntered);
    }
}

TEST_F(SampleSearch, ReSortingTheRows)
{
    AppState &state = appState();
    state.UseMorphology = false;
    search(u"price"_s);
    // The chart is captured by its path because its row index changes with every sort.
    const QString chart = paths().value(3);
    const struct {
        int column; // header clicked, from 1; 0 = the sort box's first entry
        QStringList order;
        QString numbers;
    } cases[] = {
        { 1, { u"competition_law.txt"_s, u"contract_law.txt"_s, u"market_prices_chart.bmp"_s, u"market_report.htm"_s },
            u"2|1|7|3|"_s },
        { 4, { u"contract_law.txt"_s, u"competition_law.txt"_s, u"market_report.htm"_s, u"market_prices_chart.bmp"_s },
            u"1|2|3|7|"_s },
        { 0, { u"competition_law.txt"_s, u"market_report.htm"_s, u"contract_law.txt"_s, u"market_prices_chart.bmp"_s },
            u"2|3|1|7|"_s },
    };
    for (const auto &c : cases) {
        if (c.column > 0) {
            // The header sections count from 0, so `column` 1 clicks the path header. That sorts
            // by file name, which gives the order 2|1|7|3|.
            ASSERT_TRUE(test::clickHeaderSection(w->ListView1->header(), c.column - 1)) << c.column;
        } else {
            w->cmbSort->setCurrentIndex(0);
            // The sort box's first entry puts back the order of the original search (2|3|1|7|).
            w->cmbSort_Click();
        }
        EXPECT_EQ(files(), c.order) << c.column;
        EXPECT_EQ(state.ResultList, c.numbers) << c.column;
        // The picture keeps its own icon and date wherever it moves.
        const int at = int(paths().indexOf(chart));
        EXPECT_EQ(w->ListView1->topLevelItem(at)->icon(0).cacheKey(), mainimages::ImageList1(u"bmp"_s).cacheKey());
        EXPECT_EQ(w->ListView1->topLevelItem(at)->text(3), u"7/15/2025"_s);
    }
}

TEST_F(SampleSearch, TheDeepSearchReadsTheTexts)
{
    AppState &state = appState();
    state.UseMorphology = false;
    // Not a keyword of any document: the search falls back to the texts.
    search(u"thermometers"_s);
    // "thermometers" appears only in the text of document 4, which the deep search finds.
    EXPECT_EQ(files(), QStringList { u"climate_science.txt"_s });
    EXPECT_EQ(state.ResultList, u"4|"_s);
    // HighlightWord receives the word the deep search read.
    EXPECT_EQ(state.HighlightWord, u"thermometers"_s);
    EXPECT_FALSE(state.SearchRunning);
    // Started by itself, on several words.
    w->cmbSearch->setEditText(u"ice cores"_s);
    // Runs the deep search directly on the box's text, without a keyword search first.
    w->cmdDeep_Click();
    EXPECT_EQ(files(), QStringList { u"climate_science.txt"_s });
    EXPECT_TRUE(w->lblDoc->toPlainText().startsWith(u"1 documents found."_s));
    // The deep search's progress bar is hidden again once the search ends.
    EXPECT_FALSE(w->pgDeep->isVisible());
}

// Typed into the search box and sent with Enter: the keyword search finds
// nothing and the deep search reads the words as the keyword search does.
TEST_F(SampleSearch, TheDeepSearchAfterNothingFoundKeepsOutNotWords)
{
    AppState &state = appState();
    state.UseMorphology = false;
    const struct {
        QString typed;
        QStringList found;
    } cases[] = {
        { u"court not contract"_s, {} }, // both texts that hold "court" hold "contract"
        { u"thermometers or jurisdiction"_s, { u"climate_science.txt"_s } },
        { u"thermometers not ice"_s, {} },
    };
    for (const auto &c : cases) {
        w->cmbSearch->setEditText(QString());
        w->cmbSearch->setFocus();
        // The query is typed key by key and sent with Return, so it goes through the box's Enter
        // handling rather than through the fixture's search().
        QTest::keyClicks(w->cmbSearch, c.typed);
        QTest::keyClick(w->cmbSearch, Qt::Key_Return);
        EXPECT_EQ(files(), c.found) << c.typed.toStdString();
        // HighlightWord equals the whole typed text, even when nothing is found. That shows the
        // deep search received the query unchanged.
        EXPECT_EQ(state.HighlightWord, c.typed); // the deep search ran
        EXPECT_FALSE(state.SearchRunning);
    }
}

} // namespace
