// The simple search window's result pane: a clicked result's topics on the labels and its structure as a tree.
#include "simple_mode/frm_main2.h"

#include "database/app_state.h"
#include "search/article_topics.h"
#include "search/related_words.h"
#include "search/result_items.h"
#include "shell/dialog_wait.h"
#include "shell/main_images.h"
#include "shell/message.h"
#include "shell/window_registry.h"
#include "simple_mode/structure_tree.h"
#include "simple_mode/topic_labels.h"
#include "summaries/frm_keyword.h"

#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace qiv {

namespace {

// The flags of a result click are shared with the main window's list; they
// are down again however the fill ends.
class ClickFlags {
public:
    ClickFlags() { appState().ItemClickBusy = true; }
    ~ClickFlags()
    {
        AppState &state = appState();
        state.ItemClickBusy = false;
        state.ItemClickFlag = false;
        state.SeeAlsoReady = false;
    }
};

} // namespace

void frmMain2::ListView1_ItemClick()
{
    AppState &state = appState();
    if (state.ItemClickBusy)
        return;
    QTreeWidgetItem *row = ListView1->currentItem();
    if (!row || !row->isSelected())
        return;
    const int n = ListView1->indexOfTopLevelItem(row) + 1;
    if (ListView1->topLevelItemCount() > 1 && state.LastClickedItem == n)
        return;
    const ClickFlags flags;
    state.LastClickedItem = n;
    windows::unload<frmKeyword>();

    // The row keeps its own document number, whatever another search has
    // left in the shared result list since.
    const search::ResultRow result = search::ResultRowOf(row);
    const QString path = result.path;
    const double documentNumber = double(result.documentNumber);
    const ListedFrom rows { m_rowsDatabase, m_rowsIdentity };
    QPointer<frmMain2> self(this);
    if (!fillTopicLabels(rows, path, documentNumber) || !self)
        return;
    fillStructureTree(rows, documentNumber);
}

bool frmMain2::fillTopicLabels(const ListedFrom &rows, const QString &path, double documentNumber)
{
    AppState &state = appState();
    state.SeeAlsoReady = true;
    const QString waiting = search::SeeAlsoLoadingCaption(state);
    for (int k = 0; k < simple::TopicLabels::kCount; ++k) {
        lblTopics[k]->setText(waiting);
        lblTopics[k]->setEnabled(false);
    }
    QPointer<frmMain2> self(this);
    if (!windows::letEventsRun(self))
        return false;
    Status read;
    Status unread;
    simple::TopicLabels labels = simple::PlaceTopics(simple::TopicKeywordList(
        rows.database, rows.identity, path, documentNumber, state.BlackListWords,
        [self] { return windows::letEventsRun(self); }, &read, &unread));
    if (!self)
        return false;
    simple::RemoveBlockedTopics(labels, state.BlackListWords);
    for (int k = 0; k < simple::TopicLabels::kCount; ++k) {
        lblTopics[k]->setText(labels.captions[k]);
        lblTopics[k]->setEnabled(labels.enabled[k]);
    }
    state.SeeAlsoReady = false;
    // Words that could not be read are said, never shown as none; the
    // structure of the row clicked before goes too.
    if (!read || !unread) {
        TVArticle->clear();
        if (!read)
            Message::ShowDatabaseError(read, 1);
        else
            Message::ShowUnreadDocument(path, unread, 1);
        return false;
    }
    return true;
}

void frmMain2::fillStructureTree(const ListedFrom &rows, double documentNumber)
{
    AppState &state = appState();
    state.ItemClickFlag = true;
    TVArticle->clear();
    QPointer<frmMain2> self(this);
    if (!windows::letEventsRun(self))
        return;
    // Read without creating an information file the database lacks.
    Status read;
    const QString topics = search::StoredTopics(rows.database, rows.identity, qint64(documentNumber), &read);
    QHash<QString, QTreeWidgetItem *> nodes;
    for (const simple::StructureNode &node : simple::StructureNodes(topics, state.BlackListWords)) {
        QTreeWidgetItem *parent = nodes.value(node.parentKey);
        auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TVArticle);
        item->setText(0, node.text);
        item->setIcon(0, mainimages::ImageList1(node.picture));
        item->setData(0, Qt::UserRole, node.key);
        nodes.insert(node.key, item);
    }
    TVArticle->expandAll();
    state.ItemClickFlag = false;
    if (!read)
        Message::ShowDatabaseError(read, 1);
}

} // namespace qiv
