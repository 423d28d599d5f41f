// The preview of the selected result: the actions its kind allows, its related words and its article tree.
#include "shell/main_window.h"

#include "controls/style_button.h"
#include "controls/twips_geometry.h"
#include "database/app_state.h"
#include "platform/vb.h"
#include "search/article_topics.h"
#include "search/related_words.h"
#include "search/result_fill.h"
#include "search/result_items.h"
#include "search/search_steps.h"
#include "shell/message.h"
#include "shell/main_images.h"
#include "shell/window_registry.h"
#include "summaries/frm_keyword.h"

#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// Reads the see-also buttons' current captions and enabled states into a row, so that it can be
// screened and written back through showButtonsRow.
search::SeeAlsoRow buttonsRow(const frmMain &w)
{
    search::SeeAlsoRow row;
    for (int i = 0; i < search::SeeAlsoRow::kCount; ++i) {
        row.captions[i] = w.cmdSeeAlso[i]->caption();
        row.enabled[i] = w.cmdSeeAlso[i]->isEnabled();
    }
    return row;
}

void showButtonsRow(frmMain &w, const search::SeeAlsoRow &row)
{
    for (int i = 0; i < search::SeeAlsoRow::kCount; ++i) {
        w.cmdSeeAlso[i]->setCaption(row.captions[i]);
        w.cmdSeeAlso[i]->setEnabled(row.enabled[i]);
    }
}

// Builds the tree in one pass. A node whose parentKey names an earlier node goes under it; an
// empty key, or a parent not yet seen, puts it at the top level, so parents must come first. The
// image index picks no icon (0) or one of two list pictures (1, 2).
void fillArticleTree(QTreeWidget *tree, const QList<search::TopicNode> &nodes)
{
    const QIcon images[] = { QIcon(), mainimages::ImageList1(1), mainimages::ImageList1(2) };
    QHash<QString, QTreeWidgetItem *> byKey;
    for (const search::TopicNode &node : nodes) {
        QTreeWidgetItem *parent = node.parentKey.isEmpty() ? nullptr : byKey.value(node.parentKey);
        auto *item = parent ? new QTreeWidgetItem(parent, { node.text }) : new QTreeWidgetItem(tree, { node.text });
        item->setIcon(0, images[node.image]);
        item->setData(0, Qt::UserRole, node.key);
        byKey.insert(node.key, item);
    }
    tree->expandAll();
}

} // namespace

void frmMain::ListView1_ItemClick()
{
    AppState &state = appState();
    QTreeWidgetItem *item = search::SelectedResult(ListView1);
    // ItemClickBusy blocks re-entry, because the method lets events run below and a second click
    // meanwhile would start another read.
    if (!item || state.ItemClickBusy)
        return;
    // The row number is 1-based, like LastClickedItem, where 0 means none. For example, the item
    // at index 2 gives 3, and clicking it again returns at once unless the list holds just one
    // row.
    const int row = ListView1->indexOfTopLevelItem(item) + 1;
    if (row == state.LastClickedItem && ListView1->topLevelItemCount() > 1)
        return;
    const QString path = item->text(0);
    const bool actions = search::RowAllowsActions(path);
    for (StyleButton *b : { cmdSumm, cmdCitation, cmdOpen })
        b->setEnabled(actions);
    state.ItemClickBusy = true;
    state.LastClickedItem = row;
    windows::unload<frmKeyword>();
    const qint64 documentNumber = search::DocumentNumberOf(ListView1, item, state.ResultList);
    const QString db = state.LoadedDatabasePath;
    // The row's number names a document of the database as it was listed.
    const DatabaseIdentity listed = state.ResultListIdentity;
    // alive turns null if the window is destroyed while events run; every pause below checks it
    // before touching widgets.
    const QPointer<frmMain> alive(this);
    // finish clears the three flags on every way out, including the early returns, so the next
    // click is not refused.
    const auto finish = [&state] {
        state.ItemClickBusy = false;
        state.ItemClickFlag = false;
        state.SeeAlsoReady = false;
    };
    // A command that fills the list again while events run (a search, View
    // All Documents) has forgotten this row: nothing of it is shown then.
    const search::ResultListWatch watch(ListView1->model());
    const auto goneOrRefilled = [&] { return !alive || watch.interrupted(); };

    // The words are read only while SeeAlsoReady is false. It is set true at once and back to
    // false after screening. Button 0 keeps its caption, while buttons 1 onward show the loading
    // caption and stay disabled until the words arrive.
    if (!state.SeeAlsoReady) {
        state.SeeAlsoReady = true;
        for (int i = 1; i < search::SeeAlsoRow::kCount; ++i) {
            cmdSeeAlso[i]->setCaption(search::SeeAlsoLoadingCaption(state));
            cmdSeeAlso[i]->setEnabled(false);
        }
        if (!search::letEventsRun(alive) || goneOrRefilled())
            return finish();
        search::SeeAlsoRow words;
        Status read;
        Status unread;
        search::FillSeeAlso(words,
            search::RelatedWordList(
                db, listed, path, documentNumber, state,
                [alive] {
                    QCoreApplication::processEvents();
                    return !alive.isNull();
                },
                &read, &unread));
        if (goneOrRefilled())
            return finish();
        showButtonsRow(*this, words);
        // Words that could not be read are said, never shown as none; the
        // topics of the row clicked before go too.
        if (!read || !unread) {
            TVArticle->clear();
            itmSummArticle->setEnabled(false);
            if (!read)
                Message::ShowDatabaseError(read);
            else
                Message::ShowUnreadDocument(path, unread);
            return finish();
        }
    }
    // The buttons as shown are read back and screened against the black-list words, whether they
    // were just read or left from before.
    search::SeeAlsoRow screened = buttonsRow(*this);
    search::ScreenSeeAlso(screened, state.BlackListWords);
    showButtonsRow(*this, screened);
    state.SeeAlsoReady = false;

    // Topics are read only when the article tree is visible within the window; ItemClickFlag stays
    // set while the tree is rebuilt.
    if (TVArticle->isVisibleTo(this)) {
        state.ItemClickFlag = true;
        TVArticle->clear();
        if (!search::letEventsRun(alive) || goneOrRefilled())
            return finish();
        Status read;
        const QString topics = search::StoredTopics(db, listed, documentNumber, &read);
        fillArticleTree(TVArticle, search::ArticleTopicNodes(topics, state.BlackListWords));
        state.ItemClickFlag = false;
        // The summarise-article item is enabled only when at least one topic was placed in the
        // tree.
        itmSummArticle->setEnabled(TVArticle->topLevelItemCount() > 0);
        if (!read)
            Message::ShowDatabaseError(read);
    }
    finish();
}

void frmMain::TVArticle_DblClick()
{
    // The item is enabled only when the list has rows and one of them is selected.
    itmSummArticle->setEnabled(ListView1->topLevelItemCount() > 0 && search::SelectedResult(ListView1));
    mnuArticle->popup(QCursor::pos());
    TVArticle->update();
}

void frmMain::itmCatInDoc_Click()
{
    // The check mark is toggled by hand; shown holds the new state.
    const bool shown = !itmCatInDoc->isChecked();
    itmCatInDoc->setChecked(shown);
    for (QWidget *w :
        { static_cast<QWidget *>(Label3), static_cast<QWidget *>(TVArticle), static_cast<QWidget *>(SkinButton5) })
        w->setVisible(shown);
    // With the panel shown, the list takes its stored width. Hidden, it stretches to the tree's
    // right edge less twice the close button's width.
    if (shown)
        setTwipsWidth(ListView1, int(appState().ResultsListSize));
    else
        setTwipsWidth(ListView1, twipsLeft(TVArticle) + twipsWidth(TVArticle) - 2 * twipsWidth(cmdCloseKeyword));
    const QRect list = twipsRect(ListView1);
    // SkinButton2 frames the list with a 50-twip margin on every side. A list at (1000, 2000)
    // sized 4000 by 3000 gives a frame at (950, 1950) sized 4100 by 3100.
    setTwipsRect(SkinButton2, QRect(list.x() - 50, list.y() - 50, list.width() + 100, list.height() + 100));
}

} // namespace qiv
