// The results list's rows as list items: each item carries its own row, so that re-sorting moves whole rows.
#pragma once

#include "search/result_rows.h"

#include <QList>

class QTreeWidget;
class QTreeWidgetItem;

namespace qiv::search {

// An item showing the row (path, source, category, date text, the icon of
// its kind) and keeping its document number, date value and kind.
QTreeWidgetItem *MakeResultItem(const ResultRow &row);
// The same item standing at the given place of the hit list (from 0), for a
// list filled a part at a time.
QTreeWidgetItem *MakeRankedResultItem(const ResultRow &row, qsizetype rank);

// The row an item shows. An item made elsewhere (without the kept data)
// gives its texts, the kind of its path and document number 0.
ResultRow ResultRowOf(const QTreeWidgetItem *item);
// Whether the item keeps a document number of its own.
bool HasDocumentNumber(const QTreeWidgetItem *item);
// The item's place in the hit list (from 0), kept through every re-sort;
// -1 for an item made elsewhere.
qsizetype RankOf(const QTreeWidgetItem *item);

// Replaces every row of the list at once, the rows ranked in the order
// given; the list's own sorting is switched off and no row is selected.
void SetResultRows(QTreeWidget *list, const QList<ResultRow> &rows);
void SetResultItems(QTreeWidget *list, const QList<QTreeWidgetItem *> &items);
// Switches the list's own sorting off when it is on. The toolkit's switch
// also makes the header deaf to clicks, so a list whose headers pick an
// order is only touched when it sorts.
void StopOwnSorting(QTreeWidget *list);
// The document number of a row: its own, or for a row filled elsewhere the
// entry of resultList (ResultList) at its place.
qint64 DocumentNumberOf(const QTreeWidget *list, const QTreeWidgetItem *item, const QString &resultList);

// The list's items in display order.
QList<QTreeWidgetItem *> ResultItems(const QTreeWidget *list);
// Puts the list's own items in the given order (every item of the list,
// each once), as a sort: nothing is removed or added, so the selection and
// a fill under way elsewhere are undisturbed.
void ReorderResultItems(QTreeWidget *list, const QList<QTreeWidgetItem *> &order);

// The selected row's item and its position (from 0), or null and -1.
QTreeWidgetItem *SelectedResult(const QTreeWidget *list);
int SelectedResultIndex(const QTreeWidget *list);
// Selects the row (and makes it current) without raising a click.
void SelectResult(QTreeWidget *list, int index);

} // namespace qiv::search
