// A keyword search with a long hit list: the list fills a batch at a time, whole and in order, and what the user does meanwhile.
#include "search/result_fill.h"
#include "search/result_order.h"
#include "search_window_fixture.h"
#include "shell/main_images.h"
#include "support/user_input.h"

#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// Several of the fill's steps.
constexpr int kDocuments = 4 * int(search::ResultFill::kRowsPerStep);

// Midnight of the given day as the OLE date the test database stores; only every seventh document
// gets one.
double day(int y, int m, int d)
{
    return vb::ToOleDate(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

// Every document holds "common", a few "rare"; counts, sources, categories,
// dates and kinds vary, so that the hit order wanders over the documents.
class LongResultList : public test::SearchWindowTest {
protected:
    void SetUp() override
    {
        SearchWindowTest::SetUp();
        // A fatal failure in the base setup leaves w unusable, so nothing below may run.
        if (HasFatalFailure())
            return;
        AppState &state = appState();
        // Without morphology, "common" takes the single-word branch, so no chooser interrupts the
        // fill.
        state.UseMorphology = false;
        // -1 lets no results count cut the list, so every document is listed and kDocuments rows
        // can be expected.
        state.MaxResults = -1;
        test::TestDatabase contents;
        contents.categories = { u"Science"_s, u"Nature"_s, u"History"_s };
        contents.sources = { u"Daily News"_s, u"Globe"_s };
        const QString kinds[] = { u"txt"_s, u"htm"_s, u"jpg"_s };
        for (int d = 1; d <= kDocuments; ++d) {
            test::TestDocument document;
            // Four zero-padded digits keep name order equal to number order; d=27 gives
            // "doc0027.txt", since 27 % 3 is 0 and picks kinds[0].
            document.path = docs + u"doc%1.%2"_s.arg(d, 4, 10, QChar(u'0')).arg(kinds[d % 3]);
            // Counts run from 1 to 50; d=27 gives 27*37=999, 999 % 50=49, plus 1 is 50, the
            // highest count and the first in the list.
            document.keywords = { { u"common"_s, double(1 + (d * 37) % 50) } };
            // Multiples of 400 hold "rare", which gives the "400|800|..." list the another-search
            // case expects.
            if (d % 400 == 0)
                document.keywords.append({ u"rare"_s, 1 });
            // Ids cycle from 0 to 3; 27 % 4 = 3 gives the "History" the first row shows.
            document.categoryId = d % 4;
            document.sourceId = d % 3;
            // Undated documents keep 0, which the first row shows as "12:00:00 AM".
            document.date = d % 7 == 0 ? day(2000 + d % 20, 1 + d % 12, 1 + d % 28) : 0;
            contents.documents.append(document);
        }
        db = load(contents, u"Long"_s);
        // Enabled so the closing case can choose Close from the menu during the fill.
        w->itmClose->setEnabled(true);
    }

    // The database loaded again, as the open command leaves it.
    void reload()
    {
        // Beyond loadMade, the Close item is enabled again, so the case after a close can search
        // and close once more.
        appState().LoadedDatabasePath = db;
        for (StyleButton *b : { w->cmdSearch, w->cmdDeep, w->cmdOpen, w->cmdSumm, w->cmdCitation, w->cmdChain })
            b->setEnabled(true);
        w->itmClose->setEnabled(true);
    }

    // Types the words into the search box and presses Enter.
    void typeSearch(const QString &words)
    {
        // Cleared first so the new words replace the box's last search instead of joining it.
        w->cmbSearch->lineEdit()->clear();
        test::typeText(w->cmbSearch, words);
        test::pressKey(w->cmbSearch, Qt::Key_Return);
    }

    // True only between the first batch shown and the last.
    bool partlyFilled() const
    {
        const int rows = w->ListView1->topLevelItemCount();
        return rows > 0 && rows < kDocuments;
    }

    // Runs the action once, while the list is partly filled.
    void duringTheFill(QObject *context, std::function<void()> action)
    {
        // The action runs as soon as the list holds some rows but not all of them.
        test::whenReady(context, [this] { return partlyFilled(); }, std::move(action), 0);
    }

    // The word's rows as a search lists them in relevance order, each read
    // on its own.
    QList<search::ResultRow> expectedRows(const QString &word) const
    {
        // Each hit is read alone with the same "no source" text, giving reference rows that owe
        // nothing to the fill's batches.
        search::ResultRowReader reader(db, DatabaseIdentity::forListing(db), appState().InterfaceText.value(313));
        QList<search::ResultRow> rows;
        for (const WordHit &hit : lookupWordHits(db, word, SearchFilter {}, -1))
            rows.append(reader.row(hit));
        return rows;
    }

    static QList<search::ResultRow> ordered(const QList<search::ResultRow> &rows, search::ResultOrder order)
    {
        QList<search::ResultRow> out;
        // OrderResults yields indexes into rows, so the copy follows the order the window should
        // show.
        for (const qsizetype i : search::OrderResults(rows, order))
            out.append(rows[i]);
        return out;
    }

    QList<search::ResultRow> listed() const
    {
        QList<search::ResultRow> rows;
        for (QTreeWidgetItem *item : search::ResultItems(w->ListView1))
            rows.append(search::ResultRowOf(item));
        return rows;
    }

    QString caption(const QString &keyword) const
    {
        return u"Qiv V3 - [Long.dta] - [Search: \""_s + keyword + u"\"]"_s;
    }

    QString db;
};

TEST_F(LongResultList, FillsWholeAndInOrderWhileTheWindowAnswers)
{
    AppState &state = appState();
    int answeredWhilePartlyFilled = 0;
    QTimer tick;
    tick.setInterval(0);
    // The zero-interval timer fires only when the event loop is free. Finding the list partly
    // filled then proves the window answered between batches.
    QObject::connect(&tick, &QTimer::timeout, w, [&] { answeredWhilePartlyFilled += partlyFilled(); });
    tick.start();
    typeSearch(u"common"_s);
    tick.stop();
    EXPECT_GT(answeredWhilePartlyFilled, 0);

    const QList<search::ResultRow> expected = expectedRows(u"common"_s);
    // Asserted so the row indexes sampled below stay in range.
    ASSERT_EQ(expected.size(), kDocuments);
    ASSERT_EQ(listed(), expected);
    // The highest count first, equal counts in document order.
    const QTreeWidgetItem *first = w->ListView1->topLevelItem(0);
    EXPECT_EQ((QStringList { first->text(0), first->text(1), first->text(2), first->text(3) }),
        (QStringList { docs + u"doc0027.txt"_s, state.InterfaceText.value(313), u"History"_s, u"12:00:00 AM"_s }));
    for (const int i : { 0, 1, 2, kDocuments / 2, kDocuments - 1 }) {
        // The kind's own image, or image 7 when the kind has none.
        const QIcon own = mainimages::ImageList1(expected[i].kind);
        EXPECT_EQ(w->ListView1->topLevelItem(i)->icon(0).cacheKey(),
            (own.isNull() ? mainimages::ImageList1(7) : own).cacheKey())
            << i;
    }
    EXPECT_EQ(state.ResultList, search::ResultListText(expected));
    // The stored hit list must match a fresh lookup with no filter and no count.
    EXPECT_EQ(state.SearchHitList, hitListText(lookupWordHits(db, u"common"_s, SearchFilter {}, -1)));
    EXPECT_TRUE(w->lblDoc->toPlainText().startsWith(u"%1 documents found."_s.arg(kDocuments)))
        << w->lblDoc->toPlainText().toStdString();
    EXPECT_EQ(search::SelectedResultIndex(w->ListView1), 0);
    EXPECT_EQ(w->windowTitle(), caption(u"common"_s));
    EXPECT_TRUE(w->cmdSearch->isEnabled() && w->cmdDeep->isEnabled() && w->lstKey->isEnabled());
    EXPECT_FALSE(state.SearchRunning || state.SearchEntered);
}

TEST_F(LongResultList, WhatTheUserDoesWhileTheListFills)
{
    AppState &state = appState();
    const QList<search::ResultRow> common = expectedRows(u"common"_s);
    const struct {
        const char *what;
        std::function<void()> act;
        std::function<void()> check;
    } cases[] = {
        { "types another search",
            [this] { typeSearch(u"rare"_s); },
            [&] {
                EXPECT_EQ(listed(), expectedRows(u"rare"_s));
                EXPECT_EQ(state.SearchKeyword, u"rare"_s);
                EXPECT_EQ(state.ResultList, u"400|800|1200|1600|2000|"_s);
                EXPECT_EQ(w->windowTitle(), caption(u"rare"_s));
                EXPECT_EQ(w->cmbSearch->itemText(w->cmbSearch->count() - 1), u"rare"_s);
            } },
        { "picks the name order",
            [this] { ASSERT_TRUE(test::chooseComboEntry(w->cmbSort, 5)); },
            [&] {
                const QList<search::ResultRow> byName = ordered(common, search::ResultOrder::Name);
                EXPECT_EQ(listed(), byName);
                EXPECT_EQ(state.ResultList, search::ResultListText(byName));
            } },
        { "closes the database",
            [this] { ASSERT_TRUE(test::chooseMenuAction(w->itmClose)); },
            [&] {
                EXPECT_EQ(w->ListView1->topLevelItemCount(), 0);
                EXPECT_TRUE(state.LoadedDatabasePath.isEmpty());
                EXPECT_EQ(w->windowTitle(), u"Qiv V3"_s);
                // The next case needs a loaded database again.
                reload();
            } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the relevance order, since the name case leaves entry 5 chosen.
        w->cmbSort->setCurrentIndex(0);
        bool acted = false;
        // acted shows the action ran while the fill was under way.
        duringTheFill(w, [&] {
            acted = true;
            c.act();
        });
        typeSearch(u"common"_s);
        // Waited for, because an action may start another search that runs on.
        EXPECT_TRUE(test::waitUntil([&] { return !state.SearchRunning; }));
        EXPECT_TRUE(acted);
        c.check();
        EXPECT_FALSE(state.SearchRunning || state.SearchEntered);
    }
    // Searches go on as usual.
    w->cmbSort->setCurrentIndex(0);
    typeSearch(u"common"_s);
    EXPECT_EQ(listed(), common);
}

TEST_F(LongResultList, TheWindowGoneWhileTheListFills)
{
    AppState &state = appState();
    // The condition is tied to this object rather than to w, so it outlives the window it deletes.
    QObject context;
    QPointer<frmMain> window(w);
    duringTheFill(&context, [this] { delete w; });
    // Started by its handler: a window deleted inside its own search box's
    // key press would pull the box from under the key's handling.
    search(u"common"_s);
    // The QPointer turns null once the window is gone.
    EXPECT_TRUE(window.isNull());
    EXPECT_FALSE(state.SearchRunning || state.SearchEntered);

    // A new window must search as usual, with no running flag left from the deleted one.
    w = start();
    ASSERT_NE(w, nullptr);
    reload();
    typeSearch(u"common"_s);
    EXPECT_EQ(listed(), expectedRows(u"common"_s));
}

} // namespace
