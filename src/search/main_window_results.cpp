// The results list's orders (the sort box and the column headers) and the keyword panel's views.
#include "shell/main_window.h"

#include "controls/style_button.h"
#include "database/app_state.h"
#include "platform/vb.h"
#include "search/result_fill.h"
#include "search/result_items.h"
#include "search/result_order.h"
#include "search/search_steps.h"
#include "shell/message.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace qiv {

void frmMain::cmbSort_Click()
{
    // The list is filling: its rows come in the chosen order once it is whole.
    if (search::ResultFill::running(ListView1))
        return;
    AppState &state = appState();
    search::StopOwnSorting(ListView1);
    const QList<QTreeWidgetItem *> items = search::ResultItems(ListView1);
    if (items.isEmpty())
        return;

    // Rows filled elsewhere keep no number of their own: ResultList holds it
    // at their place, and the database their date value.
    const QStringList listed = vb::Split(state.ResultList, u"|");
    std::optional<search::ResultRowReader> reader;
    QList<search::ResultRow> rows;
    rows.reserve(items.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        search::ResultRow row = search::ResultRowOf(items[i]);
        if (!search::HasDocumentNumber(items[i])) {
            row.documentNumber = qint64(vb::Val(listed.value(i)));
            if (!reader)
                reader.emplace(state.LoadedDatabasePath, state.ResultListIdentity, QString());
            row.date = reader->row({ row.documentNumber, row.path }).date;
        }
        rows.append(row);
    }
    // Dates that could not be read would put the rows in a wrong order:
    // they stay as they are.
    if (reader && !reader->status()) {
        Message::ShowDatabaseError(reader->status());
        return;
    }
    // Back to the hit-list order first: every order starts from it.
    QList<qsizetype> ranks;
    ranks.reserve(items.size());
    for (const QTreeWidgetItem *item : items)
        ranks.append(search::RankOf(item));
    QList<qsizetype> byRank(items.size());
    std::iota(byRank.begin(), byRank.end(), qsizetype(0));
    std::stable_sort(byRank.begin(), byRank.end(), [&](qsizetype a, qsizetype b) { return ranks[a] < ranks[b]; });
    QList<QTreeWidgetItem *> ranked;
    QList<search::ResultRow> rankedRows;
    for (const qsizetype i : std::as_const(byRank)) {
        ranked.append(items[i]);
        rankedRows.append(rows[i]);
    }

    const bool ordering = ranked.size() > 1;
    const QList<QWidget *> controls = { cmbSort, cmbSearch, cmdSearch };
    if (ordering)
        for (QWidget *w : controls)
            w->setEnabled(false);
    const auto order = static_cast<search::ResultOrder>(ordering ? cmbSort->currentIndex() + 1 : 1);
    QList<QTreeWidgetItem *> ordered;
    QList<search::ResultRow> orderedRows;
    for (const qsizetype i : search::OrderResults(rankedRows, order)) {
        ordered.append(ranked[i]);
        orderedRows.append(rankedRows[i]);
    }
    search::ReorderResultItems(ListView1, ordered);
    state.ResultList = search::ResultListText(orderedRows);
    QTreeWidgetItem *selected = search::SelectedResult(ListView1);
    state.LastClickedItem = selected ? ListView1->indexOfTopLevelItem(selected) + 1 : 0;
    if (!ordering)
        return;
    for (QWidget *w : controls)
        w->setEnabled(true);
    cmbSearch->setFocus();
}

void frmMain::ListView1_ColumnClick(int column)
{
    if (ListView1->topLevelItemCount() <= 1)
        return;
    const std::optional<search::ResultOrder> order = search::OrderForColumn(column);
    if (!order)
        return;
    cmbSort->setCurrentIndex(int(*order) - 1);
    cmbSort_Click();
}

void frmMain::cmbSort_Change()
{
    if (cmbSearch->isEnabled() && !isMinimized())
        cmbSearch->setFocus();
}

void frmMain::cmbShow_Click()
{
    AppState &state = appState();
    const int index = cmbShow->currentIndex();
    if (index < 0 || index > 2)
        return;
    QWidget *const views[] = { lstKey, lstNames, TreeView2 };
    lstPrivate->hide();
    for (int i = 0; i < 3; ++i)
        views[i]->setVisible(i == index);
    static constexpr int kHeadings[] = { 198, 197, 199 };
    Label4->setText(state.InterfaceText.value(kHeadings[index]));
    if (index == 2)
        state.KeywordFillStop = true;
    else
        GetKeywords();
}

} // namespace qiv
