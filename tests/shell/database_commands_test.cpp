// The main window's database commands: open through the chooser or after a build, close, new, the report, all
// documents.
#include "controls/block_progress_bar.h"
#include "controls/skin_button.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/creation_wizard.h"
#include "shell/frm_msgbox.h"
#include "shell/main_window.h"
#include "shell/tree_node_keys.h"
#include "shell/window_registry.h"
#include "summaries/frm_translate.h"
#include "support/message_answers.h"
#include "support/user_input.h"
#include "database_roots_fixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QComboBox>
#include <QListWidget>
#include <QMenu>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace qiv;
using namespace Qt::StringLiterals;

namespace {

// The commands an open enables. The keyword panel's "Submit Keyword" has no
// command and stays disabled.
const QStringList kOpenEnables { u"cmdOpen"_s, u"cmdResultsDatabase"_s, u"cmdSearch"_s, u"cmdDeep"_s, u"cmdChain"_s,
    u"cmdSubmit"_s, u"cmdSumm"_s, u"cmdViewConnection"_s, u"cmdCitation"_s, u"cmdInfo"_s, u"cmdWork"_s, u"itmMassive"_s,
    u"itmDocCon"_s, u"itmResearch"_s, u"itmQuery"_s, u"itmSubmit"_s, u"itmGetList"_s, u"itmSubmitKeyword"_s,
    u"itmChain"_s, u"itmClose"_s, u"itmDataInfo"_s, u"itmHierarchical"_s, u"itmTree"_s, u"itmViewAll"_s,
    u"itmTopicTree"_s, u"itmData"_s, u"cmbShow"_s, u"TreeView2"_s, u"lstKey"_s, u"lstNames"_s, u"cmbSearch"_s,
    u"cmbSort"_s };
// What a close leaves as the open made it.
const QStringList kCloseKeeps { u"itmData"_s, u"cmbShow"_s, u"TreeView2"_s, u"lstKey"_s, u"lstNames"_s, u"cmbSearch"_s,
    u"cmbSort"_s };

// For an action, visibility is switched on only for the moment of the read and then set back, so
// the check leaves the window's menus as it found them; any other name is looked up as a widget.
bool isEnabled(const frmMain *w, const QString &name)
{
    if (QAction *a = w->findChild<QAction *>(name)) {
        // A hidden item always reads as disabled; shown, it tells what it was set to.
        const bool visible = a->isVisible();
        a->setVisible(true);
        const bool enabled = a->isEnabled();
        a->setVisible(visible);
        return enabled;
    }
    const QWidget *control = w->findChild<QWidget *>(name);
    // A name that matches neither an action nor a widget fails the test here and then counts as
    // disabled, so a misspelt entry in the name lists cannot pass unnoticed.
    EXPECT_NE(control, nullptr) << name.toStdString();
    return control && control->isEnabled();
}

// Returns, in list order, the names whose state equals enabled; the tests compare the result with
// an empty list, so a failure prints exactly the commands in the wrong state.
QStringList commandsWhere(const frmMain *w, const QStringList &names, bool enabled)
{
    QStringList found;
    for (const QString &name : names)
        if (isEnabled(w, name) == enabled)
            found.append(name);
    return found;
}

// The close must turn off everything the open turned on except what the close keeps, and also
// itmcCategory and itmDocuments, which the open does not enable but a test enables by hand before
// closing.
QStringList closeDisables()
{
    QStringList names;
    for (const QString &n : kOpenEnables)
        if (!kCloseKeeps.contains(n))
            names.append(n);
    return names + QStringList { u"itmcCategory"_s, u"itmDocuments"_s };
}

// The tree as "key=text" lines, children indented under their parent.
QStringList treeShown(const QTreeWidget *tree)
{
    QStringList lines;
    // A std::function is used because the lambda calls itself; each level adds two spaces, so a
    // child of a top-level item comes out as, for example, "  pricesBoy1=prices".
    std::function<void(const QTreeWidgetItem *, int)> walk = [&](const QTreeWidgetItem *item, int depth) {
        lines.append(QString(depth * 2, u' ') + treekeys::key(item) + u'=' + item->text(0));
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    // Only top-level items start at depth zero; their children are reached through the walk.
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}

// What a database leaves on the window: rows, keywords, trees, words, related words.
void leaveTraces(frmMain *w)
{
    // Each trace is something a fresh open must clear and a cancelled chooser must keep; one entry
    // per list or tree, so a kept trace reads as a count of one.
    w->lstKey->addItem(u"old"_s);
    w->lstNames->addItem(u"old"_s);
    w->ListView1->addTopLevelItem(new QTreeWidgetItem(QStringList { u"/old.txt"_s }));
    w->TVArticle->addTopLevelItem(new QTreeWidgetItem(QStringList { u"old"_s }));
    w->lstPrivate->addTopLevelItem(new QTreeWidgetItem(QStringList { u"old"_s }));
    w->TreeView2->addTopLevelItem(new QTreeWidgetItem(QStringList { u"old"_s }));
    w->cmbSearch->setEditText(u"old search"_s);
    w->txtFirstWord->setEditText(u"first"_s);
    w->txtSecondWord->setEditText(u"second"_s);
    // Only the fourth "see also" button is marked, with a caption and enabled, so a test can tell
    // whether the buttons were reset.
    w->cmdSeeAlso[3]->setCaption(u"see"_s);
    w->cmdSeeAlso[3]->setEnabled(true);
    // Seven is an arbitrary non-zero record, so a reset shows as zero and a kept state as seven.
    appState().KeywordListRecord = 7;
}

using DatabaseCommands = test::DatabaseRootsFixture;

// The zero timer cannot run before itmOpen_Click is called; it runs once events are processed
// during the click, when the chooser can be found, and does nothing if no chooser is there.
void openThroughChooser(frmMain *w, const std::function<void(frmOpen *)> &choose)
{
    QTimer::singleShot(0, w, [choose] {
        if (frmOpen *chooser = windows::find<frmOpen>())
            choose(chooser);
    });
    w->itmOpen_Click();
}

// With NewDatabaseReady set, itmOpen_Click loads CreatePath directly and no chooser is shown,
// which the build test checks along with the flag being cleared.
void openAfterBuild(frmMain *w, const QString &dta)
{
    appState().CreatePath = dta;
    appState().NewDatabaseReady = true;
    w->itmOpen_Click();
}

TEST_F(DatabaseCommands, OpenThroughTheChooserResetsTheWindowAndLoadsTheDatabase)
{
    leaveTraces(main);
    const int before = test::messagesShown();
    openThroughChooser(main, [this](frmOpen *chooser) {
        chooser->ListView1->selectRow(rowOf(chooser, u"Alpha"_s, 1));
        chooser->cmdOK_Click();
    });
    const AppState &state = appState();
    EXPECT_EQ(state.LoadedDatabasePath, alpha);
    EXPECT_EQ(main->windowTitle(), u"Qiv V3 - [Alpha.dta]"_s);
    // An unchanged message count means a normal open says nothing to the user.
    EXPECT_EQ(test::messagesShown(), before);
    EXPECT_EQ(state.KeywordListRecord, 0);
    for (const QListWidget *list : { main->lstKey, main->lstNames })
        EXPECT_EQ(list->count(), 0);
    for (const QTreeWidget *tree : { main->ListView1, main->TVArticle, main->lstPrivate })
        EXPECT_EQ(tree->topLevelItemCount(), 0);
    for (const QComboBox *box : { main->cmbSearch, main->txtFirstWord, main->txtSecondWord })
        EXPECT_EQ(box->currentText(), QString());
    for (const StyleButton *b : main->cmdSeeAlso) {
        EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(b->caption(), QString());
    }
    // Every command in kOpenEnables must be enabled after the open; the list of ones still
    // disabled must be empty.
    EXPECT_EQ(commandsWhere(main, kOpenEnables, false), QStringList());
    // cmdAddKeyword stays visible but disabled, because the keyword panel's submit has no command
    // behind it.
    EXPECT_FALSE(main->cmdAddKeyword->isEnabled()) << "a button without a command is not offered";
    EXPECT_TRUE(main->cmdAddKeyword->isVisible());

    EXPECT_EQ(treeShown(main->TreeView2),
        (QStringList { u"Market=Market"_s, u"  pricesBoy1=prices"_s, u"  <Stocks> 1=Stocks"_s,
            u"    sharesBoy Boy 1 1 2=shares"_s, u"Sport=Sport"_s, u"  goalBoy3=goal"_s }));
    // The top-level category rows carry an icon, not just text.
    EXPECT_FALSE(main->TreeView2->topLevelItem(0)->icon(0).isNull());
    EXPECT_EQ(windows::find<frmOpen>(), nullptr);
}

TEST_F(DatabaseCommands, TheDatabaseMenuOpensAndClosesWithThePointer)
{
    bool clicked = false;
    // The callback runs once the chooser is visible, and picks Alpha with real pointer clicks on
    // the list the chooser is currently showing.
    test::whenReady(
        main, [] { return windows::find<frmOpen>() && windows::find<frmOpen>()->isVisible(); },
        [&] {
            frmOpen *chooser = windows::find<frmOpen>();
            auto *shown = qobject_cast<QAbstractItemView *>(chooser->ListView1->currentWidget());
            clicked = test::clickItem(shown, chooser->ListView1->model()->index(rowOf(chooser, u"Alpha"_s, 1), 0))
                && test::clickWidget(chooser->cmdOK);
            // If the clicks did not close the chooser, it is cancelled here so the menu action
            // returns and the test fails on clicked rather than hanging.
            if (windows::find<frmOpen>() == chooser && chooser->isVisible())
                chooser->cmdCancel_Click();
        });
    ASSERT_TRUE(test::chooseMenuAction(main->itmOpen));
    EXPECT_TRUE(clicked);
    // The load may finish after the menu action returns, so the path is waited for rather than
    // read at once.
    ASSERT_TRUE(test::waitUntil([] { return !appState().LoadedDatabasePath.isEmpty(); }));
    EXPECT_EQ(appState().LoadedDatabasePath, alpha);
    EXPECT_EQ(main->windowTitle(), u"Qiv V3 - [Alpha.dta]"_s);
    EXPECT_FALSE(main->itmData->isVisible());

    // Close goes through the menu with the pointer too; once the path is empty, the close command
    // must have turned itself off.
    ASSERT_TRUE(test::chooseMenuAction(main->itmClose));
    EXPECT_TRUE(test::waitUntil([] { return appState().LoadedDatabasePath.isEmpty(); }));
    EXPECT_FALSE(main->itmClose->isEnabled());
}

TEST_F(DatabaseCommands, AMenuShortcutWorksFromTheSearchBox)
{
    // Focus sits in the search box so the test shows the box's editor does not swallow the Ctrl+T
    // menu shortcut that opens frmTranslate.
    main->cmbSearch->setFocus();
    test::pressShortcut(main, QKeySequence(u"Ctrl+T"_s));
    EXPECT_TRUE(test::waitUntil([] {
        const frmTranslate *shown = windows::find<frmTranslate>();
        return shown && shown->isVisible();
    }));
}

TEST_F(DatabaseCommands, ACancelledChooserChangesNothing)
{
    // Gamma is loaded first so there is a database, title and set of traces for the cancelled
    // chooser to leave alone.
    openAfterBuild(main, gamma);
    leaveTraces(main);
    const QString title = main->windowTitle();
    // Both ways out are tried: the Cancel button and closing the chooser's window; each must set
    // OpenDialogCancelled and keep every trace, for example one keyword row and record seven.
    for (const auto &cancel : { std::function<void(frmOpen *)>([](frmOpen *c) { c->cmdCancel_Click(); }),
             std::function<void(frmOpen *)>([](frmOpen *c) { c->close(); }) }) {
        openThroughChooser(main, cancel);
        EXPECT_TRUE(appState().OpenDialogCancelled);
        EXPECT_EQ(appState().LoadedDatabasePath, gamma);
        EXPECT_EQ(main->windowTitle(), title);
        EXPECT_EQ(main->lstKey->count(), 1);
        EXPECT_EQ(main->ListView1->topLevelItemCount(), 1);
        EXPECT_EQ(main->cmbSearch->currentText(), u"old search"_s);
        EXPECT_EQ(main->cmdSeeAlso[3]->caption(), u"see"_s);
        EXPECT_EQ(appState().KeywordListRecord, 7);
    }
}

TEST_F(DatabaseCommands, AfterABuildTheNewDatabaseLoadsWithoutTheChooser)
{
    // Setting the flag beforehand shows that a build's open ignores how the last chooser was
    // answered.
    appState().OpenDialogCancelled = true; // what the last chooser answered does not matter
    openAfterBuild(main, gamma);
    EXPECT_EQ(windows::find<frmOpen>(), nullptr);
    EXPECT_FALSE(appState().NewDatabaseReady);
    EXPECT_EQ(appState().LoadedDatabasePath, gamma);
    EXPECT_EQ(main->windowTitle(), u"Qiv V3 - [Gamma.dta]"_s);
    EXPECT_EQ(commandsWhere(main, kOpenEnables, false), QStringList());

    // Opening the loaded database again reloads it rather than adding to it.
    openAfterBuild(main, gamma);
    EXPECT_EQ(treeShown(main->TreeView2), QStringList { u"Topic=Topic"_s });
}

TEST_F(DatabaseCommands, AMissingCategoryFileIsReportedAndTheRestLoads)
{
    leaveTraces(main);
    // The OK answer is queued before the open, so the box the missing category file raises is
    // answered and the open can go on.
    test::answerNextMessage(u"OK"_s);
    openAfterBuild(main, noTree);
    const test::ShownMessage said = test::lastMessage();
    EXPECT_EQ(said.Text, u"Category File Does Not Exist. "_s);
    EXPECT_EQ(said.Heading, u"Qiv V3"_s);
    EXPECT_EQ(said.Subheading, u"Categories"_s);
    // Icon 3 is the icon this report uses, checked along with its heading and subheading.
    EXPECT_EQ(said.Icon, 3);
    EXPECT_EQ(main->TreeView2->topLevelItemCount(), 0);
    // Only the category tree is emptied.
    EXPECT_EQ(main->TVArticle->topLevelItemCount(), 1);
    EXPECT_EQ(main->lstPrivate->topLevelItemCount(), 1);
    // The document list is still cleared by the open; only the category tree's loss is reported.
    EXPECT_EQ(main->ListView1->topLevelItemCount(), 0);
    EXPECT_EQ(commandsWhere(main, kOpenEnables, false), QStringList());
    EXPECT_EQ(main->windowTitle(), u"Qiv V3 - [NoTree.dta]"_s);
}

// A category file that is there but cannot be read is said with why, never
// called missing; the rest of the database loads as it does without one.
TEST_F(DatabaseCommands, ACategoryFileThatCannotBeReadIsSaidWithWhy)
{
    // A directory is made where the category file would be, so the file exists yet cannot be read,
    // giving the "Is a directory" reason.
    const QString tree = QFileInfo(noTree).absolutePath() + u"/NoTree.CTG"_s;
    ASSERT_TRUE(QDir().mkpath(tree));
    leaveTraces(main);
    appState().CreatePath = noTree;
    appState().NewDatabaseReady = true;
    const int before = test::messagesShown();
    test::answerNextMessage(u"OK"_s);
    // This open runs through the menu, and the loaded path is waited for before the single message
    // is checked.
    ASSERT_TRUE(test::chooseMenuAction(main->itmOpen));
    ASSERT_TRUE(test::waitUntil([this] { return appState().LoadedDatabasePath == noTree; }));
    ASSERT_EQ(test::messagesShown(), before + 1);
    const test::ShownMessage said = test::lastMessage();
    EXPECT_EQ(said.Text, u"Cannot read "_s + tree + u": Is a directory"_s);
    EXPECT_EQ(said.Subheading, u"Database Error"_s);
    EXPECT_EQ(main->TreeView2->topLevelItemCount(), 0);
    EXPECT_EQ(commandsWhere(main, kOpenEnables, false), QStringList());
    EXPECT_EQ(main->windowTitle(), u"Qiv V3 - [NoTree.dta]"_s);
}

TEST_F(DatabaseCommands, CloseEmptiesTheWindowAndTheFiltersStayOffThroughTheNextOpen)
{
    // A close with nothing loaded must only leave the plain title.
    main->itmClose_Click(); // on an empty window
    EXPECT_EQ(main->windowTitle(), u"Qiv V3"_s);

    openAfterBuild(main, alpha);
    // These two are enabled by hand, since no open enables them, to show that close turns them off
    // and the next open leaves them off.
    main->itmcCategory->setEnabled(true);
    main->itmDocuments->setEnabled(true);
    leaveTraces(main);
    main->itmClose_Click();
    const AppState &state = appState();
    EXPECT_TRUE(state.LoadedDatabasePath.isEmpty());
    // Close forgets the loaded path but keeps CreatePath at the database last built.
    EXPECT_EQ(state.CreatePath, alpha);
    EXPECT_EQ(main->windowTitle(), u"Qiv V3"_s);
    EXPECT_EQ(commandsWhere(main, closeDisables(), true), QStringList());
    EXPECT_EQ(commandsWhere(main, kCloseKeeps, false), QStringList());
    for (const QListWidget *list : { main->lstKey, main->lstNames })
        EXPECT_EQ(list->count(), 0);
    for (const QTreeWidget *tree : { main->ListView1, main->TVArticle, main->lstPrivate, main->TreeView2 })
        EXPECT_EQ(tree->topLevelItemCount(), 0);
    for (const QComboBox *box : { main->cmbSearch, main->txtFirstWord, main->txtSecondWord })
        EXPECT_EQ(box->currentText(), QString());
    EXPECT_FALSE(main->cmdSeeAlso[3]->isEnabled());
    EXPECT_EQ(main->cmdSeeAlso[3]->caption(), QString());

    openAfterBuild(main, alpha);
    EXPECT_FALSE(main->itmcCategory->isEnabled());
    EXPECT_FALSE(main->itmDocuments->isEnabled());
}

TEST_F(DatabaseCommands, DatabaseInfoReportsTheLoadedDatabase)
{
    openAfterBuild(main, alpha);
    // The box is photographed for the test's artifacts and closed, and the message it showed is
    // then read back.
    test::onNextMessage([this](frmMSGBOX &box) {
        saveArtifact(&box, u"database_report.png"_s);
        box.close();
    });
    main->itmDataInfo_Click();
    const test::ShownMessage said = test::lastMessage();
    // The report is split on line breaks with or without a carriage return, and must give exactly
    // five lines: path, name, size in KB, document count, keyword count.
    const QStringList lines = said.Text.split(QRegularExpression(u"\r?\n"_s));
    ASSERT_EQ(lines.size(), 5) << said.Text.toStdString();
    EXPECT_EQ(lines[0], u"Database Full Path: "_s + alpha);
    EXPECT_EQ(lines[1], u"Database Name: Alpha.dta"_s);
    EXPECT_TRUE(lines[2].startsWith(u"Database Size: "_s) && lines[2].endsWith(u" KB"_s));
    EXPECT_EQ(lines[3], u"There Are 3 Documents In The Database."_s);
    EXPECT_EQ(lines[4], u"There Are 1 Keywords In The Database."_s);
    EXPECT_EQ(said.Heading, u"Database Info"_s);
    EXPECT_EQ(said.Subheading, u"General Info"_s);
    EXPECT_EQ(said.Icon, 1);

    // A path too long for one line would push the counts out of the plain box.
    const QString deep = test::writeDatabase(
        home.home() + u"/Databases/"_s + QString(120, u'd'), u"Deep"_s, test::documentsDatabase(2));
    openAfterBuild(main, deep);
    test::answerNextMessage(u"OK"_s);
    main->itmDataInfo_Click();
    EXPECT_TRUE(test::lastMessage().ScrollBox);
    EXPECT_TRUE(test::lastMessage().Text.contains(u"There Are 2 Documents In The Database."_s));
}

class AllDocumentsView : public test::DatabaseRootsFixture {
protected:
    void SetUp() override
    {
        test::DatabaseRootsFixture::SetUp();
        // Two thousand documents; every third one, starting at index zero, gets category one or
        // two in turn, the one source and a date of 36526 plus its index. Index 0 gets Market and
        // shows as 1/1/2000; index 3 gets Sport.
        test::TestDatabase db = test::documentsDatabase(2000);
        db.categories = { u"Market"_s, u"Sport"_s };
        db.sources = { u"Reuters"_s };
        for (int i = 0; i < 2000; i += 3) {
            db.documents[i].categoryId = 1 + i % 2;
            db.documents[i].sourceId = 1;
            db.documents[i].date = 36526 + i;
        }
        // Index 1 is never set by the loop, so its row has a web path, no source, category "0" and
        // no date, which shows as "12:00:00 AM".
        db.documents[1].path = u"http://example.com/news"_s;
        big = test::writeDatabase(home.home() + u"/Databases"_s, u"Big"_s, db);
        openAfterBuild(main, big);
    }
    QString big;
};

TEST_F(AllDocumentsView, ListsEveryDocumentAsASearchWould)
{
    // Search text is set first to show that listing every document clears it, as a search would.
    main->cmbSearch->setEditText(u"old search"_s);
    main->itmViewAll_Click();
    const AppState &state = appState();
    ASSERT_EQ(main->ListView1->topLevelItemCount(), 2000);
    const auto row = [this](int i) {
        const QTreeWidgetItem *item = main->ListView1->topLevelItem(i);
        return QStringList { item->text(0), item->text(1), item->text(2), item->text(3) };
    };
    const QString none = state.InterfaceText[313];
    EXPECT_EQ(row(0), (QStringList { u"/docs/1.txt"_s, u"Reuters"_s, u"Market"_s, u"1/1/2000"_s }));
    EXPECT_EQ(row(1), (QStringList { u"http://example.com/news"_s, none, u"0"_s, u"12:00:00 AM"_s }));
    EXPECT_EQ(row(3).mid(0, 3), (QStringList { u"/docs/4.txt"_s, u"Reuters"_s, u"Sport"_s }));
    EXPECT_EQ(row(1999)[0], u"/docs/2000.txt"_s);
    EXPECT_FALSE(main->ListView1->topLevelItem(1)->icon(0).isNull());

    // ResultList holds the document numbers in order, each followed by a bar, so 2000 documents
    // give 2000 bars; SearchHitList pairs each path with its number as "path;number|".
    EXPECT_TRUE(state.ResultList.startsWith(u"1|2|3|"_s));
    EXPECT_TRUE(state.ResultList.endsWith(u"|2000|"_s));
    EXPECT_EQ(state.ResultList.count(u'|'), 2000);
    EXPECT_TRUE(state.SearchHitList.startsWith(u"/docs/1.txt;1|http://example.com/news;2|/docs/3.txt;3|"_s));
    EXPECT_EQ(state.SearchHitList.count(u'|'), 2000);
    EXPECT_EQ(main->lblDoc->toPlainText(),
        u"2000 "_s + state.InterfaceText[294] + u". "_s + state.InterfaceText[295] + u": "_s);
    // The progress bar's maximum is one more than the document count, and it is hidden once the
    // listing ends.
    EXPECT_EQ(main->pgDeep->maximum(), 2001);
    EXPECT_FALSE(main->pgDeep->isVisible());
    EXPECT_EQ(main->cmbSearch->currentText(), QString());
    EXPECT_FALSE(main->ListView1->isSortingEnabled());
    saveArtifact(main, u"all_documents.png"_s);
}

TEST_F(AllDocumentsView, EverySortStartsAgainFromTheDocumentOrder)
{
    main->itmViewAll_Click();
    const auto paths = [this](int count) {
        QStringList out;
        for (int i = 0; i < count; ++i)
            out.append(main->ListView1->topLevelItem(i)->text(0));
        return out;
    };
    // Sort index 5 is Name, a text order, so /docs/10.txt and /docs/100.txt come right after
    // /docs/1.txt, and ResultList is reordered to match.
    main->cmbSort->setCurrentIndex(5); // Name
    main->cmbSort_Click();
    EXPECT_EQ(paths(3), (QStringList { u"/docs/1.txt"_s, u"/docs/10.txt"_s, u"/docs/100.txt"_s }));
    EXPECT_TRUE(appState().ResultList.startsWith(u"1|10|100|"_s));

    // Going back to Relevance must give the listing's own order again, not the name order the list
    // was left in.
    main->cmbSort->setCurrentIndex(0); // Relevance: the listing's own order
    main->cmbSort_Click();
    EXPECT_EQ(paths(3), (QStringList { u"/docs/1.txt"_s, u"http://example.com/news"_s, u"/docs/3.txt"_s }));
    EXPECT_TRUE(appState().ResultList.startsWith(u"1|2|3|"_s));
}

TEST_F(AllDocumentsView, AnotherCommandDuringTheListingTakesTheListOver)
{
    // A close while the list fills ends the listing.
    QTimer::singleShot(0, main, [this] { main->itmClose_Click(); });
    main->itmViewAll_Click();
    EXPECT_EQ(main->ListView1->topLevelItemCount(), 0);
    EXPECT_FALSE(main->pgDeep->isVisible());
    EXPECT_FALSE(main->lblDoc->toPlainText().startsWith(u"2000"_s));

    // A sort only moves the rows: the listing goes on to the end.
    openAfterBuild(main, big);
    // A sort in the middle of the listing only reorders rows already added; all 2000 still arrive
    // and the count line is written.
    QTimer::singleShot(0, main, [this] { main->ListView1->sortItems(0, Qt::DescendingOrder); });
    main->itmViewAll_Click();
    EXPECT_EQ(main->ListView1->topLevelItemCount(), 2000);
    EXPECT_TRUE(main->lblDoc->toPlainText().startsWith(u"2000 "_s));

    // The same command again starts afresh: one full list, not two.
    openAfterBuild(main, big);
    // The nested call starts the listing again while the first is running; the end must hold 2000
    // rows and 2000 bars, not twice that, with the progress bar hidden.
    QTimer::singleShot(0, main, [this] { main->itmViewAll_Click(); });
    main->itmViewAll_Click();
    EXPECT_EQ(main->ListView1->topLevelItemCount(), 2000);
    EXPECT_EQ(appState().ResultList.count(u'|'), 2000);
    EXPECT_FALSE(main->pgDeep->isVisible());
}

TEST_F(DatabaseCommands, AllDocumentsWithoutADatabaseOnlySaysSo)
{
    // A row and a hit list are set up so the test can show that, with no database, the command
    // only reports and touches neither.
    main->ListView1->addTopLevelItem(new QTreeWidgetItem(QStringList { u"/kept.txt"_s }));
    appState().SearchHitList = u"/kept.txt;1|"_s;
    test::answerNextMessage(u"OK"_s);
    main->itmViewAll_Click();
    EXPECT_EQ(test::lastMessage().Text, u"Please load database. "_s);
    EXPECT_EQ(test::lastMessage().Subheading, u"No Database Loaded"_s);
    EXPECT_EQ(main->ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(appState().SearchHitList, u"/kept.txt;1|"_s);
}

TEST_F(DatabaseCommands, NewReloadsTheBlockListAndHandsOverToTheWizard)
{
    // Each line of the block list becomes a word with a space in front of it, giving " ALPHA
    // BETA".
    home.writeFile(u"home/BLACKLIST.TXT"_s, "ALPHA\r\nBETA\r\n");
    // With no wizard opener installed, New has nothing to show, so the main window must stay on
    // screen.
    creation::setWizardOpener({}); // the start-up installed the building windows' own
    main->itmNew_Click();
    EXPECT_EQ(appState().BlackListWords, u" ALPHA BETA"_s);
    // Without a wizard the window stays, or nothing would be left on screen.
    EXPECT_TRUE(main->isVisible());

    QWidget wizard;
    creation::setWizardOpener([&wizard] {
        wizard.show();
        return &wizard;
    });
    main->itmNew_Click();
    EXPECT_FALSE(main->isVisible());
    EXPECT_TRUE(wizard.isVisible());
    // The opener is cleared again because it captures the local widget, which goes out of scope at
    // the end of the test.
    creation::setWizardOpener({});
}

} // namespace
