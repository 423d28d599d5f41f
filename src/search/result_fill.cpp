// A hit list read and listed a batch at a time, and the watch that tells when another command took the list over.
#include "search/result_fill.h"

#include "search/result_items.h"
#include "shell/program_end.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QHash>
#include <QScopeGuard>
#include <QTreeWidget>

namespace qiv::search {

namespace {

// The fills whose run is under way, by their lists.
QHash<const QTreeWidget *, ResultFill *> &runningFills()
{
    // Entries are added by run() and removed by its scope guard on every way out, early returns
    // included.
    static QHash<const QTreeWidget *, ResultFill *> fills;
    return fills;
}

} // namespace

ResultListWatch::ResultListWatch(QAbstractItemModel *model)
{
    const auto interrupt = [this] { m_interrupted = true; };
    // The model is the context object, so the connections also drop with the model; the destructor
    // disconnects them explicitly because the lambdas capture this and the watch may go first.
    m_connections = { QObject::connect(model, &QAbstractItemModel::modelReset, model, interrupt),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, model, interrupt),
        QObject::connect(model, &QAbstractItemModel::rowsInserted, model, [this] {
            if (!m_adding)
                m_interrupted = true;
        }) };
}

ResultListWatch::~ResultListWatch()
{
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        QObject::disconnect(c);
}

ResultFill::ResultFill(QTreeWidget *list, ResultRowReader &reader, QList<WordHit> hits, ResultOrder order)
    : m_list(list)
    , m_key(list)
    , m_reader(reader)
    , m_hits(std::move(hits))
    , m_order(order)
    , m_watch(list->model())
{
    m_rows.reserve(m_hits.size());
}

ResultFill *ResultFill::running(const QTreeWidget *list)
{
    return runningFills().value(list);
}

bool ResultFill::run(QWidget *window)
{
    const QPointer<QWidget> alive(window);
    runningFills().insert(m_key, this);
    const auto done = qScopeGuard([this] { runningFills().remove(m_key); });
    while (step()) {
        // The window answers while a long list fills.
        QCoreApplication::processEvents();
        // The window is checked before anything else, since processEvents may have deleted it.
        if (!alive || program::ending())
            return false;
    }
    return true;
}

bool ResultFill::step()
{
    if (!m_list || m_stopped || taken() || whole() || !status())
        return false;
    const qsizetype read = m_rows.size();
    if (read < m_hits.size()) {
        // mid clamps at the end of the list. Example: 1200 hits are read as batches of 500, 500
        // and 200.
        m_rows += m_reader.rows(m_hits.mid(read, kRowsPerStep));
        if (!status())
            return false;
        // In any order other than relevance, a step only reads until every row is in, then orders
        // them once; the items are added by the steps after that.
        if (m_order != ResultOrder::Relevance) {
            if (m_rows.size() < m_hits.size())
                return true;
            m_listOrder = OrderResults(m_rows, m_order);
            return true;
        }
    }
    // Example: with m_added = 500 and 1200 rows read, this step adds places 500 to 999.
    const qsizetype end = qMin(m_rows.size(), m_added + kRowsPerStep);
    QList<QTreeWidgetItem *> items;
    items.reserve(end - m_added);
    for (qsizetype place = m_added; place < end; ++place) {
        const qsizetype row = rowAt(place);
        // The rank given is the row's place in the hit list, not its place in the list shown.
        items.append(MakeRankedResultItem(m_rows[row], row));
    }
    // Marks these insertions as the fill's own, so the watch does not count them as another
    // command taking the list.
    m_watch.adding([&] { m_list->addTopLevelItems(items); });
    m_added = end;
    return !whole();
}

QList<ResultRow> ResultFill::listedRows() const
{
    QList<ResultRow> rows;
    rows.reserve(m_added);
    for (qsizetype place = 0; place < m_added; ++place)
        rows.append(m_rows[rowAt(place)]);
    return rows;
}

} // namespace qiv::search
