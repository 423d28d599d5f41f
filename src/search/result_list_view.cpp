// The results list's keyboard: a row reached with a key counts as clicked.
#include "search/result_list_view.h"

#include "controls/path_column.h"

namespace qiv::search {

ResultListView::ResultListView(QWidget *parent)
    : QTreeWidget(parent)
{
    showPathsInColumn(this, 0);
}

void ResultListView::keyPressEvent(QKeyEvent *event)
{
    const QTreeWidgetItem *before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (currentItem() != before && rowKeyed)
        rowKeyed();
}

} // namespace qiv::search
