// Making results-list items from rows and reading rows back from them.
#include "search/result_items.h"

#include "database/document_kind.h"
#include "platform/vb.h"
#include "shell/main_images.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace qiv::search {

namespace {

// The roles begin at Qt::UserRole, clear of the toolkit's own roles, and are all kept on column 0.
enum Role {
    DocumentNumberRole = Qt::UserRole,
    DateRole,
    KindRole,
    RankRole,
};

QIcon iconOf(const QString &kind)
{
    // A kind without a picture of its own (word-processor documents among
    // them) shows the plain document.
    const QIcon icon = mainimages::ImageList1(kind);
    return icon.isNull() ? mainimages::ImageList1(7) : icon;
}

} // namespace

QTreeWidgetItem *MakeResultItem(const ResultRow &row)
{
    auto *item = new QTreeWidgetItem({ row.path, row.source, row.category, row.dateText });
    item->setIcon(0, iconOf(row.kind));
    // The numeric date is kept apart from the shown date text; ResultRowOf reads both back.
    item->setData(0, DocumentNumberRole, row.documentNumber);
    item->setData(0, DateRole, row.date);
    item->setData(0, KindRole, row.kind);
    return item;
}

QTreeWidgetItem *MakeRankedResultItem(const ResultRow &row, qsizetype rank)
{
    QTreeWidgetItem *item = MakeResultItem(row);
    // RankOf reads this value; an item without it gives -1.
    item->setData(0, RankRole, qlonglong(rank));
    return item;
}

bool HasDocumentNumber(const QTreeWidgetItem *item)
{
    // A valid value in this role marks an item made by MakeResultItem.
    return item && item->data(0, DocumentNumberRole).isValid();
}

qsizetype RankOf(const QTreeWidgetItem *item)
{
    const QVariant rank = item ? item->data(0, RankRole) : QVariant();
    return rank.isValid() ? rank.toLongLong() : -1;
}

ResultRow ResultRowOf(const QTreeWidgetItem *item)
{
    ResultRow row;
    if (!item)
        return row;
    row.path = item->text(0);
    row.source = item->text(1);
    row.category = item->text(2);
    row.dateText = item->text(3);
    row.documentNumber = item->data(0, DocumentNumberRole).toLongLong();
    row.date = item->data(0, DateRole).toDouble();
    const QVariant kind = item->data(0, KindRole);
    // An item without a kept kind takes the kind of its path.
    row.kind = kind.isValid() ? kind.toString() : mainMdl::GetFileKind(row.path);
    return row;
}

void StopOwnSorting(QTreeWidget *list)
{
    if (list->isSortingEnabled())
        list->setSortingEnabled(false);
}

void SetResultItems(QTreeWidget *list, const QList<QTreeWidgetItem *> &items)
{
    StopOwnSorting(list);
    // clear() deletes the old items; the list takes ownership of the new ones.
    list->clear();
    list->addTopLevelItems(items);
}

void SetResultRows(QTreeWidget *list, const QList<ResultRow> &rows)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const ResultRow &row : rows) {
        // The rank is the item count before the append, so the rows are ranked 0, 1, 2 in the
        // order given.
        items.append(MakeRankedResultItem(row, items.size()));
    }
    SetResultItems(list, items);
}

qint64 DocumentNumberOf(const QTreeWidget *list, const QTreeWidgetItem *item, const QString &resultList)
{
    if (HasDocumentNumber(item))
        return ResultRowOf(item).documentNumber;
    // A null item gives place -1; otherwise the item's place in the list picks the entry of
    // resultList, split at "|".
    const int place = item ? list->indexOfTopLevelItem(const_cast<QTreeWidgetItem *>(item)) : -1;
    return qint64(vb::Val(vb::Split(resultList, u"|").value(place)));
}

QList<QTreeWidgetItem *> ResultItems(const QTreeWidget *list)
{
    QList<QTreeWidgetItem *> items;
    items.reserve(list->topLevelItemCount());
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        items.append(list->topLevelItem(i));
    return items;
}

void ReorderResultItems(QTreeWidget *list, const QList<QTreeWidgetItem *> &order)
{
    // The list sorts by a hidden column holding each item's new place.
    const int columns = list->columnCount();
    // Example: for the order c, a, b the hidden column holds 0 for c, 1 for a and 2 for b, so the
    // ascending sort shows c, a, b.
    list->setColumnCount(columns + 1);
    list->header()->setSectionHidden(columns, true);
    {
        // The view would look up every changed item in turn (quadratic over a
        // long list); it sees the column only through the sort's own signal.
        const QSignalBlocker quiet(list->model());
        for (qsizetype i = 0; i < order.size(); ++i)
            order[i]->setData(columns, Qt::DisplayRole, qlonglong(i));
    }
    list->sortItems(columns, Qt::AscendingOrder);
    {
        const QSignalBlocker quiet(list->model());
        // The values are cleared before the extra column is taken away again, with signals blocked
        // for the same reason as above.
        for (QTreeWidgetItem *item : order)
            item->setData(columns, Qt::DisplayRole, QVariant());
    }
    list->setColumnCount(columns);
}

QTreeWidgetItem *SelectedResult(const QTreeWidget *list)
{
    const QList<QTreeWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

int SelectedResultIndex(const QTreeWidget *list)
{
    QTreeWidgetItem *item = SelectedResult(list);
    return item ? list->indexOfTopLevelItem(item) : -1;
}

void SelectResult(QTreeWidget *list, int index)
{
    QTreeWidgetItem *item = list->topLevelItem(index);
    if (!item)
        return;
    // The item is made current before it is selected, so both point at the same row.
    list->setCurrentItem(item);
    item->setSelected(true);
}

} // namespace qiv::search
