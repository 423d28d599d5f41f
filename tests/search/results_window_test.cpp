// The results list after a search: its orders, the preview of a row, the suggestion line and the keyword panel.
#include "search_window_fixture.h"
#include "controls/twips_geometry.h"
#include "shell/main_images.h"
#include "summaries/frm_chain.h"
#include "summaries/frm_keyword.h"
#include "support/failing_step.h"
#include "support/user_input.h"

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

double day(int y, int m, int d)
{
    return vb::ToOleDate(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

// One document per kind, all holding "energy", with different sources,
// categories, dates and sizes.
class ResultsList : public test::SearchWindowTest {
protected:
    void SetUp() override
    {
        SearchWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        appState().UseMorphology = false;
        test::TestDatabase contents;
        contents.categories = { u"physics"_s, u"Biology"_s };
        contents.sources = { u"Times"_s, u"herald"_s };
        contents.documents = {
            { .path = document(u"zeta.txt"_s, QByteArray(40, 'z')),
                .keywords = { { u"energy"_s, 9 } },
                .categoryId = 1,
                .sourceId = 1,
                .date = day(2003, 12, 31),
                .topics = u"<Energy>|Oil|Gas|<Oil>|Coal|"_s },
            { .path = document(u"alpha.htm"_s, QByteArray(900, 'a')),
                .keywords = { { u"energy"_s, 8 }, { u"power"_s, 1 }, { u"grid"_s, 1 } },
                .categoryId = 2,
                .sourceId = 2,
                .date = day(2004, 1, 2) },
            { .path = document(u"photo_sunset.jpg"_s, QByteArray(300, 'p')),
                .keywords = { { u"energy"_s, 7 } },
                .date = day(1999, 5, 5) },
            { .path = u"http://example.org/oil.htm"_s, .keywords = { { u"energy"_s, 6 } }, .categoryId = 2 },
            { .path = document(u"song.MP3"_s, QByteArray(10, 's')), .keywords = { { u"energy"_s, 5 } }, .sourceId = 1 },
        };
        db = load(contents);
        search(u"energy"_s);
        ASSERT_EQ(w->ListView1->topLevelItemCount(), 5);
        keepRows();
    }

    // What each row shows now, with its number from ResultList.
    void keepRows()
    {
        const QStringList listed = appState().ResultList.split(u'|');
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = w->ListView1->topLevelItem(i);
            original.insert(item->text(0), { item->text(1), item->text(2), item->text(3) });
            icons.insert(item->text(0), item->icon(0).cacheKey());
            numbers.insert(item->text(0), listed.value(i));
        }
    }

    // Every row still shows its own source, category, date and icon, and
    // ResultList holds the rows' own numbers in display order.
    void expectRowsIntact()
    {
        QString resultList;
        for (int i = 0; i < w->ListView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = w->ListView1->topLevelItem(i);
            const QString path = item->text(0);
            EXPECT_EQ((QStringList { item->text(1), item->text(2), item->text(3) }), original.value(path))
                << path.toStdString();
            EXPECT_EQ(item->icon(0).cacheKey(), icons.value(path)) << path.toStdString();
            resultList += numbers.value(path) + u'|';
        }
        EXPECT_EQ(appState().ResultList, resultList);
    }

    void sortBy(int item)
    {
        w->cmbSort->setCurrentIndex(item - 1);
        w->cmbSort_Click();
    }

    QString db;
    QHash<QString, QStringList> original;
    QHash<QString, qint64> icons;
    QHash<QString, QString> numbers;
};

TEST_F(ResultsList, EveryOrderKeepsTheRowsWhole)
{
    const QString web = u"http://example.org/oil.htm"_s;
    const struct {
        int item;
        QStringList order;
    } cases[] = {
        // Category: "None" for the rows without one, letter case not counted.
        { 2, { u"alpha.htm"_s, web, u"photo_sunset.jpg"_s, u"song.MP3"_s, u"zeta.txt"_s } },
        { 3, { u"alpha.htm"_s, u"photo_sunset.jpg"_s, web, u"zeta.txt"_s, u"song.MP3"_s } }, // Source
        { 4, { u"alpha.htm"_s, u"photo_sunset.jpg"_s, u"zeta.txt"_s, u"song.MP3"_s, web } }, // Size
        { 5, { web, u"song.MP3"_s, u"photo_sunset.jpg"_s, u"zeta.txt"_s, u"alpha.htm"_s } }, // Date, by value
        { 6, { u"alpha.htm"_s, u"photo_sunset.jpg"_s, u"song.MP3"_s, u"zeta.txt"_s, web } }, // Name
        { 1, { u"zeta.txt"_s, u"alpha.htm"_s, u"photo_sunset.jpg"_s, web, u"song.MP3"_s } }, // Relevance again
    };
    for (const auto &c : cases) {
        sortBy(c.item);
        EXPECT_EQ(names(), c.order) << c.item;
        expectRowsIntact();
        EXPECT_TRUE(w->cmbSort->isEnabled() && w->cmbSearch->isEnabled() && w->cmdSearch->isEnabled());
    }
    // The sort box's order is applied to every later search.
    sortBy(6);
    search(u"energy"_s);
    EXPECT_EQ(names().first(), u"alpha.htm"_s);
    expectRowsIntact();
}

TEST_F(ResultsList, ASortKeepsTheSelectionAndSortsRowsListedElsewhere)
{
    selectRow(1);
    sortBy(6);
    ASSERT_NE(search::SelectedResult(w->ListView1), nullptr);
    EXPECT_EQ(name(search::SelectedResult(w->ListView1)->text(0)), u"alpha.htm"_s);
    EXPECT_EQ(appState().LastClickedItem, 1);

    // The rows of every document, listed without the search: their numbers
    // come from ResultList.
    w->itmViewAll_Click();
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 5);
    keepRows();
    sortBy(5);
    EXPECT_EQ(names().first(), u"http://example.org/oil.htm"_s);
    EXPECT_EQ(appState().ResultList, u"4|5|3|1|2|"_s);
    expectRowsIntact();
    sortBy(6);
    expectRowsIntact();
}

TEST_F(ResultsList, ADocumentListedTwiceKeepsBothNumbers)
{
    test::TestDatabase contents;
    contents.categories = { u"physics"_s, u"Biology"_s };
    const QString twice = document(u"twice.txt"_s, "x");
    contents.documents = { { .path = twice, .keywords = { { u"atom"_s, 2 } }, .categoryId = 1 },
        { .path = document(u"other.txt"_s, "y"), .keywords = { { u"atom"_s, 3 } } },
        { .path = twice, .keywords = { { u"atom"_s, 1 } }, .categoryId = 2 } };
    load(contents, u"Twice"_s);
    search(u"atom"_s);
    ASSERT_EQ(appState().ResultList, u"2|1|3|"_s);
    sortBy(2);
    EXPECT_EQ(column(2), (QStringList { u"Biology"_s, appState().InterfaceText[313], u"physics"_s }));
    EXPECT_EQ(appState().ResultList, u"3|2|1|"_s);
}

TEST_F(ResultsList, ColumnHeadersPickTheOrder)
{
    const QString web = u"http://example.org/oil.htm"_s;
    const struct {
        int section; // from 0: path, source, category, date
        QString sortText;
        QStringList order;
    } cases[] = {
        { 2, u"Category"_s, { u"alpha.htm"_s, web, u"photo_sunset.jpg"_s, u"song.MP3"_s, u"zeta.txt"_s } },
        { 3, u"Date"_s, { web, u"song.MP3"_s, u"photo_sunset.jpg"_s, u"zeta.txt"_s, u"alpha.htm"_s } },
        { 1, u"Source"_s, { u"alpha.htm"_s, u"photo_sunset.jpg"_s, web, u"zeta.txt"_s, u"song.MP3"_s } },
        { 0, u"Name"_s, { u"alpha.htm"_s, u"photo_sunset.jpg"_s, u"song.MP3"_s, u"zeta.txt"_s, web } },
    };
    for (const auto &c : cases) {
        ASSERT_TRUE(test::clickHeaderSection(w->ListView1->header(), c.section)) << c.section;
        EXPECT_EQ(w->cmbSort->currentText(), c.sortText) << c.section;
        EXPECT_EQ(names(), c.order) << c.section;
        expectRowsIntact();
    }

    // With a single row a header click leaves the sort box as it is.
    search(u"grid"_s);
    ASSERT_EQ(w->ListView1->topLevelItemCount(), 1);
    ASSERT_TRUE(test::clickHeaderSection(w->ListView1->header(), 2));
    EXPECT_EQ(w->cmbSort->currentText(), u"Name"_s);
}

// The chain view takes the rows as they are listed, and its Date header
// puts them in the order the results list's Date header gives: by the date
// value, never by the date's text ("1/2/2004" before "12/31/2003").
TEST_F(ResultsList, TheChainViewSortsItsDatesByValueAsTheListDoes)
{
    ASSERT_TRUE(test::clickWidget(w->cmdChain));
    frmChain *chain = windows::find<frmChain>();
    ASSERT_NE(chain, nullptr);
    ASSERT_TRUE(test::clickHeaderSection(chain->lstSol->header(), 3));
    QStringList shown;
    for (int i = 0; i < chain->lstSol->topLevelItemCount(); ++i) {
        const QString path = chain->lstSol->topLevelItem(i)->text(0);
        shown.append(path.startsWith(docs) ? name(path) : path);
    }
    const QString web = u"http://example.org/oil.htm"_s;
    EXPECT_EQ(shown, (QStringList { web, u"song.MP3"_s, u"photo_sunset.jpg"_s, u"zeta.txt"_s, u"alpha.htm"_s }));
    ASSERT_TRUE(test::clickHeaderSection(w->ListView1->header(), 3));
    EXPECT_EQ(shown, names());
}

TEST_F(ResultsList, PreviewOfARow)
{
    AppState &state = appState();
    state.BlackListWords = u" THE GRID"_s;
    // A text document: the actions on, its stored keyword, its topic tree.
    clickRow(0);
    for (StyleButton *b : { w->cmdSumm, w->cmdCitation, w->cmdOpen })
        EXPECT_TRUE(b->isEnabled());
    EXPECT_EQ(w->cmdSeeAlso[0]->caption(), u"Energy"_s);
    EXPECT_TRUE(w->cmdSeeAlso[0]->isEnabled());
    EXPECT_FALSE(w->cmdSeeAlso[1]->isEnabled());
    EXPECT_TRUE(w->cmdSeeAlso[1]->caption().isEmpty());
    ASSERT_EQ(w->TVArticle->topLevelItemCount(), 2);
    EXPECT_EQ(w->TVArticle->topLevelItem(0)->text(0), u"Energy"_s);
    EXPECT_EQ(w->TVArticle->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(w->TVArticle->topLevelItem(1)->text(0), u"Oil"_s);
    EXPECT_EQ(w->TVArticle->topLevelItem(1)->child(0)->text(0), u"Coal"_s);
    EXPECT_TRUE(w->TVArticle->topLevelItem(0)->isExpanded());
    EXPECT_TRUE(w->itmSummArticle->isEnabled());
    EXPECT_FALSE(state.ItemClickBusy || state.SeeAlsoReady || state.ItemClickFlag);

    // The page: a blocked keyword is screened out; no topics.
    clickRow(1);
    QStringList captions;
    for (StyleButton *b : w->cmdSeeAlso)
        if (b->isEnabled())
            captions.append(b->caption());
    EXPECT_EQ(captions, (QStringList { u"Energy"_s, u"Power"_s }));
    EXPECT_EQ(w->TVArticle->topLevelItemCount(), 0);
    EXPECT_FALSE(w->itmSummArticle->isEnabled());

    // A picture: no summary, citation or open; the words of its path.
    clickRow(2);
    for (StyleButton *b : { w->cmdSumm, w->cmdCitation, w->cmdOpen })
        EXPECT_FALSE(b->isEnabled());
    captions.clear();
    for (StyleButton *b : w->cmdSeeAlso)
        if (b->isEnabled())
            captions.append(b->caption());
    ASSERT_GE(captions.size(), 3);
    EXPECT_EQ(captions.mid(captions.size() - 3), (QStringList { u"Docs"_s, u"Photo"_s, u"Sunset"_s }));
    const int sunset = int(captions.size()) - 1;

    // The same row again changes nothing; a click on a related word searches it.
    w->cmdSeeAlso[0]->setCaption(u"Changed"_s);
    clickRow(2);
    EXPECT_EQ(w->cmdSeeAlso[0]->caption(), u"Changed"_s);
    w->cmdSeeAlso_Click(sunset);
    EXPECT_EQ(w->cmbSearch->currentText(), u"Sunset"_s);
    EXPECT_EQ(state.SearchKeyword, u"Sunset"_s);
    // An empty caption starts nothing.
    const int history = w->cmbSearch->count();
    w->cmdSeeAlso_Click(17);
    EXPECT_EQ(w->cmbSearch->count(), history);
}

TEST_F(ResultsList, KeysAndTheRightButtonChooseTheRow)
{
    clickRow(0);
    ASSERT_EQ(w->TVArticle->topLevelItemCount(), 2);
    w->activateWindow();
    w->ListView1->setFocus();
    // Each key moves to another row, whose preview shows as a click's would.
    const struct {
        Qt::Key key;
        int row;
        int topics;
    } keys[] = { { Qt::Key_Down, 1, 0 }, { Qt::Key_Home, 0, 2 }, { Qt::Key_End, 4, 0 }, { Qt::Key_PageUp, 0, 2 },
        { Qt::Key_PageDown, 4, 0 }, { Qt::Key_Up, 3, 0 } };
    for (const auto &k : keys) {
        w->TVArticle->clear();
        new QTreeWidgetItem(w->TVArticle, { u"stale"_s });
        test::pressKey(w->ListView1, k.key);
        EXPECT_EQ(search::SelectedResultIndex(w->ListView1), k.row) << k.key;
        EXPECT_EQ(appState().LastClickedItem, k.row + 1) << k.key;
        EXPECT_EQ(w->TVArticle->topLevelItemCount(), k.topics) << k.key;
    }
    test::pressKey(w->ListView1, Qt::Key_Up);
    EXPECT_FALSE(w->cmdOpen->isEnabled()); // the picture

    // The pop-up menu is set up for the row under the pointer.
    selectRow(0);
    const QRect picture = w->ListView1->visualItemRect(w->ListView1->topLevelItem(2));
    QTest::mousePress(w->ListView1->viewport(), Qt::RightButton, {}, picture.center());
    EXPECT_EQ(search::SelectedResultIndex(w->ListView1), 2);
    EXPECT_TRUE(w->mnuitemPop->isVisible());
    EXPECT_FALSE(w->itmpopOpen->isEnabled());
    EXPECT_TRUE(w->itmpopExternalInfo->isEnabled());
    w->mnuitemPop->hide();
}

TEST_F(ResultsList, ArticlePaneSwitch)
{
    const int wide = twipsWidth(w->ListView1);
    w->itmCatInDoc->trigger(); // off
    EXPECT_FALSE(w->itmCatInDoc->isChecked());
    EXPECT_TRUE(w->TVArticle->isHidden());
    EXPECT_GT(twipsWidth(w->ListView1), wide);
    clickRow(0);
    EXPECT_EQ(w->TVArticle->topLevelItemCount(), 0); // the tree is not filled while hidden
    w->itmCatInDoc->trigger(); // on
    EXPECT_TRUE(w->itmCatInDoc->isChecked());
    EXPECT_FALSE(w->TVArticle->isHidden());
    EXPECT_EQ(twipsWidth(w->ListView1), wide);
    EXPECT_EQ(twipsRect(w->SkinButton2), twipsRect(w->ListView1).adjusted(-50, -50, 50, 50));
}

// The keyword panel's words that cannot be read are said, and the next
// showing of the panel reads them from where the failed read stopped.
TEST_F(ResultsList, KeywordsThatCannotBeReadAreSaidAndReadAgainLater)
{
    const int shown = test::messagesShown();
    test::answerNextMessage(u"OK"_s);
    {
        const test::FailingStep failing("pread", 1);
        ASSERT_TRUE(test::chooseComboEntry(w->cmbShow, 0));
    }
    EXPECT_EQ(test::messagesShown(), shown + 1);
    EXPECT_EQ(test::lastMessage().Heading, u"Database Error"_s);
    EXPECT_EQ(w->lstKey->count(), 0);
    EXPECT_EQ(appState().KeywordListRecord, 0);
    ASSERT_TRUE(test::chooseComboEntry(w->cmbShow, 0));
    EXPECT_EQ(w->lstKey->count(), 3);
}

TEST_F(ResultsList, SuggestionsAndTheResultsLine)
{
    // The keyword panel's words, read in full when the view shows them.
    w->cmbShow->setCurrentIndex(0);
    w->cmbShow_Click();
    EXPECT_FALSE(w->lstKey->isHidden());
    EXPECT_TRUE(w->TreeView2->isHidden());
    EXPECT_EQ(w->Label4->text(), appState().InterfaceText[198]);
    ASSERT_EQ(w->lstKey->count(), 3);
    EXPECT_EQ(appState().KeywordListRecord, 3);
    w->GetKeywords(); // nothing more to read
    EXPECT_EQ(w->lstKey->count(), 3);

    search(u"energi"_s);
    QStringList suggested;
    for (int i = 1; i <= 5; ++i)
        if (w->itmSug[i]->isVisible())
            suggested.append(w->itmSug[i]->text());
    EXPECT_EQ(suggested.value(0), u"energy"_s);
    EXPECT_TRUE(w->lblDoc->toPlainText().contains(u"Suggested keywords: Energy"_s))
        << w->lblDoc->toPlainText().toStdString();
    // A suggestion searches its word.
    w->itmSug[1]->trigger();
    EXPECT_EQ(appState().SearchKeyword, u"energy"_s);
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 5);
    EXPECT_EQ(w->lblDoc->toPlainText(), u"5 documents found. Suggested keywords: Energy."_s);

    // A keyword of the panel searches it.
    w->lstKey->setCurrentRow(w->lstKey->count() - 1);
    w->lstKey_Click();
    EXPECT_EQ(appState().SearchKeyword, u"grid"_s);
    EXPECT_EQ(names(), QStringList { u"alpha.htm"_s });

    // "Categorized" shows the tree and stops a fill.
    w->cmbShow->setCurrentIndex(2);
    w->cmbShow_Click();
    EXPECT_TRUE(appState().KeywordFillStop);
    EXPECT_FALSE(w->TreeView2->isHidden());
    EXPECT_TRUE(w->lstKey->isHidden());
}

TEST_F(ResultsList, CategoryTreeStartsSearches)
{
    auto *science = new QTreeWidgetItem(w->TreeView2, { u"Science"_s });
    auto *physics = new QTreeWidgetItem(science, { u"Physics"_s });
    auto *optics = new QTreeWidgetItem(physics, { u"Optics"_s });
    w->TreeView2->setCurrentItem(optics);
    w->itmSearchCat_Click();
    EXPECT_EQ(w->cmbSearch->currentText(), u"Science Physics Optics"_s);
    w->TreeView2->setCurrentItem(science);
    w->itmSearchCat->trigger();
    EXPECT_EQ(w->cmbSearch->currentText(), u"Science"_s);

    auto *node = new QTreeWidgetItem(w->lstPrivate, { u"Private"_s });
    w->lstPrivate->setCurrentItem(node);
    w->lstPrivate_NodeClick();
    EXPECT_EQ(w->cmbSearch->currentText(), u"Private"_s);
    w->TreeView2->clear();
    w->cmbSearch->setEditText(u"kept"_s);
    w->lstPrivate_NodeClick();
    EXPECT_EQ(w->cmbSearch->currentText(), u"kept"_s);
}

TEST_F(ResultsList, ConnectionButtonsAndTheTreesPopUps)
{
    // A connection result with a caption searches it; without one, the box.
    w->cmdCommonWord[0]->setCaption(u"grid"_s);
    w->cmdCommonWord_Click(0);
    EXPECT_EQ(names(), QStringList { u"alpha.htm"_s });
    w->cmbSearch->setEditText(u"energy"_s);
    w->cmdCommonWord_Click(1);
    EXPECT_EQ(appState().SearchKeyword, u"energy"_s);
    EXPECT_EQ(w->ListView1->topLevelItemCount(), 5);

    // A related-word button hands the focus back to the box.
    clickRow(0);
    ASSERT_TRUE(w->cmdSeeAlso[0]->isEnabled());
    w->activateWindow();
    w->ListView1->setFocus();
    ASSERT_FALSE(w->cmbSearch->hasFocus());
    w->cmdSeeAlso[0]->setFocus();
    EXPECT_TRUE(w->cmbSearch->hasFocus());

    // The category tree's and the article tree's pop-up menus.
    w->TreeView2_DblClick();
    EXPECT_TRUE(w->mnucat->isVisible());
    w->mnucat->hide();
    w->TVArticle_DblClick();
    EXPECT_TRUE(w->mnuArticle->isVisible());
    EXPECT_TRUE(w->itmSummArticle->isEnabled());
    w->mnuArticle->hide();
    w->ListView1->clearSelection();
    w->TVArticle_DblClick();
    EXPECT_FALSE(w->itmSummArticle->isEnabled());
    w->mnuArticle->hide();
}

} // namespace

namespace {

TEST_F(ResultsList, Screenshots)
{
    w->cmbShow->setCurrentIndex(0);
    w->cmbShow_Click();
    search(u"energy"_s);
    clickRow(0);
    saveArtifact(w, u"search_results.png"_s);
    w->cmbSort->setCurrentIndex(4);
    w->cmbSort_Click();
    clickRow(1);
    saveArtifact(w, u"search_results_by_date.png"_s);
}

} // namespace

namespace {

// Three documents whose rows stand in other places in a search for "gas",
// one for "oil" and View All Documents, each with topics of its own.
class RefilledList : public test::SearchWindowTest {
protected:
    void SetUp() override
    {
        SearchWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        appState().UseMorphology = false;
        test::TestDatabase contents;
        contents.documents = {
            { .path = document(u"a.txt"_s, "a"),
                .keywords = { { u"gas"_s, 1 }, { u"oil"_s, 2 } },
                .topics = u"<Gas>|Pipes|"_s },
            { .path = document(u"b.txt"_s, "b"),
                .keywords = { { u"gas"_s, 3 }, { u"oil"_s, 1 } },
                .topics = u"<Coal>|Mines|"_s },
            { .path = document(u"c.txt"_s, "c"), .keywords = { { u"gas"_s, 2 } }, .topics = u"<Oil>|Wells|"_s },
        };
        load(contents);
        // As opening the database leaves it.
        w->itmViewAll->setEnabled(true);
    }

    // Types the word into the search box and presses Enter.
    void typeSearch(const QString &word)
    {
        w->cmbSearch->lineEdit()->clear();
        test::typeText(w->cmbSearch, word);
        test::pressKey(w->cmbSearch, Qt::Key_Return);
    }

    // A click on the row's rectangle, and the wait until it is handled
    // (LastClickedItem is set as it starts) and nothing runs any more.
    void clickListed(
        int row, const std::function<bool()> &handled = [] { return appState().LastClickedItem != 0; })
    {
        ASSERT_TRUE(test::clickItem(w->ListView1, w->ListView1->model()->index(row, 0)));
        ASSERT_TRUE(test::waitUntil([&handled] {
            const AppState &state = appState();
            return handled() && !state.ItemClickBusy && !state.SearchRunning;
        }));
    }

    QStringList rootTopics() const
    {
        QStringList roots;
        for (int i = 0; i < w->TVArticle->topLevelItemCount(); ++i)
            roots.append(w->TVArticle->topLevelItem(i)->text(0));
        return roots;
    }
};

} // namespace

// Categories In Document shows the topics of the row clicked in the list as
// it is: once the list is filled again, those of a row clicked before go,
// and a click at the place of that row shows the topics of the row there now.
TEST_F(RefilledList, CategoriesInDocumentFollowTheRowsOfTheListAsItIsNow)
{
    const struct {
        const char *refill;
        bool whileTheClickReads;
        std::function<void(frmMain *)> fill;
        QStringList names;
    } cases[] = {
        { "a search typed while the click reads the row", true, [this](frmMain *) { typeSearch(u"oil"_s); },
            { u"a.txt"_s, u"b.txt"_s } },
        { "View All Documents", false, [](frmMain *main) { ASSERT_TRUE(test::chooseMenuAction(main->itmViewAll)); },
            { u"a.txt"_s, u"b.txt"_s, u"c.txt"_s } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.refill);
        typeSearch(u"gas"_s);
        ASSERT_TRUE(test::waitUntil([this] { return !appState().SearchRunning && names().size() == 3; }));
        ASSERT_EQ(names(), (QStringList { u"b.txt"_s, u"c.txt"_s, u"a.txt"_s }));
        if (c.whileTheClickReads) {
            bool filled = false;
            test::whenReady(
                w, [] { return appState().ItemClickBusy; },
                [&] {
                    c.fill(w);
                    filled = true;
                },
                0);
            clickListed(1, [&filled] { return filled; });
        } else {
            clickListed(1);
            ASSERT_EQ(rootTopics(), QStringList { u"Oil"_s });
            c.fill(w);
        }
        ASSERT_TRUE(test::waitUntil([&] { return !appState().SearchRunning && names() == c.names; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(rootTopics(), QStringList()) << "no row was clicked in the list filled again";

        clickListed(1);
        EXPECT_EQ(rootTopics(), QStringList { u"Coal"_s });
    }
}
