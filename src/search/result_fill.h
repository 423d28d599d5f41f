// Filling the results list a batch at a time, so that the window answers while a long hit list is listed.
#pragma once

#include "search/result_order.h"
#include "search/result_rows.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>

class QAbstractItemModel;
class QTreeWidget;
class QWidget;

namespace qiv::search {

// Tells a fill that another command has emptied or refilled the list while
// the events ran, so that it leaves the list to that command. A sort only
// moves rows and ends nothing.
class ResultListWatch {
public:
    explicit ResultListWatch(QAbstractItemModel *model);
    ~ResultListWatch();
    ResultListWatch(const ResultListWatch &) = delete;
    ResultListWatch &operator=(const ResultListWatch &) = delete;

    // Rows the fill adds itself.
    template <class Add> void adding(Add add)
    {
        m_adding = true;
        add();
        m_adding = false;
    }
    bool interrupted() const { return m_interrupted; }

private:
    QList<QMetaObject::Connection> m_connections;
    bool m_adding = false;
    bool m_interrupted = false;
};

// Usage (a window, whose list is empty):
//   ResultFill fill(ListView1, reader, hits, order);
//   if (!fill.run(this)) return;   // the window is gone: touch nothing
//   if (!fill.status()) { empty the list; say fill.status(); }
//   else if (fill.whole()) use(fill.listedRows());
// Each step is a bounded piece of work: it reads the rows of the next batch
// of hits (their information records in record order) and adds them as
// items, each knowing its place in the hit list. In an order other than
// relevance the rows are all read first, then ordered, then added.
class ResultFill {
public:
    static constexpr qsizetype kRowsPerStep = 500;

    ResultFill(QTreeWidget *list, ResultRowReader &reader, QList<WordHit> hits, ResultOrder order);

    // The fill whose run() is under way on the list, or null.
    static ResultFill *running(const QTreeWidget *list);

    // Steps to the end, letting events run after each step; false when the
    // window went away or the program is ending meanwhile (the caller then
    // unwinds without touching the window). The fill ends early when it is
    // taken or stopped.
    bool run(QWidget *window);
    // Does the next piece; false once the list is whole, and when the fill
    // was taken or stopped, the list is gone or a read failed.
    bool step();
    // Ends the fill before its next step.
    void stop() { m_stopped = true; }

    bool whole() const { return m_added == m_hits.size(); }
    // Ok, or why the rows could not be read: the fill then ended, and the
    // rows it listed are no answer.
    const Status &status() const { return m_reader.status(); }
    bool stopped() const { return m_stopped; }
    // Another command emptied or refilled the list.
    bool taken() const { return m_watch.interrupted(); }
    ResultOrder order() const { return m_order; }
    // The rows in the order of the list, once it is whole.
    QList<ResultRow> listedRows() const;

private:
    qsizetype rowAt(qsizetype place) const { return m_listOrder.isEmpty() ? place : m_listOrder[place]; }

    QPointer<QTreeWidget> m_list;
    const QTreeWidget *m_key; // the list, only compared: it may be gone
    ResultRowReader &m_reader;
    QList<WordHit> m_hits;
    ResultOrder m_order;
    QList<ResultRow> m_rows; // in hit-list order
    QList<qsizetype> m_listOrder; // the rows' places in an order other than relevance
    qsizetype m_added = 0;
    bool m_stopped = false;
    ResultListWatch m_watch;
};

} // namespace qiv::search
