// The chooser's list in its four views.
#include "shell/database_list_view.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QStandardItemModel>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace qiv {

DatabaseListView::DatabaseListView(QWidget *parent)
    : QStackedWidget(parent)
{
    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({ u"Name"_s, u"Date Created"_s, u"Documents"_s });

    m_report = new QTreeView(this);
    m_report->setObjectName(u"ListView1Report"_s);
    m_report->setModel(m_model);
    m_report->setRootIsDecorated(false);
    m_report->setUniformRowHeights(true);
    m_report->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_report->setSelectionMode(QAbstractItemView::SingleSelection);
    m_report->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_report->setIconSize(QSize(16, 16));
    m_report->header()->setStretchLastSection(true);
    m_report->header()->resizeSection(0, 150);
    m_report->header()->resizeSection(1, 150);

    m_icons = new QListView(this);
    m_icons->setObjectName(u"ListView1Icons"_s);
    m_icons->setModel(m_model);
    m_icons->setSelectionModel(m_report->selectionModel());
    m_icons->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_icons->setSelectionMode(QAbstractItemView::SingleSelection);
    // The views share one selection: a click in the icons picks the whole row, as in the report.
    m_icons->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_icons->setResizeMode(QListView::Adjust);
    m_icons->setWrapping(true);

    addWidget(m_report);
    addWidget(m_icons);
    for (QAbstractItemView *v :
        { static_cast<QAbstractItemView *>(m_report), static_cast<QAbstractItemView *>(m_icons) }) {
        connect(v, &QAbstractItemView::doubleClicked, this, [this] { Q_EMIT doubleClicked(); });
        v->installEventFilter(this);
    }
    setView(View::SmallIcons);
}

void DatabaseListView::clearRows()
{
    m_model->removeRows(0, m_model->rowCount());
}

QStandardItem *DatabaseListView::addRow(const QString &text, const QIcon &icon, const QStringList &columns)
{
    QList<QStandardItem *> items { new QStandardItem(icon, text) };
    for (int c = 0; c < 2; ++c)
        items.append(new QStandardItem(columns.value(c)));
    for (QStandardItem *item : items)
        item->setEditable(false);
    m_model->appendRow(items);
    return items.first();
}

int DatabaseListView::rowCount() const
{
    return m_model->rowCount();
}

QStandardItem *DatabaseListView::row(int index) const
{
    return m_model->item(index, 0);
}

int DatabaseListView::selectedRow() const
{
    // Any selected cell names its row: the icon views show only the first column.
    const QModelIndexList cells = m_report->selectionModel()->selectedIndexes();
    return cells.isEmpty() ? -1 : cells.first().row();
}

void DatabaseListView::selectRow(int index)
{
    const QModelIndex at = m_model->index(index, 0);
    m_report->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void DatabaseListView::setView(View view)
{
    m_view = view;
    if (view == View::Report) {
        setCurrentWidget(m_report);
        return;
    }
    // Small icons run across the rows, the list down the columns; large icons stand in a grid.
    m_icons->setViewMode(view == View::Icons ? QListView::IconMode : QListView::ListMode);
    m_icons->setFlow(view == View::List ? QListView::TopToBottom : QListView::LeftToRight);
    m_icons->setIconSize(view == View::Icons ? QSize(32, 32) : QSize(16, 16));
    m_icons->setGridSize(view == View::Icons ? QSize(96, 64) : QSize());
    m_icons->setWrapping(true);
    setCurrentWidget(m_icons);
}

bool DatabaseListView::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_report || watched == m_icons)) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Enter takes the row with the focus mark, as a click would,
            // when none is selected yet (the list has just got the focus).
            const QModelIndex current = static_cast<QAbstractItemView *>(watched)->currentIndex();
            if (selectedRow() < 0 && current.isValid())
                selectRow(current.row());
            Q_EMIT keyPressed(13);
            return true;
        }
        if (!key->text().isEmpty())
            Q_EMIT keyPressed(key->text().at(0).unicode());
    }
    return QStackedWidget::eventFilter(watched, event);
}

} // namespace qiv
